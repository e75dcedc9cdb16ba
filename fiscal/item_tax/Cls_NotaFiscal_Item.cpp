#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"

#include <cstdlib>

#include "core/text/marn_generic_validators.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

// "True", "False" or a number (0 false), as the movement-type switches arrive as text.
bool switch_of_text(const std::string& text) {
  const std::string t = vb::UCase(vb::Trim(text));
  if (t == "TRUE") return true;
  if (t == "FALSE") return false;
  char* end = nullptr;
  const double n = t.empty() ? 0 : std::strtod(t.c_str(), &end);
  if (t.empty() || end == nullptr || *end != '\0')
    throw vb::RuntimeError(
        vb::kTypeMismatch,
        "Valor inválido para um indicador do tipo de movimento: \"" + text + "\".");
  return n != 0;
}

}  // namespace

Cls_NotaFiscal_Item::Cls_NotaFiscal_Item() : document_(std::make_shared<ItemTaxDocument>()) {}

Cls_NotaFiscal_Item::Cls_NotaFiscal_Item(std::shared_ptr<ItemTaxDocument> document)
    : document_(document ? std::move(document) : std::make_shared<ItemTaxDocument>()) {}

void Cls_NotaFiscal_Item::MOTY_Calcular_CBS(const std::string& v) { calc_cbs_ = switch_of_text(v); }
void Cls_NotaFiscal_Item::MOTY_Calcular_IBS(const std::string& v) { calc_ibs_ = switch_of_text(v); }

void Cls_NotaFiscal_Item::Municipio_Origem(const std::string& v) {
  municipio_ = vb::UCase(vb::Trim(v));
}
void Cls_NotaFiscal_Item::UF_Destino(const std::string& v) { uf_destino_ = vb::UCase(v); }
void Cls_NotaFiscal_Item::UF_Origem(const std::string& v) { uf_origem_ = vb::UCase(v); }
void Cls_NotaFiscal_Item::NCM(const std::string& v) {
  ncm_ = Marn_Generic::OnlyDigits(db::Value(v));
}

void Cls_NotaFiscal_Item::ICMS_ST_BaseCalculo_Aliquota(double v) {
  st_base_perc_ = v;
  st_reducao_ = (D(100) - D::from_double(v)).to_double();
}
void Cls_NotaFiscal_Item::ICMS_ST_Reducao_Aliquota(Money v) {
  st_reducao_ = v.to_double();
  st_base_perc_ = (D(100) - D(v)).to_double();
}
void Cls_NotaFiscal_Item::ICMS_Reducao_Aliquota(Money v) {
  icms_reducao_ = v;
  icms_base_perc_ = Money::from_units(100) - v;
}
void Cls_NotaFiscal_Item::ICMS_BaseCalculo_Aliquota(Money v) {
  icms_base_perc_ = v;
  icms_reducao_ = Money::from_units(100) - v;
}

void Cls_NotaFiscal_Item::IVA_Aliquota(Money v) {
  iva_atual_ = v;
  iva_escrito_ = v;
}

Cls_NotaFiscal_Item::Money Cls_NotaFiscal_Item::IVA_Aliquota() {
  return any_st_switch() || !st_normal_formula_.empty() ? iva_atual_ : Money();
}

void Cls_NotaFiscal_Item::Prod_Pkey(const std::string& v) {
  prod_pkey_ = v;
  const auto& product = document_->product(v);
  if (!product) return;
  classificacao_ = product->fisc_clas;
  is_service_ = product->service;
}

Cls_NotaFiscal_Item::Money Cls_NotaFiscal_Item::Total_Produto() const {
  if (is_service_ || !soma_total_) return {};
  return (D(quantidade_) * D::from_double(unitario_)).round2().to_currency();
}

Cls_NotaFiscal_Item::Money Cls_NotaFiscal_Item::Total_Servico() const {
  if (!is_service_) return {};
  return (D(quantidade_) * D::from_double(unitario_)).round2().to_currency();
}

TaxDecimal Cls_NotaFiscal_Item::rate(const std::string& from, const std::string& to) {
  return D::from_double(document_->rates(from, to, ncm_).icms);
}

TaxDecimal Cls_NotaFiscal_Item::fcp_rate(const std::string& from, const std::string& to) {
  return D::from_double(document_->rates(from, to, ncm_).fcp);
}

bool Cls_NotaFiscal_Item::origin_reduced_rate() const {
  return cst_a_ == "1" || cst_a_ == "2" || cst_a_ == "3" || cst_a_ == "8";
}

void Cls_NotaFiscal_Item::rate_error(const std::string& what) const {
  throw vb::RuntimeError(kItemTaxRateError,
                         "Não é possível calcular " + what + " do item " + prod_pkey_ + " (" +
                             uf_origem_ + " para " + uf_destino_ +
                             "): as alíquotas informadas levam a uma divisão por zero. "
                             "Verifique a tabela de alíquotas interestaduais.");
}

}  // namespace fiscal
