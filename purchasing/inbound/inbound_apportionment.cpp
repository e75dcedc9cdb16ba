#include "purchasing/inbound/inbound_apportionment.h"

#include <cstdint>

#include "core/session/session_context.h"
#include "fiscal/formula/cost_formula.h"
#include "fiscal/saved_document/nota_fiscal_receivables.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"
#include "platform/vb/rounding.h"

namespace purchasing::inbound {

namespace {

using vb::Currency;

// The cost reads every cell as its number text with two decimals: the decimals beyond the
// second are cut on a workstation whose decimal mark is ".", and kept under ",".
bool cuts_to_two() { return vb::regional().decimal_separator == '.'; }
Currency read2(Currency x) { return cuts_to_two() ? vb::truncate_to(x, 2) : x; }
double read2(double x) { return cuts_to_two() ? vb::truncate_to(x, 2) : x; }

Currency money(double x) { return Currency::from_double(x); }

bool icms_st_situation(const std::string& cst_b) {
  return cst_b == "10" || cst_b == "30" || cst_b == "70";
}

Currency* share_cell(InboundItemValues& item, int kind) {
  switch (static_cast<ChargeKind>(kind)) {
    case ChargeKind::Frete:
      return &item.frete_rat;
    case ChargeKind::Desconto:
      return &item.desconto_rat;
    case ChargeKind::DespAcess:
      return &item.desp_acess_rat;
    case ChargeKind::Seguro:
      return &item.seguro_rat;
    case ChargeKind::IcmsSt:
      return &item.icms_st;
  }
  return nullptr;
}

// The item's values as the cost reads them.
struct CostInputs {
  Currency total, ipi, frete, desconto, despesas, seguro, icms_st, icms_typed;
  double icms_rate, reduction, acrescimo, qtde;
};

CostInputs inputs_of(const InboundItemValues& it) {
  return {read2(it.total),          read2(it.valor_ipi),      read2(it.frete_rat),
          read2(it.desconto_rat),   read2(it.desp_acess_rat), read2(it.seguro_rat),
          read2(it.icms_st),        read2(it.valor_icms),     read2(it.icms_rate),
          read2(it.icms_reduction), read2(it.acrescimo),      read2(it.qtde)};
}

// The ICMS of a charge that enters the ICMS base: reduced, then taxed, each step to money.
Currency icms_part(bool counts, Currency charge, const CostInputs& in) {
  if (!counts) return Currency();
  const Currency reduced = money(charge.to_double() * (100 - in.reduction) / 100);
  return money(reduced.to_double() * in.icms_rate / 100);
}

Currency formula_cost(const std::string& formula, const CostInputs& in, Currency icms,
                      const std::array<Currency, 4>& parts, Currency pis_cofins) {
  mod_Fiscal::CostFormulaAmounts a;
  a.total_produto = in.total;
  a.icms = {icms, parts[0], parts[1], parts[2], parts[3]};
  a.ipi = in.ipi;
  a.frete = in.frete;
  a.financeiro = in.despesas;
  a.seguro = in.seguro;
  a.desconto = in.desconto;
  a.icms_st = in.icms_st;
  a.pis_cofins = pis_cofins;
  // A rule that cannot be evaluated leaves the item at its value; the entry goes on.
  try {
    return mod_Fiscal::Resolver_Formula_Custo(formula, in.total, a);
  } catch (const vb::RuntimeError&) {
    return in.total;
  }
}

struct CostRules {
  std::string database;  // upper-cased: two companies have rules of their own
  bool net = false;
  bool branch_pis_credit = false;
};

Currency entry_cost(const InboundItemValues& item, const InboundDocumentValues& doc,
                    const CostRules& rules, InboundTaxReads& reads) {
  const CostInputs in = inputs_of(item);
  const Currency icms =
      doc.recalcular_itens
          ? money(vb::round_half_away(
                in.total.to_double() * (100 - in.reduction) / 100 * in.icms_rate / 100, 2))
          : in.icms_typed;
  const std::array<Currency, 4> parts = {icms_part(doc.bases.icms_ipi, in.ipi, in),
                                         icms_part(doc.bases.icms_frete, in.frete, in),
                                         icms_part(doc.bases.icms_financeiro, in.despesas, in),
                                         icms_part(doc.bases.icms_seguro, in.seguro, in)};
  const Currency pis_base =
      rules.net ? in.total - icms : in.total + in.ipi + in.frete - in.desconto;
  const Currency pis_cofins = money(0.0925 * pis_base.to_double());

  if (rules.database == "RUVO") {
    if (item.cfop.rfind("3", 0) == 0) return in.total + in.despesas;
    return in.total - icms + in.despesas;
  }
  if (rules.database == "MIRABEND") return in.total - icms;
  const std::string& formula = reads.movement_type(item.moviment_type).cost_formula;
  if (formula.empty()) {
    if (rules.net) {
      Currency cost = in.total - icms - parts[0] - parts[1] - parts[2] - parts[3] + in.frete +
                      in.despesas + in.seguro - in.desconto + in.icms_st;
      if (rules.branch_pis_credit) cost -= pis_cofins;
      return cost;
    }
    const Currency increase = money(in.acrescimo / 100 * in.total.to_double());
    return in.total + increase + in.ipi + in.frete + in.despesas + in.seguro - in.desconto +
           in.icms_st;
  }
  if (formula == "@UNITARIO_NOTA") return in.total;
  return formula_cost(formula, in, icms, parts, pis_cofins);
}

}  // namespace

Currency proportional_share(Currency amount, Currency part, Currency whole) {
  if (static_cast<__int128>(whole.raw()) * amount.raw() <= 0) return Currency();
  return fiscal::rescaled_half_even(part, whole, amount);
}

void Calcula_Custos(InboundDocumentValues& doc, InboundTaxReads& reads) {
  CostRules rules;
  rules.database = Session().DatabaseUpper();
  rules.net = reads.net_entry_cost();
  rules.branch_pis_credit = reads.branch_credits(doc.filial).credit_pis;
  for (InboundItemValues& item : doc.items) {
    item.custo_total = entry_cost(item, doc, rules, reads);
    const double qtde = read2(item.qtde);
    item.custo_unit = qtde > 0 ? item.custo_total.to_double() / qtde : 0;
  }
}

namespace {

// Spreads one charge over the items by their totals; false when an ICMS-ST charge finds no
// item under substitution (nothing changes then).
bool spread_charge(InboundDocumentValues& doc, int kind, Currency amount) {
  Currency sum, st_sum;
  for (const InboundItemValues& item : doc.items) {
    sum += read2(item.total);
    if (icms_st_situation(item.cst_b)) st_sum += read2(item.total);
  }
  const bool icms_st = kind == static_cast<int>(ChargeKind::IcmsSt);
  if (icms_st && st_sum == Currency()) return false;
  if (!doc.rateio_desabilitado) {
    for (InboundItemValues& item : doc.items) {
      Currency* cell = share_cell(item, kind);
      if (cell == nullptr) continue;
      if (icms_st)
        *cell = icms_st_situation(item.cst_b)
                    ? proportional_share(amount, read2(item.total), st_sum)
                    : Currency();
      else
        *cell = proportional_share(amount, read2(item.total), sum);
    }
  }
  return true;
}

}  // namespace

void Ratear_Custo(InboundDocumentValues& doc, int kind, Currency amount) {
  if (!spread_charge(doc, kind, amount)) return;
  InboundTaxReads reads;
  Calcula_Custos(doc, reads);
}

// The four charges spread, then the entry costs once: each item's cost depends only on its
// own values after all of them.
void Atualiza_Rateio(InboundDocumentValues& doc) {
  spread_charge(doc, static_cast<int>(ChargeKind::Desconto), doc.desconto);
  spread_charge(doc, static_cast<int>(ChargeKind::DespAcess), doc.despesas);
  spread_charge(doc, static_cast<int>(ChargeKind::Frete), doc.frete);
  spread_charge(doc, static_cast<int>(ChargeKind::Seguro), doc.seguro);
  {
    InboundTaxReads reads;
    Calcula_Custos(doc, reads);
  }
  if (!doc.rateio_desabilitado) return;
  Currency frete, desconto, despesas, seguro;
  for (const InboundItemValues& item : doc.items) {
    frete += item.frete_rat;
    desconto += item.desconto_rat;
    despesas += item.desp_acess_rat;
    seguro += item.seguro_rat;
  }
  doc.frete = frete;
  doc.desconto = desconto;
  doc.despesas = despesas;
  doc.seguro = seguro;
}

}  // namespace purchasing::inbound
