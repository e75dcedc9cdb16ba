/*
 * Turns the rows of a query into grid records and gives them their display texts. Both lists go
 * through bind, which rebuilds the grid from the recordset using a look function that describes a
 * column by its field position. A second pass over the records then sets captions, mostly without
 * touching the values beneath them. Field positions are the shared contract: looks, formats,
 * footers and the kSyn and kAna constants all rely on the query's field order. The document list
 * also returns totals, which synthetic_footer needs afterwards.
 */
#include "invoicing/screens/console/console_queries.h"

#include "core/screens/reports/Cls_CodeJock.h"
#include "invoicing/console/console_store.h"
#include "platform/ui/constants.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing::console {

namespace {

constexpr int L = ui::vbLeftJustify;
constexpr int R = ui::vbRightJustify;
constexpr int C = ui::vbCenter;
// Outside the range of real alignments. bind compares with it and then leaves out the alignment
// call.
constexpr int D = -1;  // the grid's own alignment

// How a column looks before the user's layout is restored.
struct Look {
  // Shown only sets the initial visibility, so a hidden column still exists in the grid. A width
  // of 0 means that no column is created at all.
  bool shown;
  int align;
  int header;
  int width;
  const char* format;  // display format of its cells; nullptr: the value as it comes
};
// The zero width is what bind tests. The other members are never read for such a field.
constexpr Look kNoColumn{false, D, D, 0, nullptr};
constexpr const char* kCur = "CURRENCY";
// The sign is appended by show rather than left to the formatter, because a "%" inside a VB format
// multiplies by 100. A stored 12.5 therefore reads as 12.5 percent and not as 1250.
constexpr const char* kPercent = "#0.00%";  // the number "#0.00", then "%"

// Positions 0 to 8 are the columns visible at first, and later ones start hidden. The key is
// tested before the table, so it gets no column wherever it stands. A position matched by no group
// ends at the plain hidden look of the last line.
Look synthetic_look(int i) {
  if (i == kSynKey) return kNoColumn;
  static constexpr Look first[] = {
      {true, C, C, 2, nullptr},  {true, C, C, 2, nullptr},  {true, C, C, 8, nullptr},
      {true, C, C, 12, nullptr}, {true, L, D, 20, nullptr}, {true, L, D, 37, nullptr},
      {true, C, C, 3, nullptr},  {true, C, C, 8, nullptr},  {true, R, R, 8, kCur}};
  // The table has nine entries, for positions 0 to 8. Adding one means raising this bound and
  // checking the groups below.
  if (i <= 8) return first[i];
  if (i == 10 || i == 11 || i == 24 || (i >= 28 && i <= 30) || (i >= 33 && i <= 35) || i == 41)
    return {false, L, D, 8, nullptr};
  if ((i >= 12 && i <= 23) || (i >= 45 && i <= 49) || (i >= 53 && i <= 55) || i == 60)
    return {false, R, R, 8, kCur};
  if (i == 25 || i == 26) return {false, R, R, 8, "#,##0.0000"};
  if (i == 37) return {false, R, R, 8, "#,##0.000#"};
  if (i == 43 || i == 50 || i == 61) return {false, R, R, 8, nullptr};
  if (i == 68) return {false, R, R, 8, "#,###,##0.00##"};
  if (i == 27 || i == 31 || i == 32 || i == 42 || i == 44 || (i >= 56 && i <= 58))
    return {false, C, C, 8, nullptr};
  if (i == 52) return {false, C, C, 6, nullptr};
  return {false, D, D, 8, nullptr};
}

// Indexed directly by field position without a bounds check, so the query may not return more than
// kAnalyticFields fields. A field inserted in the query needs its row inserted at the same place
// here, or the later looks shift.
Look analytic_look(int i) {
  static constexpr Look looks[kAnalyticFields] = {
      {true, C, C, 2, nullptr},             // 0 mark
      kNoColumn,                            // 1 document key
      {true, C, C, 8, nullptr},             // 2
      {true, C, C, 10, nullptr},            // 3
      {false, L, D, 9, nullptr},            // 4
      {true, L, D, 12, nullptr},            // 5
      {true, C, C, 3, nullptr},             // 6
      {true, C, C, 10, nullptr},            // 7
      {true, C, C, 5, nullptr},             // 8
      {true, L, D, 10, nullptr},            // 9
      {true, L, D, 14, nullptr},            // 10
      {true, C, C, 4, nullptr},             // 11
      {false, C, C, 8, nullptr},            // 12
      {false, C, C, 8, nullptr},            // 13
      {false, C, C, 8, nullptr},            // 14
      {false, L, D, 8, nullptr},            // 15
      {false, L, D, 8, nullptr},            // 16
      {false, L, D, 8, nullptr},            // 17
      {false, L, D, 8, nullptr},            // 18
      {false, L, D, 8, nullptr},            // 19
      {true, R, R, 8, "#,##0.000"},         // 20 quantity
      {true, R, R, 8, kCur},                // 21
      {true, R, R, 8, kCur},                // 22
      {false, R, R, 8, kPercent},           // 23
      {false, R, R, 8, kCur},               // 24
      {false, R, R, 8, kPercent},           // 25
      {false, R, R, 8, kCur},               // 26
      {false, R, R, 8, kCur},               // 27
      {false, R, R, 8, kCur},               // 28
      {false, R, R, 8, kPercent},           // 29
      {false, R, R, 8, kCur},               // 30
      {false, R, R, 8, kPercent},           // 31
      {false, R, R, 8, kCur},               // 32
      {false, R, R, 8, kCur},               // 33
      {false, R, R, 8, kCur},               // 34
      {false, R, R, 8, kCur},               // 35
      {false, R, R, 8, "#,###,##0.00##"},   // 36
      {false, R, R, 8, "#,###,##0.00##"},   // 37
      {false, C, C, 8, nullptr},            // 38 kardex date
      {false, D, D, 8, nullptr},            // 39
      {false, D, D, 8, nullptr},            // 40
      kNoColumn,                            // 41 product key
      {false, R, R, 8, nullptr},            // 42
      {false, R, R, 10, nullptr},           // 43
      {false, R, R, 10, nullptr},           // 44
      {false, D, D, 10, nullptr},           // 45
      {false, D, D, 10, nullptr},           // 46
      {false, D, L, 10, nullptr},           // 47
      {false, R, R, 10, nullptr},           // 48
      {false, D, L, 10, nullptr},           // 49
      {false, C, C, 10, nullptr},           // 50
      {false, D, L, 10, nullptr},           // 51
      {false, D, L, 10, nullptr},           // 52
      {false, C, C, 10, nullptr},           // 53
      {false, D, D, 10, nullptr},           // 54
      {false, D, L, 10, nullptr},           // 55
      {false, R, R, 10, nullptr},           // 56
      {false, D, L, 10, nullptr},           // 57
      {false, D, L, 10, nullptr},           // 58
      {false, C, C, 10, nullptr},           // 59
      {false, D, L, 10, nullptr},           // 60
      {false, D, D, 10, nullptr},           // 61
      {false, R, R, 10, "#,###,##0.00##"},  // 62
      {false, R, R, 10, kCur},              // 63
      {false, R, R, 10, "#,###,##0.00"},    // 64
      {false, R, R, 10, "#,###,##0.00"},    // 65
      {false, C, C, 10, "dd/MM/yyyy"},      // 66
      {false, C, C, 10, nullptr},           // 67
      {false, R, R, 10, "#,###,##0.00"},    // 68
      {false, R, R, 10, kCur},              // 69
      kNoColumn,                            // 70 item key
      kNoColumn,                            // 71 kardex key
      {false, R, R, 10, nullptr},           // 72
      {false, R, R, 10, nullptr},           // 73
      {false, R, R, 10, "#,###,##0.00"},    // 74
      {false, R, R, 10, kCur},              // 75
      {false, R, R, 10, kCur},              // 76
      {false, R, R, 10, kPercent},          // 77
      {false, D, D, 10, nullptr},           // 78
      {false, R, R, 10, nullptr},           // 79
  };
  return looks[i];
}

// The grid's columns from the recordset's fields, each laid out by `look`; one record per row
// with the field values as items.
template <class LookOf>
void bind(ui::ReportControl& grid, db::Recordset& rs, LookOf look) {
  // Records, columns and footer of the previous query go first, since the new recordset may bring
  // other fields.
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  grid.SetShowFooterRows(false);
  grid.FooterRecords().DeleteAll();
  grid.SetAllowEdit(true);
  const int fields = rs.field_count();
  for (int i = 0; i < fields; ++i) {
    const Look l = look(i);
    // Skips the grid column only. The record loop below still adds an item for this field, so item
    // positions stay equal to field positions.
    if (l.width == 0) continue;
    ui::ReportColumn& column = grid.Columns().Add(i, rs.Fields(i).Name(), l.width);
    column.SetVisible(l.shown);
    column.SetEditable(i == 0);  // only the mark is the user's to change
    if (l.align != D) column.SetAlignment(l.align);
    if (l.header != D) column.SetHeaderAlignment(l.header);
  }
  // Reads on from the recordset's current row without moving back to the first, so the caller must
  // hand it over unread. An empty recordset leaves the columns in place and no records.
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < fields; ++i) record.AddItem(rs.Fields(i).Value());
    // Item 0 is the mark, the one column bind makes editable.
    record.Item(0).SetHasCheckbox(true);
  }
}

// The cell's value shown with a format; a value that is no number (the "??" of a column yet to
// be calculated) keeps its own text, a Null shows nothing.
void show(ui::ReportRecordItem& item, const char* format) {
  // Only the caption changes, and the item's value stays as the query delivered it.
  const vb::Variant& v = item.Value();
  if (v.is_null() || v.is_empty()) {
    item.SetCaption("");
  } else if (std::string_view(format) == kPercent) {
    // Compares the characters and not the pointer, so an equal text from elsewhere would match
    // too. It needs a format other than nullptr once the value is not Null or empty.
    item.SetCaption(v.is_number() ? vb::Format(v, "#0.00") + "%" : v.text_or_empty());
  } else if (v.is_number() || v.kind() == vb::Variant::Kind::Date) {
    item.SetCaption(vb::Format(v, format));
  } else {
    item.SetCaption(v.text_or_empty());
  }
}

// A date of 01/01/1900 counts as no date, just like Null. Only the date part is compared, so a
// time of day on that date makes no difference.
bool is_marker(const vb::Variant& date) {
  return date.is_null() || (date.kind() == vb::Variant::Kind::Date &&
                            date.as_date().date_part() == vb::DateTime::from_parts(1900, 1, 1));
}

// Fills the day count of an exit date: "n Dias", or -1 and "N/A" without a date.
void days(ui::ReportRecord& r, int date_field, int days_field, double& sum, long& count) {
  // The day count itself comes from the query. This adds the wording and feeds the caller's
  // running sum and count for the average.
  ui::ReportRecordItem& item = r.Item(days_field);
  if (is_marker(r.Item(date_field).Value())) {
    r.Item(date_field).SetCaption("Sem Data");
    // The early return keeps this -1 out of sum and count. With counts of 2, 4 and a missing date
    // the average is 6 / 2 = 3, not 5 / 3.
    item.SetValue(vb::Variant(-1));
    item.SetCaption("N/A");
    return;
  }
  item.SetCaption(item.Value().text_or_empty() + " Dias");
  sum += item.Value().to_double();
  ++count;
}

// The CFOPs as "5102/5405" however they were delivered (joined, or each in its element).
std::string cfop_list(std::string text) {
  // Opening tags vanish and closing tags become slashes. Two elements with 5102 and 5405 give
  // "5102/5405/", whose last slash is dropped below. A text already joined passes through
  // unchanged.
  text = vb::Replace(text, "<fiot_clas_fkey>", "");
  text = vb::Replace(text, "</fiot_clas_fkey>", "/");
  if (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string average_days_text(double sum, long count) {
  // Avoids dividing by zero when no row had a date.
  if (count == 0) return "0 Dias";
  return vb::Format(vb::Variant(sum / static_cast<double>(count)), "STANDARD") + " Dias";
}

// Binds first, then walks the records once to set captions and gather the two averages. The totals
// belong to this run and are handed to synthetic_footer for the same grid.
SyntheticTotals present_synthetic(ui::ReportControl& grid, db::Recordset& rs, int crm_icon) {
  bind(grid, rs, synthetic_look);
  double exit_sum = 0, real_sum = 0;
  long exits = 0, real_exits = 0;
  const int count = grid.Records().Count();
  for (int n = 0; n < count; ++n) {
    ui::ReportRecord& r = grid.Records().Record(n);
    // Each position listed here has a format in synthetic_look. Adding one without a format would
    // make show build a string_view from nullptr.
    for (int i : {8,  12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                  25, 26, 37, 45, 46, 47, 48, 49, 53, 54, 55, 60, 68})
      show(r.Item(i), synthetic_look(i).format);
    // The percent format is passed directly here instead of being taken from synthetic_look.
    show(r.Item(kSynDiscount), kPercent);
    const std::string final_consumer = r.Item(kSynFinalConsumer).Value().text_or_empty();
    r.Item(kSynFinalConsumer).SetCaption(final_consumer == "1" ? "SIM" : "NÃO");
    days(r, kSynExitDate, kSynExitDays, exit_sum, exits);
    days(r, kSynRealExitDate, kSynRealExitDays, real_sum, real_exits);
    ui::ReportRecordItem& real_exit = r.Item(kSynRealExitDate);
    // For a missing date, days has already written "Sem Data" as the caption, and this test keeps
    // that text from being overwritten.
    if (!is_marker(real_exit.Value()))
      real_exit.SetCaption(vb::Format(real_exit.Value(), "dd/MM/yyyy"));
    ui::ReportRecordItem& order_date = r.Item(kSynOrderDate);
    order_date.SetCaption(
        is_marker(order_date.Value()) ? "N/A" : vb::Format(order_date.Value(), "dd/MM/yyyy"));
    ui::ReportRecordItem& events = r.Item(kSynEvents);
    // The number has to be read before the next lines blank the item. Afterwards the cell holds an
    // empty text and shows at most the icon.
    const bool followed = events.Value().to_double() > 0;
    events.SetValue(vb::Variant(std::string()));
    events.SetCaption("");
    if (followed && crm_icon >= 0) events.SetIcon(crm_icon);
    const std::string cfops = cfop_list(r.Item(kSynCfops).Value().text_or_empty());
    // Value and caption are both replaced, so later readers of the item get the joined list and
    // not the delivered markup.
    r.Item(kSynCfops).SetValue(vb::Variant(cfops));
    r.Item(kSynCfops).SetCaption(cfops);
  }
  return {count, average_days_text(exit_sum, exits), average_days_text(real_sum, real_exits)};
}

// Call it with the totals of the rows now in the grid. The columns are registered first, and
// DoSubtotal at the end works on that set.
void synthetic_footer(ui::ReportControl& grid, const SyntheticTotals& totals) {
  Cls_CodeJock totals_of;
  for (int i : {12, 13, 8, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
    totals_of.AddSubtotal(static_cast<short>(i), kCur);
  totals_of.AddSubtotal(25, "#,##0.0000");
  totals_of.AddSubtotal(26, "#,##0.0000");
  totals_of.AddSubtotal(37, "#,##0.000#");
  for (int i : {45, 46, 47, 48, 49}) totals_of.AddSubtotal(static_cast<short>(i), kCur);
  // The average goes in as finished text. Adding up this column would also count the -1 of rows
  // without a date.
  totals_of.AddSubtotal(kSynExitDays, "", totals.exit_average);
  totals_of.AddSubtotal(kSynRealExitDays, "", totals.real_exit_average);
  for (int i : {54, 53, 55, 60}) totals_of.AddSubtotal(static_cast<short>(i), kCur);
  totals_of.AddSubtotal(kSynItemQty, "#,###,##0.00##");
  totals_of.DoSubtotal(grid);
}

void present_analytic(ui::ReportControl& grid, db::Recordset& rs, bool with_costs) {
  bind(grid, rs, [with_costs](int i) {
    // Cost columns are swapped for kNoColumn before bind sees them. Their items remain in the
    // record, so the formatting loop below can address the same positions with or without costs.
    return !with_costs && is_cost_column(i) ? kNoColumn : analytic_look(i);
  });
  const int count = grid.Records().Count();
  for (int n = 0; n < count; ++n) {
    ui::ReportRecord& r = grid.Records().Record(n);
    // Positions 20 to 37 all have a format in analytic_look, as do those listed next. Position 67
    // is missing there because its format is nullptr.
    for (int i = 20; i <= 37; ++i) show(r.Item(i), analytic_look(i).format);
    for (int i : {62, 63, 64, 65, 66, 68, 69, 74, 75, 76, 77})
      show(r.Item(i), analytic_look(i).format);
    ui::ReportRecordItem& kardex = r.Item(kAnaKardexDate);
    if (kardex.Value().is_null()) {
      // The value turns from Null into text, so code reading this item later must be ready for a
      // string instead of a date.
      kardex.SetValue(vb::Variant(std::string("<NÃO MOVIMENTADO>")));
      kardex.SetCaption("<NÃO MOVIMENTADO>");
    } else {
      kardex.SetCaption(vb::Format(kardex.Value(), "dd/MM/yyyy"));
    }
  }
}

}  // namespace invoicing::console
