/*
 * Builds the realised-flow spreadsheets in memory from accounts, periods and sums. Model 1 shows
 * receipts, disbursements, their result and optional bank balances; model 2 shows disbursements by
 * group, with receipts as a single line. Both add the columns first, build a tree of nodes,
 * flatten it into rows linked by parent index, and then place the sums through the caption and key
 * maps. The closing steps depend on their order: totals, captions, averages, shares, each reading
 * cells the previous one left.
 */
#include "finance/cash_flow/realised_sheet.h"

#include <fmt/format.h>

#include "platform/vb/dates.h"
#include "platform/vb/format.h"

namespace finance::cash_flow {

namespace {

constexpr int kPeriodWidth = 100;
constexpr int kShareWidth = 70;
constexpr int kTotalWidth = 120;

// A row being built, with its children, before the sheet is flattened to display order.
struct Node {
  SheetRow row;
  std::vector<Node> children;
};

// A row given no key cannot be found by locate_cell; group rows carry their code in group_key for
// that reason.
Node node(std::string caption, std::string kind, RowStyle style, std::string key = {},
          std::string group_key = {}) {
  Node n;
  n.row.caption = std::move(caption);
  n.row.kind = std::move(kind);
  n.row.style = style;
  n.row.key = std::move(key);
  n.row.group_key = std::move(group_key);
  return n;
}

// Writes each parent before its children, so a parent's index is always the smaller: a side at 0,
// its group at 1, accounts at 2 and 3, the next group at 4. The columns must exist already, since
// they size the cells. Children get an index and not a reference because push_back may move the
// rows. If a key repeats, emplace keeps the first row.
void flatten(std::vector<Node>& nodes, int parent, Sheet& sheet) {
  for (Node& n : nodes) {
    n.row.parent = parent;
    n.row.cells.resize(sheet.columns.size());
    const int at = static_cast<int>(sheet.rows.size());
    sheet.rows.push_back(std::move(n.row));
    if (!sheet.rows.back().key.empty()) sheet.row_of_key.emplace(sheet.rows.back().key, at);
    flatten(n.children, at, sheet);
  }
}

// A cell nothing was written to counts as 0, so sums need no separate initialisation.
vb::Currency amount(const SheetCell& cell) {
  return cell.value.is_empty() ? vb::Currency() : cell.value.to_currency();
}

void set_amount(SheetCell& cell, vb::Currency v) { cell.value = v; }

// Adds to a cell holding a running sum: its present value cut to cents, plus v.
void add_to(SheetCell& cell, vb::Currency v) { set_amount(cell, cut_to_cents(amount(cell)) + v); }

std::string currency_text(vb::Currency v) { return vb::Format(vb::Variant(v), "Currency"); }

// Every figure cell cut to cents and shown in the currency format, "-" for 0.
void caption_amounts(Sheet& sheet) {
  // Touches every cell, including the average and share columns that are still empty, which become
  // 0 with "-". It must therefore run before average_row and set_share, and the rows those skip
  // keep the dash.
  for (SheetRow& row : sheet.rows)
    for (SheetCell& cell : row.cells) {
      const vb::Currency v = cut_to_cents(amount(cell));
      cell.value = v;
      cell.caption = v == vb::Currency() ? "-" : currency_text(v);
    }
}

int column_of(const Sheet& sheet, ColumnKind kind) {
  for (std::size_t c = 0; c < sheet.columns.size(); ++c)
    if (sheet.columns[c].kind == kind) return static_cast<int>(c);
  return -1;
}

// The period columns, each followed by its "%" when asked, then TOTAL, MÉDIA and "%".
void add_columns(Sheet& sheet, const std::vector<Period>& periods, bool period_shares) {
  // A share column stands directly right of the figure it measures. Two periods with shares give
  // periods at 0 and 2, shares at 1 and 3, TOTAL at 4, MÉDIA at 5 and the last "%" at 6;
  // average_row and the share loops count on these neighbours.
  for (const Period& p : periods) {
    sheet.columns.push_back({ColumnKind::Period, period_caption(p), kPeriodWidth});
    sheet.column_of_caption.emplace(sheet.columns.back().caption,
                                    static_cast<int>(sheet.columns.size()) - 1);
    if (period_shares) sheet.columns.push_back({ColumnKind::PeriodShare, "%", kShareWidth});
  }
  sheet.period_count = static_cast<int>(periods.size());
  sheet.columns.push_back({ColumnKind::Total, "TOTAL", kTotalWidth});
  sheet.columns.push_back({ColumnKind::Average, "MÉDIA", kTotalWidth});
  sheet.columns.push_back({ColumnKind::Share, "%", kShareWidth});
}

// Adds up every column but TOTAL itself, which is right only while averages and shares are still
// empty.
void total_row(Sheet& sheet, SheetRow& row) {
  const int total = column_of(sheet, ColumnKind::Total);
  vb::Currency sum;
  for (std::size_t c = 0; c < sheet.columns.size(); ++c)
    if (static_cast<int>(c) != total) sum += amount(row.cells[c]);
  row.cells[total].value = sum;
}

// Divides by the number of period columns, counting those where this row has nothing: 90 over
// three periods is 30 even if it all fell in one. The value is not cut to cents; only the caption
// is formatted.
void average_row(Sheet& sheet, SheetRow& row, bool dash_for_zero) {
  const int total = column_of(sheet, ColumnKind::Total);
  const int average = total + 1;
  const vb::Currency avg =
      sheet.period_count == 0
          ? vb::Currency()
          : amount(row.cells[total]) / vb::Currency::from_units(sheet.period_count);
  row.cells[average].value = avg;
  row.cells[average].caption =
      dash_for_zero && avg == vb::Currency() ? std::string("-") : currency_text(avg);
}

// A base of zero or less gives 0, which avoids the division by zero. With x 50 and base 200 the
// share is 25. The cell's value is the formatted text, not a number.
void set_share(SheetCell& cell, vb::Currency x, vb::Currency base) {
  const double p = base > vb::Currency() ? x.to_double() / base.to_double() * 100.0 : 0.0;
  const std::string text = vb::Format(vb::Variant(p), "Standard");
  cell.value = text;
  cell.caption = text + "%";
}

// The first day of a period and its last day.
vb::DateTime first_day(const Period& p) {
  return vb::DateTime::from_parts(p.year, p.month ? p.month : 1, p.day ? p.day : 1);
}

vb::DateTime last_day(const Period& p) {
  // A month ends on the eve of the next month's first day: 02/2024 goes to 01/03/2024 and back to
  // 29/02/2024, so leap years need no case.
  if (p.day) return first_day(p);
  if (p.month) return vb::DateAdd("d", -1, vb::DateAdd("m", 1, first_day(p)));
  return vb::DateTime::from_parts(p.year, 12, 31);
}

// A group row starts at the first account, when the group key changes and, so that an
// account never sits under a group of the other side, when the nature changes.
template <class Place>
void walk_accounts(const std::vector<FlowAccount>& accounts, Place place) {
  std::string group;
  std::string nature;
  bool first = true;
  for (const FlowAccount& a : accounts) {
    // The first flag is needed because a first account with empty group and nature would equal the
    // initial strings. The nature test separates ungrouped receipts from ungrouped disbursements,
    // which share the key "XX".
    const bool starts = first || a.group_key != group || a.nature != nature;
    first = false;
    group = a.group_key;
    nature = a.nature;
    place(a, starts);
  }
}

}  // namespace

std::string period_caption(const Period& p) {
  // The caption is also the lookup key of the column, so add_columns and locate_cell must both
  // take it from here.
  if (p.day) return fmt::format("{:02d}/{:02d}/{:04d}", p.day, p.month, p.year);
  if (p.month) return fmt::format("{:02d}/{:04d}", p.month, p.year);
  return fmt::format("{:04d}", p.year);
}

vb::Currency cut_to_cents(vb::Currency value) {
  // The raw value counts ten-thousandths: 12.3456 is 123456, which becomes 123400, or 12.34.
  // Integer division cuts toward zero, so -12.3456 gives -12.34.
  return vb::Currency::from_raw(value.raw() / 100 * 100);
}

Granularity granularity_of(int code) {
  // Codes come in fours: 0 to 3 by day, 4 to 7 by month, 8 and up by year. The remainder by 4
  // chooses the layout within each four.
  return code < 4 ? Granularity::Day : code < 8 ? Granularity::Month : Granularity::Year;
}
bool is_model2(int code) { return code == 1 || code == 5 || code == 9; }
bool has_period_shares(int code) { return !is_model2(code) && code % 4 >= 2; }
bool shares_over_credits(int code) { return code % 4 == 3; }

// Both the period and the key must be on the sheet; otherwise row and column are left as they
// were.
bool locate_cell(const Sheet& sheet, const Period& period, const std::string& key, int& row,
                 int& column) {
  const auto c = sheet.column_of_caption.find(period_caption(period));
  const auto r = sheet.row_of_key.find(key);
  if (c == sheet.column_of_caption.end() || r == sheet.row_of_key.end()) return false;
  row = r->second;
  column = c->second;
  return true;
}

// Bank rows appear when banks are given, but their figures need the balance function as well;
// without it they show "-".
Sheet build_model1(int code, const SheetSource& source) {
  Sheet sheet;
  add_columns(sheet, source.periods, has_period_shares(code));
  const bool banks = !source.banks.empty();

  Node opening = node("SALDO BANCÁRIO ANTERIOR", "SA", RowStyle::Balance);
  Node closing = node("SALDO BANCÁRIO POSTERIOR", "SP", RowStyle::Balance);
  Node credits = node("(+) INGRESSOS", "I", RowStyle::Credits);
  Node debits = node("(-) DESEMBOLSOS", "D", RowStyle::Debits);
  // The same key goes into both balance blocks, and the key map keeps only the first, so the
  // balances below are filled by walking the rows instead of by lookup.
  for (const auto& [key, caption] : source.banks) {
    opening.children.push_back(node(caption, "SA", RowStyle::BankAccount, key));
    closing.children.push_back(node(caption, "SP", RowStyle::BankAccount, key));
  }
  walk_accounts(source.accounts, [&](const FlowAccount& a, bool starts) {
    Node* side = a.nature == "I" ? &credits : a.nature == "D" ? &debits : nullptr;
    if (!side) return;  // an account of neither side is not listed
    // Opening a group when the side has none yet keeps children.back() valid.
    if (starts || side->children.empty())
      side->children.push_back(node(a.group_desc, a.nature,
                                    a.nature == "I" ? RowStyle::GroupIn : RowStyle::GroupOut, {},
                                    a.group_key));
    side->children.back().children.push_back(node(
        a.desc, a.nature, a.nature == "I" ? RowStyle::AccountIn : RowStyle::AccountOut, a.key));
  });
  std::vector<Node> top;
  if (banks) top.push_back(std::move(opening));
  top.push_back(std::move(credits));
  top.push_back(std::move(debits));
  top.push_back(node("(=) RESULTADO", "R", RowStyle::Result));
  if (banks) top.push_back(std::move(closing));
  flatten(top, -1, sheet);

  // Where the side rows ended up.
  int credits_row = -1, debits_row = -1, result_row = -1;
  // The side rows move with the bank block: INGRESSOS is row 0 without banks and row 3 with two,
  // so they are searched for among the top rows.
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    const SheetRow& row = sheet.rows[r];
    if (row.parent != -1) continue;
    if (row.kind == "I") credits_row = static_cast<int>(r);
    if (row.kind == "D") debits_row = static_cast<int>(r);
    if (row.kind == "R") result_row = static_cast<int>(r);
  }

  // Bank balances: before each period (the eve of its first day) and at its last day.
  if (banks && source.balance) {
    for (SheetRow& row : sheet.rows) {
      if (row.style != RowStyle::BankAccount) continue;
      for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
        if (sheet.columns[c].kind != ColumnKind::Period) continue;
        int n = 0;
        // Counts the period columns up to this one, as share columns may stand between them: at
        // column 2 with shares the count is 2, hence periods[1].
        for (std::size_t k = 0; k <= c; ++k) n += sheet.columns[k].kind == ColumnKind::Period;
        const Period& p = source.periods[n - 1];
        // For 02/2024 the opening balance is taken at 31/01/2024 and the closing one at
        // 29/02/2024.
        const vb::DateTime day =
            row.kind == "SA" ? vb::DateAdd("d", -1, first_day(p)) : last_day(p);
        const vb::Currency v = source.balance(row.key, day);
        row.cells[c].value = v;
        add_to(sheet.rows[row.parent].cells[c], v);
      }
    }
  }

  // Sums of accounts or periods not on the sheet are skipped before anything is added, so the
  // group and side rows agree with the accounts listed.
  for (const PeriodSum& s : source.sums) {
    int r = 0, c = 0;
    if (!locate_cell(sheet, s.period, s.account, r, c)) continue;
    const vb::Currency v = cut_to_cents(s.value);
    set_amount(sheet.rows[r].cells[c], v);
    add_to(sheet.rows[sheet.rows[r].parent].cells[c], v);
    if (s.nature == "I") add_to(sheet.rows[credits_row].cells[c], v);
    if (s.nature == "D") add_to(sheet.rows[debits_row].cells[c], v);
  }
  for (std::size_t c = 0; c < sheet.columns.size(); ++c)
    sheet.rows[result_row].cells[c].value =
        amount(sheet.rows[credits_row].cells[c]) - amount(sheet.rows[debits_row].cells[c]);
  // Bank rows get no total, since balances at successive dates do not add up to anything.
  for (SheetRow& row : sheet.rows)
    if (row.kind != "SA" && row.kind != "SP") total_row(sheet, row);
  caption_amounts(sheet);
  for (SheetRow& row : sheet.rows)
    if (row.kind == "I" || row.kind == "D") average_row(sheet, row, false);

  const bool over_credits = shares_over_credits(code);
  // Starts at 1 because the figure is read from the column to the left; the last "%" thus measures
  // the average.
  for (std::size_t c = 1; c < sheet.columns.size(); ++c) {
    const ColumnKind k = sheet.columns[c].kind;
    if (k != ColumnKind::PeriodShare && k != ColumnKind::Share) continue;
    for (SheetRow& row : sheet.rows) {
      if (row.kind != "I" && row.kind != "D") continue;
      // A disbursement of 50 out of 200, with receipts of 400, shows 25% normally and 12.5% when
      // shares are taken over the receipts.
      const int base = over_credits || row.kind == "I" ? credits_row : debits_row;
      set_share(row.cells[c], amount(row.cells[c - 1]), amount(sheet.rows[base].cells[c - 1]));
    }
  }
  return sheet;
}

Sheet build_model2(int, const SheetSource& source) {
  Sheet sheet;
  add_columns(sheet, source.periods, false);
  std::vector<Node> top;
  walk_accounts(source.accounts, [&](const FlowAccount& a, bool starts) {
    if (a.nature != "D") return;
    if (starts || top.empty())
      top.push_back(node(a.group_desc, "D", RowStyle::GroupOut, {}, a.group_key));
    top.back().children.push_back(node(a.desc, "D", RowStyle::AccountOut, a.key));
  });
  // ENTRADAS has a key so that locate_cell can find it; SAÍDAS has none and is reached as the last
  // row, so nothing may be added after it.
  top.push_back(node("ENTRADAS", "I", RowStyle::Entries, "ENTRADAS"));
  top.push_back(node("SAÍDAS", "D", RowStyle::Exits));
  flatten(top, -1, sheet);
  const int exits_row = static_cast<int>(sheet.rows.size()) - 1;

  for (const PeriodSum& s : source.sums) {
    int r = 0, c = 0;
    const vb::Currency v = cut_to_cents(s.value);
    // A disbursement goes to its account, its group and SAÍDAS. Receipts have no account rows here
    // and gather in one cell: 100.00 and 50.25 from two accounts make 150.25.
    if (s.nature == "D" && locate_cell(sheet, s.period, s.account, r, c)) {
      set_amount(sheet.rows[r].cells[c], v);
      add_to(sheet.rows[sheet.rows[r].parent].cells[c], v);
      add_to(sheet.rows[exits_row].cells[c], v);
    } else if (s.nature == "I" && locate_cell(sheet, s.period, "ENTRADAS", r, c)) {
      add_to(sheet.rows[r].cells[c], v);
    }
  }
  for (SheetRow& row : sheet.rows) total_row(sheet, row);
  caption_amounts(sheet);
  for (SheetRow& row : sheet.rows) average_row(sheet, row, true);
  const int average = column_of(sheet, ColumnKind::Average);
  // Read after average_row has filled it, as every disbursement share is measured against it.
  // ENTRADAS gets no share and keeps its dash.
  const vb::Currency exits_average = amount(sheet.rows[exits_row].cells[average]);
  for (SheetRow& row : sheet.rows)
    if (row.kind == "D")
      set_share(row.cells[average + 1], amount(row.cells[average]), exits_average);
  return sheet;
}

}  // namespace finance::cash_flow
