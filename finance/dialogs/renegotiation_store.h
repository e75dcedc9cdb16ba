// What the renegotiation dialog reads: the codes flagged for renegotiation or issue, the
// portfolio positions and payment types it offers, each old title's net value, cash-flow
// account, party and branch, and the cost-centre shares of old payables. The link rows it
// writes are the portfolio store's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace finance::dialogs {

struct RenegotiationCode {
  std::string code, description;
  bool renegotiation = false, issue = false;
};
// Every code flagged for renegotiation or issue, in key order.
std::vector<RenegotiationCode> renegotiation_dialog_codes();

// "code - description" of every portfolio position, in key order.
std::vector<std::string> position_entries();
// "code - name" of every payment type, by code.
std::vector<std::string> payment_type_entries();

struct RenegotiatedTitle {
  vb::Currency net;            // four decimals
  std::string cash_flow_code;  // characters 6 to 9 of the cash-flow key
  std::string cash_flow_desc;  // of the company's account of that code
  std::string party;           // customer or supplier key
  std::string party_text;      // "code - alias (name)"; empty without the party's row
  std::string site;
};
// Nature 1 payable, 2 receivable; none when the title does not exist.
std::optional<RenegotiatedTitle> renegotiated_title(int nature, const std::string& key);

struct CostCentreShare {
  std::string cost_centre;
  double percent = 0;
};
// The shares of a payable, in key order.
std::vector<CostCentreShare> payable_shares(const std::string& key);
// The cost centre's description; empty when none.
std::string cost_centre_description(const std::string& key);

}  // namespace finance::dialogs
