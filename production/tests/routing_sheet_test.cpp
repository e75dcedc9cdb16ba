// The routing sheet of a programming, opened through the production order form's hook the
// program's start installs: activities taken from the critical routes of the order's product
// and components, moved, deleted, restarted, put on an alternate equipment, and added by hand;
// every change refused without the right to change orders, and what appointments protect.
#include <gtest/gtest.h>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/reports/report.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/ui_test/test_host.h"
#include "production/orders/order_form_dialogs.h"
#include "production/screens/routings/frmCritical_Process_Flow_Add_Custom.h"
#include "production/screens/routings/frmOP_FlowProcess.h"
#include "production/screens/routings/frmOP_FlowProcess_Alt_Equip.h"
#include "production/tests/production_fixture.h"

namespace production::test {
namespace {

// The question cmdAddFlow_Click asks before it adds the marked steps. take_all answers it with
// yes, so the text here has to stay the same as the form's.
constexpr const char* kAddAsked = "Confirma a adição das atividades marcadas à ficha circulante?";

// P is made of Q. P's route: 10 cut on the saw (12.5 min; alternates press at 8 and lathe at
// 6; group G1), 20 weld on the press (5 min); Q's route under P: 10 deburr on the lathe, a
// blocked operation (3 min).
class RoutingSheetTest : public ProductionTest {
 protected:
  // The rows go in by dependency: products and the product sheet, then the order, then the
  // programming that refers to that order. The keys returned on the way are kept for the tests and
  // for stored().
  void SetUp() override {
    ProductionTest::SetUp();
    product("P");
    product("Q");
    sheet("P", {{"Q", 2}});
    order = add(request("P", 10));
    prom = scalar(
        "INSERT INTO Production_Order_Moviment (prom_pror_fkey, prom_qty, prom_regi_date) VALUES"
        " ($1, 10, '2024-03-05') RETURNING prom_pkey",
        {db::Value(order)});
    // S1 fills alternates 1 and 3 and leaves 2 unset, so the equipment dialog has a gap to step
    // over. E2 has an empty memo and E3 a NULL one, which lets the grid test check that both are
    // shown alike.
    conn().execute_script(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000007', 'ANA',"
        " 'Ana');"
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc, oper_bloqueio) VALUES"
        " ('OP-C', 'Corte', 0), ('OP-S', 'Solda', 0), ('OP-R', 'Rebarbar', 1);"
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_desc, ouqu_memo) VALUES ('E1', 'Serra',"
        " 'fita'), ('E2', 'Prensa', ''), ('E3', 'Torno', NULL);"
        "INSERT INTO Process_Flow (prfl_pkey, prfl_master_prod_fkey, prfl_child_prod_fkey,"
        " prfl_oper_code, prfl_oper_fkey, prfl_ouqu_fkey, prfl_tempo_padrao, "
        "prfl_ouqu_alter_1_fkey,"
        " prfl_tempo_padrao_alter_1, prfl_ouqu_alter_3_fkey, prfl_tempo_padrao_alter_3,"
        " prfl_tempo_padrao_setup, prfl_grupo) VALUES ('S1', 'P', 'P', 10, 'OP-C', 'E1', 12.5, "
        "'E2',"
        " 8, 'E3', 6, 2, 'G1'), ('S2', 'P', 'P', 20, 'OP-S', 'E2', 5, NULL, 0, NULL, 0, 0, NULL),"
        " ('S3', 'P', 'Q', 10, 'OP-R', 'E3', 3, NULL, 0, NULL, 0, 0, NULL)");
    // Without this right the form refuses to add activities. The test of the read-only sheet gets
    // its refusal by deleting it again.
    grant_form_rights({.menu = "MNU_PRODUCAO_OP_NOVA", .form = "frmOP", .user = "0000000007"});
  }
  // Opens the sheet as the order form's command does and runs `steps` while it is shown.
  void open(const std::function<void(frmOP_FlowProcess&)>& steps) {
    // The steps are registered first because routing_sheet shows the form modally: they run inside
    // that call, and it returns after the form is closed.
    host.on_modal<frmOP_FlowProcess>(steps);
    order_form_dialogs().routing_sheet(order, prom);
  }
  // Takes the steps listed for the item currently selected in lvwItens. A test that wants Q's step
  // as well clicks item 2 and calls this again. The answer is queued before the click, since the
  // question comes up while the click is being handled.
  static void take_all(frmOP_FlowProcess& f, ui_test::TestHost& host) {
    f.cmdMarcar_Desmarcar_Click(0);
    host.answer(kAddAsked, ui::vbYes);
    f.cmdAddFlow_Click();
  }
  // The grid as "position:code:activity:equipment:time:id" per row.
  static std::vector<std::string> grid(const frmOP_FlowProcess& f) {
    // The cells are read as display text, so formatting is checked too: 12.5 minutes appear as
    // 12.50.
    std::vector<std::string> out;
    for (const ui::ReportRow* row : f.rptFicha.Rows()) {
      const ui::ReportRecord& r = *row->Record();
      out.push_back(r.Item(frmOP_FlowProcess::kColOrd).display_text() + ":" +
                    r.Item(frmOP_FlowProcess::kColSeq).display_text() + ":" +
                    r.Item(frmOP_FlowProcess::kColAtividade).display_text() + ":" +
                    r.Item(frmOP_FlowProcess::kColEquipamento).display_text() + ":" +
                    r.Item(frmOP_FlowProcess::kColTempo).display_text() + ":" +
                    r.Item(frmOP_FlowProcess::kColId).display_text());
    }
    return out;
  }
  // List counts from 0, unlike the items of lvwItens, where Item(1) is the first.
  static std::vector<std::string> entries(const ui::ComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.ListCount(); ++i) out.push_back(combo.List(i));
    return out;
  }
  // The index is the zero-based place of the row in the grid, not the activity's position number.
  // The two drift apart once a position has been deleted.
  static void select(frmOP_FlowProcess& f, int index) {
    f.rptFicha.user_select(f.rptFicha.Rows().Row(index));
  }
  // Reads the table instead of the grid, to prove what was saved. trim_scale turns 12.50 into
  // 12.5. In SQL a NULL in a concatenation makes the whole piece NULL and string_agg skips it, so
  // an activity without an operation or equipment would be missing from the result instead of
  // showing a blank.
  std::string stored() {
    return scalar(
        "SELECT string_agg(flcr_order || ':' || flcr_oper_code || ':' || flcr_oper_fkey || ':' ||"
        " flcr_ouqu_fkey || ':' || trim_scale(flcr_tempo_padrao), ' ' ORDER BY flcr_order) FROM"
        " Process_Flow_Report WHERE flcr_prom_fkey = $1",
        {db::Value(prom)});
  }

  // googletest builds a new fixture object for each test, so queued answers and modal handlers do
  // not carry over from one test to the next.
  ui_test::TestHost host;
  std::string order, prom;
};

TEST_F(RoutingSheetTest, CheckedRouteStepsAreTakenIntoTheSheetInOrder) {
  open([&](frmOP_FlowProcess& f) {
    // One item is the product itself and the other its component Q. The rest of the block indexes
    // into this list, hence the ASSERT.
    ASSERT_EQ(f.lvwItens.ItemCount(), 2);
    EXPECT_EQ(f.lvwItens.Item(1).Text(), "Produto P");
    EXPECT_EQ(f.lvwOperacoes.ItemCount(), 2);
    // The 12.5 minutes of the cut plus the 5 of the weld. Q's 3 minutes belong to the other item
    // and are not counted here.
    EXPECT_EQ(f.panTotal_Oper_Minutos.Caption(), "17.50");
    // A group hides the steps of another group or none.
    f.cboGrupo.SetListIndex(1);
    // S1 is in G1 while S2 has no group, so one of the two steps is left.
    EXPECT_EQ(f.lvwOperacoes.ItemCount(), 1);
    // Entry 0 lifts the filter, so that both steps are listed again before take_all marks them.
    f.cboGrupo.SetListIndex(0);
    take_all(f, host);
    f.lvwItens.user_click(f.lvwItens.Item(2));
    take_all(f, host);
    // The code in the sheet follows the position and not the route: Q's step has code 10 in its
    // route but lands in position 3 and becomes 30. An empty memo and a NULL memo both leave just
    // the dash after the equipment.
    EXPECT_EQ(grid(f), (std::vector<std::string>{"1:10:Corte:Serra - fita:12.50:X000000001",
                                                 "2:20:Solda:Prensa -:5.00:X000000002",
                                                 "3:30:Rebarbar:Torno -:3.00:X000000003"}));
    // The footer adds up the whole sheet across both products: 12.5 + 5 + 3.
    EXPECT_EQ(f.rptFicha.FooterRecords().Record(0).Item(frmOP_FlowProcess::kColTempo).Caption(),
              "20.50");
    // The blocked operation's row is red and bold.
    const ui::ReportRecord& blocked = *f.rptFicha.Rows().Row(2).Record();
    EXPECT_EQ(blocked.Item(frmOP_FlowProcess::kColAtividade).ForeColor(), 255u);
    EXPECT_TRUE(blocked.Item(frmOP_FlowProcess::kColAtividade).Bold());
    // The filter offers the complete sheet first and then one entry for each product that has
    // activities in it, which is why Q appears after its step was taken.
    EXPECT_EQ(
        entries(f.cboFichaParcial),
        (std::vector<std::string>{"<EXIBIR FICHA CIRCULANTE COMPLETA>", "Produto P", "Produto Q"}));
    f.cmdFechar.Click();
  });
  EXPECT_EQ(stored(), "1:10:OP-C:E1:12.5 2:20:OP-S:E2:5 3:30:OP-R:E3:3");
}

TEST_F(RoutingSheetTest, MovesSwapNeighboursAndStopAtAGap) {
  open([&](frmOP_FlowProcess& f) {
    take_all(f, host);
    f.lvwItens.user_click(f.lvwItens.Item(2));
    take_all(f, host);
    // The second moved up: both renumbered, the moved one selected at the top.
    select(f, 1);
    EXPECT_TRUE(f.cmdUp.Enabled());
    f.cmdUP_Click();
    // The selection follows the activity that moved and does not stay on the old row, so repeated
    // clicks keep moving the same one.
    EXPECT_EQ(f.rptFicha.SelectedRows().Row(0).Index(), 0);
    // Nothing lies above the first row, so moving up is switched off there while moving down stays
    // possible.
    EXPECT_FALSE(f.cmdUp.Enabled());
    EXPECT_TRUE(f.cmdDown.Enabled());
    // Position and code change hands while operation, equipment and time stay with their activity:
    // the weld now has 1:10 and the cut 2:20. The third row is untouched.
    EXPECT_EQ(stored(), "1:10:OP-S:E2:5 2:20:OP-C:E1:12.5 3:30:OP-R:E3:3");
    // Position 2 deleted: the third finds no neighbour above and nothing changes.
    select(f, 1);
    host.answer("Confirma exclusão da atividade na ficha?", ui::vbYes);
    f.cmdRemover_Ficha_Click();
    // Deleting does not close the gap, so the grid now holds positions 1 and 3, and row index 1 is
    // the activity at position 3.
    select(f, 1);
    f.cmdUP_Click();
    // The move looks for position 2 exactly, not for the nearest row above. With 2 gone there is
    // no partner to swap with, and 3 keeps its number.
    EXPECT_EQ(stored(), "1:10:OP-S:E2:5 3:30:OP-R:E3:3");
    f.cmdFechar.Click();
  });
}

TEST_F(RoutingSheetTest, AppointedActivitiesAreKeptAndARestartLeavesOtherProgrammings) {
  // A second programming of the same order, with one activity of its own. It shows that a restart
  // clears by programming: clearing by order would take X000000090 as well.
  const std::string other = scalar(
      "INSERT INTO Production_Order_Moviment (prom_pror_fkey, prom_qty) VALUES ($1, 1)"
      " RETURNING prom_pkey",
      {db::Value(order)});
  conn().execute(
      "INSERT INTO Process_Flow_Report (flcr_pror_fkey, flcr_prom_fkey, flcr_order, flcr_id)"
      " VALUES ($1, $2, 1, 'X000000090')",
      {db::Value(order), db::Value(other)});
  open([&](frmOP_FlowProcess& f) {
    take_all(f, host);
    // Gives each activity of this sheet an item line, so that the restart has dependent rows to
    // clear. The count after the form closes expects none left.
    conn().execute(
        "INSERT INTO Process_Flow_Report_Item (flcri_flcr_fkey, flcri_prod_fkey, flcri_qtde)"
        " SELECT flcr_pkey, 'Q', 1 FROM Process_Flow_Report WHERE flcr_prom_fkey = $1",
        {db::Value(prom)});
    // Numbering continues from the seeded X000000090, so X000000091 is the first activity just
    // taken. This row is the appointment that protects it.
    conn().execute(
        "INSERT INTO Production_Order_Moviment_Detail (prmd_prom_fkey, prmd_id) VALUES ($1,"
        " 'X000000091')",
        {db::Value(prom)});
    select(f, 0);
    host.answer("Confirma exclusão da atividade na ficha?", ui::vbYes);
    // The refusal comes after the confirmation, so two answers are queued for one click, in the
    // order in which they are asked.
    host.answer("A atividade possui apontamentos de produção e não pode ser excluída.", ui::vbOK);
    f.cmdRemover_Ficha_Click();
    const char* restart =
        "Confirma redefinição total da ficha? ATENÇÃO: Esta operação é irreversível!";
    host.answer(restart, ui::vbYes);
    host.answer("A ficha possui atividades com apontamentos de produção e não pode ser redefinida.",
                ui::vbOK);
    f.cmdRestartFicha_Click();
    // One appointed activity blocks the whole restart: the second one, which has no appointment,
    // is kept too.
    EXPECT_EQ(f.rptFicha.Rows().Count(), 2);
    // With the appointment removed, the same command and the same answer go through, which shows
    // that it alone was the obstacle.
    conn().execute("DELETE FROM Production_Order_Moviment_Detail");
    host.answer(restart, ui::vbYes);
    f.cmdRestartFicha_Click();
    EXPECT_EQ(f.rptFicha.Rows().Count(), 0);
    // With no activities left, the product entries disappear and the entry for the complete sheet
    // remains.
    EXPECT_EQ(f.cboFichaParcial.ListCount(), 1);
    f.cmdFechar.Click();
  });
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Process_Flow_Report_Item"), "0");
  EXPECT_EQ(scalar("SELECT string_agg(flcr_id, ',') FROM Process_Flow_Report"), "X000000090");
}

TEST_F(RoutingSheetTest, AnActivityFromARouteMovesToAnAlternateEquipmentOfItsStep) {
  open([&](frmOP_FlowProcess& f) {
    take_all(f, host);
    // The handler has to be in place before cmdAdicionar_Click, which opens this dialog on top of
    // the sheet.
    host.on_modal<frmCritical_Process_Flow_Add_Custom>([&](frmCritical_Process_Flow_Add_Custom& d) {
      d.set_operation("Solda", "OP-S");
      // Entry 0 turns out to be the press, E2, as the stored row for position 25 shows at the end
      // of the test.
      d.cboEquipments.SetListIndex(0);
      d.txtOperacao.SetValue(25);
      d.cmdSalvar_Click();
    });
    f.cmdAdicionar_Click();
    // The clicks below address row 2, so the test stops here if the custom activity was not added.
    ASSERT_EQ(f.rptFicha.Rows().Count(), 3);
    ui::ReportColumn& equipment = *f.rptFicha.Columns().Find(frmOP_FlowProcess::kColEquipamento);
    // The custom activity has no route step.
    host.answer(
        "Essa atividade da ficha circulante foi inserido manualmente, sem relação com uma rota "
        "crítica cadastrada previamente. Nessas situações não é possível alterar o equipamento "
        "mediante clique no grid. Para tal, remova este registro e em seguida adicione um novo "
        "com o equipamento desejado.",
        ui::vbOK);
    // The custom activity has position 25, after 1 and 2, and so sits in the last row.
    f.rptFicha.user_click_button(f.rptFicha.Rows().Row(2), equipment);
    host.on_modal<frmOP_FlowProcess_Alt_Equip>([&](frmOP_FlowProcess_Alt_Equip& d) {
      std::vector<std::string> listed;
      for (const ui::ReportRow* row : d.rptEquip.Rows())
        listed.push_back(row->Record()->Item(0).display_text() + " " +
                         row->Record()->Item(1).display_text() + " " +
                         row->Record()->Item(2).display_text() + " " +
                         row->Record()->Item(3).display_text());
      // The first number is the slot in the route step: 0 is the step's own equipment, 1 and 3 are
      // its alternates, and the unset slot 2 is passed over. Each slot brings its own standard
      // time, while the setup time of 2 is the same for all. Brackets appear just for the
      // equipment that has a memo.
      EXPECT_EQ(listed, (std::vector<std::string>{"0 Serra [fita] 12.50 2.00", "1 Prensa 8.00 2.00",
                                                  "3 Torno 6.00 2.00"}));
      host.answer("Selecione corretamente um dos equipamentos disponíveis para esta atividade.",
                  ui::vbOK);
      // Saving with nothing selected brings the message and leaves the dialog open, so the same
      // run can select the press and save again.
      d.cmdSalvar_Click();
      d.rptEquip.user_select(d.rptEquip.Rows().Row(1));
      d.cmdSalvar_Click();
    });
    f.rptFicha.user_click_button(f.rptFicha.Rows().Row(0), equipment);
    f.cmdFechar.Click();
  });
  // The cut now carries E2 together with that alternate's 8 minutes in place of 12.5; its position
  // and code are unchanged. The number typed for the custom activity became both its position and
  // its code, and its time is 0.
  EXPECT_EQ(stored(), "1:10:OP-C:E2:8 2:20:OP-S:E2:5 25:25:OP-S:E2:0");
  EXPECT_EQ(scalar("SELECT flcr_id FROM Process_Flow_Report WHERE flcr_order = 25"), "X000000003");
}

TEST_F(RoutingSheetTest, ACustomActivityNeedsItsOperationEquipmentAndANumber) {
  // Each case breaks a single rule and keeps the others satisfied, so the expected message can
  // come from that rule alone. Zero and a negative number are refused alike.
  struct Case {
    bool operation, equipment;
    double number;
    const char* message;
  } cases[] = {{false, true, 10, "É necessário especificar uma operação!"},
               {true, false, 10, "É necessário especificar um equipamento!"},
               {true, true, 0, "É necessário especificar uma seqüência de operação válida!"},
               {true, true, -5, "É necessário especificar uma seqüência de operação válida!"}};
  for (const Case& c : cases) {
    frmCritical_Process_Flow_Add_Custom d;
    // The dialog is driven directly and not through the sheet, so the test itself loads it, hands
    // over the keys and unloads it.
    d.Load();
    d.Pror_Pkey(order);
    d.Prom_Pkey(prom);
    d.Prod_Pkey("P");
    if (c.operation) d.set_operation("Solda", "OP-S");
    if (c.equipment) d.cboEquipments.SetListIndex(1);
    d.txtOperacao.SetValue(c.number);
    host.answer(c.message, ui::vbOK);
    d.cmdSalvar_Click();
    // The message is added to the failure text to tell which case of the loop went wrong.
    EXPECT_FALSE(d.Sucess()) << c.message;
    d.Unload();
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Process_Flow_Report"), "0");
}

TEST_F(RoutingSheetTest, WithoutTheRightToChangeOrdersTheSheetIsOnlyShown) {
  // Removes the right granted in SetUp before the form is opened. The sheet still opens and steps
  // can still be marked; the refusal comes with the attempt to add them.
  conn().execute("DELETE FROM VOQ_Rights");
  open([&](frmOP_FlowProcess& f) {
    f.cmdMarcar_Desmarcar_Click(0);
    // No answer to kAddAsked is queued here: the right is checked before the confirmation is
    // asked.
    host.answer("Seu usuário não possui permissão para alterar fichas circulantes.", ui::vbOK);
    f.cmdAddFlow_Click();
    f.cmdFechar.Click();
  });
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Process_Flow_Report"), "0");
  // A console order without a programming has no sheet to open.
  host.answer("A ordem de produção não possui programação para montar a ficha circulante.",
              ui::vbOK);
  order_form_dialogs().routing_sheet(order, "");
}

// Nine activities to a label, in position order, one label row per label used, the rows of
// this workstation replaced on a second print; and every template prints the sheet.
TEST_F(RoutingSheetTest, LabelsGroupNineActivitiesAndTheTemplatesPrintTheSheet) {
  // Ten activities fill label 1 with nine and put the tenth on label 2. Nine are the boundary,
  // where no empty second label may appear. With none, string_agg has no rows and yields NULL,
  // which scalar reports as <null>.
  struct Case {
    int activities;
    const char* groups;
    const char* rows;
  } cases[] = {{10, "1:9 2:1", "1,2"}, {9, "1:9", "1"}, {0, "<null>", "<null>"}};
  for (const Case& c : cases) {
    // Clears the activities but not the label rows of the previous case. The case without
    // activities therefore also proves that number_labels removes old label rows: the row left by
    // the nine would otherwise still be found.
    conn().execute("DELETE FROM Process_Flow_Report");
    for (int i = 0; i < c.activities; ++i)
      routing_sheet::add_activity(conn(), {.pror = order,
                                           .prom = prom,
                                           .product = "P",
                                           .operation = "OP-C",
                                           .equipment = "E1",
                                           .standard_time = 1});
    // If the second pass added to the rows of the first instead of replacing them, ten activities
    // would give 1,1,2,2 rather than 1,2.
    for (int twice = 0; twice < 2; ++twice)
      routing_sheet::number_labels(conn(), prom, "ESTACAO-01");
    EXPECT_EQ(scalar("SELECT string_agg(g || ':' || n, ' ' ORDER BY g) FROM (SELECT"
                     " trim_scale(flcr_grupo_etiqueta) AS g, COUNT(*) AS n FROM"
                     " Process_Flow_Report GROUP BY 1) x"),
              c.groups)
        << c.activities;
    EXPECT_EQ(scalar("SELECT string_agg(ordem_etiquetas::text, ',' ORDER BY ordem_etiquetas)"
                     " FROM Report_Product_Etiquetas WHERE prom_pkey = $1",
                     {db::Value(prom)}),
              c.rows)
        << c.activities;
  }
  // The last case left the sheet empty, so this is its one activity. It gets the id X000000001 and
  // label 1, the texts that the templates are searched for below.
  routing_sheet::add_activity(conn(), {.pror = order,
                                       .prom = prom,
                                       .product = "P",
                                       .operation = "OP-S",
                                       .equipment = "E2",
                                       .standard_time = 5});
  // Run again for the new activity: the label template selects its rows by programming and by this
  // workstation name, so both must match the formula below.
  routing_sheet::number_labels(conn(), prom, "ESTACAO-01");
  struct Print {
    const char* file;
    std::string formula;
    const char* shows;
  } prints[] = {
      {"Process_Flow.rpt", "{Production_Order_Moviment.Prom_Pkey} = '" + prom + "'", "Solda"},
      {"Process_Flow_CodBar.rpt", "{Production_Order_Moviment.Prom_Pkey} = '" + prom + "'",
       "X000000001"},
      {"Process_Flow_Codbar_2.rpt", "{Production_Order_Moviment.Prom_Pkey} = '" + prom + "'",
       "Solda"},
      {"Process_Flow_Etiqueta.rpt",
       "{report_product_etiquetas.Prom_Pkey} = '" + prom +
           "' AND {report_product_etiquetas.etiq_session} = 'ESTACAO-01'",
       "Etiqueta 1"},
  };
  // Each template needs a text that depends on the data, so a report that renders but selects
  // nothing fails the search.
  for (const Print& p : prints) {
    Cls_Crystal r;
    r.Report_Directory(voq::test::source_path("production/reports"));
    r.Report_Filename(p.file);
    r.SelectionFormula(p.formula);
    auto report = r.ShowReport(false, true, false);
    // Stops before Render is called on a null report, and names the template in the failure.
    ASSERT_NE(report, nullptr) << p.file;
    std::string text;
    // Collects the lines of the first page, index 0, so the text looked for has to be printed
    // there.
    for (const std::string& l : reports::page_lines(report->Render(), 0)) text += l + "\n";
    EXPECT_NE(text.find(p.shows), std::string::npos) << p.file << "\n" << text;
  }
}

}  // namespace
}  // namespace production::test
