// The last step of the sale-price dialogs: a net price grossed up so that the price carries
// its taxes, in cents. Taxes of 100 % or more leave no price: the user is told and nothing
// comes back, so the dialog keeps the price it showed.
#pragma once

#include <optional>

namespace sales::price_formation {

// The net price raised by a margin on the cost, in cents.
double net_price(double cost, double margin_percent);
// net / (1 − taxes / 100) in cents; nothing, with the message shown, when taxes reach 100 %.
std::optional<double> grossed_up(double net, double taxes_percent);

}  // namespace sales::price_formation
