#include <gtest/gtest.h>

#include <string>

#include "core/text/marn_generic_validators.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"

namespace {

using Marn_Generic::IsValidCNPJ;
using Marn_Generic::IsValidCPF;

const db::Value kNull = db::Value::null();

TEST(OnlyDigitsTest, KeepsAsciiDigitsOfAnyValue) {
  const struct {
    db::Value input;
    const char* digits;
  } cases[] = {
      {"12.345.678/0001-95", "12345678000195"},
      {"ação 1 é 2", "12"},
      {"abc", ""},
      {"", ""},
      {kNull, ""},
      {db::Value(), ""},
      {db::Value(1234), "1234"},
      {"٣٤ ４５", ""},  // digits of other scripts are not "0" to "9"
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Marn_Generic::OnlyDigits(c.input), c.digits) << c.input.text_or_empty();
  }
}

TEST(OnlyNumberTest, KeepsTheRegionalDecimalSeparator) {
  EXPECT_EQ(Marn_Generic::OnlyNumber("R$ 1.234,56"), "1234,56");
  EXPECT_EQ(Marn_Generic::OnlyNumber(kNull), "");
  vb::Regional point;
  point.decimal_separator = '.';
  point.thousands_separator = ',';
  vb::RegionalScope scope(point);
  EXPECT_EQ(Marn_Generic::OnlyNumber("R$ 1.234,56"), "1.23456");
}

struct DocumentCase {
  db::Value number;
  bool valid;
};

TEST(IsValidCNPJTest, FourteenDigitsWithBothCheckDigits) {
  const DocumentCase cases[] = {
      {"11.222.333/0001-81", true},
      {"11222333000181", true},
      {"00.000.000/0001-91", true},
      {"11222333000182", false},  // second check digit
      {"11222333000171", false},  // first check digit
      {"00000000000000", false},  // right check digits, but one digit repeated
      {"99999999999999", false},
      {"1122233300018", false},
      {"112223330001810", false},
      {"", false},
      {kNull, false},
      {db::Value(), false},
      {"CNPJ", false},
      {std::string(10000, '1'), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidCNPJ(c.number), c.valid) << c.number.text_or_empty().substr(0, 20);
  }
}

TEST(IsValidCPFTest, ElevenDigitsWithBothCheckDigits) {
  const DocumentCase cases[] = {
      {"529.982.247-25", true},
      {"11144477735", true},
      {"100.000.001-08", true},  // a remainder below 2 gives the digit 0
      {"52998224724", false},
      {"52998224715", false},
      {"111.111.111-11", false},  // right check digits, but one digit repeated
      {"00000000000", false},
      {"5299822472", false},
      // Digits beyond the eleventh make no CPF, even when the first eleven would be one.
      {"529.982.247-25 1", false},
      {"", false},
      {kNull, false},
      {"CPF", false},
      {std::string(10000, '5'), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidCPF(c.number), c.valid) << c.number.text_or_empty().substr(0, 20);
  }
}

TEST(IsValidEmailTest, OneAtNotAtTheEndsNoBlankAndADot) {
  const DocumentCase cases[] = {
      {"joao@empresa.com.br", true},
      {"a@b.c", true},
      {"nome.sobrenome@empresa", true},  // the dot may stand anywhere
      {"joao@empresa", false},
      {"@empresa.com", false},
      {"joao@empresa.com@", false},
      {"joao@@empresa.com", false},
      {"joao@empresa.com.br @", false},
      {"joao silva@empresa.com", false},
      {"joao@empresa.com ", false},
      {"joao\t@empresa.com", false},
      {"joaoempresa.com", false},
      {"", false},
      {"@", false},
      {kNull, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Marn_Generic::IsValidEmail(c.number), c.valid) << c.number.text_or_empty();
  }
}

TEST(Modulo10Test, CheckDigitOfDigitTexts) {
  const struct {
    db::Value digits;
    const char* check;
  } cases[] = {
      {"7992739871", "3"},               // the textbook example of this weighting
      {"5", "9"},                        // 10 counts as 1 + 0
      {"0", "0"},          {"19", "0"},  // a sum that is a multiple of 10 gives 0, never 10
      {"0019373700", "4"}, {"", ""},    {kNull, ""}, {"12a", ""},
      {"-12", ""},         {"1,5", ""}, {" 12", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Marn_Generic::Modulo10(c.digits), c.check) << c.digits.text_or_empty();
  }
}

TEST(CountCharTest, CountsOccurrences) {
  EXPECT_EQ(Marn_Generic::CountChar("a;b;;c;", ";"), 4);
  EXPECT_EQ(Marn_Generic::CountChar("ação e ção", "ç"), 2);
  EXPECT_EQ(Marn_Generic::CountChar("", ";"), 0);
  EXPECT_EQ(Marn_Generic::CountChar("abc", ""), 0);
  EXPECT_EQ(Marn_Generic::CountChar("aaaa", "aa"), 2);
}

struct WordsCase {
  double value;
  const char* words;
};

TEST(NumberToWordsTest, PortugueseAmounts) {
  const WordsCase cases[] = {
      {0, "zero Reais"},
      {0.01, "um Centavo"},
      {0.29, "vinte e nove Centavos"},  // binary 0.28999...: no cent lost
      {0.5, "cinquenta Centavos"},
      {1, "um Real"},
      {1.01, "um Real e um Centavo"},
      {2, "dois Reais"},
      {14, "quatorze Reais"},
      {16, "dezesseis Reais"},
      {21, "vinte e um Reais"},
      {100, "cem Reais"},
      {101, "cento e um Reais"},
      {110.1, "cento e dez Reais e dez Centavos"},
      {999.99, "novecentos e noventa e nove Reais e noventa e nove Centavos"},
      {1000, "mil Reais"},
      {1001, "mil e um Reais"},
      {1100, "mil e cem Reais"},
      {1200, "mil e duzentos Reais"},
      {1234.5, "mil duzentos e trinta e quatro Reais e cinquenta Centavos"},
      {2125, "dois mil cento e vinte e cinco Reais"},
      {100000, "cem mil Reais"},
      {999999.99,
       "novecentos e noventa e nove mil novecentos e noventa e nove Reais e noventa e nove "
       "Centavos"},
      {1000000, "um milhão de Reais"},
      {1000001, "um milhão e um Reais"},
      {1034000, "um milhão e trinta e quatro mil Reais"},
      {1234500, "um milhão duzentos e trinta e quatro mil e quinhentos Reais"},
      {1234567, "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete Reais"},
      {2500000, "dois milhões e quinhentos mil Reais"},
      {2000100, "dois milhões e cem Reais"},
      {3000000000.0, "três bilhões de Reais"},
      {1.999, "um Real e noventa e nove Centavos"},  // further decimals are cut
      {-5.25, "menos cinco Reais e vinte e cinco Centavos"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Marn_Generic::NumberToWords(c.value, 1, "Real", "Reais", "Centavo", "Centavos"),
              c.words)
        << c.value;
  }
}

TEST(NumberToWordsTest, EnglishAmounts) {
  const WordsCase cases[] = {
      {0, "zero reais"},
      {0.01, "one cent"},
      {1, "one real"},
      {1.01, "one real and one cent"},
      {15, "fifteen reais"},
      {21, "twenty-one reais"},
      {105, "one hundred five reais"},
      {1234.5, "one thousand two hundred thirty-four reais and fifty cents"},
      {1000000, "one million reais"},
      {2000300.99, "two million three hundred reais and ninety-nine cents"},
      {-40, "minus forty reais"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Marn_Generic::NumberToWords(c.value, 2, "real", "reais", "cent", "cents"), c.words)
        << c.value;
  }
}

TEST(NumberToWordsTest, SpanishAmounts) {
  const WordsCase cases[] = {
      {0, "cero reales"},
      {0.21, "veintiún centavos"},
      {1, "un real"},
      {21, "veintiún reales"},
      {31, "treinta y un reales"},
      {100, "cien reales"},
      {101.01, "ciento un reales con un centavo"},
      {1234.5, "mil doscientos treinta y cuatro reales con cincuenta centavos"},
      {21000, "veintiún mil reales"},
      {1000000, "un millón de reales"},
      {2500000, "dos millones quinientos mil reales"},
      {1000000000, "mil millones de reales"},
      {-7, "menos siete reales"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Marn_Generic::NumberToWords(c.value, 3, "real", "reales", "centavo", "centavos"),
              c.words)
        << c.value;
  }
}

TEST(NumberToWordsTest, OtherLanguagesAreARuntimeError) {
  for (int language : {0, 4}) {
    EXPECT_EQ(voq::test::error_of([&] {
                Marn_Generic::NumberToWords(10, language, "Real", "Reais", "Centavo", "Centavos");
              }),
              vb::kInvalidProcedureCall)
        << "language " << language;
  }
}

}  // namespace
