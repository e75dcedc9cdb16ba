// Cls_Payment: takes the payment of one amount at a cash desk and hands it back as cash-desk
// payments appended to (or, through the payment-option dialog, replacing) the caller's list. It
// writes nothing; every call needs the cash desk's key first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "sales/sell_orders/sell_order_records.h"

namespace finance {

using CashDeskPayments = std::vector<std::shared_ptr<Cls_CashDesk_Payment>>;

// The payment-option dialog as the cash-desk area installs it: shows `payments` for `amount`
// and answers the confirmed payments, or nothing when the operator gave up; the wait window,
// when one is shown, is kept out of its way.
using PaymentOptionEntry =
    std::function<std::optional<CashDeskPayments>(vb::Currency amount, const CashDeskPayments&)>;
PaymentOptionEntry& payment_option_entry();

class Cls_Payment {
 public:
  void CashDesk_Pkey(const std::string& key) { cashdesk_ = key; }

  // One cash payment of the whole amount, of the first payment type marked as money; false,
  // adding nothing, when there is none.
  bool SetPayment_Money(vb::Currency amount, CashDeskPayments& payments);
  // The payment-option dialog; true when confirmed, `payments` then being its list.
  bool ShowPayment_SellOrder(vb::Currency amount, CashDeskPayments& payments);

  vb::Currency Money() const { return {}; }
  vb::Currency Check() const { return {}; }

 private:
  void require_cashdesk(const char* member) const;
  std::string cashdesk_;
};

}  // namespace finance
