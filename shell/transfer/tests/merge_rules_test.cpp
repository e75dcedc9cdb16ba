// The merge rules of particular tables: a new order line or installment replaces the one the
// destination holds for the same order and product or sequence, the price columns of existing
// products are spared when the receiving site says so, and identity columns keep the sender's
// numbers while the destination's own numbering continues after them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/list_box.h"
#include "shell/transfer/Cls_Transfer.h"
#include "shell/transfer/tests/transfer_fixture.h"

namespace {

using ::testing::ElementsAre;
using transfer_test::TransferTest;

class MergeRulesTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    transfer.Path(work());
    transfer.Key(transfer_test::kPackageKey);
    conn().execute("DELETE FROM VOQ_Transfer_Tables");
  }
  // Creates the table on both sides.
  void both(const std::string& ddl) {
    conn().execute(ddl);
    other().execute(ddl);
  }
  void send() {
    std::string name;
    double length = 0;
    ASSERT_TRUE(transfer.Export(conn(), "S1", name, length, nullptr, nullptr, 0));
    ASSERT_FALSE(name.empty());
    int errors = 0;
    transfer.Accept(configured_tables());
    ASSERT_TRUE(transfer.Import(other(), work() + name, nullptr, nullptr, errors))
        << transfer.refusal();
    EXPECT_EQ(errors, 0);
  }

  Cls_Transfer transfer;
};

TEST_F(MergeRulesTest, ANewOrderLineOrInstallmentReplacesTheOneOfItsOrderAndProductOrSequence) {
  struct Case {
    std::string table;
    std::string ddl;
    std::string key;
    std::string source_rows;
    std::string destination_rows;
    std::string select;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"Sell_Order_Iten",
       "CREATE TABLE Sell_Order_Iten (seli_pkey citext PRIMARY KEY, seli_vivi_fkey citext,"
       " seli_prod_fkey citext, seli_qtde numeric(19,4))",
       "seli_pkey",
       "('NEW1', 'P''1', 'PROD', 5), ('NEW2', 'P''1', 'OTHER', 1)",
       "('OLD1', 'P''1', 'PROD', 2), ('OLD2', 'P2', 'PROD', 3)",
       "SELECT seli_pkey, seli_qtde::text FROM Sell_Order_Iten ORDER BY 1",
       {"NEW1|5.0000", "NEW2|1.0000", "OLD2|3.0000"}},
      {"Sell_Order_ToReceive",
       "CREATE TABLE Sell_Order_ToReceive (seto_pkey citext PRIMARY KEY, seto_vivi_fkey citext,"
       " seto_sequ integer, seto_valu numeric(19,4) NOT NULL)",
       "seto_pkey",
       "('N1', 'P1', 1, 10.5)",
       "('O1', 'P1', 1, 99), ('O2', 'P1', 2, 1)",
       "SELECT seto_pkey, seto_sequ, seto_valu::text FROM Sell_Order_ToReceive ORDER BY 1",
       {"N1|1|10.5000", "O2|2|1.0000"}},
      {"Sell_Order_Budget_Iten",
       "CREATE TABLE Sell_Order_Budget_Iten (sebi_pkey citext PRIMARY KEY, sebi_sebu_fkey citext,"
       " sebi_prod_fkey citext)",
       "sebi_pkey",
       "('N', 'B1', 'X')",
       "('O', 'B1', 'X'), ('K', 'B1', 'Y')",
       "SELECT sebi_pkey FROM Sell_Order_Budget_Iten ORDER BY 1",
       {"K", "N"}},
      {"Sell_Order_Budget_ToReceive",
       "CREATE TABLE Sell_Order_Budget_ToReceive (setb_pkey citext PRIMARY KEY,"
       " setb_sebu_fkey citext, setb_sequ integer, setb_valu numeric(19,4))",
       "setb_pkey",
       "('N', 'B1', 3, NULL)",
       "('O', 'B1', 3, 7)",
       "SELECT setb_pkey, setb_valu::text FROM Sell_Order_Budget_ToReceive ORDER BY 1",
       {"N|~"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // The case's own table stands in for any the schema already holds.
    both("DROP TABLE IF EXISTS " + c.table);
    both(c.ddl);
    conn().execute("DELETE FROM VOQ_Transfer_Tables");
    configure("S1", 1, c.table, "", c.key, true);
    conn().execute("INSERT INTO " + c.table + " VALUES " + c.source_rows);
    other().execute("INSERT INTO " + c.table + " VALUES " + c.destination_rows);
    send();
    EXPECT_EQ(rows(other(), c.select), c.expected);
  }
}

TEST_F(MergeRulesTest, TheReceivingSiteMaySpareThePricesOfExistingProducts) {
  const std::string prices =
      "ALTER TABLE Product ADD COLUMN IF NOT EXISTS prod_gain_perc numeric(19,4),"
      " ADD COLUMN IF NOT EXISTS Prod_Sell_Price numeric(19,4),"
      " ADD COLUMN IF NOT EXISTS prod_gain_per2 numeric(19,4),"
      " ADD COLUMN IF NOT EXISTS prod_sell_pric2 numeric(19,4),"
      " ADD COLUMN IF NOT EXISTS prod_gain_per3 numeric(19,4),"
      " ADD COLUMN IF NOT EXISTS prod_sell_pric3 numeric(19,4),"
      " ADD COLUMN IF NOT EXISTS prod_gain_per4 numeric(19,4),"
      " ADD COLUMN IF NOT EXISTS prod_sell_pric4 numeric(19,4)";
  both(prices);
  configure("S1", 1, "Product", "", "prod_pkey", true);
  const std::string columns =
      "prod_pkey, prod_tipr_fkey, prod_gain_perc, prod_sell_price, prod_gain_per2,"
      " prod_sell_pric2, prod_gain_per3, prod_sell_pric3, prod_gain_per4, prod_sell_pric4";
  conn().execute("INSERT INTO Product (" + columns +
                 ") VALUES ('OLD', 'novo', 1, 2, 3, 4, 5, 6, 7, 8),"
                 " ('NEW', 'novo', 1, 2, 3, 4, 5, 6, 7, 8)");
  const std::string select =
      "SELECT prod_pkey, prod_tipr_fkey, concat_ws('|', prod_gain_perc, prod_sell_price,"
      " prod_gain_per2, prod_sell_pric2, prod_gain_per3, prod_sell_pric3, prod_gain_per4,"
      " prod_sell_pric4) FROM Product ORDER BY prod_pkey";
  for (const char* spare : {"0", "1"}) {
    SCOPED_TRACE(spare);
    other().execute("DELETE FROM Product");
    other().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'TRANSFER_PRODUTO_NO_PRICE'");
    other().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('TRANSFER_PRODUTO_NO_PRICE', $1)",
        {db::Value(spare)});
    other().execute("INSERT INTO Product (" + columns +
                    ") VALUES ('OLD', 'velho', 9, 9, 9, 9, 9, 9, 9, 9)");
    send();
    const std::string sent = "1.0000|2.0000|3.0000|4.0000|5.0000|6.0000|7.0000|8.0000";
    const std::string kept = "9.0000|9.0000|9.0000|9.0000|9.0000|9.0000|9.0000|9.0000";
    EXPECT_THAT(
        rows(other(), select),
        ElementsAre("NEW|novo|" + sent, "OLD|novo|" + (std::string(spare) == "1" ? kept : sent)));
  }
}

TEST_F(MergeRulesTest, IdentityColumnsKeepTheSendersNumbersAndTheDestinationCountsOnAfterThem) {
  both(
      "CREATE TABLE Transf_Log (tlog_id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
      " tlog_text citext)");
  configure("S1", 1, "Transf_Log", "", "tlog_id", false);
  conn().execute("INSERT INTO Transf_Log (tlog_text) SELECT 'r' || g FROM generate_series(1, 3) g");
  other().execute("INSERT INTO Transf_Log (tlog_text) VALUES ('local')");  // takes number 1
  send();
  other().execute("INSERT INTO Transf_Log (tlog_text) VALUES ('after')");
  EXPECT_THAT(rows(other(), "SELECT tlog_id, tlog_text FROM Transf_Log ORDER BY 1"),
              ElementsAre("1|local", "2|r2", "3|r3", "4|after"));
}

}  // namespace
