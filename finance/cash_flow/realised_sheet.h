// The realised cash-flow spreadsheets, built as data before a grid shows them: one figure column
// per period with movement, then "TOTAL", "MÉDIA" and "%"; rows of balances, sides, groups and
// accounts with the row kind and key the grid keeps in its hidden cells. Model 1 gives the bank
// balances before and after each period, credits and debits by group and account and the result,
// with percentage columns over each side or over the credits; model 2 details the expense groups
// and sums the entries and the exits. Amounts are cut to whole cents, never rounded.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "finance/cash_flow/realised_flow_store.h"
#include "platform/vb/currency.h"
#include "platform/vb/variant.h"

namespace finance::cash_flow {

// The look of a row (its bold and background colours come from it).
enum class RowStyle {
  Balance,
  Credits,
  Debits,
  Result,
  BankAccount,
  GroupIn,
  GroupOut,
  AccountIn,
  AccountOut,
  Entries,  // model 2's ENTRADAS
  Exits,    // model 2's SAÍDAS
};

enum class ColumnKind { Period, PeriodShare, Total, Average, Share };

struct SheetColumn {
  ColumnKind kind;
  std::string caption;
  int width;
};

struct SheetCell {
  vb::Variant value;    // Empty, a Currency, or the share's text
  std::string caption;  // what the cell shows
};

struct SheetRow {
  std::string caption;    // item 5
  std::string group_key;  // item 2
  std::string key;        // item 3: account or bank-account key, or a fixed word
  std::string kind;       // item 4: "SA", "SP", "I", "D", "R"
  int parent = -1;        // index of the parent row, -1 at the top level
  RowStyle style = RowStyle::AccountOut;
  std::vector<SheetCell> cells;  // one per figure column
};

struct Sheet {
  std::vector<SheetColumn> columns;  // the figure columns; item index = 6 + position
  std::vector<SheetRow> rows;        // display order, parents before their children
  int period_count = 0;
  // The first row of each key and the first column of each caption, for the cell look-up.
  std::map<std::string, int> row_of_key;
  std::map<std::string, int> column_of_caption;
};

// "dd/MM/yyyy", "MM/yyyy" or "yyyy": the caption of a period column and the text it is found by.
std::string period_caption(const Period& p);

// The value cut to whole cents: 12.349 gives 12.34, -12.349 gives -12.34.
vb::Currency cut_to_cents(vb::Currency value);

// The view codes of the realised screen: 0-3 by day, 4-7 by month, 8-11 by year; 1, 5 and 9
// are model 2; 2, 3, 6, 7, 10 and 11 have a "%" column after each period, 3, 7 and 11 over the
// credits.
Granularity granularity_of(int code);
bool is_model2(int code);
bool has_period_shares(int code);
bool shares_over_credits(int code);

// The data a spreadsheet is drawn from.
struct SheetSource {
  std::vector<Period> periods;
  std::vector<FlowAccount> accounts;
  std::vector<PeriodSum> sums;
  std::vector<std::pair<std::string, std::string>> banks;  // key, caption
  // The reconciled balance of a bank account at the end of a day.
  std::function<vb::Currency(const std::string& bank, const vb::DateTime& day)> balance;
};

Sheet build_model1(int code, const SheetSource& source);
Sheet build_model2(int code, const SheetSource& source);

// The cell of `key` in the period's column: row and column positions (column from 0 among the
// figure columns); false when either is missing.
bool locate_cell(const Sheet& sheet, const Period& period, const std::string& key, int& row,
                 int& column);

}  // namespace finance::cash_flow
