// Cls_Comission: the rule that turns a sale's average discount into its real commission base,
// the share (in percent) of the normal base that still applies at that discount, taken from the
// discount brackets of `Comission_Table_Discount`. The bracket with the largest discount not
// above the average discount (rounded to two decimals, halves away from zero) wins; below every
// bracket the full base of 100 applies. A bracket without a discount sorts first and ends the
// scan, so such a table always gives 100. Reads only; keeps no state between calls.
#pragma once

#include <span>
#include <vector>

class Cls_Comission {
 public:
  // The commission base in percent for the average discount in percent (7.5 is 7.5 %).
  // `dDesconto_Medio` is left unchanged. A failing read, or a bracket that applies with no
  // commission base, raises to the caller.
  double Get_Base_Real_Comissao(double& dDesconto_Medio);

  // The commission base of each average discount, reading the brackets once: what a
  // conversion of many order lines uses.
  std::vector<double> bases_for(std::span<const double> discounts);
};
