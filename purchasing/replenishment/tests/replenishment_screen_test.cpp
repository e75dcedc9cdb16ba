// The replenishment needs screen from its menu command: processing after the confirmation,
// the need list and its filters, the breakdown grids, the commands each situation allows, the
// purchase order and production orders made from marked needs, and the saved lists.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "production/screens/orders/frmOP_Lote.h"
#include "purchasing/replenishment/tests/replenishment_fixture.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/replenishment/frmNecessidade_Reposicao.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"

namespace purchasing::replenishment {
namespace {

// Drives the needs screen as a user would: the form is opened by its menu command, a warehouse is
// chosen, the run is confirmed, and the grids, commands and dialogs are checked. The answers and
// modal handlers go to the test host before the action that shows the dialog, since the click runs
// straight through it. Four products, set up before each test, give the expected lists, so
// changing their levels changes the numbers in several tests.
constexpr const char* kConfirm =
    "Confirma processamento que apura a necessidade de reposição?\n\nATENÇÃO: Aguarde, essa "
    "operação pode levar vários minutos...";

class ReplenishmentScreenTest : public testing::ReplenishmentTest {
 protected:
  void SetUp() override {
    ReplenishmentTest::SetUp();
    app::install_program_services();
    // A needs 15 (minimum 20, 5 free); B, without manufacturer or family, needs 3; C needs
    // nothing; D is marked to be ignored.
    product({.key = "A", .code = "A-100%", .min = 20});
    stock("A", 5);
    product({.key = "B", .min = 3, .family = nullptr});
    stock("B", 0);
    product({.key = "C", .min = 1});
    stock("C", 9);
    product({.key = "D", .min = 4});
    stock("D", 0);
    conn().execute("UPDATE Product SET prod_ignorar_reposicao = 1 WHERE prod_pkey = 'D'");
    // B is left without a manufacturer on purpose, so that a list that dropped products lacking
    // one would lose it.
    conn().execute(
        "UPDATE Product SET prod_fact_fkey = 'F1', prod_buy__pric = 2.5 WHERE"
        " prod_pkey <> 'B'");
    conn().execute("INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F1', 'FABRICA')");
  }
  void TearDown() override {
    // Both forms are unloaded whether or not the test opened them, and before the base class takes
    // the session down.
    Forms().unload<frmNecessidade_Reposicao>();
    Forms().unload<production::frmOP_Lote>();
    ReplenishmentTest::TearDown();
  }
  // Goes through the command registry, so the menu command is tested as well, then picks the main
  // warehouse by its key rather than by its position in the list.
  frmNecessidade_Reposicao& open() {
    shell::CommandRegistry registry;
    shell::run_command_providers(registry);
    (*registry.find("CALL_Necessidade_Reposicao"))();
    frmNecessidade_Reposicao& f = *Forms().find<frmNecessidade_Reposicao>();
    f.cboAlmoxarifado.SetListIndex(ui::find_key(f.cboAlmoxarifado, testing::kWarehouse));
    return f;
  }
  void process(frmNecessidade_Reposicao& f) {
    // The answer has to be queued first, because the confirmation appears during the click.
    host.answer(kConfirm, ui::vbYes);
    f.cmdProcessar.user_click();
  }
  // Joins one column of all rows with spaces, in grid order; an empty grid gives an empty string.
  static std::string codes(ui::ReportControl& grid, int column) {
    std::string out;
    for (int r = 0; r < grid.Records().Count(); ++r)
      out += (r ? " " : "") + grid.Records().Record(r).Item(column).Value().text_or_empty();
    return out;
  }
  static bool enabled(frmNecessidade_Reposicao& f, int id) {
    // A command missing from the bar counts as disabled, so a negative check passes for it too.
    ui::CommandBarControl* c = f.bar_control(id);
    return c != nullptr && c->Enabled();
  }
  static void tick(ui::ReportControl& grid, int row) {
    // The first column of the grids holds the check box.
    grid.Records().Record(row).Item(0).SetChecked(true);
  }
  ui_test::TestHost host;
};

// Refusing the confirmation must leave the first tab showing and the work table empty; only the
// accepted run moves to the list.
TEST_F(ReplenishmentScreenTest, ProcessingListsTheNeedsAfterTheConfirmation) {
  frmNecessidade_Reposicao& f = open();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.cboListagem.Text(), frmNecessidade_Reposicao::kCurrent);
  EXPECT_TRUE(enabled(f, 90));
  EXPECT_FALSE(enabled(f, 60));
  host.answer(kConfirm, ui::vbNo);
  f.cmdProcessar.user_click();
  EXPECT_EQ(f.tabNecessidade.Tab(), 0);
  EXPECT_EQ(text("SELECT count(*) FROM Report_Necessidade_Compra"), "0");
  f.optMinimo.SetValue(true);
  process(f);
  EXPECT_EQ(f.tabNecessidade.Tab(), 1);
  // A product without manufacturer or family keeps its row; the ignored one is left out.
  EXPECT_EQ(codes(f.rptNecessidade, frmNecessidade_Reposicao::kProduct), "A B");
  // 20 - 5 = 15, shown with three decimals and a decimal comma.
  EXPECT_EQ(f.rptNecessidade.Records().Record(0).Item(14).Caption(), "15,000");
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "2 registros...");
  // The first row comes selected: every command but deleting a list.
  EXPECT_TRUE(enabled(f, 60));
  EXPECT_FALSE(enabled(f, 87));
  // Clearing the selection by code is followed by an explicit refresh of the commands: 60 depends
  // on a selected row, 10 does not.
  f.rptNecessidade.SelectedRows().DeleteAll();
  f.Atualizar_Comandos();
  EXPECT_FALSE(enabled(f, 60));
  EXPECT_TRUE(enabled(f, 10));
}

// The needs are processed once and the cases only change what is displayed. "100%" finds A by the
// end of its code "A-100%". C, with 9 free against a minimum of 1, appears only when both balance
// filters are off, while D stays hidden until an option for ignored products is chosen.
TEST_F(ReplenishmentScreenTest, DisplayFiltersNarrowTheListAndTheirInterlocks) {
  frmNecessidade_Reposicao& f = open();
  f.optMinimo.SetValue(true);
  process(f);
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* listed;
  } cases[] = {
      {"código com %", [&] { f.txtCodigo.SetText("100%"); }, "A"},
      {"código sem par", [&] { f.txtCodigo.SetText("X%"); }, ""},
      {"ignorados junto", [&] { f.optIgnorados_Mesclar.SetValue(true); }, "A B D"},
      {"só ignorados", [&] { f.optIgnorados_Exibir.SetValue(true); }, "D"},
      {"sem filtros de saldo",
       [&] {
         f.chkNecessidade_Superior_Zero.SetValue(ui::vbUnchecked);
         f.chkMinimo_Abaixo.SetValue(ui::vbUnchecked);
       },
       "A B C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the filters back to their defaults, so that no case inherits the settings of the one
    // before.
    f.cmdLimpar_Click();
    c.set();
    f.cmdRefreshGrid_Click();
    EXPECT_EQ(codes(f.rptNecessidade, frmNecessidade_Reposicao::kProduct), c.listed);
  }
  // Clicking the undefined class clears the purchased one.
  f.chkClass_Comprado.SetValue(ui::vbChecked);
  f.chkClass_Indefinido.user_click();
  EXPECT_EQ(f.chkClass_Comprado.Value(), ui::vbUnchecked);
  f.tabNecessidade.user_select_tab(0);
  // Asking for indirect reservations on the first tab sets the class filter to final products and
  // clears the composite ones.
  f.chkEmpenho_Indireto.user_click();
  EXPECT_EQ(f.chkClass_Final.Value(), ui::vbChecked);
  EXPECT_EQ(f.chkClass_Composto.Value(), ui::vbUnchecked);
}

TEST_F(ReplenishmentScreenTest, MarkedNeedsBecomeAPurchaseOrderOrProductionOrders) {
  frmNecessidade_Reposicao& f = open();
  f.optMinimo.SetValue(true);
  process(f);
  // Nothing ticked or selected: nothing is prepared.
  f.rptNecessidade.SelectedRows().DeleteAll();
  host.answer("Nenhum item foi selecionado ou marcado para geração do pedido.", ui::vbOK);
  f.Gerar_Pedido_Compra();
  // The ticks on A and B stay in place after the purchase order, so the same two rows also feed
  // the production batch further down.
  tick(f.rptNecessidade, 0);
  tick(f.rptNecessidade, 1);
  host.on_modal("frmProduct_Request", [](ui::Form& form) {
    auto& order = static_cast<frmProduct_Request&>(form);
    EXPECT_EQ(order.rptItens.Records().Count(), 2);
    // Hiding the form ends the modal call and lets the command return.
    order.Hide();
  });
  f.Gerar_Pedido_Compra();
  host.on_modal("frmOP_Lote", [](ui::Form& form) {
    auto& batch = static_cast<production::frmOP_Lote&>(form);
    EXPECT_EQ(batch.rptOP.Records().Count(), 2);
    batch.Hide();
  });
  f.Gerar_OPs_Por_Necessidade();
  // By reservation: only reserved products make rows; none reserved opens nothing.
  f.Gerar_OPs_Por_Empenho(testing::kWarehouse);
  EXPECT_TRUE(host.dialog_texts().empty() || host.dialog_texts().back() != "frmOP_Lote");
}

TEST_F(ReplenishmentScreenTest, TheBreakdownGridsShowTheRequirements) {
  conn().execute("INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('V1', '000123')");
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_deli_date) VALUES ('I1',"
      " 'V1', '2026-03-20')");
  // Reserves 2 of A for the sales item without changing A's 5 free, so the reservation can be met
  // entirely from stock.
  conn().execute(
      "INSERT INTO Stock_Lock (stol_stoc_fkey, stol_qty, stol_seli_fkey) SELECT stoc_pkey, 2,"
      " 'I1' FROM Stock WHERE stoc_prod_fkey = 'A'");
  frmNecessidade_Reposicao& f = open();
  f.optMinimo.SetValue(true);
  // The breakdown is made only when this is checked before processing.
  f.chkMRP1.SetValue(ui::vbChecked);
  process(f);
  EXPECT_TRUE(f.rptNecessidade_Detalhe.Visible());
  // The focused row decides which product the detail grid shows; the handler is called directly to
  // fill it.
  f.rptNecessidade.SetFocusedRow(f.rptNecessidade.Rows().rows().front());
  f.rptNecessidade_SelectionChanged();
  // A has one row for the sales order and one for what is left to stock.
  ASSERT_EQ(f.rptNecessidade_Detalhe.Records().Count(), 2);
  EXPECT_EQ(f.rptNecessidade_Detalhe.Records().Record(0).Item(6).Value().text_or_empty(),
            "PV [000123]");
  EXPECT_EQ(f.rptNecessidade_Detalhe.Records().Record(1).Item(6).Value().text_or_empty(),
            "ESTOQUE");
  f.tabPedido.user_select_tab(1);
  // This grid covers all listed products: A's two rows and B's stock row.
  EXPECT_EQ(f.rptNecessidade_Anal.Records().Count(), 3);
  // From the breakdown only rows left to the need make production orders.
  tick(f.rptNecessidade_Anal, 0);
  // The reservation of 2 is covered by the 5 free, so this row takes nothing from the need and
  // ticking it gives nothing to produce.
  ASSERT_EQ(f.rptNecessidade_Anal.Records().Record(0).Item(12).Value().to_double(), 0);
  host.answer(
      "Nenhum item com CONSUMO DA REPOSIÇÃO > 0 foi selecionado ou marcado para geração do "
      "pedido.",
      ui::vbOK);
  f.Gerar_OPs_Por_Necessidade();
}

TEST_F(ReplenishmentScreenTest, ListsAreSavedShownAndDeleted) {
  frmNecessidade_Reposicao& f = open();
  f.optMinimo.SetValue(true);
  process(f);
  host.answer("Confirma gravação da lista atual?", ui::vbYes);
  host.answer("Listagem salva com sucesso.", ui::vbOK);
  f.Salvar_Listagem();
  // The current list keeps the first position and stays selected; the saved one is added after it.
  ASSERT_EQ(f.cboListagem.ListCount(), 2);
  EXPECT_EQ(f.cboListagem.ListIndex(), 0);
  // The two rows, A and B, share one list number.
  EXPECT_EQ(text("SELECT count(*) || ' ' || count(DISTINCT rncsv_ID) FROM"
                 " Report_Necessidade_Compra_Salvo"),
            "2 1");
  // An empty list is not saved, and the user is told so.
  f.txtCodigo.SetText("NADA");
  host.answer("Confirma gravação da lista atual?", ui::vbYes);
  host.answer("A listagem atual não possui registros: nenhuma lista foi salva.", ui::vbOK);
  f.Salvar_Listagem();
  EXPECT_EQ(f.cboListagem.ListCount(), 2);
  // A saved list is shown unfiltered, with only its commands.
  conn().execute("DELETE FROM Report_Necessidade_Compra");
  f.cboListagem.SetListIndex(1);
  EXPECT_EQ(codes(f.rptNecessidade, frmNecessidade_Reposicao::kProduct), "A B");
  // Deleting is offered only for a saved list, and the full breakdown tab is closed for it.
  EXPECT_TRUE(enabled(f, 87));
  EXPECT_FALSE(enabled(f, 83));
  EXPECT_FALSE(f.tabPedido.TabEnabled(1));
  // Refusing keeps the list; accepting removes its entry and all its stored rows.
  host.answer("Confirma exclusão da lista selecionada?", ui::vbNo);
  f.Excluir_Listagem();
  EXPECT_EQ(f.cboListagem.ListCount(), 2);
  host.answer("Confirma exclusão da lista selecionada?", ui::vbYes);
  f.Excluir_Listagem();
  EXPECT_EQ(f.cboListagem.ListCount(), 1);
  EXPECT_EQ(text("SELECT count(*) FROM Report_Necessidade_Compra_Salvo"), "0");
}

}  // namespace
}  // namespace purchasing::replenishment
