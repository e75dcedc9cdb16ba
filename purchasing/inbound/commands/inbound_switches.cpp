// The tax-base switches, the apportionment switch, the recalculation command and the ICMS-ST
// apportionment of the inbound document: they recompute the document on screen only; nothing
// is written until it is saved.
#include "core/data/marn_generic_sql.h"
#include "platform/vb/constants.h"
#include "platform/vb/convert.h"
#include "purchasing/inbound/commands/inbound_commands.h"
#include "purchasing/inbound/inbound_apportionment.h"
#include "purchasing/inbound/inbound_document.h"
#include "purchasing/inbound/inbound_totals.h"

namespace purchasing::inbound {

namespace {

// Spreads the header charges and recomputes taxes and totals; a problem the totals found
// (an item whose movement type is gone) is shown.
void recompute(InboundDocument& doc, InboundCommandHost& host) {
  Atualiza_Rateio(doc.values);
  for (const std::string& problem : Calcula_Total(doc.values))
    host.message(problem, vb::vbOKOnly + vb::vbExclamation);
  host.document_changed();
}

}  // namespace

void Base_Calculo_Alterada(InboundDocument& doc, InboundCommandHost& host) { recompute(doc, host); }

void Rateio_Alterado(InboundDocument& doc, InboundCommandHost& host) {
  // Turned off, the typed shares stay until edited; turned on, the header is spread again.
  if (!doc.values.rateio_desabilitado) Atualiza_Rateio(doc.values);
  host.document_changed();
}

void Recalcular_Documento(InboundDocument& doc, InboundCommandHost& host) {
  if (host.message("Confirma recálculo da nota fiscal? Esta opção apenas recalcula em tela. Para "
                   "alterar permanentemente é necessário salvar novamente a nota após o "
                   "recálculo.",
                   vb::vbYesNo + vb::vbQuestion) != vb::vbYes)
    return;
  recompute(doc, host);
}

void Ratear_ICMS_ST(InboundDocument& doc, InboundCommandHost& host) {
  const std::string answer =
      host.input("Entre com o valor do ICMS-ST para rateio:", "Rateio de ICMS-ST");
  const bool numeric = !answer.empty() && vb::parse_number(answer).has_value();
  const double amount = numeric ? vb::Val(Marn_Generic::SqlNumber(db::Value(answer), 2)) : 0;
  if (amount <= 0) {
    host.message(
        "Valor Inválido\n\nEntre com um valor válido e maior que zero para o ICMS-ST "
        "de rateio.",
        vb::vbOKOnly + vb::vbExclamation);
    return;
  }
  if (host.message("Rateio de ICMS-ST\n\nO rateio do ICMS-ST informado será feito somente sobre "
                   "os itens cuja CST do ICMS for igual a 10, 30 ou 70. Para alterar o CST do "
                   "ICMS efetue duplo clique sobre o respectivo campo no item. Confirma rateio?",
                   vb::vbYesNo + vb::vbQuestion) != vb::vbYes)
    return;
  Ratear_Custo(doc.values, static_cast<int>(ChargeKind::IcmsSt), vb::Currency::from_double(amount));
  for (const std::string& problem : Calcula_Total(doc.values))
    host.message(problem, vb::vbOKOnly + vb::vbExclamation);
  host.document_changed();
}

}  // namespace purchasing::inbound
