// The console's commands on the marked documents (or the selected one): note type and real exit
// changed in one transaction each, the NF-e XML files and DANFE PDFs written into a folder with
// each file's outcome reported, and the NF-e mail.
#include <filesystem>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/console/console_store.h"
#include "invoicing/screens/console/console_commands.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

namespace {

// Footer, side icon and program title are fixed here, so callers vary only the heading, text,
// buttons and main icon. The result is the pressed button, which the questions compare with
// kTaskYes.
int task(ui::TaskDialog& dialog, const std::string& title, const std::string& text, int buttons,
         int icon) {
  return Voq_Proc::ShowTaskDialog(&dialog, title, text, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

// "Documentos alterados com sucesso." with how many, and the documents not found.
std::string changed_text(const console::BulkResult& r) {
  std::string text = "Documentos alterados com sucesso.\n\n" + std::to_string(r.changed) +
                     " documento(s) alterado(s).";
  // The second paragraph appears only when some keys were not found. With 3 changed and A1 and B2
  // missing, the text ends "3 documento(s) alterado(s)." and then "Não localizados: A1 B2" on its
  // own line.
  if (!r.missing.empty()) {
    text += "\nNão localizados:";
    for (const std::string& key : r.missing) text += " " + key;
  }
  return text;
}

// The marked documents, or the selected one, with the stored XML file name of each.
struct Chosen {
  std::vector<std::string> keys;
  bool marked = false;
  // Starts true and is only ever lowered, so it is also true when no row was taken. Callers
  // therefore test keys for emptiness before they rely on it.
  bool all_electronic = true;
};
// The keys come from target_documents, while the XML check walks the rows itself. Both must pick
// the same rows, or the electronic check would judge other documents than the ones exported.
Chosen chosen_documents(ui::ReportControl& grid) {
  Chosen c;
  // A single mark is enough to put the selection aside: with one row marked and another selected,
  // only the marked one is checked.
  c.marked = frmManutNF::Contar_Marcados(grid, frmManutNF::kColCheck) > 0;
  c.keys = console::target_documents(grid, frmManutNF::kColFiouPkey);
  for (const ui::ReportRow* row : grid.Rows()) {
    const ui::ReportRecord* r = row->Record();
    // Rows without a record, such as group rows, carry no document and cannot affect the check.
    if (r == nullptr) continue;
    // Without marks, only the first selected row counts, recognised by its address. The count is
    // tested first so that Row(0) is not asked of an empty selection.
    const bool taken = c.marked
                           ? r->Item(frmManutNF::kColCheck).Checked()
                           : grid.SelectedRows().Count() > 0 && &grid.SelectedRows().Row(0) == row;
    // One taken row without an XML file name lowers the flag for the whole batch, since the file
    // commands refuse all or nothing. Trimming makes a name of spaces count as missing.
    if (taken && vb::Trim(r->Item(console::kSynXmlFile).Value().text_or_empty()).empty())
      c.all_electronic = false;
  }
  return c;
}

// A cancelled dialog and an empty path both come back as nullopt, which callers treat as a silent
// stop. File names are appended directly to the returned text, so it has to be in a form that
// allows this.
std::optional<std::string> folder(const std::string& title) {
  ui::FileDialogRequest request;
  request.folder = true;
  request.title = title;
  const std::optional<std::string> path = ui::host().file_dialog(request);
  if (!path || path->empty()) return std::nullopt;
  return console::folder_path(*path);
}

// The outcome of a file command: success, or the files not written with why.
void report_files(ui::TaskDialog& dialog, const std::vector<console::FileOutcome>& outcomes,
                  bool many, const char* done_many, const char* done_one, const char* failed_one) {
  // An empty text is the sign of success, so one failed file among many turns the whole report
  // into an error.
  const std::string failed = console::failed_files_text(outcomes);
  if (failed.empty()) {
    task(dialog, "Exportação Concluída", many ? done_many : done_one, Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
  } else if (!many) {
    // For a single document the caller's fixed sentence is shown; the list with the reasons is
    // used only when many is set. Callers pass the marked flag, so even one marked document gets
    // the list form.
    task(dialog, "Falha ao Recuperar NF-e!", failed_one, Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconError);
  } else {
    task(dialog, "Falha ao Recuperar NF-e!", "Alguns arquivos não foram gravados:\n" + failed,
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
  }
}

const char* kInvalid =
    "Uma ou mais notas selecionadas não são eletrônicas ou não possuem o arquivo XML digital "
    "anexado a ela, impedindo esta operação. Seleciona notas eletrônicas válidas.";

}  // namespace

void frmManutNF::Alterar_Tipo_Nota() {
  // Any earlier instance is dropped first, because the entries below are added without clearing
  // the combo and would otherwise pile up.
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
  dialog.SetCaption("Alteração de Tipo de Nota");
  dialog.panMessage.SetCaption("Selecione o Tipo de Nota a ser aplicado ao(s) documento(s):");
  dialog.Permitir_Vazio(false);
  // This entry has no key and takes index 0, which pushes the real note types to index 1 and
  // above. The position, not the key, later tells that no type was chosen.
  dialog.cboGeneric.AddItem("<SEM TIPO DE DEFINIDO>");
  for (const console::Entry& e : console::note_types())
    ui::add_keyed(dialog.cboGeneric, e.text, e.key);
  dialog.ShowModal();
  // The answers are copied out before the form is unloaded, since the dialog reference must not be
  // used after that.
  const bool confirmed = dialog.Sucess();
  const int position = dialog.cboGeneric.ListIndex();
  const std::string key = ui::selected_key(dialog.cboGeneric);
  Forms().unload<frmGeneric_Combo>();
  if (!confirmed) return;
  const std::vector<std::string> documents = console::target_documents(rptNF, kColFiouPkey);
  if (documents.empty()) return;
  try {
    Marn_Generic::BusyWork busy("Aguarde...");
    // Position 0 passes nullopt, which stands for no note type; position 2 passes the key of the
    // second type that note_types listed.
    const console::BulkResult r = console::change_note_type(
        documents, position < 1 ? std::nullopt : std::optional<std::string>(key));
    // Ended by hand so the wait notice is gone before the message box opens. If the change throws,
    // leaving the try block destroys it before the handler runs.
    busy.end();
    ui::MsgBox(changed_text(r), ui::vbInformation, core::kAppTitle);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmManutNF.Cmd_Alterar_Tipo_Nota()");
  }
}

void frmManutNF::Atribuir_Saida_Real() {
  Forms().unload<frmGeneric_DateTime>();
  frmGeneric_DateTime& dialog = Forms().get<frmGeneric_DateTime>();
  dialog.SetCaption("Alteração da Saída Real");
  dialog.panMessage.SetCaption("Informe a saída real das notas selecionadas:");
  dialog.dtpData.SetValue(vb::Date());
  // This is day zero of VB dates, so the time picker starts at midnight.
  dialog.dtpHora.SetValue(vb::DateTime::from_parts(1899, 12, 30));
  dialog.ShowModal();
  if (!dialog.Sucess()) return;
  // A date left empty falls back to today, and any time of day in the picker's value is cut off.
  const vb::DateTime day = dialog.dtpData.Value().value_or(vb::Date()).date_part();
  const vb::DateTime time = dialog.dtpHora.Value().value_or(vb::DateTime());
  // The time picker's value carries a date of its own, so only its hour, minute and second are
  // taken. 5 March and 14:30:00 give 5 March at 14:30:00.
  const vb::DateTime exit = vb::DateTime::from_parts(day.year(), day.month(), day.day(),
                                                     time.hour(), time.minute(), time.second());
  Forms().unload<frmGeneric_DateTime>();
  const std::vector<std::string> documents = console::target_documents(rptNF, kColFiouPkey);
  if (documents.empty()) return;
  // The same object must live until the change runs, because the identified user's key is read
  // from it then. Without identification the method ends before anything is written.
  Cls_Security security;
  if (!security.ValidateUser(true)) {
    ui::MsgBox("A operação foi cancelada pois ela requer que o usuário seja identificado.",
               ui::vbExclamation, core::kAppTitle);
    return;
  }
  try {
    Marn_Generic::BusyWork busy("Aguarde...");
    const console::BulkResult r =
        console::change_real_exit(documents, exit, security.ValidateUserPkey());
    busy.end();
    // A refused document is reported first and by its number. Next come missing keys, which here
    // mean that nothing was changed, unlike the note type command, which reports missing documents
    // beside the changed ones.
    if (!r.refused_number.empty()) {
      ui::MsgBox("A data de Saída Real não pode ser anterior à data de emissão. (NF: " +
                     r.refused_number + ")",
                 ui::vbExclamation, core::kAppTitle);
    } else if (!r.missing.empty()) {
      std::string text = "Nenhum documento foi alterado. Não localizados:";
      for (const std::string& key : r.missing) text += " " + key;
      ui::MsgBox(text, ui::vbExclamation, core::kAppTitle);
    } else {
      ui::MsgBox(changed_text(r), ui::vbInformation, core::kAppTitle);
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmManutNF.Cmd_Alterar_Saida_Real()");
  }
}

void frmManutNF::Salvar_XML_NFe() {
  const Chosen c = chosen_documents(rptNF);
  if (c.keys.empty()) return;
  // Tested before any question or folder dialog, so the user is not led through them for a batch
  // that will be refused.
  if (!c.all_electronic) {
    task(tskDialog, "NF-e Inválida", kInvalid, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  if (task(tskDialog, "Recuperar XML NF-e",
           c.marked ? "Deseja salvar em disco os arquivos XML digitais das Notas Eletrônicas "
                      "selecionadas?"
                    : "Deseja salvar em disco o arquivo XML digital da Nota Eletrônica "
                      "selecionada?",
           Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  const std::optional<std::string> path = folder("Indique onde deseja salvar a(s) NF-e:");
  if (!path) return;
  report_files(tskDialog, console::save_xml_files(c.keys, *path), c.marked,
               "As notas eletrônicas foram recuperadas com sucesso.",
               "A nota eletrônica foi recuperada com sucesso.",
               "Não foi possível recuperar a nota eletrônica.");
}

void frmManutNF::Salvar_PDF_DANFE() {
  const Chosen c = chosen_documents(rptNF);
  if (c.keys.empty()) return;
  if (!c.all_electronic) {
    task(tskDialog, "NF-e Inválida", kInvalid, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  // The printing routine is an optional hook and must be tested before it is called. Doing so
  // ahead of the question avoids a confirmation that could lead nowhere.
  const auto& print = workbench_printing().Print_DANFE;
  if (!print) {
    unavailable("Salvar PDF do DANFE");
    return;
  }
  if (task(tskDialog, "Recuperar DANFE da NF-e",
           c.marked ? "Deseja salvar em disco os PDFs dos DANFEs da Nota Fiscal Eletrônica "
                      "selecionada?"
                    : "Deseja salvar em disco o PDF do DANFE da Nota Fiscal Eletrônica "
                      "selecionada?",
           Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  const std::optional<std::string> path = folder("Indique onde deseja salvar o(s) DANFEs:");
  if (!path) return;
  std::vector<console::FileOutcome> outcomes;
  for (const console::DanfeTarget& t : console::danfe_targets(c.keys)) {
    console::FileOutcome o{t.key, {}, false, {}};
    // A PDF is expected only for model 55 with an access key. Other documents still go through the
    // print call, but their outcome stays unwritten with a reason.
    const bool pdf = t.model == "55" && !t.access_key.empty();
    // This name must match the one the printing routine gives its file, because finding the file
    // is the only evidence of success used here.
    if (pdf) o.file = *path + t.access_key + "-procNFe.pdf";
    // Looked up before printing, since afterwards an old file could not be told from a new one. A
    // file already there makes the outcome unwritten, even though the print call still runs.
    const bool kept = pdf && std::filesystem::exists(o.file);
    try {
      // Other models are the printing routine's to handle (an NFC-e is printed); no PDF.
      print(t.key, false, true, *path, false);
      o.written = pdf && !kept && std::filesystem::exists(o.file);
      if (!pdf)
        o.error = "o modelo da série da nota não gera o PDF do DANFE";
      else if (kept)
        o.error = "já existia um PDF com este nome, que foi mantido";
      else if (!o.written)
        o.error = "o PDF não foi gerado";
    } catch (const std::exception& e) {
      // Caught inside the loop so that one failing document does not stop the others. The written
      // flag is still false, because it is set only after print returns.
      o.error = e.what();
    }
    outcomes.push_back(std::move(o));
  }
  report_files(tskDialog, outcomes, c.marked, "Os DANFES foram recuperados com sucesso.",
               "O DANFE foi recuperado com sucesso.",
               "Não foi possível recuperar o DANFE da nota eletrônica.");
}

void frmManutNF::Enviar_NFe_Email(const std::string& sFiou_Pkey) {
  if (sFiou_Pkey.empty()) return;
  try {
    fiscal::Cls_NotaFiscal::Send_NFE_Mail(sFiou_Pkey);  // it reports every outcome itself
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmManutNF.Cmd_Enviar_Email_NFe()");
  }
}

}  // namespace invoicing
