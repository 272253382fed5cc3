#pragma once

#include <array>
#include <string_view>

// The six topics by topic index. A title is also the name of the topic's
// folder under "algorithm/".
inline constexpr std::array<std::string_view, 6> kTopicTitles = {
    "ALGORYTMY NA LICZBACH CALKOWITYCH",
    "ALGORYTMY WYSZUKIWANIA I PORZADKOWANIA (SORTOWANIE)",
    "ALGORYTMY NUMERYCZNE",
    "ALGORYTMY NA TEKSTACH",
    "ALGORYTMY KOMPRESJII I SZYFROWANIA",
    "ALGORYTMY BADAJACE WLASNOWCI GEOMETRYCZNE",
};

// The topic menu: opens the list screen of the topic chosen; returns on "0".
void zaczynajmy();
