// DIFAL sharing between the origin and the destination state, and the Free Trade Zone relief.
#include "fiscal/Cls_NotaFiscal_Item.h"

namespace fiscal {

using Money = Cls_NotaFiscal_Item::Money;

double difal_destination_share(int year) {
  if (year < 2016) return 0;
  if (year == 2016) return 40;
  if (year == 2017) return 60;
  if (year == 2018) return 80;
  return 100;
}

TaxDecimal Cls_NotaFiscal_Item::compute_pFCPUFDest() { return fcp_rate(uf_destino_, uf_destino_); }

TaxDecimal Cls_NotaFiscal_Item::compute_pICMSInter() {
  return origin_reduced_rate() ? D(4) : rate(uf_origem_, uf_destino_);
}

TaxDecimal Cls_NotaFiscal_Item::compute_pICMSInterPart() {
  return D::from_double(difal_destination_share(document_->server_year()));
}

TaxDecimal Cls_NotaFiscal_Item::compute_pICMSUFDest() {
  return rate(uf_destino_, uf_destino_) - fcp_rate(uf_destino_, uf_destino_);
}

// Every DIFAL value is computed from the current inputs on each read, 0 while the sharing of a
// non-contributor is off.
double Cls_NotaFiscal_Item::ICMS_Partilha_pFCPUFDest() {
  return partilha_ ? compute_pFCPUFDest().to_double() : 0;
}
double Cls_NotaFiscal_Item::ICMS_Partilha_pICMSInter() {
  return partilha_ ? compute_pICMSInter().to_double() : 0;
}
double Cls_NotaFiscal_Item::ICMS_Partilha_pICMSInterPart() {
  return partilha_ ? compute_pICMSInterPart().to_double() : 0;
}
double Cls_NotaFiscal_Item::ICMS_Partilha_pICMSUFDest() {
  return partilha_ ? compute_pICMSUFDest().to_double() : 0;
}

// The operation's value: for a Simples issuer goods less discount plus IPI, freight, insurance
// and other expenses.
TaxDecimal Cls_NotaFiscal_Item::difal_start_base() {
  if (simples())
    return D(Total_Produto()) - D(desconto_) + D(IPI_Valor()) + D(frete_) + D(seguro_) +
           D(despesas_);
  return cst_b_ == "60" ? D(Total_Produto()) : D(ICMS_Valor_Base());
}

// The origin state's ICMS on the operation's value at the interstate rate.
TaxDecimal Cls_NotaFiscal_Item::difal_origin_icms() {
  return (difal_start_base() * D::from_double(ICMS_Partilha_pICMSInter()) / D(100)).round2();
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
  if (version == "3") {
    in.prod_pkey = prod_pkey_;
    in.moty_pkey = moty_pkey_;
    in.vBC_ICMS = ICMS_Valor_Base().to_double();
    in.vIPI = IPI_Valor().to_double();
    in.vFrete = frete_.to_double();
    in.vDespesas = despesas_.to_double();
  }
  const IcmsFormulaResult r = document_->formulas(st_diff_formula_).icms(in, version == "3");
  return D(value ? r.vICMSST : r.vBCST).round2();
}

double Cls_NotaFiscal_Item::ICMS_Partilha_vBCUFDest() {
  if (!partilha_) return 0;
  const D b = difal_start_base();
  if (difal_especifica_ > 0) {
    const D dest = D::from_double(ICMS_Partilha_pICMSUFDest());
    if (dest.is_zero()) rate_error("a base do DIFAL");
    const D inter = D::from_double(ICMS_Partilha_pICMSInter());
    const D part = D::from_double(ICMS_Partilha_pICMSInterPart());
    const D to_dest = D::from_double(ICMS_Partilha_vICMSUFDest());
    return ((inter / D(100) * b * part / D(100) + to_dest) / (dest / D(100))).round2().to_double();
  }
  if (!st_diff_formula_.empty()) return difal_formula_result(D(icms_aliquota_), false).to_double();
  if (!document_->difal_double_base(uf_destino_)) return b.round2().to_double();
  // Double base: the destination's whole internal rate (FCP included) computed inside the
  // price of the operation without the origin's ICMS.
  const D internal = rate(uf_destino_, uf_destino_);
  if (internal >= D(100)) rate_error("a base dupla do DIFAL");
  return ((b - difal_origin_icms()) / (D(1) - internal / D(100))).round2().to_double();
}

// The whole DIFAL before the sharing: base x destination rate - the origin's ICMS, never below
// 0. On the single base that is base x (destination rate - interstate rate).
TaxDecimal Cls_NotaFiscal_Item::difal_total() {
  const D base = D::from_double(ICMS_Partilha_vBCUFDest());
  const D dest = D::from_double(ICMS_Partilha_pICMSUFDest());
  const D inter = D::from_double(ICMS_Partilha_pICMSInter());
  const D total = document_->difal_double_base(uf_destino_)
                      ? (base * dest / D(100)).round2() - difal_origin_icms()
                      : (base * (dest - inter) / D(100)).round2();
  return total < D() ? D() : total;
}

TaxDecimal Cls_NotaFiscal_Item::compute_vFCPUFDest() {
  return (D::from_double(ICMS_Partilha_pFCPUFDest()) * D::from_double(ICMS_Partilha_vBCUFDest()) /
          D(100))
      .round2();
}

TaxDecimal Cls_NotaFiscal_Item::compute_vICMSUFDest() {
  const D part = D::from_double(ICMS_Partilha_pICMSInterPart());
  if (!st_diff_formula_.empty())
    return difal_formula_result(D::from_double(ICMS_Partilha_pICMSInter()), true);
  if (difal_especifica_ > 0)
    return (part * (difal_start_base() * D::from_double(difal_especifica_) / D(100)) / D(100))
        .round2();
  return (part * difal_total() / D(100)).round2();
}

TaxDecimal Cls_NotaFiscal_Item::compute_vICMSUFRemet() {
  if (!st_diff_formula_.empty() || difal_especifica_ > 0) {
    const D part = D::from_double(ICMS_Partilha_pICMSInterPart());
    const D difference =
        D::from_double(ICMS_Partilha_pICMSUFDest()) - D::from_double(ICMS_Partilha_pICMSInter());
    return ((D(100) - part) * (D::from_double(ICMS_Partilha_vBCUFDest()) * difference / D(100)) /
            D(100))
        .round2();
  }
  // The origin's share is what the destination's leaves of the whole, so the two add up.
  return difal_total() - compute_vICMSUFDest();
}

double Cls_NotaFiscal_Item::ICMS_Partilha_vFCPUFDest() {
  return partilha_ ? compute_vFCPUFDest().to_double() : 0;
}
double Cls_NotaFiscal_Item::ICMS_Partilha_vICMSUFDest() {
  return partilha_ ? compute_vICMSUFDest().to_double() : 0;
}
double Cls_NotaFiscal_Item::ICMS_Partilha_vICMSUFRemet() {
  return partilha_ ? compute_vICMSUFRemet().to_double() : 0;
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
