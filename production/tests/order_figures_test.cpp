// Figures and pieces of an order: capacity, lead time, ABC classes, dependencies, the labour
// and general-cost lines, appointments, schedules, the component checks, the lead-time grid
// and the technical-sheet explosion for reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/screens/reports/report_screens.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/testing/support.h"
#include "platform/ui/chart.h"
#include "platform/ui/constants.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/convert.h"
#include "production/checks/mod_OP.h"
#include "production/lines/Cls_OP_Appointments.h"
#include "production/lines/Cls_OP_General_Cust.h"
#include "production/lines/Cls_OP_Moviment.h"
#include "production/lines/Cls_OP_Service.h"
#include "production/screens/checks/mod_OP_screen.h"
#include "production/tests/production_fixture.h"

namespace production::test {
namespace {

using voq::test::error_of;

// Orders here are written straight into the tables by order_of, without Cls_OP::Add, so a test can
// pick the per-unit quantity, the required quantity and the cost of a line freely, with no
// technical sheet behind them.
class OrderFiguresTest : public ProductionTest {
 protected:
  // An order of P with lines (product, per unit, required, unit cost).
  std::string order_of(const std::vector<std::tuple<std::string, double, double, double>>& items,
                       double qty = 10) {
    // The order key is fixed at O1 and the line keys start again at L1, so a test calls this
    // helper once; a second order would need other keys.
    conn().execute(
        "INSERT INTO Production_Order (pror_pkey, pror_prod_fkey, pror_qty) VALUES ('O1', 'P', $1)",
        {db::Value(qty)});
    int n = 0;
    for (const auto& [product_key, per_unit, required, cost] : items) {
      conn().execute(
          "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
          " poit_qty_estrutura, poit_qty_requisitado, poit_custo_unitario) VALUES ($1, 'O1', $2,"
          " $3, $4, $5)",
          {db::Value("L" + std::to_string(++n)), db::Value(product_key), db::Value(per_unit),
           db::Value(required), db::Value(cost)});
    }
    return "O1";
  }
  // Stands in for the user: modal handlers and answers are queued on it before the call that
  // raises the dialog.
  ui_test::TestHost host;
};

// Stock of A covers 10 / 2 = 5 units and stock of B covers 12 / 4 = 3, so B sets the limit of 3.
// The pending quantity is the full 10, as nothing has been produced.
TEST_F(OrderFiguresTest, CapacityIsTheLeastTheComponentsAllowAndEachRunKeepsItsOwnRows) {
  for (const char* p : {"P", "A", "B"}) product(p);
  stock_in("A", kMP, 10, 1);
  stock_in("B", kMP, 12, 1);
  const std::string order = order_of({{"A", 2, 20, 1}, {"B", 4, 40, 1}});
  double possible = 0, pending = 0;
  std::string mine, theirs;
  Cls_OP().Capacidade_Atendimento(order, kMP, true, possible, pending, &mine);
  EXPECT_EQ(possible, 3);
  EXPECT_EQ(pending, 10);
  Cls_OP().Capacidade_Atendimento(order, kMP, true, possible, pending, &theirs);
  // This third run overwrites the key in mine, so the comparison below is between the second and
  // third runs. Each of them must hold its own two component rows, one for A and one for B.
  Cls_OP().Capacidade_Atendimento(order, kMP, true, possible, pending, &mine);
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(
      scalar("SELECT COUNT(*) FROM Report_OP_Componentes WHERE ropc_run = $1", {db::Value(mine)}),
      "2");
  EXPECT_EQ(
      scalar("SELECT COUNT(*) FROM Report_OP_Componentes WHERE ropc_run = $1", {db::Value(theirs)}),
      "2");
  // B takes 4 per unit for 10 pending units, which gives 40. The required quantity of the line is
  // 40 as well, so this figure does not show which of the two is used.
  EXPECT_EQ(number("SELECT ropc_saldo_requerido_op FROM Report_OP_Componentes WHERE ropc_run = $1"
                   " AND ropc_prod_fkey = 'B'",
                   {db::Value(mine)}),
            "40");
  // With no per-unit quantity no component limits the order, so the result is the huge figure
  // 1E+133 instead of zero or a division error. The run key is optional and is left out of this
  // call.
  conn().execute("UPDATE Production_Order_Moviment_Itens SET poit_qty_estrutura = 0");
  Cls_OP().Capacidade_Atendimento(order, kMP, false, possible, pending);
  EXPECT_EQ(possible, 1E+133);
}

// The "+" parts add up to 2 + 3 = 5 days and the longest ">" part takes 6, so the components need
// 11 days. The 4 days of C run within the 6 of D and add nothing.
TEST_F(OrderFiguresTest, LeadTimeAddsTheSummedPartsAndTheLongestOverlap) {
  product("P");
  struct Part {
    const char* key;
    double days;
    const char* kind;
  } parts[] = {{"A", 2, "+"}, {"B", 3, "+"}, {"C", 4, ">"}, {"D", 6, ">"}};
  std::vector<std::tuple<std::string, double, double, double>> items;
  for (const Part& p : parts) {
    product(p.key);
    conn().execute(
        "UPDATE Product SET prod_lead_time_parcial = $2, prod_lead_time_parcial_tipo = $3 WHERE"
        " prod_pkey = $1",
        {db::Value(p.key), db::Value(p.days), db::Value(p.kind)});
    items.emplace_back(p.key, 1, 1, 1);
  }
  const std::string order = order_of(items);
  // The larger of the product's own lead time and the 11 days of its parts wins: 9 gives 11, and
  // 12 gives 12. Halves go to the even number, so both 11.5 and 12.5 give 12; ordinary rounding
  // would turn 12.5 into 13.
  for (auto [own, total] :
       {std::pair{9.0, 11}, std::pair{12.0, 12}, std::pair{11.5, 12}, std::pair{12.5, 12}}) {
    conn().execute("UPDATE Product SET prod_lead_time = $1 WHERE prod_pkey = 'P'",
                   {db::Value(own)});
    EXPECT_EQ(Cls_OP().Get_Lead_Time_Total(order), total) << own;
  }
}

// The costs add up to 100, so each line's cost is also its percentage: 50, 30, 12, 5 and 3.
TEST_F(OrderFiguresTest, EachLineIsClassedByItsOwnShareOfThePlannedCost) {
  for (const char* p : {"P", "A", "B", "C", "D", "E"}) product(p);
  const std::string order =
      order_of({{"A", 1, 50, 1}, {"B", 1, 30, 1}, {"C", 1, 12, 1}, {"D", 1, 5, 1}, {"E", 1, 3, 1}});
  // Sorted by product key, so the letters stand in the order A to E whatever order the rows are
  // stored in.
  const auto classes = [&] {
    return scalar(
        "SELECT string_agg(poit_curva_abc, '' ORDER BY poit_prod_fkey) FROM"
        " Production_Order_Moviment_Itens");
  };
  // With neither band setting saved, even the line with half the cost stays in class C.
  Cls_OP().Calcula_ABC(order);
  EXPECT_EQ(classes(), "CCCCC");
  // The expected letters fit a lower limit of 100 - 80 = 20% for A and 20 - 15 = 5% for B. D, at
  // exactly 5%, is not above the limit and stays in C. The second call reads the new settings and
  // replaces the classes already stored.
  Marn_Generic::SaveSetting("PCP_CURVA_ABC_A", "N", "80", "", "");
  Marn_Generic::SaveSetting("PCP_CURVA_ABC_B", "N", "15", "", "");
  Cls_OP().Calcula_ABC(order);
  EXPECT_EQ(classes(), "AABCC");
}

TEST_F(OrderFiguresTest, TheFinalConsumerIsFollowedUpTheChainOfOrders) {
  // In each row the first key is the dependent order and the second is the order it serves. LEAF
  // leads to MID and MID to TOP, while X and Y point at each other.
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey) VALUES ('V1');"
      "INSERT INTO Production_Order_Dependency (podp_pror_fkey, podp_dep_pror_fkey, podp_seli_fkey,"
      " podp_vivi_fkey) VALUES ('TOP', NULL, 'ITEM', 'V1'), ('MID', 'TOP', NULL, NULL),"
      " ('LEAF', 'MID', NULL, NULL), ('CASC', 'TOP', NULL, 'V1'),"
      " ('ORPHAN', NULL, 'ITEM2', 'NO-ORDER'),"
      " ('X', 'Y', NULL, NULL), ('Y', 'X', NULL, NULL)");
  // ORPHAN counts as found although its sales order has no row in Sell_Order: the item comes back
  // empty and the order itself is given as the top.
  struct Case {
    const char* order;
    bool found;
    const char* item;
    const char* top;
  } cases[] = {
      {"NONE", false, "", ""},
      {"LEAF", true, "ITEM", ""},  // through MID up to the item TOP serves
      {"CASC", false, "", ""},     // a cascade child carries the sales order, no item
      {"ORPHAN", true, "", "ORPHAN"},
      {"X", true, "", "Y"},  // a chain that loops ends at the last new order
  };
  for (const Case& c : cases) {
    // Both strings start as "?" so that the checks prove they are overwritten in every case,
    // including those that return false.
    std::string item = "?", top = "?";
    EXPECT_EQ(Cls_OP().Get_Dependente_Final(c.order, item, top), c.found) << c.order;
    EXPECT_EQ(item, c.item) << c.order;
    EXPECT_EQ(top, c.top) << c.order;
  }
}

TEST_F(OrderFiguresTest, CostLinesTakeTheTableWideSequenceAndRenumberTheirOrderOnDelete) {
  product("P");
  // A line of another order at sequence 40 makes the numbering visible: the next line takes 41,
  // although it is the first of its own order.
  conn().execute(
      "INSERT INTO production_order_service (prse_pkey, prse_pror_fkey, prse_sequ, prse_hour_qty)"
      " VALUES ('OTHER', 'ELSE', 40, 1)");
  Cls_OP op;
  EXPECT_FALSE(op.Add_Service("T1", day(5), 7.5, 30));  // no order held
  EXPECT_EQ(op.Count_Service(), 0);
  op.Load(add(request("P", 1)));
  ASSERT_TRUE(op.Add_Service("T1", day(5), 7.5, 30.25));
  ASSERT_TRUE(op.Add_Service("T2", day(5), 6.5, 30));
  ASSERT_TRUE(op.Add_Service("T3", day(5), 1, 30));
  EXPECT_EQ(op.Count_Service(), 3);
  // Hours read back as whole numbers with halves going to the even one: 7.5 becomes 8 and 6.5
  // becomes 6. The hourly value keeps its decimals.
  const Cls_OP_Service first = op.get_Service(41);
  EXPECT_EQ(first.Tecnico_Pkey(), "T1");
  EXPECT_EQ(first.Hora_Qtde(), 8);
  EXPECT_EQ(first.Hora_Valor(), 30.25);
  EXPECT_EQ(op.get_Service(42).Hora_Qtde(), 6);
  EXPECT_TRUE(op.get_Service(40).prse_pkey().empty());  // another order's line
  // Deleting 42 renumbers what is left of this order from 1, so T1 goes from 41 to 1 and T3 from
  // 43 to 2. Sequence numbers read before a delete can't be used after it.
  EXPECT_TRUE(op.Delete_Service(42));
  EXPECT_EQ(scalar("SELECT string_agg(prse_tecn_fkey || '=' || prse_sequ, ',' ORDER BY prse_sequ)"
                   " FROM production_order_service WHERE prse_pror_fkey = $1",
                   {db::Value(op.Pror_Pkey())}),
            "T1=1,T3=2");
  // General costs are numbered apart from labour: their table is empty, so the first line gets 1.
  ASSERT_TRUE(op.Add_Cust("Energia", day(6), 2, 10));
  EXPECT_EQ(op.get_Cust(1).Descricao(), "Energia");
  // 32767 is the largest 16-bit signed integer, so the next sequence does not fit and the call
  // raises an overflow error. The row belongs to another order, which shows again that the highest
  // number is taken from the whole table.
  conn().execute("UPDATE production_order_service SET prse_sequ = 32767 WHERE prse_pkey = 'OTHER'");
  EXPECT_EQ(error_of([&] { op.Add_Service("T4", day(5), 1, 1); }), vb::kOverflow);
}

TEST_F(OrderFiguresTest, AppointmentsAndSchedulesReadBack) {
  conn().execute(
      "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty, "
      "prom_lote_previsto)"
      " VALUES ('M1', 'O1', 4, '  L-7  ')");
  Cls_OP_Appointments a;
  a.Prom_Pkey("M1");
  // An id of blanks is stored as NULL, while the key left unset is stored as empty text. Had that
  // key been NULL, the whole concatenated result below would be NULL.
  a.Prmd_id = "   ";
  a.Prmd_concluido = true;
  std::string key;
  ASSERT_TRUE(a.Adicionar(key));
  EXPECT_EQ(scalar("SELECT COALESCE(prmd_id, 'NULL') || '|' || prmd_concluido || '|' ||"
                   " prmd_tcpr_fkey || '|' || (prmd_regi_date IS NOT NULL) FROM"
                   " Production_Order_Moviment_Detail WHERE prmd_pkey = $1",
                   {db::Value(key)}),
            "NULL|1||true");
  Cls_OP_Moviment m;
  EXPECT_TRUE(m.Has_Appointment("M1"));
  EXPECT_TRUE(m.VoqLoad("M1"));
  // The expected lot was stored with blanks around it and is trimmed on loading.
  EXPECT_EQ(m.Lote_Previsto(), "L-7");
  EXPECT_EQ(m.SaldoProgramado.to_double(), 4);
  // A failed load still leaves the requested key in CurrentKey, so callers must go by the return
  // value and not by the key.
  EXPECT_FALSE(m.VoqLoad("NADA"));
  EXPECT_EQ(m.CurrentKey(), "NADA");
  // Deleting the appointment must take its time rows along, or they would stay behind pointing at
  // a key that is gone.
  conn().execute("INSERT INTO Production_Order_Moviment_Detail_Times (pmdt_prmd_fkey) VALUES ($1)",
                 {db::Value(key)});
  EXPECT_TRUE(a.Delete(key));
  EXPECT_FALSE(m.Has_Appointment("M1"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment_Detail_Times"), "0");
}

// Two checks are covered: one on the order's own lines and one on the sheets beneath them. C is
// not a line of the order and is reached only through the sheet of B.
TEST_F(OrderFiguresTest, InactiveComponentsStopTheOrder) {
  for (const char* p : {"P", "A", "B", "C"}) product(p);
  sheet("B", {{"C", 1}});
  sheet("P", {{"A", 1}, {"B", 1}});
  const std::string order = order_of({{"A", 1, 1, 1}, {"B", 1, 1, 1}});
  EXPECT_TRUE(mod_OP::Validar_Componentes_Ativos(order));
  // Inactive two levels down: the list, then False.
  conn().execute("UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'C'");
  // The handler has to be in place before the call, because the list opens as a modal form; hiding
  // it lets the check go on and return false.
  host.on_modal("frmGeneric_Report", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), "Produtos Inativos Detectados na Ficha Técnica do Item: C-P-Produto P");
    f.Hide();
  });
  EXPECT_FALSE(mod_OP::Validar_Componentes_Ativos(order));
  // A component line itself not active: the message, no list.
  conn().execute("UPDATE Product SET prod_type = '' WHERE prod_pkey = 'A'");
  // C is still inactive at this point, so the message also shows that the lines themselves are
  // checked before the sheets below them.
  host.answer(ui::vbOK);
  EXPECT_FALSE(mod_OP::Validar_Componentes_Ativos(order));
  EXPECT_EQ(
      host.dialog_texts().back(),
      "Um ou mais componentes encontram-se inativados, impedindo o uso da Ordem de Produção.");
}

// C and E tie at 10 days, and the first in the list counts while E shows 0, as does the shorter D.
// F, of unknown kind, still counts its 2 days.
TEST_F(OrderFiguresTest, LeadTimeGridCountsTheFirstLongestOverlapOnly) {
  struct Part {
    const char* key;
    double days;
    const char* kind;
  } parts[] = {{"A", 5, "+"}, {"B", 3, "+"},  {"C", 10, ">"},
               {"D", 4, ">"}, {"E", 10, ">"}, {"F", 2, "?"}};
  std::vector<std::string> keys;
  for (const Part& p : parts) {
    product(p.key);
    conn().execute(
        "UPDATE Product SET prod_lead_time_parcial = $2, prod_lead_time_parcial_tipo = $3 WHERE"
        " prod_pkey = $1",
        {db::Value(p.key), db::Value(p.days), db::Value(p.kind)});
    keys.push_back(p.key);
  }
  ui::Form form("frmTeste");
  ui::ReportControl grid(&form, "rptLeadTime");
  ui::Chart chart(&form, "chtLeadTime");
  std::string finals;
  for (const mod_OP::LeadTimeRow& r : mod_OP::Fill_Lead_Time_Grid(keys, grid, chart, "Produto P"))
    finals += r.codigo + "=" + vb::number_text(r.ltf_final) + " ";
  EXPECT_EQ(finals, "C-A=5 C-B=3 C-C=10 C-D=0 C-E=0 C-F=2 ");
  // The footer adds the final figures: 5 + 3 + 10 + 2 = 20.
  EXPECT_EQ(grid.FooterRecords().Record(0).Item(4).Caption(), "20 Dias");

  // Overlaps from day 0, the summed products one after another from the longest overlap; the
  // row of an unknown kind is not drawn.
  const auto bars = [&](int series) {
    std::string out = chart.Series(series).name + ":";
    for (const ui::ChartPoint& p : chart.Series(series).points)
      out += " " + p.argument + "=" + vb::number_text(p.start) + "-" + vb::number_text(p.value);
    return out;
  };
  EXPECT_EQ(chart.Title(), "Lead-Time Previsto de Fabricação");
  ASSERT_EQ(chart.SeriesCount(), 2);
  // The bars show each overlap at its full length, so D and E are drawn although their final
  // figures are 0.
  EXPECT_EQ(bars(0), "LTF Sobreposição: C-C=0-10 C-D=0-4 C-E=0-10");
  // A starts where the longest overlap ends, at day 10, and runs 5 days; B follows from 15 to 18.
  EXPECT_EQ(bars(1), "LTF Soma: C-A=10-15 C-B=15-18");
  ASSERT_EQ(chart.ConstantLines().size(), 1u);
  EXPECT_EQ(chart.ConstantLines()[0].name + "=" + vb::number_text(chart.ConstantLines()[0].value),
            "Sobreposição=10");
  EXPECT_EQ(chart.ArgumentAxisTitle(), "Produto P");

  // An empty list gives no rows, and the reused chart holds two series afterwards, not four.
  EXPECT_TRUE(mod_OP::Fill_Lead_Time_Grid({}, grid, chart, "").empty());
  EXPECT_EQ(chart.SeriesCount(), 2);

  // Summed products only: the summed bars start at day 0, as does the constant line.
  mod_OP::Fill_Lead_Time_Grid({"A", "B"}, grid, chart, "Produto P");
  // The overlap series is kept even when it has no points, so the summed products stay at index 1.
  EXPECT_EQ(bars(0), "LTF Sobreposição:");
  EXPECT_EQ(bars(1), "LTF Soma: C-A=0-5 C-B=5-8");
  EXPECT_EQ(chart.ConstantLines()[0].value, 0);
}

// Quantities multiply down the sheets: 2 of P need 2 x 3 x 4 = 24 of C and 2 x 0.5 = 1 of B. A has
// a sheet of its own, so it is replaced by its components and gets no row.
TEST_F(OrderFiguresTest, TheSheetExplosionWritesTheLeavesOfTheSessionAndRefusesALoop) {
  Session().SessionId = "77";
  for (const char* p : {"P", "A", "B", "C"}) product(p);
  sheet("A", {{"C", 4}});
  sheet("P", {{"A", 3}, {"B", 0.5}});
  const auto rows = [&] {
    return scalar(
        "SELECT string_agg(rftc_prod_fkey || '=' || rftc_qtde, ' ' ORDER BY rftc_pkey)"
        " FROM (SELECT * FROM Report_Ficha_Tecnica_Componentes WHERE rftc_sessa_id = 77"
        " ORDER BY rftc_qtde DESC) r");
  };
  mod_OP::Explode_Ficha_Tecnica_Report("P", 2, "", false, "m");
  EXPECT_EQ(rows(), "P=2");
  // The next query has no session filter, so the row of the first run is cleared by hand to keep
  // P=2 out of its result.
  conn().execute("DELETE FROM Report_Ficha_Tecnica_Componentes");
  mod_OP::Explode_Ficha_Tecnica_Report("P", 2, "{00000000-0000-0000-0000-000000000000}", true, "m");
  EXPECT_EQ(scalar("SELECT string_agg(rftc_prod_fkey || '=' || rftc_qtde, ' ' ORDER BY rftc_qtde"
                   " DESC) FROM Report_Ficha_Tecnica_Componentes"),
            "C=24 B=1");
  // A product that does not exist must simply return without raising an error.
  mod_OP::Explode_Ficha_Tecnica_Report("NADA", 1, "", true, "m");
  // Putting P into the sheet of A closes the circle P, A, P. The explosion must stop with an error
  // here instead of descending without end.
  conn().execute(
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty)"
      " VALUES ('LOOP', 'FT-A', 'P', 1)");
  EXPECT_THAT(
      error_of([&] { mod_OP::Explode_Ficha_Tecnica_Report("P", 1, "", true, ""); }).description(),
      ::testing::HasSubstr("leva de volta a si mesma"));
  (void)rows;
}

}  // namespace
}  // namespace production::test

namespace production::test {
namespace {

// The stock of 12 A against 2 per unit of P is what gives the capacity of 6 in the printed
// analysis.
class PrintsTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    // The previewer has to be registered and the template directory set before anything is
    // printed, since the tests read their text from the preview form.
    register_crystal_previewer();
    Marn_Generic::SaveSetting("Report_Directory", "S", voq::test::source_path("production/reports"),
                              "", "");
    product("P");
    product("A");
    sheet("P", {{"A", 2}});
    stock_in("A", kMP, 12, 1);
  }
  // The text of the preview shown, which is closed; empty when none was shown.
  std::string preview(const std::string& title) {
    std::string text;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) {
        EXPECT_EQ(p->Caption(), title);
        text = p->crxViewer.Text();
        // Each preview is unloaded once read, so the next call does not find the form of an
        // earlier print.
        p->Unload();
      }
    return text;
  }
  ui_test::TestHost host;
};

TEST_F(PrintsTest, AnOrderItsTagListAndItsCapacityPrintFromTheirTemplates) {
  Cls_OP op;
  OrderRequest r = request("P", 10);
  ASSERT_TRUE(op.Add(r));
  // The order key is passed between braces, and the text "PV 55" given by the caller has to come
  // out on the page.
  op.Print_OP("{" + op.Pror_Pkey() + "}", op.Documento(), "", false, "", "PV 55");
  std::string shown = preview("Ordem de Produção - PREVIEW");
  EXPECT_THAT(shown, ::testing::HasSubstr("ORDEM DE PRODUÇÃO Nº 0000000001"));
  EXPECT_THAT(shown, ::testing::HasSubstr("PV 55"));
  EXPECT_THAT(shown, ::testing::HasSubstr("Produto A"));

  // The grouped list picks orders by the tag stored on them and not by their keys.
  conn().execute("UPDATE Production_Order SET pror_selected_tag = 'TAG-1'");
  op.Print_OP_Agrupada("{TAG-1}");
  EXPECT_THAT(preview("Listagem de Ordens de Produção - PREVIEW"),
              ::testing::HasSubstr("0000000001"));

  // Another workstation's analysis left rows of its own: they are not printed.
  conn().execute(
      "INSERT INTO Report_OP_Componentes (ropc_run, ropc_pror_fkey, ropc_prod_fkey) VALUES"
      " ('OUTRA', 'X', 'P')");
  op.Report_Capacidade_Atendimento(op.Pror_Pkey(), kMP);
  shown = preview("Capacidade de Produção - PREVIEW");
  EXPECT_THAT(shown,
              ::testing::HasSubstr("Saldo pendente da OP: 10  Quantidade possível de fabricar: 6"));
  EXPECT_THAT(shown, ::testing::HasSubstr("Produto A"));
  // Product P stands only in the row of the other run, so its absence shows that the print is
  // limited to the run just made. The 6 comes from 12 / 2.
  EXPECT_THAT(shown, ::testing::Not(::testing::HasSubstr("Produto P")));
}

}  // namespace
}  // namespace production::test
