// What the invoicing run asks the user while it runs, installed by the invoicing screens
// (install_run_dialogs, invoicing/screens/run/run_dialogs_screen.h) at the program's start.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace invoicing {

struct RunState;

struct RunDialogs {
  // The branch the documents are billed from, confirmed in the branch dialog among `entries`
  // (the one at `selected` offered first, -1 for none): the entry confirmed, or null when the
  // user cancelled.
  std::function<std::optional<std::string>(const std::vector<std::string>& entries, int selected)>
      billing_branch;
  // A customer voucher instead of a document: the sales voucher made from the orders and its
  // slip printed (the voucher object and its dialogs stand with the sales screens).
  std::function<bool(RunState& s)> voucher;
};

RunDialogs& run_dialogs();

}  // namespace invoicing
