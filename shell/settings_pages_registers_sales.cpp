#include "shell/settings_page.h"

namespace shell {

void add_registers_sales_pages(frmControl_Panel_Settings&, SettingsPages&) {}

}  // namespace shell
