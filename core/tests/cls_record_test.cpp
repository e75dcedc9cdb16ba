#include "core/data/Cls_Record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/database.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"

namespace {

using db::Value;

const vb::Regional kComma{',', '.', true, "R$"};
const vb::Regional kPoint{'.', ',', false, "$"};

// The literal Fd writes for one value, read from the INSERT it completes.
std::string literal_of(const Value& value, int kind, int max_length = 0,
                       int database_type = Cls_Record::kQuotedDates) {
  Cls_Record record;
  record.DatabaseType(database_type);
  record.AddNew("t");
  record.Fd("c", value, kind, max_length);
  record.CreateSQL();
  const std::string prefix = "INSERT INTO t (c) VALUES (";
  EXPECT_EQ(record.SQL().rfind(prefix, 0), 0u) << record.SQL();
  return record.SQL().substr(prefix.size(), record.SQL().size() - prefix.size() - 1);
}

// What `action` raised; the class names itself as the source of its run-time errors.
voq::test::Raised record_error(const std::function<void()>& action) {
  voq::test::Raised raised = voq::test::error_of(action);
  if (raised.kind() == voq::test::Raised::Kind::RuntimeError) {
    EXPECT_EQ(raised.source(), "Cls_Record");
  }
  return raised;
}

TEST(ClsRecordTest, CompletesInsertsAndUpdatesInTheOrderOfTheFields) {
  Cls_Record record;
  record.DatabaseType(Cls_Record::kQuotedDates);
  record.AddNew("product");
  record.Fd(" prod_pkey ", Value("0100001"), Cls_Record::kText);
  record.Fd("prod_pric", Value("12,5"), Cls_Record::kCurrency);
  record.Fd("prod_inativo", Value(false), Cls_Record::kBoolean);
  record.Fd("prod_regi_date", Value("GETDATE()"), Cls_Record::kRawSql);
  EXPECT_EQ(record.FieldCount(), 4);
  EXPECT_EQ(record.SQL(), "") << "nothing until CreateSQL";
  record.CreateSQL();
  EXPECT_EQ(record.SQL(),
            "INSERT INTO product (prod_pkey, prod_pric, prod_inativo, prod_regi_date) VALUES "
            "('0100001', 12.500, 0, GETDATE())");

  record.Edit("product", "WHERE prod_pkey = '0100001'");
  EXPECT_EQ(record.SQL(), "");
  EXPECT_EQ(record.FieldCount(), 0);
  record.Fd("prod_desc", Value("Café"), Cls_Record::kText);
  record.Fd("prod_qty", Value("prod_qty + 1"), Cls_Record::kRawSql);
  record.CreateSQL();
  EXPECT_EQ(record.SQL(),
            "UPDATE product SET prod_desc='Café', prod_qty=prod_qty + 1 WHERE prod_pkey = "
            "'0100001'");

  // AddNew forgets fields of a statement begun and never completed.
  record.AddNew("a");
  record.Fd("x", Value(1), Cls_Record::kRawSql);
  record.AddNew("b");
  record.Fd("y", Value(2), Cls_Record::kRawSql);
  record.CreateSQL();
  EXPECT_EQ(record.SQL(), "INSERT INTO b (y) VALUES (2)");
}

struct LiteralCase {
  const char* what;
  Value value;
  int kind;
  int max_length;
  std::string literal;
};

TEST(ClsRecordTest, WritesEachKindAsItsLiteral) {
  const vb::DateTime when = vb::DateTime::from_parts(2024, 3, 15, 14, 5, 9);
  const std::vector<LiteralCase> cases = {
      {"flag true", Value(true), Cls_Record::kBoolean, 0, "1"},
      {"flag false", Value(false), Cls_Record::kBoolean, 0, "0"},
      {"flag null", Value::null(), Cls_Record::kBoolean, 0, "0"},
      {"flag text 1", Value("1"), Cls_Record::kBoolean, 0, "1"},
      {"flag text 0", Value("0"), Cls_Record::kBoolean, 0, "0"},
      {"flag number", Value(5), Cls_Record::kBoolean, 0, "1"},
      {"number null", Value::null(), Cls_Record::kDouble, 0, "0"},
      {"number empty", Value(), Cls_Record::kDouble, 0, "0.000"},
      {"number blank", Value("  "), Cls_Record::kCurrency, 0, "0.000"},
      {"whole", Value(12), Cls_Record::kLong, 0, "12.000"},
      {"typed", Value("1.234,5"), Cls_Record::kDouble, 0, "1234.500"},
      {"fourth decimal", Value("1.234,5678"), Cls_Record::kCurrency, 0, "1234.5678"},
      {"currency", Value(vb::Currency::from_raw(123456)), Cls_Record::kCurrency, 0, "12.3456"},
      {"double", Value(0.125), Cls_Record::kSingle, 0, "0.125"},
      {"negative", Value("-3,25"), Cls_Record::kSmallInt, 0, "-3.250"},
      {"date", Value(when), Cls_Record::kDate, 0, "'2024-03-15 14:05:09'"},
      {"date text", Value("15/03/2024"), Cls_Record::kDate, 0, "'2024-03-15 00:00:00'"},
      {"date empty", Value(""), Cls_Record::kDate, 0, "'1900-01-01 00:00:00'"},
      {"date null", Value::null(), Cls_Record::kDate, 0, "NULL"},
      {"text", Value("O'Brien"), Cls_Record::kText, 0, "'O''Brien'"},
      {"text cut", Value("abcdef"), Cls_Record::kText, 3, "'abc'"},
      {"text cut in characters", Value("açãoé"), Cls_Record::kText, 3, "'açã'"},
      {"text cut before quoting", Value("ab'cd"), Cls_Record::kText, 3, "'ab'''"},
      {"text null", Value::null(), Cls_Record::kText, 0, "NULL"},
      {"text empty", Value(), Cls_Record::kText, 0, "''"},
      {"own flag", Value(true), Cls_Record::kOwnType, 0, "1"},
      {"own number", Value(7), Cls_Record::kOwnType, 0, "7.000"},
      {"own text", Value("x'y"), Cls_Record::kOwnType, 2, "'x'''"},
      {"own date", Value(when), Cls_Record::kOwnType, 0, "'2024-03-15 14:05:09'"},
      {"own null", Value::null(), Cls_Record::kOwnType, 0, "NULL"},
      {"own bytes", Value(db::Bytes{0x00, 0xff}), Cls_Record::kOwnType, 0, "'\\x00ff'::bytea"},
      {"raw expression", Value("NEWID()"), -2, 0, "NEWID()"},
      {"raw with code 1", Value("NULL"), 1, 0, "NULL"},
      {"raw null", Value::null(), -2, 0, "NULL"},
      {"raw number", Value(1.5), -2, 0, "1.5"},
  };
  for (const vb::Regional& regional : {kComma, kPoint}) {
    vb::RegionalScope scope(regional);
    for (const auto& c : cases) {
      if (!regional.day_first && std::string(c.what) == "date text") continue;
      SCOPED_TRACE(c.what);
      EXPECT_EQ(literal_of(c.value, c.kind, c.max_length), c.literal);
    }
  }
  EXPECT_EQ(literal_of(Value(when), Cls_Record::kDate, 0, Cls_Record::kHashDates),
            "#2024-03-15 14:05:09#");
}

// A text that is not a number or a date never reaches the statement: it could change it.
TEST(ClsRecordTest, NumberAndDateKindsRefuseWhatIsNotOne) {
  for (const char* text : {"abc", "1; DELETE FROM product", "0) OR (1=1", "12abc", "R$ 5"}) {
    SCOPED_TRACE(text);
    Cls_Record record;
    record.AddNew("product");
    const voq::test::Raised raised =
        record_error([&] { record.Fd("prod_pric", Value(text), Cls_Record::kCurrency); });
    EXPECT_EQ(raised, vb::kTypeMismatch);
    EXPECT_NE(raised.description().find("prod_pric"), std::string::npos) << raised;
    EXPECT_EQ(record.FieldCount(), 0);
  }
  Cls_Record record;
  record.DatabaseType(Cls_Record::kQuotedDates);
  record.AddNew("t");
  EXPECT_EQ(record_error([&] { record.Fd("d", Value("'; DROP TABLE t; --"), Cls_Record::kDate); }),
            vb::kTypeMismatch);
}

TEST(ClsRecordTest, NumberedErrors) {
  Cls_Record record;
  const voq::test::Raised no_statement = record_error([&] { record.Fd("a", Value(1)); });
  EXPECT_EQ(no_statement, Cls_Record::kNoStatement);
  EXPECT_EQ(no_statement.description(), "AddNew ou Edit não especificados.");
  EXPECT_EQ(record_error([&] { record.CreateSQL(); }), Cls_Record::kNoStatement);

  record.AddNew("t");
  record.Fd("a", Value(1));
  record.CreateSQL();
  EXPECT_EQ(record_error([&] { record.Fd("b", Value(2)); }), Cls_Record::kNoStatement)
      << "a completed statement takes no more fields";
  EXPECT_EQ(record_error([&] { record.CreateSQL(); }), Cls_Record::kNoStatement);
  EXPECT_EQ(record.SQL(), "INSERT INTO t (a) VALUES (1.000)") << "kept after the errors";

  const voq::test::Raised read_only = record_error([&] { record.SQL("DELETE FROM t"); });
  EXPECT_EQ(read_only, Cls_Record::kReadOnly);
  EXPECT_EQ(read_only.description(), "Esta propriedade é somente leitura");

  Cls_Record no_dialect;
  EXPECT_EQ(no_dialect.DatabaseType(), -1);
  no_dialect.AddNew("t");
  no_dialect.Fd("d", Value::null(), Cls_Record::kDate);  // a Null date needs no dialect
  const voq::test::Raised no_type =
      record_error([&] { no_dialect.Fd("d", Value("01/01/2024"), Cls_Record::kDate); });
  EXPECT_EQ(no_type, Cls_Record::kNoDatabaseType);
  EXPECT_EQ(no_type.description(),
            "Nenhum tipo de objConn de Dados foi definido < Propriedade DatabaseType >");
}

class ClsRecordDatabaseTest : public voq::test::DatabaseTest {};

// The statements run on the server and store every value exactly as given.
TEST_F(ClsRecordDatabaseTest, StatementsStoreTheValuesExactly) {
  conn().execute(
      "CREATE TABLE item (item_pkey citext PRIMARY KEY, item_desc citext, item_pric "
      "numeric(19,4), item_qty integer, item_flag smallint, item_date timestamp, item_guid "
      "citext, item_file bytea)");
  vb::RegionalScope scope(kComma);
  const vb::DateTime when = vb::DateTime::from_parts(2024, 2, 29, 23, 59, 58);
  Cls_Record record;
  record.DatabaseType(Cls_Record::kQuotedDates);
  record.AddNew("item");
  record.Fd("item_pkey", Value("A'1"), Cls_Record::kText);
  record.Fd("item_desc", Value("Pão de queijo 😀"), Cls_Record::kText, 10);
  record.Fd("item_pric", Value("1.234,5678"), Cls_Record::kCurrency);
  record.Fd("item_qty", Value(42), Cls_Record::kLong);
  record.Fd("item_flag", Value(true), Cls_Record::kBoolean);
  record.Fd("item_date", Value(when), Cls_Record::kDate);
  record.Fd("item_guid", Value("NEWID()"), Cls_Record::kRawSql);
  record.Fd("item_file", Value(db::Bytes{0, 1, 2, 0x27, 0x5c, 0xff}), Cls_Record::kOwnType);
  record.CreateSQL();
  EXPECT_EQ(conn().execute(record.SQL()), 1);

  db::Recordset rs = conn().open("SELECT * FROM item");
  EXPECT_EQ(rs.Fields("item_pkey").Value().as_text(), "A'1");
  EXPECT_EQ(rs.Fields("item_desc").Value().as_text(), "Pão de que");
  EXPECT_EQ(rs.Fields("item_pric").Value().to_currency(), vb::Currency::from_raw(12345678));
  EXPECT_EQ(rs.Fields("item_qty").Value().as_integer(), 42);
  EXPECT_EQ(rs.Fields("item_flag").Value().as_integer(), 1);
  EXPECT_EQ(rs.Fields("item_date").Value().as_date(), when);
  EXPECT_EQ(rs.Fields("item_guid").Value().as_text().size(), 36u);
  EXPECT_EQ(rs.Fields("item_file").Value().as_bytes(), (db::Bytes{0, 1, 2, 0x27, 0x5c, 0xff}));

  record.Edit("item", "WHERE item_pkey = 'a''1'");
  record.Fd("item_pric", Value(vb::Currency::from_raw(-5)), Cls_Record::kCurrency);
  record.Fd("item_date", Value::null(), Cls_Record::kDate);
  record.Fd("item_desc", rs.Fields("item_pkey"), Cls_Record::kText);
  record.CreateSQL();
  EXPECT_EQ(conn().execute(record.SQL()), 1);
  rs = conn().open("SELECT item_pric, item_date, item_desc FROM item");
  EXPECT_EQ(rs.Fields("item_pric").Value().to_currency(), vb::Currency::from_raw(-5));
  EXPECT_TRUE(rs.Fields("item_date").Value().is_null());
  EXPECT_EQ(rs.Fields("item_desc").Value().as_text(), "A'1");
}

}  // namespace

namespace {

// The keyed Edit: the key values are literals of their type, so a key holding quotes, or one
// shaped like SQL, updates only the row that holds exactly that key.
TEST_F(ClsRecordDatabaseTest, KeyedEditUpdatesOnlyTheRowOfItsKeys) {
  conn().execute("CREATE TABLE line (line_doc citext, line_seq integer, line_desc citext)");
  conn().execute(
      "INSERT INTO line VALUES ('x'' OR ''1''=''1', 1, 'a'), ('x'' OR ''1''=''1', 2, 'b'),"
      " ('other', 1, 'c')");
  Cls_Record record;
  record.Edit("line", {{"line_doc", Value("X' OR '1'='1")}, {" line_seq ", Value(2)}});
  record.Fd("line_desc", Value("changed"), Cls_Record::kText);
  record.CreateSQL();
  EXPECT_EQ(record.SQL(),
            "UPDATE line SET line_desc='changed' WHERE line_doc = 'X'' OR ''1''=''1' AND "
            "line_seq = 2");
  EXPECT_EQ(conn().execute(record.SQL()), 1);
  db::Recordset rs = conn().open("SELECT line_desc FROM line ORDER BY line_doc, line_seq");
  std::vector<std::string> descs;
  for (; !rs.EOF_(); rs.MoveNext()) descs.push_back(rs.Fields(0).Value().as_text());
  EXPECT_EQ(descs, (std::vector<std::string>{"c", "a", "changed"}));

  record.Edit("line", {{"line_desc", Value::null()}});
  record.Fd("line_seq", Value(9), Cls_Record::kLong);
  record.CreateSQL();
  EXPECT_EQ(record.SQL(), "UPDATE line SET line_seq=9.000 WHERE line_desc IS NULL");

  // With no key the statement would change every row: refused.
  EXPECT_EQ(record_error([&] { record.Edit("line", {}); }), Cls_Record::kNoStatement);
}

}  // namespace
