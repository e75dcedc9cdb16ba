/*
 * Sends ticked service invoices to a town in a numbered batch, imports the return file and opens
 * the issued note for printing. The Town given at construction supplies the caption, the list's
 * standard, the numbering scheme and the connector commands, so the same class can serve different
 * towns. Sending commits the marks and numbers first and only then asks the connector; a refusal
 * is undone by a second transaction. A successful send or import and a confirmed print reload the
 * grid, from which sending and printing take their document keys.
 */
#include "invoicing/screens/nfse/nfse_remittance_form.h"

#include <exception>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe_admin/nfse_link.h"
#include "invoicing/nfse/nfse_connector.h"
#include "invoicing/nfse/nfse_store.h"
#include "invoicing/screens/nfse/nfse_document_list.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace invoicing::nfse {
namespace {

void say(const std::string& text, int icon) {
  ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle);
}
bool ask(const std::string& question) {
  return ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

// The widths and alignments pair up by position: the first visible column is 3 wide and centred,
// the seventh 10 wide and right-justified. A new visible column needs an entry in both lists.
const ListLayout& layout() {
  static const ListLayout l{
      {3, 20, 10, 30, 19, 8, 10},
      {ui::vbCenter, ui::vbCenter, ui::vbCenter, -1, -1, -1, ui::vbRightJustify},
      NfseRemittanceForm::kColEmissao,
      NfseRemittanceForm::kColLoteEnvio,
      NfseRemittanceForm::kColTotal,
      NfseRemittanceForm::kColSituacao,
      NfseRemittanceForm::kColPkey,
      NfseRemittanceForm::kColCheck};
  return l;
}

// A link the browser may open: a web address, never a file or a program.
bool web_address(const std::string& url) {
  const std::string u = vb::LCase(url);
  return (u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0) &&
         u.find_first_of(" \t\r\n\"") == std::string::npos;
}

}  // namespace

NfseRemittanceForm::NfseRemittanceForm(const Town& town) : ui::Form(town.form_name), town_(town) {
  SetCaption(town.caption);
  ui::Placement(*this).wide(rptNotas).wide(lblQtde).buttons(
      {cmdEnviar_Lote, cmdRetorno, cmdImprimir, cmdRefreshGrid_NF, cmdFechar});
  cmdEnviar_Lote.Click = [this] { cmdEnviar_Lote_Click(); };
  cmdRetorno.Click = [this] { cmdRetorno_Click(); };
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  cmdRefreshGrid_NF.Click = [this] { RefreshGrid(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  rptNotas.InplaceButtonDown = [](ui::ReportRow& row, ui::ReportColumn&,
                                  ui::ReportRecordItem& item) {
    show_document(row, item, kColPkey);
  };
}

void NfseRemittanceForm::Form_Load() {
  Voq_Proc::CenterForm(*this);
  RefreshGrid();
}

void NfseRemittanceForm::Form_Activate() {
  rptNotas.SetPreviewMode(true);
  rptNotas.Populate();
}

void NfseRemittanceForm::RefreshGrid() {
  fill_document_list(rptNotas, lblQtde, store::remittance_list(town_.standard), layout());
}

// Gives a document a number only if it has none, so one sent again after a refused batch keeps the
// number it got. The town decides which kind: 123 becomes "RPS0000123" as an RPS number, or
// "0000000123" as a document number.
void NfseRemittanceForm::number_document(const std::string& fiou_pkey, const std::string& series) {
  const store::DocumentNumbers numbers = store::numbers_of(fiou_pkey);
  if (town_.numbers_rps) {
    if (numbers.rps != 0) return;
    const std::string rps = fiscal::Cls_NotaFiscal::GetNext_NFSE_RPS(series);
    store::set_rps(fiou_pkey, rps, "RPS" + Voq_Proc::ZeroFill(rps, 7));
  } else if (numbers.docu_numb.empty()) {
    store::set_document_number(
        fiou_pkey, Voq_Proc::ZeroFill(fiscal::Cls_NotaFiscal::GetNext_NFE_Number(series), 10));
  }
}

// Marks all the keys with one new internal batch and numbers them in a single transaction. The
// caller must have checked that numbering_series is not empty, since the batch and the document
// numbers are drawn from it.
std::string NfseRemittanceForm::mark_remittance(const std::vector<std::string>& keys,
                                                std::vector<store::SavedMarks>& before) {
  const std::string series = store::numbering_series();
  Marn_Generic::TransactionScope tx("frmFaturamento_Envio_NFSE.cmdEnviar_Lote_Click");
  const std::string batch = fiscal::Cls_NotaFiscal::GetNext_NFSE_Lote_Interno_Envio(series);
  // Read before the loop overwrites the marks; the caller needs these old values for
  // restore_marks.
  before = store::saved_marks(keys);
  for (const std::string& key : keys) {
    store::mark_for_remittance(key, batch);
    number_document(key, series);
  }
  tx.commit();
  return batch;
}

void NfseRemittanceForm::cmdEnviar_Lote_Click() {
  std::vector<std::string> keys;
  for (int i = 0; i < rptNotas.Rows().Count(); ++i) {
    const ui::ReportRecord* record = rptNotas.Rows().Row(i).Record();
    if (record != nullptr && record->Item(kColCheck).Checked())
      keys.push_back(record->Item(kColPkey).Value().text_or_empty());
  }
  if (keys.empty()) return say("Selecione uma ou mais notas primeiro.", ui::vbExclamation);
  if (!ask("Confirma geração de lote de envio via arquivo TXT de remessa?")) return;
  Marn_Generic::BusyWork busy("Aguarde...");
  // Tested before anything is written, because the batch and the numbers depend on the series.
  if (store::numbering_series().empty()) {
    busy.end();
    return say("Nenhuma série de NFS-e foi encontrada para numerar a remessa.", ui::vbExclamation);
  }
  std::vector<store::SavedMarks> before;
  // The marks are already committed when the connector is asked, so a refusal cannot be rolled
  // back and needs the compensating transaction below.
  const std::string batch = mark_remittance(keys, before);
  // The request names the branch of the batch's first ticked document.
  const ConnectorReply reply =
      ask_connector(town_.generation, batch, store::document_site(keys[0]));
  if (!reply.ok) {
    // No remittance was made: the documents keep the numbers given, the rest as it was.
    Marn_Generic::TransactionScope tx("frmFaturamento_Envio_NFSE.cmdEnviar_Lote_Click");
    store::restore_marks(before);
    tx.commit();
    busy.end();
    return say(reply.failure, ui::vbCritical);
  }
  RefreshGrid();
  busy.end();
  say("Remessa gerada com sucesso. Transmita o arquivo gerado no site da prefeitura e depois "
      "processe seu arquivo de retorno.",
      ui::vbInformation);
}

void NfseRemittanceForm::cmdRetorno_Click() {
  cm.SetFileName("");
  cm.SetFilter("Arquivos XML (*.xml)|*.xml;*.XML");
  cm.SetDialogTitle("Selecione o arquivo de retorno");
  // With CancelError off, a cancelled dialog comes back as false from ShowOpen instead of as an
  // error.
  cm.SetCancelError(false);
  if (!cm.ShowOpen()) return;
  const std::string path = vb::Trim(cm.FileName());
  if (path.empty()) return;
  if (!ask("Confirma integração do arquivo " + path + "?")) return;
  try {
    // The import names the session's branch, whereas sending names the site of the first ticked
    // document.
    const ConnectorReply reply = ask_connector(town_.import, path, Session().BranchCode);
    if (!reply.ok) return say(reply.failure, ui::vbCritical);
    RefreshGrid();
    say("Retorno processado com sucesso.", ui::vbInformation);
  } catch (const std::exception& e) {
    // The import is not reported as done when it could not run.
    const auto* rt = dynamic_cast<const vb::RuntimeError*>(&e);
    say("Não foi possível processar o arquivo de retorno:\r\n\r\n" +
            (rt ? rt->description() : std::string(e.what())),
        ui::vbCritical);
  }
}

// Needs the link stored for the selected row; without one the return file has to be processed
// first. Opening the page does not prove that it was printed, so the document is marked printed
// only after the user confirms it.
void NfseRemittanceForm::cmdImprimir_Click() {
  const std::string key = selected_key(rptNotas, kColPkey);
  if (key.empty()) return say("Selecione a nota primeiro.", ui::vbExclamation);
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  const std::string url = store::nfse_url(key);
  if (url.empty()) {
    busy.end();
    return say("A nota fiscal não foi processada. Processe seu retorno primeiro.",
               ui::vbExclamation);
  }
  if (!web_address(url)) {
    busy.end();
    return say(
        "O link da NFS-e não é um endereço web (http ou https) e não foi aberto:\r\n\r\n" + url,
        ui::vbExclamation);
  }
  fiscal::page_opener().open(url);
  busy.end();
  if (!ask("A página contendo a NFS-e foi aberta e impressa corretamente?"))
    return say("O documento permanecerá na tela para impressão até que ela seja confirmada.",
               ui::vbInformation);
  store::mark_printed(key);
  RefreshGrid();
}

void NfseRemittanceForm::cmdFechar_Click() { Unload(); }

}  // namespace invoicing::nfse
