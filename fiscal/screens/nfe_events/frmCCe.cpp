#include "fiscal/screens/nfe_events/frmCCe.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe_events/event_store.h"
#include "fiscal/screens/nfe_events/event_transmission.h"
#include "platform/ui/placement.h"

namespace fiscal {
namespace {

const nfe_events::EventKind kCorrectionLetter = {
    Cls_NotaFiscal::TP_EVENTO_CCE,
    "GERA_XML_CCE",
    "Confirma a transmissão de Evento de CC-e para SEFAZ?",
    "Gerando internamente evento de CC-e...",
    "Gerando XML do evento de CC-e e iniciando transmissão...",
    "-ret-env-cce",
    "Antes de gerar novamente a CC-e, consulte a situação da Nota Fiscal Eletrônica pra "
    "confirmar que a CC-e atual realmente não foi transmitida. Caso a CC-e tenha sido "
    "transmitida, o sistema irá exibi-la na aba \"Eventos NF-e\" e ela poderá ser impressa, não "
    "havendo necessidade de novo envio.",
    true,
    true,
};

}  // namespace

frmCCe::frmCCe() : ui::Form("frmCCe") {
  SetCaption("VoqMarn 5.0 - Carta de Correção Eletrônica");
  lblLegal.SetCaption(
      "A Carta de Correção é disciplinada pelo § 1º-A do art. 7º do Convênio S/N, de 15 de "
      "dezembro de 1970 e pode ser utilizada para regularização de erro ocorrido na emissão de "
      "documento fiscal, desde que o erro não esteja relacionado com:");
  lblItem1.SetCaption(
      "1) - as variáveis que determinam o valor do imposto tais como: base de cálculo, "
      "alíquota, diferença de preço, quantidade, valor da operação ou da prestação;");
  lblItem2.SetCaption(
      "2) - a correção de dados cadastrais que implique mudança do remetente ou do "
      "destinatário;");
  lblItem3.SetCaption("3) - a data de emissão ou de saída.");
  lblDescreva.SetCaption(
      "Descreva abaixo a correção que deve ser aplicada a esta Nota Fiscal Eletrônica, observada "
      "as condições legais acima e as observações abaixo:");
  lblUltima.SetCaption(
      "(*) Somente a última CC-e é válida. Caso deseje complementar uma CC-e anterior, mantenha "
      "o texto anterior e adiciona e nova correção.");
  int index = 0;
  for (ui::Label* l :
       {&lblLegal, &lblItem1, &lblItem2, &lblItem3, &lblDescreva, &lblMinimo, &lblUltima})
    l->SetIndex(index++);
  grpCorrecao.SetIndex(0);
  grpRetorno.SetIndex(1);
  txtCorrecao.SetMultiLine(true);
  txtCorrecao.SetMaxLength(1000);
  txtRetorno.SetMultiLine(true);
  txtRetorno.SetLocked(true);
  cmdGerar.Click = [this] { cmdGerar_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdFechar.SetCancel(true);
  ui::Placement(grpCorrecao).wide(txtCorrecao);
  ui::Placement(grpRetorno).wide(txtRetorno);
  ui::Placement(*this)
      .row()
      .field(Image1)
      .field(lblLegal)
      .done()
      .wide(lblItem1)
      .wide(lblItem2)
      .wide(lblItem3)
      .wide(lblDescreva)
      .wide(lblMinimo)
      .wide(lblUltima)
      .wide(grpCorrecao)
      .wide(grpRetorno)
      .buttons({cmdGerar, cmdPrint, cmdFechar});
}

void frmCCe::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmCCe::Fiou_Pkey(const std::string& key) {
  fiou_pkey_ = key;
  const auto doc = nfe_events::event_document(key);
  access_key_ = doc ? doc->access_key : std::string();
  site_ = doc ? doc->site : std::string();
}

void frmCCe::cmdFechar_Click() {
  success_ = false;
  Hide();
}

void frmCCe::cmdGerar_Click() {
  const nfe_events::EventOutcome outcome = nfe_events::transmit_event(
      kCorrectionLetter, {txtCorrecao, txtRetorno, cmdGerar, cmdFechar, tskDialog}, fiou_pkey_,
      access_key_, site_);
  if (outcome == nfe_events::EventOutcome::Accepted) cmdPrint.SetEnabled(true);
  if (outcome == nfe_events::EventOutcome::Refused) cmdPrint.SetEnabled(false);
}

void frmCCe::cmdPrint_Click() { Cls_NotaFiscal::Print_CCe(fiou_pkey_); }

}  // namespace fiscal
