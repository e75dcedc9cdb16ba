// The "NF-e" tab's file commands: attaching the supplier's XML (checked against the document,
// stored when the document is saved), writing the stored XML or its inverted copy to a folder,
// and asking the NF-e module for integration files when the document has no stored XML.
#include <filesystem>
#include <fstream>
#include <map>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/vb/constants.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/store/inbound_store.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/inbound_xml.h"

namespace purchasing::inbound {
namespace {

constexpr const char* kSaved = "A nota eletrônica foi recuperada com sucesso.";
constexpr const char* kNotSaved = "Não foi possível recuperar a nota eletrônica.";

// Replaces a file of the same name without asking. Binary mode writes the text as stored, with no
// line ending conversion.
bool write_file(const std::filesystem::path& path, const std::string& xml) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  // The stored text carries its own declaration when it was read from a file.
  if (xml.rfind("<?xml", 0) != 0) out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  out << xml;
  // Flushes before testing the stream, so an error that shows only when the buffer reaches the
  // disk, such as a full disk, is reported as false.
  return static_cast<bool>(out.flush());
}

}  // namespace

void frm_Fiscal_Document_In::task(const std::string& instruction, const std::string& content,
                                  int icon) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk, icon,
                           Voq_Proc::kTaskIconInformation);
}

// Only reads and checks the file, then shows its data in the form. A refused or cancelled choice
// leaves an earlier attachment as it was.
void frm_Fiscal_Document_In::cmdNFE_ImportXML_Click() {
  CommonDialog.SetFilter("Arquivos XML de NF-e (*.xml)|*.xml");
  CommonDialog.SetDialogTitle("Selecione a Nota Eletrônica correspondente...");
  CommonDialog.SetFileName("");
  if (!CommonDialog.ShowOpen() || CommonDialog.FileName().empty()) return;
  const std::string path = with_xml_extension(CommonDialog.FileName());
  const std::string name = with_xml_extension(std::filesystem::path(path).filename().string());
  // No model selected gives an empty text, which is then treated as not being a CT-e.
  const std::string model = cboModelo.ListIndex() < 0 ? "" : cboModelo.List(cboModelo.ListIndex());
  // Decided by the first two characters of the model's text: an entry starting with 57 is read as
  // a CT-e, any other as an NF-e.
  const bool cte = vb::Left(model, 2) == "57";
  const vb::Currency total =
      vb::Currency::parse(Marn_Generic::SqlNumber(vb::Variant(txtFiin_Valu.Text()), 2))
          .value_or(vb::Currency());
  bool accepted_unchecked = false;
  const InboundXml xml =
      read_inbound_xml_asking(path, cte, txtCode.Text(), total, &accepted_unchecked);
  if (!xml.ok) {
    task(xml.instruction, xml.content, Voq_Proc::kTaskIconError);
    return;
  }
  // Copied only after the file has passed, so a refused file does not change the answer kept for
  // the one already attached.
  xml_unchecked_chain_accepted_ = accepted_unchecked;
  task("Anexar NF-e",
       "O XML foi anexado com sucesso. Salve a nota fiscal para que o arquivamento do XML seja "
       "confirmado.",
       Voq_Proc::kTaskIconInformation);
  // The caption shows the bare name while the tag keeps the full path, by which the file can be
  // found again.
  panNFE_XML_File.SetCaption(name);
  panNFE_XML_File.SetTag(path);
  txtNFE_Chave_Acesso.SetText(xml.chave_acesso);
  // Locked so that the access key stays the one read from the file and is not edited by hand.
  txtNFE_Chave_Acesso.SetLocked(true);
  txtNFE_Protocolo.SetText(xml.protocolo);
}

// Uses a save dialog to pick a folder. Cancelling or leaving the name empty gives nullopt, on
// which both callers stop without a message.
std::optional<std::filesystem::path> frm_Fiscal_Document_In::choose_folder(
    const std::string& file_name) {
  CommonDialog.SetDialogTitle("Indique onde deseja salvar a NF-e:");
  CommonDialog.SetFilter("Arquivos XML de NF-e (*.xml)|*.xml");
  CommonDialog.SetFileName(file_name);
  if (!CommonDialog.ShowSave() || CommonDialog.FileName().empty()) return std::nullopt;
  // Only the folder counts: choosing /notes/other.xml gives /notes, and the callers add the stored
  // file name, so a name typed here has no effect.
  return std::filesystem::path(CommonDialog.FileName()).parent_path();
}

void frm_Fiscal_Document_In::cmdNFE_SaveXML_Click() {
  db::Connection& conn = Session().Connection();
  const std::optional<store::StoredXml> stored = store::stored_nfe_xml(conn, mvarCurrentKey);
  const auto folder = choose_folder(stored ? stored->file_name : panNFE_XML_File.Caption());
  if (!folder) return;
  // A document without stored XML and a failed write end in the same failure message.
  if (stored && write_file(*folder / stored->file_name, stored->xml))
    task("NF-e Salva!", kSaved, Voq_Proc::kTaskIconInformation);
  else
    task("Falha ao Recuperar NF-e!", kNotSaved, Voq_Proc::kTaskIconError);
}

// Has two outcomes: with stored XML it writes the inverted copy itself, otherwise it asks the NF-e
// module to write files to the same folder.
void frm_Fiscal_Document_In::cmdNFE_SaveXML_Invertido_Click() {
  db::Connection& conn = Session().Connection();
  const std::optional<store::StoredXml> stored = store::stored_nfe_xml(conn, mvarCurrentKey);
  const auto folder = choose_folder(stored ? stored->file_name : panNFE_XML_File.Caption());
  if (!folder) return;
  if (stored) {
    std::map<int, InvertedItem> items;
    // Keyed by the item number so inverted_xml can match each value to its item; if a number came
    // twice, the later row would win.
    for (const store::XmlItemValues& i : store::xml_item_values(conn, mvarCurrentKey))
      items[i.nItem] = {i.codigo, i.unidade, i.qtde, i.unitario};
    if (write_file(*folder / stored->file_name, inverted_xml(stored->xml, items)))
      task("NF-e Salva!", kSaved, Voq_Proc::kTaskIconInformation);
    else
      task("Falha ao Recuperar NF-e!", kNotSaved, Voq_Proc::kTaskIconError);
    return;
  }
  // No stored XML: the NF-e module writes integration files for the marked document.
  store::select_for_integration(conn, mvarCurrentKey);
  std::string msg_id, error;
  std::string target = folder->string();
  // Adds the separator only when it is not there yet: /out becomes /out/, while /out/ stays
  // unchanged.
  if (target.empty() || target.back() != '/') target += '/';
  Marn_Generic::BeginWork("Exportando arquivos...");
  const bool sent = Cls_Interop().Send_Message(Cls_Interop::kModuloNFe, "GERA_XML_ENTRADA", msg_id,
                                               "", target, error, Session().BranchCode, true);
  // Ends the progress notice before any dialog opens, whether the call succeeded or not.
  Marn_Generic::EndWork();
  // A failed call is told apart by its error text: blank means the module did not answer,
  // otherwise its own error is shown.
  if (sent)
    task("Integração via XML", "Arquivos XML para integração gerados com sucesso!",
         Voq_Proc::kTaskIconInformation);
  else if (vb::Trim(error).empty())
    task("Falha de Comunicação", "O Módulo VoqMarn 5.0 NF-e não respondeu à mensagem enviada!",
         Voq_Proc::kTaskIconError);
  else
    task("Problemas na Geração",
         "O Módulo VoqMarn 5.0 NF-e respondeu à mensagem enviada, mas retornou o erro abaixo:"
         "\r\n\r\n" +
             vb::Trim(error),
         Voq_Proc::kTaskIconError);
}

}  // namespace purchasing::inbound
