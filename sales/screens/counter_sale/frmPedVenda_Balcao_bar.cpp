// The command bar of the counter's maintenance position: details, delete and cancel of the
// selected order, its prints, the seller change, the invoicing at the counter (where this
// workstation's cash desk is open) and the delivery steps; and the print previews of the
// maintenance and service-order grids.
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/counter_sale/service_order_tab.h"
#include "sales/order_entry/store/import_store.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/vouchers/voucher_billing_store.h"

namespace sales::counter_sale {
namespace {

// Builds the counter's command bar from one table and routes each click by the command text stored
// on the button, not by its id. Criar_CommandBars loads the icons, adds the buttons and then sets
// which ones show or respond, from the settings, the cash desk and the order/budget option.
// CommandBars_Execute reads the selected document's key and passes it to the method for that
// command. Deleting and cancelling follow one path: refusals first, then the question, the call to
// Cls_Sell_Order, a grid refresh and the success message.
struct BarButton {
  int id;
  const char* caption;
  const char* command;
  const char* image;
  bool group;
};
// Rows appear on the bar in this order, and a true in the last field starts a new group. The third
// field must match a text compared in CommandBars_Execute, or the button does nothing.
constexpr BarButton kBarButtons[] = {
    {frmPedVenda_Balcao::kBarDetalhes, "Detalhes", "Detalhes", "Detalhes", false},
    {frmPedVenda_Balcao::kBarExcluir, "Excluir", "Excluir", "Excluir", false},
    {frmPedVenda_Balcao::kBarCancelar, "Cancelar", "Cancelar", "Excluir", false},
    {frmPedVenda_Balcao::kBarGrafica, "Gráfica", "Imprimir_Grafica", "Imprimir_1", true},
    {frmPedVenda_Balcao::kBarMatricial, "Matricial", "Imprimir_Matricial", "Imprimir_2", false},
    {frmPedVenda_Balcao::kBarFita, "Fita", "Imprimir_Fita", "Imprimir_3", false},
    {frmPedVenda_Balcao::kBarEtiquetas, "Etiquetas", "Imprimir_Etiqueta", "Etiqueta", false},
    {frmPedVenda_Balcao::kBarListagem, "Listagem Analítica", "Imprimir_Listagem", "Imprimir", true},
    {frmPedVenda_Balcao::kBarVendedor, "Vendedor", "Vendedor", "Vendedor", true},
    {frmPedVenda_Balcao::kBarFaturar, "Faturar Pedido", "Faturar", "Faturar", true},
    {frmPedVenda_Balcao::kBarIniciarEntrega, "Iniciar Entrega", "Delivery_Start", "Delivery_Start",
     true},
    {frmPedVenda_Balcao::kBarConcluirEntrega, "Concluir Entrega", "Delivery_End", "Delivery_End",
     false},
};

// Compared with the upper-cased database name, so it must stay in capitals. It drops the delete
// button and picks the other report for the listing.
constexpr const char* kSovrena = "QIX_SOVRENA";

// Invoicing at the counter asks for this workstation's open cash desk where the company
// controls cash desks.
bool cash_desk_open_here() {
  // Without cash desk control the answer is false, which hides the invoicing button altogether.
  if (!vouchers::cash_desk_control(Session().Connection())) return false;
  const auto& open = voucher_services().cash_desk_open;
  // The hook may be unset; that counts as a closed cash desk instead of being called.
  return open && open();
}

}  // namespace

void frmPedVenda_Balcao::Criar_CommandBars() {
  // The images and the bars are both emptied first, so a second call rebuilds the bar rather than
  // doubling it.
  imgMAN_List.Clear();
  // An image already loaded is not added again: Excluir and Cancelar share one, so twelve buttons
  // need eleven images.
  for (const BarButton& b : kBarButtons)
    if (imgMAN_List.IndexOf(b.image) <= 0) imgMAN_List.Add(-1, b.image);
  CommandBars.DeleteAll();
  CommandBars.SetIcons(&imgMAN_List);
  ui::CommandBar& bar = CommandBars.Add("FrenteLoja", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  bar.SetShowTextBelowIcons(true);
  const bool sovrena = vb::UCase(Session().Database) == kSovrena;
  for (const BarButton& b : kBarButtons) {
    // This button is left out, not hidden, so looking up its id finds nothing in that database.
    if (b.id == kBarExcluir && sovrena) continue;
    ui::CommandBarControl& c = bar.Controls().Add(ui::xtpControlButton, b.id, b.caption);
    c.SetParameter(b.command);
    c.SetIconId(imgMAN_List.IndexOf(b.image));
    c.SetStyle(ui::xtpButtonIconAndCaption);
    c.SetBeginGroup(b.group);
  }
  // The result is used without a null test, so pass only ids that the loop above adds in every
  // database.
  const auto control = [this](int id) { return CommandBars.FindControl(ui::xtpControlButton, id); };
  // The cash desk is asked while the bar is being built, not at each click.
  control(kBarFaturar)->SetVisible(cash_desk_open_here());
  // Enabling and showing are separate: the settings must be exactly "1" to enable the delivery
  // buttons, and the loop below hides both while budgets are listed.
  control(kBarIniciarEntrega)->SetEnabled(Marn_Generic::GetSetting("ERP_FL_BTN_DELI_START") == "1");
  control(kBarConcluirEntrega)->SetEnabled(Marn_Generic::GetSetting("ERP_FL_BTN_DELI_STOP") == "1");
  for (int id : {kBarIniciarEntrega, kBarConcluirEntrega})
    control(id)->SetVisible(!optMAN_Orcamento.Value());
}

void frmPedVenda_Balcao::CommandBars_Execute(ui::CommandBarControl* control) {
  if (control == nullptr) return;
  // May be empty when no row is selected; the order of the branches below depends on that.
  const std::string key = selected_document();
  const std::string& command = control->Parameter();
  const bool orders = optMAN_Pedido.Value();
  const bool budgets = optMAN_Orcamento.Value();
  // The listing needs no document, and the delete, cancel and invoice branches also stand before
  // the empty-key test. Excluir_Pedido ignores an empty key, while Cancelar_Pedido answers it with
  // a warning.
  if (command == "Imprimir_Listagem") {
    if (vb::UCase(Session().Database) == kSovrena)
      Imprimir_Relatorio_Vendas();
    else
      Imprimir_Listagem_Pedidos();
  } else if (command == "Excluir") {
    Excluir_Pedido(key);
  } else if (command == "Cancelar") {
    Cancelar_Pedido(key);
  } else if (command == "Faturar") {
    cmdMAN_Faturar_Click();
  } else if (key.empty()) {
    // The other commands act on the selected document.
  } else if (command == "Detalhes") {
    Detalhar_Documento(key);
  } else if (command == "Imprimir_Grafica") {
    // Whatever is not a budget prints as a sales order.
    if (budgets)
      Imprimir_Orcamento(key);
    else
      Imprimir_Pedido_Venda(key);
  } else if (command == "Imprimir_Fita") {
    // The tape hook takes 1 for an order and 2 for a budget, as Alterar_Vendedor does. With
    // neither option set nothing is printed, and an unset hook shows the "not built" notice.
    const auto& tape = counter_receipt_services().tape;
    if (!orders && !budgets) return;
    if (tape)
      tape(budgets ? 2 : 1, key);
    else
      core::services::show_not_built("Impressão em Fita");
  } else if (command == "Vendedor") {
    if (orders || budgets) Alterar_Vendedor(budgets ? 2 : 1, key);
  } else if (command == "Delivery_Start") {
    Iniciar_Entrega();
  } else if (command == "Delivery_End") {
    Concluir_Entrega();
  } else if (command == "Imprimir_Etiqueta") {
    Imprimir_Etiquetas_Pedido(key);
  }
}

void frmPedVenda_Balcao::Excluir_Pedido(const std::string& sPkey) {
  // Leaves without a message when nothing is selected or the list is not showing orders.
  if (sPkey.empty() || !optMAN_Pedido.Value()) return;
  const auto refuse = [this](const char* text) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Acesso Negado", text, "", kTitle,
                             Voq_Proc::kTaskDialogFooter, 1, Voq_Proc::kTaskIconWarning, 0);
  };
  // Both refusals come before the question, so the user is not asked to confirm a deletion that
  // these checks rule out.
  if (order_has_invoiced_items(sPkey)) {
    refuse("O pedido selecionado já foi faturado e não pode sofrer alteração.");
    return;
  }
  if (order_entry::order_invoiced_or_settled(sPkey)) {
    refuse(
        "O pedido selecionado já foi relacionado em um acerto financeiro e não pode sofrer "
        "alteração.");
    return;
  }
  if (ui::MsgBox("Confirma exclusão do pedido selecionado?", ui::vbYesNo | ui::vbQuestion,
                 kTitle) != ui::vbYes)
    return;
  {
    // The block ends before the success message, so the busy pointer is gone while that box waits
    // for an answer.
    ui::BusyPointer busy;
    // Every counter order is released for invoicing as it is saved: the release goes with it.
    // The order object asks for the deletion's authorisation and says itself why it refused.
    if (!Cls_Sell_Order().Excluirrr(sPkey, true)) return;
    RefreshGrid_Pedidos({});
  }
  ui::MsgBox("Pedido excluído com sucesso.", ui::vbOKOnly | ui::vbInformation, kTitle);
}

void frmPedVenda_Balcao::Cancelar_Pedido(const std::string& sPkey) {
  const auto warn = [](const char* text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, kTitle);
  };
  // Only an order has open quantities to cancel: a budget's key names no order.
  if (sPkey.empty() || !optMAN_Pedido.Value()) {
    warn("Selecione um pedido pendente primeiro.");
    return;
  }
  // One line tied to a production order is enough to block the cancellation of the whole order.
  if (flow::actions::production_linked_lines(sPkey) > 0) {
    warn(
        "O Pedido de Venda possui Ordens de Produção atreladas a ele, o que impede "
        "cancelamento do pedido.");
    return;
  }
  if (ui::MsgBox("Confirma o cancelamento de todo o saldo pendente?", ui::vbYesNo | ui::vbQuestion,
                 kTitle) != ui::vbYes)
    return;
  std::string reason;
  {
    frmMemo dialog;
    dialog.SetCaption("Motivo de Cancelamento de Pedido de Venda");
    dialog.ShowModal();
    // Closing the dialog without confirming ends quietly, whereas confirming a blank reason gets
    // the warning below. The text is trimmed first, so spaces alone count as blank.
    if (!dialog.Sucess()) return;
    reason = vb::Trim(dialog.txtMemo.Text());
  }
  if (reason.empty()) {
    warn("É obrigatório especificar um motivo para o cancelamento.");
    return;
  }
  bool cancelled = false;
  {
    Marn_Generic::BusyWork busy("Cancelando pedido de venda...");
    cancelled = Cls_Sell_Order().Cancelar_Pedido(sPkey, reason);
  }
  // A false result ends here with no message from this method and no refresh of the grid.
  if (!cancelled) return;
  RefreshGrid_Pedidos({});
  ui::MsgBox("Pedido cancelado com sucesso!", ui::vbOKOnly | ui::vbInformation, kTitle);
}

void frmPedVenda_Balcao::cmdRptPreview_Click() {
  grid_print::GridPrintOptions options;
  // The title follows the order option alone; any other state is headed as budgets.
  options.title =
      std::string("Manutenção de ") + (optMAN_Pedido.Value() ? "Pedidos de Venda" : "Orçamento");
  options.preview_caption = Caption();
  grid_print::print_grid(rptPedidos, options);
}

void frmPedVenda_Balcao::cmdRptPreview_OS_Click() {
  grid_print::GridPrintOptions options;
  options.title = "Manutenção de Ordens de Serviço";
  options.preview_caption = Caption();
  grid_print::print_grid(rptOS, options);
}

}  // namespace sales::counter_sale
