#include "purchasing/inbound/inbound_totals.h"

#include "core/session/session_context.h"
#include "platform/vb/rounding.h"
#include "purchasing/inbound/inbound_tax_reads.h"

namespace purchasing::inbound {

namespace {

using vb::Currency;

Currency money(double x) { return Currency::from_double(x); }
// To cents as the standard number format rounds: halves away from zero.
Currency cents(Currency x) { return vb::round_half_away(x, 2); }
Currency cents(double x) { return money(vb::round_half_away(x, 2)); }

struct Credit {
  Currency base;
  double rate = 0;
  Currency value;
};

Credit credit(bool branch_takes, bool type_gives, double rate, const InboundItemValues& it) {
  if (!branch_takes || !type_gives) return {};
  Credit c;
  c.base = cents(it.total + it.desp_acess_rat + it.frete_rat + it.seguro_rat + it.valor_ipi +
                 it.icms_st);
  c.rate = rate;
  c.value = cents(rate * c.base.to_double() / 100);
  return c;
}

void recalculate_item(InboundItemValues& it, const InboundTaxBases& bases,
                      const BranchCredits& branch, const InboundMovementType& type) {
  const Currency t = it.total;
  Currency bi = it.ipi_rate > 0 ? t : Currency();
  if (bases.ipi_frete) bi += it.frete_rat;
  it.base_ipi = it.base_cred_ipi = bi;
  it.valor_ipi = it.valor_cred_ipi = cents(bi.to_double() * (it.ipi_rate / 100));

  const double kept = 1 - it.icms_reduction / 100;
  Currency bc = it.icms_rate > 0 ? money(t.to_double() * kept) : Currency();
  if (bases.icms_financeiro) bc += it.desp_acess_rat;
  if (bases.icms_frete) bc += it.frete_rat;
  if (bases.icms_seguro) bc += it.seguro_rat;
  if (bases.icms_ipi) bc += money(it.valor_ipi.to_double() * (100 - it.icms_reduction) / 100);

  const Credit pis = credit(branch.credit_pis, type.calc_pis, branch.pis_rate, it);
  const Credit cofins = credit(branch.credit_cofins, type.calc_cofins, branch.cofins_rate, it);

  it.base_icms = it.base_cred_icms = cents(bc);
  it.valor_icms = it.valor_cred_icms = cents(bc.to_double() * (it.icms_rate / 100));
  it.base_cred_pis = pis.base;
  it.pis_rate = pis.rate;
  it.valor_cred_pis = pis.value;
  it.base_cred_cofins = cofins.base;
  it.cofins_rate = cofins.rate;
  it.valor_cred_cofins = cofins.value;
}

// Abroad issuers of one company pay the ICMS with the document.
bool adds_icms_of_issuer_abroad(const InboundDocumentValues& doc, InboundTaxReads& reads) {
  return Session().DatabaseUpper() == "PALUNDOREX" &&
         reads.issuer_state(doc.emitente_fornecedor, doc.emitente_codigo) == "EX";
}

}  // namespace

std::vector<std::string> Calcula_Total(InboundDocumentValues& doc) {
  InboundTaxReads reads;
  const BranchCredits branch = reads.branch_credits(doc.filial);
  std::vector<std::string> warnings;
  Currency products, icms_base, icms, ipi_base, ipi, st_base, st;
  for (InboundItemValues& it : doc.items) {
    const InboundMovementType& type = reads.movement_type(it.moviment_type);
    if (!type.found) {
      warnings.push_back(std::string(kMissingMovementType) + "\n\n" + it.descricao);
      continue;
    }
    products += it.total;
    if (doc.recalcular_itens) recalculate_item(it, doc.bases, branch, type);
    icms_base += it.base_icms;
    ipi_base += it.base_ipi;
    icms += it.valor_icms;
    ipi += it.valor_ipi;
    st += it.icms_st;
    st_base += it.base_icms_st;
  }
  doc.total_produtos = products;
  doc.icms_base = icms_base;
  doc.icms_valor = icms;
  doc.ipi_base = ipi_base;
  doc.ipi_valor = ipi;
  doc.iss_base = doc.iss_valor = Currency();
  doc.icms_st_base = st_base;
  doc.icms_st_valor = st;
  // With the item recalculation off the document total is the user's; it is left alone, so
  // the withheld total is never taken from it twice.
  if (!doc.recalcular_itens) return warnings;
  Currency gross = products + ipi + doc.despesas + doc.seguro - doc.desconto + cents(st);
  if (!doc.frete_conhecimento) gross += doc.frete;
  doc.total_documento = cents(gross) - cents(doc.total_retido);
  if (adds_icms_of_issuer_abroad(doc, reads)) doc.total_documento += icms;
  return warnings;
}

}  // namespace purchasing::inbound
