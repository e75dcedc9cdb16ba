// The reads of the counter sale's closing dialog: the instalment conditions and their days, the
// active sellers, the payment types a customer may pay with, the card split of a payment type,
// a saved order's instalments and the customer facts the closing checks. Nothing is written.
// Every value is bound.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/sell_orders/sell_order_records.h"

namespace sales::counter_sale {

// The instalment conditions by description; the active sellers by alias.
std::vector<Entry> closing_conditions();
std::vector<Entry> closing_sellers();

// The payment types a closing line may take: the active types of receipt use 1 or 3 for cash
// lines, of use 1 or 2 for term lines and the division (an inactive type is never offered). With a
// customer chosen, the customer's own list when he has one, and for the consumer only the types for
// consumer use.
std::vector<Entry> closing_payment_types(bool term, const std::string& customer_key, bool consumer);

bool payment_type_is_card(const std::string& key);

// The card split of a payment of `amount` in the type `key` (shares cut to two decimals, the
// last line taking the rest, due the server date plus each line's days); none when the type
// has no split lines.
std::shared_ptr<Cls_CashDesk_Payment> payment_type_split(const std::string& key,
                                                         vb::Currency amount, vb::DateTime today);

// The card dialog's lists: brands by description, administrators by trade name.
std::vector<Entry> card_brands();
std::vector<Entry> card_managers();
// A card payment type: its name, clearing days (two decimals, halves to even), its own brand
// and its fixed instalment plan (share and days of each line, in sequence), empty when free.
struct CardPlanLine {
  double percent = 0;
  int days = 0;
};
struct CardPlan {
  std::string name, brand;
  int clearing_days = 0;
  std::vector<CardPlanLine> lines;
};
CardPlan card_plan(const std::string& acpa);
// The instalment restrictions of a type and brand; with `count`, those allowing that count.
long card_restrictions(const std::string& acpa, const std::string& brand, std::optional<int> count);

// One saved instalment of an order, with its card record when it has split rows.
struct SavedInstalment {
  int days = 0;
  vb::Currency amount;
  double percent = 0;
  std::string payment_type, payment_name;
  std::shared_ptr<Cls_CashDesk_Payment> card;
};
std::vector<SavedInstalment> saved_instalments(const std::string& order_key, vb::DateTime today);

// A customer by key, for the closing's customer field: none when not found or, with
// `seller_employee` given, when the customer belongs to another seller.
struct ClosingCustomer {
  std::string code, name, phone, condition;
};
std::optional<ClosingCustomer> closing_customer(const std::string& key, bool restricted,
                                                const std::string& seller_employee);

// The overdue-titles rule of the customer's credit control; none when it has no row.
struct OverdueRule {
  bool block = false;
  long days = 0;
  std::optional<bool> release_cash;
};
std::optional<OverdueRule> overdue_rule(const std::string& customer_key);
bool movement_is_sale(const std::string& movement_key);

// What the closing asks of the finance area, which builds after this one: the rebate share of
// a card payment, the customer's pending titles and whether he has titles overdue by `days`.
// Left empty, the rebate is the whole amount and no credit or overdue check is made.
struct ClosingFinanceServices {
  std::function<double(const std::string& acpa, const std::string& brand, int count)>
      rebate_percent;
  std::function<vb::Currency(const std::string& customer_key)> pending_titles;
  std::function<bool(const std::string& customer_key, long days)> has_overdue_titles;
};
ClosingFinanceServices& closing_finance_services();

}  // namespace sales::counter_sale
