/*
 * Checks the text Format writes for a value under a mask, mainly through tables of value, mask and
 * expected text that expect_all runs row by row. The expected texts use Portuguese words, a
 * decimal comma and grouping points, which hold unless a RegionalScope puts another Regional in
 * force for its block. FormatStandard and FormatCache are other routes to the same text, so their
 * tests compare them with Format as well as with written-out results. Where the values are too
 * many to list, a repeatable sequence produces them and two routes are compared with each other.
 */
#include "platform/vb/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "platform/vb/regional.h"

namespace vb {
namespace {

// The literal in a row decides the kind of Variant under test: 5 is a whole number, 0.5 a Double
// and "1234,5" a text, and each kind can take a different path through Format.
struct Case {
  Variant value;
  std::string mask;
  std::string expected;
};

// A row that differs is reported with its value and mask, and the rows after it still run, because
// EXPECT_EQ does not leave the loop.
void expect_all(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "value " << c.value.text_or_empty() << ", mask \"" << c.mask << "\"");
    EXPECT_EQ(Format(c.value, c.mask), c.expected);
  }
}

// Swaps the two separators and leaves the rest of the default Regional alone, which is why
// "Currency" still writes R$ and dates keep their day-first order under it.
Regional point_regional() {
  Regional r;
  r.decimal_separator = '.';
  r.thousands_separator = ',';
  return r;
}

// Takes the amount in ten-thousandths, the unit Currency stores: money(26750) is 2.675. Rows can
// so name an exact amount without passing through a Double.
Currency money(std::int64_t raw) { return Currency::from_raw(raw); }

// 2024-03-01 was a Friday.
DateTime friday() { return DateTime::from_parts(2024, 3, 1, 14, 5, 9); }

// Places in the mask set a minimum, not a limit, for the whole part: 123456 under "0000" keeps all
// six digits. The decimal mark stays even when no digit follows it, as in "5,". A comma after the
// last whole-part place divides by a thousand before rounding, so 1234567 becomes 1234.567 and
// then "1.235". The minus sign goes before any literal prefix, as in "-R$ 5,00".
TEST(FormatTest, DigitPlaceholdersAndGrouping) {
  expect_all({
      {1234.5, "#,##0.00", "1.234,50"},
      {1234567.891, "#,###,##0.00##", "1.234.567,891"},
      {12.3456789, "#,###,##0.00##", "12,3457"},
      {0.5, "#,###,##0.000#", "0,500"},
      {1234.5, "#0.0000", "1234,5000"},
      {1234.5, "#,###,###0.0000", "1.234,5000"},
      {5, "0000", "0005"},
      {123456, "0000", "123456"},
      {0, "#", ""},
      {0.5, "#.#0", ",50"},
      {1234.5, "#.#0", "1234,50"},
      {5, "#.##", "5,"},
      {5, "0#", "05"},
      {1e20, "#,##0", "100.000.000.000.000.000.000"},
      {1234567, "#,##0,", "1.235"},
      {-1234.5, "#,##0.00", "-1.234,50"},
      {-5, "R$ 0.00", "-R$ 5,00"},
      {11987654321LL, "(00)00000-0000", "(11)98765-4321"},
      {123, "\"Nº \"000", "Nº 123"},
      {1.5, "0.00\" Dias\"", "1,50 Dias"},
  });
}

// Rounding can carry the mantissa into a new power of ten: 9.999 to two places is 10.00, which
// must be written "1,00E+01". "E+" writes the sign of every exponent, "E-" that of a negative one
// only.
TEST(FormatTest, PercentAndScientific) {
  expect_all({
      {0.25, "0%", "25%"},
      {0.125, "#0.0%", "12,5%"},
      {0.05, "0 %", "5 %"},
      {0.125, "#0.00\\%", "0,13%"},  // an escaped "%" is a literal, not times 100
      {money(1234), "0.00%", "12,34%"},
      {12345, "0.00E+00", "1,23E+04"},
      {12345, "0.00E-00", "1,23E04"},
      {0.00012345, "0.00E-00", "1,23E-04"},
      {9.999, "0.00E+00", "1,00E+01"},
      {-12345, "0.0E+0", "-1,2E+4"},
      {0, "0.00E+00", "0,00E+00"},
  });
}

// The section is picked before rounding, so -0.001 takes the bracketed one and reads "(0,00)". A
// second section shows the magnitude without a minus sign; when it is left empty, the first
// section serves and the sign comes back, as in "-5,00". Null gives an empty text unless there is
// a fourth section.
TEST(FormatTest, SectionsAndTheMinusSign) {
  expect_all({
      {-5, "0.00;(0.00)", "(5,00)"},
      {5, "0.00;(0.00)", "5,00"},
      {0, "0.00;(0.00)", "0,00"},
      {0, "0.00;(0.00);\"zero\"", "zero"},
      {-5, "0.00;;\"zero\"", "-5,00"},
      {0.001, "0.00;(0.00);\"zero\"", "0,00"},  // the section follows the value, not its text
      {Variant::null(), "0;(0);\"zero\";\"nada\"", "nada"},
      {Variant::null(), "0.00;(0.00)", ""},
      // A negative value that rounds to zero shows no minus sign of its own.
      {-0.001, "0.00", "0,00"},
      {-0.4, "#,##0", "0"},
      {-0.001, "0.00;(0.00)", "(0,00)"},
  });
}

// Half away from zero on the decimal value: doubles on the 15 digits they are shown
// with, Currency and whole numbers exactly.
TEST(FormatTest, RoundsTheDecimalValue) {
  // 9007199254740993 is 2^53 + 1, which a Double cannot hold, so that row fails if whole numbers
  // are converted on the way. In the 0.1 + 0.2 row the places after the fifteenth digit are filled
  // with zeros instead of binary noise. money(5) is 0.0005, a tie at three places that goes up to
  // "0,001".
  expect_all({
      {2.675, "0.00", "2,68"},  // binary 2.67499999...
      {1.005, "0.00", "1,01"},
      {0.125, "0.00", "0,13"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {9.995, "#,##0.00", "10,00"},
      {999999.995, "#,##0.00", "1.000.000,00"},
      {0.1 + 0.2, "0.000000000000000000", "0,300000000000000000"},
      {money(26750), "0.00", "2,68"},
      {money(-26750), "0.00", "-2,68"},
      {money(12345), "0.000", "1,235"},
      {money(5), "0.000", "0,001"},
      {money(INT64_MAX), "#,##0.0000", "922.337.203.685.477,5807"},
      {9007199254740993LL, "0", "9007199254740993"},
  });
}

TEST(FormatTest, PointAsTheRegionalDecimalSeparator) {
  // The scope object must have a name: an unnamed temporary would end with its own statement,
  // before the table runs.
  RegionalScope scope(point_regional());
  expect_all({
      {1234.5, "#,##0.00", "1,234.50"},
      {1234567.891, "#,###,##0.00##", "1,234,567.891"},
      {0.5, "#.#0", ".50"},
      {0.125, "#0.0%", "12.5%"},
      {12345, "0.00E+00", "1.23E+04"},
      {1234.5, "Standard", "1,234.50"},
      {-1234.5, "Currency", "-R$ 1,234.50"},
      {"1234.5", "0.00", "1234.50"},
      // The comma of a text reads as grouping here, as CDbl converts such a text.
      {"1234,5", "#.#0", "12345.00"},
      {friday(), "dd/mm/yyyy", "01/03/2024"},
  });
}

// Masks are read once and kept; a mask read again after many others, and the same mask under
// another regional convention, still format as they read.
TEST(FormatTest, AMaskKeepsItsMeaningAfterManyOthers) {
  EXPECT_EQ(Format(1234.5, "#,##0.00"), "1.234,50");
  // Builds 1000 different masks from 40 counts of "0" and 25 counts of "#". The value 1 has no
  // decimals, so the "#" places add nothing and the length is one digit, the mark and the zeros:
  // places = 85 gives six zeros and two "#", hence 8 characters, which is 85 % 40 + 3.
  for (int places = 0; places < 1000; ++places)
    EXPECT_EQ(
        Format(1, "0." + std::string(places % 40 + 1, '0') + std::string(places / 40, '#')).size(),
        static_cast<std::size_t>(places % 40 + 3));
  EXPECT_EQ(Format(1234.5, "#,##0.00"), "1.234,50");
  RegionalScope scope(point_regional());
  // Fails if the separators in force at the first reading were kept together with the mask.
  EXPECT_EQ(Format(1234.5, "#,##0.00"), "1,234.50");
}

// Letter case does not tell months from minutes: "mm" or "MM" is the minute when it follows an
// hour, so "HHMMSS" gives 140509, and the month elsewhere. The hour runs to 12 only when the mask
// has an AM/PM mark, with noon and midnight both shown as 12. Weeks start on Sunday and week 1
// holds 1 January, so Friday is day 6 and 31 December 2024 falls in week 53. Rounding 59.6 seconds
// carries into the minute.
TEST(FormatTest, DateMasks) {
  const DateTime saturday_noon = DateTime::from_parts(2024, 3, 2, 12, 0, 0);
  const DateTime after_midnight = DateTime::from_parts(2024, 12, 31, 0, 30, 0);
  expect_all({
      {friday(), "dd/mm/yyyy", "01/03/2024"},
      {friday(), "dd/MM/yyyy HH:mm:ss", "01/03/2024 14:05:09"},
      {friday(), "yyyy-MM-dd hh:mm", "2024-03-01 14:05"},
      {friday(), "mm/dd/yyyy hh:mm:ss", "03/01/2024 14:05:09"},
      {friday(), "ddMMyy", "010324"},
      {friday(), "HHMMSS", "140509"},
      {friday(), "yyyy.MM", "2024.03"},
      {friday(), "d/m/yy h:n:s", "1/3/24 14:5:9"},
      {friday(), "MMM/yyyy", "mar/2024"},
      {friday(), "MMMM", "março"},
      {friday(), "ddd dddd", "sex sexta-feira"},
      {saturday_noon, "ddd dddd", "sáb sábado"},
      {friday(), "dd \\de mmmm \"de\" yyyy", "01 de março de 2024"},
      {friday(), "dddddd", "sexta-feira, 1 de março de 2024"},
      {friday(), "ddddd", "01/03/2024"},
      {friday(), "w ww y q", "6 9 61 1"},
      {after_midnight, "ww y", "53 366"},
      {friday(), "hh:mm AM/PM", "02:05 PM"},
      {friday(), "h:nn a/p", "2:05 p"},
      {saturday_noon, "h AMPM", "12 PM"},
      {after_midnight, "hh:nn am/pm", "12:30 am"},
      {friday(), "c", "01/03/2024 14:05:09"},
      {friday(), "ttttt", "14:05:09"},
      // Shown to the nearest second, as CStr shows a date.
      {DateTime::from_parts(2024, 3, 1, 10, 0, 59, 600000), "hh:nn:ss", "10:01:00"},
  });
}

// Names match in any letter case. Empty counts as zero under "Currency" while Null gives an empty
// text.
TEST(FormatTest, NamedFormats) {
  // With no time of day, "General Date" leaves the time out instead of writing 00:00:00.
  const DateTime midnight = DateTime::from_parts(2024, 3, 1);
  expect_all({
      {1234.5, "STANDARD", "1.234,50"},
      {1234.5, "standard", "1.234,50"},
      {0.005, "Standard", "0,01"},
      {1234.5, "CURRENCY", "R$ 1.234,50"},
      {-1234.5, "CURRENCY", "-R$ 1.234,50"},
      {Variant(), "CURRENCY", "R$ 0,00"},
      {Variant::null(), "CURRENCY", ""},
      {1234.5, "Fixed", "1234,50"},
      {0.5, "Percent", "50,00%"},
      {1234.5, "Scientific", "1,23E+03"},
      {1234.5, "General Number", "1234,5"},
      {"1.234,5", "General Number", "1234,5"},
      {true, "Yes/No", "Sim"},
      {0, "Yes/No", "Não"},
      {false, "True/False", "Falso"},
      {1, "On/Off", "Ativado"},
      {friday(), "long date", "sexta-feira, 1 de março de 2024"},
      {friday(), "Medium Date", "01-mar-24"},
      {friday(), "Short Date", "01/03/2024"},
      {friday(), "Long Time", "14:05:09"},
      {friday(), "Medium Time", "02:05 PM"},
      {friday(), "Short Time", "14:05"},
      {friday(), "General Date", "01/03/2024 14:05:09"},
      {midnight, "General Date", "01/03/2024"},
  });
}

// Texts that read as numbers or dates are formatted as such; Empty is 0 for a numeric mask.
TEST(FormatTest, ValueKindsAndConversions) {
  // 45352 is the serial of 1 March 2024, and noon adds 0.5. Before the epoch, 30 December 1899,
  // the time of day moves the serial away from zero: 29 December at six in the morning is -1.25,
  // not -0.75. A text that does not convert comes back as it is. Empty is zero for a numeric mask
  // but gives an empty text under a date mask without sections.
  expect_all({
      {"1234,5", "#.#0", "1234,50"},
      {"1.234,5", "#,##0.00", "1.234,50"},
      {" 12 ", "000", "012"},
      {"01/03/2024", "yyyy-mm-dd", "2024-03-01"},
      {"abc", "0.00", "abc"},
      {"abc", "dd/mm/yyyy", "abc"},
      {45352, "dd/mm/yyyy", "01/03/2024"},
      {DateTime::from_parts(2024, 3, 1, 12), "0.00", "45352,50"},
      // A date picks its section by the sign of its serial, zero at the epoch.
      {DateTime::from_parts(1899, 12, 29, 6), "0.00", "-1,25"},
      {DateTime::from_parts(1899, 12, 29, 6), "0.00;(0.00);\"zero\"", "(1,25)"},
      {DateTime(), "0.00;(0.00);\"zero\"", "zero"},
      {DateTime(), "dd/mm/yyyy;;\"sem data\"", "sem data"},
      {DateTime::from_parts(1899, 12, 29, 6), "dd/mm/yyyy hh:nn;\"antes\"", "antes"},
      {DateTime::from_parts(2024, 3, 1, 12), "dd/mm/yyyy;\"antes\";\"sem data\"", "01/03/2024"},
      {true, "0", "-1"},
      {Variant(), "0.00", "0,00"},
      {Variant(), "0;(0);\"zero\"", "zero"},
      {Variant(), "dd/mm/yyyy", ""},
      {Variant::null(), "dd/mm/yyyy", ""},
      {1234.5, "", "1234,5"},
      {money(26750), "", "2,675"},
      {friday(), "", "01/03/2024 14:05:09"},
      {Variant(), "", ""},
      {Variant::null(), "", ""},
  });
}

// Each "@" without a character becomes a space, while "&" leaves nothing. Places fill from the
// right, or from the left after "!", and characters beyond the mask are kept. Padding counts
// characters, not bytes: the four letters of "AÇÃO" under five places get one space. An empty text
// and Null take the second section.
TEST(FormatTest, TextMasks) {
  expect_all({
      {"abc", "@@@@@", "  abc"},
      {"abc", "!@@@@@", "abc  "},
      {"abc", "&&&&&", "abc"},
      {"abcdef", "@@@", "abcdef"},
      {"abcdef", "!@@@", "abcdef"},
      {"11987654321", "(@@)@@@@@-@@@@", "(11)98765-4321"},
      {"ação", ">", "AÇÃO"},
      {"AÇÃO", "<@@@@@", " ação"},
      {12.5, "@@@@@@", "  12,5"},
      {"", "@;\"vazio\"", "vazio"},
      {Variant::null(), "@;\"vazio\"", "vazio"},
      {Variant::null(), "@@", ""},
      {Variant(), "@@", "  "},
  });
}

// The direct "Standard" of an amount gives Format's text: halves of a cent, amounts that round
// to zero, the thousands at every width, the ends of the range, the separators in force; other
// kinds go through Format itself.
TEST(FormatStandardTest, GivesFormatsTextForEveryAmount) {
  struct Expected {
    std::int64_t raw;
    const char* text;
  };
  // Raw 49 is 0.0049 and 50 is 0.005, the two sides of the first rounding point. 9999950 is
  // 999.995, whose carry adds both a digit and a separator. INT64_MIN has no positive counterpart
  // in 64 bits, so its row guards the way the sign is split off.
  const std::vector<Expected> table = {
      {0, "0,00"},
      {49, "0,00"},
      {50, "0,01"},
      {-49, "0,00"},
      {-50, "-0,01"},
      {12345, "1,23"},
      {12350, "1,24"},
      {-12350, "-1,24"},
      {9999950, "1.000,00"},
      {99999949, "9.999,99"},
      {1234567890000, "123.456.789,00"},
      {-1000000000, "-100.000,00"},
      {INT64_MAX, "922.337.203.685.477,58"},
      {INT64_MIN, "-922.337.203.685.477,58"},
  };
  // One buffer serves all the calls, so characters left from a longer earlier text would show up
  // in a shorter later one.
  std::string out;
  for (const Expected& e : table) {
    SCOPED_TRACE(testing::Message() << "raw " << e.raw);
    EXPECT_EQ(FormatStandard(money(e.raw), out), e.text);
    // The line above checks the returned text; this one checks the buffer itself.
    EXPECT_EQ(out, Format(money(e.raw), "#,##0.00"));
  }
  // Every width of the whole part and both sides of each rounding point, and values spread
  // over the range, against Format under the same mask; with the point as decimal mark too.
  std::vector<std::int64_t> raws;
  // The bound stops unit at 10^17, so unit * 7 + d stays inside 64 bits. With unit 10000, d = 50
  // makes 7.005, which rounds to 7.01, and d = 9950 makes 7.995, which carries to 8.00.
  for (std::int64_t unit = 1; unit < INT64_MAX / 10; unit *= 10)
    for (std::int64_t d : {-51, -50, -49, -1, 0, 1, 49, 50, 51, 9949, 9950})
      raws.push_back(unit * 7 + d);
  // A xorshift sequence from a fixed seed yields the same amounts on every run, so a failure can
  // be repeated. The seed must not be zero, or every value would be zero.
  std::uint64_t x = 88172645463325252ULL;
  for (int i = 0; i < 2000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    // The cast makes about half the values negative, and the shift by 0 to 59 bits spreads them
    // from the full range down to a few units.
    raws.push_back(static_cast<std::int64_t>(x) >> (i % 60));
  }
  for (const Regional& r : {Regional(), point_regional()}) {
    RegionalScope scope(r);
    for (std::int64_t raw : raws) {
      SCOPED_TRACE(testing::Message() << "raw " << raw << ", mark " << r.decimal_separator);
      // ASSERT_EQ ends the test at the first difference, which keeps one mistake from printing
      // thousands of failures.
      ASSERT_EQ(FormatStandard(money(raw), out), Format(money(raw), "#,##0.00"));
    }
  }
  for (const Variant& v : {Variant(1234.565), Variant(-7), Variant::null(),
                           Variant(std::string("12,5")), Variant(std::string("abc"))}) {
    SCOPED_TRACE(testing::Message() << "value " << v.text_or_empty());
    EXPECT_EQ(FormatStandard(v, out), Format(v, "Standard"));
  }
}

// Amounts and whole numbers under masks of placeholders, a point and grouping commas are
// written from their integers; each must read as the same value given as a Double, which
// takes the mask's general path and is exact up to 15 significant digits.
TEST(FormatTest, AmountsAndWholeNumbersUnderPlainMasksReadAsTheirDoubles) {
  // The set mixes optional and required places, a mask ending in its point, a comma after the
  // point, and masks with two and three sections.
  const char* const masks[] = {"#,##0.00",
                               "#,###,##0.0000####",
                               "#,###,##0.00######",
                               "#,###,##0.0000",
                               "0",
                               "#,##0",
                               "0.000",
                               "#.##",
                               "#0.0",
                               "00000",
                               "#,##0.",
                               "0.0#,#",
                               "#,##0;-#,##0",
                               "0.00;0.00;0.00"};
  std::vector<std::int64_t> raws;
  // The largest value is near 7 * 10^13, fourteen digits, so the Double on the other side of the
  // comparison still shows each digit exactly.
  for (std::int64_t unit = 1; unit < 100'000'000'000'000; unit *= 10)
    for (std::int64_t d : {-51, -50, -49, -5, -1, 0, 1, 5, 49, 50, 51, 9949, 9950})
      raws.push_back(unit * 7 + d);
  std::uint64_t x = 88172645463325252ULL;
  for (int i = 0; i < 500; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    // The subtraction binds tighter than the shift, so the value is first centred on zero, within
    // 10^15 either way, and then shrunk. The cast comes before the subtraction because unsigned
    // arithmetic would wrap instead of going negative.
    raws.push_back(static_cast<std::int64_t>(x % 2'000'000'000'000'000) - 1'000'000'000'000'000 >>
                   (i % 50));
  }
  for (const Regional& r : {Regional(), point_regional()}) {
    RegionalScope scope(r);
    for (const char* mask : masks) {
      for (std::int64_t raw : raws) {
        SCOPED_TRACE(testing::Message()
                     << "raw " << raw << ", mask \"" << mask << "\", mark " << r.decimal_separator);
        // The same raw number is tried twice: here as an amount, against the Double of raw /
        // 10000, and below as a whole number.
        ASSERT_EQ(Format(money(raw), mask), Format(static_cast<double>(raw) / 10000, mask));
        ASSERT_EQ(Format(raw, mask), Format(static_cast<double>(raw), mask));
      }
    }
  }
  // The two INT64_MIN rows have nineteen digits, more than a Double can confirm, so their texts
  // are written out.
  expect_all({
      {money(-49), "0.00", "0,00"},
      {money(-50), "0.00", "-0,01"},
      {money(-49), "0.00;(0.00)", "(0,00)"},
      {money(12345678), "#,###,##0.0000####", "1.234,5678"},
      {money(INT64_MIN), "#,##0.0000", "-922.337.203.685.477,5808"},
      {INT64_MIN, "#,##0", "-9.223.372.036.854.775.808"},
  });
}

TEST(FormatCacheTest, GivesFormatsTextForEachKindAndMaskKeepingEqualLookingValuesApart) {
  // A single cache takes every case, so a key that ignored the mask or confused two values would
  // return another row's text.
  FormatCache texts;
  const std::vector<Case> cases = {
      {Variant(1234.5), "#,##0.00", "1.234,50"},
      {Variant(money(12345000)), "#,##0.00", "1.234,50"},
      {Variant(1234.5), "0.0", "1234,5"},
      {Variant(0.0), "0.00", "0,00"},
      {Variant(-0.001), "0.00", "0,00"},
      {Variant(7), "0", "7"},
      {Variant(std::string("12,5")), "0.00", "12,50"},
      {Variant(std::string("abc")), "0.00", "abc"},
      {Variant(DateTime::from_parts(2024, 3, 1, 10, 30, 0)), "dd/MM/yyyy", "01/03/2024"},
      {Variant(DateTime::from_parts(2024, 3, 1, 10, 30, 0)), "dd/MM/yyyy HH:mm",
       "01/03/2024 10:30"},
      {Variant(true), "Yes/No", Format(Variant(true), "Yes/No")},
      {Variant(), "0", "0"},
  };
  // Twice over: the second round reads what the first kept.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", mask \"" << c.mask << "\"");
      // Each pair is asked for twice in a row as well, so a kept text is also read right after it
      // was made.
      EXPECT_EQ(texts(c.value, c.mask), c.expected);
      EXPECT_EQ(texts(c.value, c.mask), Format(c.value, c.mask));
    }
}

}  // namespace
}  // namespace vb
