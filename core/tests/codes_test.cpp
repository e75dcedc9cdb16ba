#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/numbering/marn_generic_codes.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace {

using Marn_Generic::CodeHolder;
using Marn_Generic::NextCode;
using Marn_Generic::ReleaseCode;
using Marn_Generic::ReserveCode;

// A register `Test_Register` (alias "treg", codes of 4 characters after a company prefix),
// the signed-in session at workstation "ESTACAO1", and holders for other workstations.
class CodesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute(
        "CREATE TABLE Test_Register (treg_pkey citext PRIMARY KEY, treg_ente citext, "
        "treg_site citext, treg_kind text)");
    conn().execute(
        "INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, "
        "tabi_site) VALUES ('Test_Register', 'treg', 4, 'Registro de teste', 0)");
    SessionContext& s = Session();
    s.UserKey = "0000000001";
    s.Computer = "ESTACAO1";
    s.CompanyCode = "01";
    s.BranchCode = "001";
    s.Database = database_name();
  }
  void TearDown() override {
    Session() = SessionContext();
    SessionTest::TearDown();
  }

  // Another workstation on a connection of its own.
  CodeHolder other(std::string user, std::string workstation, db::Connection& c) {
    CodeHolder h = CodeHolder::of_session();
    h.user_key = std::move(user);
    h.workstation = std::move(workstation);
    h.connection = &c;
    return h;
  }
  void add_rows(std::initializer_list<const char*> keys, const char* company = "01",
                const char* site = "001") {
    for (const char* k : keys) {
      conn().execute(
          "INSERT INTO Test_Register (treg_pkey, treg_ente, treg_site) VALUES "
          "($1, $2, $3)",
          {k, company, site});
    }
  }
  // Rows of `table` read by the session's connection so far, by scans and through indexes;
  // the server counts them per connection until it passes them on.
  std::int64_t rows_read(const char* table) {
    return Session()
        .Connection()
        .open(
            "SELECT seq_tup_read + COALESCE(idx_tup_fetch, 0) FROM pg_stat_xact_user_tables "
            "WHERE relname = lower($1)",
            {table})
        .Fields(0)
        .Value()
        .as_integer();
  }
  // Runs `take` with scans disabled, so that a read no index can serve goes through every row,
  // and returns how many rows of `table` it read.
  template <class F>
  std::int64_t rows_read_by(const char* table, F&& take) {
    db::Connection& c = Session().Connection();
    c.begin_transaction();
    c.execute("SET LOCAL enable_seqscan = off");
    const std::int64_t before = rows_read(table);
    take();
    const std::int64_t read = rows_read(table) - before;
    c.rollback();
    return read;
  }
  // "table|code|user|workstation" of every reservation, sorted.
  std::vector<std::string> reservations() {
    db::Recordset rs = conn().open(
        "SELECT coda_tabl || '|' || coda_code || '|' || coda_cuse_fkey || '|' || "
        "coda_comp_name FROM VOQ_CodeAllocation ORDER BY 1");
    std::vector<std::string> out;
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
};

using Rows = std::vector<std::string>;

TEST_F(CodesTest, AHolderKeepsOneCodePerTableAndNeverTakesAnothersCode) {
  db::Connection second(params());
  const CodeHolder b = other("0000000002", "ESTACAO2", second);
  // The same login at a second workstation is a holder of its own.
  const CodeHolder a2 = other("0000000001", "ESTACAO2", second);

  EXPECT_TRUE(ReserveCode("Test_Register", "010001"));
  EXPECT_TRUE(ReserveCode("Test_Register", "010002"));  // replaces 010001
  EXPECT_TRUE(ReserveCode("Other_Table", "010001"));    // another table: kept beside
  EXPECT_FALSE(ReserveCode("Test_Register", "010002", b));
  EXPECT_FALSE(ReserveCode("test_register", "010002", b)) << "names compare without case";
  EXPECT_TRUE(ReserveCode("Test_Register", "010003", a2));
  EXPECT_TRUE(ReserveCode("Test_Register", "010002"));  // its own code again

  EXPECT_EQ(reservations(), (Rows{"Other_Table|010001|0000000001|ESTACAO1",
                                  "Test_Register|010002|0000000001|ESTACAO1",
                                  "Test_Register|010003|0000000001|ESTACAO2"}));
}

TEST_F(CodesTest, AReservationRefusedInsideATransactionLeavesTheTransactionUsable) {
  db::Connection second(params());
  ASSERT_TRUE(ReserveCode("Test_Register", "010001", other("0000000002", "ESTACAO2", second)));
  Session().Connection().begin_transaction();
  EXPECT_FALSE(ReserveCode("Test_Register", "010001"));
  Session().Connection().execute("INSERT INTO Test_Register (treg_pkey) VALUES ('010009')");
  Session().Connection().commit();
  EXPECT_EQ(conn().open("SELECT count(*) FROM Test_Register").Fields(0).Value().as_integer(), 1);
}

TEST_F(CodesTest, ReleaseDropsTheCodeWhoeverHoldsItAndTheHoldersCodesOfTheTable) {
  struct Case {
    const char* what;
    const char* code;
    bool result;
    Rows left;
  };
  const Case cases[] = {
      {"the holder's own code: gone by the first deletion",
       "010001",
       false,
       {"Test_Register|010002|0000000002|ESTACAO2"}},
      {"another's code: it goes, the holder's too", "010002", true, {}},
      {"a code nobody holds: the holder's still go",
       "019999",
       true,
       {"Test_Register|010002|0000000002|ESTACAO2"}},
      {"empty code: only the holder's", "", true, {"Test_Register|010002|0000000002|ESTACAO2"}},
  };
  db::Connection second(params());
  const CodeHolder b = other("0000000002", "ESTACAO2", second);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute("DELETE FROM VOQ_CodeAllocation");
    ASSERT_TRUE(ReserveCode("Test_Register", "010001"));
    ASSERT_TRUE(ReserveCode("Test_Register", "010002", b));
    EXPECT_EQ(ReleaseCode("Test_Register", c.code), c.result);
    EXPECT_EQ(reservations(), c.left);
  }
  // Nothing of the holder's left: the answer is False, and a second release is no error.
  EXPECT_FALSE(ReleaseCode("Test_Register", "010002"));
  EXPECT_FALSE(ReleaseCode("Test_Register", "010002"));
}

TEST_F(CodesTest, NextCodeGoesOnFromTheHighestKeyOfThePrefixCompanyAndCondition) {
  struct Case {
    const char* what;
    std::vector<const char*> keys;   // company 01, branch 001
    std::vector<const char*> other;  // company 02
    const char* condition;
    const char* expected;
  };
  const Case cases[] = {
      {"empty table", {}, {}, "", "0001"},
      {"highest plus one", {"010001", "010007", "010003"}, {}, "", "0008"},
      {"other prefixes do not count", {"010002", "020099"}, {}, "", "0003"},
      {"the code is the key's last characters", {"010010005", "010020003"}, {}, "", "0006"},
      {"other companies do not count", {"010002"}, {"010050"}, "", "0003"},
      {"keys not ending in digits do not count", {"010004", "01ABCD", "01999X"}, {}, "", "0005"},
      {"the condition narrows", {"010002", "010009"}, {}, "treg_pkey <> '010009'", "0003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute("DELETE FROM Test_Register");
    for (const char* k : c.keys) add_rows({k});
    for (const char* k : c.other) add_rows({k}, "02");
    EXPECT_EQ(NextCode("Test_Register", "01", c.condition), c.expected);
  }
  // The whole key is what is reserved.
  EXPECT_EQ(reservations(), (Rows{"Test_Register|010003|0000000001|ESTACAO1"}));
}

TEST_F(CodesTest, NextCodePassesOverCodesHeldByOthersAndKeysAlreadyStored) {
  db::Connection second(params());
  const CodeHolder b = other("0000000002", "ESTACAO2", second);
  add_rows({"010001"});
  ASSERT_TRUE(ReserveCode("Test_Register", "010002", b));
  EXPECT_EQ(NextCode("Test_Register", "01"), "0003");
  EXPECT_EQ(NextCode("Test_Register", "01"), "0003") << "the holder's own proposal stays";

  // A recorded current code is the start, but never hands out a stored key.
  conn().execute("INSERT INTO voq_TableActualCode VALUES ('Test_Register', '01', '0003')");
  add_rows({"010004", "010005"});
  EXPECT_EQ(NextCode("Test_Register", "01"), "0006");
  conn().execute("UPDATE voq_TableActualCode SET taac_code = '0040'");
  EXPECT_EQ(NextCode("Test_Register", "01"), "0041");
  EXPECT_EQ(reservations(), (Rows{"Test_Register|010002|0000000002|ESTACAO2",
                                  "Test_Register|010041|0000000001|ESTACAO1"}));
}

TEST_F(CodesTest, NextCodeOfATableNumberedPerBranchCountsOnlyTheBranch) {
  conn().execute("UPDATE voq_tableinfo SET tabi_site = 1, tabi_code_size = 6");
  add_rows({"01000004"}, "01", "001");
  add_rows({"01000090"}, "01", "002");
  EXPECT_EQ(NextCode("Test_Register", "01"), "000005");
  Session().BranchCode = "002";
  EXPECT_EQ(NextCode("Test_Register", "01"), "000091");
}

// With the index its owner declares (company, then the code as a number), the highest code of
// a register of thousands of keys is read from the end of the index, not by a scan.
TEST_F(CodesTest, NextCodeReadsTheHighestCodeFromTheEndOfAnIndex) {
  conn().execute_script(
      "INSERT INTO Test_Register (treg_pkey, treg_ente) SELECT e || lpad(g::text, 4, '0'), e "
      "FROM generate_series(1, 5000) g, (VALUES ('01'), ('02')) c(e) WHERE e = '02' OR g <= 3000;"
      "CREATE INDEX test_register_code ON Test_Register "
      "(lower(treg_ente::text), voq_digit_number(right(treg_pkey::text, 4))) INCLUDE (treg_pkey);"
      "ANALYZE Test_Register;");
  std::string code;
  EXPECT_LE(rows_read_by("Test_Register", [&] { code = NextCode("Test_Register", "01"); }), 2);
  EXPECT_EQ(code, "3001");
}

// The search for the highest code reads from the end of an index only where one exists: every
// register of the schema numbered by code size has it, or NextCode scans the whole table.
TEST_F(CodesTest, EveryNumberedRegisterOfTheSchemaHasTheIndexOfItsHighestCode) {
  std::vector<std::string> missing;
  for (db::Recordset rs = conn().open(
           "SELECT tabi_pkey FROM voq_tableinfo t WHERE tabi_code_size BETWEEN 1 AND 18"
           " AND to_regclass(tabi_pkey::text) IS NOT NULL AND tabi_pkey <> 'Test_Register'"
           " AND EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(tabi_pkey::text)"
           "  AND attname = lower(tabi_alia::text) || '_pkey' AND NOT attisdropped)"
           " AND NOT EXISTS (SELECT 1 FROM pg_indexes i"
           "  WHERE i.tablename = lower(t.tabi_pkey::text) AND i.indexdef LIKE"
           "  '%voq_digit_number(\"right\"((' || lower(t.tabi_alia::text) || '_pkey)::text, '"
           "  || t.tabi_code_size || '))%') ORDER BY 1");
       !rs.EOF_(); rs.MoveNext())
    missing.push_back(rs.Fields(0).Value().text_or_empty());
  EXPECT_THAT(missing, ::testing::IsEmpty());
}

TEST_F(CodesTest, NextCodeOfATableWithoutInformationIsARuntimeError) {
  const voq::test::Raised raised = voq::test::error_of([] { NextCode("Unknown_Table", "01"); });
  ASSERT_EQ(raised.kind(), voq::test::Raised::Kind::RuntimeError) << raised;
  EXPECT_EQ(raised.source(), "Marn_Generic.NextCode");
  EXPECT_EQ(raised.description(),
            "A tabela \"Unknown_Table\" não está cadastrada em voq_tableinfo.");
  conn().execute("INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia) VALUES ('Bad', 'x; DROP')");
  EXPECT_THROW(NextCode("Bad", ""), vb::RuntimeError);
}

// Workstations that propose a code, save the record under it and release it, all at once:
// every record is saved and no code is handed out twice.
TEST_F(CodesTest, TwoWorkstationsAskingAtOnceNeverGetTheSameCode) {
  constexpr int kWorkstations = 2;
  constexpr int kRecords = 25;
  std::vector<std::vector<std::string>> codes(kWorkstations);
  voq::test::run_on_workstations(params(), kWorkstations, [&](int w, db::Connection& c) {
    const CodeHolder h =
        other(fmt::format("000000000{}", w + 1), fmt::format("ESTACAO{}", w + 1), c);
    for (int i = 0; i < kRecords; ++i) {
      const std::string code = NextCode("Test_Register", "01", "", h);
      c.execute("INSERT INTO Test_Register (treg_pkey, treg_ente) VALUES ($1, '01')",
                {"01" + code});
      ReleaseCode("Test_Register", "01" + code, h);
      codes[w].push_back(code);
    }
  });
  std::set<std::string> all;
  for (const auto& list : codes) all.insert(list.begin(), list.end());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kWorkstations * kRecords));
  EXPECT_EQ(*all.rbegin(), fmt::format("{:04}", kWorkstations * kRecords));
  EXPECT_TRUE(reservations().empty());
}

TEST_F(CodesTest, StartupDropsTheHoldersOwnAndDayOldReservations) {
  conn().execute(
      "INSERT INTO VOQ_CodeAllocation (coda_tabl, coda_code, coda_comp_name, coda_cuse_fkey, "
      "coda_regi_date) VALUES "
      "('A', '1', 'ESTACAO1', '0000000001', GETDATE()), "  // own
      "('A', '2', 'ESTACAO2', '0000000001', GETDATE()), "  // same user elsewhere
      "('A', '3', 'ESTACAO3', '0000000003', GETDATE() - interval '2 days'), "  // stale
      "('A', '4', 'ESTACAO3', '0000000003', GETDATE() - interval '2 hours')");
  EXPECT_EQ(Marn_Generic::release_code_reservations_at_startup(), 2);
  EXPECT_EQ(reservations(), (Rows{"A|2|0000000001|ESTACAO2", "A|4|0000000003|ESTACAO3"}));
}

class SellDocNumberTest : public CodesTest {
 protected:
  void add_doc(const char* table, const char* alias, const char* key, const char* number,
               const char* site = "001", const char* company = "01") {
    conn().execute(fmt::format("INSERT INTO {0} ({1}_pkey, {1}_ente, {1}_site, {1}_docu_numb) "
                               "VALUES ($1, $2, $3, $4)",
                               table, alias),
                   {key, company, site, number});
  }
};

TEST_F(SellDocNumberTest, NextNumberOfTheBranchIsTenDigitsReservedUnderTheTable) {
  add_doc("Sell_Order", "vivi", "A", "0000000041");
  add_doc("Sell_Order", "vivi", "B", "PED-900");            // not a number
  add_doc("Sell_Order", "vivi", "C", "0000000900", "002");  // another branch
  add_doc("Sell_Order", "vivi", "D", "0000000800", "001", "02");
  add_doc("Sell_Order_Budget", "sebu", "E", "77");
  EXPECT_EQ(mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocOrder, "001"), "0000000042");
  EXPECT_EQ(mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocBudget, "001"), "0000000078");
  EXPECT_EQ(mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocBudget, "003"), "0000000001");
  EXPECT_EQ(mod_Shared::GetNextSellDocNumber(3, "001"), "");
  EXPECT_EQ(reservations(), (Rows{"Sell_Order_Budget|0000000001|0000000001|ESTACAO1",
                                  "Sell_Order|0000000042|0000000001|ESTACAO1"}));

  // Held by another workstation: the next one.
  db::Connection second(params());
  EXPECT_EQ(mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocOrder, "001",
                                             other("0000000002", "ESTACAO2", second)),
            "0000000043");
}

// With an index over (company, branch, the number as digits), the highest number is read from
// the end of the index, not by a scan of the orders.
TEST_F(SellDocNumberTest, TheHighestNumberIsReadFromTheEndOfAnIndex) {
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb) "
      "SELECT g::text, '01', '001', lpad(g::text, 10, '0') FROM generate_series(1, 3000) g;"
      "CREATE INDEX sell_order_sequence ON Sell_Order "
      "(lower(vivi_ente::text), lower(vivi_site::text), "
      "voq_digit_number(btrim(vivi_docu_numb::text)));"
      "ANALYZE Sell_Order;");
  std::string number;
  EXPECT_LE(
      rows_read_by(
          "Sell_Order",
          [&] { number = mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocOrder, "001"); }),
      2);
  EXPECT_EQ(number, "0000003001");
}

TEST_F(SellDocNumberTest, SharedNumberingsOfTwoInstallations) {
  const int yy = Session().Connection().server_now().year() % 100;
  const std::string year = fmt::format("{:02}", yy);
  const std::string last_year = fmt::format("{:02}", (yy + 99) % 100);
  add_doc("Sell_Order", "vivi", "A", ("PA007/" + year).c_str());
  add_doc("Sell_Order_Budget", "sebu", "B", ("pa011/" + year).c_str());
  add_doc("Sell_Order_Budget", "sebu", "C", ("PA090/" + last_year).c_str());
  add_doc("Sell_Order", "vivi", "D", "0000000300");
  add_doc("Sell_Order_Budget", "sebu", "E", "0000000500");

  Session().Database = "palundorex";
  EXPECT_EQ(mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocOrder, "001"), "PA012/" + year);
  Session().Database = "Gandrel";
  EXPECT_EQ(mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocOrder, "001"), "0000000501");
  EXPECT_EQ(reservations(), (Rows{"VIVI_SEBU_PALUN|PA012/" + year + "|0000000001|ESTACAO1",
                                  "VIVI_SEBU_QXV|0000000501|0000000001|ESTACAO1"}));
}

TEST_F(SellDocNumberTest, TwoWorkstationsOpeningOrdersAtOnceGetDistinctNumbers) {
  constexpr int kWorkstations = 2;
  constexpr int kOrders = 20;
  voq::test::run_on_workstations(params(), kWorkstations, [&](int w, db::Connection& c) {
    const CodeHolder h =
        other("000000000" + std::to_string(w + 1), "ESTACAO" + std::to_string(w + 1), c);
    for (int i = 0; i < kOrders; ++i) {
      const std::string n = mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocOrder, "001", h);
      c.execute(
          "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb) "
          "VALUES (NEWID(), '01', '001', $1)",
          {n});
      ReleaseCode("Sell_Order", n, h);
    }
  });
  EXPECT_EQ(conn()
                .open("SELECT count(DISTINCT vivi_docu_numb), count(*) FROM Sell_Order")
                .Fields(0)
                .Value()
                .as_integer(),
            kWorkstations * kOrders);
}

TEST(DottedCodes, LastSegmentAndParent) {
  struct Case {
    const char* code;
    const char* last;
    const char* parent;
  };
  const Case cases[] = {
      {"1.02.003", "003", "1.02"}, {"1", "1", ""}, {"", "", ""}, {"1.", "", "1"}, {".5", "5", ""},
      {"1..2", "2", "1."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mod_Shared::GetLastCodeSegment(c.code), c.last) << c.code;
    EXPECT_EQ(mod_Shared::GetParentCode(c.code), c.parent) << c.code;
  }
}

}  // namespace
