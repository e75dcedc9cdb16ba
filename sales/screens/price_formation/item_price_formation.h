// The price formation of the item being entered in a sales order or budget: the dialog of the
// installation (chosen by the database's name, and on "BRUNHOLT" by the product being a
// service) is filled, shown and read back. The item's formation values (the nine numbers of
// its last accepted formation) pre-fill the dialog when a net cost was remembered, and an
// accepted dialog gives them back with the price. Installations without a formation dialog
// of their own open nothing.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace sales::price_formation {

// Net cost, import factor, markup, quotation, negotiation margin and commissions 1 to 4.
using FormationValues = std::array<double, 9>;

struct ItemFormation {
  std::string product_code;  // the code shown in the order's product field
  std::string customer_key, movement_key, branch;
  std::array<double, 4> commissions{};  // the order's sellers' percentages
  FormationValues remembered{};         // the item's values; used when the net cost is above 0
};
struct FormedPrice {
  double price = 0;
  FormationValues values{};  // the remembered ones where the dialog has no field
};
// The national unit price the user accepted; nothing when he cancelled or no dialog applies.
std::optional<FormedPrice> form_item_price(const ItemFormation& item);
// The foreign-currency unit price (Tresk and Tolva installations).
std::optional<FormedPrice> form_item_price_ex(const ItemFormation& item);

// The Morvil price of an imported line, formed by the dialog without showing it, for the
// product of the key, the item's parties and its first seller's commission.
FormedPrice morvil_price(const std::string& product_key, const ItemFormation& item);

// The Quenda order entry's price: its dialog fed with the product's foreign and purchase costs
// and the order's ICMS rate; nothing when cancelled. No formation values are kept.
std::optional<double> form_quenda_item_price(const std::string& product_code, double icms_rate);

}  // namespace sales::price_formation
