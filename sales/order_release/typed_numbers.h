// Numbers as the order screens read what a user typed or a cell shows: the right-most "," or
// "." is the decimal mark, other separators are dropped, and the decimals are cut (never
// rounded) to two, whatever the workstation's decimal mark ("2,349" is 2.34).
#pragma once

#include <string>

#include "platform/vb/currency.h"

namespace sales::order_release {

// Number text with a decimal point and exactly two decimals ("2.34", "-1.00").
std::string cut_two_decimals(const std::string& text);
vb::Currency cut_two_decimals_value(const std::string& text);

}  // namespace sales::order_release
