// The last step of the sale-price dialogs: a net price grossed up so that the price carries
// its taxes, in cents. Taxes of 100 % or more leave no price: the user is told and nothing
// comes back, so the dialog keeps the price it showed.
#pragma once

#include <optional>
#include <string>

namespace sales::price_formation {

// Whether percentages summing to `percent` leave a share of the price: the sum is taken at six
// decimals, so that 18 + 82 counts as the whole price and not a hair below it.
bool below_whole(double percent);
// The net price raised by a margin on the cost, in cents.
double net_price(double cost, double margin_percent);
// net / (1 − taxes / 100) in cents; nothing, with the message shown, when taxes reach 100 %.
std::optional<double> grossed_up(double net, double taxes_percent);
// amount / (1 − shares / 100) in cents, the negotiation margin and the commissions being shares
// of the price; nothing, with the message shown, when together they reach 100 %.
std::optional<double> over_shares(double amount, double shares_percent);
// Tells the user why no price could be formed: "<reason>; não é possível formar o preço de
// venda."
void refuse_price(const std::string& reason);

}  // namespace sales::price_formation
