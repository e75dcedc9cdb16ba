/*
 * Runs the workbench's commands on the document key of the first selected row, which current_key()
 * supplies; an empty key ends a command before it does anything. The status, recovery and RPS
 * commands go through request(), which sends one message and shows its failure, and then refresh
 * the invoices' grid whatever the answer. The batch print is the one that walks the whole
 * selection, and it refreshes the orders instead.
 */
#include "fiscal/screens/nfe_admin/workbench_commands.h"

#include <filesystem>
#include <string>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/interop/mod_api.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/screens/nfe_events/frmNFE_Cancelamento.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kQuestionIcon = 5;

// An unknown key gives an empty site rather than an error.
std::string document_site(const std::string& fiou_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT fiou_site FROM fiscal_document_out WHERE fiou_pkey = $1", {db::Value(fiou_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

}  // namespace

NfeWorkbenchCommands::NfeWorkbenchCommands(WorkbenchSelection selection, WorkbenchServices services,
                                           ui::TaskDialog* task_dialog)
    : selection_(std::move(selection)), services_(std::move(services)), task_dialog_(task_dialog) {}

// An empty selection and a group row in first place both give an empty key, so a document further
// down the selection is not looked for.
std::string NfeWorkbenchCommands::current_key() const {
  if (selection_.empty() || !selection_.front()) return {};
  return selection_.front()->pkey;
}

int NfeWorkbenchCommands::dialog(const std::string& instruction, const std::string& content,
                                 int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(task_dialog_, instruction, content, "", Voq_Proc::kMessageTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

void NfeWorkbenchCommands::refresh_nf() const {
  if (services_.refresh_nf) services_.refresh_nf();
}

// Sends one request and tells its outcome: the command's own success text, or one of the two
// failures (no answer at all, or the program's error text).
bool NfeWorkbenchCommands::request(int module, std::string_view subject, const std::string& key,
                                   const std::string& site, const std::string& ok_instruction,
                                   const std::string& ok_content) {
  Cls_Interop interop;
  std::string id, error;
  if (interop.Send_Message(module, subject, id, "", key, error, site, true)) {
    // An empty instruction makes success silent, for a caller that shows something of its own, as
    // Consultar_RPS does.
    if (!ok_instruction.empty())
      dialog(ok_instruction, ok_content, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
    return true;
  }
  if (error.empty())
    dialog("Falha de Comunicação", "O Módulo VoqMarn 5.0 NF-e não respondeu à mensagem enviada!",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
  else
    dialog("Problemas na Geração",
           std::string("O Módulo VoqMarn 5.0 NF-e respondeu à mensagem enviada, mas retornou o "
                       "erro abaixo:") +
               kCrLf + kCrLf + error,
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
  return false;
}

void NfeWorkbenchCommands::Imprimir_DANFE_Lote_PDF() {
  const std::string key = current_key();
  if (key.empty()) return;
  // Cleared before either branch, so last_batch_folder() cannot return the folder of an earlier
  // call after a single print.
  batch_folder_.clear();
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  // The size counts group rows too: one NFE row plus one group row takes the batch road and
  // exports a single file.
  if (selection_.size() < 2) {
    if (services_.print_danfe) services_.print_danfe(key, true, false, "");
  } else {
    std::vector<std::string> keys;
    // Rows of another kind are skipped; when no NFE row remains, no folder is made and no merge is
    // asked for.
    for (const std::optional<WorkbenchRow>& row : selection_)
      if (row && row->tipo == "NFE") keys.push_back(row->pkey);
    if (!keys.empty()) {
      // A folder of its own, named after the current second, holds this batch's files.
      std::string folder = mod_API::GetTempFolder();
      if (!folder.empty() && folder.back() != '/') folder += '/';
      // A batch started on 15 March 2024 at 14:25:30 gets 20240315_142530/, and the closing slash
      // lets it be handed on as a folder path.
      folder += vb::Format(db::Value(vb::Now()), "yyyyMMdd_HHmmss") + "/";
      std::error_code ec;
      std::filesystem::create_directory(folder, ec);
      batch_folder_ = folder;
      // Export only, without bank slips, into the batch folder; the single print above does the
      // opposite. The merge request has to follow this loop, as it works on the folder's contents.
      for (const std::string& k : keys)
        if (services_.print_danfe) services_.print_danfe(k, false, true, folder);
      Cls_Interop interop;
      std::string id, error;
      // The message carries the folder where the other commands carry a document key, and no site.
      // A failure is reported, but batch_folder_ stays set.
      if (!interop.Send_Message(Cls_Interop::kModuloConector, interop_subjects::MERGE_PDF_FOLDER,
                                id, "", folder, error, "", true))
        ui::MsgBox(std::string("Ocorreu um erro durante a chamada:") + kCrLf + kCrLf + error,
                   ui::vbOKOnly + ui::vbExclamation, Voq_Proc::kMessageTitle);
    }
  }
  // Closes the BeginWork above for both branches; the return on an empty key comes before that
  // call, so the pair stays balanced.
  Marn_Generic::EndWork();
  if (services_.refresh_orders) services_.refresh_orders();
}

void NfeWorkbenchCommands::Recuperar_XML_Autorizado() {
  const std::string key = current_key();
  if (key.empty()) return;
  db::Recordset rs = Session().Connection().open(
      "SELECT fiou_nfe_xml, fiou_nfe_chave_acesso, fiou_nfe_protocolo, fiou_site"
      " FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return;
  // Recovery needs a protocol and an access key, and a stored XML that is blank. One already
  // stored is refused, so the request is not made for it.
  if (core::trimmed(rs, 2).empty() || core::trimmed(rs, 1).empty() ||
      !core::trimmed(rs, 0).empty()) {
    dialog("Acesso Negado",
           "Somente notas eletrônicas que possuam protoclo de autorização e não possuam o XML "
           "autorizado atrelado ao sistema é que devem utilizar essa função para recuperá-lo. A "
           "nota que não se encaixa nesse perfil não pode utilizar esta função.",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  request(Cls_Interop::kModuloNFe, interop_subjects::RECUPERA_XML_PROC, key, core::text_of(rs, 3),
          "Pedido de Recuperação Ok!",
          "O pedido de recuperação de XML Autorizado e Perdido foi realizado.");
  refresh_nf();
}

void NfeWorkbenchCommands::Consultar_Situacao_Lote() {
  const std::string key = current_key();
  if (key.empty()) return;
  // This query goes to the NF-e module, whereas the one by access key goes to the connector.
  request(Cls_Interop::kModuloNFe, interop_subjects::CONSULTAR_SITUACAO_LOTE, key,
          document_site(key), "Consulta Ok!",
          "O pedido de consulta na SEFAZ foi realizado com sucesso!");
  refresh_nf();
}

void NfeWorkbenchCommands::Consultar_Situacao_NFe() {
  const std::string key = current_key();
  if (key.empty()) return;
  request(Cls_Interop::kModuloConector, interop_subjects::CONSULTAR_SITUACAO_NFE, key,
          document_site(key), "Consulta Ok!",
          "O pedido de consulta na SEFAZ foi realizado com sucesso!");
  refresh_nf();
}

void NfeWorkbenchCommands::Show_Cancelamento_NFe(const std::string& sFiou_Pkey) {
  {
    // The local name hides the member function dialog() inside this block, and the block ends the
    // form's life before the grid is refreshed.
    frmNFE_Cancelamento dialog;  // a fresh one each time
    dialog.Fiou_Pkey(sFiou_Pkey);
    dialog.ShowModal();
    // The form may have unloaded itself while modal, so it is unloaded here just when still
    // loaded.
    if (dialog.loaded()) dialog.Unload();
  }
  refresh_nf();
}

void NfeWorkbenchCommands::Enviar_Email_NFe() {
  const std::string key = current_key();
  if (key.empty()) return;
  // Unlike the request commands, this one refreshes only when the sending reports success.
  if (Cls_NotaFiscal::Send_NFE_Mail(key)) refresh_nf();
}

void NfeWorkbenchCommands::Marcar_Email_Manual() {
  const std::string key = current_key();
  if (key.empty()) return;
  if (dialog("Envio Manual de E-mail",
             "Você confirma que o e-mail contendo a nf-e foi enviado manualmente ao cliente? Você "
             "pode re-enviar, se necessário, através da tela de manutenção de notas fiscais",
             Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  // Sets the flag and sends nothing; it runs only after a Yes.
  Session().Connection().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_email = 1 WHERE fiou_pkey = $1", {db::Value(key)});
  refresh_nf();
}

void NfeWorkbenchCommands::Consultar_RPS() {
  const std::string key = current_key();
  if (key.empty()) return;
  if (dialog("Consultar RPS", "Confirma consulta ao RPS?", Voq_Proc::kTaskYesNo, kQuestionIcon) !=
      Voq_Proc::kTaskYes)
    return;
  // Empty texts keep request() quiet on success, and the work form takes the place of its message.
  // The refresh below follows a failed request too, but not a refused question.
  if (request(Cls_Interop::kModuloConector, interop_subjects::CONSULTAR_NFSE_POR_RPS, key,
              document_site(key), "", ""))
    Marn_Generic::ShowWorkForm("Consulta de RPS! Aguarde tempo mínimo de processamento...", false,
                               10);
  refresh_nf();
}

void NfeWorkbenchCommands::Imprimir_Nota_Selecionada() {
  const std::string key = current_key();
  if (key.empty()) return;
  // The row is reloaded only when PrintDocument returns true and the workbench gave a reload
  // service.
  if (Cls_NotaFiscal::PrintDocument(key, true) && services_.reload_document)
    services_.reload_document(key);
}

}  // namespace fiscal
