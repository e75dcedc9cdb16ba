// The purchase order console's command bar, the commands' state by the open tab, the selection
// and the user's locks, and what each command runs.
#include <algorithm>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "products/screens/labels/frmEtiquetas_New.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "purchasing/buy_orders/browse/buy_order_browse_services.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "purchasing/screens/buy_orders/browse/frmPedCompra_DataEntrega.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Deli.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/screens/buy_orders/buy_order_entry_commands.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/buy_orders/frmProduct_Request_App.h"
#include "purchasing/screens/buy_orders/frmProduct_Request_Confirm.h"
#include "purchasing/screens/inbound/audit/frmNacionalizacao_New.h"
#include "purchasing/screens/inbound/browse/inbound_browse_commands.h"
#include "registers/screens/common/browser_tools.h"
#include "security/rights/Cls_Security.h"

namespace purchasing {

namespace bb = buy_orders::browse;
namespace bt = registers::browser_tools;

namespace {

// These names are lookup keys as well as text: locked() passes them on as they stand, so spelling
// and accents must not be changed here alone. Each one names a block, which is why a positive
// answer takes the command away.
constexpr const char* kNew = "BLOQUEAR BOTÃO NOVO";
constexpr const char* kChange = "BLOQUEAR BOTÃO ALTERAR";
constexpr const char* kDelete = "BLOQUEAR BOTÃO EXCLUIR";
constexpr const char* kPrint = "BLOQUEAR BOTÃO IMPRIMIR";
constexpr const char* kCancel = "BLOQUEAR BOTÃO CANCELAR";
constexpr const char* kConfirm = "BLOQUEAR BOTÃO CONFIRMAR";
constexpr const char* kNationalise = "BLOQUEAR BOTÃO NACIONALIZAR";

// A bar button: its caption on two lines below the icon, so the bar's fifteen buttons fit a
// narrow main window.
ui::CommandBarControl& add_button(ui::CommandBarControls& list, int type, int id,
                                  const char* caption, const char* command, bool group = false) {
  return bt::add_two_line_bar_button(list, type, id, caption, command, group);
}

}  // namespace

// Fills in the title, the footer and an empty extra text, so that callers give only what differs
// between messages.
int frmProduct_Request_Maintenance::task(const std::string& instruction, const std::string& content,
                                         int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon, 0);
}

void frmProduct_Request_Maintenance::access_denied() {
  task("Acesso Negado",
       "Somente PEDIDOS APROVADOS podem utilizar essa função. Submeta o pedido à aprovação pelo "
       "aprovador responsável e depois repita a operação.",
       Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
}

bool frmProduct_Request_Maintenance::locked(const char* function) {
  // The function's name suggests a permission, but the constants name blocks, so true is read as
  // "blocked" by all callers here.
  return Cls_Security().HasFunctionAcess(function, buy_orders::kOrdersForm, kMenu);
}

void frmProduct_Request_Maintenance::Criar_CommandBars() {
  // Lets the bar be built again without doubling it.
  CommandBars.DeleteAll();
  ui::CommandBar& bar = CommandBars.Add("Produto", ui::xtpBarTop);
  bar.SetShowTextBelowIcons(true);
  ui::CommandBarControls& c = bar.Controls();
  // A split button runs its own command and also opens a menu, while a plain popup only opens its
  // menu. That is why control 120 has an empty command, which CommandBars_Execute passes over.
  constexpr int B = ui::xtpControlButton, S = ui::xtpControlSplitButtonPopup,
                P = ui::xtpControlPopup;
  add_button(c, B, 10, "Novo Pedido", "Novo");
  add_button(c, B, 20, "Detalhar Pedido", "Detalhes");
  add_button(c, B, 30, "Alterar Pedido", "Alterar");
  add_button(c, B, 40, "Excluir Pedido", "Excluir");
  add_button(c, B, 50, "Cancelar Pedido", "Cancelar");
  add_button(c, B, 60, "Visualizar Entregas", "Entregas", true);
  add_button(c, B, 70, "Visualizar Notas de Entrada", "Nota_Fiscal");
  ui::CommandBarControl& print = add_button(c, S, 80, "Imprimir Pedido", "Imprimir", true);
  bt::add_bar_control(print.Controls(), B, 81, "Imprimir Pedido com Valores Zerados",
                      "Imprimir_Zerado");
  // The report models' entries are numbered after their place among all the form's reports.
  const std::vector<bb::ReportModel> models =
      bb::report_models(Session().Connection(), buy_orders::kOrdersForm);
  // The model's file name is stored as the command. It matches none of the fixed commands, so
  // CommandBars_Execute hands it to print_models.
  for (std::size_t i = 0; i < models.size(); ++i)
    if (models[i].is_order)
      bt::add_bar_control(print.Controls(), B, 82 + static_cast<int>(i),
                          models[i].description.c_str(), models[i].file.c_str());
  add_button(c, B, 85, "Etiquetas", "Etiquetas");
  add_button(c, B, 90, "Nacionalizar Pedido", "Nacionalizar", true);
  ui::CommandBarControl& approve = add_button(c, S, 95, "Aprovar Pedido", "Aprovar", true);
  bt::add_bar_control(approve.Controls(), B, 96, "Emitir ficha de aprovação", "Aprovar_Ficha");
  // Its own id, so that the approval sheet's state never switches it by mistake.
  bt::add_bar_control(approve.Controls(), B, 97, "Gerar Email de Aprovação", "Email_Aprovacao");
  add_button(c, B, 100, "Confirmar Envio", "Confirmar");
  ui::CommandBarControl& crm = add_button(c, S, 110, "Evento CRM e Follow-Up", "CRM", true);
  bt::add_bar_control(crm.Controls(), B, 111, "Novo Evento Livre", "CRM_LIVRE");
  ui::CommandBarControl& advanced = add_button(c, P, 120, "Opções Avançadas", "");
  bt::add_bar_control(advanced.Controls(), B, 125, "Alterar Prazo de Entrega", "Data_Entrega");
  add_button(c, B, 150, "Sair", "Fechar", true);
}

// Bars are counted from 1, so Item(1) is the one built by Criar_CommandBars. The count is tested
// first because Habilitar_Botoes may ask before any bar exists.
ui::CommandBarControl* frmProduct_Request_Maintenance::bar_control(int id) {
  if (CommandBars.Count() == 0) return nullptr;
  return bt::find_bar_control(CommandBars.Item(1).Controls(), id);
}

// Tells four cases apart, tested in this order: orders ticked, nothing selected, a row selected in
// the synthetic grid, a row selected in the analytic grid. A new command needs its id in the
// switched list and in each case that allows it.
void frmProduct_Request_Maintenance::Habilitar_Botoes() {
  auto set = [this](int id, bool on) {
    // An id that is not on the bar is passed over silently.
    if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(on);
  };
  // The tab is read first because ticks count on the synthetic tab alone; on the analytic tab
  // any_ticked is false even with ticked orders in the other grid.
  const bool analytic = tabPedido.Tab() == 1;
  const bool selected = !selected_key().empty();
  std::vector<std::string> ticked;
  const bool any_ticked = !analytic && Pedidos_Selecionados(ticked) > 0;
  set(10, !locked(kNew));
  // Every switched command: off unless the case below turns it on.
  const int switched[] = {20, 30, 40, 50, 60, 70, 80, 85, 90, 95, 96, 100, 110, 120};
  // Ticks outrank the selected row: with two orders ticked and a third one selected, the bar
  // offers what can be done for several orders together.
  if (any_ticked) {
    for (int id : switched)
      if (id != 30) set(id, false);
    set(60, true);
    set(90, !locked(kNationalise));
    set(80, !locked(kPrint));
    for (int id : {95, 96, 110}) set(id, true);
  } else if (!selected) {
    // No order to work on, so every switched command goes off. "Novo", set above, is not in the
    // list and keeps its own state.
    for (int id : switched) set(id, false);
  } else if (!analytic) {
    // Asked once and used twice, since changing the order and changing its delivery dates hang on
    // the same lock.
    const bool change = !locked(kChange);
    // Everything is put off first and the allowed ones are put on afterwards, so a command left
    // out of this case cannot keep its state from the row selected before.
    for (int id : switched) set(id, false);
    for (int id : {20, 70, 85, 95, 96, 110}) set(id, true);
    set(30, change);
    set(40, !locked(kDelete));
    set(80, !locked(kPrint));
    set(50, !locked(kCancel));
    set(100, !locked(kConfirm));
    set(120, change);
  } else {
    for (int id : switched) set(id, false);
    // An item row offers less than an order row: deletion, labels, approval, confirmation and
    // delivery dates stay off on this tab.
    for (int id : {20, 70, 110}) set(id, true);
    set(30, !locked(kChange));
    set(80, !locked(kPrint));
    set(50, !locked(kCancel));
  }
}

// The chain compares the command text exactly, with the report models as the last branch. An order
// of names matters only there: whatever no earlier branch claims, and is not empty, is taken for a
// report file.
void frmProduct_Request_Maintenance::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string key = selected_key();
  const std::string& command = control.Parameter();
  try {
    // Stays 0 when no row is selected or the order cannot be read. The tests below let only 1
    // pass, so both cases count as not approved.
    int approval = 0;
    if (!key.empty())
      if (const auto facts = bb::order_facts(Session().Connection(), key))
        approval = facts->approval;
    if (command == "Novo") {
      // Locks are asked again here, since the button may have been switched before the user's
      // locks changed.
      if (locked(kNew)) return;
      Forms().unload<frmProduct_Request>();
      frmProduct_Request& form = Forms().get<frmProduct_Request>();
      form.Load();
      // The mode is set after Load and before VoqNew, so that the new document is started as a
      // purchase order.
      form.SetDocument_Mode(frmProduct_Request::kPurchaseOrder);
      form.VoqNew();
      form.ShowModal();
      Forms().unload<frmProduct_Request>();
      // Runs whether or not the user saved something, because the form's result is not asked for.
      RefreshGrid();
    } else if (command == "Detalhes" || command == "Alterar") {
      if (key.empty()) return;
      // Showing details needs no lock; only changing does.
      if (command == "Alterar" && locked(kChange)) return;
      open_order(key, command == "Alterar");
    } else if (command == "Excluir") {
      if (key.empty() || locked(kDelete)) return;
      if (task("Excluir Pedido", "Confirma exclusão do Pedido ?", Voq_Proc::kTaskYesNo,
               Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
        return;
      // The grid is read again only when the deletion succeeded; otherwise the order is still
      // there and the user gets a message.
      if (Cls_Buy_Order().Exclui_BuyOrder(key))
        RefreshGrid();
      else
        ui::MsgBox("Não foi possível excluir o pedido!", ui::vbCritical);
    } else if (command == "Cancelar") {
      if (!key.empty()) cancel_order(key);
    } else if (command == "Entregas") {
      show_deliveries();
    } else if (command == "Nota_Fiscal") {
      if (!key.empty()) show_inbound_documents(key);
    } else if (command == "Imprimir" || command == "Imprimir_Zerado") {
      if (key.empty() || locked(kPrint)) return;
      // "Imprimir_Zerado" gives true and "Imprimir" gives false; the two commands differ in
      // nothing else.
      bool without_values = command == "Imprimir_Zerado";
      Cls_Buy_Order().Print_BuyOrder(key, without_values);
    } else if (command == "Etiquetas") {
      if (key.empty()) return;
      Forms().unload<products::labels::frmEtiquetas_New>();
      auto& labels = Forms().get<products::labels::frmEtiquetas_New>();
      // The order is loaded before the form is shown, as ShowModal does not return until the user
      // closes it.
      labels.Load_By_Buy_Order(key);
      labels.ShowModal();
      Forms().unload<products::labels::frmEtiquetas_New>();
    } else if (command == "Nacionalizar") {
      if (!locked(kNationalise)) nationalise();
    } else if (command == "Aprovar") {
      // The key is passed even if empty, since ticked orders take its place.
      Aprovar_Pedidos(key);
    } else if (command == "Aprovar_Ficha") {
      if (!key.empty()) Imprimir_Ficha_Aprovacao(key);
    } else if (command == "Email_Aprovacao") {
      if (!key.empty()) Gerar_Email_Aprovacao(key);
    } else if (command == "Confirmar") {
      if (key.empty() || locked(kConfirm)) return;
      // The approval was read at the start of this click, so the test does not depend on what the
      // grid shows.
      if (approval != 1) return access_denied();
      confirm_order(key);
    } else if (command == "CRM") {
      std::vector<std::string> keys;
      // At least one tick turns the event into one for several orders, and the selected row is
      // then not used.
      if (Pedidos_Selecionados(keys) > 0)
        Abrir_CRM(key, &keys);
      else
        Abrir_CRM(key, nullptr);
    } else if (command == "CRM_LIVRE") {
      Abrir_CRM("", nullptr);
    } else if (command == "Data_Entrega") {
      if (!key.empty() && !locked(kChange)) Alterar_Prazo_Entrega(key);
    } else if (command == "Fechar") {
      Unload();
    } else if (!command.empty()) {
      // The approval read above travels along, so that print_models can refuse before it looks at
      // the ticks.
      print_models(command, key, approval);
    }
  } catch (...) {
    // Catches what the handlers throw, so a failed query or report ends in the error message and
    // not outside the event.
    Marn_Generic::HandleError(true, false, "frmProduct_Request_Maintenance.CommandBars_Execute()");
  }
}

void frmProduct_Request_Maintenance::open_order(const std::string& key, bool change) {
  ui::DoEvents();
  // The grid is read again only when open_stored_order reports true, which spares the query
  // otherwise.
  if (open_stored_order(key, change)) RefreshGrid();
}

void frmProduct_Request_Maintenance::cancel_order(const std::string& key) {
  // The lock and the right to change orders are asked here too, not only by the button.
  if (locked(kCancel)) return;
  // A second test besides the lock: the lock belongs to this button, the right to editing orders
  // as such. Either one stops the cancellation.
  if (!buy_orders::may_change_orders(buy_orders::OrderRight::Edit)) {
    ui::MsgBox(buy_orders::kNoEditRightText, ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Confirma cancelamento do pedido?\nATENÇÃO! Operação irreversível.",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // The result tells whether there was an open balance to cancel. With none, the user sees a
  // notice in place of the success message.
  if (!bb::cancel_open_balance(Session().Connection(), key)) {
    ui::MsgBox("O pedido não possui itens a cancelar.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  ui::MsgBox("Pedido cancelado com sucesso.", ui::vbInformation, core::kAppTitle);
}

void frmProduct_Request_Maintenance::show_inbound_documents(const std::string& key) {
  // The documents linked to this order only, not to other branches' orders of its number.
  if (bb::inbound_document_count(Session().Connection(), key) == 0) {
    ui::MsgBox("Nenhuma nota fiscal de entrada foi gerada a partir deste pedido.",
               ui::vbInformation, core::kAppTitle);
    return;
  }
  const auto facts = bb::order_facts(Session().Connection(), key);
  // The browser is opened by number, so the number has to be read from the order first. If the
  // order can no longer be read, nothing opens.
  if (facts) inbound::open_inbound_documents_of_order(facts->number);
}

void frmProduct_Request_Maintenance::print_models(const std::string& command,
                                                  const std::string& key, int approval) {
  // The guards run from cheap to costly, and the file type is tested before any order is printed.
  if (key.empty()) return;
  if (approval != 1) return access_denied();
  // Upper-cased before the test, so "pedido.rpt" passes as "PEDIDO.RPT" while a command that is no
  // report file ends here quietly.
  if (!vb::UCase(command).ends_with(".RPT")) return;
  std::vector<std::string> orders;
  // Without ticks the list becomes the selected order alone, so the loop below serves both cases.
  if (Pedidos_Selecionados(orders) < 1) orders = {key};
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  for (const std::string& order : orders) {
    // Each ticked order is printed only when approved itself.
    const auto facts = bb::order_facts(Session().Connection(), order);
    if (!facts || facts->approval != 1) {
      access_denied();
      // Skips just this order. With three ticked and the second not approved, the first and third
      // are still printed and the message appears once.
      continue;
    }
    std::string literal;
    // The same stripping as for the approval sheet: an apostrophe would end the literal in the
    // selection formula below.
    for (char ch : order)
      if (ch != '{' && ch != '}' && ch != '\'') literal += ch;
    report.WindowTitle("Pedido de Compra - PREVIEW");
    report.WindowState(2);
    report.Report_Filename(command);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    // Set anew for each order, because the one report object is used for the whole loop and would
    // otherwise keep the previous order's selection.
    report.SelectionFormula("{Buy_Order.buyo_pkey} = '" + literal + "'");
    report.ShowReport(false, false, false);
  }
}

void frmProduct_Request_Maintenance::confirm_order(const std::string& key) {
  Forms().unload<frmProduct_Request_Confirm>();
  frmProduct_Request_Confirm& form = Forms().get<frmProduct_Request_Confirm>();
  form.Load();
  form.VoqLoad(key);
  form.ShowModal();
  Forms().unload<frmProduct_Request_Confirm>();
  // Read again from the database after the dialog closes, so the icon follows what was stored and
  // not which button the user pressed.
  const auto facts = bb::order_facts(Session().Connection(), key);
  const bool confirmed = facts && facts->confirmed;
  // Changes the icon in place instead of reading the whole grid again. The loop goes on after a
  // match, so every row with this key is updated.
  for (ui::ReportRow* row : bt::data_rows(rptPedido)) {
    ui::ReportRecord* record = row->Record();
    if (!record || vb::Trim(record->Item(kKey).Value().text_or_empty()) != key) continue;
    // Image positions start at 1 and icon numbers at 0, hence the minus one: the image in position
    // 3 is icon 2.
    record->Item(kConfirmation)
        .SetIcon(imgColumn.IndexOf(confirmed ? "Confirmado" : "Nao_Confirmado") - 1);
  }
  // The changed icons show only after the grid is filled again from its records.
  rptPedido.Populate();
}

void frmProduct_Request_Maintenance::show_deliveries() {
  std::vector<std::string> orders;
  // The count is not used here; the list goes to the dialog as it is, even when empty.
  // Habilitar_Botoes turns this command on only while orders are ticked.
  Pedidos_Selecionados(orders);
  Forms().unload<frmProduct_Request_Deli>();
  frmProduct_Request_Deli& form = Forms().get<frmProduct_Request_Deli>();
  {
    // Covers loading alone. The block ends before ShowModal, so the user does not work in the
    // dialog with a busy pointer.
    ui::BusyPointer busy;
    form.Load();
    form.VoqLoad(orders);
  }
  form.ShowModal();
  Forms().unload<frmProduct_Request_Deli>();
}

// All or nothing: the first ticked order that is not an import, has no open items or is not
// approved ends the command, and none of the others is taken on.
void frmProduct_Request_Maintenance::nationalise() {
  std::vector<std::string> keys;
  {
    ui::BusyPointer busy;
    for (ui::ReportRow* row : bt::data_rows(rptPedido)) {
      const ui::ReportRecord* record = row->Record();
      // Group rows have no record and are skipped before the tick is read.
      if (!record || !record->Item(kTick).Checked()) continue;
      const std::string key = vb::Trim(record->Item(kKey).Value().text_or_empty());
      keys.push_back(key);
      const auto facts = bb::order_facts(Session().Connection(), key);
      if (!facts) continue;
      if (!facts->import) {
        ui::MsgBox("O pedido '" + facts->number +
                       "' não é de importação e portanto não pode ser nacionalizado.",
                   ui::vbExclamation, core::kAppTitle);
        return;
      }
      // An order without open items is finished, so there is nothing left on it to nationalise.
      if (!facts->open_items) {
        ui::MsgBox("O pedido '" + facts->number +
                       "' já se encontra finalizado e não pode ser nacionalizado.",
                   ui::vbExclamation, core::kAppTitle);
        return;
      }
      if (facts->approval != 1) return access_denied();
    }
  }
  // Tested before the comparison below, which reads the first key without asking whether there is
  // one.
  if (keys.empty()) {
    ui::MsgBox("Nenhum pedido de compra foi marcado para nacionalização.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // Comes after the checks of the single orders, because it compares them with each other and
  // shows its own message when they differ.
  if (!Verificar_Fornecedor_Moeda(keys)) return;
  nationalisation::open_nationalisation(keys);
}

bool frmProduct_Request_Maintenance::Verificar_Fornecedor_Moeda(
    const std::vector<std::string>& keys) {
  db::Connection& conn = Session().Connection();
  // The first order sets the supplier and currency that the rest must match. For suppliers A, A, B
  // the loop stops at the third order and returns false.
  const auto first = bb::order_facts(conn, keys.front());
  const std::string supplier = first ? first->supplier : std::string();
  const std::string currency = first ? first->currency : std::string();
  for (const std::string& key : keys) {
    const auto facts = bb::order_facts(conn, key);
    if (!facts) continue;
    // Supplier is compared before currency, so an order that differs in both gives the supplier
    // message only.
    if (facts->supplier != supplier) {
      task("Fornecedores Diferentes!", "Os Fornecedores dos pedidos selecionados devem ser iguais!",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
      return false;
    }
    if (facts->currency != currency) {
      task("Moedas Diferentes!", "A Unidade Monetária dos pedidos selecionados devem ser iguais!",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
      return false;
    }
  }
  return true;
}

void frmProduct_Request_Maintenance::Aprovar_Pedidos(const std::string& key) {
  Forms().unload<frmProduct_Request_App>();
  frmProduct_Request_App& form = Forms().get<frmProduct_Request_App>();
  std::vector<std::string> ticked;
  // The count decides between the two sources. The selected order is not added to the ticked ones,
  // so it is approved with them only if it is ticked itself.
  if (Pedidos_Selecionados(ticked) == 0) {
    form.Add_Buy_Order(key);
  } else {
    for (const std::string& k : ticked) form.Add_Buy_Order(k);
  }
  form.ShowModal();
  // The result is read from the form after it closes, so the form must not be unloaded before this
  // line. The next call unloads it at its start.
  if (form.Success()) RefreshGrid();
}

void frmProduct_Request_Maintenance::Alterar_Prazo_Entrega(const std::string& key) {
  Forms().unload<frmPedCompra_DataEntrega>();
  frmPedCompra_DataEntrega& form = Forms().get<frmPedCompra_DataEntrega>();
  form.Load();
  // Load comes first to set the form up, then VoqLoad fills it with the order, and only then is it
  // shown.
  form.VoqLoad(key);
  form.ShowModal();
  Forms().unload<frmPedCompra_DataEntrega>();
}

// The events are opened through replaceable functions, each tested before the call. When one is
// not set, the command does nothing and shows no message.
void frmProduct_Request_Maintenance::Abrir_CRM(const std::string& key,
                                               const std::vector<std::string>* keys) {
  bb::BuyOrderBrowseServices& crm = bb::buy_order_browse_services();
  // Tested for null and for empty, so an empty list falls through to the key instead of opening an
  // event without orders.
  if (keys && !keys->empty()) {
    if (crm.orders_event) crm.orders_event(*keys);
  } else if (!key.empty()) {
    if (crm.order_events) crm.order_events(key);
  } else if (crm.free_event) {
    crm.free_event();
  }
}

}  // namespace purchasing
