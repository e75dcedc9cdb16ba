#include "shell/settings_page.h"

namespace shell {

void add_stock_finance_pages(frmControl_Panel_Settings&, SettingsPages&) {}

}  // namespace shell
