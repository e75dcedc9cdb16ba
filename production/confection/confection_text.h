// How the confection wizard reads and writes the numbers it keeps in its fields: a field's
// text read as SqlNumber with two decimals reads it (every typed decimal kept under the
// regional comma), the named formats write it.
#pragma once

#include <string>

#include "platform/vb/currency.h"

namespace production::confection {

double number_of(const std::string& text);
// The text converts to a number under the regional settings; an empty text does not.
bool is_number(const std::string& text);
std::string standard(double value);  // "STANDARD": 1.234,50
std::string three(double value);     // "#0.000": 2,500
std::string five(double value);      // "#0.00000": 1,50000
std::string whole(double value);     // "0": 3
std::string plain(double value);     // the number's own text: 31,2
std::string plain(vb::Currency value);
// The money a field shows, to its four decimals.
vb::Currency money_of_text(const std::string& text);

// How many pieces a centre-to-centre spacing gives over a span: the quotient raised to the
// next whole number when it has a fraction, worked out in decimal (1,1 over 0,1 is 11).
long centre_count(double span, double spacing);
// A sale price: the final cost marked up by the margin in percent, exact to four decimals.
vb::Currency sale_price(vb::Currency final_cost, double margin);

}  // namespace production::confection
