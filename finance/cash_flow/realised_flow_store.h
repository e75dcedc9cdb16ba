// RealisedFlowStore: the realised cash flow's work set of one workstation in
// Report_Flow_Account_Past. A refill replaces the workstation's rows with the settlements and
// reversals of payables and receivables of a period that pass the filters, in one transaction
// that no other refill of the same workstation interleaves with; the readers give the periods,
// accounts and sums the spreadsheets are drawn from. Every list and value is bound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finance/cash_flow/synthetic_data.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance::cash_flow {

// What the realised screen collects from its filters.
struct RealisedFilter {
  vb::DateTime first_day;  // the whole first and last days are taken
  vb::DateTime last_day;
  std::vector<std::string> settlements;        // movement types counted as settlements ("BAIXA")
  std::vector<std::string> reversals;          // movement types counted as reversals ("ESTORNO")
  std::vector<std::string> series;             // outgoing fiscal series keys; empty: every series
  bool loose_titles = false;                   // with series: receivables without a series too
  std::vector<std::string> ignored_accounts;   // cash-flow accounts left out (wins)
  std::vector<std::string> included_accounts;  // cash-flow accounts taken alone
  std::vector<std::string> bank_accounts;      // bank accounts of the settlements; empty: any
  std::string branch;                          // branch code of the titles; empty: every one
  // Credit movements of the customer or supplier count once, negative, whatever their type.
  bool credits_negative = false;
};

// A cash-flow account as the spreadsheets list it.
struct FlowAccount {
  std::string key;
  std::string desc;
  std::string nature;      // "I", "D" or what the account holds
  std::string group_key;   // "XX" for an account without group
  std::string group_desc;  // "<NÃO AGRUPADO>" for an account without a group row
};

// The signed sum (settlements less reversals) of one account in one period.
struct PeriodSum {
  std::string account;
  std::string nature;
  Period period;
  vb::Currency value;
};

class RealisedFlowStore {
 public:
  RealisedFlowStore(db::Connection& conn, std::string workstation);

  // Replaces the workstation's work set; the number of rows written.
  std::int64_t refill(const RealisedFilter& filter);

  // Replaces the workstation's cost-centre rows (Report_Flow_Account_Past_Acc) with its
  // realised payable movements split by the cost-centre shares of their payables, a reversal
  // negative; a payable without shares adds none. The number of rows written.
  std::int64_t refill_cost_centre_shares();

  // The periods that hold a settlement or a reversal, oldest first.
  std::vector<Period> periods(Granularity g);
  // With `every_account`, every cash-flow account (less the ignored, or only the included);
  // otherwise the accounts the work set names. `nature` keeps one nature only when not empty.
  // Ordered by nature ("I" first), group description (accounts without group first) and
  // account description.
  std::vector<FlowAccount> accounts(bool every_account, const std::vector<std::string>& ignored,
                                    const std::vector<std::string>& included,
                                    const std::string& nature = {});
  // Settlements less reversals per account and period.
  std::vector<PeriodSum> sums(Granularity g);

  // The work set as the synthetic realised grid places it: the cash-flow accounts of the
  // branch `site` with rows, every period with a settlement or a reversal.
  SyntheticData synthetic_data(Granularity g, const std::string& site);

  // Receipts and payments per period, each settlement less its reversals, and their net.
  std::vector<ChartPeriod> chart_periods(Granularity g);

  // The caption of each bank account ("CC: 1 | AG: 1234 | BCO: 001-BANCO"), in key order.
  std::vector<std::pair<std::string, std::string>> bank_captions(
      const std::vector<std::string>& keys);

 private:
  db::Connection& conn_;
  std::string workstation_;
};

}  // namespace finance::cash_flow
