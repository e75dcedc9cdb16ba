// The average-cost reset: for each product, the whole balance of the warehouse leaves at its
// average cost and comes back at the new cost (one unit in and out when there is none), so the
// balance stays and the average restarts from the new cost. The whole run is one transaction:
// a product the engine cannot post undoes every product of the run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace stock::costs {

enum class CostSource { LastInvoice, Replacement, Inventory };

struct ResetRequest {
  CostSource source = CostSource::LastInvoice;
  bool recompute = false;   // the invoice item's cost recomputed from its values
  bool deduct_icms = true;  // with the recomputed cost
  std::string inve_pkey;
  std::string prod_code;  // one product by code; empty: all stock products
  bool ignore_assembled = true;
  bool update_replacement = false;  // only with the last invoice
  std::string almx_pkey, moty_entrada, moty_saida;
  vb::DateTime kardex_date;  // when the movements are dated
  std::string documento, memo;
  vb::DateTime server_now;  // for the replacement-cost text
};

struct ResetProduct {
  std::string prod_pkey, prod_desc;
  db::Value inventory_cost;
};

// The products the run goes through, in key order.
std::vector<ResetProduct> products_to_reset(const ResetRequest& r);
// The chosen day at 23:59:58, or now (whole seconds) when the day is today.
vb::DateTime kardex_date_for(const vb::DateTime& chosen, const vb::DateTime& server_now);

struct ResetOutcome {
  int reset = 0;    // products given the new cost
  int skipped = 0;  // products with a negative balance at the date
};
// Raises, with nothing kept, when a movement posts no kardex row. `progress` gets the 1-based
// position and the description of the product about to be done.
ResetOutcome run_reset(const ResetRequest& r, const std::vector<ResetProduct>& products,
                       const std::function<void(int, const std::string&)>& progress);

}  // namespace stock::costs
