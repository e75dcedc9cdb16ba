/*
 * Opens the bank-file dialogs and runs two batch jobs, boleto printing and remittance, for callers
 * that hold only keys. A dialog is unloaded, fetched from the form registry, given its inputs,
 * shown modally and unloaded again, so nothing typed in one opening is carried to the next. The
 * batch jobs go straight to the boleto and remittance classes.
 */
#include "finance/banking/banking_openers.h"

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/banking/Cls_Boleto.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/banking/frmBank_Services.h"
#include "finance/banking/frmCNABFileDetail.h"
#include "finance/banking/frmCNAB_Sispag_Envio.h"
#include "finance/banking/frm_BankServices_ReceiveFile.h"
#include "finance/banking/frm_BankServices_Report.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"

namespace finance::banking {

void open_return_file(bool sispag) {
  Forms().unload<frm_BankServices_ReceiveFile>();
  frm_BankServices_ReceiveFile& f = Forms().get<frm_BankServices_ReceiveFile>();
  // The mode has to be set before ShowModal, which comes back only once the dialog is closed.
  f.SISPAG(sispag);
  f.ShowModal();
  Forms().unload<frm_BankServices_ReceiveFile>();
}

void send_sispag_remittance(const std::vector<std::string>& topa_keys) {
  Forms().unload<frmCNAB_Sispag_Envio>();
  frmCNAB_Sispag_Envio& f = Forms().get<frmCNAB_Sispag_Envio>();
  f.Load();
  f.Carregar(topa_keys);
  f.ShowModal();
  Forms().unload<frmCNAB_Sispag_Envio>();
}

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

void open_cnab_parameters() {
  Forms().unload<frmBank_Services>();
  Forms().get<frmBank_Services>().ShowModal();
  Forms().unload<frmBank_Services>();
}

bool print_boleto(const std::string& tore_pkey, std::string& bacc_pkey,
                  const std::string& export_folder) {
  // The local copy keeps the caller's folder text out of GeraBoleto's reach, while bacc_pkey goes
  // in directly and can come back holding a chosen account.
  std::string folder = export_folder;
  return Cls_Boleto::GeraBoleto(tore_pkey, bacc_pkey, folder);
}

void print_boletos(const std::vector<std::string>& tore_keys, bool by_mail) {
  if (by_mail) {
    ui::MsgBox("O envio de boletos por e-mail não está disponível nesta versão.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  std::string account;
  for (size_t i = 0; i < tore_keys.size(); ++i) {
    // The account chosen for the first title serves the rest; none stops the run.
    if (i > 0 && account.empty()) break;
    // The result is ignored, so a title that is not printed does not stop those after it while an
    // account is known.
    print_boleto(tore_keys[i], account, "");
  }
}

void send_remittance(const std::vector<std::string>& tore_keys) {
  std::string path, error;
  bool ok = false;
  try {
    // Built inside the try because the constructor itself raises when the CNAB movement settings
    // are blank.
    cls_Bank_Services services;
    for (const std::string& key : tore_keys) services.Add_Account_ToReceive(key);
    ok = services.MakeFile(path, error);
  } catch (const vb::RuntimeError& e) {
    error = e.description();
  }
  // A false result with no error text shows no message.
  if (ok)
    ui::MsgBox("Arquivo gerado com sucesso em " + path, ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
  else if (!error.empty())
    ui::MsgBox("Não foi possível gerar o arquivo.\n\n" + error, ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
}

}  // namespace finance::banking
