#include "fiscal/screens/nfe_events/frmNFE_Cancelamento.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe_events/event_store.h"
#include "fiscal/screens/nfe_events/event_transmission.h"
#include "platform/ui/placement.h"

namespace fiscal {
namespace {

const nfe_events::EventKind kCancellation = {
    Cls_NotaFiscal::TP_EVENTO_CANCELAMENTO,
    "CANCELAR_NFE_EVENTO",
    "Confirma a transmissão de Evento de Cancelamento de NF-e para SEFAZ?",
    "Gerando internamente Evento de Cancelamento...",
    "Gerando XML do Evento de Cancelamento e iniciando transmissão...",
    "-ret-env-canc",
    "Antes de tentar cancelar novamente a NF-e, consulte a situação da Nota Fiscal Eletrônica "
    "pra confirmar se o evento de cancelamento atual realmente não foi transmitido. Caso o "
    "evento de cancelamento tenha sido transmitido, o sistema irá cancelar a nota "
    "automaticamente, não havendo necessidade de novo envio de evento.",
    false,
    false,
};

}  // namespace

frmNFE_Cancelamento::frmNFE_Cancelamento() : ui::Form("frmNFE_Cancelamento") {
  SetCaption("VoqMarn 5.0 - Evento de Cancelamento de NF-e");
  lblPrazo.SetCaption(
      "A partir de 01/01/2012 o prazo de cancelamento da NF-e  passa para 24 (vinte e "
      "quatro)horas, contado do momento em que foi concedida a respectiva Autorização de Uso da "
      "NF-e, desde que não tenha ocorrido a circulação da mercadoria ou a prestação de serviço e "
      "observadas às demais normas constantes do Ajuste SINIEF nº 07/2005, de 5 de outubro de "
      "2005.");
  lblTitulo.SetIndex(0);
  lblPrazo.SetIndex(1);
  grpJustificativa.SetIndex(0);
  grpRetorno.SetIndex(1);
  txtCorrecao.SetMultiLine(true);
  txtCorrecao.SetMaxLength(255);
  txtRetorno.SetMultiLine(true);
  txtRetorno.SetLocked(true);
  cmdGerar.Click = [this] { cmdGerar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdFechar.SetCancel(true);
  ui::Placement(grpJustificativa).wide(txtCorrecao);
  ui::Placement(grpRetorno).wide(txtRetorno);
  ui::Placement(*this)
      .row()
      .field(Image1)
      .field(lblTitulo)
      .done()
      .wide(lblPrazo)
      .wide(grpJustificativa)
      .wide(grpRetorno)
      .buttons({cmdGerar, cmdFechar});
}

void frmNFE_Cancelamento::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmNFE_Cancelamento::Fiou_Pkey(const std::string& key) {
  fiou_pkey_ = key;
  const auto doc = nfe_events::event_document(key);
  access_key_ = doc ? doc->access_key : std::string();
  site_ = doc ? doc->site : std::string();
}

void frmNFE_Cancelamento::cmdFechar_Click() {
  success_ = false;
  Hide();
}

void frmNFE_Cancelamento::cmdGerar_Click() {
  const nfe_events::EventOutcome outcome = nfe_events::transmit_event(
      kCancellation, {txtCorrecao, txtRetorno, cmdGerar, cmdFechar, tskDialog}, fiou_pkey_,
      access_key_, site_);
  // Whatever the wait ended with, a cancellation the authority registered is applied.
  if (outcome != nfe_events::EventOutcome::NotSent)
    Cls_NotaFiscal::Verificar_Evento_Cancelamento(fiou_pkey_);
}

}  // namespace fiscal
