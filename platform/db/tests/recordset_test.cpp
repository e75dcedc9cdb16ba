/*
 * Checks db::Recordset on real query results: moving through records, reading cells in several
 * ways, and filtering, sorting and searching the opened records. SetUp fills the table item with
 * five rows for each test, and items() opens them in code order. Filter and Sort change which
 * records are in view and in what order, so tests compare the string that codes() builds by
 * walking the view. Such a walk ends at EOF, and a move, Filter or Sort must come before the next
 * read. Refused operations are run through error_of and compared with the db and vb error numbers.
 */
#include "platform/db/recordset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/db/connection.h"
#include "platform/testing/database.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace {

using db::Value;
using voq::test::error_of;

class RecordsetTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // The rows are chosen for their edge cases. A1 and B2 tie on qty and on price, since 10.5 and
    // 10.5000 are the same numeric(19,4). A2 has no qty, and B1 has neither price nor due. The
    // names mix accents, capitals and a quote.
    conn().execute_script(
        "CREATE TABLE item (code text PRIMARY KEY, name citext, qty int, price numeric(19,4),"
        " due timestamp);"
        "INSERT INTO item VALUES"
        " ('A1', 'Ávila', 5, 10.5, '2024-03-01'),"
        " ('A2', 'avião', NULL, 2, '2024-01-15 10:30'),"
        " ('B1', 'Zé', 12, NULL, NULL),"
        " ('B2', 'bola', 5, 10.5000, '2024-02-01'),"
        " ('C1', 'O''Brien', -3, 0.0001, '2023-12-31 23:59:59');");
  }
  db::Recordset items() { return conn().open("SELECT * FROM item ORDER BY code"); }

  // The codes of the records in view, in order, leaving the position at EOF.
  static std::string codes(db::Recordset& rs) {
    std::string out;
    // MoveFirst raises an error on an empty view, so it is called only when there is a record.
    if (rs.RecordCount() > 0) rs.MoveFirst();
    for (; !rs.EOF_(); rs.MoveNext())
      out += (out.empty() ? "" : " ") + rs.Fields("code").Value().as_text();
    return out;
  }
};

TEST_F(RecordsetTest, MovesAndPositionsFollowTheClientCursor) {
  db::Recordset rs = items();
  EXPECT_EQ(rs.RecordCount(), 5);
  EXPECT_FALSE(rs.BOF_());
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  rs.MoveLast();
  EXPECT_EQ(rs.Fields("code").Value().as_text(), "C1");
  // The step off the last record is allowed and lands on EOF; only a further MoveNext from there
  // is an error. BOF mirrors this below, where two steps back from record 2 pass record 1 and stop
  // before it.
  rs.MoveNext();
  EXPECT_TRUE(rs.EOF_());
  EXPECT_EQ(rs.AbsolutePosition(), db::adPosEOF);
  EXPECT_EQ(error_of([&] { rs.MoveNext(); }), db::kNoCurrentRecord);
  EXPECT_EQ(error_of([&] { rs.Fields("code").Value(); }), db::kNoCurrentRecord);
  EXPECT_EQ(rs.Fields("code").Name(), "code") << "a field's description needs no record";
  // From EOF, one step back returns to the last record.
  rs.MovePrevious();
  EXPECT_EQ(rs.Fields("code").Value().as_text(), "C1");
  rs.AbsolutePosition(2);
  EXPECT_EQ(rs.Fields("code").Value().as_text(), "A2");
  rs.MovePrevious();
  rs.MovePrevious();
  EXPECT_TRUE(rs.BOF_());
  EXPECT_EQ(rs.AbsolutePosition(), db::adPosBOF);
  EXPECT_EQ(error_of([&] { rs.MovePrevious(); }), db::kNoCurrentRecord);
  rs.MoveNext();
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  // Positions run from 1 to the record count, here 5. Both refused moves leave the recordset on
  // record 1, as the check after the copy shows.
  EXPECT_EQ(error_of([&] { rs.AbsolutePosition(6); }), db::kBadArguments);
  EXPECT_EQ(error_of([&] { rs.AbsolutePosition(0); }), db::kBadArguments);

  // A copy keeps its own place.
  db::Recordset copy = rs;
  copy.MoveLast();
  EXPECT_EQ(rs.AbsolutePosition(), 1);

  // With no records, BOF and EOF hold at once, and there is no first or last record to move to.
  db::Recordset empty = conn().open("SELECT * FROM item WHERE false");
  EXPECT_TRUE(empty.EOF_());
  EXPECT_TRUE(empty.BOF_());
  EXPECT_EQ(empty.RecordCount(), 0);
  EXPECT_EQ(error_of([&] { empty.MoveFirst(); }), db::kNoCurrentRecord);
  EXPECT_EQ(error_of([&] { empty.MoveLast(); }), db::kNoCurrentRecord);

  // A recordset that was never opened answers EOF without an error, so a loop over it simply does
  // not run.
  db::Recordset closed;
  EXPECT_FALSE(closed.is_open());
  EXPECT_TRUE(closed.EOF_());
  rs.Close();
  EXPECT_EQ(rs.field_count(), 0);
}

TEST_F(RecordsetTest, FieldsByNameIgnoreCaseAndByIndex) {
  db::Recordset rs = conn().open("SELECT 1 AS Total, 2 AS \"Razão Social\"");
  EXPECT_EQ(rs.Fields("TOTAL").Value().as_integer(), 1);
  // Letter case is ignored beyond ASCII as well: Ã finds ã.
  EXPECT_EQ(rs.Fields("razÃo social").Value().as_integer(), 2);
  EXPECT_EQ(rs.Fields(1).Name(), "Razão Social");
  EXPECT_EQ(error_of([&] { rs.Fields("missing"); }), db::kItemNotFound);
  EXPECT_EQ(error_of([&] { rs.Fields(2); }), db::kItemNotFound);
  EXPECT_EQ(error_of([&] { rs.Fields(-1); }), db::kItemNotFound);

  // Wide results use an index; names still resolve to the right column.
  std::string sql = "SELECT ";
  // Columns Col0 to Col39 each hold their own number, so a name resolved to the wrong column shows
  // up as a wrong value. col40 is one past the last.
  for (int i = 0; i < 40; ++i)
    sql += (i ? ", " : "") + std::to_string(i) + " AS Col" + std::to_string(i);
  db::Recordset wide = conn().open(sql);
  EXPECT_EQ(wide.Fields("COL37").Value().as_integer(), 37);
  EXPECT_EQ(error_of([&] { wide.Fields("col40"); }), db::kItemNotFound);
}

// The cell readers without a Field read what Fields(i).Value() reads, with its errors; text()
// gives a text column's text as sent, NULL as "", and refuses a column that is no text.
TEST_F(RecordsetTest, CellReadersMatchTheFields) {
  // The fourth column puts the literal row first and the table rows after it by code, giving C9,
  // A2, B1. The first two rows have a NULL qty, so text(1) must refuse the integer column for its
  // type even where the cell is empty.
  db::Recordset rs = conn().open(
      "SELECT NULL::citext, NULL::int, ' C9 '::text, 0 UNION ALL SELECT name, qty, code, 1"
      " FROM item WHERE code IN ('A2', 'B1') ORDER BY 4, 3");
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The second half accepts two Nulls as a match whatever == answers for them.
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(rs.value(c) == rs.Fields(c).Value() ||
                  (rs.value(c).is_null() && rs.Fields(c).Value().is_null()));
    EXPECT_EQ(rs.text(0), rs.Fields(0).Value().text_or_empty());
    EXPECT_EQ(rs.text(2), rs.Fields(2).Value().as_text());
    EXPECT_EQ(error_of([&] { rs.text(1); }), vb::kTypeMismatch);
  }
  rs.MoveFirst();
  EXPECT_EQ(rs.text(2), " C9 ");
  EXPECT_EQ(rs.text(0), "");
  // The query has four columns, 0 to 3, so 4 and -1 both fall outside.
  for (auto read : std::vector<std::function<void()>>{[&] { rs.value(4); }, [&] { rs.text(-1); }})
    EXPECT_EQ(error_of(read), db::kItemNotFound);
  rs.MoveLast();
  rs.MoveNext();
  for (auto read : std::vector<std::function<void()>>{[&] { rs.value(0); }, [&] { rs.text(0); }})
    EXPECT_EQ(error_of(read), db::kNoCurrentRecord);
  // numeric_text gives a numeric column's text as sent, NULL as none, in the sorted order too,
  // and refuses a column of another type.
  db::Recordset amounts = conn().open(
      "SELECT price, code, -price FROM item WHERE code IN ('A1', 'B1', 'C1') ORDER BY code");
  // Descending code gives C1, B1, A1, whose prices are 0.0001, NULL and 10.5000. The readers must
  // follow this order and not the one in which the rows arrived.
  amounts.Sort("code DESC");
  EXPECT_EQ(amounts.numeric_text(0), "0.0001");
  EXPECT_EQ(amounts.numeric_text(2), "-0.0001");
  amounts.MoveNext();
  EXPECT_EQ(amounts.numeric_text(0), std::nullopt);
  EXPECT_EQ(error_of([&] { amounts.numeric_text(1); }), vb::kTypeMismatch);
  EXPECT_EQ(error_of([&] { amounts.numeric_text(3); }), db::kItemNotFound);
  amounts.MoveNext();
  EXPECT_EQ(amounts.numeric_text(0), "10.5000");
  amounts.MoveNext();
  EXPECT_EQ(error_of([&] { amounts.numeric_text(0); }), db::kNoCurrentRecord);
  // number gives what value().to_double() gives for numbers of every kind: amounts within
  // Currency and beyond it, many decimals, floats with their special values, integers; NULL
  // as none; a text column is refused.
  db::Recordset numbers = conn().open(
      "SELECT v, code FROM (VALUES (1, 0.1::numeric), (2, -12.3456), (3, 0.123456789012345678),"
      " (4, 123456789012345678901234.5), (5, 'NaN'::numeric), (6, NULL)) AS t (code, v)"
      " ORDER BY code");
  db::Recordset floats = conn().open(
      "SELECT v, n FROM (VALUES (0.1::float8, 7), ('-Infinity', -2), ('NaN', 0), (1e300, NULL))"
      " AS t (v, n)");
  // Column 1 of both queries is an integer, so the inner loop covers integers along with numerics
  // and floats. NaN has a branch of its own because it does not compare equal to itself.
  for (db::Recordset* rs : {&numbers, &floats}) {
    for (; !rs->EOF_(); rs->MoveNext()) {
      for (int c = 0; c < 2; ++c) {
        const db::Value v = rs->value(c);
        if (v.is_null()) {
          EXPECT_EQ(rs->number(c), std::nullopt);
        } else if (std::isnan(v.to_double())) {
          EXPECT_TRUE(std::isnan(*rs->number(c)));
        } else {
          EXPECT_EQ(rs->number(c), v.to_double()) << rs->Fields(c).Value().as_text();
        }
      }
    }
  }
  // The loop left the recordset at EOF, so it must move back before a cell can be read.
  numbers.MoveFirst();
  EXPECT_EQ(numbers.number(0), 0.1);
  amounts.MoveFirst();
  EXPECT_EQ(error_of([&] { amounts.number(1); }), vb::kTypeMismatch);
}

TEST_F(RecordsetTest, FieldTypesAndValues) {
  conn().execute_script(
      "CREATE DOMAIN flag AS smallint;"
      "CREATE TABLE typed (s smallint, i int, b bigint, d float8, m numeric(19,4), n numeric,"
      " ok boolean, v varchar(30), c citext, t text, ts timestamp, dt date, tm time,"
      " by bytea, u uuid, f flag);"
      "INSERT INTO typed VALUES (1, 2, 3, 2.5, 1234.5678, 0.123456, true, 'abc', 'Cê', 'txt',"
      " '2024-03-01 10:20:30.25', '2024-03-01', '10:20:30', '\\x00ff',"
      " 'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11', 1);");
  db::Recordset rs = conn().open("SELECT * FROM typed");
  struct Case {
    const char* field;
    int ado_type;
    long size;
    Value value;
  };
  // A size of -1 marks a type without a declared limit, and for m the size is its precision, 19.
  // Currency counts ten-thousandths, so 1234.5678 is raw 12345678, while the six decimals of n
  // need a Double. A time without a date is placed on 1899-12-30, day zero of OLE dates. The
  // domain flag reports its base type, smallint.
  const Case cases[] = {
      {"s", db::adSmallInt, 2, Value(1)},
      {"i", db::adInteger, 4, Value(2)},
      {"b", db::adBigInt, 8, Value(3)},
      {"d", db::adDouble, 8, Value(2.5)},
      {"m", db::adNumeric, 19, Value(vb::Currency::from_raw(12345678))},
      {"n", db::adNumeric, -1, Value(0.123456)},
      {"ok", db::adBoolean, 2, Value(true)},
      {"v", db::adVarWChar, 30, Value("abc")},
      {"c", db::adVarWChar, -1, Value("Cê")},
      {"t", db::adVarWChar, -1, Value("txt")},
      {"ts", db::adDBTimeStamp, 16,
       Value(vb::DateTime::from_parts(2024, 3, 1, 10, 20, 30, 250000))},
      {"dt", db::adDate, 8, Value(vb::DateTime::from_parts(2024, 3, 1))},
      {"tm", db::adDBTime, 8, Value(vb::DateTime::from_parts(1899, 12, 30, 10, 20, 30))},
      {"by", db::adLongVarBinary, -1, Value(db::Bytes{0x00, 0xff})},
      {"u", db::adGUID, 16, Value("A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11")},
      {"f", db::adSmallInt, 2, Value(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    db::Field f = rs.Fields(c.field);
    EXPECT_EQ(f.Type(), c.ado_type);
    EXPECT_EQ(f.DefinedSize(), c.size);
    Value v = f.Value();
    // Comparing the kind as well catches a right number delivered in the wrong type, such as a
    // Double where Currency is due.
    EXPECT_EQ(v.kind(), c.value.kind());
    if (v.kind() == Value::Kind::Bytes) {
      EXPECT_EQ(v.as_bytes(), c.value.as_bytes());
    } else {
      EXPECT_TRUE(v.equal(c.value)) << v.text_or_empty();
    }
  }
  // Sums of money stay exact; a NULL reads as Null.
  db::Recordset sum =
      conn().open("SELECT sum(price) AS s, max(qty) FILTER (WHERE false) AS q FROM item");
  // 10.5 + 2 + 10.5 + 0.0001 is 23.0001, raw 230001; SQL's sum skips the NULL price. The max runs
  // over no rows because of its filter and is therefore NULL.
  EXPECT_EQ(sum.Fields("s").Value().as_currency(), vb::Currency::from_raw(230001));
  EXPECT_TRUE(sum.Fields("q").Value().is_null());
}

// Numeric values come back digit for digit as long as Currency holds them: a money column's
// widest amounts and the largest Currency parameter never pass through a Double.
TEST_F(RecordsetTest, NumericValuesReadExactly) {
  struct Case {
    const char* literal;
    Value value;
  };
  // Currency is a 64-bit count of ten-thousandths, so it ends at 922337203685477.5807 and begins
  // at -922337203685477.5808. 12.50000 has five decimals, but the last is zero, so it still fits
  // as raw 125000. 1e-400 lies below the smallest Double and reads as 0.
  const Case cases[] = {
      {"123456789012345.6789::numeric(19,4)", Value(vb::Currency::from_raw(1234567890123456789))},
      {"-922337203685477.5808::numeric(19,4)", Value(vb::Currency::from_raw(INT64_MIN))},
      {"12.50000::numeric", Value(vb::Currency::from_raw(125000))},
      // Beyond Currency, or finer than four decimals: the nearest Double.
      {"999999999999999.9999::numeric(19,4)", Value(999999999999999.9999)},
      {"0.123456::numeric(19,6)", Value(0.123456)},
      {"1e-400::numeric", Value(0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    const Value v = conn().open(std::string("SELECT ") + c.literal + " AS v").Fields("v").Value();
    EXPECT_EQ(v.kind(), c.value.kind());
    EXPECT_TRUE(v.equal(c.value)) << v.text_or_empty();
  }

  const vb::Currency max = vb::Currency::from_raw(INT64_MAX);
  // The largest Currency has 19 significant digits, more than a Double can carry, so an exact
  // match shows that neither the parameter nor the result was rounded.
  const Value back = conn().open("SELECT $1::numeric(19,4) AS v", {Value(max)}).Fields("v").Value();
  EXPECT_EQ(back.as_currency(), max);
  EXPECT_DOUBLE_EQ(back.to_double(), 922337203685477.5807);

  // A number no Double holds is an Overflow, not zero.
  db::Recordset huge = conn().open("SELECT 1e309::numeric AS v");
  // The query itself opens; the error comes when the value is read. The largest Double is about
  // 1.8e308.
  EXPECT_EQ(error_of([&] { (void)huge.Fields("v").Value(); }), vb::kOverflow);
}

TEST_F(RecordsetTest, FilterKeepsTheRecordsThatMeetTheCriteria) {
  struct Case {
    const char* criteria;
    const char* codes;
  };
  // A comparison with a value skips NULLs, so qty <> 5 leaves out A2, yet price = NULL finds the
  // NULL price, unlike in SQL. qty > '4' compares as numbers; as text, 12 would sort before 4 and
  // B1 would be lost. #02/01/2024# is read month first, as 1 February; as 2 January it would also
  // let in A2, due on 15 January.
  const Case cases[] = {
      {"code = 'A1'", "A1"},
      {"NAME = 'ÁVILA'", "A1"},
      {"name = 'avila'", ""},  // letter case ignored, accents are not
      {"name = 'o''brien'", "C1"},
      {"qty = 5", "A1 B2"},
      {"qty <> 5", "B1 C1"},
      {"qty >= 5 AND qty < 12", "A1 B2"},
      {"qty > '4'", "A1 B1 B2"},
      {"price = 10.5", "A1 B2"},
      {"price < 1", "C1"},
      {"price = NULL", "B1"},
      {"price IS NOT NULL AND qty IS NULL", "A2"},
      {"name LIKE 'av*'", "A2"},
      {"name LIKE '%o%'", "A2 B2 C1"},
      {"name NOT LIKE '%o%'", "A1 B1"},
      {"due < #2024-01-01#", "C1"},
      {"due >= #02/01/2024#", "A1 B2"},
      {"due = '2024-01-15 10:30:00'", "A2"},
      {"(qty = 5 OR qty = 12) AND NOT code = 'B1'", "A1 B2"},
      {"code = 'A1' OR code = 'C1' AND qty = 5", "A1"},
      {"[code] = 'B2'", "B2"},
      {"", "A1 A2 B1 B2 C1"},
  };
  db::Recordset rs = items();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.criteria);
    // A new filter replaces the one before instead of narrowing it: after the case that keeps only
    // C1, qty = 5 finds A1 and B2.
    rs.Filter(c.criteria);
    EXPECT_EQ(rs.Filter(), c.criteria);
    // Setting a filter moves to the first match, or to EOF if there is none. This has to be
    // checked before codes() runs, because the walk changes the position.
    EXPECT_EQ(rs.AbsolutePosition(), rs.RecordCount() ? 1 : db::adPosEOF);
    std::string got = codes(rs);
    EXPECT_EQ(got, c.codes);
    // The expected count is the number of blanks plus one, so A1 B2 makes 2, with an empty string
    // making 0.
    EXPECT_EQ(rs.RecordCount(),
              static_cast<long>(std::count(got.begin(), got.end(), ' ') + (got.empty() ? 0 : 1)));
  }
  EXPECT_EQ(error_of([&] { rs.Filter("missing = 1"); }), db::kItemNotFound);
  for (const char* bad : {"code =", "code = 'open", "(code = 'A1'", "code ~ 'x'", "= 1"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(error_of([&] { rs.Filter(bad); }), db::kBadArguments);
  }
  EXPECT_EQ(rs.Filter(), "") << "a refused criterion leaves the filter as it was";
}

// Criteria are bounded: nesting beyond 200 levels is refused before it can exhaust the stack,
// while deep-enough nesting and long chains of OR and AND still filter.
TEST_F(RecordsetTest, FilterRefusesNestingBeyondItsDepthAndKeepsLongChains) {
  auto repeat = [](std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  };
  db::Recordset rs = items();
  const std::string refused[] = {
      repeat("(", 100000),
      repeat("NOT ", 30000) + "code = 'A1'",
      repeat("(", 201) + "code = 'A1'" + repeat(")", 201),
  };
  for (const std::string& text : refused) {
    // The trace shows only the first 30 characters, since these texts run to 100000 or more.
    SCOPED_TRACE(text.substr(0, 30));
    EXPECT_EQ(error_of([&] { rs.Filter(text); }), db::kBadArguments);
    EXPECT_EQ(error_of([&] { rs.Find(text); }), db::kBadArguments);
  }

  // Exactly 200 levels are still accepted, one fewer than in the last refused text. The 200 NOTs
  // below cancel out in pairs, so the plain comparison with B1 decides.
  rs.Filter(repeat("(", 200) + "code = 'A1'" + repeat(")", 200));
  EXPECT_EQ(codes(rs), "A1");
  rs.Filter(repeat("NOT NOT ", 100) + "code = 'B1'");
  EXPECT_EQ(codes(rs), "B1");
  std::string chain = "code = 'C1'";
  // Terms joined side by side add no depth, so 50000 of them pass. The first pair reads code =
  // 'C1' AND qty = -3, which holds for C1; the other terms ask for a code x that no record has.
  for (int i = 0; i < 50000; ++i) chain += i % 2 ? " OR code = 'x'" : " AND qty = -3";
  rs.Filter(chain);
  EXPECT_EQ(codes(rs), "C1");
}

TEST_F(RecordsetTest, SortIgnoresCaseKeepsAccentsBesideTheirLettersAndPutsNullsFirst) {
  db::Recordset rs = items();
  // Ordering by character codes would put Ávila after Zé; here Á sorts with a, and avião comes
  // before Ávila because a precedes l in the fourth letter.
  rs.Sort("name");
  EXPECT_EQ(codes(rs), "A2 A1 B2 C1 B1");  // avião, Ávila, bola, O'Brien, Zé
  rs.Sort("name DESC");
  EXPECT_EQ(codes(rs), "B1 C1 B2 A1 A2");
  rs.Sort("price ASC, code DESC");
  EXPECT_EQ(codes(rs), "B1 C1 A2 B2 A1");
  // A1 and B2 tie at 10.5. The sort before this one had B2 ahead of A1, so ties fall back to the
  // order in which the records were opened, not to the previous sort.
  rs.Sort("price DESC");
  EXPECT_EQ(codes(rs), "A1 B2 A2 C1 B1") << "NULL last when descending; ties keep their order";
  rs.Sort("[due]");
  EXPECT_EQ(codes(rs), "B1 C1 A2 B2 A1");

  // Sort and Filter work together, in either order.
  rs.Filter("qty IS NOT NULL");
  EXPECT_EQ(codes(rs), "B1 C1 B2 A1");
  rs.Sort("qty DESC, code");
  EXPECT_EQ(codes(rs), "B1 A1 B2 C1");
  rs.Sort("");
  EXPECT_EQ(codes(rs), "A1 B1 B2 C1");
  EXPECT_EQ(error_of([&] { rs.Sort("nope"); }), db::kItemNotFound);
  EXPECT_EQ(error_of([&] { rs.Sort("code sideways"); }), db::kBadArguments);
}

TEST_F(RecordsetTest, FindMovesToTheNextMatchOrToTheEnd) {
  db::Recordset rs = items();
  rs.Find("qty = 5");
  EXPECT_EQ(rs.Fields("code").Value().as_text(), "A1") << "the current record counts";
  // The second argument skips records before the search begins, so it starts at A2 and reaches B2.
  // Without it the search would stop on A1 again.
  rs.Find("qty = 5", 1);
  EXPECT_EQ(rs.Fields("code").Value().as_text(), "B2");
  rs.Find("qty = 5", 1);
  EXPECT_TRUE(rs.EOF_());
  rs.MoveLast();
  rs.Find("name LIKE 'a*'", 0, db::SearchDirection::Backward);
  EXPECT_EQ(rs.Fields("code").Value().as_text(), "A2");
  // The search runs backward from A2 and does not wrap round, so C1, which lies ahead, is not
  // found and the position ends at BOF.
  rs.Find("code = 'C1'", 0, db::SearchDirection::Backward);
  EXPECT_TRUE(rs.BOF_());
  rs.Filter("qty = 5");
  rs.Find("code = 'B2'");
  EXPECT_EQ(rs.AbsolutePosition(), 2) << "positions count within the filter";
}

}  // namespace
