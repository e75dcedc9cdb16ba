// Selling on the first day: the bakery's budget becomes an order from the sales flow, is
// invoiced on the workbench and leaves its receivables in the portfolio; the bakery's first
// service order.
#include <string>
#include <utility>

#include "app/tests/newcomer_fixture.h"
#include "core/screens/forms/form_instances.h"
#include "finance/screens/dialogs/frmAccount_ToReceive_Maintenance.h"
#include "invoicing/screens/release/frmLiberaFaturamento_New.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "platform/ui/keyed_entries.h"
#include "registers/screens/movement_type/frmTipoMovimento.h"
#include "sales/screens/budgets/frmBudget_ToSellOrder.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "services/screens/console/frmOS_Maintenance.h"
#include "services/screens/orders/frmOrdemServico.h"
#include "services/screens/setup/frmCad_OS_Status.h"
#include "services/screens/setup/frmCad_OS_Tipo.h"
#include "stock/main_warehouse.h"

namespace app_test {

void NewcomerScenario::sell() {
  // A budget for the bakery: ten screws at the list price, on the 30/60/90 term.
  const std::string bakery = scalar(
      "SELECT cust_code FROM Customer WHERE cust_alia ="
      " 'Padaria Pão Quente Ltda'");
  const std::string seller = scalar("SELECT substr(sell_pkey, 6) FROM Seller");
  std::string budget_number;
  host_->answer_input("");
  on_menu<sales::frmPedVenda>({"Vendas", "Orçamentos"}, Opens::Window, [&](sales::frmPedVenda& f) {
    // A window beside the main window's: the menu stays at hand while the budget is open.
    EXPECT_FALSE(f.modal());
    EXPECT_TRUE(host_->accepts_input(*main_));
    EXPECT_FALSE(f.perFluxoCaixa.Description().empty()) << "sem conta de fluxo de caixa padrão";
    for (auto [field, code] : {std::pair{&f.perCustomer, bakery}, std::pair{&f.perSeller_1, seller},
                               std::pair{&f.perInstallmenting, std::string("0002")}}) {
      bring_up(*field);
      field->SetFocus();
      field->user_replace(code);
      f.user_key(ui::vbKeyReturn);
      EXPECT_TRUE(field->Found()) << field->Name() << " " << code;
    }
    bring_up(f.cboModalidade_Frete);
    f.cboModalidade_Frete.user_select(0);
    EXPECT_NE(f.cboSerie.ListIndex(), -1);
    bring_up(f.perProduto);
    f.perProduto.SetFocus();
    f.perProduto.user_replace("PAR-001");
    f.user_key(ui::vbKeyReturn);
    ASSERT_TRUE(f.perProduto.Found());
    EXPECT_EQ(f.perProduto.Code(), "PAR-001");
    f.txtQty.user_replace("10");
    f.cmdAdicionar.user_click();
    ASSERT_EQ(f.rptItens.Records().Count(), 1);
    // A second sale type is registered meanwhile from the menu, the budget staying open: back
    // in the budget it is offered, and the typed line and the chosen type are kept.
    const std::string chosen_type = ui::selected_key(f.cboTipoMovimento);
    using TM = registers::frmTipoMovimento;
    register_movement_type({"12",
                            "VENDA A PRAZO",
                            false,
                            "5102",
                            "VENDA DE MERCADORIA ADQUIRIDA",
                            {&TM::chkVenda, &TM::chkOrcPV, &TM::chkMovEstoque}});
    f.user_activate();
    EXPECT_GE(ui::find_key(f.cboTipoMovimento, "010012"), 0) << "o novo tipo não aparece";
    EXPECT_EQ(ui::selected_key(f.cboTipoMovimento), chosen_type);
    EXPECT_EQ(f.rptItens.Records().Count(), 1);
    host_->answer(ui::vbOK);
    f.cmdSave.user_click();  // the window closes
    EXPECT_EQ(Forms().open_window_count(), 0u);
  });
  // The window closed by the save tells the number it took.
  budget_number = scalar("SELECT sebu_docu_numb FROM Sell_Order_Budget");
  EXPECT_EQ(host_->dialogs().back().text, "Orçamento " + budget_number + " salvo com sucesso.");
  EXPECT_EQ(scalar("SELECT trim_scale(sebu_valu) FROM Sell_Order_Budget"), "25");

  // The budget becomes an order from the sales flow screen; the screws are reserved.
  const std::string budget_key = scalar("SELECT sebu_pkey FROM Sell_Order_Budget");
  on_menu<sales::frmFluxoVendas_New>(
      {"Vendas", "Fluxo de Vendas"}, Opens::Window, [&](sales::frmFluxoVendas_New& form) {
        form.tabFluxo.user_select_tab(sales::frmFluxoVendas_New::kTabOrcamento);
        form.orc.cmdRefreshGrid.user_click();
        ui::ReportControl& grid = form.orc.rptSint;
        ui::ReportRow* row = nullptr;
        for (int i = 0; i < grid.Rows().Count(); ++i) {
          ui::ReportRecord* r = grid.Rows().Row(i).Record();
          if (r != nullptr && r->Item(sales::flow::kBudKey).Value().text_or_empty() == budget_key)
            row = &grid.Rows().Row(i);
        }
        ASSERT_NE(row, nullptr) << "o orçamento não está no fluxo de vendas";
        ASSERT_TRUE(grid.user_select(*row));
        host_->on_modal<sales::frmBudget_ToSellOrder>([&](sales::frmBudget_ToSellOrder& d) {
          host_->answer("Confirma a geração do Pedido ?", ui::vbYes);
          d.cmdOk.user_click();
        });
        form.orc.CommandBars.user_execute(*form.orc.CommandBars.FindControl(0, 60));
      });
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order WHERE vivi_docu_numb IS NOT NULL"), "1");
  EXPECT_EQ(scalar("SELECT trim_scale(stoc_actu_qty) || '/' || trim_scale(stoc_lock_qty) FROM"
                   " Stock WHERE stoc_almx_fkey = $1 AND stoc_prod_fkey = (SELECT prod_pkey FROM"
                   " Product WHERE prod_bar__code = 'PAR-001')",
                   {db::Value(stock::kMainWarehouseKey)}),
            "90/10");  // available and reserved
  const std::string order_key = scalar("SELECT vivi_pkey FROM Sell_Order");

  // On the invoicing workbench the order is released whole, then invoiced.
  on_menu<invoicing::frmFaturamento>(
      {"Faturamento", "Faturamento"}, Opens::Window, [&](invoicing::frmFaturamento& form) {
        form.dtpEmissaoInicio.SetValue(std::nullopt);
        form.cmdRefreshGrid.user_click();
        ASSERT_EQ(form.lvwEmpenho.ItemCount(), 1);
        form.lvwEmpenho.user_click(form.lvwEmpenho.Item(1));
        host_->on_modal<frmLiberaFaturamento_New>([&](frmLiberaFaturamento_New& r) {
          EXPECT_EQ(r.lblQtdeMarcados.Caption(), "1 Itens(s) marcados para liberação.");
          r.cmdOk.user_click();
        });
        form.cmdLiberar.user_click();
        ASSERT_EQ(form.rptFaturamento.SelectedRows().Count(), 1);
        host_->answer("Confirma o faturamento deste(s) pedido(s) e geração do documento fiscal?",
                      ui::vbYes);
        form.CommandBars_NF.user_execute(30);
        // The grid now lists the new document under the same headers.
        std::string headers;
        for (int c : {invoicing::kColEmissao, invoicing::kColDestinatario, invoicing::kColTotal})
          headers += form.rptFaturamento.Columns().Column(c).Caption() + "|";
        EXPECT_EQ(headers, "Emissão|Destinatario|Total|");
      });
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out"), "1");
  // The invoice's total to the cent equals the order's; its receivables share it by the order's
  // plan and fall due on the plan's dates; they are in the receivables portfolio.
  EXPECT_EQ(scalar("SELECT (SELECT trim(to_char(fiou_valu, '999990.00')) FROM"
                   " Fiscal_Document_Out) || ' ' || trim(to_char(vivi_valu, '999990.00')) FROM"
                   " Sell_Order"),
            "25.00 25.00");
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(tore_valu) || '@' ||"
                   " (tore_due__date::date = seto_date::date)::text, ' ' ORDER BY tore_sequ)"
                   " FROM Account_ToReceive JOIN Sell_Order_ToReceive ON seto_vivi_fkey ="
                   " tore_vivi_fkey AND seto_sequ::int = tore_sequ::int"),
            "8.33@true 8.33@true 8.34@true");

  // The receivables portfolio lists the three titles, due from 30 days on. Receiving them there
  // waits for a cash desk, which a first day has not set up.
  host_->answer("ATENÇÃO: Recurso de recebimento disponível somente com controle de caixa.",
                ui::vbOK);
  on_menu<frmAccount_ToReceive_Maintenance>({"Financeiro", "Carteira de Títulos a Receber"},
                                            Opens::Window,
                                            [&](frmAccount_ToReceive_Maintenance& f) {
                                              f.dtrPeriodo.user_pick(std::nullopt, std::nullopt);
                                              f.cmdRefreshGrid.user_click();
                                              EXPECT_EQ(f.lvwToReceive.ItemCount(), 3);
                                              EXPECT_EQ(f.panTotalLiquido.Caption(), "25,00");
                                            });
}

TEST_F(NewcomerScenario, TheBudgetIsSoldInvoicedAndLeavesItsReceivables) {
  ASSERT_NO_FATAL_FAILURE(open_the_office());
  ASSERT_NO_FATAL_FAILURE(sell());
}

TEST_F(NewcomerScenario, TheBakerysFirstServiceOrderIsOpened) {
  ASSERT_NO_FATAL_FAILURE(open_the_office());
  const std::string bakery = scalar(
      "SELECT cust_code FROM Customer WHERE cust_alia ="
      " 'Padaria Pão Quente Ltda'");
  // A service order type and the status new orders open in, from their registers.
  on_menu<services::setup::frmCad_OS_Tipo>(
      {"Cadastros", "Produção e Serviços", "Tipos de Ordem de Serviço"}, Opens::Window,
      [&](services::setup::frmCad_OS_Tipo& f) {
        host_->answer(kCreateCode, ui::vbYes);
        enter_code(f, "2");
        f.txtDesc.user_replace("MANUTENÇÃO");
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
      });
  on_menu<services::setup::frmCad_OS_Status>(
      {"Cadastros", "Produção e Serviços", "Status de Ordem de Serviço"}, Opens::Window,
      [&](services::setup::frmCad_OS_Status& f) {
        host_->answer(kCreateCode, ui::vbYes);
        enter_code(f, "3");
        f.txtDesc.user_replace("AGUARDANDO PEÇA");
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
      });
  EXPECT_EQ(scalar("SELECT osti_desc || '/' || osst_desc || osst_default FROM OS_Tipo, OS_Status"
                   " WHERE osti_pkey = '002' AND osst_pkey = '003'"),
            "MANUTENÇÃO/AGUARDANDO PEÇA0");

  // The bakery's first service order, from "Nova OS" on the service order console.
  on_menu<services::frmOS_Maintenance>(
      {"Serviços", "Ordens de Serviço"}, Opens::Window, [&](services::frmOS_Maintenance& console) {
        host_->on_modal<services::frmOrdemServico>([&](services::frmOrdemServico& f) {
          f.cboOS_Tipo.user_select(ui::find_key(f.cboOS_Tipo, "002"));
          EXPECT_EQ(ui::selected_key(f.cboOS_Status), "001");  // the type's default status
          EXPECT_NE(f.cboEmployee.ListIndex(), -1);
          bring_up(f.perCustomer);
          f.perCustomer.SetFocus();
          f.perCustomer.user_replace(bakery);
          f.user_key(ui::vbKeyReturn);
          EXPECT_TRUE(f.perCustomer.Found());
          f.cmdSalvar0.user_click();  // saved, and the window closes
        });
        console.CommandBars.user_execute(*console.CommandBars.FindControl(0, 10));
      });
  EXPECT_EQ(scalar("SELECT oser_docu_numb || ' ' || cust_alia FROM OS JOIN Customer ON"
                   " cust_pkey = oser_cust_fkey"),
            "0000000001 Padaria Pão Quente Ltda");
}

}  // namespace app_test
