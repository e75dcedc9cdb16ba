// Cls_Monetary: the daily exchange rates of foreign currencies (`Monetary_Quotation`, one rate
// per currency and day) and the recalculation of the costs of the products priced in a
// currency from its latest rate. The rate of a currency on a day is the latest one on or
// before that day.
//
// The cost recalculation hands the new costs to the products area's price updater, which
// the caller gives at construction; the core itself writes no product cost.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

// One product's new replacement cost from a currency rate.
struct QuotationCost {
  std::string Prod_Pkey;
  vb::Currency New_Cust;
};

// What the price updater is asked to apply: stamp every product with the rate's day, and
// write the costs (with their cost log under `source`) only when `update_cost`, and the price
// lists only when `update_price_lists` as well.
struct QuotationCostUpdate {
  std::vector<QuotationCost> products;
  vb::DateTime quotation_day;
  std::string source;
  bool update_cost = false;
  bool update_price_lists = false;
};

using QuotationCostUpdater = std::function<void(const QuotationCostUpdate&)>;

class Cls_Monetary {
 public:
  explicit Cls_Monetary(QuotationCostUpdater updater = {}) : updater_(std::move(updater)) {}

  // Inserts the rate of the currency for the day (stored at 00:00:00, with the server's time
  // as `moqu_regi_date`). False, with nothing written and no message, on any error, such as a
  // rate the day already has; an open transaction stays usable.
  bool Add(const std::string& sMone_Pkey, vb::DateTime dDia, vb::Currency cValor);

  // Deletes every rate of the currency dated within the day. False on any error, no message.
  bool Delete(const std::string& sMone_Pkey, vb::DateTime dDia);

  // True when the currency has a rate dated within the day.
  bool HasQuotation(const std::string& sMone_Pkey, vb::DateTime dDia);

  // The latest rate of the currency dated on or before the end of the reference day, and its
  // day in `dRET_Dia`; 0 and the empty date when there is none.
  vb::Currency GetLastQuotation(const std::string& sMone_Pkey, vb::DateTime dReferencia,
                                vb::DateTime& dRET_Dia);
  vb::Currency GetLastQuotation(const std::string& sMone_Pkey, vb::DateTime dReferencia);

  // From the currency's latest rate on or before today, the new replacement cost of every
  // product priced in it (`sWhereProduct`, a condition written by the program, narrows
  // them): rate × foreign cost cut to three decimals × (1 + nationalisation percentage cut to
  // two decimals / 100), as money, handed to the price updater with the rate's day. True when
  // done; false, with nothing changed, when the currency has no rate on or before today.
  // Without a price updater it raises std::logic_error.
  bool RecalculateCust(const std::string& sMone_Pkey, const std::string& sWhereProduct,
                       const std::string& sFonte_Alteracao, bool bSelected_Custo,
                       bool bSelected_Listas_de_Preco);

 private:
  QuotationCostUpdater updater_;
};
