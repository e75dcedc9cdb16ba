/*
 * Checks report formulas along two paths: evaluated in memory against one record, and translated
 * to a server condition that runs on a real table. The in-memory tests go through evaluated(),
 * which parses a text and evaluates it against Record. The server tests go through
 * FormulaSqlTest::selected(), which parses, translates with Columns and binds the collected
 * values. Both paths must agree on flags, Nulls and dates, so a change to one usually needs a
 * matching case for the other.
 */
#include "platform/reports/expression.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/testing/database.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace {

using db::Value;
using vb::DateTime;
using voq::test::error_of;

// One record of table T, read as a report's details would read it.
class Record : public reports::EvalContext {
 public:
  // An unknown table raises the report error 20516, while a misspelt column escapes as
  // std::out_of_range from at(), which no test here expects.
  Value field(const std::string& table, const std::string& column) const override {
    if (table != "T") throw vb::RuntimeError(20516, "unknown");
    return fields_.at(column);
  }
  Value formula(const std::string&) const override { return Value::null(); }
  Value parameter(const std::string&) const override { return Value::null(); }
  Value special(const std::string&) const override { return Value::null(); }

 private:
  // The name is 13 characters with its two blanks at each end, the date carries a time that Date()
  // has to drop, and the flags are numbers rather than booleans.
  std::map<std::string, Value> fields_ = {
      {"name", Value("  Ação Ltda  ")},
      {"code", Value("AB123")},
      {"due", Value(DateTime::from_parts(2025, 3, 1, 10, 30, 0))},
      {"flag", Value(1)},
      {"off", Value(0)},
      {"none", Value::null()},
  };
};

// The columns of table T as the statement names them.
class Columns : public reports::SqlContext {
 public:
  std::string column_sql(const std::string& table, const std::string& column) const override {
    if (table != "T") throw vb::RuntimeError(20516, "unknown");
    return "t." + column;
  }
  // Null is enough here because no formula translated with Columns refers to a {@formula}.
  reports::ExprPtr formula_tree(const std::string&) const override { return nullptr; }
  Value parameter(const std::string&) const override { return Value::null(); }
};

// Parsing and evaluation both happen inside this call, so a test that expects an error from it
// does not fix which of the two steps raises it.
Value evaluated(const std::string& formula) {
  return reports::evaluate(reports::parse_formula(formula), Record());
}

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(FormulaFunctionsTest, EachFunctionOnARecord) {
  const DateTime march_1 = DateTime::from_parts(2025, 3, 1);
  // The operator cases give another result if read from the right: 10 - 2 - 3 would be 11 instead
  // of 5, and 12 / 2 / 3 would be 18 instead of 2.
  const struct {
    const char* formula;
    Value expected;
  } cases[] = {
      {"Left({T.code}, 2)", Value("AB")},
      {"Right({T.code}, 3)", Value("123")},
      {"Left('ação', 2)", Value("aç")},  // characters, not bytes
      {"Right('ação', 2)", Value("ão")},
      {"Left({T.code}, 0)", Value("")},
      {"Right({T.code}, 9)", Value("AB123")},
      {"Len('ação')", Value(4)},
      {"Len({T.name})", Value(13)},
      {"Trim({T.name})", Value("Ação Ltda")},
      {"Year({T.due})", Value(2025)},
      {"Month({T.due})", Value(3)},
      {"Day({T.due})", Value(1)},
      {"Date({T.due})", Value(march_1)},
      {"Date(2025, 3, 1)", Value(march_1)},
      {"Date('2025,03,01')", Value(march_1)},
      {"Date('2025, 3, 1')", Value(march_1)},
      {"Date('2025-03-01')", Value(march_1)},
      {"IIf({T.flag} = 1, 'sim', 'não')", Value("sim")},
      {"IIf({T.off} = 1, 'sim', 'não')", Value("não")},
      {"IIf(IsNull({T.none}), 'vazio', 'cheio')", Value("vazio")},
      {"IsNull({T.code})", Value(false)},
      // A number of places formats a number grouped, with that many decimals; a picture as given.
      {"ToText(1234.5, 2)", Value("1.234,50")},
      {"ToText(0, 2)", Value("0,00")},  // what an empty report's total shows
      {"ToText(1234.5, 0)", Value("1.235")},
      {"ToText({T.due}, 'dd/mm/yyyy')", Value("01/03/2025")},
      // Runs of one level read from the left.
      {"10 - 2 - 3", Value(vb::Currency::from_units(5))},
      {"1 + 2 * 3 - 4", Value(vb::Currency::from_units(3))},
      {"12 / 2 / 3", Value(2.0)},
      {"'a' & 1 & 'b'", Value("a1b")},
      {"{T.off} = 1 or {T.flag} = 1 and {T.code} = 'ab123'", Value(true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    const Value v = evaluated(c.formula);
    // The kind is compared besides the value, so a subtraction must give a Currency and a division
    // a Double, not merely an equal number.
    EXPECT_EQ(v.kind(), c.expected.kind()) << v.text_or_empty();
    EXPECT_TRUE(v.equal(c.expected)) << v.text_or_empty();
  }
}

// A Null field gives Null through the functions and arithmetic, false in comparisons, and empty
// text when joined.
TEST(FormulaFunctionsTest, NullFieldsPassThrough) {
  for (const char* formula :
       {"Left({T.none}, 2)", "Right({T.none}, 2)", "Len({T.none})", "Trim({T.none})",
        "Year({T.none})", "Month({T.none})", "Day({T.none})", "Date({T.none})", "{T.none} + 1",
        "-{T.none}", "IIf({T.flag} = 1, {T.none}, 'x')"}) {
    EXPECT_TRUE(evaluated(formula).is_null()) << formula;
  }
  // Both = and <> are false for a Null, so such a record is selected by neither a condition nor
  // its opposite.
  for (const char* formula : {"{T.none} = 1", "{T.none} <> 1", "{T.none} = True",
                              "{T.none} = False", "{T.none} in [1, 2]"}) {
    EXPECT_TRUE(evaluated(formula).equal(Value(false))) << formula;
  }
  // Beside a text, + joins and the Null counts as empty text, whereas {T.none} + 1 above stays
  // Null.
  EXPECT_TRUE(evaluated("{T.none} & 'x'").equal(Value("x")));
  EXPECT_TRUE(evaluated("{T.none} + 'x'").equal(Value("x")));
}

// The flags hold the numbers 1 and 0, yet they must match True and False on either side of the
// comparison and under not.
TEST(FormulaFunctionsTest, FlagColumnsCompareWithTrueAndFalse) {
  const struct {
    const char* formula;
    bool expected;
  } cases[] = {
      {"{T.flag} = True", true},   {"{T.off} = True", false},      {"{T.off} = False", true},
      {"{T.flag} = False", false}, {"{T.flag} <> False", true},    {"{T.off} <> True", true},
      {"True = {T.flag}", true},   {"not ({T.off} = True)", true},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(evaluated(c.formula).equal(Value(c.expected))) << c.formula;
}

TEST(FormulaFunctionsTest, MisusedFunctionsAreFormulaErrors) {
  // In order: a month out of range, a date part that is no number, an unknown function, a call
  // without arguments and an IIf without its third argument.
  for (const char* formula : {"Date('2025,13,01')", "Date('2025,03,xx')", "Nothing({T.code})",
                              "Left()", "IIf({T.flag} = 1, 'x')"}) {
    EXPECT_EQ(error_of([&] { evaluated(formula); }), 20515) << formula;
  }
}

// Nesting is bounded so that no stored formula can exhaust the stack of the workstation that
// evaluates it; long runs of operators are no nesting and still work.
TEST(FormulaFunctionsTest, NestingBeyondTheLimitIsRefused) {
  // Each way of nesting is tried (brackets, not, minus, function calls), the first one without its
  // closing brackets. The last entry, at 201 levels, is just one over the limit.
  const std::string refused[] = {
      repeated("(", 30000),
      repeated("(", 30000) + "1" + repeated(")", 30000),
      repeated("not ", 30000) + "True",
      repeated("-", 30000) + "1",
      repeated("Len(", 30000) + "'x'" + repeated(")", 30000),
      repeated("(", 201) + "1" + repeated(")", 201),
  };
  for (const std::string& formula : refused) {
    SCOPED_TRACE(formula.substr(0, 20));
    const voq::test::Raised raised = error_of([&] { reports::parse_formula(formula); });
    EXPECT_EQ(raised, 20515);
    // The message has to name the limit, 200, which also tells this refusal from other formula
    // errors with the same number.
    EXPECT_NE(raised.description().find("200"), std::string::npos) << raised;
  }
  // Exactly 200 levels still pass. An even number of nots cancels out, so the result is True
  // again.
  EXPECT_TRUE(evaluated(repeated("(", 200) + "7" + repeated(")", 200)).equal(Value(7)));
  EXPECT_TRUE(evaluated(repeated("not ", 200) + "True").equal(Value(true)));

  // The flag is 1, so adding 1 fifty thousand times gives 50001. In the translation each 1 stays a
  // parameter of its own, because every partial sum contains the column and cannot be reduced to a
  // constant.
  const std::string sum = "{T.flag}" + repeated(" + 1", 50000);
  EXPECT_TRUE(evaluated(sum).equal(Value(50001)));
  std::vector<Value> params;
  EXPECT_FALSE(reports::to_sql(reports::parse_formula(sum), Columns(), params).empty());
  EXPECT_EQ(params.size(), 50000u);
}

class FormulaSqlTest : public voq::test::DatabaseTest {
 protected:
  // C has no ok value and D neither flag nor date, so the cases show where a Null row drops out. B
  // falls on midnight of the last day of March, the edge of the date ranges.
  void SetUp() override {
    DatabaseTest::SetUp();
    conn().execute_script(
        "CREATE TABLE t (code citext, flag smallint, ok boolean, due timestamp);"
        "INSERT INTO t VALUES ('A', 1, true, '2025-03-01 08:00'), ('B', 0, false, '2025-03-31'),"
        " ('C', 1, NULL, '2025-04-01'), ('D', NULL, true, NULL);");
  }

  // The codes of the rows the translated condition selects, in order.
  std::string selected(const std::string& formula) {
    // to_sql appends the values in the order of their $n placeholders, so the same vector must be
    // bound to the statement. With no row selected string_agg gives NULL, which reads as an empty
    // text.
    std::vector<Value> params;
    const std::string where = reports::to_sql(reports::parse_formula(formula), Columns(), params);
    db::Recordset rs =
        conn().open("SELECT string_agg(code::text, ' ' ORDER BY code) FROM t WHERE " + where,
                    std::span<const Value>(params));
    return rs.Fields(0).Value().text_or_empty();
  }
};

// The forms of the callers' selection formulas select on the server what they select per record.
TEST_F(FormulaSqlTest, CallersSelectionFormulasRunOnTheServer) {
  // D has a NULL flag and appears under neither True, False nor <> True. C, due on 1 April at
  // midnight, is left out by < Date(2025,04,01) but taken by <= in the last case, where B fails on
  // its code.
  const struct {
    const char* formula;
    const char* codes;
  } cases[] = {
      {"{T.flag} = True", "A C"},
      {"{T.flag} = False", "B"},
      {"{T.flag} <> True", "B"},
      {"True = {T.flag}", "A C"},
      {"{T.ok} = True", "A D"},
      {"{T.ok} = False", "B"},
      {"{T.due} >= DATE('2025,03,01') AND {T.due} <= DATE('2025,03,31')", "A B"},
      {"{T.due} >= Date(2025,03,01) AND {T.due} < Date(2025,04,01)", "A B"},
      {"({T.code} = 'A' OR {T.code} = 'C' ) AND {T.flag} = True AND "
       "{T.due} >= DATE('2025,03,01') AND {T.due} <= DATE('2025,04,01') ",
       "A C"},
  };
  for (const auto& c : cases) EXPECT_EQ(selected(c.formula), c.codes) << c.formula;
}

}  // namespace
