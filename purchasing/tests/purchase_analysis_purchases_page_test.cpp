// The purchase analysis's "Compras" page: purchases against purchase returns per period in the
// synthetic grid and the chart, which documents count, the period and supplier conditions, the
// chart's series and layouts, and the printing of both.
#include <gtest/gtest.h>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "purchasing/screens/supplier_rating/Cls_Grafics_Qry_Compras.h"
#include "purchasing/screens/supplier_rating/frmDistributor_Analise_ComprasFat.h"
#include "purchasing/tests/ipe_fixture.h"

namespace purchasing {
namespace {

// Seeds two suppliers and four movement types, then drives the analysis form by its controls and
// compares whole grids and chart series as text. The tests share one set of documents whose dates
// and types sit on both sides of the filters, so a wrongly counted document changes a sum. The
// order of calls matters: the supplier key is set before the form is shown, the page is entered
// before its dates are set, and a refresh or a change of analysis type follows. Printed output is
// read back from the preview forms that the test host lists.
class PurchasesPageTest : public test::IpeTest {
 protected:
  void SetUp() override {
    IpeTest::SetUp();
    supplier("01000001", "ACME");
    supplier("01000002", "OUTRO");
    // One type carries the purchase flag, one the purchase return flag and two carry neither.
    // REMESSA and VENDA are there to prove that the flags decide what is summed, not the mere
    // presence of a document.
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_compra, moty_devo_compra) VALUES"
        " ('COMPRA', 1, 0), ('REMESSA', 0, 0), ('DEVCOMPRA', 0, 1), ('VENDA', 0, 0)");
  }
  // An inbound document with one item per movement type given.
  void inbound(const std::string& key, const std::string& when, const char* value,
               std::initializer_list<const char*> item_types,
               const std::string& supplier_key = "01000001") {
    // The key doubles as the document code. The document goes in before its items because they
    // refer to it by that key.
    conn().execute(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_date,"
        " fiin_valu) VALUES ($1, $1, $2, $3::timestamp, $4::numeric)",
        {db::Value(key), db::Value(supplier_key), db::Value(when), db::Value(value)});
    int n = 0;
    // Items are numbered from 1 within the document, so N1 gets N1-1 and N1-2. Two items of the
    // same type are therefore possible, which is what shows up a sum taken once per item instead
    // of once per document.
    for (const char* type : item_types)
      conn().execute(
          "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_moty_fkey,"
          " fiit_qty) VALUES ($1, $2, $3, 1)",
          {db::Value(key + "-" + std::to_string(++n)), db::Value(key), db::Value(type)});
  }
  void outgoing(const std::string& key, const std::string& when, const char* value,
                const char* type, const std::string& supplier_key = "01000001") {
    // An outgoing document holds its movement type itself and has no items here, unlike an inbound
    // one, whose types are on its items.
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_dist_fkey, fiou_date, fiou_valu,"
        " fiou_moty_fkey) VALUES ($1, $2, $3::timestamp, $4::numeric, $5)",
        {db::Value(key), db::Value(supplier_key), db::Value(when), db::Value(value),
         db::Value(type)});
  }
  // Turns the grid into text, header and total rows included, with "|" between cells and a line
  // break after each row. Comparing this text also checks the number and order of rows and
  // columns.
  static std::string rows(const ui::FlexGrid& grid) {
    std::string out;
    for (int r = 0; r < grid.Rows(); ++r) {
      for (int c = 0; c < grid.Cols(); ++c) out += (c ? "|" : "") + grid.TextMatrix(r, c);
      out += "\n";
    }
    return out;
  }
  // Writes one line per series in drawing order, as "name: argument=value ...". A series without
  // points still gives its name and colon, so an empty series can be told from one that is not
  // drawn.
  static std::string points(ui::Chart& chart) {
    std::string out;
    for (int s = 0; s < chart.SeriesCount(); ++s) {
      out += chart.Series(s).name + ":";
      for (const ui::ChartPoint& p : chart.Series(s).points)
        out += " " + p.argument + "=" + vb::Format(db::Value(p.value), "0.00");
      out += "\n";
    }
    return out;
  }
  // Opens the "Compras" page as the user does (which lists today) and sets the period.
  void january(frmDistributor_Analise_ComprasFat& f, int chart_page = 0) {
    // Entering the page sets both dates to today and goes back to its first tab, so the chart tab
    // and the period have to be set afterwards; set earlier, they would be overwritten.
    f.tabVendas.user_select_tab(2);
    f.tabCompras.user_select_tab(chart_page);
    f.dtpCompras_EmissaoInicio.SetValue(vb::DateSerial(2026, 1, 1));
    f.dtpCompras_EmissaoFinal.SetValue(vb::DateSerial(2026, 2, 28));
  }
  // A purchase with two purchase items (counted once), one without a purchase item, a return,
  // a sale to the supplier, another supplier's purchase and purchases outside the period.
  void documents() {
    // N1 and N2 make 140.50 for 5 January. N1 must add 100.50, not 201.00, for its two purchase
    // items, and N2 adds its full 40 although one of its items is no purchase.
    inbound("N1", "2026-01-05 10:00", "100.50", {"COMPRA", "COMPRA"});
    inbound("N2", "2026-01-05 18:00", "40", {"REMESSA", "COMPRA"});
    inbound("N3", "2026-01-20 09:00", "999", {"REMESSA"});
    // N4 falls in the last second of the end day and counts, while N5 at the next midnight does
    // not. Together they fix the end of the period as the whole of 28 February.
    inbound("N4", "2026-02-28 23:59:59", "10", {"COMPRA"});
    inbound("N5", "2026-03-01 00:00", "7", {"COMPRA"});
    inbound("N6", "2025-12-31 23:59", "3", {"COMPRA"});
    inbound("N7", "2026-01-05 10:00", "500", {"COMPRA"}, "01000002");
    outgoing("D1", "2026-01-06 11:00", "20.25", "DEVCOMPRA");
    outgoing("D2", "2026-01-06 11:00", "800", "VENDA");
    outgoing("D3", "2026-01-06 11:00", "900", "DEVCOMPRA", "01000002");
  }

  // Built with the fixture, before SetUp runs, and destroyed after the test body, so it outlives
  // the forms that the tests declare as locals.
  ui_test::TestHost host;
};

// Groups the same documents by day, month and year. The rows change but the totals must not:
// 140.50 + 10 = 150.50 bought, less 20.25 returned, leaves 130.25. A day with only a return gives
// a negative total.
TEST_F(PurchasesPageTest, TheGridSumsPurchasesAndReturnsPerPeriodOfTheSupplier) {
  documents();
  frmDistributor_Analise_ComprasFat f;
  f.SetCurrentKey("01000001");
  f.Show();
  january(f);
  // The kind is the list index of the analysis type: 0 groups by day, 1 by month and 2 by year.
  struct Case {
    int kind;
    const char* grid;
  } cases[] = {
      {0,
       "DIA|Compras|Devoluções|TOTAL\n"
       "05/01/2026|R$ 140,50|R$ 0,00|R$ 140,50\n"
       "06/01/2026|R$ 0,00|R$ 20,25|-R$ 20,25\n"
       "28/02/2026|R$ 10,00|R$ 0,00|R$ 10,00\n"
       "TOTAL|R$ 150,50|R$ 20,25|R$ 130,25\n"},
      {1,
       "MÊS|Compras|Devoluções|TOTAL\n"
       "01/2026|R$ 140,50|R$ 20,25|R$ 120,25\n"
       "02/2026|R$ 10,00|R$ 0,00|R$ 10,00\n"
       "TOTAL|R$ 150,50|R$ 20,25|R$ 130,25\n"},
      {2,
       "ANO|Compras|Devoluções|TOTAL\n"
       "2026|R$ 150,50|R$ 20,25|R$ 130,25\n"
       "TOTAL|R$ 150,50|R$ 20,25|R$ 130,25\n"},
  };
  for (const Case& c : cases) {
    f.cboCompras_TipoAnalise.SetListIndex(c.kind);
    f.cmdCompras_RefreshGrid.user_click();
    EXPECT_EQ(rows(f.flxCompras_Grid), c.grid) << c.kind;
  }

  // Without a start date every date counts.
  f.dtpCompras_EmissaoInicio.SetValue(std::nullopt);
  f.cboCompras_TipoAnalise.SetListIndex(2);
  f.cmdCompras_RefreshGrid.user_click();
  // Clearing the start date lifts the end date as well. N6 brings 3.00 into 2025, and N5 of 1
  // March, after the end date still set, raises 2026 from 150.50 to 157.50.
  EXPECT_EQ(rows(f.flxCompras_Grid),
            "ANO|Compras|Devoluções|TOTAL\n"
            "2025|R$ 3,00|R$ 0,00|R$ 3,00\n"
            "2026|R$ 157,50|R$ 20,25|R$ 137,25\n"
            "TOTAL|R$ 160,50|R$ 20,25|R$ 140,25\n");
}

// Entering the page must override whatever was set before, so the test first leaves the inner tab
// on the chart and then checks that tab, both dates and the listing. N2 has a fixed past date and
// must stay out of the list.
TEST_F(PurchasesPageTest, EnteringThePageListsTodayOnly) {
  const std::string today = vb::Format(db::Value(vb::Date()), "yyyy-mm-dd");
  inbound("N1", today + " 08:00", "12", {"COMPRA"});
  inbound("N2", "2026-01-05 10:00", "100", {"COMPRA"});
  frmDistributor_Analise_ComprasFat f;
  f.SetCurrentKey("01000001");
  f.Show();
  f.tabVendas.user_select_tab(1);
  f.tabCompras.SetTab(1);
  f.tabVendas.user_select_tab(2);
  EXPECT_EQ(f.tabCompras.Tab(), 0);
  EXPECT_EQ(f.dtpCompras_EmissaoInicio.Value(), vb::Date());
  EXPECT_EQ(f.dtpCompras_EmissaoFinal.Value(), vb::Date());
  EXPECT_EQ(rows(f.flxCompras_Grid),
            "DIA|Compras|Devoluções|TOTAL\n" + vb::Format(db::Value(vb::Date()), "dd/mm/yyyy") +
                "|R$ 12,00|R$ 0,00|R$ 12,00\nTOTAL|R$ 12,00|R$ 0,00|R$ 12,00\n");
}

// Follows the chart from its default layout through a change of period type, an unticked series
// and several layouts. Setting the analysis type is enough to redraw it; no refresh button is
// clicked.
TEST_F(PurchasesPageTest, TheChartShowsTheSeriesTickedAndALayoutOnlyChangesItsType) {
  documents();
  frmDistributor_Analise_ComprasFat f;
  f.SetCurrentKey("01000001");
  f.Show();
  EXPECT_EQ(f.cboCompras_Layout_Graph.Text(), "3 - 2D Linhas");
  EXPECT_EQ(f.ChartTypeCode(), 3);
  EXPECT_EQ(f.mscCompras_Graphic.ChartType(), ui::chartLine);
  january(f, 1);
  f.cboCompras_TipoAnalise_Graph.SetListIndex(1);
  // A month without returns still gets a point of 0,00, so the three series have the same
  // arguments. Total is bought less returned: 140.50 - 20.25 = 120.25 for January.
  EXPECT_EQ(points(f.mscCompras_Graphic),
            "Devolvido: 01/2026=20,25 02/2026=0,00\n"
            "Comprado: 01/2026=140,50 02/2026=10,00\n"
            "Total: 01/2026=120,25 02/2026=10,00\n");
  f.chkCompras_Devolvido.user_click();
  f.cboCompras_TipoAnalise_Graph.SetListIndex(2);
  // Unticking the returns removes their series but not their effect: Total is still 150.50 - 20.25
  // = 130.25.
  EXPECT_EQ(points(f.mscCompras_Graphic),
            "Comprado: Ano 2026=150,50\n"
            "Total: Ano 2026=130,25\n");

  // A layout sets the type from its code and reads nothing again.
  inbound("N9", "2026-01-07 10:00", "1000", {"COMPRA"});
  // The list index and the layout code are different numbers further down the list: index 10 has
  // code 14 and index 11 has code 16. Several codes can share one chart type, as 3 and 16 both
  // draw lines.
  struct Case {
    int index;
    int code;
    int kind;
  } cases[] = {
      {10, 14, ui::chartPie}, {11, 16, ui::chartLine}, {0, 0, ui::chartBar}, {5, 5, ui::chartArea}};
  for (const Case& c : cases) {
    f.cboCompras_Layout_Graph.SetListIndex(c.index);
    EXPECT_EQ(f.ChartTypeCode(), c.code);
    EXPECT_EQ(f.mscCompras_Graphic.ChartType(), c.kind) << c.code;
  }
  // N9 was stored after the last drawing. Had a layout change queried again, Comprado would read
  // 1150,50 here.
  EXPECT_EQ(points(f.mscCompras_Graphic),
            "Comprado: Ano 2026=150,50\n"
            "Total: Ano 2026=130,25\n");
  // Entering the chart page draws it again.
  f.tabVendas.user_select_tab(0);
  // Leaving and coming back sets the period to today again, so the redrawn chart has its two
  // ticked series without points.
  f.tabVendas.user_select_tab(2);
  f.tabCompras.user_select_tab(1);
  EXPECT_EQ(points(f.mscCompras_Graphic), "Comprado:\nTotal:\n") << "nothing was bought today";

  // This object is given no chart control, so ShowGraph has to raise an error that names the
  // missing property and its own method as the source.
  Cls_Grafics_Qry_Compras query;
  try {
    query.ShowGraph(true, true, true, f.AnalysisFilter());
    FAIL() << "no error";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.description(),
              "Nenhum controle MSCHART foi especificado na propriedade \"ChartControl\".");
    EXPECT_EQ(e.source(), "Cls_Grafics_Qry_Compras.ShowGraph()");
  }
}

// Prints the monthly grid, then the chart, then the chart as a pie, and reads the text of each
// preview.
TEST_F(PurchasesPageTest, TheGridAndTheChartPrintInAPreview) {
  documents();
  frmDistributor_Analise_ComprasFat f;
  f.SetCurrentKey("01000001");
  f.Show();
  january(f);
  f.cboCompras_TipoAnalise.SetListIndex(1);
  f.cmdCompras_RefreshGrid.user_click();
  f.cmdPrintGrid_Compras.user_click();
  f.tabCompras.user_select_tab(1);
  f.cboCompras_TipoAnalise_Graph.SetListIndex(1);
  f.cmdCompras_PrintGraphic.user_click();
  // Printing must leave the page usable, with the button enabled and the grid visible.
  EXPECT_TRUE(f.cmdPrintGrid_Compras.Enabled());
  EXPECT_TRUE(f.flxCompras_Grid.Visible());

  // The previews are picked out of all the host's forms by type, in the host's order: the grid's
  // first, then the chart's. The size is asserted before indexing, since a missing preview would
  // otherwise be read out of range.
  std::vector<frmPreview_Crystal*> previews;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) previews.push_back(p);
  ASSERT_EQ(previews.size(), 2u);
  const std::string grid = previews[0]->crxViewer.Text();
  for (const char* part : {"Compra Sintético Mensal", "01/01/2026 até 28/02/2026", "ACME", "MÊS",
                           "01/2026", "R$ 120,25", "R$ 130,25", "Página 1 de 1"})
    EXPECT_NE(grid.find(part), std::string::npos) << part << "\n" << grid;
  const std::string chart = previews[1]->crxViewer.Text();
  for (const char* part :
       {"Compras por Período (01/01/2026 a 28/02/2026)", "Trevandolio - Voq Zuzadevu", "Comprado",
        "Devolvido", "01/2026", "02/2026"})
    EXPECT_NE(chart.find(part), std::string::npos) << part << "\n" << chart;
  // A pie shows each period's share of the first series drawn.
  f.chkCompras_Devolvido.user_click();
  // With the returns unticked, Comprado is the first series: 140.50 of 150.50 is 93,4% and 10 of
  // 150.50 is 6,6%.
  f.cboCompras_Layout_Graph.SetListIndex(10);
  f.cmdCompras_PrintGraphic.user_click();
  // The search below adds to the vector, so it is emptied first; otherwise the two earlier
  // previews would be counted twice and the size would be 5, not 3.
  previews.clear();
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) previews.push_back(p);
  ASSERT_EQ(previews.size(), 3u);
  const std::string pie = previews[2]->crxViewer.Text();
  for (const char* part : {"93,4%", "6,6%", "01/2026", "02/2026"})
    EXPECT_NE(pie.find(part), std::string::npos) << part << "\n" << pie;
  for (frmPreview_Crystal* p : previews) p->tbrCrystal_C.user_click("Sair");
}

}  // namespace
}  // namespace purchasing
