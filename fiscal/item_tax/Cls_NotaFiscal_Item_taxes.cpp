// IPI, PIS, COFINS, ISS and the withholdings on services of an item.
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"

namespace fiscal {

using Money = Cls_NotaFiscal_Item::Money;

namespace {
// A formula procedure's amount, to the cent.
Money money_of(double v) { return TaxDecimal::from_double(v).round2().to_currency(); }
}  // namespace

// The value of the operation: goods less the unconditional discount plus freight, insurance and
// other expenses charged to the buyer; a movement type may keep the freight only when it says so.
TaxDecimal Cls_NotaFiscal_Item::ipi_would_be_base() const {
  D base = D(Total_Produto()) - D(desconto_);
  if (!ipi_frete_informado_)
    base += D(frete_) + D(seguro_) + D(despesas_);
  else if (frete_na_base_ipi_)
    base += D(frete_);
  return base.round2();
}

Money Cls_NotaFiscal_Item::IPI_Valor_Base() const {
  if (ipi_aliquota_ <= Money()) return {};
  return ipi_would_be_base().to_currency();
}

TaxFormulaInput Cls_NotaFiscal_Item::tax_formula_input(const std::string& formula_id,
                                                       Money rate) const {
  TaxFormulaInput in;
  in.formula_id = formula_id;
  in.uf_origem = uf_origem_;
  in.uf_destino = uf_destino_;
  in.total_produto = Total_Produto();
  in.aliquota = rate.to_double();
  in.quantidade = quantidade_.to_double();
  return in;
}

bool Cls_NotaFiscal_Item::run_ipi() {
  if (document_->formula_version(ipi_formula_) != "1") return false;
  ipi_result_ =
      document_->formulas(ipi_formula_).ipi(tax_formula_input(ipi_formula_, ipi_aliquota_));
  return true;
}

Money Cls_NotaFiscal_Item::IPI_Valor() {
  if (ipi_formula_.empty())
    return (D(IPI_Valor_Base()) * D(ipi_aliquota_) / D(100)).round2().to_currency();
  run_ipi();
  return money_of(ipi_result_.vIPI);
}

double Cls_NotaFiscal_Item::IPI_qUnid() {
  if (ipi_formula_.empty()) return 0;
  run_ipi();
  return ipi_result_.qUnid;
}

double Cls_NotaFiscal_Item::IPI_vUnid() {
  if (ipi_formula_.empty()) return 0;
  run_ipi();
  return ipi_result_.vUnid;
}

Money Cls_NotaFiscal_Item::IPI_Valor_Isento() const {
  return (ipi_would_be_base() - D(IPI_Valor_Base())).to_currency();
}

bool Cls_NotaFiscal_Item::run_pis_cofins(Tax tax, bool version_1_only) {
  const std::string& formula = tax == Tax::Pis ? pis_formula_ : cofins_formula_;
  const std::string version = document_->formula_version(formula);
  if (version != "1" && (version_1_only || version != "2")) return false;
  TaxFormulaInput in =
      tax_formula_input(formula, tax == Tax::Pis ? pis_aliquota_ : cofins_aliquota_);
  const bool v2 = version == "2";
  if (v2) {
    in.vICMS = ICMS_Valor().to_double();
    in.vFrete = frete_.to_double();
    in.vDespesas = despesas_.to_double();
    in.vSeguro = seguro_.to_double();
    in.vDesconto = desconto_.to_double();
  }
  ItemFormulaRunner& runner = document_->formulas(formula);
  if (tax == Tax::Pis)
    pis_result_ = runner.pis(in, v2);
  else
    cofins_result_ = runner.cofins(in, v2);
  return true;
}

Money Cls_NotaFiscal_Item::pis_cofins_base(Tax tax) {
  const bool pis = tax == Tax::Pis;
  if (!(pis ? pis_formula_ : cofins_formula_).empty()) {
    run_pis_cofins(tax, false);
    return money_of(pis ? pis_result_.base : cofins_result_.base);
  }
  if ((pis ? pis_aliquota_ : cofins_aliquota_) <= Money()) return {};
  D extra;
  if (document_->setting_on("ERP_ADD_DA_BASE_PIS_COFINS"))
    extra = D(despesas_) + D(frete_) + D(seguro_);
  if (document_->setting_on("ERP_ADD_FCPST_BASE_PIS_COFINS"))
    extra += D::from_double(ICMS_vFCPST());
  D base = D(Total_Produto()) + D(Total_Servico()) + D(extra.to_currency()) - D(desconto_);
  if (document_->setting_on("ERP_NOT_ICMS_BASE_PIS_COFINS")) base -= D(ICMS_Valor());
  return base.round2().to_currency();
}

Money Cls_NotaFiscal_Item::pis_cofins_value(Tax tax) {
  const bool pis = tax == Tax::Pis;
  if (!(pis ? pis_formula_ : cofins_formula_).empty()) {
    run_pis_cofins(tax, false);
    return money_of(pis ? pis_result_.value : cofins_result_.value);
  }
  return (D(pis_cofins_base(tax)) * D(pis ? pis_aliquota_ : cofins_aliquota_) / D(100))
      .round2()
      .to_currency();
}

Money Cls_NotaFiscal_Item::pis_cofins_st(Tax tax, bool value) {
  const bool pis = tax == Tax::Pis;
  if ((pis ? pis_formula_ : cofins_formula_).empty()) return {};
  run_pis_cofins(tax, true);
  const PisCofinsFormulaResult& r = pis ? pis_result_ : cofins_result_;
  return money_of(value ? r.st_value : r.st_base);
}

Money Cls_NotaFiscal_Item::PIS_Valor_Base() { return pis_cofins_base(Tax::Pis); }
Money Cls_NotaFiscal_Item::COFINS_Valor_Base() { return pis_cofins_base(Tax::Cofins); }
Money Cls_NotaFiscal_Item::PIS_Valor() { return pis_cofins_value(Tax::Pis); }
Money Cls_NotaFiscal_Item::COFINS_Valor() { return pis_cofins_value(Tax::Cofins); }
Money Cls_NotaFiscal_Item::PIS_ST_Valor_Base() { return pis_cofins_st(Tax::Pis, false); }
Money Cls_NotaFiscal_Item::PIS_ST_Valor() { return pis_cofins_st(Tax::Pis, true); }
Money Cls_NotaFiscal_Item::COFINS_ST_Valor_Base() { return pis_cofins_st(Tax::Cofins, false); }
Money Cls_NotaFiscal_Item::COFINS_ST_Valor() { return pis_cofins_st(Tax::Cofins, true); }

namespace {
Money withholding_base(Money rate, bool withheld, Money services) {
  if (rate <= Money() || !withheld || services <= Money()) return {};
  return services;
}
Money withheld(Money base, Money rate) {
  return (TaxDecimal(base) * TaxDecimal(rate) / TaxDecimal(100)).round2().to_currency();
}
}  // namespace

// The withholdings fall on the service's value after its unconditional discount, as the ISS.
Money Cls_NotaFiscal_Item::PIS_Valor_Base_Fonte() const {
  return withholding_base(pis_fonte_, retem_pis_, ISS_Valor_Base());
}
Money Cls_NotaFiscal_Item::COFINS_Valor_Base_Fonte() const {
  return withholding_base(cofins_fonte_, retem_cofins_, ISS_Valor_Base());
}
Money Cls_NotaFiscal_Item::CSLL_Valor_Base_Fonte() const {
  return withholding_base(csll_fonte_, retem_csll_, ISS_Valor_Base());
}
Money Cls_NotaFiscal_Item::PIS_Valor_Retido_Fonte() const {
  return withheld(PIS_Valor_Base_Fonte(), pis_fonte_);
}
Money Cls_NotaFiscal_Item::COFINS_Valor_Retido_Fonte() const {
  return withheld(COFINS_Valor_Base_Fonte(), cofins_fonte_);
}
Money Cls_NotaFiscal_Item::CSLL_Valor_Retido_Fonte() const {
  return withheld(CSLL_Valor_Base_Fonte(), csll_fonte_);
}

Money Cls_NotaFiscal_Item::ISS_Valor_Base() const {
  if (!is_service_) return {};
  return Total_Servico() - desconto_;
}

Money Cls_NotaFiscal_Item::ISS_Valor() const {
  const D value = D(ISS_Valor_Base()) * D(iss_aliquota_) / D(100);
  // The municipality of Campinas takes the ISS unrounded.
  return municipio_ == "CAMPINAS" ? value.to_currency() : value.round2().to_currency();
}

Money Cls_NotaFiscal_Item::ISS_Valor_Retido_Fonte() const {
  return retem_iss_ ? ISS_Valor() : Money();
}

Money Cls_NotaFiscal_Item::ISS_Valor_Isento() const {
  return Total_Servico() - desconto_ - ISS_Valor_Base();
}

}  // namespace fiscal
