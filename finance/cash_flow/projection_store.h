// ProjectionStore: the projected cash flow of one workstation for a period. The workstation's
// view VW_Report_Flow_Account_<workstation> unites what is still to come in and go out (open
// receivables and payables, pending transfers, and on request open purchase and sales orders and
// cheques in custody); a run rewrites the workstation's rows of Report_Flow_Account from it in
// date order, the largest outflow of a day first, with an opening balance and a running balance,
// leaving out titles whose position keeps them out of the cash flow. The view, the deletion and
// the rows are one transaction: a run that fails leaves the previous rows whole. The view
// definition cannot take parameters: every value in it is written by the literal routine.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "finance/cash_flow/synthetic_data.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance::cash_flow {

inline constexpr const char* kManualBalance = "SALDO MANUAL";
// The system's cash-flow account of the cheques in custody.
inline constexpr const char* kCustodyAccount = "#0000#001";

struct ProjectionFilter {
  vb::DateTime first_day;
  vb::DateTime last_day;  // the whole last day is taken
  // Bank accounts whose balance opens the flow; "SALDO MANUAL" first: the typed balance.
  std::vector<std::string> analysed_accounts;
  bool buy_orders = false;
  bool sell_orders = false;
  std::vector<std::string> series;             // receivables of these outgoing series; empty: any
  bool loose_titles = false;                   // with series: receivables without a document too
  std::vector<std::string> ignored_accounts;   // cash-flow accounts left out (wins)
  std::vector<std::string> included_accounts;  // cash-flow accounts kept alone
  std::string branch;                          // empty: every branch
  bool cheques = false;                        // cheques in custody
  std::string position;            // title position key; "<" titles without one; empty: any
  bool predicted_balance = false;  // total balances, else reconciled ones
  vb::Currency manual_balance;
};

// A projected amount as the run writes it.
struct ProjectedItem {
  int order = 0;  // position in the view's order, from 1; left-out rows keep theirs
  std::string key;
  vb::DateTime due;
  vb::Currency value;
  std::string account;
  std::string kind;  // "R", "P", "C", "V" or "H"
  std::string document;
  std::string description;
};

// What the run tells the screen while it goes.
struct ProjectionProgress {
  std::function<void(int expected)> expected;
  std::function<void(const std::string& balance)> opening_balance;  // "N/A" without accounts
  std::function<void(const ProjectedItem& item, int percent)> row;
};

class ProjectionStore {
 public:
  ProjectionStore(db::Connection& conn, std::string workstation);

  // The candidates of the period without the other filters; what the progress runs to.
  long long estimate(const ProjectionFilter& f);
  // Rebuilds the workstation's rows; false when the period gives nothing to project (the
  // rows and the view are left as they were; the caller tells the user).
  bool run(const ProjectionFilter& f, const ProjectionProgress& progress = {});

  // The workstation's rows as the synthetic grid places them.
  SyntheticData synthetic_data(Granularity g, bool purchase_orders);

  // A row of the analytic daily grid, in the run's order.
  struct AnalyticRow {
    vb::DateTime due;
    std::string account, document, party, nature, key;
    vb::Currency value, balance;
  };
  std::vector<AnalyticRow> analytic_rows();
  // Receipts (positive amounts) or disbursements (negative ones) of the whole days from..to.
  vb::Currency window_sum(const vb::DateTime& from, const vb::DateTime& to, bool receipts);

  // The periods of the workstation's rows with their receipts, payments, net and closing balance.
  std::vector<ChartPeriod> chart_periods(Granularity g);

  std::string view_name() const;
  // The CREATE VIEW statement of the filter, every value a literal.
  std::string view_statement(const ProjectionFilter& f) const;

 private:
  vb::Currency opening_balance(const ProjectionFilter& f);

  db::Connection& conn_;
  std::string workstation_;
};

}  // namespace finance::cash_flow
