// The titles of a return in the Quenda installation: a payable to the customer's supplier for
// the return's value and, per participant of the source order, a receivable of its commission
// share from the participant's customer. Written inside the posting's transaction through the
// financial engine's builders (sales services the finance area installs); each title under a
// savepoint, so one that fails leaves the return and the titles made before it.
#pragma once

#include <string>
#include <vector>

namespace sales::order_returns {

// The messages of what could not be made; empty when every title was made.
std::vector<std::string> make_return_titles(const std::string& source_key,
                                            const std::string& return_key);

}  // namespace sales::order_returns
