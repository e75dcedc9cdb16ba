// The traceability of the identified units on the real database: the filters by opening days,
// customers and numbers, the texts of the cells, the grouping by customer, the detail buttons
// that open the unit's identification screen or its service order, and the menu command.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "services/inspection/tests/inspection_fixture.h"
#include "services/inspection/trace_store.h"
#include "services/screens/inspection/frmExtin_Rastreabilidade.h"
#include "services/screens/inspection/frmOS_Identificacao.h"
#include "services/screens/inspection/frmOS_Identificacao_Cilindro.h"
#include "services/screens/inspection/inspection_commands.h"
#include "services/screens/orders/frmOrdemServico.h"
#include "shell/commands/command_registry.h"

namespace services::inspection::test {
namespace {

using Form = frmExtin_Rastreabilidade;

// Three units over two orders and two customers, seeded so that neighbouring cases differ by one
// value. Several tests read the same seed, so a changed number, date or activity can move
// expectations in more than one of them.
class TraceTest : public InspectionTest {
 protected:
  void SetUp() override {
    InspectionTest::SetUp();
    grant_console_rights();
    // The customers are upserted because their keys may already be there; the product is a plain
    // insert, so its key must still be free. The blanks around ' UM ' are deliberate: the customer
    // cell has to show "UM".
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('01000123', '000123', 'Cliente Um Ltda', ' UM '), ('01000200', '000200',"
        " 'Cliente Dois SA', 'DOIS') ON CONFLICT (cust_pkey) DO UPDATE SET"
        " cust_code = excluded.cust_code, cust_desc = excluded.cust_desc,"
        " cust_alia = excluded.cust_alia;"
        "UPDATE Factory SET fact_alia = 'KID' WHERE fact_pkey = 'F1';"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
        " ('FM', 'CILDV0001', 'CILINDRO FM200');");
    // The two openings lie half an hour apart across midnight, so a filter on 10 March must keep
    // OS1 and leave OS2 out.
    inspection_order("OS1", "2025-04-01", "2025-03-10 23:30", "01000123");
    inspection_order("OS2", "2025-04-01", "2025-03-11 00:00", "01000200");
    // A gives the units A-1 and A-2, C gives C-1. The empty activity of C finds no activity row,
    // which is what puts "N/A" in its activity cell.
    withdrawn("A", "OS1", "PQS4", 2, kOtherActivity);
    withdrawn("C", "OS2", "FM", 1, "");
    // "P-100" is also the start of "P-1001": a partial search finds both units, an exact one only
    // A-1.
    unit_column("A-1", "osrs_num_patrimonio", db::Value("P-100"));
    unit_column("A-2", "osrs_num_patrimonio", db::Value("P-1001"));
    unit_column("C-1", "osrs_num_cilindro", db::Value("CY_9"));
    unit_column("A-1", "osrs_fact_fkey", db::Value("F1"));
    unit_column("A-1", "osrs_tage_fkey", db::Value("PQS"));
    // One value longer than four characters and one shorter, for the query's cut to the last four:
    // "03/2019" gives "2019" and "19" stays "19".
    unit_column("A-1", "osrs_mes_ano_fabricacao", db::Value("03/2019"));
    unit_column("A-2", "osrs_mes_ano_fabricacao", db::Value("19"));
    // C-1 gets no result at all, so the approval column is tested in its three states: yes, no and
    // null.
    unit_column("A-1", "osrs_aprovado", db::Value(1));
    unit_column("A-2", "osrs_aprovado", db::Value(0));
    unit_column("A-1", "osrs_proxima_manutencao", db::Value(vb::DateTime::from_parts(2026, 3, 1)));
    // A-1 has check '016' twice, which would list the unit twice if the answers were joined row by
    // row. A-2 has only another check, so its replacement count is 0.
    conn().execute_script(
        "INSERT INTO OS_Itens_Retirada_Detail_Verificacoes (oirv_osrs_fkey, oirv_chvr_fkey)"
        " VALUES ('A-1', '016'), ('A-1', '016'), ('A-2', '001');");
  }
  // Unloading first keeps filters and rows left by an earlier test out of this one.
  Form& open() {
    Forms().unload<Form>();
    Form& f = Forms().get<Form>();
    f.Show();
    return f;
  }
  // The keys of the unit rows the grid lists, in order.
  static std::string listed(Form& f) {
    std::vector<std::string> keys;
    for (int i = 0; i < f.rptDetail.Records().Count(); ++i)
      keys.push_back(f.rptDetail.Records().Record(i).Item(ktOsrsPkey).Value().text_or_empty());
    // The query sets no row order, so the keys are sorted before they are compared. A blank
    // follows each key, also the last: two units give "A-1 A-2 " and no unit gives "".
    std::sort(keys.begin(), keys.end());
    std::string out;
    for (const std::string& k : keys) out += k + " ";
    return out;
  }
  // The record belongs to the grid, so take the reference after the refresh that fills it. An
  // unknown key throws, which fails the test at once.
  static const ui::ReportRecord& unit(Form& f, const std::string& key) {
    for (int i = 0; i < f.rptDetail.Records().Count(); ++i)
      if (f.rptDetail.Records().Record(i).Item(ktOsrsPkey).Value().text_or_empty() == key)
        return f.rptDetail.Records().Record(i);
    throw std::runtime_error("no unit " + key);
  }
  // Selection needs a displayed row, not a record, and the unit rows sit one level below the
  // customer rows. The return inside the loops stops at the first match.
  static void select_unit(Form& f, const std::string& key) {
    for (ui::ReportRow* group : f.rptDetail.Rows())
      for (ui::ReportRow* row : group->Childs())
        if (row->Record()->Item(ktOsrsPkey).Value().text_or_empty() == key)
          return (void)f.rptDetail.user_select(*row);
    throw std::runtime_error("no row " + key);
  }
};

TEST_F(TraceTest, TheFiltersFindTheUnitsOfTheirDaysCustomersAndNumbers) {
  Form& f = open();
  struct Case {
    const char* name;
    std::function<void(Form&)> set;
    const char* units;
  };
  const auto day = [](int d) { return vb::DateTime::from_parts(2025, 3, d); };
  const Case cases[] = {
      {"nenhum filtro", [](Form&) {}, "A-1 A-2 C-1 "},
      // The last day counts to its end; the next day's midnight is outside.
      {"um dia", [&](Form& g) { g.drgAbertura.user_pick(day(10), day(10)); }, "A-1 A-2 "},
      {"dia seguinte", [&](Form& g) { g.drgAbertura.user_pick(day(11), day(12)); }, "C-1 "},
      {"dois clientes",
       [](Form& g) {
         // Customers widen each other: a unit of either one is found, whereas different kinds of
         // filter narrow the result together.
         g.perCustomer.AddEntry("01000123", "UM");
         g.perCustomer.AddEntry("01000200", "DOIS");
       },
       "A-1 A-2 C-1 "},
      {"um cliente", [](Form& g) { g.perCustomer.AddEntry("01000200", "DOIS"); }, "C-1 "},
      {"parcial", [](Form& g) { g.txtPatrimonio.SetText(" P-100 "); }, "A-1 A-2 "},
      {"exato",
       [](Form& g) {
         g.txtPatrimonio.SetText("P-100");
         g.optExato.SetValue(true);
       },
       "A-1 "},
      // A typed "_" matches any one character in a partial match.
      {"curinga", [](Form& g) { g.txtCilindro.SetText("Y_"); }, "C-1 "},
      {"os dois números",
       [](Form& g) {
         // Both numbers must match on the same unit. "CY" is found only on C-1 and "P" only on the
         // A units, so nothing is left.
         g.txtCilindro.SetText("CY");
         g.txtPatrimonio.SetText("P");
       },
       ""},
      {"só brancos", [](Form& g) { g.txtCilindro.SetText("   "); }, "A-1 A-2 C-1 "},
  };
  for (const Case& c : cases) {
    // Clearing before each case keeps the filters of the previous one from adding up, so the cases
    // can be reordered freely.
    f.cmdLimpar.user_click();
    c.set(f);
    f.cmdRefreshGrid.user_click();
    EXPECT_EQ(listed(f), c.units) << c.name;
  }
  EXPECT_TRUE(f.optParcial.Value());  // cleared filters leave the partial match
}

TEST_F(TraceTest, TheCellsShowTheUnitsRecordAndTheGridGroupsByCustomer) {
  Form& f = open();
  f.cmdRefreshGrid.user_click();
  const ui::ReportRecord& a1 = unit(f, "A-1");
  const ui::ReportRecord& a2 = unit(f, "A-2");
  const ui::ReportRecord& c1 = unit(f, "C-1");
  struct Cell {
    const ui::ReportRecord& record;
    int column;
    const char* shown;
  };
  // These columns are compared by caption, the text the user sees: the stored value is a date, a
  // flag or a count, and only the caption turns it into "Sim", "Não" or "N/A".
  for (const Cell& c : {Cell{a1, ktEmissao, "10/03/2025"}, Cell{a1, ktProxManutencao, "01/03/2026"},
                        Cell{a2, ktProxManutencao, "N/A"}, Cell{a1, ktAprovado, "Sim"},
                        Cell{a2, ktAprovado, "Não"}, Cell{c1, ktAprovado, "N/A"},
                        Cell{a1, ktTrocaAgente, "Sim"}, Cell{a2, ktTrocaAgente, "Não"}})
    EXPECT_EQ(c.record.Item(c.column).Caption(), c.shown) << c.column;
  // Here the value itself is compared, because the query already delivers the final text, trimmed
  // and with its defaults filled in.
  for (const Cell& c :
       {Cell{a1, ktCliente, "UM"}, Cell{a1, ktFabricante, "KID"}, Cell{c1, ktFabricante, ""},
        Cell{a1, ktAgente, "PÓ QUÍMICO SECO"}, Cell{c1, ktAgente, ""},
        Cell{a1, ktFabricacao, "2019"}, Cell{a2, ktFabricacao, "19"},
        Cell{a1, ktAtividade, "INSPEÇÃO"}, Cell{c1, ktAtividade, "N/A"}, Cell{a1, ktOS, "OS1"}})
    EXPECT_EQ(c.record.Item(c.column).Value().text_or_empty(), c.shown) << c.column;
  // One group per customer, counted with the units.
  ASSERT_EQ(f.rptDetail.Rows().Count(), 5);
  // The five rows are two customer rows and three unit rows; the status text below counts them the
  // same way.
  EXPECT_TRUE(f.rptDetail.Rows().Row(0).GroupRow());
  EXPECT_EQ(f.rptDetail.Rows().Row(0).Childs().Count(), 1);  // "DOIS" first
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "5 itens localizados...");
  // The hidden key column must still be filled, since the helpers above find their units through
  // it.
  EXPECT_FALSE(f.rptDetail.Columns().Find(ktOsrsPkey)->Visible());
}

TEST_F(TraceTest, TheDetailButtonsOpenTheUnitsScreenAndOrder) {
  Form& f = open();
  f.cmdRefreshGrid.user_click();
  // On a group row nothing opens.
  f.rptDetail.user_select(f.rptDetail.Rows().Row(0));
  f.cmdDet_Identificacao.user_click();
  f.cmdDet_OS.user_click();

  std::string focused;
  // The handler runs while the click is still showing the modal form, so it has to be registered
  // before the click and must unload the form to let the click return.
  host.on_modal<frmOS_Identificacao>([&](frmOS_Identificacao& g) {
    focused = g.shown_unit();
    g.Unload();
  });
  select_unit(f, "A-2");
  f.cmdDet_Identificacao.user_click();
  EXPECT_EQ(focused, "A-2");

  // Every kind of gas cylinder opens the cylinder screen.
  bool cylinder = false;
  // C-1 is of product FM, whose code CILDV0001 leads to another screen than the product of A-2.
  host.on_modal<frmOS_Identificacao_Cilindro>([&](frmOS_Identificacao_Cilindro& g) {
    cylinder = true;
    g.Unload();
  });
  select_unit(f, "C-1");
  f.cmdDet_Identificacao.user_click();
  EXPECT_TRUE(cylinder);

  // Starting at -1 tells an order screen that never opened from one that opened with no tab
  // visible.
  int visible_tabs = -1;
  host.on_modal<frmOrdemServico>([&](frmOrdemServico& g) {
    visible_tabs = 0;
    for (int t = 0; t < g.tabOS.Tabs(); ++t) visible_tabs += g.tabOS.TabVisible(t) ? 1 : 0;
    g.Unload();
  });
  f.cmdDet_OR.user_click();
  EXPECT_EQ(visible_tabs, 1);
}

TEST_F(TraceTest, TheMenuCommandShowsTheOneWindow) {
  shell::CommandRegistry registry;
  add_inspection_commands(registry);
  // With the form unloaded first, the window found afterwards can only come from the command.
  Forms().unload<Form>();
  (*registry.find("CALL_Servicos_Rastr"))();
  ASSERT_TRUE(Forms().find<Form>() != nullptr);
  EXPECT_TRUE(Forms().find<Form>()->Visible());
  EXPECT_EQ(Forms().find<Form>()->Caption(), "Rastreabilidade");
}

}  // namespace
}  // namespace services::inspection::test
