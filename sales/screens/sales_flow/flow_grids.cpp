/*
 * Turns query results into the grids of orders, order items, budgets, budget items and deliveries.
 * Each presenting function has bind_result rebuild the grid, with a look function settling every
 * column's visibility, width and alignment, and then walks the records to set captions, icons and
 * colours. Fields are addressed by their position in the query, so a change in a query's field
 * order must be followed here. A record holds all fields, even those without a column, which lets
 * hidden ones carry colours and flags. Steps that blank or replace a value depend on their place
 * in the sequence.
 */
#include "sales/screens/sales_flow/flow_grids.h"

#include <cmath>
#include <set>

#include "platform/ui/constants.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace sales::flow {

namespace {

constexpr int L = ui::vbLeftJustify;
constexpr int R = ui::vbRightJustify;
constexpr int C = ui::vbCenter;
// The lowest byte of a colour is red, so 255 is pure red and 16777215, all three bytes full, is
// white.
constexpr ui::Color kRed = 255;
constexpr ui::Color kWhite = 16777215;
constexpr const char* kCur = "CURRENCY";
constexpr const char* kStd = "STANDARD";
constexpr const char* kQty = "#,###,##0.00#";
constexpr const char* kDate = "dd/MM/yyyy";

using Look = ColumnLook;

template <class LookOf>
void bind(ui::ReportControl& grid, db::Recordset& rs, LookOf look) {
  bind_result(grid, rs, look);
}

// Changes the caption only, so later steps can still compare the raw value. A null or empty value
// shows just the suffix, which leaves a bare "%" for a missing percentage.
void show(ui::ReportRecordItem& item, const char* format, const std::string& suffix = {}) {
  const vb::Variant& v = item.Value();
  if (v.is_null() || v.is_empty())
    item.SetCaption(suffix.empty() ? "" : suffix);
  else
    item.SetCaption(vb::Format(v, format) + suffix);
}

// The value itself stays, even when the caption says "N/A".
void show_date_or_na(ui::ReportRecordItem& item) {
  item.SetCaption(no_date(item.Value()) ? "N/A" : vb::Format(item.Value(), kDate));
}

// The row's colour comes from one of its own fields; null or -1 leaves the row unpainted. Whatever
// must stand out from that colour has to be set after this call.
void paint_row(ui::ReportRecord& r, int color_field) {
  const vb::Variant& c = r.Item(color_field).Value();
  if (c.is_null() || c.to_double() == -1) return;
  const auto color = static_cast<ui::Color>(c.to_double());
  for (int i = 0; i < r.ItemCount(); ++i) r.Item(i).SetBackColor(color);
}

// Null and empty are ruled out before the conversion and count as not above zero.
bool above_zero(const vb::Variant& v) { return !v.is_null() && !v.is_empty() && v.to_double() > 0; }

// The count in `item` becomes an icon: `icon` when above 0, none otherwise; the count is hidden.
void count_icon(ui::ReportRecordItem& item, int icon) {
  // The icon is decided first, because the next line discards the count.
  if (above_zero(item.Value())) item.SetIcon(icon);
  item.SetValue(vb::Variant());
  item.SetCaption("");
}

// Presence alone confirms: a value of 0 counts as confirmed, and only null or empty does not. The
// test is kept in a variable because the value is cleared before the icon is chosen.
void confirmation(ui::ReportRecordItem& item, const FlowIcons& icons) {
  const bool confirmed = !item.Value().is_null() && !item.Value().is_empty();
  item.SetValue(vb::Variant());
  item.SetCaption("");
  item.SetIcon(confirmed ? icons.confirmed : icons.unconfirmed);
  if (!confirmed) item.SetForeColor(kWhite);
}

// Fields 0 to 14 are visible, later ones start hidden. The width table has 15 entries, so the
// index is checked before it is read.
Look order_look(int i, bool withheld) {
  static constexpr int widths[15] = {2, 2, 3, 3, 3, 2, 8, 11, 9, 11, 11, 10, 10, 8, 9};
  Look l;
  l.shown = i <= 14;
  if (i < 15) l.width = widths[i];
  // Neither shown nor offered means that bind_result creates no column, while the value stays in
  // the record, where paint_row finds the colour.
  if (i == kOrdKey || i == kOrdColor || i == kOrdPart) l.offered = l.shown = false;
  // With totals withheld these three get no column at all, rather than a hidden one.
  if (withheld && (i == kOrdTotalProdutos || i == kOrdTotalPedido || i == kOrdTotalDA))
    l.offered = l.shown = false;
  static const std::set<int> centred = {0, 1, 2, 3, 4, 5, 6, 7, 8, 39, 40, 51, 53, 55, 58};
  static const std::set<int> right = {11, 43, 47, 48, 49, 50, 54, 56};
  // The two sets share no index, so their order is irrelevant; a field in neither keeps the
  // default alignment.
  if (centred.count(i)) l.align = C;
  if (right.count(i)) l.align = R;
  return l;
}

// The confirmation column shows the "Check" image in place of its caption.
void header_icon_column(ui::ReportControl& grid, int item, const FlowIcons& icons) {
  // The look may have left the column out, in which case there is no header to change.
  ui::ReportColumn* c = grid.Columns().Find(item);
  if (c == nullptr) return;
  c->SetHeaderIcon(icons.check);
  c->SetCaption("");
  c->SetHeaderAlignment(ui::vbCenter);
}

}  // namespace

void bind_result(ui::ReportControl& grid, db::Recordset& rs,
                 const std::function<ColumnLook(int)>& look) {
  // Everything from the previous result goes first, columns included, so the grid can be refilled
  // with a query of another shape.
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  grid.SetShowFooterRows(false);
  grid.FooterRecords().DeleteAll();
  const int fields = rs.field_count();
  for (int i = 0; i < fields; ++i) {
    const ColumnLook l = look(i);
    // A skipped field leaves no gap to correct: the column is added with the field's own index, so
    // with 45 to 48 left out, column 49 still shows field 49.
    if (!l.shown && !l.offered) continue;
    ui::ReportColumn& column = grid.Columns().Add(i, rs.Fields(i).Name(), l.width);
    column.SetVisible(l.shown);
    column.SetEditable(false);
    column.SetAlignment(l.align);
    column.SetHeaderAlignment(l.align);
  }
  // Reading starts at the recordset's current row and leaves it at the end, so the caller cannot
  // read the rows again without moving back.
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < fields; ++i) record.AddItem(rs.Fields(i).Value());
  }
}

// Null, empty and 1 January 1900 all count as no date. A value of another kind than Date counts as
// present, so callers go on to format it.
bool no_date(const vb::Variant& value) {
  if (value.is_null() || value.is_empty()) return true;
  if (value.kind() != vb::Variant::Kind::Date) return false;
  const vb::DateTime d = value.as_date();
  return d.year() == 1900 && d.month() == 1 && d.day() == 1;
}

FlowIcons FlowIcons::of(const ui::ImageList& images) {
  // IndexOf counts from 1 here and the grid's icons from 0, hence the subtraction.
  const auto at = [&](const char* key) { return images.IndexOf(key) - 1; };
  // Filled by position: the order of the keys must follow the order of the fields in FlowIcons.
  return {at("CRM"), at("FINANCEIRO"),     at("VERDE"),      at("AMARELO"), at("VERMELHO"),
          at("PC"),  at("Nao_Confirmado"), at("Confirmado"), at("Check")};
}

// Returns true when at least one order got a yellow or red production icon; an empty result
// returns false.
bool present_orders(ui::ReportControl& grid, db::Recordset& rs, const FlowIcons& icons,
                    bool withheld) {
  bind(grid, rs, [withheld](int i) { return order_look(i, withheld); });
  header_icon_column(grid, 5, icons);
  bool warning = false;
  for (int n = 0; n < grid.Records().Count(); ++n) {
    ui::ReportRecord& r = grid.Records().Record(n);
    r.Item(7).SetCaption(vb::Format(r.Item(7).Value(), "dd/MM/yyyy hh:mm:ss"));
    show(r.Item(51), kDate);
    if (!withheld) {
      // The products' total is added to the value before it is formatted: 50 with products of 1000
      // shows 1050. The records were just rebuilt, so the sum is made once per row.
      r.Item(kOrdTotalDA)
          .SetValue(vb::Variant(r.Item(kOrdTotalDA).Value().to_currency() +
                                r.Item(kOrdTotalProdutos).Value().to_currency()));
      show(r.Item(kOrdTotalProdutos), kCur);
      show(r.Item(kOrdTotalDA), kCur);
      // An order whose products total 0 shows an order total of 0, whatever the query returned.
      // This has to precede the formatting of that total.
      if (r.Item(kOrdTotalProdutos).Value().to_double() == 0) {
        r.Item(kOrdTotalPedido).SetValue(vb::Variant(vb::Currency()));
      }
      show(r.Item(kOrdTotalPedido), kCur);
    }
    // Items 48 and 49 keep their raw values, which the production icon compares below.
    for (int i : {47, 48, 49}) show(r.Item(i), kStd);
    count_icon(r.Item(1), icons.crm);
    count_icon(r.Item(2), icons.finance);
    const vb::Variant& produced = r.Item(49).Value();
    // Green needs an exact match. With 10 in item 48, a 10 in item 49 is green, 4 is yellow, and 0
    // or null is red; 12 is yellow too, as it is above zero but not equal.
    if (above_zero(produced) && produced.equal(r.Item(48).Value())) {
      r.Item(3).SetIcon(icons.green);
    } else {
      r.Item(3).SetIcon(above_zero(produced) ? icons.yellow : icons.red);
      warning = true;
    }
    count_icon(r.Item(4), icons.purchase);
    paint_row(r, kOrdColor);
    // A non-zero first item turns the row's text red and marks item 6 in white on red. It comes
    // after paint_row, which would otherwise cover the red background of item 6.
    if (!r.Item(0).Value().is_null() && r.Item(0).Value().to_double() != 0) {
      for (int i = 0; i < r.ItemCount(); ++i) r.Item(i).SetForeColor(kRed);
      r.Item(6).SetForeColor(kWhite);
      r.Item(6).SetBackColor(kRed);
    }
    r.Item(0).SetBold(true);
    // Runs after the red text is applied, so an unconfirmed order's cell ends with white as its
    // text colour.
    confirmation(r.Item(5), icons);
    // Only the text "1" gives "SIM"; null and anything else give "NÃO".
    r.Item(53).SetCaption(r.Item(53).Value().text_or_empty() == "1" ? "SIM" : "NÃO");
    show_date_or_na(r.Item(55));
    r.Item(54).SetCaption(r.Item(54).Value().text_or_empty() + "%");
    if (!r.Item(59).Value().text_or_empty().empty())
      r.SetPreviewText("ÚLTIMO FOLLOW-UP EM " + r.Item(58).Caption() + " : " +
                       r.Item(59).Value().text_or_empty());
  }
  return warning;
}

void present_order_items(ui::ReportControl& grid, db::Recordset& rs,
                         const std::array<std::string, 10>& price_lists,
                         const std::string& database, int position, bool withheld) {
  // These are the same columns as in the width table below; a column made visible here needs an
  // entry there, or it keeps the default width.
  static const std::set<int> visible = {0, 1, 2, 17, 27, 28, 29, 31, 32, 33, 34, 39};
  static constexpr std::pair<int, int> widths[] = {{0, 2},  {1, 7},   {2, 11}, {17, 13},
                                                   {27, 8}, {28, 11}, {29, 3}, {31, 8},
                                                   {32, 9}, {33, 10}, {34, 8}, {39, 10}};
  static const std::set<int> centred = {0, 1, 2, 7, 13, 21, 24, 29, 30, 34, 63, 65, 66, 71};
  static const std::set<int> right = {6,  12, 18, 31, 32, 33, 35, 36, 37, 38, 40, 41, 42, 43,
                                      44, 49, 50, 51, 52, 54, 55, 56, 57, 58, 59, 61, 62, 77};
  const bool ruvo = database == "RUVO";
  bind(grid, rs, [&](int i) {
    Look l;
    l.shown = visible.count(i) > 0;
    for (const auto& [col, w] : widths)
      if (col == i) l.width = w;
    // Fields 45 to 48 get no column in any installation, yet 45 still supplies the row colour.
    if (i >= 45 && i <= 48) l.offered = false;
    if (!ruvo && (i == 43 || i == 57 || i == 58)) l.offered = false;
    // This comes after the visible set is applied, so it overrides it for the withheld amounts.
    if (withheld &&
        (i == kItemTotalPedido || i == kItemReleased || i == kItemSubtotal || i == kItemPending))
      l.shown = l.offered = false;
    if (centred.count(i)) l.align = C;
    if (right.count(i)) l.align = R;
    return l;
  });
  static const std::set<std::string> zeroing = {"CORVESA", "BB",        "FORNAVIUM", "FORNAVIUM_BB",
                                                "QUIRNA",  "QUIRNA_BB", "DROSVANI",  "DROSVANI_BB",
                                                "FENWA",   "FENWA_BB",  "JQV",       "JQV_BB"};
  // Both conditions are needed: position 0 and a database from the list.
  const bool zero = position == 0 && zeroing.count(database) > 0;
  static constexpr std::pair<int, const char*> formats[] = {{18, kCur},
                                                            {31, kQty},
                                                            {32, "###,###,##0.00####"},
                                                            {33, kCur},
                                                            {34, kDate},
                                                            {35, kQty},
                                                            {36, kQty},
                                                            {37, kQty},
                                                            {38, kQty},
                                                            {40, kStd},
                                                            {41, kStd},
                                                            {42, kStd},
                                                            {44, kCur},
                                                            {50, "#,###,##0.00##"},
                                                            {51, "#,###,##0.00##"},
                                                            {52, "#,###,##0.00##"},
                                                            {54, "###,###,##0.00####"},
                                                            {55, kCur},
                                                            {61, "#,###,##0.00##"},
                                                            {65, kDate},
                                                            {66, kDate},
                                                            {71, kDate}};
  for (int n = 0; n < grid.Records().Count(); ++n) {
    ui::ReportRecord& r = grid.Records().Record(n);
    const std::string code = r.Item(27).Value().text_or_empty();
    // For these two product codes the quantity and subtotal become 0 in the grid's record only. It
    // must happen before the format loop, which builds the captions from the values.
    if (zero && (code == "000018" || code == "000023")) {
      r.Item(kItemQty).SetValue(vb::Variant(0));
      if (!withheld) r.Item(kItemSubtotal).SetValue(vb::Variant(0));
    }
    for (const auto& [col, format] : formats) show(r.Item(col), format);
    show(r.Item(59), kStd, "%");
    show(r.Item(62), kStd, "%");
    const std::string list = vb::Trim(r.Item(72).Value().text_or_empty());
    // List numbers 1 to 10 get their name: "3" becomes "3 - " and the third entry of price_lists.
    // Other texts, "03" included, stay as the query gave them.
    for (int k = 1; k <= 10; ++k)
      if (list == std::to_string(k)) {
        // The value is replaced along with the caption, so the cell no longer holds the bare
        // number.
        r.Item(72).SetValue(
            vb::Variant(list + " - " + price_lists[static_cast<std::size_t>(k - 1)]));
        r.Item(72).SetCaption(r.Item(72).Value().text_or_empty());
      }
    paint_row(r, 45);
    r.Item(0).SetBold(true);
  }
}

void present_budgets(ui::ReportControl& grid, db::Recordset& rs, const FlowIcons& icons,
                     bool shared) {
  static constexpr int widths[11] = {2, 2, 2, 2, 8, 12, 32, 9, 15, 9, 9};
  static const std::set<int> centred = {0, 1, 2, 3, 4, 5, 10, 18, 20, 21, 22, 27, 29, 30};
  static const std::set<int> right = {7, 24, 26, 31, 32};
  bind(grid, rs, [&](int i) {
    Look l;
    l.shown = i <= 10;
    if (i <= 10) l.width = widths[i];
    // Field 13 has no column but holds the row colour that paint_row reads.
    if (i >= 11 && i <= 13) l.offered = false;
    // When not shared, the column is left out, but the item remains in the record, so setting its
    // caption further down is still valid.
    if (i == kBudShare && !shared) l.offered = false;
    // These widths belong to columns that start hidden and take effect once one is made visible.
    if (i == 18 || i == 20) l.width = 6;
    if (i >= 24 && i <= 35 && i != 32) l.width = 8;
    if (i == 36) l.width = 15;
    if (centred.count(i)) l.align = C;
    if (right.count(i)) l.align = R;
    return l;
  });
  header_icon_column(grid, 3, icons);
  for (int n = 0; n < grid.Records().Count(); ++n) {
    ui::ReportRecord& r = grid.Records().Record(n);
    show(r.Item(kBudTotal), kCur);
    show(r.Item(22), kDate);
    // Items 10 and 24 go together: without a date the day count is meaningless, and both read
    // "N/A".
    if (no_date(r.Item(10).Value())) {
      r.Item(10).SetCaption("N/A");
      r.Item(24).SetCaption("N/A");
    } else {
      r.Item(10).SetCaption(vb::Format(r.Item(10).Value(), kDate));
      r.Item(24).SetCaption(r.Item(24).Value().text_or_empty() + " Dias");
      // A count of 0 or below sets the date and the days in bold; -3 shows as "-3 Dias" in bold.
      if (r.Item(24).Value().to_double() <= 0) {
        r.Item(10).SetBold(true);
        r.Item(24).SetBold(true);
      }
    }
    r.Item(26).SetCaption(r.Item(26).Value().text_or_empty() + " Dias");
    count_icon(r.Item(2), icons.crm);
    paint_row(r, 13);
    r.Item(0).SetBold(true);
    r.Item(1).SetBold(true);
    confirmation(r.Item(3), icons);
    // Must run before the preview text, which takes its date from the caption of item 27.
    for (int i : {27, 29, 30}) show_date_or_na(r.Item(i));
    r.Item(kBudShare).SetCaption(r.Item(kBudShare).Value().text_or_empty() + "%");
    if (!r.Item(28).Value().text_or_empty().empty())
      r.SetPreviewText("ÚLTIMO FOLLOW-UP EM " + r.Item(27).Caption() + " : " +
                       r.Item(28).Value().text_or_empty());
  }
}

void present_budget_items(ui::ReportControl& grid, db::Recordset& rs) {
  static constexpr std::pair<int, int> widths[] = {{0, 2},  {1, 7},   {2, 11}, {17, 13},
                                                   {27, 8}, {28, 11}, {29, 3}, {31, 8},
                                                   {32, 9}, {33, 10}, {34, 8}, {37, 10}};
  static const std::set<int> centred = {0, 1, 2, 7, 13, 21, 24, 29, 30, 34};
  static const std::set<int> right = {6, 12, 18, 31, 32, 33, 35, 36, 38, 39, 40, 41, 47, 48};
  bind(grid, rs, [&](int i) {
    Look l;
    // The width table also decides visibility here: a field is shown exactly when it has an entry.
    l.shown = false;
    for (const auto& [col, w] : widths)
      if (col == i) {
        l.shown = true;
        l.width = w;
      }
    // Field 42 is among those without a column and supplies the row colour.
    if (i >= 42 && i <= 45) l.offered = false;
    if (centred.count(i)) l.align = C;
    if (right.count(i)) l.align = R;
    return l;
  });
  for (int n = 0; n < grid.Records().Count(); ++n) {
    ui::ReportRecord& r = grid.Records().Record(n);
    for (int i : {18, 32, 33}) show(r.Item(i), kCur);
    for (int i : {31, 35, 36}) show(r.Item(i), kQty);
    for (int i : {38, 39, 40}) show(r.Item(i), kStd);
    const vb::Variant& days = r.Item(34).Value();
    // Days are rounded down, so 12.7 gives "12 Dias" and -0.5 gives "-1 Dias"; null leaves only
    // the unit.
    r.Item(34).SetCaption(
        (days.is_null() ? std::string()
                        : std::to_string(static_cast<long long>(std::floor(days.to_double())))) +
        " Dias");
    show(r.Item(48), kStd, "%");
    paint_row(r, 42);
    r.Item(0).SetBold(true);
  }
}

void present_deliveries(ui::ReportControl& grid, db::Recordset& rs) {
  static constexpr int widths[27] = {3, 3, 5, 9, 5,  10, 10, 5,  5,  5,  5,  5,  5, 5,
                                     5, 5, 5, 5, 10, 10, 10, 10, 10, 10, 10, 10, 8};
  static const std::set<int> centred = {0, 1, 2, 7, 9, 10, 12, 14, 20};
  static const std::set<int> right = {8, 11, 13, 16};
  bind(grid, rs, [&](int i) {
    Look l;
    // Fields 0 to 17 are visible, 18 to 26 are offered but hidden, and later ones get no column.
    // The width table ends at 26 as well, so the three limits have to change together.
    l.shown = i <= 17;
    l.offered = i <= 26;
    if (i <= 26) l.width = widths[i];
    if (centred.count(i)) l.align = C;
    if (right.count(i)) l.align = R;
    return l;
  });
  for (int n = 0; n < grid.Records().Count(); ++n) {
    ui::ReportRecord& r = grid.Records().Record(n);
    for (int i : {8, 11, 13, 16}) show(r.Item(i), kStd);
    // Missing dates read "N/A" in these four columns, whereas the amounts above stay blank when
    // null.
    for (int i : {9, 10, 12, 14}) show_date_or_na(r.Item(i));
  }
}

}  // namespace sales::flow
