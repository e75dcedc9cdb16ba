/*
 * Checks the Basic string functions on UTF-8 text, where positions and lengths count characters
 * from 1 while the storage counts bytes. Accented letters, an emoji and the Kelvin sign appear
 * throughout because their byte lengths differ from their character counts or change under case
 * folding. The searches run in both binary and text comparison, and the slicing functions are also
 * checked against each other. Arguments out of range must raise error 5, whereas a position past
 * the end of the text usually just finds or returns nothing.
 */
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/vb/error.h"
#include "platform/vb/tests/error_of.h"

namespace vb {
namespace {

// Four bytes but one character, where UTF-16 would need two units.
const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, outside the BMP
// Three bytes that match the one-byte "k" in a text comparison, so a search on folded text cannot
// reuse its byte offsets in the original.
const std::string kKelvin = "\xE2\x84\xAA";     // U+212A KELVIN SIGN, folds to "k"

TEST(StringsTest, CaseMappingOfPortugueseText) {
  const struct {
    std::string text, upper, lower;
  } cases[] = {
      {"ação", "AÇÃO", "ação"},
      {"ÇÃO", "ÇÃO", "ção"},
      {"São Paulo - Ré", "SÃO PAULO - RÉ", "são paulo - ré"},
      {"êôâõíúü", "ÊÔÂÕÍÚÜ", "êôâõíúü"},
      {"abc XYZ 123", "ABC XYZ 123", "abc xyz 123"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UCase(c.text), c.upper);
    EXPECT_EQ(LCase(c.text), c.lower);
  }
}

// Asking for more than there is gives what remains: Mid from 4 for 10 characters returns "o", and
// starting one past the end returns an empty text.
TEST(StringsTest, PositionsCountCharactersNotBytes) {
  EXPECT_EQ(Len("ação"), 4);
  EXPECT_EQ(Len("a" + kEmoji + "b"), 3);
  EXPECT_EQ(Len(""), 0);
  EXPECT_EQ(Mid("ação", 2, 2), "çã");
  EXPECT_EQ(Mid("ação", 3), "ão");
  EXPECT_EQ(Mid("a" + kEmoji + "b", 2, 1), kEmoji);
  EXPECT_EQ(Mid("ação", 5), "");
  EXPECT_EQ(Mid("ação", 4, 10), "o");
  EXPECT_EQ(Left("ação", 3), "açã");
  EXPECT_EQ(Left("ação", 0), "");
  EXPECT_EQ(Left("ação", 99), "ação");
  EXPECT_EQ(Right("ação", 2), "ão");
  EXPECT_EQ(Right(kEmoji + "x", 2), kEmoji + "x");
  EXPECT_EQ(Right("ação", 99), "ação");
}

// Every function must agree on where characters begin, malformed bytes included, or slicing
// and rejoining would lose or duplicate bytes.
TEST(StringsTest, SlicesRejoinToTheWholeText) {
  // The malformed rows hold stray continuation bytes and sequences that break off early. The
  // literal is split before "a" because that letter is a hexadecimal digit and would otherwise
  // join the \x80 escape.
  const std::string texts[] = {"ação", kEmoji + "é" + kEmoji,
                               "\x80\x80"
                               "a\xC3",
                               "a\xE2\x82", "\xC3\xA7\x80z"};
  for (const auto& s : texts) {
    SCOPED_TRACE(testing::PrintToString(s));
    std::string joined;
    for (long i = 1; i <= Len(s); ++i) joined += Mid(s, i, 1);
    EXPECT_EQ(joined, s);
    // k runs from 0 to the full length, so both the empty left part and the empty right part are
    // covered.
    for (long k = 0; k <= Len(s); ++k) {
      EXPECT_EQ(Left(s, k) + Mid(s, k + 1), s);
      EXPECT_EQ(Left(s, k) + Right(s, Len(s) - k), s);
    }
  }
}

TEST(StringsTest, InvalidArgumentsRaiseError5) {
  // Where -1 is a valid value, as the count of Replace and Split or the start of InStrRev, the
  // rows use -2. ChrW rejects 0xD800, a surrogate, and 0x110000, one past the last code point.
  // String takes either a text or a character code, hence an empty text in one row and a negative
  // code in another.
  const std::function<void()> calls[] = {
      [] { Left("a", -1); },
      [] { Right("a", -1); },
      [] { Mid("a", 0); },
      [] { Mid("a", 1, -1); },
      [] { InStr(0, "a", "a"); },
      [] { InStrRev("a", "a", 0); },
      [] { InStrRev("a", "a", -2); },
      [] { Replace("a", "a", "b", 0); },
      [] { Replace("a", "a", "b", 1, -2); },
      [] { Space(-1); },
      [] { String(-1, "a"); },
      [] { String(2, ""); },
      [] { String(2, -1L); },
      [] { Split("a", " ", -2); },
      [] { Asc(""); },
      [] { AscW(""); },
      [] { Chr(256); },
      [] { Chr(-1); },
      [] { ChrW(0xD800); },
      [] { ChrW(0x110000); },
  };
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(i);
    const auto e = error_of(calls[i]);
    EXPECT_EQ(e, kInvalidProcedureCall);
    EXPECT_EQ(e.description(), "Invalid procedure call or argument");
  }
}

TEST(StringsTest, InStr) {
  const auto B = vbBinaryCompare;
  const auto T = vbTextCompare;
  // The result counts from the beginning of the text, not from start: searching "abcabc" from 3
  // gives 4. An empty search text is found at start itself while that lies within the text, so 3
  // in "abc" gives 3 and 4 gives 0.
  const struct {
    long start;
    std::string text, find;
    CompareMethod compare;
    long expected;
  } cases[] = {
      {1, "ação", "ç", B, 2},
      {1, kEmoji + "ação", "ação", B, 2},
      {3, "abcabc", "abc", B, 4},
      {5, "abcabc", "abc", B, 0},
      {1, "ABC", "b", B, 0},
      {1, "ABC", "b", T, 2},
      {1, "AÇÃO", "ção", T, 2},
      {1, "x" + kKelvin + "y", "ky", T, 2},  // folding changes the byte length, not the position
      {1, "abc", "", B, 1},
      {3, "abc", "", B, 3},
      {4, "abc", "", B, 0},
      {9, "abc", "a", B, 0},
      {1, "", "", B, 0},
      {1, "", "a", B, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.find);
    EXPECT_EQ(InStr(c.start, c.text, c.find, c.compare), c.expected);
  }
  // Without a start the search begins at the first character.
  EXPECT_EQ(InStr("ação ação", "ão"), 3);
}

TEST(StringsTest, InStrRevFindsMatchesWithinTheFirstStartCharacters) {
  // A start of -1 means the whole text. The match must end by the start: "bc" at 5 covers 5 and 6,
  // so start 6 finds it and start 5 falls back to 2. A start beyond the length gives 0; it is not
  // reduced to the end.
  const struct {
    std::string text, find;
    long start;
    CompareMethod compare;
    long expected;
  } cases[] = {
      {"abcabc", "bc", -1, vbBinaryCompare, 5},   {"abcabc", "bc", 6, vbBinaryCompare, 5},
      {"abcabc", "bc", 5, vbBinaryCompare, 2},  // the match at 5 runs past the start
      {"ação ação", "ç", -1, vbBinaryCompare, 7}, {"AÇÃO ação", "ÇÃ", -1, vbTextCompare, 7},
      {"AÇÃO ação", "ÇÃ", 6, vbTextCompare, 2},   {"abc", "", -1, vbBinaryCompare, 3},
      {"abc", "x", -1, vbBinaryCompare, 0},       {"abc", "a", 4, vbBinaryCompare, 0},
      {"", "a", -1, vbBinaryCompare, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.find);
    EXPECT_EQ(InStrRev(c.text, c.find, c.start, c.compare), c.expected);
  }
}

TEST(StringsTest, TrimRemovesSpacesOnly) {
  EXPECT_EQ(Trim("  ação  "), "ação");
  EXPECT_EQ(LTrim("  a  "), "a  ");
  EXPECT_EQ(RTrim("  a  "), "  a");
  // Tabs and line breaks stay, unlike with a trim that removes all white space.
  EXPECT_EQ(Trim("\ta\r\n"), "\ta\r\n");
  EXPECT_EQ(Trim("    "), "");
  EXPECT_EQ(LTrim(""), "");
}

TEST(StringsTest, Replace) {
  // A count of -1 replaces every match and 0 none. Inserted text is not searched again, or "a" to
  // "aa" would not end. With start 3, "abcabc" is first reduced to "cabc", and a start past the
  // end leaves an empty text.
  const struct {
    std::string text, find, replacement;
    long start, count;
    CompareMethod compare;
    std::string expected;
  } cases[] = {
      {"ação e ação", "ação", "x", 1, -1, vbBinaryCompare, "x e x"},
      {"ação e ação", "ação", "x", 1, 1, vbBinaryCompare, "x e ação"},
      {"abcabc", "b", "X", 3, -1, vbBinaryCompare, "caXc"},  // the part before start is dropped
      {"AÇÃO ação", "ção", "ss", 1, -1, vbTextCompare, "Ass ass"},
      {"AÇÃO ação", "ção", "ss", 1, -1, vbBinaryCompare, "AÇÃO ass"},
      {"a" + kKelvin + "b", "k", "-", 1, -1, vbTextCompare, "a-b"},
      {"aaa", "a", "aa", 1, -1, vbBinaryCompare, "aaaaaa"},
      {"abc", "", "x", 1, -1, vbBinaryCompare, "abc"},
      {"abc", "b", "", 1, -1, vbBinaryCompare, "ac"},
      {"abc", "b", "x", 1, 0, vbBinaryCompare, "abc"},
      {"abc", "b", "x", 4, -1, vbBinaryCompare, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.find);
    EXPECT_EQ(Replace(c.text, c.find, c.replacement, c.start, c.count, c.compare), c.expected);
  }
}

TEST(StringsTest, SpaceAndString) {
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(Space(0), "");
  // Only the first character of the text is repeated.
  EXPECT_EQ(String(3, "ção"), "ççç");
  EXPECT_EQ(String(2, kEmoji), kEmoji + kEmoji);
  EXPECT_EQ(String(3, 65), "AAA");
  // String reduces a code modulo 256, so 321 gives "A", whereas Chr raises an error for 256.
  EXPECT_EQ(String(2, 65 + 256), "AA");
  EXPECT_EQ(String(2, 128), "€€");
  EXPECT_EQ(String(0, "x"), "");
}

TEST(StringsTest, StrComp) {
  const auto B = vbBinaryCompare;
  const auto T = vbTextCompare;
  // Binary order compares code values, so "a" (97) comes after "B" (66), while text order ignores
  // case and puts "a" first.
  const struct {
    std::string a, b;
    CompareMethod compare;
    int expected;
  } cases[] = {
      {"José", "JOSÉ", T, 0},
      {"José", "JOSÉ", B, 1},
      {"José", "Jose", T, 1},  // accents still
                               // count
      {"a", "B", B, 1},
      {"a", "B", T, -1},
      {"é", "f", T, -1},  // Portuguese order, not
                          // code-point order
      {"abc", "abd", B, -1},
      {"abc", "abc", B, 0},
      {"ab", "abc", T, -1},
      {"", "", T, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(StrComp(c.a, c.b, c.compare), c.expected);
    // Swapping the arguments must turn the sign around, otherwise a sort built on this comparison
    // would be inconsistent.
    EXPECT_EQ(StrComp(c.b, c.a, c.compare), -c.expected);
  }
}

TEST(StringsTest, SplitAndJoin) {
  using V = std::vector<std::string>;
  // Neighbouring delimiters yield an empty part, and so does one at the end. An empty text yields
  // no parts at all, while an empty delimiter returns the text whole. With a limit of 2, the last
  // part keeps its remaining delimiters: "b,,c".
  EXPECT_EQ(Split("a,b,,ç", ","), (V{"a", "b", "", "ç"}));
  EXPECT_EQ(Split("um dois"), (V{"um", "dois"}));
  EXPECT_EQ(Split("a,b,,c", ",", 2), (V{"a", "b,,c"}));
  EXPECT_EQ(Split("a,b", ",", 0), V{});
  EXPECT_EQ(Split("", ","), V{});
  EXPECT_EQ(Split("a,b", ""), V{"a,b"});
  EXPECT_EQ(Split("a,", ","), (V{"a", ""}));
  EXPECT_EQ(Split("linha 1\r\nlinha 2", vbCrLf), (V{"linha 1", "linha 2"}));
  EXPECT_EQ(Split("aXbxc", "x", -1, vbTextCompare), (V{"a", "b", "c"}));
  EXPECT_EQ(Join({"a", "ç", ""}, ";"), "a;ç;");
  EXPECT_EQ(Join({"um", "dois"}), "um dois");
  EXPECT_EQ(Join({}, ";"), "");
}

TEST(StringsTest, AscAndChrUseCp1252Codes) {
  const struct {
    long code;
    std::string character;
  } cases[] = {
      {13, "\r"}, {34, "\""}, {65, "A"},         {128, "€"}, {150, "–"},
      {199, "Ç"}, {231, "ç"}, {129, "\xC2\x81"}, {255, "ÿ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Chr(c.code), c.character);
    EXPECT_EQ(Asc(c.character), c.code);
  }
  // The round trip covers all 256 codes, including those CP1252 leaves undefined: 129 maps to the
  // control character U+0081 and must come back as 129.
  for (long i = 0; i < 256; ++i) EXPECT_EQ(Asc(Chr(i)), i) << i;
  EXPECT_EQ(Asc("ção"), 231);
  EXPECT_EQ(Asc(kEmoji), 0x1F600);     // not in CP1252: the code point
  EXPECT_EQ(Asc("\xC4\x9F"), 0x011F);  // ğ
  EXPECT_EQ(AscW("€"), 0x20AC);
  EXPECT_EQ(AscW(kEmoji), 0x1F600);
  EXPECT_EQ(ChrW(0x20AC), "€");
  EXPECT_EQ(ChrW(0x1F600), kEmoji);
  EXPECT_EQ(ChrW(-1), "\xEF\xBF\xBF");  // read as the 16-bit value 0xFFFF
  // Built with an explicit length because a plain "\0" literal would be read as an empty text.
  EXPECT_EQ(ChrW(0), std::string(1, '\0'));
}

TEST(StringsTest, RemoveAccents) {
  // Letters lose their accents but keep their case, and characters without an accent, the emoji
  // included, pass through unchanged.
  EXPECT_EQ(remove_accents("ÁÇÃÕÉ"), "ACAOE");
  EXPECT_EQ(remove_accents("ação é útil à vovó, pão, pinguïm"), "acao e util a vovo, pao, pinguim");
  EXPECT_EQ(remove_accents("ABC 123"), "ABC 123");
  EXPECT_EQ(remove_accents("a" + kEmoji), "a" + kEmoji);
}

}  // namespace
}  // namespace vb
