// DIFAL sharing between the origin and the destination state, and the Free Trade Zone relief.
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "platform/vb/error.h"

namespace fiscal {

using Money = Cls_NotaFiscal_Item::Money;

double difal_destination_share(int year) {
  if (year < 2016) return 0;
  if (year == 2016) return 40;
  if (year == 2017) return 60;
  if (year == 2018) return 80;
  return 100;
}

// The operation's value: for a Simples issuer goods less discount plus IPI, freight, insurance
// and other expenses.
TaxDecimal Cls_NotaFiscal_Item::difal_start_base() {
  if (simples())
    return D(Total_Produto()) - D(desconto_) + D(IPI_Valor()) + D(frete_) + D(seguro_) +
           D(despesas_);
  return cst_b_ == "60" ? D(Total_Produto()) : D(ICMS_Valor_Base());
}

// The differential formula for the DIFAL: its ST base, or its ST value.
TaxDecimal Cls_NotaFiscal_Item::difal_formula_result(D icms_rate, bool value) {
  const std::string version = document_->formula_version(st_diff_formula_);
  if (version != "2" && version != "3") return {};
  IcmsFormulaInput in;
  in.formula_id = st_diff_formula_;
  in.uf_origem = uf_origem_;
  in.uf_destino = uf_destino_;
  in.pFCP = 0;
  in.total_produto = Total_Produto();
  in.quantidade = quantidade_.to_double();
  in.pICMS = icms_rate.to_double();
  in.pMVAST = 0;
  if (version == "3") add_version_3_inputs(in);
  const IcmsFormulaResult r = document_->formulas(st_diff_formula_).icms(in, version == "3");
  return D(value ? r.vICMSST : r.vBCST).round2();
}

Cls_NotaFiscal_Item::Difal Cls_NotaFiscal_Item::difal(DifalAsk ask) {
  Difal v;
  if (!partilha_) return v;
  const InterstateRates dest_rates = document_->rates(uf_destino_, uf_destino_, ncm_);
  const D internal = D::from_double(dest_rates.icms);
  v.pFCPUFDest = D::from_double(dest_rates.fcp);
  v.pICMSInter = origin_reduced_rate() ? D(4) : rate(uf_origem_, uf_destino_);
  v.pICMSInterPart = D::from_double(difal_destination_share(document_->server_year()));
  v.pICMSUFDest = internal - v.pFCPUFDest;
  if (ask == DifalAsk::Rates) return v;
  const D part = v.pICMSInterPart;
  const D b = difal_start_base();
  auto fcp_on = [&](D base) { return (v.pFCPUFDest * base / D(100)).round2(); };
  // The origin's share of a rate difference on a base, as the sharing years give it.
  auto origin_share = [&](D base) {
    return ((D(100) - part) * (base * (v.pICMSUFDest - v.pICMSInter) / D(100)) / D(100)).round2();
  };
  if (difal_especifica_ > 0) {
    if (v.pICMSUFDest.is_zero()) rate_error("a base do DIFAL");
    v.vICMSUFDest = (part * (b * D::from_double(difal_especifica_) / D(100)) / D(100)).round2();
    v.vBCUFDest =
        ((v.pICMSInter / D(100) * b * part / D(100) + v.vICMSUFDest) / (v.pICMSUFDest / D(100)))
            .round2();
    v.vICMSUFRemet = origin_share(v.vBCUFDest);
  } else if (!st_diff_formula_.empty()) {
    if (ask == DifalAsk::Destination) {
      v.vICMSUFDest = difal_formula_result(v.pICMSInter, true);
      return v;
    }
    v.vBCUFDest = difal_formula_result(D(icms_aliquota_), false);
    v.vICMSUFRemet = origin_share(v.vBCUFDest);
  } else {
    const DifalBase method = document_->difal_base(uf_destino_);
    if (method == DifalBase::Unknown) difal_method_error();
    D difference;
    if (method == DifalBase::Double || method == DifalBase::DoubleRateDifference) {
      // The double base: the destination's whole internal rate, its FCP included, computed
      // inside the price without the origin's ICMS. The whole difference is base x that rate -
      // the origin's ICMS; the FCP is base x its rate and the DIFAL what is left of the whole.
      // A state that takes the rate difference on the double base (Acre) has the DIFAL as
      // base x (internal rate without FCP - interstate rate).
      if (internal >= D(100)) rate_error("a base dupla do DIFAL");
      const D origin_icms = (b * v.pICMSInter / D(100)).round2();
      v.vBCUFDest = ((b - origin_icms) / (D(1) - internal / D(100))).round2();
      difference =
          method == DifalBase::Double
              ? (v.vBCUFDest * internal / D(100)).round2() - origin_icms - fcp_on(v.vBCUFDest)
              : (v.vBCUFDest * (v.pICMSUFDest - v.pICMSInter) / D(100)).round2();
    } else {
      // The single base: the operation's value, the DIFAL at the destination's rate without
      // its FCP less the interstate rate.
      v.vBCUFDest = b.round2();
      difference = (v.vBCUFDest * (v.pICMSUFDest - v.pICMSInter) / D(100)).round2();
    }
    if (difference < D()) difference = D();
    v.vICMSUFDest = (part * difference / D(100)).round2();
    // The origin's share is what the destination's leaves of the difference, so the two add up.
    v.vICMSUFRemet = difference - v.vICMSUFDest;
  }
  v.vFCPUFDest = fcp_on(v.vBCUFDest);
  return v;
}

void Cls_NotaFiscal_Item::difal_method_error() const {
  throw vb::RuntimeError(
      kItemTaxDifalMethodError,
      "Não é possível calcular o DIFAL do item " + prod_pkey_ +
          " na venda a não contribuinte "
          "para " +
          uf_destino_ +
          ": a tabela de bases do DIFAL por estado (DIFAL_Base_UF) não "
          "informa se esse estado usa a base única (0), a base dupla (1) ou a base dupla com a "
          "diferença de alíquotas (2). Cadastre o estado "
          "conforme a sua legislação antes de calcular o documento.");
}

// Every DIFAL value is computed from the current inputs on each read, 0 while the sharing of a
// non-contributor is off.
double Cls_NotaFiscal_Item::ICMS_Partilha_pFCPUFDest() {
  return difal(DifalAsk::Rates).pFCPUFDest.to_double();
}
double Cls_NotaFiscal_Item::ICMS_Partilha_pICMSInter() {
  return difal(DifalAsk::Rates).pICMSInter.to_double();
}
double Cls_NotaFiscal_Item::ICMS_Partilha_pICMSInterPart() {
  return difal(DifalAsk::Rates).pICMSInterPart.to_double();
}
double Cls_NotaFiscal_Item::ICMS_Partilha_pICMSUFDest() {
  return difal(DifalAsk::Rates).pICMSUFDest.to_double();
}
double Cls_NotaFiscal_Item::ICMS_Partilha_vBCUFDest() {
  return difal(DifalAsk::Base).vBCUFDest.to_double();
}
double Cls_NotaFiscal_Item::ICMS_Partilha_vFCPUFDest() {
  return difal(DifalAsk::Base).vFCPUFDest.to_double();
}
double Cls_NotaFiscal_Item::ICMS_Partilha_vICMSUFDest() {
  return difal(DifalAsk::Destination).vICMSUFDest.to_double();
}
double Cls_NotaFiscal_Item::ICMS_Partilha_vICMSUFRemet() {
  return difal(DifalAsk::Base).vICMSUFRemet.to_double();
}

Money Cls_NotaFiscal_Item::Desconto_ZFM_ICMS() {
  if (!zfm_icms_) return {};
  const D r = origin_reduced_rate() ? D(4) : rate(uf_origem_, "AM");
  return ((D(Total_Produto()) - D(desconto_)) * r / D(100)).round2().to_currency();
}

Money Cls_NotaFiscal_Item::zfm_pis_cofins(bool on, double product_rate) {
  if (!on) return {};
  const D r = rate(uf_origem_, "AM");
  const D total = D(Total_Produto());
  const D relieved = total - (total * r / D(100)).round2();
  return (relieved * D::from_double(product_rate) / D(100)).round2().to_currency();
}

Money Cls_NotaFiscal_Item::Desconto_ZFM_PIS() {
  if (!zfm_pis_) return {};
  const auto& product = document_->product(prod_pkey_);
  return zfm_pis_cofins(zfm_pis_, product ? product->aliquota_pis : 0);
}

Money Cls_NotaFiscal_Item::Desconto_ZFM_COFINS() {
  if (!zfm_cofins_) return {};
  const auto& product = document_->product(prod_pkey_);
  return zfm_pis_cofins(zfm_cofins_, product ? product->aliquota_cofins : 0);
}

}  // namespace fiscal
