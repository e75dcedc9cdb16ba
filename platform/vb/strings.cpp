/*
 * Basic-style text functions over UTF-8 strings, where positions and counts are 1-based characters
 * while the work is done on byte offsets. Arguments are checked first, then advance or
 * back_from_end turns a character count into a byte offset, and position_of turns a match's offset
 * back into a position. Searching, replacing and splitting share Finder, which looks at raw bytes
 * or at case-folded code points. Case mapping, collation and accent removal go through ICU, with
 * shortcuts for pure ASCII text. The only state kept between calls is one collator per thread.
 */
#include "platform/vb/strings.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

#include "platform/vb/char_case.h"
#include "platform/vb/error.h"
#include "platform/vb/utf8.h"

namespace vb {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// CP1252 codes 0x80..0x9F; the five codes it leaves undefined map to the C1 controls, as
// Windows maps them, so that Chr and Asc stay inverse over 0..255.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The argument check of the public functions; it stands before the argument is used, so a bad
// count or position raises kInvalidProcedureCall instead of reaching the offset arithmetic.
void require(bool ok) {
  if (!ok) raise(kInvalidProcedureCall);
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// ORs all bytes together, so the top bit of any one of them survives to the final test. Empty text
// counts as ASCII.
bool is_ascii(std::string_view s) {
  unsigned char seen = 0;
  for (char c : s) seen |= static_cast<unsigned char>(c);
  return seen < 0x80;
}

// Both change only the 26 unaccented letters, so bytes of multi-byte characters pass through
// unaltered.
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// A character starts at byte 0 and at every byte that is not a UTF-8 continuation byte; every
// position below follows this one rule, so malformed text still gets consistent positions.
std::size_t advance(std::string_view s, std::size_t from, long count) {
  // Stops at the end of the text when count runs past it, so the result is at most s.size() and
  // can go straight to substr, which throws beyond that. In "aéb", two characters from byte 0 lead
  // to byte 3, as é takes two bytes.
  std::size_t i = from;
  while (count > 0 && i < s.size()) {
    ++i;
    while (i < s.size() && is_continuation(s[i])) ++i;
    --count;
  }
  return i;
}

std::size_t back_from_end(std::string_view s, long count) {
  // Walks backwards over continuation bytes to the byte that starts each character; byte 0 ends
  // the walk even if it is a continuation byte itself, in step with advance.
  std::size_t i = s.size();
  while (count > 0 && i > 0) {
    --i;
    while (i > 0 && is_continuation(s[i])) --i;
    --count;
  }
  return i;
}

// The code point of one character's bytes; U+FFFD when they are not one well-formed sequence.
char32_t decode(std::string_view bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  int32_t i = 0;
  UChar32 c;
  U8_NEXT(p, i, length, c);
  // A negative c marks an ill-formed sequence; i short of length means that bytes are left over,
  // as when a stray continuation byte follows a complete character.
  return c < 0 || i != length ? 0xFFFD : static_cast<char32_t>(c);
}

std::string utf8(char32_t cp) {
  std::string out;
  append_utf8(cp, out);
  return out;
}

// ICU replaces ill-formed sequences with U+FFFD, so malformed text does not come back byte for
// byte from a trip through to_icu and from_icu.
icu::UnicodeString to_icu(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string from_icu(const icu::UnicodeString& u) {
  std::string out;
  u.toUTF8String(out);
  return out;
}

// A text as simple-case-folded code points with the byte offset where each one starts (and the
// text's size last). Simple folding maps one code point to one, so positions survive it.
struct Folded {
  std::u32string chars;
  // One entry longer than chars: the closing entry lets a match that ends with the text look up
  // its end like any other.
  std::vector<std::size_t> starts;
};

Folded fold(std::string_view s) {
  Folded f;
  f.chars.reserve(s.size());
  f.starts.reserve(s.size() + 1);
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t end = advance(s, i, 1);
    f.starts.push_back(i);
    // Plain ASCII skips the decoder. A stray byte of 0x80 or more is also one byte long, hence the
    // second test; it goes to decode and becomes U+FFFD.
    if (end == i + 1 && static_cast<unsigned char>(s[i]) < 0x80) {
      f.chars.push_back(static_cast<unsigned char>(ascii_lower(s[i])));
    } else {
      const char32_t c = decode(s.substr(i, end - i));
      f.chars.push_back(
          static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT)));
    }
    i = end;
  }
  f.starts.push_back(s.size());
  return f;
}

// Matches of a text inside another as byte ranges of the outer one, in either compare mode.
class Finder {
 public:
  struct Match {
    std::size_t begin = npos;
    std::size_t end = npos;
    bool found() const { return begin != npos; }
  };

  // Keeps views of both texts, which must outlive the Finder. Text mode folds them once here, so
  // that the repeated next calls of Replace and Split do not fold again.
  Finder(std::string_view hay, std::string_view needle, CompareMethod compare)
      : hay_(hay), needle_(needle), text_(compare == CompareMethod::Text) {
    if (text_) {
      folded_hay_ = fold(hay);
      folded_needle_ = fold(needle).chars;
    }
  }

  // The first match starting at or after byte `from`, a character boundary.
  Match next(std::size_t from) const {
    if (!text_) {
      const std::size_t at = hay_.find(needle_, from);
      return at == npos ? Match{} : Match{at, at + needle_.size()};
    }
    return match_at(folded_hay_.chars.find(folded_needle_, char_index(from)));
  }

  // The last match ending at or before byte `limit`, a character boundary.
  Match last(std::size_t limit) const {
    // Bounding where the match starts bounds where it ends. With "ab" in "abcab" and limit 4, the
    // search starts back from byte 2 and finds byte 0, as the match at byte 3 would end at 5.
    if (!text_) {
      if (needle_.size() > limit) return {};
      const std::size_t at = hay_.rfind(needle_, limit - needle_.size());
      return at == npos ? Match{} : Match{at, at + needle_.size()};
    }
    const std::size_t chars = char_index(limit);
    if (folded_needle_.size() > chars) return {};
    return match_at(folded_hay_.chars.rfind(folded_needle_, chars - folded_needle_.size()));
  }

 private:
  // Binary search works because starts ascends. A character boundary maps to its own index, and
  // the text's size maps to the number of characters.
  std::size_t char_index(std::size_t byte) const {
    const auto& starts = folded_hay_.starts;
    return static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), byte) -
                                    starts.begin());
  }

  // Takes the end from the hay's own offsets, not from the needle's byte length, because letters
  // that fold alike can differ in UTF-8 length.
  Match match_at(std::size_t at) const {
    if (at == npos) return {};
    return {folded_hay_.starts[at], folded_hay_.starts[at + folded_needle_.size()]};
  }

  std::string_view hay_;
  std::string_view needle_;
  bool text_;
  Folded folded_hay_;
  std::u32string folded_needle_;
};

// The byte must be a character boundary: for byte 2 of "éa", the prefix holds one character and
// the position is 2.
long position_of(std::string_view text, std::size_t byte) { return Len(text.substr(0, byte)) + 1; }

std::string map_case(std::string_view text, bool upper) {
  if (is_ascii(text)) {
    std::string out(text);
    for (char& c : out) c = upper ? ascii_upper(c) : ascii_lower(c);
    return out;
  }
  // The root locale keeps the result independent of the machine's language settings. ICU maps
  // whole strings here, so the length may change: ß becomes SS in upper case, which the one-to-one
  // UCaseChar cannot do.
  icu::UnicodeString u = to_icu(text);
  if (upper) {
    u.toUpper(icu::Locale::getRoot());
  } else {
    u.toLower(icu::Locale::getRoot());
  }
  return from_icu(u);
}

}  // namespace

char32_t UCaseChar(char32_t ch) {
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(ch)));
}
char32_t LCaseChar(char32_t ch) {
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(ch)));
}

namespace {

// Accent-sensitive, case-insensitive Portuguese collation; one per thread, as ICU's collators
// are cheap to use but not to create. Null when ICU cannot give one.
icu::Collator* text_collator() {
  // Runs once per thread. A failure is remembered too: that thread then keeps the null collator
  // and is not given another try.
  thread_local std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(
        icu::Collator::createInstance(icu::Locale("pt", "BR"), status));
    if (U_FAILURE(status)) return std::unique_ptr<icu::Collator>();
    // Secondary strength compares letters and accents but leaves out case, which is a tertiary
    // difference.
    c->setStrength(icu::Collator::SECONDARY);
    return c;
  }();
  return collator.get();
}

// Returns 0 both for texts that collate as equal and when ICU gives no answer, so StrComp must not
// take 0 as proof of equality.
int collate(std::string_view a, std::string_view b) {
  icu::Collator* collator = text_collator();
  if (collator == nullptr) return 0;
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r =
      collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  if (U_FAILURE(status)) return 0;
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

bool ascii_equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace

long Len(std::string_view text) {
  long n = 0;
  for (char c : text) n += is_continuation(c) ? 0 : 1;
  // The loop passes over a leading continuation byte, yet a character starts at byte 0 whatever it
  // holds; without this, Len would disagree with advance on malformed text.
  if (!text.empty() && is_continuation(text[0])) ++n;
  return n;
}

std::string Left(std::string_view text, long length) {
  require(length >= 0);
  return std::string(text.substr(0, advance(text, 0, length)));
}

std::string Right(std::string_view text, long length) {
  require(length >= 0);
  return std::string(text.substr(back_from_end(text, length)));
}

std::string Mid(std::string_view text, long start) {
  require(start >= 1);
  return std::string(text.substr(advance(text, 0, start - 1)));
}

std::string Mid(std::string_view text, long start, long length) {
  require(start >= 1 && length >= 0);
  // The second advance starts from begin, not from 0. Mid("ação", 2, 2) goes from byte 1 to byte 5
  // and returns the four bytes of "çã".
  const std::size_t begin = advance(text, 0, start - 1);
  return std::string(text.substr(begin, advance(text, begin, length) - begin));
}

long InStr(std::string_view text, std::string_view find, CompareMethod compare) {
  return InStr(1, text, find, compare);
}

long InStr(long start, std::string_view text, std::string_view find, CompareMethod compare) {
  require(start >= 1);
  const std::size_t from = advance(text, 0, start - 1);
  // Comes before the test for an empty find, so a start past the end, or an empty text, gives 0
  // even when there is nothing to look for.
  if (from >= text.size()) return 0;
  if (find.empty()) return start;
  const Finder::Match m = Finder(text, find, compare).next(from);
  return m.found() ? position_of(text, m.begin) : 0;
}

// The whole match must lie within the first `start` characters, not merely begin there:
// InStrRev("abcab", "ab", 4) is 1, while the default start of -1 stands for the last character and
// gives 4.
long InStrRev(std::string_view text, std::string_view find, long start, CompareMethod compare) {
  require(start == -1 || start >= 1);
  if (text.empty()) return 0;
  const long length = Len(text);
  if (start == -1) start = length;
  if (start > length) return 0;
  if (find.empty()) return start;
  const Finder::Match m = Finder(text, find, compare).last(advance(text, 0, start));
  return m.found() ? position_of(text, m.begin) : 0;
}

std::string UCase(std::string_view text) { return map_case(text, true); }
std::string LCase(std::string_view text) { return map_case(text, false); }

std::string LTrim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == npos ? std::string() : std::string(text.substr(first));
}

std::string RTrim(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == npos ? std::string() : std::string(text.substr(0, last + 1));
}

// The result points into the caller's text and is valid only as long as that is. Only the space
// character is trimmed; tabs and line breaks stay.
std::string_view TrimView(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string trim_in_place(std::string&& text) {
  if (text.empty() || (text.front() != ' ' && text.back() != ' ')) return std::move(text);
  const std::size_t last = text.find_last_not_of(' ');
  if (last == npos) return {};
  // Cutting the end first leaves fewer bytes for the erase to shift. The text is known to hold a
  // non-space here, so the search for the first one succeeds.
  text.resize(last + 1);
  if (const std::size_t first = text.find_first_not_of(' '); first > 0) text.erase(0, first);
  return std::move(text);
}

std::string Replace(std::string_view text, std::string_view find, std::string_view replacement,
                    long start, long count, CompareMethod compare) {
  require(start >= 1 && count >= -1);
  // What stands before `start` is dropped from the result, not copied: Replace("abcabc", "b", "x",
  // 3) gives "caxc". A start past the end gives "".
  const std::string_view rest = text.substr(advance(text, 0, start - 1));
  if (find.empty() || count == 0 || rest.empty()) return std::string(rest);
  const Finder finder(rest, find, compare);
  std::string out;
  out.reserve(rest.size());
  std::size_t pos = 0;
  for (long done = 0; count == -1 || done < count; ++done) {
    const Finder::Match m = finder.next(pos);
    if (!m.found()) break;
    out.append(rest.substr(pos, m.begin - pos));
    out.append(replacement);
    // Continues after the match in the source text, so replacements are not searched again; as
    // find is not empty, pos moves forward each time.
    pos = m.end;
  }
  out.append(rest.substr(pos));
  return out;
}

std::string Space(long count) {
  require(count >= 0);
  return std::string(static_cast<std::size_t>(count), ' ');
}

std::string String(long count, std::string_view character) {
  require(count >= 0 && !character.empty());
  // Only the first character is repeated, with all its bytes, so the result has count characters
  // but may have more bytes.
  const std::string_view first = character.substr(0, advance(character, 0, 1));
  if (first.size() == 1) return std::string(static_cast<std::size_t>(count), first[0]);
  std::string out;
  out.reserve(first.size() * static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) out.append(first);
  return out;
}

std::string String(long count, long code) {
  require(code >= 0);
  // The remainder keeps the code within what Chr accepts: 321 becomes 65 and repeats "A".
  return String(count, Chr(code % 256));
}

int StrComp(std::string_view a, std::string_view b, CompareMethod compare) {
  if (compare == CompareMethod::Binary) {
    // std::string_view compares chars as unsigned bytes, so well-formed UTF-8 sorts by code point.
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  }
  // Equality is settled by folding alone; the collation below only orders texts already known to
  // differ, so 0 comes back just for texts that fold alike.
  if (is_ascii(a) && is_ascii(b)) {
    if (ascii_equal_ignoring_case(a, b)) return 0;
  } else if (fold(a).chars == fold(b).chars) {
    return 0;
  }
  if (const int r = collate(a, b); r != 0) return r;
  // The collation ignores some differences that folding keeps; order those by folded code point.
  return fold(a).chars < fold(b).chars ? -1 : 1;
}

std::vector<std::string> Split(std::string_view text, std::string_view delimiter, long limit,
                               CompareMethod compare) {
  require(limit >= -1);
  if (text.empty() || limit == 0) return {};
  if (delimiter.empty() || limit == 1) return {std::string(text)};
  const Finder finder(text, delimiter, compare);
  std::vector<std::string> items;
  std::size_t pos = 0;
  // Leaves room for the remainder appended after the loop: Split("a;b;c", ";", 2) gives "a" and
  // "b;c". A delimiter at the very end yields a last empty item.
  while (limit == -1 || static_cast<long>(items.size()) + 1 < limit) {
    const Finder::Match m = finder.next(pos);
    if (!m.found()) break;
    items.emplace_back(text.substr(pos, m.begin - pos));
    pos = m.end;
  }
  items.emplace_back(text.substr(pos));
  return items;
}

std::string Join(const std::vector<std::string>& items, std::string_view delimiter) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.append(delimiter);
    out.append(items[i]);
  }
  return out;
}

long AscW(std::string_view text) {
  require(!text.empty());
  const std::size_t end = advance(text, 0, 1);
  if (end == 1 && static_cast<unsigned char>(text[0]) < 0x80) return text[0];
  return static_cast<long>(decode(text.substr(0, end)));
}

long Asc(std::string_view text) {
  const long cp = AscW(text);
  // These codes are the same in CP1252 and Unicode. Others are looked up in the table: 0x20AC
  // stands at index 0 and gives 0x80. A character outside the table returns its full code point,
  // which can exceed 255.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return cp;
  const auto* at =
      std::find(std::begin(kCp1252High), std::end(kCp1252High), static_cast<char32_t>(cp));
  return at == std::end(kCp1252High) ? cp : 0x80 + (at - std::begin(kCp1252High));
}

std::string Chr(long code) {
  require(code >= 0 && code <= 255);
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  return utf8(code < 0xA0 ? kCp1252High[code - 0x80] : static_cast<char32_t>(code));
}

std::string ChrW(long code) {
  // Negative codes are read as signed 16-bit values, so -1 becomes 65535. The shift precedes the
  // check, which then also rejects surrogates written as negative numbers.
  if (code >= -32768 && code < 0) code += 65536;
  require(code >= 0 && code <= 0x10FFFF && !U_IS_SURROGATE(code));
  return utf8(static_cast<char32_t>(code));
}

std::string remove_accents(std::string_view text) {
  if (is_ascii(text)) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  // ICU calls do nothing once status holds a failure, so one test covers both lookups. On failure
  // the text comes back with its accents.
  if (U_FAILURE(status)) return std::string(text);
  const icu::UnicodeString decomposed = nfd->normalize(to_icu(text), status);
  icu::UnicodeString bare;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    // Decomposition has split é into e and a combining mark, so leaving out the marks keeps the
    // base letter. The later composition rejoins what was split but carried no such mark.
    if (u_charType(c) != U_NON_SPACING_MARK) bare.append(c);
    // Steps by one or two UTF-16 units, so a surrogate pair is read as one code point and not
    // visited twice.
    i += U16_LENGTH(c);
  }
  const icu::UnicodeString composed = nfc->normalize(bare, status);
  return U_FAILURE(status) ? std::string(text) : from_icu(composed);
}

}  // namespace vb
