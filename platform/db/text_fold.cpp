/*
 * Folds UTF-8 text for comparing, sorting and pattern matching. fold_case lowers one code point at
 * a time, and sort_key and like_match both start from its result, so they agree on what ignoring
 * case means. Bytes that do not decode travel as raw slices and are copied through unchanged.
 */
#include "platform/db/text_fold.h"

#include <cstdint>

#include "platform/vb/utf8.h"

namespace db {
namespace {

// Plain letters of U+0100..U+017F (Latin Extended-A), by code point.
constexpr std::string_view kExtendedABase =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnn"
    "oooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
// append_base indexes this table with c - 0x100, so each of the 128 code points needs exactly one
// letter.
static_assert(kExtendedABase.size() == 0x80);

// Decodes one code point at `i`, advancing it; an invalid byte comes back as itself with
// `valid` false.
char32_t decode(std::string_view s, std::size_t& i, bool& valid) {
  auto b = static_cast<unsigned char>(s[i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  valid = extra >= 0 && i + extra < s.size();
  if (!valid || extra == 0) {
    ++i;
    return b;
  }
  // Keeps the payload bits of the lead byte: for C3 81 the mask is 0x1F, giving 3, and the next
  // byte makes it (3 << 6) | 1 = 0xC1.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 2) {
      valid = false;
      // Only the lead is consumed, so the byte that broke the sequence is tried again as a lead.
      ++i;
      return b;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return cp;
}

char32_t lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
  // Must come before the range below, where c | 1 would give 0x131 instead.
  if (c == 0x130) return 'i';
  if (c >= 0x100 && c <= 0x137) return c | 1;
  // Capitals are odd here (0x139 becomes 0x13A), while in the ranges that use c | 1 they are even.
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  return c;
}

// The plain letters of a lower-case letter, appended; false when it has no accent to drop.
bool append_base(char32_t c, std::string& out) {
  if (c >= 0x300 && c <= 0x36F) return true;  // a combining accent: dropped
  if (c >= 0xE0 && c <= 0xFF) {
    // The entries for 0xE6, 0xF7 and 0xFE only hold a place, since those three are handled before
    // base is used.
    static constexpr std::string_view latin1 = "aaaaaaeceeeeiiiidnooooo/ouuuuyty";
    char base = latin1[c - 0xE0];
    if (c == 0xE6) {
      out += "ae";
    } else if (c == 0xFE) {
      out += "th";
    } else if (c == 0xF7) {
      return false;  // division sign
    } else {
      out += base;
    }
    return true;
  }
  if (c == 0xDF) {
    out += "ss";
    return true;
  }
  if (c >= 0x100 && c <= 0x17F) {
    out += kExtendedABase[c - 0x100];
    return true;
  }
  return false;
}

template <class Fn>
void for_each_code_point(std::string_view s, Fn&& fn) {
  std::size_t i = 0;
  while (i < s.size()) {
    bool valid;
    std::size_t start = i;
    char32_t cp = decode(s, i, valid);
    fn(cp, valid, s.substr(start, i - start));
  }
}

bool all_ascii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string fold_case(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  if (all_ascii(text)) {
    for (char c : text) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return out;
  }
  for_each_code_point(text, [&](char32_t cp, bool valid, std::string_view raw) {
    if (valid) {
      vb::append_utf8(lower(cp), out);
    } else {
      out += raw;
    }
  });
  return out;
}

std::string sort_key(std::string_view text) {
  std::string folded = fold_case(text);
  std::string key;
  key.reserve(folded.size() * 2 + text.size() + 2);
  for_each_code_point(folded, [&](char32_t cp, bool valid, std::string_view raw) {
    if (!valid || !append_base(cp, key)) key += raw;
  });
  // The separator sorts below any printable character, so "ana" comes before "ana b". "Avila" and
  // "Ávila" share the part before it and are told apart by the folded text that follows.
  key += '\x01';
  key += folded;
  key += '\x01';
  key += text;
  return key;
}

bool like_match(std::string_view text, std::string_view pattern) {
  std::string t = fold_case(text);
  std::string p = fold_case(pattern);
  auto wild = [](char c) { return c == '*' || c == '%'; };
  std::size_t ti = 0, pi = 0, star = std::string::npos, mark = 0;
  while (ti < t.size()) {
    if (pi < p.size() && wild(p[pi])) {
      star = pi++;
      mark = ti;
    } else if (pi < p.size() && p[pi] == t[ti]) {
      ++pi;
      ++ti;
    } else if (star != std::string::npos) {
      // Only the latest wildcard is retried, taking one more byte each time. With "abcbd" against
      // "a*bd", the first "b" fails at "c", so the wildcard grows to "bc" and "bd" then matches.
      pi = star + 1;
      ti = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && wild(p[pi])) ++pi;
  return pi == p.size();
}

}  // namespace db
