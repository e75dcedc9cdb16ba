// How the pre-expense closing opens a new payable with its supplier and value filled in: the
// payable form's entry, installed in the session by the title dialogs.
#pragma once

#include <functional>
#include <string>

namespace db {
class Connection;
}

namespace finance::pre_expenses {

struct PayableEntryRequest {
  std::string supplier_code;  // the supplier's code, without the company code
  std::string value_text;     // the value "Standard"
  // Written inside the payable's save transaction with the new title's key; false refuses the
  // save, which then shows `refusal`.
  std::function<bool(db::Connection&, const std::string& title)> inside_save;
  std::string refusal;
};

struct PayableEntry {
  // Shows the payable form modally; the key of the title saved, empty when none was.
  std::function<std::string(const PayableEntryRequest& request)> open;
};

}  // namespace finance::pre_expenses
