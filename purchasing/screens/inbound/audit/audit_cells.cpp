/*
 * Turns fiscal document items into rows of an audit grid, reads them back for saving and
 * validation, and does the arithmetic on their tax cells. All of it rests on one fixed column
 * layout in which four tax groups each hold a code, base, rate and credit side by side, so
 * functions reach a cell by its offset from the group's base. A cell's value and its caption are
 * separate: rounding and recomputing set values, and show_credit_cells then writes the captions
 * from them.
 */
#include "purchasing/screens/inbound/audit/audit_cells.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/text/marn_generic_validators.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/audit_validation.h"
#include "purchasing/screens/inbound/audit/frm_Fiscal_Document_In_SPED.h"

namespace purchasing::audit {

namespace {

// The order matches the tab numbers of tax_tab_of, because credit_base_of uses a tab as index
// here. From each base, -1 is the tax code, +1 the rate and +2 the credit.
constexpr int kGroupBases[] = {kIcmsBase, kIpiBase, kPisBase, kCofinsBase};
constexpr const char* kMoney = "CURRENCY";

// Null and empty cells count as zero, so a row with gaps can still be calculated.
double value_of(const ui::ReportRecord& record, int column) {
  const vb::Variant& v = record.Item(column).Value();
  return v.is_null() || v.is_empty() ? 0.0 : vb::CDbl(v);
}

// A value as formatting it "0.00" and reading the text back gives, without the text. A value
// already in cents (most are) is left as it is without working out its decimal text.
double rounded_cents(double v) {
  // 12.5 gives exactly 1250 and is returned untouched, while 12.346 is rounded to 12.35. 0.29 ×
  // 100 is not exactly 29 in binary, so it takes the rounding path and still ends as 0.29.
  const double cents = v * 100;
  return cents == std::nearbyint(cents) ? v : vb::round_half_away(v, 2);
}

// A number's text as SqlNumber writes it, read back cut to two decimals.
double cut_text(const db::Value& value) {
  const std::optional<vb::Currency> c = vb::Currency::parse(Marn_Generic::SqlNumber(value, 2));
  // Text that cannot be parsed counts as zero.
  return c ? vb::truncate_to(*c, 2).to_double() : 0.0;
}

// A cell's text trimmed, without copying a text value first: a validation reads every row.
std::string trimmed_cell(const ui::ReportRecord& record, int column) {
  const vb::Variant& v = record.Item(column).Value();
  if (v.kind() == vb::Variant::Kind::Text) return std::string(vb::TrimView(v.as_text()));
  return vb::Trim(v.text_or_empty());
}

// Depends on the four cells of a group being adjacent, in the order add_credit writes them.
TaxCredit read_credit(const ui::ReportRecord& record, int cst_column) {
  return {trimmed_cell(record, cst_column), value_of(record, cst_column + 1),
          value_of(record, cst_column + 2), value_of(record, cst_column + 3)};
}

}  // namespace

// Besides the mark and the NCM, every column from kOrig rightwards counts as editable.
bool is_editable_column(int column) { return column == kMark || column == kNcm || column >= kOrig; }

// The origin column belongs to the ICMS tab. Column 18, the IPI rate, gives 1; columns before
// kOrig or from the item key on give -1.
int tax_tab_of(int column) {
  if (column >= kOrig && column < kIpiCst) return 0;
  if (column >= kIpiCst && column < kPisCst) return 1;
  if (column >= kPisCst && column < kCofinsCst) return 2;
  if (column >= kCofinsCst && column < kFiitPkey) return 3;
  return -1;
}

bool is_credit_column(int column) {
  for (int base : kGroupBases)
    if (column == base + 2) return true;
  return false;
}

// Call this only for a column that has a tax tab, since -1 would index outside the array. Column
// 18 gives tab 1 and so base column 17.
int credit_base_of(int column) { return kGroupBases[tax_tab_of(column)]; }

namespace {

void add_text(ui::ReportRecord& record, const std::string& text) {
  record.AddItem(vb::Variant(text), text);
}

void add_number(ui::ReportRecord& record, double value, const char* format,
                vb::FormatCache& texts) {
  vb::Variant v(value);
  // The caption is made before the value is moved into the record, because formatting still needs
  // it.
  std::string caption = texts(v, format);
  record.AddItem(std::move(v), std::move(caption));
}

void add_credit(ui::ReportRecord& record, const TaxCredit& t, vb::FormatCache& texts) {
  add_text(record, t.cst);
  add_number(record, rounded_cents(t.base), kMoney, texts);
  add_number(record, rounded_cents(t.rate), "##0.00", texts);
  add_number(record, rounded_cents(t.credit), kMoney, texts);
}

// The cells are written in column order.
static_assert(kMark == 0 && kValidacao == 1 && kMovimento == 2 && kCfop == 3 && kCodigo == 4 &&
              kDescricao == 5 && kNcm == 6 && kUn == 7 && kQtde == 8 && kUnitario == 9 &&
              kTotal == 10 && kOrig == 11 && kIcmsCst == 12 && kIcmsBase == 13 && kIpiCst == 16 &&
              kIpiBase == 17 && kPisCst == 20 && kPisBase == 21 && kCofinsCst == 24 &&
              kCofinsBase == 25 && kFiitPkey == 28);

}  // namespace

// Expects an empty record, since each call appends the next column. Mark and validation start
// blank; twelve cells up to the origin and four groups of four put the item key at column 28. The
// remaining columns are padded so that they can be addressed.
void append_item(ui::ReportRecord& record, const AuditItem& item, vb::FormatCache& texts) {
  add_text(record, "");
  add_text(record, "");
  add_text(record, item.movement);
  add_text(record, item.cfop);
  add_text(record, item.code);
  add_text(record, item.desc);
  add_text(record, item.ncm);
  add_text(record, item.unit);
  add_number(record, item.qty, "#,###,##0.00##", texts);
  add_number(record, item.unit_price, "#,###,##0.00##", texts);
  // The total is worked out from quantity and unit price, not taken from the item.
  add_number(record, item.qty * item.unit_price, kMoney, texts);
  add_text(record, item.origin);
  add_credit(record, item.icms, texts);
  add_credit(record, item.ipi, texts);
  add_credit(record, item.pis, texts);
  add_credit(record, item.cofins, texts);
  add_text(record, item.fiit_pkey);
  while (record.ItemCount() < kAuditColumns) record.AddItem();
}

AuditSave::Item read_item(const ui::ReportRecord& record) {
  AuditSave::Item i;
  i.fiit_pkey = record.Item(kFiitPkey).Value().text_or_empty();
  i.cfop = record.Item(kCfop).Value().text_or_empty();
  i.origin = trimmed_cell(record, kOrig);
  i.icms = read_credit(record, kIcmsCst);
  i.ipi = read_credit(record, kIpiCst);
  i.pis = read_credit(record, kPisCst);
  i.cofins = read_credit(record, kCofinsCst);
  return i;
}

// Validation also needs the NCM and the total, and it gets the CFOP trimmed, whereas read_item
// passes the CFOP on as the cell holds it.
RowInput row_input(const ui::ReportRecord& record) {
  RowInput r;
  r.fiit_pkey = record.Item(kFiitPkey).Value().text_or_empty();
  r.cfop = trimmed_cell(record, kCfop);
  r.ncm = trimmed_cell(record, kNcm);
  r.origin = trimmed_cell(record, kOrig);
  r.total = value_of(record, kTotal);
  r.icms = read_credit(record, kIcmsCst);
  r.ipi = read_credit(record, kIpiCst);
  r.pis = read_credit(record, kPisCst);
  r.cofins = read_credit(record, kCofinsCst);
  return r;
}

void round_credit_cells(ui::ReportRecord& record) {
  for (int base : kGroupBases) round_group_cells(record, base, 3);
}

// Counts cells from the base: 3 covers base, rate and credit, 2 leaves the credit alone.
void round_group_cells(ui::ReportRecord& record, int base_column, int cells) {
  for (int c = base_column; c < base_column + cells; ++c)
    record.Item(c).SetValue(vb::Variant(rounded_cents(value_of(record, c))));
}

void show_credit_cells(ui::ReportRecord& record, vb::FormatCache* texts) {
  for (int base : kGroupBases) {
    for (int c = base; c < base + 3; ++c) {
      const vb::Variant& value = record.Item(c).Value();
      // The rate sits at base + 1 and is shown without the currency format. With or without a
      // cache the masks are the same, so only the speed differs.
      const char* mask = c == base + 1 ? "##0.00" : kMoney;
      record.Item(c).SetCaption(texts ? (*texts)(value, mask) : vb::Format(value, mask));
    }
  }
}

void recompute_credit(ui::ReportRecord& record, int base_column) {
  // The rate is a percentage: 33.40 at 7 % is 2.338. Formatting rounds it to 2.34 before the text
  // is read back, so the cut to two decimals loses nothing. Only the value changes here, not the
  // caption.
  const double credit = value_of(record, base_column) * value_of(record, base_column + 1) / 100;
  const std::string text = vb::Format(vb::Variant(credit), "STANDARD");
  record.Item(base_column + 2).SetValue(vb::Variant(cut_text(db::Value(text))));
}

// Blank or non-numeric input gives no value, which a caller can tell apart from a typed zero.
std::optional<double> typed_amount(const vb::Variant& typed) {
  const std::string text = vb::Trim(typed.text_or_empty());
  if (text.empty() || !vb::IsNumeric(vb::Variant(text))) return std::nullopt;
  return cut_text(db::Value(text));
}

// Only the number of digits is checked and punctuation is ignored, so "8471.30.12" passes.
bool is_valid_ncm(const std::string& typed) {
  return Marn_Generic::OnlyDigits(db::Value(vb::Trim(typed))).size() == 8;
}

double cut_to_cents(const db::Value& value) { return cut_text(value); }

std::string format_rate(double rate) { return vb::Format(vb::Variant(rate), "##0.00"); }

void write_footer(ui::ReportControl& grid) {
  Cls_CodeJock jock;
  // Bases and credits are summed, but not rates, whose sum would mean nothing. The columns are
  // registered first because DoSubtotal works on what has been added.
  for (int base : kGroupBases) {
    jock.AddSubtotal(static_cast<short>(base), kMoney);
    jock.AddSubtotal(static_cast<short>(base + 2), kMoney);
  }
  jock.AddSubtotal(static_cast<short>(kTotal), kMoney);
  jock.DoSubtotal(grid);
}

}  // namespace purchasing::audit
