// The synthetic cash-flow grids of the planning screen, projected and realised: one column per
// day or month with amounts, a receipts block and a disbursements block (open purchase orders
// apart, in the projected grid), optionally by cash-flow group with group sub-totals, block
// sub-totals, a grand total per period, the projected bank balance, a total per row and
// optionally a percentage column after each period. Amounts are written in the regional
// standard format and every sum adds the two-decimal values shown.
#pragma once

#include <string>
#include <vector>

#include "finance/cash_flow/flow_period.h"
#include "finance/cash_flow/synthetic_data.h"
#include "platform/vb/currency.h"

namespace ui {
class FlexGrid;
}

namespace finance::cash_flow {

// A bank account that opens the projected grid by groups: its caption and opening balance.
struct OpeningAccount {
  std::string caption;
  vb::Currency balance;
};

struct SyntheticOptions {
  Granularity granularity = Granularity::Day;
  bool groups = false;
  bool purchase_orders = false;
  bool percentages = false;
  bool percentages_over_credits = false;
  bool realised = false;
};

void build_synthetic_grid(ui::FlexGrid& grid, const SyntheticData& data,
                          const SyntheticOptions& options);

// The projected grid by groups as a statement: the analysed accounts' opening balance and the
// entries by group under "(+) INGRESSOS", purchase orders and the disbursements by group under
// "(-) DESEMBOLSOS", a summary and the grand total, each period's close opening the next.
void build_groups_grid(ui::FlexGrid& grid, const SyntheticData& data, Granularity g,
                       bool purchase_orders, const std::vector<OpeningAccount>& accounts);

// Puts after each period column the share of each value in its block's sub-total (rows 1 to
// `receipts_total` and below it to `disbursements_total`), or for disbursements in the
// receipts' sub-total when `divisor_row` is that row (-1: their own), with the grand total's
// share of the receipts in the row after the disbursements' sub-total.
void insert_percentage_columns(ui::FlexGrid& grid, int receipts_total, int disbursements_total,
                               int divisor_row);

}  // namespace finance::cash_flow
