// The movements that settle a receivable title, shared by the invoicing run and the voucher
// billing: a title movement of a finance type, the payment type's fee on a title, and the
// settlement of a title for its net value, through a reconciled credit of the workstation's
// cash account when the finance type moves the bank. Everything runs on the connection given,
// inside the caller's transaction; a failure raises RunStop with the caller's message.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace invoicing {

// A title movement of a receivable; false when the finance type is empty or the post fails.
bool post_title_movement(db::Connection& conn, const std::string& title, const std::string& mofi,
                         vb::Currency value, const std::string& memo, const std::string& bank_move);

// The fee of the payment type (`rate` per cent of `value`, to the cent, ties to even) posted
// on the title; gives the title's net value after it, or `value` when there is no fee type.
vb::Currency post_title_fee(db::Connection& conn, const std::string& title, vb::Currency value,
                            const std::string& fee_type, vb::Currency rate, const char* failure);

// The bank account of this workstation's cash desk, else of the desk without a workstation.
std::string cash_bank_account(db::Connection& conn);

// Links the cheque to the receivable title it pays (one link per pair).
void link_title_cheque(db::Connection& conn, const std::string& cheque, const std::string& title);

// What a payment type gives the titles it pays: its name, cash flow and fee.
struct TitlePaymentType {
  std::string name, cafl, fee_type;
  vb::Currency fee_rate;  // cut to the cent
};
TitlePaymentType title_payment_type(db::Connection& conn, const std::string& key);

// Records that `new_title`, paid at sight, replaces `old_title` (the renegotiation row).
void record_renegotiation(db::Connection& conn, const std::string& new_title,
                          const std::string& old_title);
// Writes off the replaced title for `value` with the renegotiation finance type; false when
// there is none or the post fails.
bool write_off_renegotiated(db::Connection& conn, const std::string& title, vb::Currency value);

struct SettleFailure {
  const char* settlement;
  const char* bank;
};

// Settles the title for `net` with the finance type `mofi`: the plain movement, or a
// reconciled credit of the cash account followed by the movement linked to it when the type
// moves the bank.
void settle_title(db::Connection& conn, const std::string& title, vb::Currency net,
                  const std::string& mofi, const std::string& bank_history, SettleFailure failure);

}  // namespace invoicing
