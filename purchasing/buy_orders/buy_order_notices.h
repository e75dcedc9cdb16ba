// The CRM notices of purchase orders: high-priority private events of the day, linked to the
// order (and its supplier), owned by the system's user, whose memo ends with the system's
// signature line. The buyer is told when a confirmed order changes, when an approved or
// rejected order goes back to awaiting approval and when an approver decides; the approvers
// when an order starts waiting for them.
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace purchasing::buy_orders {

inline constexpr const char* kSystemSignature =
    "** MENSAGEM GERADA AUTOMATICAMENTE PELO SISTEMA **";
inline constexpr const char* kNoticePrefix = "VOQMARN 5.0: ATENÇÃO! ";

enum class OrderNotice { ConfirmedChange, ApprovalReset, AwaitingApproval };

// Creates the notice's event for the order shown as `number`; reminders for the confirmed
// change and the awaiting-approval notices.
void notify(db::Connection& conn, OrderNotice notice, const std::string& number,
            const std::string& order_key);

// The approval dialog's notice to the order's buyer; reminders only when asked for.
void notify_buyer(db::Connection& conn, const std::string& order_key, const std::string& subject,
                  const std::string& memo, bool reminder);

// The server's date and time as the notices write it (dd/mm/yyyy hh:nn:ss).
std::string notice_time(db::Connection& conn);

}  // namespace purchasing::buy_orders
