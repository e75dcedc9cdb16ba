// Reads and the one write of the installment due-date dialog: an order installment's share and
// payment type with its order's value, the payment types that fit a due date (any use, plus
// term use for a later date or cash use otherwise), and the new due date, its days from today
// and payment type of the installment.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace sales::order_release {

struct Installment {
  vb::Currency percentage;
  std::string order_key;
  std::string payment_type;  // empty for none
};
std::optional<Installment> installment(const std::string& seto_pkey);

// The order's value cut (not rounded) to two decimals.
vb::Currency order_value(const std::string& vivi_pkey);

// (key, name) of every payment type usable for a due date later than today (`later`) or not.
std::vector<std::pair<std::string, std::string>> payment_types_for(bool later);

// Rows changed; an empty payment type is written as none.
long save_installment(const std::string& seto_pkey, const vb::DateTime& due, long days,
                      const std::string& payment_type);

}  // namespace sales::order_release
