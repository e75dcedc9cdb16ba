// The supplier browser's command bar, grid buttons and window housekeeping.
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
#include "registers/screens/common/browser_tools.h"
#include "registers/screens/supplier/frmDistributor_Maintenance.h"
#include "registers/screens/supplier/frmDistributor_Mass_Change.h"
#include "registers/supplier/Cls_Distributor.h"

namespace registers {

namespace sb = supplier_browser;

namespace {

// The rights of the record window's own buttons: New, Edit, Delete.
constexpr int kInsertRight = 0;
// Asked by Alterar_Em_Massa before the mass change dialog is even built.
constexpr int kEditRight = 1;
constexpr int kDeleteRight = 3;

// The three openers come here when their hook holds nothing, so a command with no window behind it
// tells the user so instead of calling an empty opener.
void unavailable(const std::string& caption) {
  ui::MsgBox(sb::unavailable_text(caption), ui::vbInformation, core::kAppTitle);
}

// The user's right `action` on the supplier record window; a refusal shows its own message.
bool record_right(int action) {
  // This form exists just to carry the name frmDistributor into the access check, so the right
  // asked for is that of the record window and not that of this browser. It is local and is never
  // shown.
  ui::Form record("frmDistributor");
  return mod_Cadastro::CheckFormAccess(record, action);
}

}  // namespace

// Messages go through the browser's own dialog control with the common title and footer. The int
// it returns matters to Excluir_Fornecedor, whose confirmation is asked through this method.
int frmDistributor_Maintenance::task(const std::string& instruction, const std::string& content,
                                     const std::string& details, int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&foot.tskDialog, instruction, content, details, core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon, 0);
}

// The last text of each control is the parameter that CommandBars_Execute compares, and the number
// is the id bar_control looks for. Changing a parameter here without changing it there leaves a
// button that does nothing.
void frmDistributor_Maintenance::Criar_CommandBars() {
  // Clearing first lets this run again without adding a second bar, and keeps this bar at position
  // 1, where bar_control expects it.
  foot.CommandBars.DeleteAll();
  ui::CommandBar& bar = foot.CommandBars.Add("Fornecedor", ui::xtpBarTop);
  using browser_tools::add_bar_control;
  ui::CommandBarControls& c = bar.Controls();
  add_bar_control(c, ui::xtpControlButton, 10, "Novo Fornecedor", "Novo");
  // The button part carries the same parameter as entry 21, so both change the selected supplier;
  // entry 22 works on the marked ones instead.
  ui::CommandBarControl& change =
      add_bar_control(c, ui::xtpControlSplitButtonPopup, 20, "Alterar Fornecedor", "Alterar");
  add_bar_control(change.Controls(), ui::xtpControlButton, 21, "Alterar Selecionado", "Alterar");
  add_bar_control(change.Controls(), ui::xtpControlButton, 22, "Alterar todos os Marcados",
                  "Alterar_Massa");
  add_bar_control(c, ui::xtpControlButton, 30, "Excluir Fornecedor", "Excluir");
  add_bar_control(c, ui::xtpControlButton, 40, "Detalhar Fornecedor", "Detalhes");
  add_bar_control(c, ui::xtpControlButton, 50, "Notas Recebidas", "NF", true);
  // The button part sends the selected supplier's key, while its entry "Novo Evento Livre" sends
  // an empty key for an event tied to no supplier.
  ui::CommandBarControl& crm =
      add_bar_control(c, ui::xtpControlSplitButtonPopup, 60, "Evento CRM e Follow-Up", "CRM", true);
  add_bar_control(crm.Controls(), ui::xtpControlButton, 61, "Novo Evento Livre", "CRM_LIVRE");
  add_bar_control(c, ui::xtpControlButton, 70, "Sair", "Sair", true);
}

// Gives null while no bar has been built, so callers must test the result. Bars are counted from
// 1.
ui::CommandBarControl* frmDistributor_Maintenance::bar_control(int id) {
  if (foot.CommandBars.Count() == 0) return nullptr;
  return browser_tools::find_bar_control(foot.CommandBars.Item(1).Controls(), id);
}

// Dispatches on the control's parameter; one that matches no branch does nothing. The key is read
// once beforehand and is empty without a selected data row: "Excluir" stops on that, while
// "Alterar", "Detalhes" and "CRM" pass it on as it is.
void frmDistributor_Maintenance::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string key = selected_key();
  const std::string& command = control.Parameter();
  if (command == "Novo") {
    // The insert right is checked here as on the record window's own New button.
    if (!record_right(kInsertRight)) return;
    open_record({}, sb::RecordMode::New);
  } else if (command == "Alterar") {
    open_record(key, sb::RecordMode::Change);
  } else if (command == "Detalhes") {
    open_record(key, sb::RecordMode::Details);
  } else if (command == "Alterar_Massa") {
    Alterar_Em_Massa();
  } else if (command == "NF") {
    open_invoices(control.Caption());
  } else if (command == "Excluir") {
    if (key.empty()) return;
    // The right is checked before the confirmation, so a user without it is not asked a question
    // whose answer would not count.
    if (!record_right(kDeleteRight)) return;
    if (Excluir_Fornecedor(key)) {
      // The row is taken out by hand instead of running the query again, which keeps the rest of
      // the grid as it stands. Row 0 of the selection is the one selected_key() read.
      ui::ReportRecord* record = rptDistributor.SelectedRows().Row(0).Record();
      // Index() is the position within the list that holds the record, so a child must be removed
      // from its parent's list and a top-level record from the grid's own. Using the wrong list
      // would remove another row.
      ui::ReportRecords& list =
          record->ParentRecord() ? record->ParentRecord()->Childs() : rptDistributor.Records();
      list.RemoveAt(record->Index());
      // The rows shown are built from the records, so the removed supplier stays on screen until
      // this call.
      rptDistributor.Populate();
    }
  } else if (command == "CRM") {
    Abrir_Evento_CRM(key);
  } else if (command == "CRM_LIVRE") {
    Abrir_Evento_CRM({});
  } else if (command == "Sair") {
    Unload();
  }
}

// For a new record the key is empty and the mode alone tells the opener what to do. Without an
// opener the mode picks the command name shown in the message.
void frmDistributor_Maintenance::open_record(const std::string& key, sb::RecordMode mode) {
  const sb::RecordOpener& opener = sb::record_opener();
  if (!opener)
    return unavailable(mode == sb::RecordMode::New      ? "Novo Fornecedor"
                       : mode == sb::RecordMode::Change ? "Alterar Fornecedor"
                                                        : "Detalhar Fornecedor");
  opener(key, mode);
}

// Without a selected data row nothing happens, not even the message, because the key is tested
// before the opener. Key and trade name both come from the current selection.
void frmDistributor_Maintenance::open_invoices(const std::string& caption) {
  const std::string key = selected_key();
  if (key.empty()) return;
  const sb::InvoicesOpener& opener = sb::invoices_opener();
  if (!opener) return unavailable(caption);
  opener(key, selected_trade_name());
}

// The steps depend on their order: right, fresh dialog, load, keys, and only then the modal
// display. The dialog is shown when at least one key arrived.
void frmDistributor_Maintenance::Alterar_Em_Massa() {
  if (!record_right(kEditRight)) return;
  frmDistributor_Mass_Change* form = nullptr;
  {
    // The block ends the wait pointer before ShowModal, which would otherwise keep it on while the
    // user fills in the dialog.
    ui::BusyPointer busy;
    // Drops an instance left from an earlier run, so that no old ticks or values carry over into
    // this one.
    Forms().unload<frmDistributor_Mass_Change>();
    form = &Forms().get<frmDistributor_Mass_Change>();
    // Loading must come before the keys are added, because the dialog's Form_Load clears its
    // supplier list.
    form->Load();
    // Copied by value because Add_Distributor takes a modifiable string reference.
    for (std::string k : marked_keys()) form->Add_Distributor(k);
  }
  if (form->CountDistributor() > 0) {
    form->ShowModal();
    return;
  }
  task("Nenhum Fornecedor Marcado",
       "Nenhum grupo de fornecedores foi marcado para alteração em massa. Marque ao menos 2 "
       "fornecedores antes de utilizar esta função.",
       "", Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  // The dialog was loaded but not shown, so none of its own buttons can unload it; that has to
  // happen here.
  Forms().unload<frmDistributor_Mass_Change>();
}

// An empty key asks for a free event, and also decides which command name the message uses when
// there is no opener.
void frmDistributor_Maintenance::Abrir_Evento_CRM(const std::string& key) {
  const sb::CrmEventOpener& opener = sb::crm_event_opener();
  if (!opener) return unavailable(key.empty() ? "Novo Evento Livre" : "Evento CRM e Follow-Up");
  opener(key);
}

// The shared helper gets two callbacks, one to ask through this form's dialog and one to delete by
// key. Its result tells CommandBars_Execute whether to take the row out of the grid.
bool frmDistributor_Maintenance::Excluir_Fornecedor(const std::string& key) {
  return browser_tools::confirm_and_delete(
      party::kSuppliers,
      [this](const std::string& instruction, const std::string& content, const std::string& details,
             int buttons, int icon) { return task(instruction, content, details, buttons, icon); },
      [&key](std::string& error) { return Cls_Distributor().Delete(key, error); });
}

void frmDistributor_Maintenance::cmdMarcar_Click() { Cls_CodeJock().Marcar(rptDistributor, 0); }
void frmDistributor_Maintenance::cmdDesmarcar_Click() {
  Cls_CodeJock().Desmarcar(rptDistributor, 0);
}

void frmDistributor_Maintenance::cmdExpand_Click() { browser_tools::expand_groups(rptDistributor); }

void frmDistributor_Maintenance::cmdCollapse_Click() {
  browser_tools::collapse_groups(rptDistributor);
}

void frmDistributor_Maintenance::cmdExportCSV_Click() {
  // A false result ends here without the success message.
  if (browser_tools::export_csv(rptDistributor))
    task("Exportação Concluída!", "O arquivo CSV foi gerado com sucesso!", "", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
}

void frmDistributor_Maintenance::cmdRptPreview_Click() {
  grid_print::print_grid(rptDistributor, "Manutenção de Fornecedores");
}

// Opening the column chooser from cmdField_Click also deactivates this form, hence a call that
// spares the chooser while it is the active one.
void frmDistributor_Maintenance::Form_Deactivate() { frmFieldChooser::CloseUnlessActive(); }

}  // namespace registers
