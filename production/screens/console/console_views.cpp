/*
 * Fills the console's grids in two passes. First bind turns a recordset into columns and records,
 * keeping one item per field so that an item's index equals the field's position; then the dress
 * function of the view formats captions, computes cells and opens chosen cells for editing. The
 * dress functions address cells by those positions, so a change in a statement's field order must
 * be carried over here. Captions lives for one such pass and spares repeated formatting.
 */
#include "production/screens/console/console_views.h"

#include <cstring>
#include <initializer_list>
#include <unordered_map>

#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/console/console_store.h"

namespace production::console {

namespace {

constexpr const char* kDate = "dd/MM/yyyy";
constexpr const char* kStandard = "Standard";
constexpr const char* kCurrency = "Currency";
constexpr const char* kMaskQ = "#,###,##0.000#";
constexpr const char* kMaskA = "#,###,##0.00##";
constexpr const char* kMaskB = "#,##0.000";

bool blank(const vb::Variant& v) { return v.is_null() || v.is_empty(); }
// Null and empty count as zero, so the sums and divisions below need no test of their own.
double number(const vb::Variant& v) { return blank(v) ? 0.0 : v.to_double(); }

void each(ui::ReportControl& grid, const std::function<void(ui::ReportRecord&)>& work) {
  for (int i = 0; i < grid.Records().Count(); ++i) work(grid.Records().Record(i));
}

// The display texts of one view's pass: a grid of thousands of rows repeats the same figures
// and dates (minutes, quantities, days), so each number or date is formatted once per format.
class Captions {
 public:
  // Numbers and dates go through the cache; other kinds, null among them, fall to the plain show,
  // which gives blank values an empty caption.
  void show(ui::ReportRecordItem& item, const char* format) {
    const vb::Variant& v = item.Value();
    std::int64_t bits = 0;
    switch (v.kind()) {
      case vb::Variant::Kind::Integer:
        bits = v.as_integer();
        break;
      case vb::Variant::Kind::Double: {
        const double d = v.as_double();
        // The double is keyed by its exact bit pattern, so two figures share a text only when they
        // are identical, not merely close.
        std::memcpy(&bits, &d, sizeof bits);
        break;
      }
      case vb::Variant::Kind::Date:
        bits = v.as_date().micros();
        break;
      default:
        console::show(item, format);
        return;
    }
    const Key key{format, static_cast<int>(v.kind()), bits};
    auto found = cache_.find(key);
    if (found == cache_.end()) found = cache_.emplace(key, vb::Format(v, format)).first;
    item.SetCaption(found->second);
  }

 private:
  // The format is compared by address, not by text. That suits the constants and literals passed
  // here, which outlive the cache; a temporary buffer reused for another mask would bring back
  // wrong texts. The kind keeps an integer and a date with equal bits apart.
  struct Key {
    const char* format;
    int kind;
    std::int64_t bits;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      return std::hash<std::int64_t>()(k.bits) ^ (std::hash<const void*>()(k.format) << 1) ^
             static_cast<size_t>(k.kind);
    }
  };
  std::unordered_map<Key, std::string, Hash> cache_;
};

void formats(Captions& captions, ui::ReportRecord& r, std::initializer_list<int> columns,
             const char* format) {
  for (int c : columns) captions.show(r.Item(c), format);
}

}  // namespace

void show(ui::ReportRecordItem& item, const char* format) {
  item.SetCaption(blank(item.Value()) ? std::string() : vb::Format(item.Value(), format));
}

// Reads the recordset from its current row to the end. Columns are rebuilt too, so the widths,
// order and visibility the user chose are lost until the caller restores the layout.
int bind(ui::ReportControl& grid, db::Recordset& rs, const std::function<Look(int)>& look) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.SetShowFooterRows(false);
  const int fields = rs.field_count();
  for (int i = 0; i < fields; ++i) {
    const Look l = look(i);
    if (l == Look::Withheld) continue;
    ui::ReportColumn& column = grid.Columns().Add(i, rs.Fields(i).Name(), 100);
    column.SetVisible(l == Look::Shown);
    column.SetEditable(false);
  }
  int count = 0;
  for (; !rs.EOF_(); rs.MoveNext(), ++count) {
    ui::ReportRecord& record = grid.Records().Add();
    // Withheld fields get an item as well; without it the later items would shift and keys such as
    // the order's could not be read from the record. Cells start locked and are opened one by one
    // in the dress functions.
    for (int i = 0; i < fields; ++i) record.AddItem(rs.Fields(i).Value()).SetEditable(false);
  }
  return count;
}

void dress_synthetic(ui::ReportControl& grid) {
  Captions captions;
  each(grid, [&](ui::ReportRecord& r) {
    r.Item(synthetic::kMark).SetHasCheckbox(true);
    r.Item(synthetic::kMark).SetEditable(true);
    formats(captions, r, {6, 7}, kDate);
    formats(captions, r, {8, 9, 10}, kStandard);
  });
}

void dress_analytic(ui::ReportControl& grid) {
  Captions captions;
  using namespace analytic;
  for (int i = 0; i < grid.Columns().Count(); ++i) {
    ui::ReportColumn& c = grid.Columns().Column(i);
    // Only the two follow-up columns accept typing; their cells are opened below as well, since
    // bind locked both column and cell.
    c.SetEditable(c.ItemIndex() == kFollowUpMemo || c.ItemIndex() == kFollowUpDate);
  }
  grid.SetPreviewMode(true);
  each(grid, [&](ui::ReportRecord& r) {
    r.SetPreviewText(vb::Trim(r.Item(kAlert).Value().text_or_empty()));
    r.Item(kFollowUpMemo).SetEditable(true);
    r.Item(kFollowUpDate).SetEditable(true);
    formats(captions, r, {4, 13, 22, 38, 30}, kDate);
    formats(captions, r, {5, 6, 7, 21}, kStandard);
    formats(captions, r, {10, 11, 12, 31, 32, 33, 37}, kMaskQ);
  });
}

void dress_appointments(ui::ReportControl& grid, bool ruvo,
                        const std::function<std::string(int)>& names) {
  Captions captions;
  each(grid, [&](ui::ReportRecord& r) {
    formats(captions, r, {1, 5}, kDate);
    formats(captions, r, {3, 10, 11, 12, 19}, kStandard);
    formats(captions, r, {13, 14, 15}, "#,###,##0.000");
    formats(captions, r, {16, 17}, kCurrency);
    formats(captions, r, {18, 30}, kMaskA);
    const double qty = number(r.Item(18).Value());
    // Item 11 divided by the quantity in item 18: 90 over 4 gives 22.5. A zero or negative
    // quantity gives 0 instead of a division.
    r.Item(24).SetValue(qty > 0 ? number(r.Item(11).Value()) / qty : 0.0);
    captions.show(r.Item(24), kStandard);
  });
  (void)ruvo;
  for (int column : {33, 27, 34, 35, 28}) {
    const std::string name = names(column);
    // An extension field without a name in this installation gets no column at all.
    if (name.empty()) continue;
    // The field has a name here: it is offered under it, still hidden.
    ui::ReportColumn& c = grid.Columns().Add(column, name + "*", 100);
    c.SetVisible(false);
    c.SetEditable(false);
  }
}

void dress_programmings(ui::ReportControl& grid) {
  Captions captions;
  using namespace programmings;
  each(grid, [&](ui::ReportRecord& r) {
    r.Item(kMark).SetHasCheckbox(true);
    r.Item(kMark).SetChecked(false);
    r.Item(kMark).SetEditable(true);
    formats(captions, r, {6, 7, 12}, kDate);
    formats(captions, r, {8, 10, 11, 13, 26, 29}, kMaskA);
    formats(captions, r, {15, 16, 17}, kMaskB);
    const double produced = number(r.Item(kProduced).Value());
    const double weight = number(r.Item(17).Value());
    // Fills a ratio cell from a total: 50 over 20 produced gives 2.5, and nothing produced gives
    // 0. The totals are still numbers at this point because formatting changed only their
    // captions.
    const auto per = [&](int target, int total, double by) {
      r.Item(target).SetValue(by > 0 ? number(r.Item(total).Value()) / by : 0.0);
      captions.show(r.Item(target), kMaskA);
    };
    per(14, 13, produced);
    per(18, 13, weight);
    per(27, 26, produced);
    per(28, 26, weight);
  });
}

void dress_backlog(ui::ReportControl& grid) {
  Captions captions;
  each(grid, [&](ui::ReportRecord& r) {
    // Replaces the value as well as the caption, so any number needed from the cell must be read
    // before this is called on it.
    const auto text = [&](int c, const std::string& t) {
      r.Item(c).SetValue(t);
      r.Item(c).SetCaption(t);
    };
    text(5, number(r.Item(5).Value()) > 0 ? "SIM" : "NÃO");
    // Unlike item 5, where null counts as zero and reads NÃO, a null here stays blank.
    if (!blank(r.Item(32).Value())) text(32, number(r.Item(32).Value()) == 0 ? "NÃO" : "SIM");
    if (!blank(r.Item(1).Value())) text(1, vb::Format(r.Item(1).Value(), kDate));
    for (int c : {10, 11}) {
      if (blank(r.Item(c).Value())) continue;
      // The time of day is dropped from the value, not just from the caption.
      r.Item(c).SetValue(r.Item(c).Value().to_date().date_part());
      captions.show(r.Item(c), kDate);
    }
    if (blank(r.Item(12).Value()))
      r.Item(12).SetCaption("N/A");
    else
      captions.show(r.Item(12), kDate);
    formats(captions, r, {4, 8, 9, 16}, kMaskA);
    captions.show(r.Item(14), kCurrency);
    if (!blank(r.Item(15).Value())) text(15, vb::Format(r.Item(15).Value(), kCurrency));
    // The amount, item 14 times item 16, is given only on rows that carry the key in item 36;
    // other rows are left blank instead of showing zero.
    if (!blank(r.Item(36).Value())) {
      r.Item(17).SetValue(number(r.Item(14).Value()) * number(r.Item(16).Value()));
      captions.show(r.Item(17), kCurrency);
    } else {
      r.Item(17).SetValue(vb::Variant::null());
      r.Item(17).SetCaption("");
    }
  });
}

void dress_average_time(ui::ReportControl& grid) {
  Captions captions;
  each(grid, [&](ui::ReportRecord& r) {
    const double standard = number(r.Item(5).Value());
    // Deviation from the standard in percent: 50 against 40 gives 25, 30 against 40 gives -25.
    // Without a standard it is 0.
    r.Item(7).SetValue(standard > 0 ? (number(r.Item(6).Value()) / standard - 1) * 100 : 0.0);
    captions.show(r.Item(2), "#,##0.000###");
    formats(captions, r, {3, 4, 5, 6}, kStandard);
    r.Item(7).SetCaption(vb::Format(r.Item(7).Value(), kStandard) + "%");
    r.Item(0).SetButtonCaption("Detalhar");
    r.Item(5).SetButtonCaption("Ajustar Tempo");
  });
}

void dress_labour_cost(ui::ReportControl& grid) {
  Captions captions;
  each(grid, [&](ui::ReportRecord& r) {
    // The product is stored before captions are made, so item 5 is formatted from the computed
    // value.
    r.Item(5).SetValue(number(r.Item(4).Value()) * number(r.Item(3).Value()));
    captions.show(r.Item(3), kStandard);
    formats(captions, r, {5, 4, 6, 7, 8}, kCurrency);
    r.Item(0).SetButtonCaption("Detalhar");
  });
}

}  // namespace production::console
