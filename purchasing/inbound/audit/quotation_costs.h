// The cost recalculation after a new exchange rate: Cls_Monetary works out each product's new
// replacement cost, and the product price list writes them (the quotation day always, the
// costs with their log only when asked) inside one transaction.
#pragma once

#include <string>

namespace purchasing::quotations {

enum class CostRecalculation { Done, NoRate, Failed };

// Recalculates the costs of the goods priced in the currency from its latest rate on or before
// today. With `update_cost` false nothing is written.
CostRecalculation recalculate_costs(const std::string& currency, const std::string& source,
                                    bool update_cost);

}  // namespace purchasing::quotations
