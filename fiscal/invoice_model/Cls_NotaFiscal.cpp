// The outgoing document's model: header, items and result collections.
#include "fiscal/invoice_model/Cls_NotaFiscal.h"

#include <limits>

#include "fiscal/invoice_model/nota_fiscal_memo.h"
#include "fiscal/invoice_model/nota_fiscal_product_history.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

// Positions and counts are 16-bit: a collection longer than that cannot be read.
std::int16_t checked_count(long count) {
  if (count > std::numeric_limits<std::int16_t>::max())
    throw vb::RuntimeError(vb::kOverflow, "Overflow");
  return static_cast<std::int16_t>(count);
}

}  // namespace

Cls_NotaFiscal::Cls_NotaFiscal() = default;
Cls_NotaFiscal::~Cls_NotaFiscal() = default;

void Cls_NotaFiscal::Pais_Destino(const std::string& vData) {
  pais_destino_ = vb::UCase(vb::Trim(vData));
}

const std::shared_ptr<ItemTaxDocument>& Cls_NotaFiscal::Item_Document() {
  if (!item_document_) item_document_ = std::make_shared<ItemTaxDocument>();
  return item_document_;
}

void Cls_NotaFiscal::Product_Facts(std::shared_ptr<nf::ProductFiscalCache> facts,
                                   const std::vector<std::string>& prod_pkeys) {
  product_facts_ = std::move(facts);
  if (!product_facts_) return;
  ItemTaxDocument& items = *Item_Document();
  for (const std::string& key : prod_pkeys) {
    // A key the facts do not hold (or one the items' list cannot carry) is left to the items'
    // own read.
    if (key.find('\x1f') != std::string::npos) continue;
    const nf::ProductFiscal* p = product_facts_->find(key);
    if (p) items.put_product(key, p->found ? &p->columns : nullptr);
  }
}

void Cls_NotaFiscal::Customer_Regime(const std::string& cust_pkey, bool found, bool withholds_issqn,
                                     bool simples_nacional) {
  known_regime_ = KnownRegime{cust_pkey, found, withholds_issqn, simples_nacional};
}

void Cls_NotaFiscal::Add_Item(ItemPtr objItem) { items_.Add(std::move(objItem)); }

void Cls_NotaFiscal::Remove_Item(long iIndex) { items_.Remove(iIndex); }

std::int16_t Cls_NotaFiscal::Count() const { return checked_count(items_.Count()); }

const Cls_NotaFiscal::ItemPtr& Cls_NotaFiscal::Item(long iIndex) const {
  return items_.Item(iIndex);
}

std::int16_t Cls_NotaFiscal::Other_Taxes_Count() const {
  return checked_count(other_taxes_.Count());
}

Cls_NotaFiscal_Taxes& Cls_NotaFiscal::Other_Taxes(long iIndex) const {
  return *other_taxes_.Item(iIndex);
}

void Cls_NotaFiscal::Add_Other_Taxes(const Cls_NotaFiscal_Taxes& tax) {
  other_taxes_.Add(std::make_shared<Cls_NotaFiscal_Taxes>(tax));
}

}  // namespace fiscal
