#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/clock/mod_timezone.h"
#include "core/forms/mod_color.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "core/text/Converte128c.h"
#include "core/text/base64.h"
#include "core/text/mod_general_trevandolio_text.h"
#include "core/text/mod_shared_text.h"
#include "core/text/records_found.h"
#include "core/text/voq_proc_text.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace {

const db::Value kNull = db::Value::null();

TEST(ZeroFillTest, TrimsAndFillsWithZerosWithoutCutting) {
  const struct {
    const char* text;
    int width;
    int side;
    const char* filled;
  } cases[] = {
      {"7", 3, 1, "007"},     {"7", 3, 0, "007"},         {"7", 3, 2, "700"},
      {"  7 ", 3, 1, "007"},  {"", 3, 1, "000"},          {"   ", 4, 1, "0000"},
      {"1234", 4, 1, "1234"}, {" 12345 ", 3, 1, "12345"},  // longer: trimmed, never cut
      {"A-1", 5, 1, "00A-1"}, {"ção", 5, 1, "00ção"},      // width in characters
      {"7", 0, 1, "7"},       {"7", -2, 1, "7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Voq_Proc::ZeroFill(c.text, c.width, c.side), c.filled)
        << '"' << c.text << "\" " << c.width << ' ' << c.side;
  }
  EXPECT_EQ(Voq_Proc::ZeroFill("42", 5), "00042");
}

TEST(FoundTextTest, NounAndParticipleAgreeWithTheCount) {
  const Voq_Proc::FoundNoun item{"item de pedido", "itens de pedido"};
  const Voq_Proc::FoundNoun note{"nota", "notas", true};
  const struct {
    long count;
    Voq_Proc::FoundNoun noun;
    const char* text;
  } cases[] = {
      {0, item, "0 itens de pedido encontrados..."}, {1, item, "1 item de pedido encontrado..."},
      {2, item, "2 itens de pedido encontrados..."}, {1, note, "1 nota encontrada..."},
      {12, note, "12 notas encontradas..."},
  };
  for (const auto& c : cases) EXPECT_EQ(Voq_Proc::FoundText(c.count, c.noun), c.text);
  EXPECT_EQ(Voq_Proc::RecordsFoundText(1), "1 registro encontrado...");
}

TEST(PadTextTest, FitsToExactlyTheWidth) {
  const struct {
    const char* text;
    int width;
    int side;
    const char* padded;
  } cases[] = {
      {"ab", 5, 1, "ab   "},    {"ab", 5, 0, "   ab"},   {"ab", 5, 2, "   ab"},
      {"abcdef", 3, 1, "abc"},  {"abcdef", 3, 0, "abc"}, {"abc", 3, 1, "abc"},
      {"ação", 6, 1, "ação  "}, {"ação", 2, 1, "aç"},    {"", 2, 1, "  "},
      {"abc", 0, 1, ""},        {"abc", -1, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Voq_Proc::PadText(c.text, c.width, c.side), c.padded)
        << '"' << c.text << "\" " << c.width << ' ' << c.side;
  }
}

TEST(IsNumberTest, ReadsAsTheRegionalSettingsDo) {
  const struct {
    db::Value text;
    bool number;
  } cases[] = {
      {"12", true},           {"1.234,5", true},
      {"-0,5", true},         {" 7 ", true},
      {"1e3", true},          {"", false},
      {"  ", false},          {"abc", false},
      {"12abc", false},       {"1,2,3", false},
      {kNull, false},         {db::Value(), false},
      {db::Value(3.5), true}, {std::string(400, '9'), false},  // beyond a double
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Voq_Proc::IsNumber(c.text), c.number) << c.text.text_or_empty().substr(0, 20);
  }
}

TEST(RoundValueTest, HalvesAwayFromZeroToTheDecimalsAsked) {
  const struct {
    double value;
    int decimals;
    double rounded;
  } cases[] = {
      {2.5, 0, 3},      {-2.5, 0, -3},          {2.675, 2, 2.68},  // binary 2.67499...
      {1.005, 2, 1.01}, {0.125, 2, 0.13},       {0.6667, 3, 0.667},
      {0.4996, 3, 0.5}, {12.34565, 4, 12.3457}, {7.1, 2, 7.1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Voq_Proc::RoundValue(c.value, c.decimals), c.rounded)
        << c.value << " to " << c.decimals;
  }
}

TEST(RoundValueTest, KeepsTheDecimalsAskedUnderEitherSeparator) {
  vb::Regional point;
  point.decimal_separator = '.';
  point.thousands_separator = ',';
  vb::RegionalScope scope(point);
  EXPECT_DOUBLE_EQ(Voq_Proc::RoundValue(0.6667, 3), 0.667);
  EXPECT_DOUBLE_EQ(Voq_Proc::RoundValue(12.34565, 4), 12.3457);
}

TEST(RoundValueTest, NegativeDecimalsRaise) {
  EXPECT_EQ(voq::test::error_of([] { Voq_Proc::RoundValue(12.5, -1); }), vb::kInvalidProcedureCall);
}

TEST(CoalesceTest, FirstValueThatIsNotNull) {
  using Voq_Proc::Coalesce;
  EXPECT_EQ(Coalesce("a", "b").text_or_empty(), "a");
  EXPECT_EQ(Coalesce(kNull, "b").text_or_empty(), "b");
  EXPECT_EQ(Coalesce(kNull, kNull, std::nullopt, db::Value(5)).to_long(), 5);
  EXPECT_EQ(Coalesce(kNull, kNull, kNull, kNull, db::Value("e")).text_or_empty(), "e");
  EXPECT_TRUE(Coalesce(kNull, kNull, kNull, kNull, kNull).is_null());
  EXPECT_TRUE(Coalesce(kNull, kNull).is_null());
  // Empty and "" are values, not Null.
  EXPECT_TRUE(Coalesce(kNull, db::Value(), "x").is_empty());
  EXPECT_EQ(Coalesce("", "x").text_or_empty(), "");
}

TEST(SplitWordsTest, EveryBlankEndsAWord) {
  const struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"PORTA DE MADEIRA", {"PORTA", "DE", "MADEIRA"}},
      {"A  B", {"A", "", "B"}},
      {" A ", {"", "A", ""}},
      {"", {""}},
      {" ", {"", ""}},
      {"AÇÃO", {"AÇÃO"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = {"left over"};
    mod_Shared::SplitWords(c.text, words);
    EXPECT_EQ(words, c.words) << '"' << c.text << '"';
  }
}

TEST(ColourTest, ComponentsFromTheirBytes) {
  const std::int32_t colour = 0x00C0FF10;  // blue C0, green FF, red 10
  EXPECT_EQ(mod_Shared::GetColorR(colour), 0x10);
  EXPECT_EQ(mod_Shared::GetColorG(colour), 0xFF);
  EXPECT_EQ(mod_Shared::GetColorB(colour), 0xC0);
  int r = -1, g = -1, b = -1;
  mod_Color::SplitRGB(14737632, r, g, b);  // the grey of editable cells
  EXPECT_EQ(r, 224);
  EXPECT_EQ(g, 224);
  EXPECT_EQ(b, 224);
  // A system colour carries a flag in its highest byte; the components stay in range.
  mod_Color::SplitRGB(static_cast<std::int32_t>(0x8000000F), r, g, b);
  EXPECT_EQ(r, 0x0F);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
}

TEST(FirstWordTest, TrimmedTextCutAtItsFirstBlank) {
  using mod_General_Trevandolio::FirstWord;
  EXPECT_EQ(FirstWord("  JOÃO DA SILVA "), "JOÃO");
  EXPECT_EQ(FirstWord(" MARIA "), "MARIA");
  EXPECT_EQ(FirstWord(""), "");
  EXPECT_EQ(FirstWord("   "), "");
}

TEST(AbbreviateTextTest, CharactersFromBothEndsFilledWithZeros) {
  const struct {
    const char* text;
    int length;
    const char* abbreviation;
  } cases[] = {
      {"EMPRESA", 5, "EAMSP"},
      {"ABCDEFG", 5, "AGBFC"},
      {"ABC", 5, "00ACB"},
      {"AB", 5, "000AB"},
      {"", 3, "000"},
      {"AÇÃO", 3, "AOÇ"},
      {"A B", 3, "0AB"},  // the blank taken last
                          // is trimmed away
      {"ABC", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mod_General_Trevandolio::AbbreviateText(c.text, c.length), c.abbreviation)
        << c.text << ' ' << c.length;
  }
}

TEST(EncodeUTF8Test, EachByteBecomesItsWindows1252Character) {
  using mod_General_Trevandolio::EncodeUTF8;
  EXPECT_EQ(EncodeUTF8("abc"), "abc");
  EXPECT_EQ(EncodeUTF8("ç"), "Ã§");
  EXPECT_EQ(EncodeUTF8("€"), "â‚¬");
  EXPECT_EQ(EncodeUTF8(""), "");
}

TEST(EncodeUTF8Test, AWindows1252FileReceivesTheUtf8Bytes) {
  // "Á" is C3 81: 81 is one of the codes Windows-1252 leaves undefined.
  const std::string text = "NOTA Nº 1 - AÇÃO ÁGUA € 😀";
  const auto path = std::filesystem::temp_directory_path() /
                    ("encode_utf8_" + std::to_string(::getpid()) + ".txt");
  {
    vb::TextFileWriter writer(path, "CP1252");
    writer.write(mod_General_Trevandolio::EncodeUTF8(text));
    writer.close();
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  EXPECT_EQ(bytes, text);
}

TEST(JoinCheckNumbersTest, TrimmedNumbersJoinedInOrder) {
  using mod_General_Trevandolio::JoinCheckNumbers;
  EXPECT_EQ(JoinCheckNumbers(std::vector<std::string>{" 000123 ", "456", "789 "}),
            "000123 / 456 / 789");
  EXPECT_EQ(JoinCheckNumbers(std::vector<std::string>{"1"}), "1");
  EXPECT_EQ(JoinCheckNumbers(std::vector<std::string>{}), "");

  struct Cheque {
    db::Value chec_docu_numb;
  };
  const std::vector<Cheque> cheques = {{db::Value("  10")}, {kNull}, {db::Value("12")}};
  EXPECT_EQ(JoinCheckNumbers(cheques, [](const Cheque& c) { return c.chec_docu_numb; }),
            "10 /  / 12");
}

class TimeZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  std::optional<std::string> saved_;
};

TEST_F(TimeZoneTest, StandardBiasOfTheLocalZone) {
  const struct {
    const char* zone;
    int bias;
  } cases[] = {
      {"America/Sao_Paulo", 180}, {"America/Manaus", 240},   {"UTC", 0},
      {"Europe/Paris", -60},      {"America/New_York", 300},  // never the daylight 240
      {"Australia/Sydney", -600},                             // daylight saving time in January
      {"Asia/Kolkata", -330},
  };
  for (const auto& c : cases) {
    setenv("TZ", c.zone, 1);
    EXPECT_EQ(mod_TimeZone::GetTimeZoneBias(), c.bias) << c.zone;
  }
}

TEST(EncodeCode128CTest, StartPairsCheckAndStop) {
  using Converte128c::EncodeCode128C;
  // Start C is 105 (Windows-1252 210, "Ò"), Stop 106 ("Ó"); values up to 94 are v + 32.
  EXPECT_EQ(EncodeCode128C("12"), "Ò,.Ó");         // check (105 + 12) % 103 = 14
  EXPECT_EQ(EncodeCode128C("000000"), "Ò   \"Ó");  // check 105 % 103 = 2
  EXPECT_EQ(EncodeCode128C("99"), "ÒÌÎÓ");         // 99 and the check 101 are v + 105
  EXPECT_EQ(EncodeCode128C("1234"), "Ò,BrÓ");      // (105 + 12 + 2 * 34) % 103 = 82
  for (const char* bad : {"", "123", "12a4", " 1234"}) {
    EXPECT_EQ(EncodeCode128C(bad), "") << '"' << bad << '"';
  }
}

TEST(EncodeCode128CTest, AnAccessKeyGivesOneSymbolPerPair) {
  const std::string key = "35240112345678000195550010000012341000012345";
  const std::string text = Converte128c::EncodeCode128C(key);
  EXPECT_EQ(vb::Len(text), 22 + 3);
}

class UnitConversionTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute_script(
        "insert into product_unit_conversion (pumc_pkey, pumc_orig_unme_fkey, pumc_orig_qtde,"
        " pumc_dest_unme_fkey, pumc_dest_qtde) values"
        " ('BOX', 'CX', 1, 'UN', 12), ('DOZEN', 'UN', 12, 'CX', 1), ('ZERO', 'UN', 0, 'CX', 1);"
        "insert into quotation_distributor_iten (qdit_pkey, qdit_pumc_fkey) values"
        " ('Q-BOX', 'BOX'), ('Q-DOZEN', 'DOZEN'), ('Q-NONE', null), ('Q-ZERO', 'ZERO');"
        "insert into buy_order_iten (buoi_pkey, buoi_pumc_fkey) values ('B-BOX', 'BOX');"
        "insert into fiscal_document_out_item (fiot_pkey, fiot_pumc_fkey)"
        " values ('F-DOZEN', 'DOZEN');");
  }
};

TEST_F(UnitConversionTest, QuantityThroughTheItemsConversion) {
  using mod_Shared::GetUnitConversionFactor;
  const struct {
    const char* unit;
    double quantity;
    const char* item;
    int kind;
    double converted;
  } cases[] = {
      {"CX", 2, "Q-BOX", 1, 24},     // origin quantity 1: times the destination quantity
      {" cx", 2, "Q-BOX", 1, 24},    // units compare as their keys do
      {"UN", 24, "Q-DOZEN", 1, 2},   // else divided by the origin quantity
      {"UN", 2, "Q-BOX", 1, -1},     // not the conversion's origin unit
      {"UN", 2, "Q-NONE", 1, 0},     // no conversion
      {"UN", 2, "Q-MISSING", 1, 0},  // no item
      {"UN", 5, "Q-ZERO", 1, 0},     // a conversion from 0 units converts nothing
      {"CX", 3, "B-BOX", 2, 36},       {"UN", 36, "F-DOZEN", 3, 3},
      {"CX", 3, "Q-BOX", 2, 0},         // the key is looked up in the kind's own table
      {"CX", 3, "Q-BOX", 4, -1},        // no such kind
      {"CX", 3, "x' or '1'='1", 1, 0},  // a hostile key is only a key
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(GetUnitConversionFactor(c.unit, c.quantity, c.item, c.kind), c.converted)
        << c.unit << ' ' << c.quantity << ' ' << c.item << ' ' << c.kind;
  }
}

// Padding for each remainder, and bytes above 127 that must not carry their sign into the
// digits.
TEST(Base64Test, PadsAndKeepsHighBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"\xff\xfe", "//4="}, {"Nº", "TsK6"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(core::base64(in), out) << in;
}

}  // namespace
