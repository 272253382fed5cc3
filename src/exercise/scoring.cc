#include "exercise/scoring.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>  // SSE2: part of every x86-64 processor
#define ALGORYTMY_SSE2 1
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <tmmintrin.h>  // SSSE3, used only where the processor has it
#define ALGORYTMY_SSSE3 1
#endif

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// One byte at a time: each byte is stored, and the end moves on past it
// unless it is a blank or a tab.
char* drop_blanks_bytewise(const char* src, const char* end, char* dst) {
  for (; src != end; ++src) {
    char c = *src;
    *dst = c;
    dst += !is_blank(c);
  }
  return dst;
}

#ifdef ALGORYTMY_SSSE3
// For each set of kept bytes among eight (bit i: byte i is kept), the
// places of the kept bytes in order, and how many there are.
struct Gather {
  std::array<std::array<std::uint8_t, 8>, 256> order{};
  std::array<std::uint8_t, 256> count{};
};

constexpr Gather make_gather() {
  Gather g;
  for (int keep = 0; keep < 256; ++keep) {
    int n = 0;
    for (int i = 0; i < 8; ++i)
      if (keep & (1 << i)) g.order[keep][n++] = static_cast<std::uint8_t>(i);
    g.count[keep] = static_cast<std::uint8_t>(n);
  }
  return g;
}

constexpr Gather kGather = make_gather();

// Packs sixteen bytes held in v, of which the set bits of `keep` are kept:
// each half of eight bytes is packed with one shuffle and stored whole, and
// the end moves on by the number of kept bytes. Up to 16 bytes are stored.
__attribute__((target("ssse3"))) inline char* pack16(__m128i v, unsigned keep, char* dst) {
  unsigned lo = keep & 0xffu, hi = (keep >> 8) & 0xffu;
  __m128i lo_order = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kGather.order[lo].data()));
  __m128i hi_order = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kGather.order[hi].data()));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_shuffle_epi8(v, lo_order));
  dst += kGather.count[lo];
  _mm_storel_epi64(reinterpret_cast<__m128i*>(dst),
                   _mm_shuffle_epi8(_mm_srli_si128(v, 8), hi_order));
  return dst + kGather.count[hi];
}

__attribute__((target("ssse3"))) inline unsigned kept_bytes(__m128i v) {
  __m128i drop = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                              _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
  return ~static_cast<unsigned>(_mm_movemask_epi8(drop)) & 0xffffu;
}

// Sixteen bytes a step, the blanks and tabs of all sixteen found at once.
// The last few bytes are taken from the sixteen that end the text, the ones
// done already left out; a text shorter than sixteen bytes goes byte by
// byte, so no load reaches outside the text. Stores may run up to 16 bytes
// past the kept bytes: the caller leaves that much room behind `dst`.
__attribute__((target("ssse3"))) char* drop_blanks_ssse3(const char* src, const char* end,
                                                           char* dst) {
  if (end - src < 16) return drop_blanks_bytewise(src, end, dst);
  for (; end - src >= 16; src += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    dst = pack16(v, kept_bytes(v), dst);
  }
  unsigned left = static_cast<unsigned>(end - src);
  if (left == 0) return dst;
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
  return pack16(v, kept_bytes(v) & (0xffffu << (16 - left)), dst);
}

// The room behind the kept bytes that drop_blanks_ssse3 may write into.
constexpr std::size_t kSlack = 16;

bool has_ssse3() {
  static const bool yes = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
  return yes;
}
#endif

// The number of places where a and b hold the same byte, over n places.
std::int64_t count_equal(const unsigned char* a, const unsigned char* b, std::size_t n) {
  std::int64_t matching = 0;
  std::size_t i = 0;
#ifdef ALGORYTMY_SSE2
  // Sixteen places a step: each lane counts its matches in a byte (an equal
  // byte compares as -1, which is subtracted), emptied into 64-bit sums
  // before a byte can overflow.
  const __m128i zero = _mm_setzero_si128();
  while (n - i >= 16) {
    std::size_t steps = std::min<std::size_t>((n - i) / 16, 255);
    __m128i lanes = zero;
    for (std::size_t k = 0; k < steps; ++k, i += 16) {
      __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
      __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(x, y));
    }
    __m128i sums = _mm_sad_epu8(lanes, zero);
    matching += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
  }
#endif
  for (; i < n; ++i) matching += (a[i] == b[i]);
  return matching;
}

}  // namespace

std::string_view model_line(std::string_view file_line) {
  return file_line.substr(0, file_line.find('/'));
}

void append_normalised(std::string& out, std::string_view line) {
  std::size_t from = out.size();
  const char* src = line.data();
  const char* end = src + line.size();
  char* dst;
#ifdef ALGORYTMY_SSSE3
  if (has_ssse3()) {
    out.resize(from + line.size() + kSlack);
    dst = drop_blanks_ssse3(src, end, out.data() + from);
  } else {
    out.resize(from + line.size());
    dst = drop_blanks_bytewise(src, end, out.data() + from);
  }
#else
  out.resize(from + line.size());
  dst = drop_blanks_bytewise(src, end, out.data() + from);
#endif
  out.resize(static_cast<std::size_t>(dst - out.data()));
}

Score score(std::string_view model, std::string_view attempt) {
  Score r;
  r.model_length = static_cast<std::int64_t>(model.size());
  r.correct = model == attempt;
  if (r.correct) return r;
  if (model.size() > attempt.size()) {
    r.length = LengthVerdict::kTooShort;
  } else if (attempt.size() > model.size()) {
    r.length = LengthVerdict::kTooLong;
  } else {
    r.length = LengthVerdict::kMatches;
  }
  // Positions behind the shorter text never count, so only the common
  // length needs to be walked.
  std::size_t common = std::min(model.size(), attempt.size());
  r.matching = count_equal(reinterpret_cast<const unsigned char*>(model.data()),
                           reinterpret_cast<const unsigned char*>(attempt.data()), common);
  r.percent = r.model_length == 0 ? 0 : r.matching * 100 / r.model_length;
  return r;
}
