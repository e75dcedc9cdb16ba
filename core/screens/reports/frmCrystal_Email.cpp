/*
 * Asks how a report is to be mailed and keeps the answers for the caller; it exports and sends
 * nothing itself. Loading fills the client list and sets up the grid's column, and Report_Name
 * then fills the rows with the attachments stored for that report. The OK, cancel and close box
 * handlers record the outcome in Success_ and only hide the window, so the caller can still read
 * the controls before unloading it. The contact picker lives in the session's state and not in the
 * dialog, so it outlasts each single dialog.
 */
#include "core/screens/reports/frmCrystal_Email.h"

#include "core/reports/report_attachment_store.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/recordset.h"
#include "platform/ui/desktop.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace {

// The customer's addresses to choose from, a hook of the session.
struct ContactPickerHook {
  // Empty until one is registered, which cmdAdd_Contact_Click tests before calling it.
  frmCrystal_Email::ContactPicker pick;
};

// Returned by reference, so that set_contact_picker can replace the function held in the session.
frmCrystal_Email::ContactPicker& picker() { return Session().State<ContactPickerHook>().pick; }

constexpr const char* kHelp =
    "O arquivo gerado é anexado a uma nova mensagem do programa de e-mail padrão deste computador "
    "(por meio do xdg-email) ou do Mozilla Thunderbird. Os anexos adicionais seguem apenas com a "
    "primeira opção. Sem programa de e-mail configurado, a mensagem é enviada diretamente pelo "
    "servidor SMTP informado nas configurações de e-mail da NF-e da filial.";

}  // namespace

void frmCrystal_Email::set_contact_picker(ContactPicker p) { picker() = std::move(p); }

frmCrystal_Email::frmCrystal_Email() : ui::Form("frmCrystal_Email") {
  SetCaption("Exportação para Cliente de E-Mail");
  lblHelp.SetCaption(kHelp);
  ui::Placement rows(*this);
  rows.field(lblEmail, cboEmail);
  rows.row().field(lblDestinatario, txtDestinatario).field(cmdAdd_Contact);
  rows.wide(fraAnexos).wide(lblHelp).buttons({cmdOk, cmdCancelar});
  ui::Placement(fraAnexos).wide(rptFiles).buttons({cmdRemove});
  cboEmail.Click = [this] { cboEmail_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdAdd_Contact.Click = [this] { cmdAdd_Contact_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frmCrystal_Email::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboEmail.Clear();
  // The order of these items is a contract: ClienteEmail() is the list index plus one, so the
  // third item gives 3, the number for which the preview starts Thunderbird.
  cboEmail.AddItem("Programa de e-mail padrão, com os anexos adicionais");
  cboEmail.AddItem("Programa de e-mail padrão, somente o arquivo gerado");
  cboEmail.AddItem("Mozilla Thunderbird");
  cboEmail.SetListIndex(0);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptFiles.SetWatermark(logo->Picture(), 20, 2);
  }
  rptFiles.Columns().DeleteAll();
  rptFiles.Columns().Add(0, "Arquivo", 400);
  Success_ = false;
}

void frmCrystal_Email::Report_Name(std::string value) {
  Report_Name_ = std::move(value);
  // Emptied first, so a second call replaces the list instead of adding to it.
  rptFiles.Records().DeleteAll();
  for (const std::string& file : forms::report_attachments::attachments_of_report(Report_Name_)) {
    rptFiles.Records().Add().AddItem(db::Value(file));
  }
  rptFiles.Populate();
}

std::vector<std::string> frmCrystal_Email::attachment_files() const {
  std::vector<std::string> files;
  // The cast is there only to reach Records() from a const method; the rows are read, not changed.
  auto& records = const_cast<ui::ReportControl&>(rptFiles).Records();
  for (int i = 0; i < records.Count(); ++i) {
    files.push_back(records.Record(i).Item(0).Value().text_or_empty());
  }
  return files;
}

void frmCrystal_Email::cboEmail_Click() {
  // Extra attachments go only with the first choice.
  if (cboEmail.ListIndex() != 0) cmdRemove.SetEnabled(false);
}

void frmCrystal_Email::cmdRemove_Click() {
  if (rptFiles.SelectedRows().Count() == 0) return;
  ui::ReportRecord* record = rptFiles.SelectedRows().Row(0).Record();
  if (record == nullptr) return;
  // Uses the record's own index, since the position in the selection says nothing about its place
  // in Records(). Only the first selected row goes, and the stored attachment settings are not
  // touched.
  rptFiles.Records().RemoveAt(record->Index());
  rptFiles.Populate();
}

void frmCrystal_Email::cmdAdd_Contact_Click() {
  if (!picker()) {
    ui::MsgBox("A lista de contatos não está disponível nesta versão do sistema.",
               ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  std::string text = txtDestinatario.Text();
  // Picked addresses are added after the text already there, each closed by "; ", the separator at
  // which the preview later splits the recipients. The whole text, typed part included, is then
  // put in lower case.
  for (const std::string& address : picker()(Cust_Pkey_)) text += address + "; ";
  txtDestinatario.SetText(vb::LCase(text));
}

void frmCrystal_Email::cmdOk_Click() {
  Success_ = true;
  Hide();
}

void frmCrystal_Email::cmdCancelar_Click() {
  Success_ = false;
  Hide();
}

void frmCrystal_Email::Form_QueryUnload(int& Cancel, int UnloadMode) {
  (void)UnloadMode;
  // The close box counts as cancel; the preview reads the answer after the modal show.
  if (UnloadMode == ui::vbFormControlMenu) {
    // Stops the unload so that the form and its controls survive for the caller. Other unload
    // modes pass, which lets the caller's own Unload end the dialog.
    Cancel = 1;
    Success_ = false;
    Hide();
  }
}
