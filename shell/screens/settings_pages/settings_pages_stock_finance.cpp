/*
 * Creates the purchasing, invoicing, service order and finance pages and appends them to the list,
 * which then owns them.
 */
#include <memory>

#include "shell/screens/settings_pages/settings_page_finance.h"
#include "shell/screens/settings_pages/settings_page_invoicing.h"
#include "shell/screens/settings_pages/settings_page_purchasing.h"
#include "shell/screens/settings_pages/settings_page_service_orders.h"
#include "shell/settings_pages/settings_page.h"

namespace shell {

// In the editor's order of loading and saving.
void add_stock_finance_pages(frmControl_Panel_Settings& editor, SettingsPages& pages) {
  // Pages refer to the editor without owning it, so it has to outlive the list.
  pages.push_back(std::make_unique<PurchasingSettingsPage>(editor));
  pages.push_back(std::make_unique<InvoicingSettingsPage>(editor));
  pages.push_back(std::make_unique<ServiceOrdersSettingsPage>(editor));
  pages.push_back(std::make_unique<FinanceSettingsPage>(editor));
}

}  // namespace shell
