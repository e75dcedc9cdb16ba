// What the inbound document's calculations read from the database: the branch's PIS and COFINS
// credit rules, each item's movement-type credit switches and cost formula, the net entry cost
// setting and the issuer's state. Every key is a parameter; nothing is written. A calculation
// makes one InboundTaxReads and reads each movement type once through it.
#pragma once

#include <map>
#include <string>

namespace purchasing::inbound {

// The `Site` row's credit rules; all off and rates 0 when the branch has no row.
struct BranchCredits {
  bool credit_pis = false;     // site_aproveita_cred_pis
  bool credit_cofins = false;  // site_aproveita_cred_cofins
  double pis_rate = 0;         // site_aliquota_pis, percent
  double cofins_rate = 0;      // site_aliquota_cofins, percent
};

// The columns of a `Moviment_Type` row the calculations use.
struct InboundMovementType {
  bool found = false;
  bool calc_pis = false;     // moty_calc_pis; Null counts as no
  bool calc_cofins = false;  // moty_calc_cofins
  std::string cost_formula;  // moty_mov_custo_formula trimmed and upper-cased; "" for none
};

class InboundTaxReads {
 public:
  BranchCredits branch_credits(const std::string& site_code);
  // Read once per key and kept for the life of this object.
  const InboundMovementType& movement_type(const std::string& moty_pkey);
  // The setting "CUSTO_LIQUIDO_ENTRADA" is "1": entry costs are net of the tax credits.
  bool net_entry_cost();
  // The issuer's state, trimmed and upper-cased: `dist_stat` of the supplier or `cust_stat` of
  // the customer whose key is the company code followed by `code`; "" when there is none.
  std::string issuer_state(bool supplier, const std::string& code);

 private:
  std::map<std::string, InboundMovementType> types_;
};

}  // namespace purchasing::inbound
