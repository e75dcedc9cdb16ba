/*
 * Keeps one maker in a function-local static, created on first use, so it can be installed at any
 * point of start-up; installing again replaces it.
 */
#include "forms/screens/search/product_price_page.h"

#include <utility>

namespace forms::search {

namespace {
ProductPricePageMaker& maker() {
  static ProductPricePageMaker m;
  return m;
}
}  // namespace

void install_product_price_page(ProductPricePageMaker m) { maker() = std::move(m); }

std::unique_ptr<ProductPricePage> make_product_price_page(ui::Form& host, ui::TabControl& tabs,
                                                          int page) {
  // Calling an empty std::function would throw, so a missing maker gives null instead.
  return maker() ? maker()(host, tabs, page) : nullptr;
}

}  // namespace forms::search
