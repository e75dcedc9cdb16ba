// The order bar's dispatcher: every command runs on the order selected in the order page
// showing, after the entry's state is applied again from the selection and the user's rights;
// the bar's states are applied once more when it ends. The commands of other areas' windows
// that are not there yet say so.
#include <memory>

#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/services/installed_service.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "products/screens/labels/frmEtiquetas_New.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/deliveries/delivery_entries.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_commands.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/order_print_services.h"
#include "sales/sell_orders/quenda_services.h"
#include "security/rights/Cls_Security.h"

namespace sales {

namespace actions = flow::actions;

namespace {

constexpr int kOrdNumber = 6, kItemNumber = 1, kItemProduct = 48;
constexpr long kWhite = 16777215;

void inform(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

}  // namespace

void frmFluxoVendas_New::CommandBars_Ped_Execute(ui::CommandBarControl& control) {
  const std::string command = control.Parameter();
  if (!command_allowed(control)) return;
  if (command == "Sair") {
    Unload();
    return;
  }
  const std::string key = selected_order_key();
  if (command == "Novo" || command == "Detalhes") {
    open_order_in_entry_form(command == "Novo" ? std::string() : key);
  } else if (command == "Excluir") {
    Excluir_Pedido(key);
  } else if (run_release_command(command, key) || run_print_command(command, key)) {
  } else if (command == "Tipo_Pedido") {
    set_order_type(key);
  } else if (command == "Posicao_Pedido") {
    if (key.empty()) return;
    // Told only when a position was recorded, not when the picker was left.
    const long before = actions::position_changes(key);
    Cls_Sell_Order().AddPosition(key);
    if (actions::position_changes(key) > before) inform("Poosição alterada com sucesso.");
  } else if (command == "Gerar_PV_Interfilial") {
    deliveries::open_branch_orders();
  } else if (command == "Devolucao_Pedido") {
    if (!key.empty()) deliveries::open_order_return(key);
  } else if (command == "Nota_Fiscal") {
    if (!key.empty()) show_order_invoices(key);
  } else if (command == "Confirmar_Envio") {
    if (!key.empty()) confirm_acceptance(key);
  } else if (command == "GERAR_PC") {
    if (key.empty()) return;
    // The Quenda firm prints the third parties' trade bills of an order with a commission
    // issuer first, its receivables made when it has none.
    if (vb::UCase(vb::Trim(Session().CustomizationId)) == "QUENDA_TAVREL") {
      const flow::actions::OrderFinance o = flow::actions::order_finance(key);
      const auto& bills = order_print_services().print_third_party_bills;
      if (o.found && !vb::Trim(o.commission_issuer).empty() && bills) {
        if (flow::actions::receivables_of_order(Session().Connection(), key) == 0)
          flow::generate_order_receivables(key, {.silent = true});
        bills(key);
      }
    }
    const auto& purchase = flow::order_action_services().purchase_orders;
    if (purchase)
      purchase(key);
    else
      unavailable(control.Caption());
  } else if (command == "GERAR_FINANCEIRO") {
    if (key.empty()) return;
    const std::string custom = vb::UCase(vb::Trim(Session().CustomizationId));
    if (custom == "QUENDA_CAMBUI")
      Gerar_Financeiro(key, false);
    else if (custom != "RUVO")
      Gerar_Financeiro_Padrao(key);
  } else if (command == "RUVO_Matriz_Servicos") {
    if (!key.empty()) Recalcular_Matriz_Servicos(key);
  } else if (command == "Gerar_Tributos") {
    if (!key.empty()) Gerar_Previsao_Tributos(key);
  } else if (command == "CRM") {
    Abrir_CRM_Follow_Up(4, key);
  } else if (command == "CRM_LIVRE") {
    Registrar_Evento_CRM(1);
  } else if (command == "Central_Info_Pedido") {
    Enviar_Central_Info_Pedido(key);
  } else if (command == "Analise_Critica") {
    if (!key.empty()) order_release::open_check_list(key);
  } else if (command == "Almoxarifado") {
    if (!key.empty()) order_release::change_order_warehouse(key);
  } else if (command == "OP") {
    if (key.empty()) return;
    const auto& orders = flow::order_action_services().production_orders;
    if (orders)
      orders(key);
    else
      unavailable(control.Caption());
  } else if (command == "Almoxarifado_Saldos") {
    if (!key.empty()) order_release::change_order_balances(key);
  } else if (command == "Etiquetas") {
    open_order_labels(key);
  } else if (command == "Pedido_Lotes") {
    if (key.empty()) return;
    const auto& lots = flow::order_action_services().order_lots;
    if (!lots) return unavailable(control.Caption());
    lots(key);
  }
  if (loaded()) Aplicar_Permissoes();
}

// The labels of the order's products in the label form, which stays loaded for its next use.
void frmFluxoVendas_New::open_order_labels(const std::string& key) {
  Forms().unload<products::labels::frmEtiquetas_New>();
  products::labels::frmEtiquetas_New& form = Forms().get<products::labels::frmEtiquetas_New>();
  form.Load();
  form.Load_By_Sell_Order(key);
  form.ShowModal();
}

// "Novo" (empty key) or "Detalhes": the entry form, a window beside the menu; the order's row
// is loaded again when it was saved new or duplicated and the window closed.
void frmFluxoVendas_New::open_order_in_entry_form(const std::string& key) {
  const bool is_new = key.empty();
  ui::Screen::SetMousePointer(ui::vbHourglass);
  auto form = make_entry_form();
  form->SetTipoDocumento(2);
  form->Load();
  if (is_new) {
    form->VoqNew();
  } else {
    form->SetCurrentKey(key);
    form->VoqLoad(key);
  }
  ui::Screen::SetMousePointer(ui::vbDefault);
  frmPedVenda* opened = form.get();
  const std::function<void()> reload = while_open([this, is_new, opened] {
    const std::string saved = opened->CurrentKey();
    if (is_new && !saved.empty()) {
      Carregar_Pedidos(saved);
      if (!opened->Seev_Pkey().empty()) Cls_Security().Associar_Pedido(opened->Seev_Pkey(), saved);
    } else if (!is_new && opened->HeaderChange()) {
      Carregar_Pedidos(saved);
    }
    Aplicar_Permissoes();
  });
  open_entry_window(std::move(form), [reload](frmPedVenda&) { reload(); });
}

std::function<void()> frmFluxoVendas_New::while_open(std::function<void()> work) {
  return [this, alive = std::weak_ptr<char>(alive_), work = std::move(work)] {
    if (!alive.expired() && loaded()) work();
  };
}

// The order type, chosen among the registered ones (none for "<SEM TIPO DEFINIDO>"); the
// synthetic grid's selected row takes the type's colour in place.
void frmFluxoVendas_New::set_order_type(const std::string& key) {
  const std::optional<std::string> chosen = deliveries::choose_order_type(actions::order_type(key));
  if (!chosen) return;
  const std::string& type = *chosen;
  actions::set_order_type(key, type);
  ui::ReportRow* row = selected_row(ped.rptSint);
  if (row == nullptr) return;
  const long colour = type.empty() ? kWhite : actions::type_colour(type);
  for (int i = 0; i < row->Record()->ItemCount(); ++i)
    row->Record()->Item(i).SetBackColor(static_cast<ui::Color>(colour));
  ped.rptSint.Populate();
}

// The invoices made from orders of the selected number, in the invoice console.
void frmFluxoVendas_New::show_order_invoices(const std::string&) {
  const bool analytic = ped.tabSub.Tab() == 1;
  ui::ReportRow* row = selected_row(analytic ? ped.rptAnal : ped.rptSint);
  if (row == nullptr) return;
  const std::string number =
      row->Record()->Item(analytic ? kItemNumber : kOrdNumber).Value().text_or_empty();
  const std::string product =
      analytic ? row->Record()->Item(kItemProduct).Value().text_or_empty() : std::string();
  if (actions::documents_of_order_number(number) == 0) {
    ui::MsgBox("Nenhuma nota fiscal gerada a partir deste pedido foi encontrada.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  const auto& console = flow::order_action_services().invoice_console;
  if (!console) {
    unavailable("Notas Emitidas");
    return;
  }
  console(number, product);
}

void frmFluxoVendas_New::confirm_acceptance(const std::string& key) {
  // That installation records an order's acceptance, with its purchase branch, in a window of
  // its own.
  if (vb::UCase(vb::Trim(Session().Database)) == "QUENDA_CAMBUI") {
    core::require_installed(quenda_services().acceptance_dialog, "O aceite da instalação",
                            "a janela da instalação não foi instalada",
                            "frmFluxoVendas_New.confirm_acceptance()")(key);
    return;
  }
  deliveries::confirm_acceptance(key, {});
}

void frmFluxoVendas_New::Abrir_CRM_Follow_Up(int mode, const std::string& key) {
  const auto& form = flow::order_action_services().crm_event;
  if (!form) {
    unavailable("Evento CRM e Follow-Up");
    return;
  }
  form(mode, mode == 4 || mode == 5 ? key : std::string());
}

void frmFluxoVendas_New::Registrar_Evento_CRM(int mode) {
  const auto& form = flow::order_action_services().crm_event;
  if (!form) {
    unavailable("Novo Evento Livre");
    return;
  }
  if (!form(mode, {})) return;
  Voq_Proc::ShowTaskDialog(&tskDialog, "CRM e Follow-Up", "Evento registrado com sucesso!", "",
                           core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

void frmFluxoVendas_New::Enviar_Central_Info_Pedido(const std::string& key) {
  Cls_Interop interop;
  std::string message_id, error;
  if (!interop.Send_Message(Cls_Interop::kModuloConector, "PV_CENTRAL_INFO", message_id, "", key,
                            error, "", true) &&
      !vb::Trim(error).empty()) {
    ui::MsgBox("Ocorreu um erro durante a chamada:\r\n\r\n" + error,
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
}

}  // namespace sales
