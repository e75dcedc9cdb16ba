#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/data/voq_proc_sql.h"
#include "platform/testing/database.h"
#include "platform/testing/support.h"
#include "platform/vb/clock.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"

namespace {

using db::Value;
using Marn_Generic::SqlNumber;
using mod_General_Trevandolio::AccentInsensitivePattern;
using mod_General_Trevandolio::SqlQuote;

const vb::Regional kComma{',', '.', true, "R$"};
const vb::Regional kPoint{'.', ',', false, "$"};

// A number the statement can hold and nothing else.
const std::regex kSqlNumber(R"(-?[0-9]+(\.[0-9]+)?(E[+-][0-9]+)?)");

struct NumberCase {
  Value value;
  int decimals;
  std::string under_comma;  // workstation with the Brazilian decimal comma
  std::string under_point;  // workstation whose separator is "."
};

TEST(SqlNumberTest, WritesNumbersWithAPointUnderEitherRegionalSeparator) {
  const std::string long_digits(300, '7');
  const std::vector<NumberCase> cases = {
      {Value::null(), 2, "0.00", "0.00"},
      {Value(), 0, "0", "0"},
      {Value(""), 2, "0.00", "0.00"},
      {Value("   "), 3, "0.000", "0.000"},
      {Value("12"), 2, "12.00", "12.00"},
      {Value("12"), 0, "12", "12"},
      {Value("1234,5678"), 2, "1234.5678", "1234.56"},
      {Value("1.234,5"), 2, "1234.5", "1234.50"},
      {Value("1,234.56"), 2, "1234.56", "1234.56"},
      {Value("1.234.567,891"), 2, "1234567.891", "1234567.89"},
      {Value("1,2349"), 2, "1.2349", "1.23"},  // cut, never rounded
      {Value(" -5,5 "), 0, "-5.5", "-5"},
      {Value("+3"), 1, "3.0", "3.0"},
      {Value(",5"), 2, "0.5", "0.50"},
      {Value(7), 2, "7.00", "7.00"},
      {Value(1234.5), 2, "1234.5", "1234.50"},
      {Value(vb::Currency::from_raw(123456)), 2, "12.3456", "12.34"},
      {Value(-0.25), 1, "-0.25", "-0.2"},
      {Value(long_digits), 2, long_digits + ".00", long_digits + ".00"},
      {Value("1e308"), 0, "1E+308", "1E+308"},
      {Value("1e-400"), 1, "1.0E-400", "1.0E-400"},  // too small to hold, still a number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.is_null() ? "Null" : c.value.text_or_empty().substr(0, 40));
    {
      vb::RegionalScope scope(kComma);
      EXPECT_EQ(SqlNumber(c.value, c.decimals), c.under_comma);
    }
    {
      vb::RegionalScope scope(kPoint);
      EXPECT_EQ(SqlNumber(c.value, c.decimals), c.under_point);
    }
  }
}

// The number read back without the text is the one Val reads from the text, exactly,
// under either separator: whole numbers, Currency, Doubles past 15 digits, tiny and huge ones.
TEST(SqlNumberTest, TheValueReadBackIsTheOneTheTextGives) {
  const std::vector<Value> values = {
      Value::null(),
      Value(),
      Value("1.234,5"),
      Value(true),
      Value(7),
      Value(-9007199254740993LL),
      Value(vb::Currency::from_raw(123456)),
      Value(vb::Currency::from_raw(-5)),
      Value(1234.5),
      Value(0.1 + 0.2),
      Value(-0.0),
      Value(2.0 / 3.0),
      Value(123456789.123456789),
      Value(1.5e-5),
      Value(-7.25e-12),
      Value(1e300),
      Value(9.87654321e17),
      Value(3.0),
      Value(-42.0),
      Value(999999999999999.0),
      Value(1e15),
  };
  for (const vb::Regional& regional : {kComma, kPoint}) {
    vb::RegionalScope scope(regional);
    for (const Value& v : values) {
      SCOPED_TRACE(v.is_null() ? "Null" : v.text_or_empty());
      for (int decimals : {0, 2}) {
        EXPECT_EQ(Marn_Generic::SqlNumberValue(v, decimals), vb::Val(SqlNumber(v, decimals)));
      }
    }
  }
}

// Such texts would reach the statement as they stand if they were handed back. They give
// the number a caller reading the result with Val got from them: the same figure, no text.
TEST(SqlNumberTest, TextThatIsNoNumberGivesTheNumberItBeginsWith) {
  const struct {
    const char* text;
    int decimals;
    const char* expected;
  } cases[] = {
      {"N/A", 2, "0.00"},
      {"12abc", 0, "12"},
      {"12 kg", 2, "12.00"},
      {"-", 2, "0.00"},
      {"R$ 12,50", 2, "0.00"},
      {"&H1F", 0, "31"},
      {"1; DELETE FROM product", 2, "1.00"},
      {"0 OR 1=1", 0, "0"},
      {"1) OR (1=1", 0, "1"},
      {"1e", 0, "1"},
  };
  vb::RegionalScope scope(kComma);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SqlNumber(Value(c.text), c.decimals), c.expected);
    EXPECT_EQ(vb::Val(SqlNumber(Value(c.text), c.decimals)), vb::Val(c.text));
  }
  EXPECT_EQ(SqlNumber(Value(std::string(10000, 'x')), 2), "0.00");
}

// A figure beyond a Double's range is no number a form holds: it raises Overflow rather than
// turning into 1, 0 or a number the server cannot read as the column's type.
TEST(SqlNumberTest, FiguresNoDoubleHoldsRaiseOverflow) {
  const Value refused[] = {
      Value(std::numeric_limits<double>::infinity()),
      Value(-std::numeric_limits<double>::infinity()),
      Value(std::numeric_limits<double>::quiet_NaN()),
      Value("1e309"),
      Value("-1,5E+400"),
      Value(std::string(400, '7')),
      Value(std::string(400, '9') + "x"),
  };
  for (const vb::Regional& regional : {kComma, kPoint}) {
    vb::RegionalScope scope(regional);
    for (const Value& value : refused) {
      SCOPED_TRACE(value.text_or_empty().substr(0, 40));
      EXPECT_EQ(voq::test::error_of([&] { SqlNumber(value, 2); }), vb::kOverflow);
    }
  }
}

class SqlTextDatabaseTest : public voq::test::DatabaseTest {};

// Whatever goes in, what comes out is a number the server reads as one.
TEST_F(SqlTextDatabaseTest, SqlNumberNeverLetsTextIntoAStatement) {
  const std::vector<std::string> hostile = {
      "1; DROP TABLE t",
      "1 --",
      "1/*",
      "'1'",
      "1' OR '1'='1",
      "1,2,3",
      "1..2",
      "--1",
      "1e5",
      "1E-3",
      "1e+",
      "0x1F",
      "1$$",
      "  ",
      std::string(300, '9') + "x",
      "ação",
      "😀",
      "1\t2",
      "\\1",
  };
  for (const vb::Regional& regional : {kComma, kPoint}) {
    vb::RegionalScope scope(regional);
    for (const std::string& text : hostile) {
      SCOPED_TRACE(text.substr(0, 40));
      const std::string number = SqlNumber(Value(text), 2);
      EXPECT_TRUE(std::regex_match(number, kSqlNumber)) << number.substr(0, 60);
      EXPECT_NO_THROW(conn().open("SELECT " + number + " AS n"));
    }
  }
}

TEST(SqlTextTest, DecimalSeparatorIsTheRegionalOne) {
  {
    vb::RegionalScope scope(kComma);
    EXPECT_EQ(Marn_Generic::DecimalSeparator(), ",");
  }
  vb::RegionalScope scope(kPoint);
  EXPECT_EQ(Marn_Generic::DecimalSeparator(), ".");
}

TEST(SqlTextTest, DateToEnglishWritesMonthFirst) {
  vb::RegionalScope scope(kComma);
  vb::ManualClock clock(vb::DateTime::from_parts(2024, 7, 4, 9, 8, 7));
  vb::ClockScope clock_scope(clock);
  const struct {
    Value date;
    const char* expected;
  } cases[] = {
      {Value(vb::DateTime::from_parts(2024, 3, 15, 14, 5, 9)), "03/15/2024 14:05:09"},
      {Value("15/03/2024 14:05"), "03/15/2024 14:05:00"},
      {Value("2023-12-01"), "12/01/2023 00:00:00"},
      {Value("Fev 10 2024"), "02/10/2024 00:00:00"},
      {Value("DEZ 31 2023 23:59:59"), "12/31/2023 23:59:59"},
      {Value("mai/05/2021"), "05/05/2021 00:00:00"},
      {Value("Jan 02 2020 08:30"), "01/02/2020 08:30:00"},
      {Value(""), "07/04/2024 09:08:07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Marn_Generic::DateToEnglish(c.date), c.expected);
  }
  for (const char* bad : {"abc", "Fev 30 2024", "31/02/2024", "Out"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(voq::test::error_of([&] { Marn_Generic::DateToEnglish(Value(bad)); }),
              vb::kTypeMismatch);
  }
}

TEST_F(SqlTextDatabaseTest, TheServerReadsDateToEnglishAsTheSameMoment) {
  const std::string text = Marn_Generic::DateToEnglish(Value("Set 09 2024 17:45:30"));
  db::Recordset rs = conn().open("SELECT '" + text + "'::timestamp AS d");
  EXPECT_EQ(rs.Fields("d").Value().as_date(), vb::DateTime::from_parts(2024, 9, 9, 17, 45, 30));
}

TEST(SqlTextTest, SqlQuoteDoublesQuotesAndNothingElse) {
  EXPECT_EQ(SqlQuote("O'Brien"), "O''Brien");
  EXPECT_EQ(SqlQuote("''"), "''''");
  EXPECT_EQ(SqlQuote("a\\'b %_ [x]"), "a\\''b %_ [x]");
  EXPECT_EQ(SqlQuote(""), "");
  // A key handed out in braces is written as stored.
  EXPECT_EQ(SqlQuote("{a1b2c3d4-0000-4000-8000-00000000abcd}"),
            "A1B2C3D4-0000-4000-8000-00000000ABCD");
  EXPECT_EQ(Voq_Proc::SqlText("  d'Ávila  "), "d''Ávila");
  EXPECT_EQ(Voq_Proc::SqlText("   "), "");
}

// Each quoting routine puts a text into a statement that stores it exactly.
TEST_F(SqlTextDatabaseTest, HostileTextsReadBackIdentical) {
  std::string long_text;
  for (int i = 0; i < 1000; ++i) long_text += "a'b\\c ção😀";
  const std::vector<std::string> texts = {
      "O'Brien",
      "''",
      "'",
      "\\",
      "\\'",
      "a\\'b",
      "'; DROP TABLE note; --",
      "-- comment",
      "/* x */",
      "$1 $$ $q$",
      "E'\\x41'",
      "ação ÇÃO Ñ ü",
      "😀👍🏽 família",
      "tab\there\nline\r\n",
      "%_[a-z]^",
      "\"quoted\"",
      "N'x'",
      long_text,
      std::string(10000, '\''),
  };
  conn().execute("CREATE TABLE note (id int, body text)");
  int id = 0;
  auto stored = [&](int key) {
    return conn().open("SELECT body FROM note WHERE id = $1", {Value(key)}).Fields(0).Value();
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    ++id;
    conn().execute("INSERT INTO note VALUES (" + std::to_string(id) + ", '" + SqlQuote(text) +
                   "')");
    EXPECT_EQ(stored(id).as_text(), text) << "SqlQuote";

    ++id;
    conn().execute("INSERT INTO note VALUES (" + std::to_string(id) + ", '" +
                   Voq_Proc::SqlText("  " + text + "  ") + "')");
    EXPECT_EQ(stored(id).as_text(), vb::Trim(text)) << "SqlText";

    ++id;
    Cls_Record record;
    record.AddNew("note");
    record.Fd("id", Value(id), Cls_Record::kLong);
    record.Fd("body", Value(text), Cls_Record::kText);
    record.CreateSQL();
    conn().execute(record.SQL());
    EXPECT_EQ(stored(id).as_text(), text) << "Cls_Record.Fd";
  }
  EXPECT_EQ(conn().open("SELECT count(*) FROM note").Fields(0).Value().as_integer(), id);
}

TEST(SqlTextTest, AccentInsensitivePatternFoldsAsTheServerDoes) {
  const struct {
    const char* text;
    const char* pattern;
  } cases[] = {
      {"JOSÉ", "jose"},
      {"Água Ção Ñ", "agua cao n"},
      {"AÃÁÀÂÄ EÉÈÊË IÍÌÎÏ OÕÓÒÔÖ UÚÙÛÜ CÇ", "aaaaaa eeeee iiiii oooooo uuuuu cc"},
      {"fimÿ", "fim "},
      {"50%_d''Ávila", "50%_d''avila"},
      {"C:\\PASTA", "c:\\\\pasta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AccentInsensitivePattern(c.text), c.pattern);
  }
}

TEST_F(SqlTextDatabaseTest, AccentBlindSearchFindsAccentedNames) {
  conn().execute_script(
      "CREATE TABLE person (name citext);"
      "INSERT INTO person VALUES ('JOSÉ DA SILVA'), ('José'), ('Jose Carlos'), ('JOANA'),"
      " ('ÁGUA'), ('C:\\TEMP'), ('d''Ávila');");
  auto count = [&](const std::string& condition) {
    return conn()
        .open("SELECT count(*) FROM person WHERE " + condition)
        .Fields(0)
        .Value()
        .as_integer();
  };
  auto pasted = [&](const std::string& typed) {
    return count("voq_unaccent(name) LIKE '" + AccentInsensitivePattern(SqlQuote(typed)) + "%'");
  };
  EXPECT_EQ(pasted("jose"), 3);
  EXPECT_EQ(pasted("JOSÉ DA"), 1);
  EXPECT_EQ(pasted("agua"), 1);
  EXPECT_EQ(pasted("d'avila"), 1);
  EXPECT_EQ(pasted("c:\\t"), 1) << "a backslash is matched as itself";
  using mod_General_Trevandolio::accent_blind_like;
  EXPECT_EQ(count(accent_blind_like("name", "%silva")), 1);
  EXPECT_EQ(count(accent_blind_like("name", "J_SE%")), 3);
  EXPECT_EQ(count(accent_blind_like("name", "D'ÁVILA")), 1);
}

TEST(SqlTextTest, IsGuid) {
  const struct {
    const char* text;
    bool guid;
  } cases[] = {
      {"A1B2C3D4-E5F6-4711-89AB-0123456789AB", true},
      {"a1b2c3d4-e5f6-4711-89ab-0123456789ab", true},
      {"{A1B2C3D4-E5F6-4711-89AB-0123456789AB}", false},
      {"A1B2C3D4-E5F6-4711-89AB-0123456789A", false},
      {"A1B2C3D4E-5F6-4711-89AB-0123456789AB", false},
      {"G1B2C3D4-E5F6-4711-89AB-0123456789AB", false},
      {"A1B2C3D4-E5F6-4711-89AB-0123456789AÉ", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(mod_General_Trevandolio::IsGuid(c.text), c.guid);
  }
}

}  // namespace
