// What the program installs once at start, before its main window opens: the security
// services, the searches, the previews and listings, the pricing actions and every area's menu
// commands. The desktop adds its own page output and printer choice beside it; tests that walk
// a whole day's work through the headless Host install the same.
#pragma once

#include <string>
#include <vector>

namespace app {

void install_program_services();
// The services the sales flow screen's order and goals commands use (part of the above).
void install_sales_flow_services();
// The dialogs and forms one area opens for another (part of the above).
void install_area_openers();
// The forms of the areas above the stock area that its screens open (part of the above).
void install_stock_screen_openers();
void install_product_browser_services();
// The price and cost readjustment screen on the products, as the product browser opens it.
void open_price_readjustment(const std::vector<std::string>& keys);
// The stand-ins of features not built yet that the user reaches (part of the above).
void install_not_built_services();

}  // namespace app
