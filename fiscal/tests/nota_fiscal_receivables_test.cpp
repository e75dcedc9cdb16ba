// The receivables of a saved document following a change of its total: rescaled per their
// movement type's factors, adding up to the new total, and all or nothing when one was moved.
#include "fiscal/saved_document/nota_fiscal_receivables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"

namespace fiscal {
namespace {

vb::Currency money(const char* text) { return *vb::Currency::parse(text); }

class NotaFiscalReceivablesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_valo_nomina, mofi_valo_liquid) "
        "VALUES ('BOTH', 1, 1), ('NOMINAL', 1, 0), ('NONE', 0, 0)");
  }
  // A receivable of document "NF" due on day `day` of January, with `movements` movements of
  // its value.
  void receivable(const std::string& key, int day, const char* nominal, const char* net,
                  const char* type = "BOTH", int movements = 1) {
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_mofi_fkey, tore_valu, "
        "tore_valu_liqu, tore_due__date) VALUES ($1, 'NF', $2, $3::numeric, $4::numeric, "
        "make_date(2026, 1, $5))",
        {db::Value(key), db::Value(type), db::Value(nominal), db::Value(net), db::Value(day)});
    for (int i = 0; i < movements; ++i) {
      conn().execute(
          "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_valu) "
          "VALUES (NEWID(), $1, $2::numeric)",
          {db::Value(key), db::Value(net)});
    }
  }
  // "key nominal net movement-values" of every receivable, in key order.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    db::Recordset rs = conn().open(
        "SELECT t.tore_pkey || ' ' || t.tore_valu || ' ' || t.tore_valu_liqu || ' ' || "
        "COALESCE((SELECT string_agg(m.remo_valu::numeric(19,2)::text, ',') FROM "
        "Account_ToReceive_Moviment m WHERE m.remo_tore_fkey = t.tore_pkey), '-') "
        "FROM Account_ToReceive t ORDER BY t.tore_pkey");
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
};

TEST_F(NotaFiscalReceivablesTest, ReceivablesFollowTheNewTotal) {
  receivable("A", 10, "500.00", "500.00");
  receivable("B", 20, "500.00", "500.00");
  EXPECT_TRUE(Cls_NotaFiscal::AccountRecalc("NF", money("1000.00"), money("1100.00")));
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"A 550.0000 550.0000 550.00", "B 550.0000 550.0000 550.00"}));
}

TEST_F(NotaFiscalReceivablesTest, RoundingRemaindersGoToTheLastReceivableSoTheSumsHold) {
  // Each rescaled alone gives 333.3333, 333.3333 and 333.3433 (sum 1000.0099); the last one,
  // by due date, takes the rest. Each movement is its own receivable's value cut to cents.
  receivable("A", 10, "333.33", "333.33");
  receivable("C", 20, "333.33", "333.33");
  receivable("B", 30, "333.34", "333.34");
  EXPECT_TRUE(Cls_NotaFiscal::AccountRecalc("NF", money("1000.00"), money("1000.01")));
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"A 333.3333 333.3333 333.33", "B 333.3434 333.3434 333.34",
                                      "C 333.3333 333.3333 333.33"}));
  const db::Value sums =
      conn()
          .open(
              "SELECT sum(tore_valu)::text || '/' || (SELECT sum(remo_valu) FROM "
              "Account_ToReceive_Moviment)::numeric(19,2)::text FROM Account_ToReceive")
          .Fields(0)
          .Value();
  EXPECT_EQ(sums.text_or_empty(), "1000.0100/1000.00");
}

TEST_F(NotaFiscalReceivablesTest, OnlyTheValuesTheMovementTypeAddsToAreRescaled) {
  receivable("A", 10, "400.00", "390.00", "NOMINAL");
  receivable("B", 20, "600.00", "600.00", "NONE");
  EXPECT_TRUE(Cls_NotaFiscal::AccountRecalc("NF", money("1000.00"), money("1100.00")));
  // The nominal value follows and the movement takes it; a type that adds to neither value
  // leaves the receivable and its movement alone.
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"A 440.0000 390.0000 440.00", "B 600.0000 600.0000 600.00"}));
}

TEST_F(NotaFiscalReceivablesTest, AMovedReceivableLeavesEveryReceivableUnchanged) {
  receivable("A", 10, "500.00", "500.00");
  receivable("B", 20, "500.00", "500.00", "BOTH", 2);  // partly settled
  const std::vector<std::string> before = rows();
  EXPECT_FALSE(Cls_NotaFiscal::AccountRecalc("NF", money("1000.00"), money("1100.00")));
  EXPECT_EQ(rows(), before);
}

TEST_F(NotaFiscalReceivablesTest, NothingChangesForAnOldTotalOfZeroOrWithoutReceivables) {
  receivable("A", 10, "500.00", "500.00");
  const std::vector<std::string> before = rows();
  EXPECT_TRUE(Cls_NotaFiscal::AccountRecalc("NF", money("0"), money("1100.00")));
  EXPECT_EQ(rows(), before);
  EXPECT_TRUE(Cls_NotaFiscal::AccountRecalc("OTHER", money("1000.00"), money("1100.00")));
  EXPECT_EQ(rows(), before);
}

TEST(NotaFiscalReceivablesRounding, RescaleRoundsHalvesToEvenTenThousandths) {
  struct Case {
    const char *value, *old_total, *new_total, *expected;
  } cases[] = {
      {"1.0001", "2", "1", "0.5000"},    // 0.50005: halves to even, down
      {"1.0003", "2", "1", "0.5002"},    // 0.50015: halves to even, up
      {"1.0005", "3", "1", "0.3335"},    // 0.3335 exactly
      {"-1.0003", "2", "1", "-0.5002"},  // a credit rounds the same way
      {"500", "1000", "1100", "550.0000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        rescaled_half_even(money(c.value), money(c.old_total), money(c.new_total)).to_fixed(4),
        c.expected)
        << c.value << " x " << c.new_total << " / " << c.old_total;
  }
}

}  // namespace
}  // namespace fiscal
