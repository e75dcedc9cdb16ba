// What the classified receipt dialog reads: the payment types a receipt may be split among,
// the financial codes of a discount, one payment type's cheque and clearing rules, and the
// payment type of a sales-order instalment.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace finance::cheques {

struct ReceiptPaymentType {
  std::string key, name;
};
// The payment types of receipts outside the portfolio and bank collection, for any or for
// spot instalments, by name.
std::vector<ReceiptPaymentType> receipt_payment_types();

struct DiscountCode {
  std::string key, code, desc;
};
// The active financial codes that lower the net value without settling, by description.
std::vector<DiscountCode> discount_codes();

struct PaymentTypeRules {
  std::string name;
  bool at_sight = false, post_dated = false;  // a cheque at sight is tested first
  long clearing_days = 0;                     // 0 unless the type embeds its clearing days
};
std::optional<PaymentTypeRules> payment_type_rules(const std::string& acpa_pkey);

// The payment type of the instalment, empty when none.
std::string instalment_payment_type(const std::string& seto_pkey);

}  // namespace finance::cheques
