// The price page of the product search: on installations that form their sale prices, a page
// of the dialog's product tabs shows the price of the selected product. The area that forms the
// prices installs the page's maker once at start; without one the page stays empty and hidden.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/tab_control.h"

namespace forms::search {

class ProductPricePage {
 public:
  virtual ~ProductPricePage() = default;
  // Fills the page's lists and shows the first price; called once, while the dialog loads.
  virtual void Inicializar() = 0;
  // Shows the product's price; called each time the page is selected.
  virtual void VoqLoadd(const std::string& product_key) = 0;
};
// Builds the page's controls into `host` on page `page` of `tabs`.
using ProductPricePageMaker = std::function<std::unique_ptr<ProductPricePage>(
    ui::Form& host, ui::TabControl& tabs, int page)>;
void install_product_price_page(ProductPricePageMaker maker);
// The page built by the installed maker; none without one.
std::unique_ptr<ProductPricePage> make_product_price_page(ui::Form& host, ui::TabControl& tabs,
                                                          int page);

}  // namespace forms::search
