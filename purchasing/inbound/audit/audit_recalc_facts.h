// What the recalculation of an inbound document's credited taxes reads of each item: the
// stored item, its movement type and product; and the options it is run with.
#pragma once

#include <functional>
#include <map>
#include <string>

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

}  // namespace purchasing::audit
