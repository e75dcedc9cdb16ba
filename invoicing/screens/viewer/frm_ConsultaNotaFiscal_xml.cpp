// The viewer's authorised XML: attaching a file after its number and total checks (a different
// total only with a release by an authorised user), writing the stored XML to a folder, the
// copy buttons of the NF-e identifiers and the NFS-e address, which opens in the browser.
#include <filesystem>

#include "core/data/marn_generic_sql.h"
#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/authorised_xml.h"
#include "invoicing/viewer/header_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "security/rights/Cls_Security.h"

namespace invoicing::viewer {
namespace {

constexpr int kNeedsRelease = 1;

void inform(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

// A total as two decimals, further ones cut; either "," or "." as the decimal mark.
vb::Currency two_decimals(const db::Value& v) {
  const vb::Currency c =
      vb::Currency::parse(Marn_Generic::SqlNumber(v, 4)).value_or(vb::Currency());
  return vb::Currency::from_raw(c.raw() / 100 * 100);
}

}  // namespace

void frm_ConsultaNotaFiscal::cmdNFE_ImportXML_Click() {
  ui::FileDialogRequest request;
  request.title = "Selecione a Nota Eletrônica correspondente...";
  request.filter = "Arquivos XML de NF-e (*.xml)|*.xml";
  const std::optional<std::string> chosen = ui::host().file_dialog(request);
  if (!chosen || chosen->empty()) return;
  std::string path = *chosen;
  if (vb::UCase(vb::Right(path, 4)) != ".XML") path += ".xml";
  std::string text;
  try {
    text = vb::read_text_file(path, "UTF-8");
  } catch (const std::exception&) {
    text.clear();  // an unreadable file is refused as one without the protocol
  }
  const AuthorisedXml x = read_authorised_xml(text);
  if (!x.missing.empty()) return inform(x.missing);
  const std::string number = Voq_Proc::ZeroFill(vb::Trim(x.number), 10);
  if (number != panDocumento.Caption())
    return inform("O número da nf-e (" + number + ") não bate com o número da nota selecionada (" +
                  panDocumento.Caption() + ")");
  const vb::Currency xml_total = two_decimals(db::Value(x.total));
  const vb::Currency form_total = two_decimals(db::Value(txtTotalNotaFiscal[0].Value()));
  if (xml_total.raw() != form_total.raw()) {
    Cls_Security security;
    security.AddPendencia("O total da nf-e (" + vb::Format(db::Value(xml_total), "Currency") +
                              ") não bate com o total da nota selecionada (" +
                              vb::Format(db::Value(form_total), "Currency") +
                              "). Importar mesmo assim?",
                          kNeedsRelease, "");
    std::string event;
    if (!security.VerifyPendencias(
            "XML e NF-e no sistema possuem total divergente. Necessário validação por usuário "
            "autorizado para que sistema anexe o XML mesmo assim.",
            x.number, "", event, false, ""))
      return;
  }
  store::attach_xml(key_, x.key, x.protocol, text);
  CarregaNotaFiscal(key_);
  inform("A nota eletrônica selecionada foi importada com sucesso.");
}

void frm_ConsultaNotaFiscal::cmdNFE_SaveXML_Click() {
  ui::FileDialogRequest request;
  request.folder = true;
  request.title = "Indique onde deseja salvar a NF-e:";
  const std::optional<std::string> chosen = ui::host().file_dialog(request);
  if (!chosen || chosen->empty()) return;
  std::string folder = *chosen;
  if (folder.back() != '/' && folder.back() != '\\') folder += "/";
  if (fiscal::Cls_NotaFiscal::Get_XML_File(0, key_, folder))
    inform("A nota eletrônica foi recuperada com sucesso.");
  else
    ui::MsgBox("Não foi possível recuperar a nota eletrônica.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
}

// The stored cancellation XML into a folder the user picks, under its stored name.
void frm_ConsultaNotaFiscal::cmdNFE_SaveXML_Canc_Click() {
  ui::FileDialogRequest request;
  request.folder = true;
  request.title = "Indique onde deseja salvar o XML do cancelamento:";
  const std::optional<std::string> chosen = ui::host().file_dialog(request);
  if (!chosen || chosen->empty()) return;
  std::string folder = *chosen;
  if (folder.back() != '/' && folder.back() != '\\') folder += "/";
  if (fiscal::Cls_NotaFiscal::Get_Cancel_XML_File(key_, folder))
    inform("O XML do cancelamento foi recuperado com sucesso.");
  else
    ui::MsgBox("Não foi possível recuperar o XML do cancelamento.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

void frm_ConsultaNotaFiscal::copy_text(const std::string& text) {
  try {
    ui::Clipboard::Clear();
    if (!text.empty()) ui::Clipboard::SetText(text);
  } catch (const std::exception&) {
    ui::MsgBox(
        "Ocorreu algum erro na área de transferência do Windows e não foi possível copiar a "
        "informação.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
}

void frm_ConsultaNotaFiscal::cmdNFSE_Abrir_URL_Click() {
  const std::string url = vb::Trim(txtNFSE_URL.Text());
  // Only a web page is opened: a file or program name in the field is never started.
  if (url.empty() || !mod_General_Trevandolio::IsWebAddress(url)) return;
  mod_General_Trevandolio::ShellStart(url);
}

}  // namespace invoicing::viewer
