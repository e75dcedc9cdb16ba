// CostCentreFlowStore: where the payables of one cost centre went in a period, by cash-flow group
// and account. A payable movement counts once for each share of its title on the centre or on a
// centre below it in the dotted classification (1.1 takes 1.1 and 1.1.2, never 1.10), weighted
// by the share's percentage, reversals negative; settled mode counts settlements by their date,
// issued mode issues by the title's issue date. In the installation whose payroll lives in the
// database (setting "FLUXO_CAIXA_BANCO_FOLHA"), the payroll and FGTS events of the centre's
// employees are added. Every value is bound.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::cash_flow {

// The cost centre, period and mode of one analysis.
struct CostCentreQuery {
  std::string centre;          // acco_pkey
  std::string classification;  // empty: the centre alone
  vb::DateTime from;
  vb::DateTime to;  // the whole day is taken
  bool settled = true;
};

// A cash-flow account of the summary, with its group ("XX" for an account without group).
struct CentreFlowLine {
  std::string group_key;
  std::string group_desc;
  std::string account_key;
  std::string account_desc;
  vb::Currency total;
};

// One share of one payable movement.
struct CentreFlowMovement {
  vb::DateTime date;  // movement date (settled) or issue date (issued)
  vb::DateTime due;
  std::string supplier;
  std::string centre;
  std::string account;
  std::string document;
  std::string description;
  vb::Currency share;
  std::string group;
  std::string title_key;
};

class CostCentreFlowStore {
 public:
  // Ordered by group description and account description.
  std::vector<CentreFlowLine> summary(const CostCentreQuery& q);
  // Narrowed to a group and an account when their keys are not empty; ordered by centre,
  // group and account.
  std::vector<CentreFlowMovement> movements(const CostCentreQuery& q, const std::string& group,
                                            const std::string& account);
  // "CLASSIFICAÇÃO - DESCRIÇÃO" of the centre (its code when it has no classification); "" when
  // there is none.
  std::string centre_label(const std::string& centre);
};

}  // namespace finance::cash_flow
