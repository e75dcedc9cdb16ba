/*
 * Creates the product, production, budget, order and counter sale pages and hands their ownership
 * to the editor's list.
 */
#include <memory>

#include "shell/screens/settings_pages/settings_page_budgets.h"
#include "shell/screens/settings_pages/settings_page_counter_sale.h"
#include "shell/screens/settings_pages/settings_page_orders.h"
#include "shell/screens/settings_pages/settings_page_production.h"
#include "shell/screens/settings_pages/settings_page_products.h"
#include "shell/settings_pages/settings_page.h"

namespace shell {

// In the editor's order of loading and saving.
void add_registers_sales_pages(frmControl_Panel_Settings& editor, SettingsPages& pages) {
  pages.push_back(std::make_unique<ProductsSettingsPage>(editor));
  pages.push_back(std::make_unique<ProductionSettingsPage>(editor));
  auto budgets = std::make_unique<BudgetsSettingsPage>(editor);
  // Built while budgets still owns its page, as *budgets would be null after the move. Moving the
  // pointer leaves the page at the same address, so the reference stays good.
  auto orders = std::make_unique<OrdersSettingsPage>(editor, *budgets);
  pages.push_back(std::move(budgets));
  pages.push_back(std::move(orders));
  pages.push_back(std::make_unique<CounterSaleSettingsPage>(editor));
}

}  // namespace shell
