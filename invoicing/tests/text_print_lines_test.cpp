// The fixed-column line buffer: fields cut, aligned and wrapped into lines that never change
// their width, the word and sentence splitters, the current line and the errors callers see.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "invoicing/text_print/Cls_PrintNF_Lines.h"
#include "platform/vb/error.h"

namespace {

using Lines = std::vector<std::string>;

Lines lines_of(const Cls_PrintNF_Lines& b) {
  Lines out;
  for (int i = 1; i <= b.LineCount(); ++i) out.push_back(b.GetLine(i));
  return out;
}

Cls_PrintNF_Lines buffer(int cols, int lines = 1) {
  Cls_PrintNF_Lines b;
  b.Cols(cols);
  for (int i = 0; i < lines; ++i) b.NewLine();
  return b;
}

TEST(TextPrintLinesTest, FieldsAreCutAndAlignedInTheirRange) {
  struct Case {
    const char* text;
    int from, to;
    long position;
    const char* line;
  };
  const Case cases[] = {
      {"ABC", 9, 0, 1, "        AB"},  // no end column: the C falls off the line
      {"AB", 1, 5, 1, "AB        "},      {"AB", 1, 5, 2, "  AB      "},  // free 3: 1.5 rounds to 2
      {"AB", 1, 5, 3, "   AB     "},      {"ABC", 1, 5, 2, " ABC      "},
      {"A", 1, 5, 2, "  A       "},       {"AB", 1, 6, 2, "  AB      "},  // free 4: two each side
      {"AB", 1, 4, 2, " AB       "},      {"ABCDEFG", 1, 5, 1, "ABCDE     "},
      {"ABCDEFG", 1, 5, 2, "ABCDE     "}, {"ABCDEFG", 1, 5, 3, "CDEFG     "},
      {"ABC", 1, 5, 4, "          "},   // no such alignment: nothing written
      {"ação", 3, 8, 3, "    ação  "},  // an accented letter is one column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.position));
    Cls_PrintNF_Lines b = buffer(10);
    b.AddField(false, c.from, c.text, c.to, c.position, 0, false, false);
    EXPECT_EQ(b.GetLine(1), c.line);
  }
}

TEST(TextPrintLinesTest, WordsAndSentences) {
  EXPECT_EQ(Cls_PrintNF_Lines::GetWords("  abcdefgh  ij ", 3), (Lines{"abc", "def", "gh", "ij"}));
  EXPECT_EQ(Cls_PrintNF_Lines::GetWords("ab\r\ncd", 0), (Lines{"ab", "\r\n", "cd"}));
  EXPECT_EQ(Cls_PrintNF_Lines::GetWords("   ", 5), Lines{});
  struct Case {
    const char* text;
    int max;
    Lines sentences;
  };
  const Case cases[] = {
      {"aaa bbb ccc", 8, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 3, {"aaa", "bbb", "ccc"}},
      {"ab\r\ncd", 10, {"ab", "cd"}},
      {"one two three four five", 9, {"one two", "three", "four five"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a\r\n\r\nb", 5, {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Cls_PrintNF_Lines::GetSentences(c.text, c.max), c.sentences);
  }
}

TEST(TextPrintLinesTest, WrappedFieldsOfOneRowShareItsLines) {
  Cls_PrintNF_Lines b = buffer(12);
  b.AddField(true, 1, "one two three four five", 10, 1, 0, true, false);
  EXPECT_EQ(lines_of(b), (Lines{"            ", "one two     ", "three       ", "four five   "}));
  b.AddField(false, 11, "x y", 12, 1, 0, true, false);  // width 1: two sentences, no new line
  EXPECT_EQ(b.LineCount(), 4);
  b.AddField(false, 11, "p q r s", 12, 1, 0, true, false);  // four: one line more
  EXPECT_EQ(lines_of(b), (Lines{"            ", "one two   p ", "three     q ", "four five r ",
                                "          s "}));
  // A named line takes the sentences from there on and appends nothing.
  b.AddField(false, 1, "ab cd", 3, 1, 1, true, false);
  EXPECT_EQ(b.GetLine(1), "ab          ");
  EXPECT_EQ(b.GetLine(2), "cd  two   p ");
  try {
    b.AddField(false, 1, "a b c", 2, 1, 4, true, false);  // needs lines 4 to 6
    FAIL() << "no error";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.number(), vb::kSubscriptOutOfRange);
  }
  EXPECT_EQ(b.GetLine(4), "a ur five r ");
  EXPECT_EQ(b.GetLine(5), "b         s ");
}

TEST(TextPrintLinesTest, TheCurrentLineIsTheLastRowStarted) {
  Cls_PrintNF_Lines b = buffer(5, 3);
  b.AddField(false, 1, "a", 0, 1, 0, false, false);  // no row started yet: the last line
  EXPECT_EQ(b.GetLine(3), "a    ");
  b.AddField(true, 1, "b", 0, 1, 0, false, false);
  b.NewLine();
  b.AddField(false, 2, "c", 0, 1, 0, false, false);
  EXPECT_EQ(lines_of(b), (Lines{"     ", "     ", "a    ", "bc   ", "     "}));
  b.AddField(false, 5, "d", 0, 1, 2, false, false);
  EXPECT_EQ(b.GetLine(2), "    d");
}

TEST(TextPrintLinesTest, TheCharacterCheckKeepsLineBreaksOnlyForWrapping) {
  Cls_PrintNF_Lines b = buffer(10, 1);
  b.AddField(false, 1, "a\tb\r\nc\xC3\xBF", 0, 1, 0, false, true);
  EXPECT_EQ(b.GetLine(1), "abc       ");
  b.AddField(true, 1, "a\tb\r\nc", 10, 1, 0, true, true);
  EXPECT_EQ(b.GetLine(2), "ab        ");
  EXPECT_EQ(b.GetLine(3), "c         ");
}

TEST(TextPrintLinesTest, ErrorsNameWhatIsWrong) {
  struct Case {
    const char* what;
    std::function<void()> call;
    long number;
    const char* description;
  };
  const Case cases[] = {
      {"NewLine without columns", [] { Cls_PrintNF_Lines().NewLine(); }, -1,
       "O número de colunas não foi definido corretamente"},
      {"named line on an empty buffer",
       [] { buffer(5, 0).AddField(false, 1, "a", 0, 1, 1, false, false); }, -1,
       "A linha especificada não é válida"},
      {"negative line", [] { buffer(5).AddField(false, 1, "a", 0, 1, -1, false, false); }, -1,
       "A linha especificada não é válida"},
      {"no line", [] { buffer(5, 0).AddField(false, 1, "a", 0, 1, 0, false, false); }, -1,
       "Nenhuma linha foi criada"},
      {"column 0", [] { buffer(5).AddField(false, 0, "a", 0, 1, 0, false, false); }, -1,
       "A posição especificada excede o número de colunas"},
      {"column past the width", [] { buffer(5).AddField(false, 6, "a", 0, 1, 0, false, false); },
       -1, "A posição especificada excede o número de colunas"},
      {"GetLine 0", [] { (void)buffer(5).GetLine(0); }, -1, "A linha especificada não é válida"},
      {"sentences of 0", [] { Cls_PrintNF_Lines::GetSentences("a", 0); }, -1,
       "Tamanho máximo especificado para a frase é inválido."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), c.number);
      EXPECT_EQ(e.description(), c.description);
    }
  }
  // A new row made before a failing check stays.
  Cls_PrintNF_Lines b = buffer(5, 0);
  EXPECT_THROW(b.AddField(true, 9, "a", 0, 1, 0, false, false), vb::RuntimeError);
  EXPECT_EQ(b.LineCount(), 1);
}

}  // namespace
