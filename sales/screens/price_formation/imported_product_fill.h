// The cost fields of the dialogs that price an imported product: the currency label, the
// manufacturer's net cost, the import factor, the quotation and the markup filled from the
// product. A product costed in reais (no foreign cost, a list price above 0) takes its list
// price with no factor at a quotation of 1; otherwise the foreign cost and the manufacturer's
// factor. The markup is the product's own when above 0, else the family's.
#pragma once

#include <string>

#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "sales/price_formation/price_formation_store.h"

namespace sales::price_formation {

struct ImportedCostFields {
  ui::Label& currency;
  ui::NumericEdit &cost, &factor, &quotation, &markup;
};
// What a costing in reais does to the factor and quotation fields' locks.
enum class LocalCurrencyLocks {
  Unchanged,               // the fields keep their locks
  Locked,                  // factor and quotation locked; a foreign cost leaves them as they are
  LockedOrFactorUnlocked,  // as Locked, and a foreign cost unlocks the factor
};
// The product read; nothing changes when it has no row (`found` false).
ImportedProduct fill_imported_product(const std::string& product_key,
                                      const ImportedCostFields& fields, LocalCurrencyLocks locks);

}  // namespace sales::price_formation
