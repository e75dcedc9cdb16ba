#include "invoicing/screens/nfse/frmFaturamento_Envio_RPS.h"

#include <chrono>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/transmitter_folder.h"
#include "invoicing/nfse/mod_NFSe.h"
#include "invoicing/nfse/nfse_connector.h"
#include "invoicing/nfse/nfse_services.h"
#include "invoicing/nfse/nfse_store.h"
#include "invoicing/screens/nfse/nfse_document_list.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/clock.h"
#include "platform/vb/strings.h"

namespace invoicing::nfse {
namespace {

constexpr int kPasses = 41;

// The generation request of each standard the screen sends.
std::string subject_of(const std::string& standard) {
  for (const char* s : {"GINFES", "TIPLAN", "DSF_v203", "DSF", "CHAPECO"})
    if (standard == s) return std::string("GENERATE_NFSE_") + s;
  return {};
}

bool ask(const std::string& question) {
  return ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

const ListLayout& layout() {
  static const ListLayout l{
      {20, 9, 8, 23, 15, 8, 9, 8},
      {-1, ui::vbCenter, ui::vbCenter, -1, -1, ui::vbCenter, ui::vbCenter, ui::vbRightJustify},
      frmFaturamento_Envio_RPS::kColEmissao,
      frmFaturamento_Envio_RPS::kColLoteEnvio,
      frmFaturamento_Envio_RPS::kColTotal,
      frmFaturamento_Envio_RPS::kColSituacao,
      frmFaturamento_Envio_RPS::kColPkey};
  return l;
}

}  // namespace

frmFaturamento_Envio_RPS::frmFaturamento_Envio_RPS() : ui::Form("frmFaturamento_Envio_RPS") {
  SetCaption("Envio de RPS - Transformação em NFS-e");
  txtRetorno.SetMultiLine(true);
  txtRetorno.SetLocked(true);
  ui::Placement(fraPadrao).wide(panPadrao);
  ui::Placement(fraMetodo).field(optEnvio_Individual).field(optEnvio_Lote);
  ui::Placement(*this)
      .row()
      .field(fraPadrao)
      .field(fraMetodo)
      .done()
      .field("Filial em Operação:", cboFilial)
      .buttons({cmdEnviar_Lote, cmdConsultar_Lote, cmdRefreshGrid_NF})
      .wide(rptNotas)
      .wide(lblQtde)
      .wide(txtRetorno)
      .buttons({cmdFechar});
  cboFilial.Click = [this] { RefreshGrid(); };
  cmdRefreshGrid_NF.Click = [this] { RefreshGrid(); };
  cmdEnviar_Lote.Click = [this] { cmdEnviar_Lote_Click(); };
  cmdConsultar_Lote.Click = [this] { cmdConsultar_Lote_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  rptNotas.InplaceButtonDown = [](ui::ReportRow& row, ui::ReportColumn&,
                                  ui::ReportRecordItem& item) {
    show_document(row, item, kColPkey);
  };
}

void frmFaturamento_Envio_RPS::Form_Load() {
  standard_ = store::screen_standard();
  const bool individual = standard_ == "GINFES" || standard_ == "TIPLAN" ||
                          standard_ == "DSF_v203" || standard_ == "CHAPECO";
  if (individual || standard_ == "DSF") {
    panPadrao.SetCaption(standard_);
    optEnvio_Individual.SetValue(individual);
    optEnvio_Lote.SetValue(!individual);
    optEnvio_Lote.SetEnabled(!individual);
  } else {
    standard_ = "N/A";
    panPadrao.SetCaption("N/A");
    enable_requests(true);  // only closing and the branch choice remain
  }
  Voq_Proc::CenterForm(*this);
  txtRetorno.SetBackColor(ui::RGB(191, 219, 255));
  mod_Shared::FillBranchCombo(cboFilial);
  RefreshGrid();
}

void frmFaturamento_Envio_RPS::Form_Activate() {
  rptNotas.SetPreviewMode(true);
  rptNotas.Populate();
}

std::string frmFaturamento_Envio_RPS::branch() const { return mod_Shared::BranchCodeOf(cboFilial); }

void frmFaturamento_Envio_RPS::enable_requests(bool enabled) {
  const bool available = standard_ != "N/A";
  cmdEnviar_Lote.SetEnabled(enabled && available);
  cmdConsultar_Lote.SetEnabled(enabled && available);
  cmdRefreshGrid_NF.SetEnabled(enabled && available);
  cmdFechar.SetEnabled(enabled);
}

void frmFaturamento_Envio_RPS::read_dsf_returns(std::string& result, ReturnReport& report) {
  const std::string b = branch();
  if (standard_ != "DSF" || b.empty()) return;
  if (const auto folder = fiscal::nfe::transmitter_folder(b))
    mod_NFSe::Processar_Retorno_DSF(folder->root, result, b, report);
}

void frmFaturamento_Envio_RPS::RefreshGrid() {
  ReturnReport report;
  std::string result;
  read_dsf_returns(result, report);
  fill_document_list(rptNotas, lblQtde, store::pending_rps(branch()), layout());
  tell_problems(report);
}

std::string frmFaturamento_Envio_RPS::mark_batch(const std::string& b, bool one,
                                                 const std::string& key,
                                                 std::vector<store::SavedMarks>& before) {
  const std::string series = store::branch_series(b);
  if (series.empty()) {
    warn("Nenhuma série de NFS-e foi encontrada para a filial selecionada.");
    return {};
  }
  Marn_Generic::TransactionScope tx("frmFaturamento_Envio_RPS.cmdEnviar_Lote_Click");
  if (!one && store::count_pending(b) == 0) {
    tx.rollback();
    warn("Não existem notas pendentes de envio.");
    return {};
  }
  const std::string batch = fiscal::Cls_NotaFiscal::GetNext_NFSE_Lote_Interno_Envio(series);
  before = store::saved_marks(one ? std::vector<std::string>{key} : store::pending_keys(b));
  if (one)
    store::mark_for_batch(key, batch);
  else
    store::mark_pending_for_batch(b, batch);
  tx.commit();
  return batch;
}

void frmFaturamento_Envio_RPS::cmdEnviar_Lote_Click() {
  const std::string b = branch();
  const std::string subject = subject_of(standard_);
  if (subject.empty() || b.empty()) return;
  const bool one = optEnvio_Individual.Value();
  std::string key;
  if (one) {
    key = selected_key(rptNotas, kColPkey);
    if (key.empty()) return warn("Nenhum RPS selecionado para envio.");
    if (!ask("Confirma envio do documento selecionado?")) return;
    const std::string municipal = vb::Trim(
        rptNotas.SelectedRows().Row(0).Record()->Item(kColLotePrefeitura).Value().text_or_empty());
    if (!municipal.empty() && !ask("ATENÇÃO! O RPS já consta no lote da prefeitura número " +
                                   municipal + ", confirma novo envio através de novo lote?"))
      return;
  }
  std::vector<store::SavedMarks> before;
  const std::string batch = mark_batch(b, one, key, before);
  if (batch.empty()) return;
  if (!one) RefreshGrid();
  request(subject, batch, b, "Enviando Nosso Lote Nº [" + batch + "] para Prefeitura, aguarde...",
          "Envio do Nosso Lote Nº [" + batch + "] - Aguardando retorno da Prefeitura (", &before);
}

void frmFaturamento_Envio_RPS::cmdConsultar_Lote_Click() {
  const std::string key = selected_key(rptNotas, kColPkey);
  const std::string municipal = key.empty() ? std::string()
                                            : vb::Trim(rptNotas.SelectedRows()
                                                           .Row(0)
                                                           .Record()
                                                           ->Item(kColLotePrefeitura)
                                                           .Value()
                                                           .text_or_empty());
  if (municipal.empty()) return warn("Nenhum lote selecionado para envio.");
  if (!ask("Confirma consulta do lote selecionado?")) return;
  request(
      "CONSULTAR_NFSE_POR_LOTE", key, store::document_site(key),
      "Consultando Lote da Prefeitura Nº [" + municipal + "] na Prefeitura, aguarde...",
      "Consulta do Lote da Prefeitura Nº [" + municipal + "] - Aguardando retorno da Prefeitura (",
      nullptr);
}

void frmFaturamento_Envio_RPS::request(const std::string& subject, const std::string& value,
                                       const std::string& site, const std::string& sending,
                                       const std::string& waiting,
                                       const std::vector<store::SavedMarks>* before) {
  ReturnReport report;
  {
    Marn_Generic::BusyWork busy("Aguarde...");
    enable_requests(false);
    txtRetorno.SetText(sending);
    const ConnectorReply reply = ask_connector(subject, value, site);
    if (reply.ok) {
      if (!wait_for_returns(waiting, report))
        txtRetorno.SetText(
            "Tempo Esgotado!\r\n\r\nO tempo máximo de espera foi atingido. Aguarde alguns "
            "instantes "
            "e repita a operação. Caso o problema persista, contacte o administrador do sistema "
            "para verificação das configurações.");
    } else {
      txtRetorno.SetText(reply.failure);
      // Nothing was sent: the documents show what they showed before the send.
      if (before) {
        Marn_Generic::TransactionScope tx("frmFaturamento_Envio_RPS.cmdEnviar_Lote_Click");
        store::restore_marks(*before);
        tx.commit();
      }
    }
    enable_requests(true);
    RefreshGrid();
  }
  tell_problems(report);
}

bool frmFaturamento_Envio_RPS::wait_for_returns(const std::string& progress, ReturnReport& report) {
  for (int count = kPasses - 1; count >= 0; --count) {
    txtRetorno.SetText(progress + std::to_string(count) + ")...");
    std::string result;
    read_dsf_returns(result, report);
    if (!result.empty()) {
      txtRetorno.SetText("");
      return true;
    }
    vb::clock().sleep_for(std::chrono::milliseconds(1000));
    ui::DoEvents();
  }
  return false;
}

void frmFaturamento_Envio_RPS::cmdFechar_Click() { Unload(); }

}  // namespace invoicing::nfse
