#include "fiscal/screens/printing/nota_fiscal_mail.h"

#include "core/data/recordset_fields.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

constexpr int kOk = 1, kYes = 2, kNo = 4;
constexpr int kWarningIcon = 1, kErrorIcon = 2, kInformationIcon = 3;

int dialog(const std::string& instruction, const std::string& content, int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(nullptr, instruction, content, "", Voq_Proc::kMessageTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon, kInformationIcon);
}

}  // namespace

MailAttachmentBuilders& mail_attachment_builders() {
  return Session().State<MailAttachmentBuilders>();
}

bool Cls_NotaFiscal::Send_NFE_Mail(const std::string& sFiou_Pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT d.fiou_cust_fkey, d.fiou_dist_fkey, c.cust_email_nfe, s.dist_nfe_mail, "
      "d.fiou_site, r.seri_modelo FROM Fiscal_Document_Out d "
      "JOIN Customer c ON d.fiou_cust_fkey = c.cust_pkey "
      "LEFT JOIN Distributor s ON d.fiou_dist_fkey = s.dist_pkey "
      "JOIN Fiscal_Series r ON d.fiou_seri = r.seri_pkey WHERE d.fiou_pkey = $1",
      {db::Value(sFiou_Pkey)});
  std::string address, invalid;
  if (!rs.EOF_()) {
    if (core::trimmed(rs, "fiou_cust_fkey") == kDefaultConsumer &&
        !rs.Fields("fiou_dist_fkey").Value().is_null()) {
      address = core::trimmed(rs, "dist_nfe_mail");
      invalid =
          "O FORNECEDOR não possui e-mail cadastrado para envio de nf-e ou ele é inválido. Vá "
          "até o seu cadastro e informe um e-mail válido.";
    } else {
      address = core::trimmed(rs, "cust_email_nfe");
      invalid =
          "O CLIENTE não possui e-mail cadastrado para envio de nf-e ou ele é inválido. Vá até "
          "o seu cadastro e informe um e-mail válido.";
    }
  }
  if (address.empty() || address.find('@') == std::string::npos) {
    dialog("E-Mail Inválido!", invalid, kOk, kWarningIcon);
    return false;
  }
  const std::string site = core::trimmed(rs, "fiou_site");
  const bool nfse = vb::UCase(core::trimmed(rs, "seri_modelo")) == "NFSE";
  const std::string kind = nfse ? "NFS-e" : "NF-e";

  if (dialog("Envio de " + kind,
             "Confirma o envio da " + kind + " ao destinatário através de e-mail?.", kYes + kNo,
             kWarningIcon) != kYes)
    return false;

  const MailAttachmentBuilders& builders = mail_attachment_builders();
  if (nfse && builders.nfse_pdf) builders.nfse_pdf(sFiou_Pkey, site);
  if (!nfse && builders.danfe) builders.danfe(sFiou_Pkey, site);

  Cls_Interop interop;
  std::string id, error;
  if (interop.Send_Message(Cls_Interop::kModuloNFe,
                           nfse ? interop_subjects::SENDMAIL_NFSE : interop_subjects::SENDMAIL_NFE,
                           id, "", sFiou_Pkey, error, site, true)) {
    dialog("Envio de " + kind + "!",
           "A " + kind +
               " foi enviada por e-mail com sucesso. Confirme seu recebimento junto ao cliente.",
           kOk, kInformationIcon);
    return true;
  }
  error = vb::Trim(error);
  dialog("Falha no Envio",
         error.empty()
             ? "O Módulo VoqMarn 5.0 " + kind +
                   " não respondeu à mensagem enviada ou não conseguiu executá-la!"
             : "O Módulo VoqMarn 5.0 " + kind +
                   " não conseguiu enviar o e-mail devido ao erro abaixo:\r\n\r\n" + error,
         kOk, kErrorIcon);
  return false;
}

}  // namespace fiscal
