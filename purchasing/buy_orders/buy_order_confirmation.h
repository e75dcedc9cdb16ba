// The supplier's confirmation of a purchase order: the date he acknowledged it (none while
// not confirmed) and a short remark. Recording it, in the installation "QUENDA_CAMBUI", also
// moves the sales-order items the order was bought for to position 1 and logs the move; all
// of it in one transaction.
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace purchasing::buy_orders {

struct Confirmation {
  std::optional<vb::DateTime> date;  // none: not confirmed
  std::string memo;                  // trimmed
};

// The order's confirmation; nothing when there is no such order.
std::optional<Confirmation> read_confirmation(db::Connection& conn, const std::string& order_key);

// Writes the date (none withdraws the confirmation) and the remark, trimmed.
void save_confirmation(db::Connection& conn, const std::string& order_key,
                       const Confirmation& confirmation, const std::string& database_upper,
                       const std::string& session_id);

}  // namespace purchasing::buy_orders
