// The runtime's string functions, working on characters (code points) of UTF-8 text rather
// than on bytes: positions are 1-based character positions, Len counts characters, and a
// character outside the Basic Multilingual Plane (an emoji) is one character. Invalid
// arguments (a negative length, a start below 1) raise run-time error 5, which handlers branch on.
// Text compare is case-insensitive by Unicode simple case folding, so it never changes where
// a character sits; binary compare is code-point order.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vb {

inline const std::string vbCr = "\r";
inline const std::string vbLf = "\n";
inline const std::string vbCrLf = "\r\n";
inline const std::string vbTab = "\t";
inline const std::string vbNullString;

enum class CompareMethod { Binary = 0, Text = 1 };
inline constexpr CompareMethod vbBinaryCompare = CompareMethod::Binary;
inline constexpr CompareMethod vbTextCompare = CompareMethod::Text;

long Len(std::string_view text);

std::string Left(std::string_view text, long length);
std::string Right(std::string_view text, long length);
// Characters from `start` on; "" when start lies past the end.
std::string Mid(std::string_view text, long start);
std::string Mid(std::string_view text, long start, long length);

// Position of `find` in `text` at or after `start`, 0 when absent or when `text` is empty;
// an empty `find` gives `start` (0 when start lies past the end).
long InStr(std::string_view text, std::string_view find, CompareMethod compare = vbBinaryCompare);
long InStr(long start, std::string_view text, std::string_view find,
           CompareMethod compare = vbBinaryCompare);
// Position of the last `find` lying wholly within the first `start` characters (-1: the whole
// text); 0 when absent or when start lies past the end. start 0 or below -1 raises 5.
long InStrRev(std::string_view text, std::string_view find, long start = -1,
              CompareMethod compare = vbBinaryCompare);

// Case mapping by Unicode's rules in the root locale: UCase("ação") is "AÇÃO".
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);

// Spaces (U+0020) only: tabs and line ends stay.
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
// The same spaces cut from a view of the text, without a copy.
std::string_view TrimView(std::string_view text);
// A temporary text (a field just read, say) is trimmed in place rather than copied.
std::string trim_in_place(std::string&& text);
template <class S>
requires std::same_as<S, std::string> std::string Trim(S&& text) {
  return trim_in_place(std::move(text));
}

// The result begins at `start`: what lies before it is dropped. count -1
// replaces every occurrence; an empty `find` leaves the text as it is.
std::string Replace(std::string_view text, std::string_view find, std::string_view replacement,
                    long start = 1, long count = -1, CompareMethod compare = vbBinaryCompare);

std::string Space(long count);
// `count` copies of the first character of `character` (empty raises 5) or of Chr(code Mod 256).
std::string String(long count, std::string_view character);
std::string String(long count, long code);

// -1, 0 or 1. Text compare is equal exactly when the case-folded texts are; otherwise it
// orders as the Portuguese collation does ("a" < "B", "é" < "f"), where binary gives "B" < "a".
int StrComp(std::string_view a, std::string_view b, CompareMethod compare = vbBinaryCompare);

// Split of "" is no items; an empty delimiter gives the whole text as one item; `limit` items
// at most (-1: no limit), the last holding the rest; limit 0 gives no items.
std::vector<std::string> Split(std::string_view text, std::string_view delimiter = " ",
                               long limit = -1, CompareMethod compare = vbBinaryCompare);
std::string Join(const std::vector<std::string>& items, std::string_view delimiter = " ");

// The code of the first character (empty text raises 5). Asc gives the character's CP1252 code
// (the ANSI code of Windows: Asc("€") is 128, Asc("ç") is 231), and the Unicode code point for
// a character CP1252 lacks; AscW always gives the code point (never a negative
// 16-bit value, and a whole code point for an emoji).
long Asc(std::string_view text);
long AscW(std::string_view text);
// Chr: the character of a CP1252 code 0..255 (else 5); the five codes CP1252 leaves undefined
// give U+0081, U+008D, U+008F, U+0090, U+009D, as Windows does. ChrW: the character of a code
// point; -32768..-1 read as 16-bit values (code + 65536); surrogates raise 5.
std::string Chr(long code);
std::string ChrW(long code);

// Accents and other combining marks removed: "ÁÇÃÕÉ ação" gives "ACAOE acao".
std::string remove_accents(std::string_view text);

}  // namespace vb
