// The purchase order console's approval sheet (its work tables rebuilt, then previewed) and
// the approval e-mail to the approvers, with the sheet as a PDF in the document repository.
#include <filesystem>

#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/interop/mod_api.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/reports/page.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/browse/buy_order_approval_mail.h"
#include "purchasing/buy_orders/browse/buy_order_approval_sheet.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"

namespace purchasing {

namespace am = buy_orders::approval_mail;
namespace as = buy_orders::approval_sheet;

namespace {

// The key as one literal of a report formula: braces and quotes left out.
std::string formula_literal(const std::string& key) {
  // An apostrophe inside the key would close the quoted literal of the formula too early. For
  // example, "{1F-2E}" comes out as "1F-2E", and a key without these characters is unchanged.
  std::string out;
  for (char c : key)
    if (c != '{' && c != '}' && c != '\'') out += c;
  return out;
}

// Shared by the preview and the PDF, so that both use the same template and pick the same order.
void prepare_sheet(Cls_Crystal& report, const std::string& key) {
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(as::kTemplate);
  report.SelectionFormula("{Buy_Order.buyo_pkey} = '" + formula_literal(key) + "'");
}

// Trimmed, so a setting holding only blanks counts as empty in the checks of
// Gerar_Email_Aprovacao.
std::string setting(const char* key) { return vb::Trim(Marn_Generic::GetSetting(key)); }

}  // namespace

void frmProduct_Request_Maintenance::Gerar_Relatorio_Aprovadores(const std::string& key) {
  as::rebuild(Session().Connection(), key, Session().DatabaseUpper());
}

void frmProduct_Request_Maintenance::Imprimir_Ficha_Aprovacao(const std::string& key) {
  {
    // The inner block ends the busy pointer before the report opens; the BusyWork message below
    // takes over from there.
    ui::BusyPointer busy;
    ui::DoEvents();
    Gerar_Relatorio_Aprovadores(key);
  }
  Marn_Generic::BusyWork work("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(std::string(kCaption) + " - PREVIEW");
  report.WindowState(2);
  prepare_sheet(report, key);
  // With all three flags false the report opens as a preview and the result is ignored, unlike the
  // PDF path, which sets the second flag and renders what comes back.
  report.ShowReport(false, false, false);
}

void frmProduct_Request_Maintenance::Gerar_Email_Aprovacao(const std::string& key) {
  // Unloaded first so that get() does not hand back a form still holding an earlier memo or
  // answer.
  Forms().unload<frmMemo>();
  frmMemo& memo_form = Forms().get<frmMemo>();
  memo_form.Load();
  memo_form.txtMemo.SetText("");
  memo_form.SetCaption("Observações para o corpo do e-mail");
  memo_form.ShowModal();
  // Leaving the memo dialog without confirming ends the whole command before anything is queued.
  if (!memo_form.Sucess()) {
    Forms().unload<frmMemo>();
    return;
  }
  // Copied before the form is unloaded, because its text box goes with it. An empty memo is
  // accepted.
  const std::string memo = vb::Trim(memo_form.txtMemo.Text());
  Forms().unload<frmMemo>();

  auto warn = [](const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); };
  const am::MailSettings settings{
      setting("ERP_REPSTR_ANEXOS_EMAIL"), setting("ERP_PC_APROVACAO_EMAIL_TEMPLATE"),
      setting("ERP_PC_APROVACAO_EMAIL_CONTA"), setting("ERP_PC_APROVACAO_EMAIL_URL"),
      setting("SOLDRAN_PC_URL_PROJETO")};
  // Checked before anything is built: without the mail service nothing can be sent.
  if (settings.pool.empty() || settings.mail_template.empty() || settings.account.empty())
    return warn("O serviço de email não está disponível para utilizar esta função.");
  db::Connection& conn = Session().Connection();
  const std::vector<am::Approver> approvers = am::approvers(conn);
  if (approvers.empty())
    return warn(
        "Nenhum aprovador está marcado para aprovação por e-mail: nenhum e-mail foi gerado.");

  const std::string database = Session().DatabaseUpper();
  const am::OrderMail mail = am::order_mail(conn, key, settings);
  // For order number 1234 the name is FICHA_1234_ followed by the database's code and .PDF. All
  // approvers' messages share this one file.
  const std::string file_name = "FICHA_" + mail.number + "_" + am::file_code(database) + ".PDF";
  const std::filesystem::path file = mod_API::program_folder() / file_name;
  std::string reason;
  {
    Marn_Generic::BusyWork work("Aguarde...");
    Gerar_Relatorio_Aprovadores(key);
    Cls_Crystal report;
    prepare_sheet(report, key);
    const auto prepared = report.ShowReport(false, true, false);
    // The old sheet goes first: the later test asks only whether the file exists, and a leftover
    // would pass for a new one after a failed export. The error code overload keeps a file that is
    // not there from raising an exception.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    // A failure while rendering or writing is kept as text, so that the warning below can show the
    // cause instead of the command ending in the general error handler.
    try {
      if (prepared) reports::write_pdf(prepared->Render(), file);
    } catch (const std::exception& e) {
      reason = e.what();
    }
  }
  // Without the sheet there is nothing to attach: the approvers get no e-mail.
  if (!std::filesystem::exists(file))
    return warn("Não foi possível gerar a ficha de aprovação do pedido em PDF (" + file.string() +
                "): nenhum e-mail foi gerado." + (reason.empty() ? "" : "\n\n" + reason));

  const long account = std::atol(settings.account.c_str());
  int sent = 0;
  for (const am::Approver& approver : approvers) {
    // Built inside the loop because the link carries the approver's own key, so no two approvers
    // can share one text.
    const std::string link = am::approval_link(settings.url_pattern, key, Session().UserKey,
                                               Session().Database, approver.user_key);
    const std::string text =
        am::body(mail, link, memo, database, settings.project_url, Session().SessionId);
    std::int64_t id = 0;
    {
      Marn_Generic::BusyWork work("Aguarde...");
      // Queued before the upload because the repository folder is formed with the message's id.
      id = am::queue(conn, account, approver, mail.subject, text, file_name, mail.repository_unit);
    }
    std::string message_id, error;
    Cls_Interop interop;
    // The upload takes one text of three parts split by "|": the local file, the target folder and
    // the session id, in that order.
    const bool uploaded = interop.Send_Message(
        Cls_Interop::kModuloConector, interop_subjects::REPOSITORIO_UPLOAD, message_id, "",
        file.string() + "|" + am::repository_folder(mail.repository_unit, settings.account, id) +
            "|" + Session().SessionId,
        error, "", true);
    if (!uploaded) {
      // The message has no attachment, so it is taken back and the loop stops. Earlier approvers'
      // messages are not touched, and the warning says so when sent is above 0.
      am::withdraw(conn, id);
      return warn(
          "Não foi possível realizar a chamada de importar anexo devido ao erro abaixo:\n\n" +
          error + (sent > 0 ? "\n\nOs e-mails dos aprovadores anteriores foram gerados." : ""));
    }
    // Comes only after a successful upload, so a message is not released before its sheet is in
    // the repository.
    am::release(conn, id, account, key, Session().UserKey, memo);
    ++sent;
  }
  ui::MsgBox("O e-mail de aprovação foi gerado com sucesso.", ui::vbInformation, core::kAppTitle);
}

}  // namespace purchasing
