// The supplier record's purchase history: the last 20 purchase item lines of invoices or of
// orders of the supplier shown, only of purchase movement types, formatted per column; loading
// a supplier empties the grid and both options.
#include <gtest/gtest.h>

#include "registers/tests/supplier_record_fixture.h"

namespace supplier_record_test {
namespace {

class SupplierHistoryTest : public SupplierRecordTest {
 protected:
  void SetUp() override {
    SupplierRecordTest::SetUp();
    add_supplier("000001", "ACME");
    add_supplier("000002", "OUTRO");
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_compra) VALUES ('COMPRA', 1), ('REMESSA', 0)");
  }
  // An inbound item line entered `day` days into 2026 (a document per day and type).
  void invoice_line(int day, const char* desc, const char* type = "COMPRA",
                    const char* supplier = "01000001", const char* qty = "2",
                    const char* price = "1234.5") {
    const std::string doc = std::string(supplier) + type + std::to_string(day);
    conn().execute(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_moty_fkey,"
        " fiin_in___date) VALUES ($1, $2, $3, $4, DATE '2026-01-01' + $5::int + time '10:00')"
        " ON CONFLICT DO NOTHING",
        {db::Value(doc), db::Value(std::to_string(100 + day)), db::Value(supplier), db::Value(type),
         db::Value(day)});
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_desc, fiit_qty,"
        " fiit_unit_pric, fiit_unit_cust) VALUES ($1, $2, $3::numeric, $4::numeric, 1.25)",
        {db::Value(doc), db::Value(desc), db::Value(qty), db::Value(price)});
  }
  static std::string row(ui::ReportControl& grid, int r) {
    std::string out;
    ui::ReportRecord& record = grid.Records().Record(r);
    for (int i = 0; i < record.ItemCount(); ++i) out += (i ? "|" : "") + record.Item(i).Caption();
    return out;
  }
  static std::string headers(ui::ReportControl& grid) {
    std::string out;
    for (int i = 0; i < grid.Columns().Count(); ++i)
      out += (i ? "|" : "") + grid.Columns().Column(i).Caption() + ":" +
             std::to_string(grid.Columns().Column(i).Width());
    return out;
  }
};

TEST_F(SupplierHistoryTest, InvoicesShowTheLatestTwentyPurchaseLinesFormatted) {
  for (int day = 1; day <= 22; ++day) invoice_line(day, "PARAFUSO");
  invoice_line(22, "ARRUELA");                      // a second line of the newest document
  invoice_line(22, "ARRUELA");                      // identical: merged
  invoice_line(30, "REMESSA", "REMESSA");           // not a purchase
  invoice_line(31, "OUTRO", "COMPRA", "01000002");  // another supplier's
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("01000001"));
  EXPECT_EQ(f->rptHistorico.Records().Count(), 0);
  f->tabDistributor.user_select_tab(4);
  f->optHistorico_NF_Compra.user_click();
  EXPECT_EQ(f->lblHistorico.Caption(), "Últimos 20 lançamentos de: Notas Fiscais de Compra");
  EXPECT_EQ(headers(f->rptHistorico),
            "Entrada:13|Nota:13|Produto ou Serviço:25|Qtde:10|Unitário:13|Total Produto:14|"
            "Custo Unit:12");
  ASSERT_EQ(f->rptHistorico.Records().Count(), 20);
  EXPECT_EQ(row(f->rptHistorico, 0),
            "23/01/2026|122|ARRUELA|2,000|R$ 1.234,50|R$ 2.469,00|R$ 1,25");
  EXPECT_EQ(row(f->rptHistorico, 1),
            "23/01/2026|122|PARAFUSO|2,000|R$ 1.234,50|R$ 2.469,00|R$ 1,25");
  EXPECT_EQ(row(f->rptHistorico, 19).substr(0, 14), "05/01/2026|104");
  EXPECT_EQ(f->rptHistorico.Columns().Column(3).Alignment(), ui::vbRightJustify);
  EXPECT_EQ(f->rptHistorico.Columns().Column(0).Alignment(), ui::vbCenter);

  // Loading a supplier, even the same one, empties the grid and unselects the options.
  ASSERT_TRUE(f->VoqLoad("01000001"));
  EXPECT_EQ(f->rptHistorico.Records().Count(), 0);
  EXPECT_EQ(f->rptHistorico.Columns().Count(), 0);
  EXPECT_FALSE(f->optHistorico_NF_Compra.Value());
  ASSERT_TRUE(f->VoqLoad("01000002"));
  f->optHistorico_NF_Compra.user_click();
  EXPECT_EQ(f->rptHistorico.Records().Count(), 1);
}

TEST_F(SupplierHistoryTest, OrdersShowPurchaseOrderLinesAndASupplierWithoutAnyShowsNone) {
  conn().execute(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey, buyo_moty_fkey,"
      " buyo_regi_date) VALUES ('P1', '5001', '01000001', 'COMPRA', '2026-02-03 09:00'),"
      " ('P2', '5002', '01000001', 'REMESSA', '2026-02-04'),"
      " ('P3', '5003', '01000001', 'COMPRA', NULL)");
  conn().execute(
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_desc, buoi_qty,"
      " buoi_unit_pric) VALUES ('I1', 'P1', 'CANO', 1.5, 10), ('I2', 'P2', 'LUVA', 1, 1),"
      " ('I3', 'P3', 'TUBO', 3, 2)");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("01000001"));
  f->tabDistributor.user_select_tab(4);
  f->optHistorico_PC.user_click();
  EXPECT_EQ(f->lblHistorico.Caption(), "Últimos 20 lançamentos de: Pedidos de Compra");
  EXPECT_EQ(headers(f->rptHistorico),
            "Emissão:14|Nota:14|Produto ou Serviço:30|Qtde:12|Unitário:15|Total Produto:15");
  ASSERT_EQ(f->rptHistorico.Records().Count(), 2);
  EXPECT_EQ(row(f->rptHistorico, 0), "03/02/2026|5001|CANO|1,500|R$ 10,00|R$ 15,00");
  EXPECT_EQ(row(f->rptHistorico, 1), "|5003|TUBO|3,000|R$ 2,00|R$ 6,00");  // no date: last

  ASSERT_TRUE(f->VoqLoad("01000002"));
  f->optHistorico_PC.user_click();
  EXPECT_EQ(f->rptHistorico.Records().Count(), 0);
  EXPECT_EQ(f->rptHistorico.Columns().Count(), 6);
}

}  // namespace
}  // namespace supplier_record_test
