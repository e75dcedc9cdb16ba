// The recalculation of an item's credited taxes from its movement type: the CFOP by the
// emitter's state, and the CST, base, rate and credit of ICMS, IPI, PIS and COFINS from what the
// movement type credits, falling back to the product's CST where the movement type has none.
// Quantities, prices and the item's own rates come from the stored item, never from the grid.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/ui/report_record.h"

namespace purchasing::audit {

// What the recalculation of one item reads: the stored item, its movement type and product.
struct RecalcFacts {
  std::string cfop_code, cfop_oust, cfop_ouco;  // own state, another state, abroad
  bool calc_icms = false, calc_ipi = false, calc_pis = false, calc_cofins = false;
  bool ipi_base_icms = false;
  std::string moty_icms, moty_ipi, moty_pis, moty_cofins;  // the movement type's CSTs
  std::string prod_icms, prod_ipi, prod_pis, prod_cofins;  // the product's CSTs
  std::string item_icms;                                   // the ICMS CST recorded on the document
  bool item_icms_credit = false;                           // that CST grants a credit
  double qty = 0, unit_price = 0;
  double icms_rate = 0, icms_reduction = 0, ipi_rate = 0, ipi_value = 0;
  double pis_rate = 0, cofins_rate = 0;
};

// The document's items by key; items whose movement type or product is gone are left out.
std::map<std::string, RecalcFacts> read_recalc_facts(const std::string& fiin_pkey);
// The same, each item's key (trimmed) and facts handed to `item` as they arrive, in no set
// order, while the server reads the next ones.
void read_recalc_facts(const std::string& fiin_pkey,
                       const std::function<void(const std::string&, const RecalcFacts&)>& item);

struct RecalcOptions {
  bool icms = false, ipi = false, pis = false, cofins = false;
  std::string branch_state;   // the state of the branch the user works at
  std::string emitter_state;  // "EX" abroad
  bool simples = false;       // the emitter is under the Simples Nacional
  double simples_rate = 0;    // the rate it transfers, cut to two decimals
};

// Rewrites the row's CFOP and the chosen taxes' cells (values; CFOP and CST captions too).
void recalculate_row(ui::ReportRecord& record, const RecalcFacts& facts,
                     const RecalcOptions& options);

}  // namespace purchasing::audit
