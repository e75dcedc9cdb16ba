#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/reports/marn_generic_reports.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace {

using Marn_Generic::Build_Report_Vendas_Rebate;
using Marn_Generic::Build_Retroative_ToPay;
using Marn_Generic::Build_Retroative_ToReceive;
using vb::Currency;
using vb::DateTime;

DateTime D(int y, int m, int d, int h = 0, int n = 0) {
  return DateTime::from_parts(y, m, d, h, n);
}
Currency C(const char* text) { return *Currency::parse(text); }

class ReportWorkTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().Computer = "PC1";
  }
  void TearDown() override {
    Session().Computer.clear();
    SessionTest::TearDown();
  }
};

// Sales invoices of March 2024. F1 (order O1) is the rebate case: an exchange document of 30
// for O1, a card title of 100 at 97.45 %, titles without payment type, and its group leader
// F7 with a title of 200 at 50 %. O3 is invoiced twice, by an NF-e (F8) and an NFS-e (F9).
// F2 to F5 fall out by status, movement type, missing order and date; F6 is of branch 002.
class RebateTest : public ReportWorkTest {
 protected:
  void SetUp() override {
    ReportWorkTest::SetUp();
    conn().execute_script(R"sql(
      INSERT INTO Moviment_Type (moty_pkey, moty_venda) VALUES ('V', 1), ('N', 0);
      INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('S55', '55'), ('SNF', ' nfse ');
      INSERT INTO Sell_Order (vivi_pkey, vivi_regi_date, vivi_sell_fkey) VALUES
        ('O1', '2024-03-02', 'SELL1'), ('O2', '2024-03-03', ' '), ('O3', '2024-03-04', 'SELL3'),
        ('O5', '2024-03-05 10:00', 'SELL5');
      INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_date, fiou_site, fiou_moty_fkey,
                                       fiou_sell_fkey, fiou_seri, fiou_valu) VALUES
        ('F1', '4', '2024-03-10 09:00', '001', 'V', 'INV1', 'S55', 1000),
        ('F2', '3', '2024-03-10', '001', 'V', 'INV2', 'S55', 10),
        ('F3', '4', '2024-03-10', '001', 'N', 'INV3', 'S55', 10),
        ('F4', '4', '2024-03-10', '001', 'V', 'INV4', 'S55', 10),
        ('F5', '4', '2024-04-10', '001', 'V', 'INV5', 'S55', 10),
        ('F6', '4', '2024-03-31 23:59:59', '002', 'V', 'INV6', 'S55', 10),
        ('F7', '4', '2024-02-01', '001', 'V', 'INV7', 'S55', 10),
        ('F8', '4', '2024-03-15', '001', 'V', 'INV8', 'S55', 10),
        ('F9', '4', '2024-03-16', '001', 'V', 'INV9', 'SNF', 10),
        ('X1', '4', '2024-03-12', '001', 'N', 'INVX', 'S55', 30);
      INSERT INTO Fiscal_Document_Out_Sell_order (fise_fiou_fkey, fise_vivi_fkey) VALUES
        ('F1', 'O1'), ('F1', 'O1'), ('F2', 'O1'), ('F3', 'O1'), ('F5', 'O5'), ('F6', 'O2'),
        ('F8', 'O3'), ('F9', 'O3');
      INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_grupo_fiou_fkey, fiex_troca_vivi_fkey)
        VALUES ('F1', 'F7', NULL), ('X1', NULL, 'O1');
      INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_acpa_fkey, tore_valu,
                                     tore_rebate_percentual) VALUES
        ('R1', 'F1', 'CARD', 100, 97.45), ('R2', 'F1', NULL, 500, 100), ('R3', 'F1', '  ', 500, 100),
        ('R4', 'F7', 'PIX', 200, 50), ('R5', 'F9', 'CARD', 80, 100), ('R6', 'F8', 'CARD', 60, 100),
        ('R7', 'F6', 'CARD', 10.01, 33.33);
      INSERT INTO Report_Vendas_Rebate (rptvr_tag, rptvr_fiou_fkey, rptvr_vivi_fkey, rptvr_data_rpt)
        VALUES ('OLD', 'FX', 'OX', now() - interval '2 days'),
               ('RECENT', 'FY', 'OY', now() - interval '1 hour');
    )sql");
  }

  struct Row {
    std::string seller;
    Currency rebate;
    bool operator==(const Row&) const = default;
  };
  // invoice/order -> row, for one tag.
  std::map<std::string, Row> rows(const std::string& tag) {
    std::map<std::string, Row> out;
    db::Recordset rs = conn().open(
        "SELECT rptvr_fiou_fkey || '/' || rptvr_vivi_fkey, rptvr_sell_fkey, rptvr_total_rebate "
        "FROM Report_Vendas_Rebate WHERE rptvr_tag = $1",
        {tag});
    for (; !rs.EOF_(); rs.MoveNext()) {
      out[rs.Fields(0).Value().text_or_empty()] = {rs.Fields(1).Value().text_or_empty(),
                                                   rs.Fields(2).Value().to_currency()};
    }
    return out;
  }
  long tagged(const char* tag) {
    return static_cast<long>(
        conn()
            .open("SELECT count(*) FROM Report_Vendas_Rebate WHERE rptvr_tag = $1", {tag})
            .Fields(0)
            .Value()
            .as_integer());
  }
  static std::string bare(const std::string& tag) { return tag.substr(1, tag.size() - 2); }
};

TEST_F(RebateTest, OneRowPerSaleInvoiceAndOrderOfTheBranchWithItsRebate) {
  ui_test::TestHost host;
  std::string tag;
  std::vector<std::string> recalculated;
  int pointer_meanwhile = -1;
  Build_Report_Vendas_Rebate(D(2024, 3, 1), D(2024, 3, 31), "001", tag, false,
                             [&](std::string& key) {
                               recalculated.push_back(key);
                               pointer_meanwhile = host.mouse_pointer();
                             });
  EXPECT_EQ(pointer_meanwhile, ui::vbHourglass);
  EXPECT_EQ(host.mouse_pointer(), ui::vbDefault);

  ASSERT_EQ(tag.size(), 38u);
  EXPECT_EQ(tag.front(), '{');
  EXPECT_EQ(tag.back(), '}');
  const std::map<std::string, Row> expected = {
      {"F1/O1", {"SELL1", C("227.45")}},  // 30 + 97.45 + 100
      {"F8/O3", {"SELL3", C("0")}},       // O3 twice: the NF-e keeps nothing
      {"F9/O3", {"SELL3", C("80")}},      // the NFS-e keeps its rebate
  };
  EXPECT_EQ(rows(bare(tag)), expected);
  EXPECT_EQ(recalculated, (std::vector<std::string>{"F1", "F8", "F9"}));

  EXPECT_EQ(tagged("OLD"), 0);  // a day old: removed
  EXPECT_EQ(tagged("RECENT"), 1);
}

TEST_F(RebateTest, AllBranchesAndTheOrderDate) {
  std::string all;
  Build_Report_Vendas_Rebate(D(2024, 3, 1, 12, 0), D(2024, 3, 31, 8, 0), "", all, false);
  std::map<std::string, Row> got = rows(bare(all));
  ASSERT_EQ(got.size(), 4u);
  // The last moment of the last day counts; an order without seller takes the invoice's.
  // 10.01 × 33.33 % = 3.336333
  EXPECT_EQ(got["F6/O2"], (Row{"INV6", C("3.34")}));

  std::string by_order;
  Build_Report_Vendas_Rebate(D(2024, 3, 5), D(2024, 3, 5), "", by_order, true);
  got = rows(bare(by_order));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got.begin()->first, "F5/O5");

  EXPECT_EQ(rows(bare(all)).size(), 4u);  // a later run leaves recent runs alone
}

TEST_F(RebateTest, AFailureLeavesNoRowsOfTheRunAndTheOldRowsInPlace) {
  std::string tag;
  EXPECT_THROW(Build_Report_Vendas_Rebate(D(2024, 3, 1), D(2024, 3, 31), "001", tag, false,
                                          [](std::string&) { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(tagged(bare(tag).c_str()), 0);
  EXPECT_EQ(tagged("OLD"), 1);
  EXPECT_EQ(Session().Connection().transaction_depth(), 0);
}

// Codes: EMIS issues a title (+1, not taken back), PAY settles (-1), INT adds interest (+1).
class RetroactiveTest : public ReportWorkTest {
 protected:
  void SetUp() override {
    ReportWorkTest::SetUp();
    conn().execute_script(R"sql(
      INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_valo_liquid, mofi_emissao) VALUES
        ('EMIS', 1, 1), ('PAY', -1, 0), ('INT', 1, 0);
      INSERT INTO Account_ToReceive (tore_pkey, tore_regi_date, tore_valu_liqu) VALUES
        ('T1', '2024-03-01 10:00', 0), ('T2', '2024-03-31 23:59:59', 150),
        ('T3', '2024-04-01 00:00', 10), ('T4', '2024-02-29 23:59:59', 10);
      INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_mofi_fkey, remo_valu,
                                              remo_movi_date) VALUES
        ('T1001', 'T1', 'EMIS', 100, '2024-03-01'), ('T1002', 'T1', 'PAY', 30, '2024-03-05 00:00'),
        ('T1003', 'T1', 'PAY', 70, '2024-03-10'), ('T2001', 'T2', 'EMIS', 100, '2024-03-31'),
        ('T2002', 'T2', 'INT', 50, '2024-04-02');
      INSERT INTO Account_ToPay (topa_pkey, topa_regi_date, topa_valu_liqu) VALUES
        ('P1', '2024-03-02', 0);
      INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_topa_fkey, pamo_mofi_fkey, pamo_valu,
                                          pamo_movi_date) VALUES
        ('P1001', 'P1', 'EMIS', 40, '2024-03-02'), ('P1002', 'P1', 'PAY', 40, '2024-03-03');
      INSERT INTO report_account_retroative (acre_pkey, acre_comp_name, acre_tore_fkey, acre_valu_liqu)
        VALUES ('A', 'PC1', 'OLD', 1), ('B', 'PC2', 'T9', 5);
    )sql");
  }
  // title -> value, for one workstation.
  std::map<std::string, Currency> rows(const char* computer) {
    std::map<std::string, Currency> out;
    db::Recordset rs = conn().open(
        "SELECT coalesce(acre_tore_fkey, '') || '|' || coalesce(acre_topa_fkey, ''), "
        "acre_valu_liqu FROM report_account_retroative WHERE acre_comp_name = $1",
        {computer});
    for (; !rs.EOF_(); rs.MoveNext()) {
      out[rs.Fields(0).Value().text_or_empty()] = rs.Fields(1).Value().to_currency();
    }
    return out;
  }
};

TEST_F(RetroactiveTest, NetValuesAtTheStartOfThePositionDayReplaceThisWorkstationsRows) {
  // Position 5 March, whatever its time: T1 had its 30 and 70 still open; T2's issue is not
  // taken back, its later interest is.
  Build_Retroative_ToReceive(D(2024, 3, 1), D(2024, 3, 31), D(2024, 3, 5, 15, 0));
  const std::map<std::string, Currency> receivables = {{"T1|", C("100")}, {"T2|", C("100")}};
  EXPECT_EQ(rows("PC1"), receivables);
  EXPECT_EQ(rows("PC2"), (std::map<std::string, Currency>{{"T9|", C("5")}}));

  Build_Retroative_ToPay(D(2024, 3, 1), D(2024, 3, 31), D(2024, 3, 3));
  EXPECT_EQ(rows("PC1"), (std::map<std::string, Currency>{{"|P1", C("40")}}));
  EXPECT_EQ(rows("PC2").size(), 1u);
}

}  // namespace
