// The browse's NF-e XML operations on the synthetic view: attaching a supplier's XML to the
// selected document, saving the stored XML of the marked (or selected) documents to a folder,
// and asking the NF-e module for integration files of the marked documents.
#include <filesystem>
#include <system_error>

#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint.h"
#include "purchasing/screens/inbound/inbound_xml.h"
#include "registers/screens/common/browser_tools.h"

namespace purchasing::inbound {

namespace bs = browse;
namespace bt = registers::browser_tools;

namespace {

constexpr int kInbound = 1;  // Get_XML_File's selector of inbound documents

// Both kinds of slash count as an ending, so C:\Notas/ stays as it is and C:\Notas becomes
// C:\Notas/. An empty folder stays empty, since adding a slash would turn it into the root.
std::string with_separator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// Deletes the XML files right in the folder (no folder below it, no link followed); how many
// could not be deleted.
int clear_xml_files(const std::string& folder) {
  int failed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    // The comparison ignores case and looks at the last extension: nota.Xml is deleted,
    // nota.xml.bak is kept.
    if (vb::UCase(entry.path().extension().string()) != ".XML") continue;
    std::error_code removed;
    // remove also returns false when the file has vanished since it was listed, so that counts as
    // a failure too. The loop goes on after a failure, and the result is the total.
    if (!std::filesystem::remove(entry.path(), removed)) ++failed;
  }
  return failed;
}

}  // namespace

// Works on either grid and stops at the first ticked row. Rows without a record, such as group
// captions, are skipped before their cell is read.
bool frm_Fiscal_Document_In_Maint::Possui_Notas_Marcadas(const ui::ReportControl& grid) const {
  for (ui::ReportRow* row : bt::data_rows(grid))
    if (row->Record() && row->Record()->Item(bs::kSynTick).Checked()) return true;
  return false;
}

// The pointers refer to records owned by the synthetic grid, so they must be used before the grid
// is filled again.
std::vector<ui::ReportRecord*> frm_Fiscal_Document_In_Maint::marked_documents() const {
  std::vector<ui::ReportRecord*> out;
  for (ui::ReportRow* row : bt::data_rows(rptNF_Sintetico))
    if (row->Record() && row->Record()->Item(bs::kSynTick).Checked()) out.push_back(row->Record());
  return out;
}

// The key, number and total of the selected document go along to attach_inbound_xml, which decides
// on the attachment.
void frm_Fiscal_Document_In_Maint::Anexar_XML_NFe(const std::string& key, const std::string& number,
                                                  double total) {
  ui::CommonDialog& dialog = cdlDialog();
  dialog.SetFilter("Arquivos XML de NF-e (*.xml)|*.xml");
  dialog.SetDialogTitle("Selecione a Nota Eletrônica correspondente...");
  // Clears the name left by an earlier use of the shared dialog, so that the name tested below
  // comes from this choice.
  dialog.SetFileName("");
  if (!dialog.ShowOpen() || dialog.FileName().empty()) return;
  std::string path = dialog.FileName();
  std::string name = std::filesystem::path(path).filename().string();
  // Path and bare name are completed separately so that they stay in step: nota becomes nota.xml
  // in both, and NOTA.XML is left alone.
  for (std::string* s : {&path, &name})
    if (vb::UCase(vb::Right(*s, 4)) != ".XML") *s += ".xml";
  // Attached only once its signature, chain, key and the authority's situation prove it.
  if (inbound::attach_inbound_xml(path, name, false, key, number, vb::Currency::from_double(total)))
    task("Anexar NF-e", "A NF-e foi validada e importada com sucesso!", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
}

// Marks take precedence: with any document ticked, the selected row is ignored. The selection
// serves just when nothing is ticked, and without a record there the method ends silently.
void frm_Fiscal_Document_In_Maint::Salvar_XML_NFe() {
  std::vector<ui::ReportRecord*> documents = marked_documents();
  const bool marked = !documents.empty();
  if (!marked) {
    auto& selected = rptNF_Sintetico.SelectedRows();
    if (selected.Count() == 0 || !selected.Row(0).Record()) return;
    documents.push_back(selected.Row(0).Record());
  }
  const std::string question =
      marked ? "Deseja salvar em disco os arquivos XML digitais das Notas Eletrônicas selecionadas?"
             : "Deseja salvar em disco o arquivo XML digital da Nota Eletrônica selecionada?";
  // All documents are checked before the question and the folder dialog, so one without XML text
  // stops the whole request while nothing has been written yet.
  for (ui::ReportRecord* r : documents)
    if (vb::Trim(r->Item(bs::kSynXml).Value().text_or_empty()).empty()) {
      task("NF-e Inválida",
           "Uma ou mais notas selecionadas não são eletrônicas ou não possuem o arquivo XML "
           "digital anexado a ela, impedindo esta operação. Seleciona notas eletrônicas válidas.",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
      return;
    }
  if (task("Recuperar XML NF-e", question, Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) !=
      Voq_Proc::kTaskYes)
    return;
  Cls_Dialog folder_dialog;
  if (!folder_dialog.ShowPath() || folder_dialog.Path().empty()) return;
  const std::string folder = with_separator(folder_dialog.Path());
  int failed = 0;
  // A failure does not end the loop, so the other documents are still tried. With 2 failures among
  // 5 marked, the message below says that 2 of the 5 could not be recovered.
  for (ui::ReportRecord* r : documents)
    if (!fiscal::Cls_NotaFiscal::Get_XML_File(
            kInbound, vb::Trim(r->Item(bs::kSynKey).Value().text_or_empty()), folder))
      ++failed;
  // Every file that could not be written is told, never reported as saved.
  if (failed > 0) {
    task("Falha ao Recuperar NF-e!",
         marked ? "Não foi possível recuperar " + std::to_string(failed) + " das " +
                      std::to_string(documents.size()) + " notas eletrônicas marcadas."
                : std::string("Não foi possível recuperar a nota eletrônica."),
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
    return;
  }
  task("Exportação Concluída",
       marked ? "As notas eletrônicas foram recuperadas com sucesso."
              : "A nota eletrônica foi recuperada com sucesso.",
       Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
}

// Works on ticked documents alone, with no fallback to the selected row as in Salvar_XML_NFe.
void frm_Fiscal_Document_In_Maint::Gerar_XML_Integracao() {
  std::vector<std::string> keys;
  for (ui::ReportRecord* r : marked_documents())
    keys.push_back(vb::Trim(r->Item(bs::kSynKey).Value().text_or_empty()));
  if (keys.empty()) return;
  // The question and the folder come first, so that declining leaves no tag behind.
  if (task("Integração via XML",
           "Confirma geração de XML para integração entre zuzadevu?\r\n\r\nATENÇÃO: Os arquivos "
           "XML gerados são para fins de integração e de maneira nenhuma representam a Nota "
           "Fiscal Eletrônica original gerada pelo emitente da nota fiscal. O arquivo gerado por "
           "essa função não possui nenhuma validade jurídica.",
           Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  Cls_Dialog folder_dialog;
  if (!folder_dialog.ShowPath() || folder_dialog.Path().empty()) return;
  const std::string folder = with_separator(folder_dialog.Path());
  if (ui::MsgBox("Deseja limpar a pasta de destino primeiro?", ui::vbQuestion | ui::vbYesNo,
                 core::kAppTitle) == ui::vbYes) {
    // A file that cannot be deleted ends the request before the hold is taken or a document
    // tagged. The XML files already deleted by then are not restored.
    if (const int failed = clear_xml_files(folder); failed > 0) {
      task("Integração via XML",
           "Não foi possível limpar a pasta de destino: " + std::to_string(failed) +
               " arquivo(s) XML não puderam ser excluídos. Nenhum arquivo foi gerado.",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
      return;
    }
  }
  db::Connection& conn = Session().Connection();
  // The tags are one shared set: one workstation's request at a time.
  if (!bs::hold_integration(conn)) {
    task("Integração via XML",
         "Outra estação está gerando arquivos XML para integração neste momento. Tente novamente "
         "em instantes.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  bool sent = false;
  std::string error;
  try {
    // Tagging must come after the hold, because another workstation's request would use the same
    // tags. The message below carries the folder and the branch but no keys, so the tags are what
    // tells the chosen documents.
    bs::tag_for_integration(conn, keys);
    // The busy display belongs to the try block and ends with it, before the result dialogs open.
    Marn_Generic::BusyWork busy("Exportando arquivos...");
    std::string message_id;
    sent = Cls_Interop().Send_Message(1, "GERA_XML_ENTRADA", message_id, "", folder, error,
                                      Session().BranchCode, true);
  } catch (...) {
    // The hold is given back before the exception travels on to the caller.
    bs::release_integration(conn);
    throw;
  }
  // Released before the result is shown, so that other stations need not wait until the user
  // closes the message.
  bs::release_integration(conn);
  // There are three outcomes: sent, not sent with a blank error, which is taken as no answer from
  // the module, and not sent with a text, which is shown as the module's own reply.
  if (sent)
    task("Integração via XML", "Arquivos XML para integração gerados com sucesso!",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
  else if (vb::Trim(error).empty())
    task("Falha de Comunicação", "O Módulo VoqMarn 5.0 NF-e não respondeu à mensagem enviada!",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
  else
    task("Problemas na Geração",
         "O Módulo VoqMarn 5.0 NF-e respondeu à mensagem enviada, mas retornou o erro "
         "abaixo:\r\n\r\n" +
             error,
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
}

}  // namespace purchasing::inbound
