/*
 * Gives other screens their way into the bank file exchange and boleto printing. The functions
 * that open a screen unload the registered form, get it again, pass in their arguments, show it
 * modally and unload it once more, so no state survives from one opening to the next. Boletos take
 * another path: print_boletos picks the titles, has print_boleto issue them one at a time, then
 * hands the PDFs to the mail client or the titles to the connector. send_remittance passes the
 * title keys to cls_Bank_Services and turns its result into a message.
 */
#include "finance/screens/banking/banking_openers.h"

#include <filesystem>

#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/mod_api.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/banking/Cls_Boleto.h"
#include "finance/banking/boleto_store.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/screens/banking/frmBank_Services.h"
#include "finance/screens/banking/frmCNABFileDetail.h"
#include "finance/screens/banking/frmCNAB_Sispag_Envio.h"
#include "finance/screens/banking/frm_BankServices_ReceiveFile.h"
#include "finance/screens/banking/frm_BankServices_Report.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace finance::banking {

void open_return_file(bool sispag) {
  Forms().unload<frm_BankServices_ReceiveFile>();
  frm_BankServices_ReceiveFile& f = Forms().get<frm_BankServices_ReceiveFile>();
  f.SISPAG(sispag);
  f.ShowModal();
  Forms().unload<frm_BankServices_ReceiveFile>();
}

// The form is loaded first, then filled with the keys in the order received, and shown last,
// because ShowModal does not return until the user is done.
void send_sispag_remittance(const std::vector<std::string>& topa_keys) {
  Forms().unload<frmCNAB_Sispag_Envio>();
  frmCNAB_Sispag_Envio& f = Forms().get<frmCNAB_Sispag_Envio>();
  f.Load();
  f.Carregar(topa_keys);
  f.ShowModal();
  Forms().unload<frmCNAB_Sispag_Envio>();
}

// The key must be set before Voq_Load, which reads the file's record with it; called the other way
// round the list would stay empty.
void show_cnab_file(const std::string& cnfi_pkey) {
  Forms().unload<frmCNABFileDetail>();
  frmCNABFileDetail& f = Forms().get<frmCNABFileDetail>();
  f.CurrentKey(cnfi_pkey);
  f.Voq_Load();
  f.ShowModal();
  Forms().unload<frmCNABFileDetail>();
}

void open_cnab_reports() {
  Forms().unload<frm_BankServices_Report>();
  Forms().get<frm_BankServices_Report>().ShowModal();
  Forms().unload<frm_BankServices_Report>();
}

// Neither PkeyBankService nor TipoCNAB is set here, so Form_Load stops after filling the layout
// list and the user starts from a blank screen.
void open_cnab_parameters() {
  Forms().unload<frmBank_Services>();
  Forms().get<frmBank_Services>().ShowModal();
  Forms().unload<frmBank_Services>();
}

// GeraBoleto receives a local copy of the folder, so the caller's text stays as it was. The
// account key is passed straight through and may come back filled, which is how print_boletos
// carries the first choice to later titles.
bool print_boleto(const std::string& tore_pkey, std::string& bacc_pkey,
                  const std::string& export_folder) {
  std::string folder = export_folder;
  return Cls_Boleto::GeraBoleto(tore_pkey, bacc_pkey, folder);
}

namespace {

// Where the boletos to be mailed are written as PDF files.
std::string mail_folder() {
  if (Session().DatabaseUpper() == "WEXPOL")
    return vb::Trim(Marn_Generic::GetSetting("WEXPOL_EMAIL_BOLETO_CAMINHO_PDF"));
  // The user's private temporary folder: the program's folder is seldom writable, and the
  // shared temporary folder would let every user read the customers' boletos.
  return mod_API::GetPrivateTempFolder();
}

// Title key 123 gives Boleto_123.pdf inside the folder. print_boletos both deletes and looks for
// files under this name, so it has to match the name the boleto is written under.
std::filesystem::path pdf_of(const std::string& folder, const std::string& tore_pkey) {
  return std::filesystem::path(folder) / ("Boleto_" + tore_pkey + ".pdf");
}

// The connector mails each boleto of the list; every failure it explains is told.
void mail_by_connector(const std::vector<std::string>& keys) {
  BoletoStore store(Session().Connection());
  bool failed = false;
  // The interop object and the error text are created anew for each title, so one title's error
  // cannot show up in the next one's message.
  for (const std::string& key : keys) {
    Cls_Interop interop;
    std::string id, error;
    if (interop.Send_Message(Cls_Interop::kModuloConector, "ENVIAR_EMAIL_BOLETO_WEXPOL", id, "",
                             key, error, "", true))
      continue;
    // Set before the empty-error check, so a failure without an explanation shows nothing itself
    // but still holds back the success message at the end.
    failed = true;
    if (error.empty()) continue;
    const auto [customer, value] = store.customer_and_value(key);
    ui::MsgBox(error + "\r\n\r\nTítulo: " + customer + "\r\nValor: " + value,
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
  if (!failed)
    ui::MsgBox("Boletos enviados com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

}  // namespace

// Issues the boletos first and deals with mail only afterwards. An empty folder means print only;
// it is also what print_boleto receives when by_mail is false.
void print_boletos(const std::vector<std::string>& tore_keys, bool by_mail) {
  const std::string folder = by_mail ? mail_folder() : std::string();
  ui::BusyPointer busy;
  BoletoStore store(Session().Connection());
  std::vector<std::string> mailed;
  std::string account;
  for (size_t i = 0; i < tore_keys.size(); ++i) {
    const std::string& key = tore_keys[i];
    // Of several titles only those collected by the bank have a boleto.
    if (tore_keys.size() > 1 && !store.collected_by_bank(key)) continue;
    // A PDF left by an earlier run is never mailed for this one.
    std::error_code ec;
    // Without the folder check, a print-only run would build a relative path and delete a file of
    // that name in the current directory. The error code overload keeps a file that is absent or
    // cannot be deleted from stopping the run.
    if (!folder.empty()) std::filesystem::remove(pdf_of(folder, key), ec);
    // The account chosen for the first title serves the rest; none generates no more.
    if (mailed.empty() || !account.empty()) print_boleto(key, account, folder);
    // The key is added whether or not a boleto was made, which also marks the first title as done.
    // With titles A, B and C and no account chosen at A, B and C skip print_boleto but all three
    // keys end up in the list.
    mailed.push_back(key);
  }
  // Placed before the early returns so that it runs for print-only and mailed runs alike.
  Marn_Generic::EndWork();
  if (!by_mail || mailed.empty()) return;
  if (Session().DatabaseUpper() == "WEXPOL") return mail_by_connector(mailed);
  std::vector<std::string> files;
  // The list can hold titles for which nothing was generated, so the presence of the PDF on disk
  // decides what is attached.
  for (const std::string& key : mailed) {
    const std::filesystem::path pdf = pdf_of(folder, key);
    if (std::filesystem::exists(pdf)) files.push_back(pdf.string());
  }
  if (files.empty())
    return (void)ui::MsgBox("Nenhum boleto foi gerado; não há o que enviar por e-mail.",
                            ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  frmPreview_Crystal::compose_mail(store.collection_email(mailed.front()), "", files, {});
}

// MakeFile reports most failures through its result and error text. The catch covers a
// vb::RuntimeError raised while the object is built, while titles are added, or in the parts of
// MakeFile outside its own try. When ok is false and error is empty, as after the user cancels, no
// message is shown.
void send_remittance(const std::vector<std::string>& tore_keys) {
  std::string path, error;
  bool ok = false;
  try {
    cls_Bank_Services services;
    for (const std::string& key : tore_keys) services.Add_Account_ToReceive(key);
    ok = services.MakeFile(path, error);
  } catch (const vb::RuntimeError& e) {
    error = e.description();
  }
  if (ok)
    ui::MsgBox("Arquivo gerado com sucesso em " + path, ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
  else if (!error.empty())
    ui::MsgBox("Não foi possível gerar o arquivo.\n\n" + error, ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
}

}  // namespace finance::banking
