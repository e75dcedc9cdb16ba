// ICMS, ICMS-ST and FCP of an item. Every value the NF-e carries with two decimals is rounded
// half up to the cent where it is taken, so the document's totals are sums of cents.
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"

namespace fiscal {

using Money = Cls_NotaFiscal_Item::Money;

TaxDecimal Cls_NotaFiscal_Item::operation_value() const {
  return D(Total_Produto()) - D(desconto_) + D(despesas_) + D(seguro_);
}

Money Cls_NotaFiscal_Item::ICMS_Valor_Base() {
  if (desconto_icms_) return {};
  if (!simples()) {
    if (cst_b_ == "41" || cst_b_ == "40" || cst_b_ == "50" || cst_b_ == "60") return {};
  } else if (csosn_ != "900") {
    return {};
  }
  D b = D(operation_value().to_currency());
  if (ipi_na_base_icms_) b += D(IPI_Valor());
  if (frete_na_base_icms_) b += D(frete_);
  return (b * (D(1) - D(icms_reducao_) / D(100))).round2().to_currency();
}

// vICMSOp: the ICMS of the operation, before any deferral.
TaxDecimal Cls_NotaFiscal_Item::own_icms_operation() {
  return (D(ICMS_Valor_Base()) * D(icms_aliquota_) / D(100)).round2();
}

// vICMSDif of a CST 51 item: its deferred share of the operation's ICMS.
TaxDecimal Cls_NotaFiscal_Item::deferred_icms() {
  if (simples() || cst_b_ != "51") return {};
  return (own_icms_operation() * D::from_double(pdif_) / D(100)).round2();
}

Money Cls_NotaFiscal_Item::ICMS_Valor() {
  return (own_icms_operation() - deferred_icms()).to_currency();
}

double Cls_NotaFiscal_Item::ICMS_vICMSOp() {
  if (simples() || cst_b_ != "51") return 0;
  return own_icms_operation().to_double();
}

double Cls_NotaFiscal_Item::ICMS_pDif() const { return !simples() && cst_b_ == "51" ? pdif_ : 0; }

double Cls_NotaFiscal_Item::ICMS_vICMSDif() { return deferred_icms().to_double(); }

Money Cls_NotaFiscal_Item::ICMS_Valor_Isento() {
  D base = D(ICMS_Valor_Base());
  if (ipi_na_base_icms_) base -= D(IPI_Valor());
  return (D(Total_Produto()) - D(desconto_) - base).to_currency();
}

bool Cls_NotaFiscal_Item::any_st_switch() const {
  return moty_st_ || st_padrao_ || st_diff_ || st_esp_[0] || st_esp_[1] || st_esp_[2] || st_esp_[3];
}

bool Cls_NotaFiscal_Item::st_gate() const {
  if (partilha_) return false;
  return any_st_switch() || difal_especifica_ > 0 || !st_diff_formula_.empty() ||
         !st_normal_formula_.empty();
}

Money Cls_NotaFiscal_Item::ICMS_Valor_Base_Subst_Tributaria() { return st_base().to_currency(); }

TaxDecimal Cls_NotaFiscal_Item::st_base() {
  st_value_ = st_fcp_base_ = st_fcp_value_ = st_fcpst_base_ = st_fcpst_value_ = D();
  st_formula_ran_ = false;
  if (unitario_ == 0) return {};
  if (!st_gate()) return {};
  const D v = D(operation_value().to_currency());
  if (st_padrao_ || !st_normal_formula_.empty()) return st_normal(v);
  if (st_diff_ || st_esp_[0] || st_esp_[1] || st_esp_[2] || st_esp_[3] || difal_especifica_ > 0 ||
      !st_diff_formula_.empty()) {
    const D result = st_differential(v);
    iva_atual_ = Money();
    return result;
  }
  return {};
}

bool Cls_NotaFiscal_Item::st_by_formula() {
  st_base();
  return st_formula_ran_;
}

// The ST base: (goods + IPI + freight + insurance + other expenses - unconditional discount)
// x (1 + margin), the ST base reduction applied to the whole base, for the Simples issuer as for
// any other; without one, the item's ICMS base reduction (a Simples issuer has none).
TaxDecimal Cls_NotaFiscal_Item::st_normal(D v) {
  D margin = D(iva_atual_);
  D intra_used;
  if (uf_origem_ != uf_destino_ && !st_ignore_adjusted_) {
    const D inter = simples() ? rate(uf_origem_, uf_destino_) : D(icms_aliquota_);
    intra_used = rate(uf_destino_, uf_destino_);
    if (intra_used == D(100)) rate_error("a margem de valor agregado ajustada");
    margin = (((D(1) - inter / D(100)) * (D(1) + D(iva_escrito_) / D(100)) /
                   (D(1) - intra_used / D(100)) -
               D(1)) *
              D(100))
                 .round2();
    iva_atual_ = margin.to_currency();
  }
  if (margin <= D()) return {};
  if (!st_normal_formula_.empty())
    return run_st_formula(st_normal_formula_, v, D(icms_aliquota_), intra_used, margin);
  const D operation =
      D(Total_Produto()) + D(IPI_Valor()) + D(frete_) + D(seguro_) + D(despesas_) - D(desconto_);
  D factor = D(1);
  if (!st_ignore_red_) {
    const D st_red = D::from_double(st_reducao_);
    if (st_red > D() && st_red < D(100))
      factor = D(1) - st_red / D(100);
    else if (!simples())
      factor = D(1) - D(icms_reducao_) / D(100);
  }
  return (operation * (D(1) + margin / D(100)) * factor).round2();
}

TaxDecimal Cls_NotaFiscal_Item::st_differential(D v) {
  const D intra = rate(uf_destino_, uf_destino_);
  if (D(icms_aliquota_) >= intra) return {};
  const D inter = simples() ? rate(uf_origem_, uf_destino_) : D(icms_aliquota_);
  if (!st_diff_formula_.empty()) return run_st_formula(st_diff_formula_, v, inter, intra, D());
  const D st_red = D::from_double(st_reducao_);
  if (!st_ignore_red_ && st_red > D() && st_red < D(100))
    return (v * (D(1) - st_red / D(100))).round2();
  const D u = st_ignore_red_ || simples() ? v : D(ICMS_Valor_Base());
  if (st_esp_[0]) {
    if (intra == D(100)) rate_error("a base do ICMS-ST");
    return (u * (D(1) - inter / D(100)) / (D(1) - intra / D(100))).round2();
  }
  if (st_esp_[1]) {
    const D divisor = (D(100) - (intra - inter)) / D(100);
    if (divisor.is_zero()) rate_error("a base do ICMS-ST");
    return (u / divisor).round2();
  }
  if (st_esp_[2] || st_esp_[3]) {
    if (intra == D(100)) rate_error("a base do ICMS-ST");
    return (u / (D(1) - intra / D(100))).round2();
  }
  if (difal_especifica_ > 0 && !st_ignore_red_) {
    if (intra == inter) rate_error("a base do ICMS-ST pela alíquota específica do DIFAL");
    return (u * D::from_double(difal_especifica_) / (intra - inter)).round2();
  }
  return u.round2();
}

void Cls_NotaFiscal_Item::add_version_3_inputs(IcmsFormulaInput& in) {
  in.prod_pkey = prod_pkey_;
  in.moty_pkey = moty_pkey_;
  in.vBC_ICMS = ICMS_Valor_Base().to_double();
  in.vIPI = IPI_Valor().to_double();
  in.vFrete = frete_.to_double();
  in.vDespesas = despesas_.to_double();
}

TaxDecimal Cls_NotaFiscal_Item::run_st_formula(const std::string& formula_id, D v, D own, D intra,
                                               D margin) {
  const std::string version = document_->formula_version(formula_id);
  if (version == "1") {
    const StPadraoResult r =
        document_->formulas(formula_id)
            .st_padrao(formula_id, v.to_currency(), own.to_double(), intra.to_double());
    st_formula_ran_ = true;
    st_value_ = D(r.value).round2();
    return D(r.base).round2();
  }
  if (version != "2" && version != "3") return {};
  IcmsFormulaInput in;
  in.formula_id = formula_id;
  in.uf_origem = uf_origem_;
  in.uf_destino = uf_destino_;
  in.pFCP = ICMS_pFCP();
  in.total_produto = v.to_currency();
  in.quantidade = quantidade_.to_double();
  in.pICMS = own.to_double();
  in.pMVAST = margin.to_double();
  if (version == "3") add_version_3_inputs(in);
  const IcmsFormulaResult r = document_->formulas(formula_id).icms(in, version == "3");
  st_formula_ran_ = true;
  st_value_ = D(r.vICMSST).round2();
  st_fcp_base_ = D(r.vBCFCP).round2();
  st_fcp_value_ = D(r.vFCP).round2();
  st_fcpst_base_ = D(r.vBCFCPST).round2();
  st_fcpst_value_ = D(r.vFCPST).round2();
  return D(r.vBCST).round2();
}

// The destination's internal rate without its FCP, which the FCP-ST carries apart.
TaxDecimal Cls_NotaFiscal_Item::internal_rate_without_fcp() {
  return rate(uf_destino_, uf_destino_) - fcp_rate(uf_destino_, uf_destino_);
}

// The share of a Simples branch's operation that its deducted ICMS falls on: the operation's
// reduced base (the item's ICMS base reduction), else, for CSOSN 201 to 203 (whose own operation
// has no base of its own in the document), the reduced base the ST takes (its ST base
// reduction), each only strictly between 0 and 100 (a Simples item left without a base
// percentage has none); the whole when the ST ignores the reductions. A CSOSN 900 item has its
// own ICMS base: an ST base reduction alone leaves its deduction on that whole base.
TaxDecimal Cls_NotaFiscal_Item::simples_deduction_factor() const {
  if (st_ignore_red_) return D(1);
  const D own = D(icms_reducao_);
  if (own > D() && own < D(100)) return D(1) - own / D(100);
  if (csosn_ == "900") return D(1);
  const D st = D::from_double(st_reducao_);
  if (st > D() && st < D(100)) return D(1) - st / D(100);
  return D(1);
}

// ST = ST base x the destination's internal rate without FCP - own ICMS, never below 0.
Money Cls_NotaFiscal_Item::ICMS_Valor_Subst_Tributaria() {
  if (!st_gate()) return {};
  if (st_base().is_zero()) return {};
  D own = D(icms_aliquota_);
  const bool branch_simples = document_->site_icms_simples(filial_);
  if (branch_simples) {
    if (uf_origem_ != uf_destino_) {
      own = origin_reduced_rate() ? D(4) : rate(uf_origem_, uf_destino_);
    } else {
      const auto& product = document_->product(prod_pkey_);
      own = D::from_double(product ? product->defa_tax1 : 0);
      if (own <= D()) own = rate(uf_origem_, uf_origem_);
    }
  }
  const D dest = uf_origem_ == uf_destino_ ? own : internal_rate_without_fcp();
  const D s = st_base();
  if (s <= D()) return {};
  if (st_formula_ran_) return st_value_.to_currency();
  D result;
  if (difal_especifica_ != 0 || st_esp_[1] || st_esp_[2] || st_esp_[3]) {
    result = (s * (dest - own) / D(100)).round2();
  } else {
    // A Simples branch deducts the ICMS its own operation would bear: goods less discount plus
    // expenses, insurance and freight, on the reduced base of the operation.
    D w;
    if (branch_simples)
      w = ((D(operation_value().to_currency()) + D(frete_)) * simples_deduction_factor()).round2();
    else if (st_ignore_red_)
      w = D(operation_value().to_currency());
    else
      w = D(ICMS_Valor_Base());
    // One rounding, of the ST itself: rounding both products first can lose or add a cent.
    result = (s * dest / D(100) - w * own / D(100)).round2();
  }
  return result < D() ? Money() : result.to_currency();
}

double Cls_NotaFiscal_Item::ICMS_pICMSST() {
  if (st_base() <= D()) return 0;
  const InterstateRates r = document_->rates(uf_destino_, uf_destino_, ncm_);
  return (D::from_double(r.icms) - D::from_double(r.fcp)).to_double();
}

double Cls_NotaFiscal_Item::ICMS_pFCP() {
  return uf_origem_ == uf_destino_ ? fcp_rate(uf_origem_, uf_origem_).to_double() : 0;
}

// The own FCP of an operation within the state: the ICMS base at the state's FCP rate.
double Cls_NotaFiscal_Item::ICMS_vBCFCP() {
  if (st_by_formula()) return st_fcp_base_.to_double();
  return ICMS_pFCP() > 0 ? ICMS_Valor_Base().to_double() : 0;
}

double Cls_NotaFiscal_Item::ICMS_vFCP() {
  if (st_by_formula()) return st_fcp_value_.to_double();
  return (D::from_double(ICMS_vBCFCP()) * D::from_double(ICMS_pFCP()) / D(100))
      .round2()
      .to_double();
}

double Cls_NotaFiscal_Item::ICMS_vBCFCPST() {
  const D s = st_base();
  if (st_formula_ran_) return st_fcpst_base_.to_double();
  return s > D() && fcp_rate(uf_destino_, uf_destino_) > D() ? s.to_double() : 0;
}

double Cls_NotaFiscal_Item::ICMS_pFCPST() {
  return ICMS_vBCFCPST() > 0 ? fcp_rate(uf_destino_, uf_destino_).to_double() : 0;
}

// FCP-ST = its base x the destination's FCP rate, within the state as between states: the own
// FCP of a sale within the state is the item's vFCP apart and is not taken from it.
double Cls_NotaFiscal_Item::ICMS_vFCPST() {
  const D base = D::from_double(ICMS_vBCFCPST());
  if (st_formula_ran_) return st_fcpst_value_.to_double();
  if (base <= D()) return 0;
  return (base * fcp_rate(uf_destino_, uf_destino_) / D(100)).round2().to_double();
}

// --- Simples credit ---

bool Cls_NotaFiscal_Item::CSOSN_Com_Credito() const {
  return csosn_ == "101" || csosn_ == "201" || (csosn_ == "900" && csosn_900_credito_);
}

double Cls_NotaFiscal_Item::ICMS_pCredSN() const {
  return simples() && CSOSN_Com_Credito() ? pcredsn_ : 0;
}

// The credit on the item's goods value less its discount plus its freight.
double Cls_NotaFiscal_Item::ICMS_vCredICMSSN() const {
  const D p = D::from_double(ICMS_pCredSN());
  if (p <= D()) return 0;
  return ((D(Total_Produto()) - D(desconto_) + D(frete_)) * p / D(100)).round2().to_double();
}

}  // namespace fiscal
