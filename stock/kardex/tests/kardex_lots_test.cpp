// The kardex screen's lots page and its monthly chart: which lots are listed for the warehouse
// and option chosen, their expiry texts and total, the detail of a chosen lot, and the months'
// entries, exits and end-of-month physical balance.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "platform/ui/report_row.h"
#include "stock/kardex/tests/kardex_fixture.h"

namespace stock::test {
namespace {

class KardexLotsTest : public KardexTest {
 protected:
  void SetUp() override {
    KardexTest::SetUp();
    conn().execute(
        "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_saldo, lote_validade) VALUES"
        " ('P1', 'L1', 5, '2025-12-31'), ('P1', 'L2', 0, '1900-01-01'), ('P1', 'L3', -2, NULL);"
        "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero, loax_saldo)"
        " VALUES ('W1', 'P1', 'L2', 0), ('W2', 'P1', 'L1', 5)");
  }
  std::string lots(frmKardex& f) {
    std::string out;
    for (int r = 0; r < f.rptLotes.Records().Count(); ++r) {
      const ui::ReportRecord& rec = f.rptLotes.Records().Record(r);
      out += (out.empty() ? "" : " ") + rec.Item(0).display_text() + "=" +
             rec.Item(1).display_text() + "@" + rec.Item(2).display_text();
    }
    return out;
  }
};

TEST_F(KardexLotsTest, TheWarehouseAndTheOptionChooseTheLots) {
  frmKardex& f = open();
  struct Case {
    const char* warehouse;
    bool all;
    const char* expected;
    const char* total;
  } cases[] = {
      {frmKardex::kAll, false, "L1=5,00@31/12/2025 L3=-2,00@N/A", "3,00"},
      {frmKardex::kAll, true, "L1=5,00@31/12/2025 L2=0,00@N/A L3=-2,00@N/A", "3,00"},
      {"Principal", false, "L2=0,00@N/A", "0,00"},
      {"Filial", false, "L1=5,00@31/12/2025", "5,00"},
      {"Principal", true, "L1=5,00@31/12/2025 L2=0,00@N/A L3=-2,00@N/A", "3,00"},
  };
  f.tabKardex.SetTab(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.warehouse) + (c.all ? " todos" : " ativos"));
    f.cboAlmoxarifado.user_select(c.warehouse);
    (c.all ? f.optLotes_Todos : f.optLotes_Ativos).SetValue(true);
    f.RefreshGrid();
    EXPECT_EQ(lots(f), c.expected);
    ASSERT_EQ(f.rptLotes.FooterRecords().Count(), 1);
    EXPECT_EQ(f.rptLotes.FooterRecords().Record(0).Item(1).display_text(), c.total);
  }
}

TEST_F(KardexLotsTest, ChoosingALotShowsWhereItLies) {
  frmKardex& f = open(frmKardex::kAll);
  f.tabKardex.SetTab(2);
  ASSERT_EQ(f.rptLotes.Records().Count(), 2);
  EXPECT_EQ(f.rptLote_Almx.Records().Count(), 0);
  conn().execute(
      "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_moty_fkey, kard_tipo, kard_qtde,"
      " kard_actu_qtde, kard_lock_qtde, kard_data, kard_cuse_fkey) VALUES"
      " ('P1', 'W2', '010001', 'E', 5, 5, 0, '2026-03-02', '0000000001');"
      "INSERT INTO Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_tipo, klot_qtde,"
      " klot_data, klot_kard_fkey) SELECT 'P1', 'L1', 'E', 5, '2026-03-02', kard_pkey FROM Kardex");
  f.rptLotes.user_select(*f.rptLotes.row_of(f.rptLotes.Records().Record(0)));
  ASSERT_EQ(f.rptLote_Almx.Records().Count(), 1);
  EXPECT_EQ(f.rptLote_Almx.Records().Record(0).Item(0).display_text(), "Filial");
  EXPECT_EQ(f.rptLote_Det.Records().Count(), 1);
  f.txtLocalizar.SetText("l3");
  ASSERT_NE(f.rptLotes.FocusedRow(), nullptr);
  EXPECT_EQ(f.rptLotes.FocusedRow()->Record()->Item(0).display_text(), "L3");
}

TEST_F(KardexLotsTest, TheChartGivesEachMonthItsMovementsAndItsBalance) {
  post("010001", 10, at(2));
  post("010002", 3, at(20));
  post("010001", 4, at(5), "W2");
  post("010001", 6, vb::DateTime::from_parts(2026, 4, 2, 10, 0, 0));
  const std::string reversed = post("010002", 1, vb::DateTime::from_parts(2026, 4, 3, 10, 0, 0));
  conn().execute("UPDATE Kardex SET kard_tipo = 'C' WHERE kard_pkey = $1::bigint",
                 {db::Value(reversed)});
  frmKardex& f = open();
  f.drgPeriodo.SetStartDate(at(1));
  f.drgPeriodo.SetEndDate(vb::DateTime::from_parts(2026, 4, 30));
  f.tabKardex.SetTab(3);
  ASSERT_EQ(f.chartKardex.SeriesCount(), 3);
  std::string got;
  for (int s = 0; s < 3; ++s)
    for (const ui::ChartPoint& p : f.chartKardex.Series(s).points)
      got += f.chartKardex.Series(s).name + " " + p.argument + " " +
             std::to_string(static_cast<int>(p.value)) + "; ";
  // April's exit was reversed: it takes one back. The balance is the stored one at month end
  // over both warehouses, as the engine left it after the reversal's posting.
  const std::string april = scalar(
      "SELECT trim_scale(SUM(stoc_actu_qty + stoc_lock_qty))::text FROM Stock"
      " WHERE stoc_prod_fkey = 'P1'");
  EXPECT_EQ(got,
            "Entradas mar/2026 14; Entradas abr/2026 6; Saídas mar/2026 3; Saídas abr/2026 -1; "
            "Saldo Físico mar/2026 11; Saldo Físico abr/2026 " +
                april + "; ");
  EXPECT_EQ(f.chartKardex.ArgumentAxisTitle(), "De 01/03/2026 a 30/04/2026");
}

}  // namespace
}  // namespace stock::test
