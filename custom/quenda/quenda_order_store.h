// The Quenda order entry's own reads and writes: the commission issuer's installments of a
// budget or order, the seller split of a budget, the consignment price reset of movement 0072,
// and the few registers its checks read. Every value travels as a parameter; each write is
// one transaction (joining the caller's when one is open).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data/carried_read.h"
#include "custom/quenda/quenda_seller_store.h"
#include "platform/vb/currency.h"

namespace custom::quenda::store {

// One installment owed to the commission issuer: days after the sale, percentage of the
// commission and payment type (three characters, empty for none).
struct IssuerInstallment {
  int days = 0;
  double percent = 0;
  std::string payment_type;
};

// The issuer installments of a budget (type 1) or order (type 2), in the order stored.
std::vector<IssuerInstallment> issuer_installments(long type, const std::string& key);
// Replaces them by `rows` (none: the document keeps none).
void save_issuer_installments(long type, const std::string& key,
                              const std::vector<IssuerInstallment>& rows);
// The purchase price (`prod_buy__pric`) of each product of the list that has one, by the
// lower-cased key, in one read.
std::map<std::string, vb::Currency> purchase_prices(const std::vector<std::string>& product_keys);
// How many receivables the order already has (its issuer installments are then fixed).
long order_receivable_count(const std::string& order_key);

// Rebuilds the budget's rows of QUENDA_Sell_Order_Budget_Seller from the stored budget and
// its items: the first seller, the budget's second seller and each item's own second seller,
// with their share of the value before discount and their split percentage.
void save_budget_seller_split(const std::string& budget_key);

// One new sale price of the consignment reset, as logged.
struct ConsignmentPrice {
  std::string product;
  int list = 1;
  double price = 0, markup = 0;
};
// Lists 1 to 3 of each product become its purchase price times the consignment supplier's
// markups (those above 0), to cents, each change logged; one transaction. Products repeated
// are reset once. What was written, in product order.
std::vector<ConsignmentPrice> reset_consignment_prices(const std::vector<std::string>& products);

// The checks' registers.
bool has_crm_profile(const std::string& customer_key);
std::string product_type(const std::string& product_key);
// The product's purchase cost (0 for none): the price of a consignment's items.
double purchase_cost(const std::string& product_key);
// The delivery days an order position proposes (`sopo_entrega_padrao`) and a product's own
// (`prext_numeric_01`, to two decimals), in one read; 0 for none.
struct DeliveryDays {
  double position = 0, product = 0;
};
DeliveryDays delivery_days(const std::string& position_key, const std::string& product_key);
// Items of the product in confirmed purchase orders whose number begins with the sales order's.
long confirmed_purchase_items(const std::string& order_key, const std::string& product_key);
// A product's code and level-3 family, trimmed; none for an unknown key.
struct ProductCodeFamily {
  std::string code, family;
};
std::optional<ProductCodeFamily> product_code_family(const std::string& product_key);
// The seller the user is (its key is the user's employee key) and the user's level.
struct UserSeller {
  std::string seller_key;
  int level = 0;
};
std::optional<UserSeller> user_seller(const std::string& user_key);
// The default branch of the user bound to the seller (empty when none).
std::string seller_user_branch(const std::string& seller_key);

// A product's line: `bound` when the line is enabled for some branches only, `served` when the
// branch given is one of them. Id 0: the product has no line.
struct ProductLine {
  long id = 0;
  std::string name;
  bool bound = false, served = false;
  bool needs_second_seller() const { return id != 0 && bound && !served; }
};
// `chosen_line`, when not 0, stands for the product's own line (one chosen but not yet stored).
ProductLine product_line(const std::string& product_key, const std::string& site,
                         long chosen_line = 0);
// The name of the branch's default line; the branch's alias when it has none.
std::string branch_line_name(const std::string& site);
// The second seller and share each product line of a stored budget carries (from the first of
// its items, in the budget's order), as stored.
struct LineSeller {
  std::string seller;
  double share = 0;
};
std::map<long, LineSeller> budget_line_sellers(const std::string& budget_key);

// What a customer picked warns of, in one read: whether it has its CRM profile; a budget of
// it in negotiation (position "01006") of another branch than `site`, and, with `budget`, one
// of that branch other than `except_key` (the first found of each); with `credits`, the open
// value of the payables of pending customer credits (cash-flow account "010010093") to the
// supplier of its document number (0 without a document number).
struct NegotiationBudget {
  std::string number, branch_alias, seller_alias;
};
struct CustomerWarnings {
  bool crm_profile = false;
  std::optional<NegotiationBudget> other_branch, same_branch;
  double pending_credits = 0;
};
CustomerWarnings customer_warnings(const std::string& customer_key, const std::string& site,
                                   bool budget, const std::string& except_key, bool credits);
// The same read for the customer pick's statement to carry, handing what it read to `take`;
// with `sellers`, it also reads the customer's sellers as customer_sellers_read does and hands
// them to `sellers` (a customer of that key not found: neither is called).
core::CarriedRead customer_warnings_read(
    const std::string& customer_key, const std::string& site, bool budget,
    const std::string& except_key, bool credits, std::function<void(const CustomerWarnings&)> take,
    std::function<void(const std::array<CustomerSeller, 2>&)> sellers = {});

// The header values of a stored document this variant shows besides the standard ones.
struct HeaderShares {
  double seller1 = 0, seller2 = 0;  // participations as stored (scaled by the issuer's share)
  std::string issuer;               // customer key of the commission issuer, empty for none
  double issuer_percent = 0;
};
HeaderShares header_shares(long type, const std::string& key);

}  // namespace custom::quenda::store
