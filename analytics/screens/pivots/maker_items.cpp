/*
 * Fills a grid with one line per record of the manufacturers' item query, taking captions from the
 * field names and looks from a fixed table. The dates are checked first, then the query is opened,
 * and only then is the old list cleared, so a failing statement leaves it in place. The footer
 * totals come last, from the finished rows.
 */
#include "analytics/screens/pivots/maker_items.h"

#include "analytics/screens/pivots/pivot_engine.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/report_control.h"
#include "platform/vb/format.h"

namespace analytics::pivots {

namespace {

struct ItemColumn {
  int width;
  int alignment;
  int header_alignment;
  const char* format;  // "" shows the value itself
};
constexpr int L = ui::vbLeftJustify, R = ui::vbRightJustify, C = ui::vbCenter;
// Entry i describes field i of the query: a field added, dropped or moved there needs the same
// change here and in the positions used below.
constexpr ItemColumn kColumns[] = {{8, C, C, "dd/MM/yyyy"},
                                   {7, C, L, ""},
                                   {10, L, L, ""},
                                   {8, L, L, ""},
                                   {8, L, L, ""},
                                   {10, L, L, ""},
                                   {7, R, L, "#,###,##0.00##"},
                                   {7, R, L, "STANDARD"},
                                   {7, R, L, "STANDARD"},
                                   {7, R, L, "STANDARD"},
                                   {7, R, L, "STANDARD"},
                                   {7, R, L, "STANDARD"},
                                   {8, L, L, "STANDARD"},
                                   {7, C, L, ""}};
constexpr int kMargin = 11;
constexpr int kCurrentCost = 12;

}  // namespace

void run_maker_items(ui::ReportControl& grid, std::optional<vb::DateTime> start,
                     std::optional<vb::DateTime> end, const MakerFilters& filters) {
  // The month range itself is dropped, as no column depends on it.
  if (!check_months(start, end)) return;
  Marn_Generic::BusyWork busy("Processando consulta, aguarde...");
  ui::BusyPointer pointer;
  db::Recordset rs = open_makers_items(Session().Connection(), filters);
  grid.Records().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.GroupsOrder().DeleteAll();
  grid.SortOrder().DeleteAll();
  grid.Columns().DeleteAll();
  const int count = rs.field_count();
  for (int i = 0; i < count && i < static_cast<int>(std::size(kColumns)); ++i) {
    ui::ReportColumn& c = grid.Columns().Add(i, rs.Fields(i).Name(), kColumns[i].width);
    c.SetAlignment(kColumns[i].alignment);
    c.SetHeaderAlignment(kColumns[i].header_alignment);
    c.SetEditable(false);
    // Hidden but still added, so that column i and item i of a row both keep matching field i.
    c.SetVisible(i != kCurrentCost);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = grid.Records().Add();
    for (int i = 0; i < count; ++i) {
      const vb::Variant value = rs.Fields(i).Value();
      ui::ReportRecordItem& item = r.AddItem(value);
      item.SetEditable(false);
      const char* format = kColumns[i].format;
      // Replaces the shown text and leaves the item's value as read; a margin of 12.5 shows two
      // decimals and a percent sign.
      if (*format) item.SetCaption(vb::Format(value, format) + (i == kMargin ? "%" : ""));
    }
  }
  Cls_CodeJock totals;
  // Positions in the table above: the billed value and the cost.
  totals.AddSubtotal(8, "CURRENCY");
  totals.AddSubtotal(10, "CURRENCY");
  totals.DoSubtotal(grid);
  grid.Populate();
}

}  // namespace analytics::pivots
