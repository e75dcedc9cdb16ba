// The billing analyses of the information centre and of the analysis windows: sales against
// returns per period, by line of business and family, per product, the seller charts, the
// seller of the customer and the "Analisar" button.
#include <gtest/gtest.h>

#include "analytics/screens/sales/Cls_Grafics_Qry_Faturamento.h"
#include "analytics/screens/sales/billing_page.h"
#include "analytics/screens/sales/frmEstatistica_Fat.h"
#include "analytics/screens/sales/frmProduct_Analise_VendasFat.h"
#include "analytics/tests/sales_centre_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"

namespace analytics::sales_centre {
namespace {

// Checks the billing grids and charts against four small invoices whose sums can be done by hand.
// Tests add rows for special cases, start from the filter of period(), let
// Cls_Grafics_Qry_Faturamento fill a bare grid or chart, and compare the displayed text or the
// chart data; the last two reach the analyses through the windows. Amounts have two sources, the
// value stored on the document and the quantity times price of its items, and restricting to a
// family switches from the first to the second. Both therefore have to agree when the base data
// changes.
class SalesBillingTest : public test::SalesCentreFixture {
 protected:
  void SetUp() override {
    SalesCentreFixture::SetUp();
    // The sellers are crossed: ALFA belongs to MARIA but is invoiced by JOAO, and BETA the other
    // way round, so filtering by the customer's seller and by the issuing seller gives different
    // results. BETA has no line of business and PB no family, which feeds the unclassified cases.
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
  // The value is passed in, not computed from items, so a document without lines, such as N5 in
  // some tests, still counts where documents are summed.
  void document(const char* key, const char* customer, const char* seller, const char* when,
                const char* movement, const char* status, const char* value) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
        " fiou_sell_fkey, fiou_date, fiou_moty_fkey, fiou_stat, fiou_valu) VALUES ($1, $1, $2,"
        " $3, $4::timestamp, $5, $6, $7::numeric)",
        {db::Value(key), db::Value(customer), db::Value(seller), db::Value(when),
         db::Value(movement), db::Value(status), db::Value(value)});
  }
  // Code and description are copied from Product at this moment. A product key that is not there
  // selects no row, so nothing is inserted and no error is raised.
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
  // Leaves out the header row but includes hidden columns, which is why the lines of a pivot end
  // with the key, or with a bare separator where the key is empty.
  static std::string rows(const ui::FlexGrid& g) {
    std::string out;
    for (int r = 1; r < g.Rows(); ++r) {
      for (int c = 0; c < g.Cols(); ++c) out += (c ? "|" : "") + g.TextMatrix(r, c);
      out += "\n";
    }
    return out;
  }
  // The grid is given the address of owner, so owner has to be declared first: members are built
  // in this order and destroyed in reverse.
  ui::Form owner{"owner"};
  ui::FlexGrid grid{&owner, "grid"};
};

TEST_F(SalesBillingTest, SyntheticGridsCountSalesAgainstReturnsToTheLastInstantOfTheLastDay) {
  // Nine tenths of a cent more in February: the rows show it rounded, the differences and the
  // TOTAL row add the amounts cut to the cent.
  document("N5", "01000002", "010010000002", "2024-02-29 13:00", "01VEND", "4", "0.009");
  Cls_Grafics_Qry_Faturamento billing;
  billing.MontaGrid_Sintetico(PeriodLayout::Month, grid, period());
  EXPECT_EQ(grid.TextMatrix(0, 0), "MÊS");
  // February adds up to 50.009: shown as 50,01, but taken as 50.00 in its difference and in the
  // total, 100.00 + 50.00. The cancelled 999 of N4 is absent.
  EXPECT_EQ(rows(grid),
            "01/2024|R$ 100,00|R$ 10,00|R$ 90,00\n"
            "02/2024|R$ 50,01|R$ 0,00|R$ 50,00\n"
            "TOTAL|R$ 150,00|R$ 10,00|R$ 140,00\n");
  BillingFilter none = period();
  none.start = none.end = vb::DateSerial(2024, 3, 1);
  billing.MontaGrid_Sintetico(PeriodLayout::Day, grid, none);
  EXPECT_EQ(rows(grid), "TOTAL|R$ 0,00|R$ 0,00|R$ 0,00\n");
}

TEST_F(SalesBillingTest, PerProductGridsSumTheItemsOfTheProductOrOfTheFamily) {
  Cls_Grafics_Qry_Faturamento billing;
  BillingFilter f = period();
  f.product = "PA";
  f.family = "01F1";  // the kind decides which of the two restricts the items
  billing.MontaGrid_porProduto(Cls_Grafics_Qry_Faturamento::kProduto, PeriodLayout::Day, grid, f);
  EXPECT_EQ(grid.TextMatrix(0, 0), "DIA");
  EXPECT_EQ(rows(grid), "10/01/2024|60,00|0,00|60,00\n31/01/2024|0,00|10,00|-10,00\n");
  f.product = "PB";
  // The kind is now the family, so the product PB is ignored: 01F1 holds just PA, and the year
  // reads 60 - 10 = 50. Going by the product would have given PB's sales of 40 + 50 = 90.
  billing.MontaGrid_porProduto(Cls_Grafics_Qry_Faturamento::kFamilia, PeriodLayout::Year, grid, f);
  EXPECT_EQ(rows(grid), "2024|60,00|10,00|50,00\n");
  // The synthetic grid of a family is that family's items, without a total row.
  BillingFilter family = period();
  family.family = "01F1";
  billing.MontaGrid_Sintetico(PeriodLayout::Year, grid, family);
  EXPECT_EQ(rows(grid), "2024|60,00|10,00|50,00\n");
}

TEST_F(SalesBillingTest, PivotsHaveAColumnPerPeriodWithMovementAndTheKeyHidden) {
  Cls_Grafics_Qry_Faturamento billing;
  billing.MontaGrid_PorRamoAtividade(PeriodLayout::Day, grid, period());
  EXPECT_EQ(grid.TextMatrix(0, 0), "Ramo de Atividade");
  EXPECT_EQ(grid.TextMatrix(0, 1), "10/01/2024");
  // Three days have movement, 10/01, 31/01 and 29/02, so the key falls in column 4, without
  // heading and with width 0. The cancelled N4 opens no column for 10/02.
  EXPECT_EQ(grid.TextMatrix(0, 4), "");
  EXPECT_EQ(grid.ColWidth(4), 0);
  EXPECT_EQ(grid.ColWidth(1), 1300);
  EXPECT_EQ(rows(grid),
            "INDÚSTRIA|R$ 100,00|-R$ 10,00|R$ 0,00|R1\n"
            "NÃO CLASSIFICADOS|R$ 0,00|R$ 0,00|R$ 50,00|\n"
            "TOTAL|R$ 100,00|-R$ 10,00|R$ 50,00|\n");

  // The family of the items: a product without a family belongs to none; the customer's
  // seller reaches the grid.
  BillingFilter f = period();
  f.seller = "010010000002";
  f.customer_seller = true;  // ALFA's seller: N1 and N2, though JOAO issued them
  // PA sold 60 less 10 returned leaves 50, and the 40 of PB is dropped for want of a family. Going
  // by the issuing seller would leave MARIA's N3, whose item has no family, and no 50 at all.
  billing.MontaGrid_porFamilia(PeriodLayout::Year, grid, f);
  EXPECT_EQ(grid.TextMatrix(0, 0), "Família");
  EXPECT_EQ(rows(grid), "PARAFUSOS|R$ 50,00|01F1\nTOTAL|R$ 50,00|\n");

  // Nothing in the period: no period column, the unclassified and total rows.
  BillingFilter none = period();
  none.start = none.end = vb::DateSerial(2024, 3, 1);
  billing.MontaGrid_PorRamoAtividade(PeriodLayout::Month, grid, none);
  // The two columns that remain are the name and the hidden key.
  EXPECT_EQ(grid.Cols(), 2);
  EXPECT_EQ(rows(grid), "NÃO CLASSIFICADOS|\nTOTAL|\n");
}

// A family's cells are cut to the cent, its total row is not; the direct-sale family never
// counts.
TEST_F(SalesBillingTest, TheFamilyGridCutsItsCellsButNotItsTotal) {
  // PF points to family 01F9, which has no row in FamilyL3: its line in the grid has a blank name
  // but keeps the key.
  conn().execute_script(
      "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc) VALUES ('01999999', 'VENDA DIRETA'),"
      " ('01F2', 'ARRUELAS');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey) VALUES"
      " ('PD', '30', 'AVULSO', '01999999'), ('PE', '40', 'ARRUELA', '01F2'),"
      " ('PF', '50', 'SEM CADASTRO', '01F9');");
  line("L6", "N3", "PD", "1", "7");
  line("L7", "N3", "PE", "1", "0.005");
  line("L8", "N3", "PF", "1", "0.005");
  Cls_Grafics_Qry_Faturamento billing;
  billing.MontaGrid_porFamilia(PeriodLayout::Year, grid, period());
  // Two amounts of 0.005 are each cut to 0,00 in their cells, while the total adds them whole: 50
  // + 0.005 + 0.005 = 50,01. The 7 of PD appears neither as a row nor in the total.
  EXPECT_EQ(rows(grid),
            "PARAFUSOS|R$ 50,00|01F1\nARRUELAS|R$ 0,00|01F2\n|R$ 0,00|01F9\nTOTAL|R$ 50,01|\n");
}

TEST_F(SalesBillingTest, SixtyThreePeriodsWithMovementAreRefused) {
  // One document a day, from 2 January to 4 March 2023. The filter is moved to 2023, which keeps
  // the fixture's own documents out, and 62 day columns plus name and key make 64.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey, fiou_date, fiou_moty_fkey,"
      " fiou_stat, fiou_valu) SELECT 'G' || i, '01000001', '2023-01-01'::timestamp + i *"
      " interval '1 day', '01VEND', '4', 1 FROM generate_series(1, 62) AS i");
  BillingFilter year = period();
  year.start = vb::DateSerial(2023, 1, 1);
  year.end = vb::DateSerial(2023, 12, 31);
  Cls_Grafics_Qry_Faturamento billing;
  billing.MontaGrid_PorRamoAtividade(PeriodLayout::Day, grid, year);  // 62 days: built
  EXPECT_EQ(grid.Cols(), 64);
  document("G63", "01000001", "", "2023-06-01 10:00", "01VEND", "4", "1");
  // The reply is registered before the call that brings up the message. The refusal also wipes the
  // grid built just above, leaving a blank header and two columns, so the 62-day figures do not
  // linger.
  host.answer(Cls_Grafics_Qry_Faturamento::kTooManyPeriods, ui::vbOK);
  billing.MontaGrid_PorRamoAtividade(PeriodLayout::Day, grid, year);
  EXPECT_EQ(grid.Cols(), 2);
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(grid.TextMatrix(0, 0), "");
}

TEST_F(SalesBillingTest, TopNCostsTheProductsAtTheirAveragePurchasePrice) {
  // PA bought at 3 and 5; PB never. A shipment that is no sale counts as well.
  conn().execute_script(
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_date) VALUES ('E1', '2023-05-01');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,"
      " fiit_unit_pric) VALUES ('E1', 'PA', 1, 3), ('E1', 'PA', 1, 5);"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo) VALUES"
      " ('01REME', 'REME', 'REMESSA', 0, 0);");
  document("N6", "01000002", "010010000002", "2024-02-01 08:00", "01REME", "4", "10");
  line("L6", "N6", "PA", "1", "10");
  Cls_Grafics_Qry_Faturamento billing;
  // PA counts 6 sold plus 1 shipped, 7 in all; the returned unit is neither added nor taken off.
  // Its mean purchase price is (3 + 5) / 2 = 4, so the cost is 28, the profit 70 - 28 = 42 and the
  // margin 60. PB was never bought, which makes its cost 0 and its margin 100. Shares are of the
  // 160 sold, 90 / 160 = 56,25 %, with the larger value first.
  billing.MontaGrid_TopN(grid, period());
  EXPECT_EQ(rows(grid),
            "PORCA|20|9,00|90,00|56,25 %|0,00|90,00|100,00\n"
            "PARAFUSO|10|7,00|70,00|43,75 %|28,00|42,00|60,00\n"
            "TOTAL GERAL||16,00|R$ 160,00|100,00 %|R$ 28,00|R$ 132,00|82,50 %\n");
  EXPECT_EQ(grid.cell(3, 0).back_color, ui::RGB(192, 255, 192));
  EXPECT_TRUE(grid.cell(3, 7).bold);
  EXPECT_TRUE(grid.Visible());

  BillingFilter none = period();
  none.start = none.end = vb::DateSerial(2024, 3, 1);
  billing.MontaGrid_TopN(grid, none);
  // An empty period leaves the header alone, with no total row, unlike the ABC curve, which keeps
  // its total at zero.
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(grid.TextMatrix(0, 7), "% Mrg Lucro");
  EXPECT_TRUE(grid.Visible());
}

// Nothing sold at a price, or at no quantity: shares, margins and averages are 0, never a
// division error.
TEST_F(SalesBillingTest, ProductGridsOfNothingSoldAtAPriceShowZeros) {
  document("N7", "01000001", "010010000001", "2024-03-05 10:00", "01VEND", "4", "0");
  line("L7", "N7", "PA", "2", "0");
  line("L8", "N7", "PB", "0", "5");
  BillingFilter march = period();
  march.start = march.end = vb::DateSerial(2024, 3, 5);
  Cls_Grafics_Qry_Faturamento billing;
  // The zero divisors differ: PA has units but no value, PB has no units, and the overall value is
  // 0 as well. The share in the total row still reads 100,00 %, so it does not depend on that
  // division.
  billing.MontaGrid_TopN(grid, march);
  EXPECT_EQ(rows(grid),
            "PARAFUSO|10|2,00|0,00|0,00 %|0,00|0,00|0,00\n"
            "PORCA|20|0,00|0,00|0,00 %|0,00|0,00|0,00\n"
            "TOTAL GERAL||2,00|R$ 0,00|100,00 %|R$ 0,00|R$ 0,00|0,00 %\n");
  billing.MontaGrid_Produto(grid, march, 0);
  EXPECT_EQ(rows(grid), "10|PARAFUSO|2,00|0,00|0,00\n20|PORCA|0,00|0,00|0,00\n");
  billing.MontaGrid_Curva_ABC(grid, march, 0);
  EXPECT_EQ(rows(grid), "||||TOTAL:|0,00|0,00 %|\n");
}

TEST_F(SalesBillingTest, TheAbcCurveMarksUpTheStockCostAndTheProductsGridShowsTheInvoicedNames) {
  // Only PA's January item has a stock movement, at an average cost of 8; PB's items count in
  // the total sold, not as rows.
  conn().execute_script(
      "INSERT INTO Kardex (kard_pkey, kard_custo_medio) VALUES (7001, 8);"
      "UPDATE Fiscal_Document_Out_Item SET fiot_kard_fkey = '7001',"
      " fiot_prod_desc = 'PARAFUSO ANTIGO' WHERE fiot_pkey = 'L1';");
  Cls_Grafics_Qry_Faturamento billing;
  // The markup is on cost, (10 - 8) / 8 = 25 %, and PA's share is 60 of the 150 sold, 40 %. The
  // total sets all 150 against the known stock cost of 6 x 8 = 48: (150 - 48) / 48 = 212,50 %. The
  // name shown is the one in Product, not the changed one on the item.
  billing.MontaGrid_Curva_ABC(grid, period(), 0);
  EXPECT_EQ(rows(grid),
            "10|PARAFUSO|6,00|10,00|8,00|60,00|25,00 %|40,00 %\n"
            "||||TOTAL:|150,00|212,50 %|\n");
  EXPECT_EQ(grid.cell(2, 0).back_color, ui::RGB(192, 192, 192));
  EXPECT_FALSE(grid.cell(2, 0).bold);
  EXPECT_TRUE(grid.cell(2, 5).bold);

  billing.MontaGrid_Produto(grid, period(), 0);  // by code, as invoiced
  EXPECT_EQ(rows(grid), "10|PARAFUSO ANTIGO|6,00|10,00|60,00\n20|PORCA|9,00|10,00|90,00\n");

  BillingFilter none = period();
  none.start = none.end = vb::DateSerial(2024, 3, 1);
  billing.MontaGrid_Curva_ABC(grid, none, 0);
  EXPECT_EQ(rows(grid), "||||TOTAL:|0,00|0,00 %|\n");
}

TEST_F(SalesBillingTest, ShowGraphNeedsAChartAndAKindFromZeroToFive) {
  Cls_Grafics_Qry_Faturamento billing;
  // Gives the description of the error raised, or an empty text when the chart is drawn, so one
  // comparison serves both outcomes.
  const auto error_of = [&] {
    try {
      billing.ShowGraph(true, true, true, period());
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), -1);
      EXPECT_EQ(e.source(), "Cls_Grafics_Faturamento.ShowGraph()");
      return e.description();
    }
    return std::string();
  };
  EXPECT_EQ(error_of(),
            "Nenhum controle MSCHART foi especificado na propriedade \"ChartControl\".");
  ui::Chart chart(&owner, "chart");
  billing.ChartControl(&chart);
  EXPECT_EQ(error_of(), "");  // never set: by day
  EXPECT_EQ(billing.ChartData().at(0).label, "10/01/2024");
  // The nearest values outside the range. Setting them raises nothing; the kind is refused when
  // the chart is drawn.
  for (int kind : {-1, 6}) {
    billing.TipoGrafico(kind);
    EXPECT_EQ(error_of(),
              "Nenhum tipo de gráfico foi especificado na propriedade \"TipoGrafico\".");
  }
}

TEST_F(SalesBillingTest, BillingChartsFillOnlyTheSeriesAskedFor) {
  ui::Chart chart(&owner, "chart");
  Cls_Grafics_Qry_Faturamento billing;
  billing.ChartControl(&chart);
  billing.TipoGrafico(2);
  billing.ShowGraph(false, false, true, period());  // sales only
  ASSERT_EQ(billing.ChartData().size(), 1u);
  const ChartRow& year = billing.ChartData()[0];
  EXPECT_EQ(year.label, "Ano 2024");
  EXPECT_FALSE(year.cells[0]);
  // The cells are returns, sales and balance, in that order. A series not asked for is empty, not
  // zero, but keeps its place in the chart, so sales stay at index 1.
  EXPECT_EQ(year.cells[1], 150);
  EXPECT_FALSE(year.cells[2]);
  ASSERT_EQ(chart.SeriesCount(), 3);
  EXPECT_TRUE(chart.Series(0).points.empty());
  EXPECT_FALSE(chart.Series(1).labels_visible);
  EXPECT_FALSE(chart.ShowLegend());

  // A family's chart sums its items; the seller condition is left to the filter.
  BillingFilter family = period();
  family.family = "01F1";
  // MARIA's key has no effect here: the 60 and the 10 come from documents JOAO issued. For a
  // family, a seller restriction has to be set in the filter.
  billing.ShowGraph(true, true, true, family, "010010000002",
                    Cls_Grafics_Qry_Faturamento::kFamilia);
  EXPECT_EQ(billing.ChartData()[0].cells, (std::vector<std::optional<double>>{10, 60, 50}));
  // The documents of the seller: MARIA's February sale.
  billing.ShowGraph(true, true, true, period(), "010010000002");
  EXPECT_EQ(billing.ChartData()[0].cells, (std::vector<std::optional<double>>{0, 50, 50}));

  billing.TipoGrafico(0);
  BillingFilter days = period();
  days.end = vb::DateSerial(2024, 1, 12);
  // The last argument adds the days without movement, so 1 to 12 January give 12 points and the
  // sale of the 10th sits at index 9.
  billing.ShowGraph(true, true, true, days, {}, -1, true);  // every day of the range, at zero
  ASSERT_EQ(chart.Series(1).points.size(), 12u);
  EXPECT_EQ(chart.Series(1).points[9].value, 100);
  EXPECT_EQ(chart.Series(1).points[0].value, 0);

  BillingFilter none = period();
  none.start = none.end = vb::DateSerial(2024, 3, 1);
  billing.ShowGraph(true, true, true, none);  // one row, all empty
  ASSERT_EQ(billing.ChartData().size(), 1u);
  EXPECT_EQ(billing.ChartData()[0].cells, std::vector<std::optional<double>>(3));
}

TEST_F(SalesBillingTest, TheSellerChartDrawsEverySellerWithinTheTotalOfAll) {
  // A printed return counts against its seller's sales once, never also as a sale.
  document("N5", "01000002", "010010000002", "2024-02-15 12:00", "01DEVO", "4", "20");
  conn().execute("INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000003', 'ANA')");
  ui::Chart chart(&owner, "chart");
  Cls_Grafics_Qry_Faturamento billing;
  billing.ChartControl(&chart);
  billing.TipoGrafico(4);
  // The three series flags are all off and the chart is still drawn, so they do not apply to this
  // kind. Cells are the total followed by one per seller, sales less returns: 100 - 10 = 90 for
  // JOAO in January, 50 - 20 = 30 for MARIA in February. ANA, with no documents, gets zeros.
  billing.ShowGraph(false, false, false, period());
  using Cells = std::vector<std::optional<double>>;
  ASSERT_EQ(billing.ChartData().size(), 2u);
  EXPECT_EQ(billing.ChartData()[0].label, "01/2024");
  EXPECT_EQ(billing.ChartData()[0].cells, (Cells{90, 90, 0, 0}));
  EXPECT_EQ(billing.ChartData()[1].cells, (Cells{30, 0, 30, 0}));
  ASSERT_EQ(chart.SeriesCount(), 4);
  EXPECT_EQ(chart.Series(0).name, "TOTAL");
  EXPECT_EQ(chart.Series(1).name, "JOAO");
  EXPECT_EQ(chart.Series(3).name, "ANA");
  EXPECT_TRUE(chart.ShowLegend());
  EXPECT_TRUE(chart.LegendAtBottom());
  EXPECT_EQ(chart.LegendFontSize(), 8);

  // One seller: its series alone, the total still of every seller; by year the bare year.
  billing.TipoGrafico(5);
  billing.ShowGraph(true, true, true, period(), "010010000002");
  ASSERT_EQ(chart.SeriesCount(), 2);
  EXPECT_EQ(chart.Series(1).name, "MARIA");
  EXPECT_EQ(billing.ChartData()[0].label, "2024");
  // The total covers both sellers, 90 + 30 = 120, beside MARIA's own 50 - 20 = 30.
  EXPECT_EQ(billing.ChartData()[0].cells, (Cells{120, 30}));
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
  // Row 1 is January, row 2 February and row 3 the total. The customer is added after the grid was
  // filled, and the click still meets the message, so the filters are looked at when the button is
  // pressed.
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
  // The handler has to be in place before the click. It copies the caption while the window
  // exists, then unloads it so that the modal call can end.
  host.on_modal<frmProduct_Analise_VendasFat>([&](frmProduct_Analise_VendasFat& w) {
    shown = w.panProd_Desc.Caption();
    w.Unload();
  });
  b.tbrFat_Toolbar.user_click("Auditar");
  EXPECT_EQ(shown, "PARAFUSO");  // ALFA bought only PA and PB; PA sold 60
  // This form comes from the registry, unlike the product window the next test builds as a local,
  // so it does not go away at the end of the scope and is unloaded here.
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
  // PA moved only in January: February gets no row, and a single product's grid has no total.
  EXPECT_EQ(rows(b.flxFat_Grid), "01/2024|60,00|10,00|50,00\n");
  b.cboFat_TipoAnalise.SetListIndex(5);
  b.cmdFat_RefreshGrid_Click();
  // ALFA's 60 - 10 = 50 falls under its line of business. BETA bought no PA, yet the unclassified
  // row stays, at zero.
  EXPECT_EQ(rows(b.flxFat_Grid),
            "INDÚSTRIA|R$ 50,00|R1\nNÃO CLASSIFICADOS|R$ 0,00|\nTOTAL|R$ 50,00|\n");
  // The chart of the product's items by month.
  b.cboFat_TipoAnalise_Graph.SetListIndex(1);
  b.RefreshBillingChart();
  ASSERT_EQ(b.mscFat_Graphic.SeriesCount(), 3);
  ASSERT_EQ(b.mscFat_Graphic.Series(1).points.size(), 1u);
  EXPECT_EQ(b.mscFat_Graphic.Series(1).points[0].value, 60);
}

}  // namespace
}  // namespace analytics::sales_centre
