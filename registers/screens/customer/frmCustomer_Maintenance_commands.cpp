// The customer browser's command bar, grid buttons and window housekeeping.
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "registers/customer/Cls_Customer.h"
#include "registers/customer/customer_browser_hooks.h"
#include "registers/screens/common/browser_tools.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/customer/frmCustomer_Maintenance.h"
#include "registers/screens/customer/frmCustomer_Mass_Change.h"

namespace registers {

namespace cb = customer_browser;

namespace {

// Tells the user that a command has no window to open. open_console, ApplyRecurringEvent and
// OpenCRMEvent return through it when their hook is unset, so an empty opener is never called from
// them.
void unavailable(const std::string& caption) {
  ui::MsgBox(cb::unavailable_text(caption), ui::vbInformation, core::kAppTitle);
}

}  // namespace

// Fills in the browser's own task dialog, title and footer, so callers pass only texts, buttons
// and icon. The notices in this class ignore the result; DeleteCustomer hands the method to
// confirm_and_delete, where the result is passed back.
int frmCustomer_Maintenance::task(const std::string& instruction, const std::string& content,
                                  const std::string& details, int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&foot.tskDialog, instruction, content, details, core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon, 0);
}

void frmCustomer_Maintenance::CreateCommandBar() {
  // Clearing first lets the bar be built again without doubling it, and keeps it the item that
  // bar_control looks up.
  foot.CommandBars.DeleteAll();
  ui::CommandBar& bar = foot.CommandBars.Add("Cliente", ui::xtpBarTop);
  using browser_tools::add_bar_control;
  ui::CommandBarControls& c = bar.Controls();
  // The second text of each control is the Parameter that CommandBars_Execute compares. Its chain
  // has no final else, so a word changed here but not there leaves a button that does nothing.
  add_bar_control(c, ui::xtpControlButton, 10, "Novo Cliente", "Novo");
  ui::CommandBarControl& change =
      add_bar_control(c, ui::xtpControlSplitButtonPopup, 20, "Alterar Cliente", "Alterar");
  // Carries the same word as its parent button, so pressing "Alterar Cliente" itself or choosing
  // this entry opens the selected customer for editing.
  add_bar_control(change.Controls(), ui::xtpControlButton, 21, "Alterar Selecionado", "Alterar");
  add_bar_control(change.Controls(), ui::xtpControlButton, 22, "Alterar todos os Marcados",
                  "Alterar_Massa");
  add_bar_control(c, ui::xtpControlButton, 30, "Excluir Cliente", "Excluir");
  add_bar_control(c, ui::xtpControlButton, 40, "Detalhar Cliente", "Detalhes");
  // This button and the next share id 50, and the two CRM entries below share 91. The id therefore
  // cannot tell them apart; dispatch relies on the Parameter word.
  add_bar_control(c, ui::xtpControlButton, 50, "Notas Emitidas", "NF", true);
  add_bar_control(c, ui::xtpControlButton, 50, "Vales Emitidos", "VALE");
  add_bar_control(c, ui::xtpControlButton, 60, "Orçamentos Emitidos", "ORCAMENTO");
  add_bar_control(c, ui::xtpControlButton, 70, "Pedidos Venda Emitidos", "PEDIDO");
  // The button itself starts an event for the selected customer, while its entries start one
  // without a customer or one for the marked customers.
  ui::CommandBarControl& crm =
      add_bar_control(c, ui::xtpControlSplitButtonPopup, 90, "Evento CRM e Follow-Up", "CRM", true);
  add_bar_control(crm.Controls(), ui::xtpControlButton, 91, "Novo Evento Livre", "CRM_LIVRE");
  add_bar_control(crm.Controls(), ui::xtpControlButton, 91, "Aplicar Evento Recorrente",
                  "CRM_RECORRENTE");
  add_bar_control(c, ui::xtpControlButton, 100, "Sair", "Sair", true);
}

// Returns null while no bar exists, so callers must test the result. Items count from 1, which
// makes Item(1) the bar added by CreateCommandBar.
ui::CommandBarControl* frmCustomer_Maintenance::bar_control(int id) {
  if (foot.CommandBars.Count() == 0) return nullptr;
  return browser_tools::find_bar_control(foot.CommandBars.Item(1).Controls(), id);
}

// Picks the action by the control's Parameter. The key of the selected customer is read once and
// serves the card, delete and CRM branches; the consoles and the marked-customer commands read the
// grid themselves.
void frmCustomer_Maintenance::CommandBars_Execute(ui::CommandBarControl& control) {
  // Drops a customer card that is still loaded, so the branches below start from a new instance
  // rather than one holding an earlier customer.
  Forms().unload<frmCustomer>();
  const std::string key = selected_key();
  const std::string& command = control.Parameter();
  if (command == "Novo") {
    frmCustomer& card = Forms().get<frmCustomer>();
    card.Load();
    // The card must be loaded before its "new" command is run, and the command must run before
    // ShowModal, which returns only when the card is closed.
    card.cmdNovo_Click();
    card.ShowModal();
    Forms().unload<frmCustomer>();
  } else if (command == "Alterar") {
    open_card(key, true);
  } else if (command == "Detalhes") {
    open_card(key, false);
  } else if (command == "Alterar_Massa") {
    OpenMassChange();
  } else if (command == "NF") {
    open_console(cb::Console::Invoices, control.Caption());
  } else if (command == "VALE") {
    open_console(cb::Console::Vouchers, control.Caption());
  } else if (command == "ORCAMENTO") {
    open_console(cb::Console::Budgets, control.Caption());
  } else if (command == "PEDIDO") {
    open_console(cb::Console::Orders, control.Caption());
  } else if (command == "Excluir") {
    if (key.empty()) return;
    if (DeleteCustomer(key)) {
      // A key that is not empty means a customer is selected, so row 0 of the selection exists.
      // The record leaves the grid only after the delete succeeded, and no new query is run;
      // Populate then rebuilds the rows.
      ui::ReportRecord* record = rptCustomer.SelectedRows().Row(0).Record();
      rptCustomer.Records().RemoveAt(record->Index());
      rptCustomer.Populate();
      shown_count_ = rptCustomer.Records().Count();
    }
  } else if (command == "CRM") {
    OpenCRMEvent(key);
  } else if (command == "CRM_LIVRE") {
    OpenCRMEvent({});
  } else if (command == "CRM_RECORRENTE") {
    ApplyRecurringEvent();
  } else if (command == "Sair") {
    Unload();
  }
}

// Shows the card modally for one customer, in edit mode if asked. With an empty key nothing is
// loaded and the edit flag has no effect, so the card opens as Load left it.
void frmCustomer_Maintenance::open_card(const std::string& key, bool edit) {
  frmCustomer& card = Forms().get<frmCustomer>();
  card.Load();
  if (!key.empty()) {
    card.VoqLoad(key);
    if (edit) card.cmdEditar_Click();
  }
  card.ShowModal();
  Forms().unload<frmCustomer>();
}

void frmCustomer_Maintenance::open_console(cb::Console console, const std::string& caption) {
  const std::string key = selected_key();
  // Without a selected customer the command ends silently, before the hook is looked at; the
  // "unavailable" notice thus appears only when a customer is selected.
  if (key.empty()) return;
  const cb::ConsoleOpener& opener = cb::console_opener(console);
  if (!opener) return unavailable(caption);
  opener(key, selected_trade_name());
}

void frmCustomer_Maintenance::OpenMassChange() {
  frmCustomer_Mass_Change* form = nullptr;
  {
    // The busy pointer is confined to this block, so it is gone before the modal window or the
    // warning appears.
    ui::BusyPointer busy;
    Forms().unload<frmCustomer_Mass_Change>();
    form = &Forms().get<frmCustomer_Mass_Change>();
    // Load must come before Add_Customer: the form's Form_Load empties its customer list, so keys
    // added earlier would be lost.
    form->Load();
    for (const std::string& k : marked_keys()) form->Add_Customer(k);
  }
  if (form->CountCustomer() > 0) {
    form->ShowModal();
    return;
  }
  task("Nenhum Cliente Marcado",
       "Nenhum grupo de clientes foi marcado para alteração em massa. Marque ao menos 2 clientes "
       "antes de utilizar esta função.",
       "", Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  // Only the path without customers unloads the form here. After ShowModal the next call begins by
  // unloading whatever instance is left.
  Forms().unload<frmCustomer_Mass_Change>();
}

void frmCustomer_Maintenance::ApplyRecurringEvent() {
  const std::vector<std::string> keys = marked_keys();
  // Marks are checked before the hook, so a user with nothing marked is told that first, even if
  // the recurring event window is not available.
  if (keys.empty()) {
    ui::MsgBox(
        "Nenhum grupo de clientes foi marcado para geração de evento recorrente. Marque ao menos "
        "2 clientes antes de utilizar esta função.",
        ui::vbExclamation, core::kAppTitle);
    return;
  }
  const cb::RecurringEventOpener& opener = cb::recurring_event_opener();
  if (!opener) return unavailable("Aplicar Evento Recorrente");
  opener(keys);
}

// An empty key stands for an event without a customer. "Novo Evento Livre" passes one on purpose,
// and the main CRM button does too when no customer is selected, so both then take the same path
// and show the same caption.
void frmCustomer_Maintenance::OpenCRMEvent(const std::string& key) {
  const cb::CrmEventOpener& opener = cb::crm_event_opener();
  if (!opener) return unavailable(key.empty() ? "Novo Evento Livre" : "Evento CRM e Follow-Up");
  opener(key);
}

bool frmCustomer_Maintenance::DeleteCustomer(const std::string& key) {
  // The access check gets a plain form that bears the card's name, so the real card need not be
  // created just to ask for the right.
  ui::Form card("frmCustomer");
  if (!mod_Cadastro::CheckFormAccess(card, 3)) return false;
  // The helper receives two callbacks: one shows its dialogs on this window, the other does the
  // delete and puts the reason for a failure in `error`. A true result makes the caller remove the
  // record from the grid.
  return browser_tools::confirm_and_delete(
      party::kCustomers,
      [this](const std::string& instruction, const std::string& content, const std::string& details,
             int buttons, int icon) { return task(instruction, content, details, buttons, icon); },
      [&key](std::string& error) { return Cls_Customer().Delete(key, error); });
}

void frmCustomer_Maintenance::cmdMarcar_Click() { Cls_CodeJock().Marcar(rptCustomer, 0); }
void frmCustomer_Maintenance::cmdDesmarcar_Click() { Cls_CodeJock().Desmarcar(rptCustomer, 0); }

void frmCustomer_Maintenance::cmdExpand_Click() { browser_tools::expand_groups(rptCustomer); }

void frmCustomer_Maintenance::cmdCollapse_Click() { browser_tools::collapse_groups(rptCustomer); }

void frmCustomer_Maintenance::cmdExportCSV_Click() {
  // The success message depends on the helper's result; when that is false, nothing is shown from
  // here.
  if (browser_tools::export_csv(rptCustomer))
    task("Exportação Concluída!", "O arquivo CSV foi gerado com sucesso!", "", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
}

void frmCustomer_Maintenance::cmdRptPreview_Click() {
  grid_print::print_grid(rptCustomer, Caption());
}

// The column chooser lives only while the browser, or the chooser itself, is the active window.
void frmCustomer_Maintenance::Form_Deactivate() { frmFieldChooser::CloseUnlessActive(); }

}  // namespace registers
