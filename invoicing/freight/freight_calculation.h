// The freight a carrier charges for a set of invoices travelling together: its region's weight
// bands, excess-weight price, minimum, ad valorem percentage and fixed value, then each of the
// carrier's extra charges, as an ordered list of charge lines and their total. Every figure is
// an exact decimal; the band and charge figures and every line count with the two decimals the
// screen shows them with, and the total is the sum of the shown two-decimal values.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace invoicing::freight {

struct Band {
  vb::Currency initial, final_weight, value;
};
struct Tax {
  std::string name;
  vb::Currency base_weight, value_per_block, percent, minimum;
};
struct Region {
  vb::Currency excess_price, minimum, adv_percent, fixed;
};
struct Line {
  std::string description;
  vb::Currency value;  // four decimals, shown with two
};

// A figure as the standard number format shows it: two decimals, halves away from zero.
vb::Currency shown(vb::Currency value);

// The charge lines for total weight `weight` and total value `value`, in their fixed order:
// the band line, the weight charge, the ad valorem, the fixed value, then each tax's lines.
std::vector<Line> Calculate_Freight(vb::Currency weight, vb::Currency value, const Region& region,
                                    const std::vector<Band>& bands, const std::vector<Tax>& taxes);

// The sum of the lines' shown two-decimal values.
vb::Currency Sum_Total(const std::vector<Line>& lines);

}  // namespace invoicing::freight
