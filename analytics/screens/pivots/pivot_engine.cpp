/*
 * Runs a monthly pivot from query to finished grid. The caller supplies a layout and either a
 * source or a function that opens the records; the dates give the month columns. The steps share
 * the column positions worked out when the grid is built: filling places each record's amount
 * under its month, the row pass adds totals, averages and colours, and the footer sums the totals.
 * They must run in that order, as each reads what the one before left in the grid. A mark kept in
 * the session stops a second fill of the same grid.
 */
#include "analytics/screens/pivots/pivot_engine.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "analytics/screens/pivots/Cls_Qry.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/report_control.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::pivots {

namespace {

constexpr ui::Color kUnbilledColor = 255;
constexpr ui::Color kBilledColor = 32768;
constexpr const char* kCurrency = "CURRENCY";
constexpr const char* kStandard = "STANDARD";
constexpr const char* kQuantity = "#,###,##0.00##";

// The grids being filled now: a refresh that arrives while a fill lets the screen repaint
// does not start a second fill of the same grid.
struct FillingGrids {
  std::set<const ui::ReportControl*> grids;
};

// Marks the grid for as long as the guard lives. Insertion tells whether the mark is new: a nested
// call on the same grid finds it present, owns nothing and so leaves it in place when it ends.
class FillGuard {
 public:
  explicit FillGuard(const ui::ReportControl& grid)
      : grids_(Session().State<FillingGrids>().grids),
        grid_(&grid),
        owner_(grids_.insert(grid_).second) {}
  ~FillGuard() {
    if (owner_) grids_.erase(grid_);
  }
  // A copy would also count as owner and remove the mark while the fill still runs.
  FillGuard(const FillGuard&) = delete;
  FillGuard& operator=(const FillGuard&) = delete;
  bool busy_elsewhere() const { return !owner_; }

 private:
  std::set<const ui::ReportControl*>& grids_;
  const ui::ReportControl* grid_;
  bool owner_;
};

// Ends the busy state however the pivot ends, so an error never leaves the program busy.
struct WorkEnd {
  WorkEnd() = default;
  WorkEnd(const WorkEnd&) = delete;
  WorkEnd& operator=(const WorkEnd&) = delete;
  ~WorkEnd() { Marn_Generic::EndWork(); }
};

// Null without a main window, so callers test it before each use.
ui::ProgressBar* progress_bar() {
  core::MainWindowServices* main = core::main_window();
  return main ? main->progress_bar() : nullptr;
}

std::string month_caption(int year, int month) { return fmt::format("{:02}/{:04}", month, year); }

// An amount cut (not rounded) to two decimals, as the pivots read a shown amount.
vb::Currency cut2(const vb::Variant& value) {
  if (value.is_empty() || value.is_null()) return {};
  // The raw number counts ten-thousandths: 12.3456 is 123456, and taking off the remainder 56
  // leaves 12.34. Negative amounts are cut towards zero as well.
  const std::int64_t raw = value.to_currency().raw();
  return vb::Currency::from_raw(raw - raw % 100);
}

// Positions of the columns after the months.
struct Positions {
  int first_month = 0;
  int months = 0;
  int total = 0;
  int average = 0;
  // From here on, -1 means the layout has no such column; later steps test for it before using the
  // tax and key positions.
  int stock = -1;
  int key = -1;
  int tax = -1;
  int net = -1;
};

ui::ReportColumn& add_column(ui::ReportControl& grid, int position, std::string caption, int width,
                             int alignment, int header_alignment) {
  ui::ReportColumn& c = grid.Columns().Add(position, std::move(caption), width, true);
  c.SetAlignment(alignment);
  c.SetHeaderAlignment(header_alignment);
  c.SetEditable(false);
  return c;
}

// Empties the grid and adds the columns from left to right, noting each position as it goes. A new
// column has to be recorded here, since the later steps rely on these numbers.
Positions build_columns(ui::ReportControl& grid, const MonthRange& range,
                        const PivotLayout& layout) {
  grid.Records().DeleteAll();
  grid.HeaderRecords().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.GroupsOrder().DeleteAll();
  grid.SortOrder().DeleteAll();
  grid.Columns().DeleteAll();
  grid.SetAllowColumnSort(true);
  int pos = 0;
  for (const FixedColumn& f : layout.fixed)
    add_column(grid, pos++, f.caption, f.width, f.alignment, f.header_alignment);
  Positions p;
  p.first_month = pos;
  p.months = range.months;
  int year = range.first_year, month = range.first_month;
  for (int i = 0; i < range.months; ++i) {
    add_column(grid, pos++, month_caption(year, month), 100, ui::vbRightJustify,
               ui::vbRightJustify);
    // Rolls over the year: three months from November 2023 give 11/2023, 12/2023 and 01/2024.
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  p.total = pos;
  add_column(grid, pos++, layout.product ? "Total" : "Total Produtos", 100, ui::vbRightJustify,
             ui::vbRightJustify);
  p.average = pos;
  add_column(grid, pos++, "Média", 100, ui::vbRightJustify, ui::vbRightJustify);
  if (layout.product) {
    p.stock = pos;
    add_column(grid, pos++, "Saldo Físico", 100, ui::vbRightJustify, ui::vbRightJustify);
  }
  if (layout.key_column) {
    p.key = pos;
    ui::ReportColumn& key = add_column(grid, pos++, "", 100, ui::vbLeftJustify, ui::vbLeftJustify);
    // Kept out of sight and out of grouping: the column exists to carry the group's key with the
    // row.
    key.SetVisible(false);
    key.SetGroupable(false);
  }
  if (layout.net) {
    p.tax = pos;
    add_column(grid, pos++, "ICMS/PIS/COFINS", 100, ui::vbRightJustify, ui::vbRightJustify);
    p.net = pos;
    add_column(grid, pos++, "Total Líquido", 100, ui::vbRightJustify, ui::vbRightJustify);
  }
  grid.Populate();
  return p;
}

// One row per group, in the records' order; each month cell gets its record's amount.
void fill(ui::ReportControl& grid, db::Recordset& rs, const Positions& p,
          const PivotLayout& layout) {
  if (rs.EOF_()) return;
  Marn_Generic::BeginWork(kTabulating);
  ui::ProgressBar* bar = progress_bar();
  if (bar) {
    bar->SetMin(0);
    bar->SetMax(static_cast<double>(rs.RecordCount()));
  }
  const int texts = static_cast<int>(layout.fixed.size());
  const char* month_format = layout.quantity ? kQuantity : kCurrency;
  // Months are matched by caption, so headers and records must both go through month_caption.
  std::map<std::string, int> month_of;
  for (int c = p.first_month; c < p.first_month + p.months; ++c)
    month_of[grid.Columns().Column(c).Caption()] = c;
  // Starts without a value rather than with an empty text, so that a first record with an empty
  // key still opens a row.
  std::optional<std::string> held;
  ui::ReportRecord* row = nullptr;
  long position = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    if (bar) bar->SetValue(static_cast<double>(++position));
    // Lets the screen repaint during a long fill; a refresh can arrive here, which is why the grid
    // is marked.
    ui::DoEvents();
    const std::string key = rs.Fields("row_key").Value().text_or_empty();
    // Compares with the previous record alone, so the query must keep a group's records together:
    // keys A, B, A would give two rows for A.
    if (!held || key != *held) {
      Cls_CodeJock_Report builder;
      for (int i = 0; i < texts; ++i)
        builder.AddItem(static_cast<short>(i),
                        vb::Trim(rs.Fields("f" + std::to_string(i)).Value().text_or_empty()));
      if (p.key >= 0) builder.AddItem(static_cast<short>(p.key), vb::Trim(key));
      row = builder.UpdateItem(grid);
      held = key;
    }
    // The filter may admit days outside the months shown: such amounts have no column and are
    // left out, as the months shown are what the totals add up.
    const auto column =
        month_of.find(month_caption(static_cast<int>(rs.Fields("Ano").Value().to_long()),
                                    static_cast<int>(rs.Fields("Mes").Value().to_long())));
    // The row already exists by now, so a group with no amount in the months shown still appears,
    // with zeros.
    if (column == month_of.end() || row == nullptr) continue;
    const vb::Variant measure = rs.Fields("measure").Value();
    ui::ReportRecordItem& cell = row->Item(column->second);
    // Replaces rather than adds, so the query has to give one record per group and month.
    cell.SetValue(measure);
    cell.SetCaption(vb::Format(measure, month_format));
    if (p.tax >= 0) {
      ui::ReportRecordItem& tax = row->Item(p.tax);
      // Summed over the months, and only for records that found a column, so the tax covers the
      // same months as the total.
      tax.SetValue(tax.Value().to_currency() + rs.Fields("tax").Value().to_currency());
    }
  }
}

void set_amount(ui::ReportRecordItem& cell, vb::Currency value, const char* format, bool bold) {
  cell.SetValue(value);
  cell.SetCaption(vb::Format(vb::Variant(value), format));
  cell.SetBold(bold);
}

// Collects the keys of the finished rows and asks for their balances in one go, instead of one
// query per row.
void stock_pass(ui::ReportControl& grid, const Positions& p) {
  std::vector<std::string> keys;
  for (int r = 0; r < grid.Records().Count(); ++r)
    keys.push_back(grid.Records().Record(r).Item(p.key).Value().text_or_empty());
  if (keys.empty()) return;
  std::map<std::string, vb::Variant> balance;
  for (db::Recordset rs = stock_balances(Session().Connection(), keys, kPivotWarehouse); !rs.EOF_();
       rs.MoveNext())
    balance[rs.Fields("k").Value().text_or_empty()] = rs.Fields("qty").Value();
  for (int r = 0; r < grid.Records().Count(); ++r) {
    ui::ReportRecord& row = grid.Records().Record(r);
    // A key without a balance yields an empty value here, which is shown as zero below.
    const vb::Variant qty = balance[row.Item(p.key).Value().text_or_empty()];
    ui::ReportRecordItem& cell = row.Item(p.stock);
    cell.SetValue(qty.is_empty() || qty.is_null() ? vb::Variant(vb::Currency{}) : qty);
    cell.SetCaption(vb::Format(cell.Value(), kQuantity));
  }
}

void row_pass(ui::ReportControl& grid, const Positions& p, const PivotLayout& layout) {
  const char* total_format = layout.quantity ? kStandard : kCurrency;
  // Every month shown counts in the average, billed or not: 300 billed in one month of three
  // averages 100.
  const vb::Currency months = vb::Currency::from_units(p.months);
  for (int r = 0; r < grid.Records().Count(); ++r) {
    ui::ReportRecord& row = grid.Records().Record(r);
    vb::Currency sum;
    for (int c = p.first_month; c < p.first_month + p.months; ++c) {
      ui::ReportRecordItem& cell = row.Item(c);
      // The product pivots count a month billed once it got a value (a zero sum included);
      // the others when its amount is not zero at two decimals.
      const bool unbilled =
          layout.product ? cell.Value().is_empty() : cut2(cell.Value()) == vb::Currency{};
      // The cell is overwritten with zero and stays out of the sum, so outside the product pivots
      // an amount of 0.0049 vanishes from the total too.
      if (unbilled) {
        cell.SetValue(vb::Currency{});
        cell.SetCaption(vb::Format(vb::Variant(0), kStandard));
        cell.SetForeColor(kUnbilledColor);
        cell.SetBold(false);
      } else {
        sum += cell.Value().to_currency();
        cell.SetForeColor(kBilledColor);
        cell.SetBold(true);
      }
    }
    set_amount(row.Item(p.total), sum, total_format, !layout.product);
    set_amount(row.Item(p.average), sum / months, total_format, !layout.product);
    // Position 2 is the third fixed text, the product's name in the product layouts.
    if (layout.detail_button) row.Item(2).SetButtonCaption("Detalhar");
    if (p.tax >= 0) {
      // Read before the cells are rewritten. Filling left the tax without a caption; writing it
      // back adds the format.
      const vb::Currency tax = row.Item(p.tax).Value().to_currency();
      set_amount(row.Item(p.net), sum - tax, kCurrency, true);
      set_amount(row.Item(p.tax), tax, kCurrency, true);
    }
  }
  if (layout.product) stock_pass(grid, p);
}

void footer(ui::ReportControl& grid, const Positions& p, const PivotLayout& layout) {
  const char* total_format = layout.quantity ? kStandard : kCurrency;
  Cls_CodeJock totals;
  totals.AddSubtotal(static_cast<short>(p.total), total_format);
  if (p.tax >= 0) {
    totals.AddSubtotal(static_cast<short>(p.tax), kCurrency);
    totals.AddSubtotal(static_cast<short>(p.net), kCurrency);
  }
  totals.DoSubtotal(grid);
  // The average is not a subtotal of the rows' averages: it comes from the footer's own total, in
  // the last footer record. A total of 1000.5678 over three months is cut to 1000.56 and gives
  // 333.52.
  if (layout.footer_average && grid.FooterRecords().Count() > 0) {
    ui::ReportRecord& f = grid.FooterRecords().Record(grid.FooterRecords().Count() - 1);
    const vb::Currency total = cut2(f.Item(p.total).Value());
    set_amount(f.Item(p.average), total / vb::Currency::from_units(p.months), total_format, true);
  }
  grid.Populate();
}

}  // namespace

std::optional<MonthRange> check_months(std::optional<vb::DateTime> start,
                                       std::optional<vb::DateTime> end) {
  if (!start || !end) {
    ui::MsgBox(kInvalidDate, ui::vbExclamation, core::kAppTitle);
    return std::nullopt;
  }
  // Puts both months on one running count, so years need no special care: November 2023 is 24286,
  // January 2024 is 24288, and the difference plus one gives three months. Days are ignored, and
  // the result is at least one, which the averages divide by.
  const int first = start->year() * 12 + start->month() - 1;
  const int last = end->year() * 12 + end->month() - 1;
  if (first > last) {
    ui::MsgBox(kReversedMonths, ui::vbExclamation, core::kAppTitle);
    return std::nullopt;
  }
  return MonthRange{start->year(), start->month(), last - first + 1};
}

void run_pivot(ui::ReportControl& grid, std::optional<vb::DateTime> start,
               std::optional<vb::DateTime> end, const Filter& filter, const PivotSource& source,
               const PivotLayout& layout) {
  // The function borrows the source and filter by reference, which holds because it is called
  // before this returns.
  run_pivot(
      grid, start, end, [&] { return open_pivot(Session().Connection(), source, filter); }, layout);
}

void run_pivot(ui::ReportControl& grid, std::optional<vb::DateTime> start,
               std::optional<vb::DateTime> end, const std::function<db::Recordset()>& open,
               const PivotLayout& layout) {
  // Comes before the date check, as a message box also lets events through. The guard is destroyed
  // last, after the pointer and the busy state have ended.
  FillGuard guard(grid);
  if (guard.busy_elsewhere()) return;
  const std::optional<MonthRange> range = check_months(start, end);
  if (!range) return;
  WorkEnd work_end;
  ui::BusyPointer pointer;
  ui::DoEvents();
  // The old rows go before the query is opened, so a failing statement leaves the new columns with
  // no rows.
  const Positions p = build_columns(grid, *range, layout);
  db::Recordset rs = open();
  fill(grid, rs, p, layout);
  row_pass(grid, p, layout);
  footer(grid, p, layout);
}

}  // namespace analytics::pivots
