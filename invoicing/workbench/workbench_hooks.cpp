#include "invoicing/workbench/workbench_hooks.h"

#include "core/session/session_context.h"

namespace invoicing {

WorkbenchDialogs& workbench_dialogs() { return Session().State<WorkbenchDialogs>(); }
WorkbenchPrinting& workbench_printing() { return Session().State<WorkbenchPrinting>(); }
WorkbenchCashDeskServices& workbench_cash_desk_services() {
  return Session().State<WorkbenchCashDeskServices>();
}

bool WorkbenchCashDesk::IsOpen_Cash() const {
  const auto& open = workbench_cash_desk_services().IsOpen_Cash;
  return open && !open().empty();
}

bool WorkbenchCashDesk::OpenCash() {
  const auto& open = workbench_cash_desk_services().OpenCash;
  if (!open) return false;
  std::string key;
  if (!open(key)) {
    bound_.clear();
    return false;
  }
  bound_ = key;
  return true;
}

}  // namespace invoicing
