// How the pre-expense closing opens a new payable with its supplier and value filled in. The
// payable form installs the entry in the session. The closing hands it a step to run inside
// the title's saving transaction (stamping the pre-expenses), so the title and the stamps are
// saved together or not at all; when that step refuses, the title is not saved either.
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
  // Run by the payable's save on its connection once the title is written, before the commit;
  // false rolls the whole save back.
  std::function<bool(db::Connection& conn, const std::string& title)> with_title;
};

struct PayableEntry {
  // Shows the payable form modally; the key of the title saved, empty when none was.
  std::function<std::string(const PayableEntryRequest& request)> open;
};

}  // namespace finance::pre_expenses
