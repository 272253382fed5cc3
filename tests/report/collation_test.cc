// The register's order of names, as a table: every name of it comes before
// every name below it, and after none.
#include "report/collation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Collation, NamesInTheOrderOfAPolishRegister) {
  const std::vector<std::string> in_order = {
      "ab",         "adam",
      "Adam",        // case only: lower case first
      "ADAM",        // ... at the first place the case differs
      "Adam Nowak",  // a blank before every letter
      "Adamczyk",
      "a-b",  // '-' after the letters
      "a_b",  // ... and before '_', by code point
      "Ąb",   // ą after a
      "Bak",        "Bazyli",
      "bąK",  // case differs first at the first letter
      "Bąk",        "BąK",       "Cichy",
      "Ćwik",       "Dąb",       "Eryk",
      "Ęka",        "Lis",       "Łukasik",
      "Mróz",
      "Müller",  // ü after every letter: "Mz" would come before it
      "Nowak",      "Nowak Jan", "Nowakowski Piotr",
      "Ńa",         "Ola",       "Óla",
      "Sowa",       "Śliwińska", "Uczeń 02",
      "Uczeń 10",   "Uczeń10",   "Zieliński",
      "zz",         "Źrebiec",   "Żółtowski",
      "-Ala",  // the characters that are no letters, by code point
      "1b",         "_x",
      "émile",  // é and É are one letter, the lower case first
      "Émile",      "über",      "Über",
      "ŐRÖK",  // Latin Extended-A folded too (ő, U+0151)
      "ΑΒΓ",   // Greek, by code point
      "\xC5",  // a lead byte cut short: no UTF-8, last
      "\xFF",
  };
  for (std::size_t i = 0; i < in_order.size(); ++i) {
    EXPECT_FALSE(report::name_before(in_order[i], in_order[i])) << in_order[i];
    for (std::size_t j = i + 1; j < in_order.size(); ++j) {
      EXPECT_TRUE(report::name_before(in_order[i], in_order[j]))
          << in_order[i] << " before " << in_order[j];
      EXPECT_FALSE(report::name_before(in_order[j], in_order[i]))
          << in_order[j] << " not before " << in_order[i];
    }
  }
}

}  // namespace
