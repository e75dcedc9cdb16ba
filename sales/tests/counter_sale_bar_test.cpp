// The command bar of the counter's maintenance position through the test Host on the real
// database: the buttons each installation and setting offers, the delete and the cancellation
// of the selected order with their refusals (and two workstations doing both to one order at
// once), and the grid's print preview.
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/testing/support.h"
#include "platform/ui/command_bars.h"
#include "sales/tests/counter_sale_fixture.h"

namespace sales::test {
namespace {

class CounterBarTest : public CounterSaleTest {
 protected:
  void SetUp() override {
    CounterSaleTest::SetUp();
    product("P1", 10);
    conn().execute_script(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date,"
        " vivi_cust_fkey, vivi_sell_fkey, vivi_valu) SELECT 'V' || n, '01', '001',"
        " 'PVB000000' || n, '2026-03-10 09:00', '01000001', '01001001', 20 FROM"
        " generate_series(1, 3) n;"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
        " seli_unit_pric, seli_orde) SELECT 'I' || n, 'V' || n, 'P1', 2, 10, 1 FROM"
        " generate_series(1, 3) n;"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb,"
        " sebu_regi_date, sebu_cust_fkey, sebu_sell_fkey, sebu_valu) VALUES ('B1', '01', '001',"
        " 'ORB0000001', '2026-03-10 09:00', '01000001', '01001001', 70);");
  }
  // The counter on its maintenance position listing the orders (or the budgets), the row of
  // `key` selected.
  Form& listing(const std::string& key, bool orders = true) {
    Form& f = open();
    f.tabBalcao.SetTab(Form::kManutencao);
    (orders ? f.optMAN_Pedido : f.optMAN_Orcamento).SetValue(true);
    (orders ? f.optMAN_Pedido : f.optMAN_Orcamento).Click();
    f.chkExibir_Nao_Faturados.SetValue(0);
    f.dtpMAN_Inicio.SetValue(std::nullopt);  // every day: a workstation's clock is its own
    f.cmdMAN_Atualizar.Click();
    for (int i = 0; i < list_count(f); ++i)
      if (list_text(f, i, Form::kManPkey) == key) select_row(f, i);
    return f;
  }
  static ui::CommandBarControl* button(Form& f, int id) {
    return f.CommandBars.FindControl(ui::xtpControlButton, id);
  }
  std::string last_dialog() {
    return host.dialogs().empty() ? std::string() : host.dialogs().back().text;
  }
};

TEST_F(CounterBarTest, TheBarOffersItsCommandsAsTheInstallationAndTheSettingsSay) {
  struct Case {
    const char* database;
    const char* start_setting;
    bool delete_offered, start_enabled;
  };
  for (const Case& c : {Case{"VOQMARN", "0", true, false}, Case{"qix_sovrena", "1", false, true}}) {
    SCOPED_TRACE(c.database);
    Session().Database = c.database;
    setting("ERP_FL_BTN_DELI_START", c.start_setting);
    Form& f = listing("V1");
    EXPECT_EQ(button(f, Form::kBarExcluir) != nullptr, c.delete_offered);
    EXPECT_EQ(button(f, Form::kBarIniciarEntrega)->Enabled(), c.start_enabled);
    EXPECT_FALSE(button(f, Form::kBarConcluirEntrega)->Enabled());
    // No cash desk open on this workstation: the counter does not invoice.
    EXPECT_FALSE(button(f, Form::kBarFaturar)->Visible());
    EXPECT_EQ(button(f, Form::kBarCancelar)->Caption(), "Cancelar");
    // The delivery steps belong to the orders.
    EXPECT_TRUE(button(f, Form::kBarIniciarEntrega)->Visible());
    f.optMAN_Orcamento.SetValue(true);
    f.optMAN_Orcamento.Click();
    EXPECT_FALSE(button(f, Form::kBarIniciarEntrega)->Visible());
    EXPECT_FALSE(button(f, Form::kBarConcluirEntrega)->Visible());
    EXPECT_EQ(list_count(f), 0);  // emptied until the next refresh
  }
  Session().Database.clear();
}

TEST_F(CounterBarTest, AnOrderInvoicedOrSettledIsNotDeletedAndAConfirmedOneIs) {
  conn().execute_script(
      "UPDATE Sell_Order_Iten SET seli_qty_faturado = 0.5 WHERE seli_pkey = 'I1';"
      "INSERT INTO Acerto_Financeiro_Itens (acit_vivi_fkey) VALUES ('V2');");
  struct Refusal {
    const char* key;
    const char* text;
  };
  for (const Refusal& r :
       {Refusal{"V1", "O pedido selecionado já foi faturado e não pode sofrer alteração."},
        Refusal{"V2",
                "O pedido selecionado já foi relacionado em um acerto financeiro e não pode "
                "sofrer alteração."}}) {
    SCOPED_TRACE(r.key);
    Form& f = listing(r.key);
    host.clear_dialogs();
    host.answer(ui::vbOK);
    run_command(f, Form::kBarExcluir);
    EXPECT_NE(last_dialog().find(r.text), std::string::npos);
    EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(r.key)}),
              "1");
  }
  // A budget is no order to delete: nothing is asked.
  Form& b = listing("B1", false);
  host.clear_dialogs();
  run_command(b, Form::kBarExcluir);
  EXPECT_TRUE(host.dialogs().empty());
  // Not confirmed: kept; confirmed: gone, with its items, and the list without it.
  Form& f = listing("V3");
  host.answer("Confirma exclusão do pedido selecionado?", ui::vbNo);
  run_command(f, Form::kBarExcluir);
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order WHERE vivi_pkey = 'V3'"), "1");
  host.answer("Confirma exclusão do pedido selecionado?", ui::vbYes);
  host.answer("Pedido excluído com sucesso.", ui::vbOK);
  run_command(f, Form::kBarExcluir);
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order WHERE vivi_pkey = 'V3'"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten WHERE seli_vivi_fkey = 'V3'"), "0");
  EXPECT_EQ(list_count(f), 2);
}

TEST_F(CounterBarTest, ACancellationNeedsAnOrderFreeOfProductionOrdersAndAReason) {
  // A budget's key names no order; an order tied to a production order is refused.
  Form& b = listing("B1", false);
  host.answer("Selecione um pedido pendente primeiro.", ui::vbOK);
  run_command(b, Form::kBarCancelar);
  conn().execute(
      "INSERT INTO Production_Order_Dependency (podp_pror_fkey, podp_seli_fkey) VALUES ('OP1',"
      " 'I1')");
  Form& tied = listing("V1");
  host.answer(
      "O Pedido de Venda possui Ordens de Produção atreladas a ele, o que impede cancelamento do "
      "pedido.",
      ui::vbOK);
  run_command(tied, Form::kBarCancelar);
  // A reason of blanks is no reason; nothing is cancelled until one is given.
  Form& f = listing("V2");
  const auto reason = [this](const std::string& text) {
    host.on_modal<frmMemo>([text](frmMemo& d) {
      d.txtMemo.SetText(text);
      d.cmdSave.user_click();
    });
  };
  host.answer("Confirma o cancelamento de todo o saldo pendente?", ui::vbYes);
  reason("   ");
  host.answer("É obrigatório especificar um motivo para o cancelamento.", ui::vbOK);
  run_command(f, Form::kBarCancelar);
  EXPECT_EQ(scalar("SELECT COALESCE(seli_qty_cancelado, 0)::int FROM Sell_Order_Iten WHERE"
                   " seli_pkey = 'I2'"),
            "0");
  host.answer("Confirma o cancelamento de todo o saldo pendente?", ui::vbYes);
  reason(" cliente desistiu ");
  host.answer("Pedido cancelado com sucesso!", ui::vbOK);
  run_command(f, Form::kBarCancelar);
  EXPECT_EQ(scalar("SELECT seli_qty_cancelado::int FROM Sell_Order_Iten WHERE seli_pkey = 'I2'"),
            "2");
}

// One workstation deletes the order while another cancels it: whichever comes second finds
// what the first left, and the order ends deleted whole, its items and reservations with it.
TEST_F(CounterBarTest, TwoWorkstationsDeletingAndCancellingOneOrderLeaveItDeletedWhole) {
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int n, const auto& together) {
        become_workstation();
        ui_test::TestHost& station = *new ui_test::TestHost;
        Form& f = listing("V3");
        station.answer(ui::vbYes);
        station.on_modal<frmMemo>([](frmMemo& d) {
          d.txtMemo.SetText("cliente desistiu");
          d.cmdSave.user_click();
        });
        for (int i = 0; i < 4; ++i) station.answer(ui::vbOK);
        together();
        try {
          run_command(f, n == 0 ? Form::kBarExcluir : Form::kBarCancelar);
        } catch (const std::exception&) {
          return 1;
        }
        return 0;
      });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order WHERE vivi_pkey = 'V3'"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten WHERE seli_vivi_fkey = 'V3'"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Stock_Lock WHERE stol_seli_fkey = 'I3'"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order WHERE vivi_pkey IN ('V1', 'V2')"), "2");
}

TEST_F(CounterBarTest, TheGridPrintsAsListedUnderTheFormsCaption) {
  Form& f = listing("V1");
  f.cmdRptPreview.Click();
  std::string previewed;
  for (ui::Form* w : host.forms())
    if (w->Name() == "frmPreview_Crystal" && w->Visible()) previewed = w->Caption();
  frmPreview_Crystal::close_all();
  EXPECT_EQ(previewed, f.Caption() + " - PREVIEW");
}

}  // namespace
}  // namespace sales::test
