// The dialogs the production order console takes from the areas built after it: the posting
// dialog driven without the user, the programming dialog that gives back the programming it
// saved, and the batch appointment form in free mode. The program's start installs each; a
// dialog whose feature is not part of this version says so and answers nothing. The manual
// posting and the routing sheet are the production order form's (order_form_dialogs.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"
#include "production/orders/order_form_dialogs.h"

namespace production {

struct ConsoleDialogs {
  // Loads the posting dialog for the programming and, when something is pending, confirms it
  // at the average cost with `finished` as completion date; nothing when nothing is pending or
  // the confirmation produced nothing.
  std::function<std::optional<PostingAnswer>(const std::string& prom_pkey, vb::DateTime finished)>
      automatic_posting;
  // The programming dialog of the order; the key of the programming it saved, nothing when
  // none was saved.
  std::function<std::optional<std::string>(const std::string& pror_pkey)> programming;
  // The batch appointment form with free appointments on, for the order of that number, shown
  // without modality.
  std::function<void(const std::string& order_number)> free_appointments;
  // The detail of one appointment, where it is corrected by hand; shown modally.
  std::function<void(const std::string& prmd_pkey)> appointment_detail;
  // One activity appointed on the programmings of several orders at once; shown modally.
  std::function<void(const std::vector<std::string>& orders)> multiple_appointments;
};
ConsoleDialogs& console_dialogs();

}  // namespace production
