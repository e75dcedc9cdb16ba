// The lot grids: a lot's positive balances per warehouse and its movement history, with their
// display texts and footer totals.
#include "stock/screens/lots/lot_grids.h"

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/report_record.h"
#include "platform/ui_test/test_host.h"
#include "stock/lots/lot_movements.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

class LotGridsTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    warehouse(kOther, "Loja");
    product("P1");
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo) VALUES ('IN', 'Compra', 'E'),"
        " ('OUT', 'Venda', 'S')");
  }
  // A kardex row of P1 with its lot movement of lot L1.
  void move(const std::string& tipo, const std::string& type, double qty,
            const std::string& warehouse, const std::string& when, const std::string& links = "",
            const std::string& item = "") {
    const std::string kard = scalar(
        "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey, kard_almx_fkey,"
        " kard_qtde, kard_docu_numb, kard_fiou_fkey, kard_pror_fkey) VALUES ($1::timestamp, 'P1',"
        " $2, $3, $4, $5, ' 123 ', NULLIF(split_part($6, ',', 1), ''),"
        " NULLIF(split_part($6, ',', 2), '')) RETURNING kard_pkey",
        {db::Value(when), db::Value(tipo), db::Value(type), db::Value(warehouse), db::Value(qty),
         db::Value(links)});
    LotMovement m;
    m.sProd_Pkey = "P1";
    m.sLote = "L1";
    m.dQtde = qty;
    m.sKard_Pkey = kard;
    m.sFiit_Pkey_Especifico = item;
    m.dData_Registro = vb::DateTime::from_parts(2026, 3, 1);
    ASSERT_TRUE(Stock_Lots().Make_Moviment_Lote(m));
  }
  // The records' captions, one row a line, cells joined by "|".
  static std::string shown(ui::ReportRecords& records) {
    std::string out;
    for (int r = 0; r < records.Count(); ++r) {
      ui::ReportRecord& record = records.Record(r);
      for (int c = 0; c < record.ItemCount(); ++c) {
        const ui::ReportRecordItem& item = record.Item(c);
        out += (c ? "|" : "") +
               (item.Caption().empty() ? item.Value().text_or_empty() : item.Caption());
      }
      out += "\n";
    }
    return out;
  }
  ui_test::TestHost host;
  ui::Form form{"frmTeste"};
  ui::ReportControl grid{&form, "rptLotes"};
};

TEST_F(LotGridsTest, PositionShowsOnlyPositiveWarehouses) {
  move("E", "IN", 1234.5, kMain, "2026-03-02 10:00");
  move("E", "IN", 2, kOther, "2026-03-02 10:00");
  move("S", "OUT", 2, kOther, "2026-03-03 10:00");
  Load_Lotes_Local(grid, "P1", "L1", "");
  EXPECT_EQ(shown(grid.Records()), "Principal|1.234,50\n");
  EXPECT_EQ(grid.Columns().Find(1)->Caption(), "Saldo");
  EXPECT_EQ(shown(grid.FooterRecords()), "|1.234,50\n");
  Load_Lotes_Local(grid, "P1", "L1", kOther);
  EXPECT_EQ(grid.Records().Count(), 0);
}

TEST_F(LotGridsTest, HistoryInDateOrderExitsFirstWithEntityAndTotals) {
  move("E", "IN", 10.125, kMain, "2026-03-02 10:00", "", "IT1");
  move("S", "OUT", 4, kMain, "2026-03-02 10:00", "FO1,OP1", "IT1");
  move("E", "IN", 1, kOther, "2026-03-01 09:00", ",OP2");
  Load_Lotes_Det(grid, "P1", "L1", "", "", "");
  EXPECT_EQ(shown(grid.Records()),
            "LOJA|01/03/2026|01/03/2026|1,00|-|Compra|123|Ordem de Produção\n"
            "PRINCIPAL|02/03/2026|01/03/2026|-|4,00|Venda|123|Nota Emitida\n"
            "PRINCIPAL|02/03/2026|01/03/2026|10,125|-|Compra|123|N/A\n");
  const ui::ReportRecord& footer = grid.FooterRecords().Record(0);
  EXPECT_EQ(footer.Item(3).Caption() + " " + footer.Item(4).Caption(), "11,125 4,00");

  Load_Lotes_Det(grid, "P1", "L1", "", "IT1", "");  // one inbound item's movements
  EXPECT_EQ(grid.Records().Count(), 2);
  Load_Lotes_Det(grid, "P1", "L1", kOther, "", "");
  EXPECT_EQ(grid.Records().Count(), 1);
}

}  // namespace
}  // namespace stock::test
