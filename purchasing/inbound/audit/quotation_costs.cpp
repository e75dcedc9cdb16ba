#include "purchasing/inbound/audit/quotation_costs.h"

#include "core/data/marn_generic_transaction.h"
#include "core/money/Cls_Monetary.h"
#include "products/pricing/Cls_Product_Price.h"

namespace purchasing::quotations {

CostRecalculation recalculate_costs(const std::string& currency, const std::string& source,
                                    bool update_cost) {
  // Declining the recalculation leaves the products as they were: their quotation day names
  // the rate their cost was worked out from, so it is not moved without the cost.
  if (!update_cost) return CostRecalculation::Done;
  products::Cls_Product_Price prices;
  Cls_Monetary monetary([&prices](const QuotationCostUpdate& u) {
    prices.Quotation_Date(u.quotation_day);
    for (const QuotationCost& p : u.products)
      prices.AddProduct(p.Prod_Pkey, p.New_Cust, 0, "", u.update_cost, u.update_price_lists);
    prices.UpdatePrice(true, u.source);
  });
  bool had_rate = true;
  const bool saved = Marn_Generic::DoTransaction(
      [&] { had_rate = monetary.RecalculateCust(currency, "", source, true, false); },
      "frmQuotation.RecalculateCust()");
  if (saved) prices.ShowPendingWarnings();
  if (!saved) return CostRecalculation::Failed;
  return had_rate ? CostRecalculation::Done : CostRecalculation::NoRate;
}

}  // namespace purchasing::quotations
