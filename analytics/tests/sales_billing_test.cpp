// The billing analyses of the information centre and of the analysis windows: sales against
// returns per period, by line of business and family, per product, the seller charts, the
// seller of the customer and the "Analisar" button.
#include <gtest/gtest.h>

#include "analytics/sales/Cls_Grafics_Qry_Faturamento.h"
#include "analytics/sales/billing_page.h"
#include "analytics/sales/frmEstatistica_Fat.h"
#include "analytics/sales/frmProduct_Analise_VendasFat.h"
#include "analytics/tests/sales_centre_support.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"

namespace analytics::sales_centre {
namespace {

class SalesBillingTest : public test::SalesCentreFixture {
 protected:
  void SetUp() override {
    SalesCentreFixture::SetUp();
    conn().execute_script(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000001', 'JOAO'),"
        " ('010010000002', 'MARIA');"
        "INSERT INTO Ramos (ramo_pkey, ramo_desc) VALUES ('R1', 'INDÚSTRIA');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_ramo_fkey,"
        " cust_sell_fkey) VALUES ('01000001', '000001', 'ALFA LTDA', 'ALFA', 'R1',"
        " '010010000002'), ('01000002', '000002', 'BETA SA', 'BETA', NULL, '010010000001');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc) VALUES ('01F1', 'PARAFUSOS');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey) VALUES"
        " ('PA', '10', 'PARAFUSO', '01F1'), ('PB', '20', 'PORCA', NULL);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo)"
        " VALUES ('01VEND', 'VEND', 'VENDA', 1, 0), ('01DEVO', 'DEVO', 'DEVOLUÇÃO', 0, 1);");
    // January: a sale of 100 (items 60 of PA and 40 of PB) and a return of 10 of PA; February
    // 2024: a sale of 50 of PB by another seller; a cancelled sale that counts nowhere.
    document("N1", "01000001", "010010000001", "2024-01-10 09:00", "01VEND", "4", "100");
    document("N2", "01000001", "010010000001", "2024-01-31 23:59:30", "01DEVO", "5", "10");
    document("N3", "01000002", "010010000002", "2024-02-29 12:00", "01VEND", "4", "50");
    document("N4", "01000002", "010010000002", "2024-02-10 12:00", "01VEND", "6", "999");
    line("L1", "N1", "PA", "6", "10");
    line("L2", "N1", "PB", "4", "10");
    line("L3", "N2", "PA", "1", "10");
    line("L4", "N3", "PB", "5", "10");
    line("L5", "N4", "PB", "1", "999");
  }
  void document(const char* key, const char* customer, const char* seller, const char* when,
                const char* movement, const char* status, const char* value) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
        " fiou_sell_fkey, fiou_date, fiou_moty_fkey, fiou_stat, fiou_valu) VALUES ($1, $1, $2,"
        " $3, $4::timestamp, $5, $6, $7::numeric)",
        {db::Value(key), db::Value(customer), db::Value(seller), db::Value(when),
         db::Value(movement), db::Value(status), db::Value(value)});
  }
  void line(const char* key, const char* doc, const char* product, const char* qty,
            const char* price) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_prod_bar__code, fiot_prod_desc, fiot_qty, fiot_unit_pric, fiot_prod_buy__pric)"
        " SELECT $1, $2, $3, prod_bar__code, prod_desc, $4::numeric, $5::numeric, 5 FROM"
        " Product WHERE prod_pkey = $3",
        {db::Value(key), db::Value(doc), db::Value(product), db::Value(qty), db::Value(price)});
  }
  static BillingFilter period() {
    BillingFilter f;
    f.start = vb::DateSerial(2024, 1, 1);
    f.end = vb::DateSerial(2024, 2, 29);
    return f;
  }
  static std::string rows(const ui::FlexGrid& g) {
    std::string out;
    for (int r = 1; r < g.Rows(); ++r) {
      for (int c = 0; c < g.Cols(); ++c) out += (c ? "|" : "") + g.TextMatrix(r, c);
      out += "\n";
    }
    return out;
  }
  ui::Form owner{"owner"};
  ui::FlexGrid grid{&owner, "grid"};
};

TEST_F(SalesBillingTest, SyntheticGridsCountSalesAgainstReturnsToTheLastInstantOfTheLastDay) {
  Cls_Grafics_Qry_Faturamento billing;
  billing.MontaGrid_Sintetico(PeriodLayout::Month, grid, period());
  EXPECT_EQ(grid.TextMatrix(0, 0), "MÊS");
  EXPECT_EQ(rows(grid),
            "01/2024|R$ 100,00|R$ 10,00|R$ 90,00\n"
            "02/2024|R$ 50,00|R$ 0,00|R$ 50,00\n"
            "TOTAL|R$ 150,00|R$ 10,00|R$ 140,00\n");
  BillingFilter f = period();
  f.family = "01F1";  // from the items of the family's products, no total row
  billing.MontaGrid_Sintetico(PeriodLayout::Year, grid, f);
  EXPECT_EQ(rows(grid), "2024|60,00|10,00|50,00\n");
}

TEST_F(SalesBillingTest, TheCustomersSellerRestrictsEveryAnalysisItCanReach) {
  BillingFilter f = period();
  f.seller = "010010000002";
  f.customer_seller = true;  // ALFA's seller: N1 and N2, though JOAO issued them
  Cls_Grafics_Qry_Faturamento billing;
  billing.MontaGrid_porFamilia(PeriodLayout::Year, grid, f);
  EXPECT_EQ(rows(grid),
            "NÃO CLASSIFICADOS|R$ 40,00|R$ 40,00\nPARAFUSOS|R$ 50,00|R$ 50,00\n"
            "TOTAL|R$ 90,00|R$ 90,00\n");
  billing.MontaGrid_PorRamoAtividade(PeriodLayout::Year, grid, period());
  EXPECT_EQ(rows(grid),
            "INDÚSTRIA|R$ 90,00|R$ 90,00\nNÃO CLASSIFICADOS|R$ 50,00|R$ 50,00\n"
            "TOTAL|R$ 140,00|R$ 140,00\n");
  BillingFilter days = period();
  days.end = vb::DateSerial(2024, 3, 3);  // 63 days
  host.answer(Cls_Grafics_Qry_Faturamento::kTooManyPeriods, ui::vbOK);
  billing.MontaGrid_porFamilia(PeriodLayout::Day, grid, days);
  EXPECT_EQ(grid.Rows(), 1);
}

// The direct-sale family is no family of the analysis, though its items were sold.
TEST_F(SalesBillingTest, TheFamilyGridLeavesOutTheDirectSaleFamily) {
  conn().execute_script(
      "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc) VALUES ('01999999', 'VENDA DIRETA');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey) VALUES"
      " ('PD', '30', 'AVULSO', '01999999');");
  line("L6", "N3", "PD", "1", "7");
  Cls_Grafics_Qry_Faturamento billing;
  billing.MontaGrid_porFamilia(PeriodLayout::Year, grid, period());
  EXPECT_EQ(rows(grid),
            "NÃO CLASSIFICADOS|R$ 90,00|R$ 90,00\nPARAFUSOS|R$ 50,00|R$ 50,00\n"
            "TOTAL|R$ 140,00|R$ 140,00\n");
}

TEST_F(SalesBillingTest, ProductGridsRankWhatWasSold) {
  Cls_Grafics_Qry_Faturamento billing;
  billing.MontaGrid_TopN(grid, period());
  EXPECT_EQ(rows(grid),
            "PORCA|20|9,000|R$ 90,00|60,0%|R$ 45,00|R$ 45,00|50,0%\n"
            "PARAFUSO|10|6,000|R$ 60,00|40,0%|R$ 30,00|R$ 30,00|50,0%\n"
            "TOTAL GERAL||15,000|R$ 150,00|100,0%|R$ 75,00|R$ 75,00|50,0%\n");
  billing.MontaGrid_Produto(grid, period(), 0);  // by code
  EXPECT_EQ(grid.TextMatrix(1, 0), "10");
  billing.MontaGrid_Curva_ABC(grid, period(), 10);  // total sold, highest first
  EXPECT_EQ(grid.TextMatrix(1, 1), "PORCA");
  EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 0), "TOTAL:");
}

TEST_F(SalesBillingTest, TheSellerChartDrawsEverySellerAndTheTotal) {
  ui::Chart chart(&owner, "chart");
  Cls_Grafics_Qry_Faturamento billing;
  billing.ChartControl(&chart);
  billing.TipoGrafico(4);
  billing.ShowGraph(true, true, true, period());
  ASSERT_EQ(chart.SeriesCount(), 3);
  EXPECT_EQ(chart.Series(0).name, "TOTAL");
  EXPECT_EQ(chart.Series(1).name, "JOAO");
  EXPECT_EQ(chart.Series(1).points.at(0).value, 90);
  EXPECT_TRUE(chart.ShowLegend());
  billing.TipoGrafico(1);
  billing.ShowGraph(false, true, true, period());  // no total series
  EXPECT_TRUE(chart.Series(2).points.empty());
  EXPECT_EQ(chart.Series(1).points.size(), 2u);
  billing.TipoGrafico(0);
  BillingFilter days = period();
  days.end = vb::DateSerial(2024, 1, 12);
  billing.ShowGraph(true, true, true, days);  // only the days with movement
  EXPECT_EQ(chart.Series(1).points.size(), 1u);
  billing.ShowGraph(true, true, true, days, true);  // every day of the range, at zero
  ASSERT_EQ(chart.Series(1).points.size(), 12u);
  EXPECT_EQ(chart.Series(1).points[9].value, 100);
  EXPECT_EQ(chart.Series(1).points[0].value, 0);
}

TEST_F(SalesBillingTest, AnalisarOpensTheAuditOfTheLinesPeriodOnlyWithoutFilters) {
  vb::DateTime first, last;
  ASSERT_TRUE(BillingPage::LinePeriod("MÊS", "02/2024", first, last));
  EXPECT_EQ(first, vb::DateSerial(2024, 2, 1));
  EXPECT_EQ(last, vb::DateSerial(2024, 2, 29));
  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
      " fuse_pkey FROM VOQ_Function_Security WHERE fuse_menu = 'mnuSellHistorico'",
      {db::Value(Session().UserKey)});
  frmEstatistica_Fat& f = Forms().get<frmEstatistica_Fat>();
  f.Show();
  BillingPage& b = f.billing();
  f.tabAnalise.SetTab(frmEstatistica_Fat::kTabFaturamento);
  b.cboFat_TipoAnalise.SetListIndex(1);
  b.dtpFat_EmissaoInicio.SetValue(vb::DateSerial(2024, 1, 1));
  b.dtpFat_EmissaoFinal.SetValue(vb::DateSerial(2024, 2, 29));
  b.cmdFat_RefreshGrid_Click();
  b.flxFat_Grid.SetRow(2);
  b.perFat_Clientes.AddEntry("01000001", "ALFA");
  host.answer(BillingPage::kFilteredAudit, ui::vbOK);
  b.tbrFat_Toolbar.user_click("Auditar");
  b.flxFat_Grid.SetRow(3);  // the total row: nothing
  b.tbrFat_Toolbar.user_click("Auditar");

  b.cboFat_TipoAnalise.SetListIndex(9);  // Top N: the product window of the line's code
  b.cmdFat_RefreshGrid_Click();
  b.flxFat_Grid.SetRow(1);
  std::string shown;
  host.on_modal<frmProduct_Analise_VendasFat>([&](frmProduct_Analise_VendasFat& w) {
    shown = w.panProd_Desc.Caption();
    w.Unload();
  });
  b.tbrFat_Toolbar.user_click("Auditar");
  EXPECT_EQ(shown, "PARAFUSO");  // ALFA bought only PA and PB; PA sold 60
  Forms().unload<frmEstatistica_Fat>();
}

TEST_F(SalesBillingTest, TheProductWindowAnalysesTheProductsItems) {
  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
      " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'MOSTRAR TODOS"
      " VENDEDORES' AND fuse_menu = 'mnuSellHistorico'",
      {db::Value(Session().UserKey)});
  frmProduct_Analise_VendasFat w;
  w.CurrentKey("PA");
  w.Show();
  BillingPage& b = w.billing();
  b.dtpFat_EmissaoInicio.SetValue(vb::DateSerial(2024, 1, 1));
  b.dtpFat_EmissaoFinal.SetValue(vb::DateSerial(2024, 2, 29));
  w.tabVendas.SetTab(SalesAnalysisForm::kTabFaturamento);
  b.cboFat_TipoAnalise.SetListIndex(1);
  b.cmdFat_RefreshGrid_Click();
  EXPECT_EQ(rows(b.flxFat_Grid), "01/2024|60,00|10,00|50,00\n");
  b.cboFat_TipoAnalise.SetListIndex(5);
  b.cmdFat_RefreshGrid_Click();
  EXPECT_EQ(rows(b.flxFat_Grid), "INDÚSTRIA|R$ 50,00|R$ 50,00\nTOTAL|R$ 50,00|R$ 50,00\n");
}

}  // namespace
}  // namespace analytics::sales_centre
