#include "core/screens/grids/frmFieldChooser.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_control.h"
#include "platform/vb/error.h"

namespace {

// Runs a layout command; a settings store that cannot be written is told to the user.
template <class F>
bool layout_done(F&& command) {
  try {
    command();
    return true;
  } catch (const vb::RuntimeError& e) {
    ui::MsgBox(e.description(), ui::vbExclamation, Voq_Proc::kMessageTitle);
    return false;
  }
}

}  // namespace

frmFieldChooser::frmFieldChooser() : ui::Form("frmFieldChooser") {
  SetCaption(" Campos Disponíveis");
  ui::Placement rows(*this);
  rows.wide(fdcCampos).buttons({cmdPadrao, cmdRestaurar, cmdSair});
  cmdPadrao.Click = [this] { cmdPadrao_Click(); };
  cmdRestaurar.Click = [this] { cmdRestaurar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

frmFieldChooser& frmFieldChooser::ShowFor(ui::Form& parent, ui::ReportControl& report,
                                          std::string suffix, bool modal) {
  // The instance open for another grid is unloaded first.
  frmFieldChooser& chooser = Forms().renew<frmFieldChooser>();
  chooser.FormParent(&parent);
  chooser.ReportControl(&report);
  if (!suffix.empty()) chooser.Diferenciador(std::move(suffix));
  chooser.Show(modal ? ui::vbModal : ui::vbModeless);
  return chooser;
}

void frmFieldChooser::CloseUnlessActive() {
  frmFieldChooser* chooser = Forms().find<frmFieldChooser>();
  if (chooser == nullptr || ui::host().active_form() == chooser) return;
  Forms().unload<frmFieldChooser>();
}

void frmFieldChooser::ReportControl(ui::ReportControl* report) {
  if (ReportControl_ != nullptr && ReportControl_->field_chooser() == &fdcCampos) {
    ReportControl_->SetFieldChooser(nullptr);
  }
  ReportControl_ = report;
  Diferenciador_.clear();
  if (report != nullptr) report->SetFieldChooser(&fdcCampos);
}

void frmFieldChooser::Form_Activate() {
  if (FormParent_ == nullptr || ReportControl_ == nullptr) {
    cmdPadrao.SetEnabled(false);
    cmdRestaurar.SetEnabled(false);
  }
}

void frmFieldChooser::Form_Unload(int& Cancel) {
  (void)Cancel;
  // A closed chooser no longer takes the grid's hidden columns.
  if (ReportControl_ != nullptr && ReportControl_->field_chooser() == &fdcCampos) {
    ReportControl_->SetFieldChooser(nullptr);
  }
}

void frmFieldChooser::cmdPadrao_Click() {
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    if (!layout_done(
            [&] { Cls_CodeJock().Save_Layout(*FormParent_, *ReportControl_, Diferenciador_); }))
      return;
  }
  Voq_Proc::ShowTaskDialog(
      &tskDialog, "Layout Padrão",
      "O layout foi salvo e passará a ser utilizado como padrão nas próximas consultas.", "",
      Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, 1, 3, 3);
}

void frmFieldChooser::cmdRestaurar_Click() {
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    if (!layout_done(
            [&] { Cls_CodeJock().Delete_Layout(*FormParent_, *ReportControl_, Diferenciador_); }))
      return;
  }
  Voq_Proc::ShowTaskDialog(
      &tskDialog, "Restaurar Layout",
      "O layout padrão foi restaurado. Atualize o grid novamente para ver o resultado.", "",
      Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, 1, 3, 3);
}

void frmFieldChooser::cmdSair_Click() { Unload(); }
