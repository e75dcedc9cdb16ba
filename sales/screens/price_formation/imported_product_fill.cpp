/*
 * Fills a dialog's cost fields from the product, giving a costing in reais neutral values so that
 * one price formula serves both currencies.
 */
#include "sales/screens/price_formation/imported_product_fill.h"

namespace sales::price_formation {

ImportedProduct fill_imported_product(const std::string& product_key, const ImportedCostFields& f,
                                      LocalCurrencyLocks locks) {
  const ImportedProduct p = imported_product(product_key);
  if (!p.found) return p;
  if (p.foreign_cost == 0 && p.list_price > 0) {
    f.currency.SetCaption("R$");
    f.cost.SetValue(p.list_price);
    f.factor.SetValue(0);
    f.quotation.SetValue(1);
    if (locks != LocalCurrencyLocks::Unchanged) {
      f.factor.SetReadOnly(true);
      f.quotation.SetReadOnly(true);
    }
  } else {
    // Also taken when both costs are 0. The quotation is not written here, so the one already in
    // the field stays.
    f.currency.SetCaption("$");
    f.cost.SetValue(p.foreign_cost);
    f.factor.SetValue(p.factor);
    if (locks == LocalCurrencyLocks::LockedOrFactorUnlocked) f.factor.SetReadOnly(false);
  }
  f.markup.SetValue(p.own_markup > 0 ? p.own_markup : p.markup);
  return p;
}

}  // namespace sales::price_formation
