/*
 * Moves audit items into the cells of a grid row and back, and keeps the numbers and texts of the
 * credit cells in step. Each tax takes four neighbouring columns (CST, base, rate, credit), and
 * the code reaches the last three by offset from the first or from the base. Values and captions
 * are set apart: credit values are written and rounded first, and show_credit_cells then makes
 * their texts. Reading back takes the values and ignores the captions.
 */
#include "purchasing/inbound/audit/audit_cells.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/reports/Cls_CodeJock.h"
#include "core/text/marn_generic_validators.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/audit_validation.h"
#include "purchasing/inbound/audit/frm_Fiscal_Document_In_SPED.h"

namespace purchasing::audit {

namespace {

// The order is that of the tab numbers tax_tab_of returns, since credit_base_of uses those as
// indexes here.
constexpr int kGroupBases[] = {kIcmsBase, kIpiBase, kPisBase, kCofinsBase};
constexpr const char* kMoney = "CURRENCY";

// A null or empty cell counts as zero, so sums and products need no test of their own.
double value_of(const ui::ReportRecord& record, int column) {
  const vb::Variant& v = record.Item(column).Value();
  return v.is_null() || v.is_empty() ? 0.0 : vb::CDbl(v);
}

// A cache may be passed when many rows are filled, so that texts are formatted through it; with a
// null pointer each text is formatted directly.
void set_number(ui::ReportRecord& record, int column, double value, const char* format,
                vb::FormatCache* texts) {
  ui::ReportRecordItem& item = record.Item(column);
  item.SetValue(vb::Variant(value));
  item.SetCaption(texts ? (*texts)(item.Value(), format) : vb::Format(item.Value(), format));
}

void set_text(ui::ReportRecord& record, int column, const std::string& text) {
  ui::ReportRecordItem& item = record.Item(column);
  item.SetValue(vb::Variant(text));
  item.SetCaption(text);
}

// A number's text as SqlNumber writes it, read back cut to two decimals.
double cut_text(const db::Value& value) {
  const std::optional<vb::Currency> c = vb::Currency::parse(Marn_Generic::SqlNumber(value, 2));
  // A text that does not parse as a currency gives 0 rather than an error; callers that must tell
  // the two apart test the text first, as typed_amount does.
  return c ? vb::truncate_to(*c, 2).to_double() : 0.0;
}

// Only the CST gets its caption here; the three numbers stay without fresh text until
// show_credit_cells runs on the row.
void write_credit(ui::ReportRecord& record, int cst_column, const TaxCredit& t) {
  set_text(record, cst_column, t.cst);
  record.Item(cst_column + 1).SetValue(vb::Variant(t.base));
  record.Item(cst_column + 2).SetValue(vb::Variant(t.rate));
  record.Item(cst_column + 3).SetValue(vb::Variant(t.credit));
}

TaxCredit read_credit(const ui::ReportRecord& record, int cst_column) {
  return {vb::Trim(record.Item(cst_column).Value().text_or_empty()),
          value_of(record, cst_column + 1), value_of(record, cst_column + 2),
          value_of(record, cst_column + 3)};
}

}  // namespace

bool is_editable_column(int column) { return column == kMark || column == kNcm || column >= kOrig; }

// The tests rely on the tax groups standing in ascending column order, each starting at its CST.
// The origin column counts with the ICMS, and a column outside the groups gives -1.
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

// The column must lie in one of the tax groups: the -1 that tax_tab_of gives for others is no
// index into the bases.
int credit_base_of(int column) { return kGroupBases[tax_tab_of(column)]; }

void write_item(ui::ReportRecord& record, const AuditItem& item, vb::FormatCache* texts) {
  set_text(record, kMark, "");
  set_text(record, kValidacao, "");
  set_text(record, kMovimento, item.movement);
  set_text(record, kCfop, item.cfop);
  set_text(record, kCodigo, item.code);
  set_text(record, kDescricao, item.desc);
  set_text(record, kNcm, item.ncm);
  set_text(record, kUn, item.unit);
  set_number(record, kQtde, item.qty, "#,###,##0.00##", texts);
  set_number(record, kUnitario, item.unit_price, "#,###,##0.00##", texts);
  // The total is worked out from the unrounded quantity and price; the mask limits only the text
  // shown, so the cell can hold more decimals than it displays.
  set_number(record, kTotal, item.qty * item.unit_price, kMoney, texts);
  set_text(record, kOrig, item.origin);
  write_credit(record, kIcmsCst, item.icms);
  write_credit(record, kIpiCst, item.ipi);
  write_credit(record, kPisCst, item.pis);
  write_credit(record, kCofinsCst, item.cofins);
  set_text(record, kFiitPkey, item.fiit_pkey);
}

// Amounts are taken as the cells hold them, with no rounding on the way, so round_credit_cells has
// to come before this when cents are wanted.
AuditSave::Item read_item(const ui::ReportRecord& record) {
  AuditSave::Item i;
  i.fiit_pkey = record.Item(kFiitPkey).Value().text_or_empty();
  i.cfop = record.Item(kCfop).Value().text_or_empty();
  i.origin = vb::Trim(record.Item(kOrig).Value().text_or_empty());
  i.icms = read_credit(record, kIcmsCst);
  i.ipi = read_credit(record, kIpiCst);
  i.pis = read_credit(record, kPisCst);
  i.cofins = read_credit(record, kCofinsCst);
  return i;
}

// Built on read_item so that checking and saving see the same credits; it adds the NCM and the
// total, and trims the CFOP, which read_item leaves as stored.
RowInput row_input(const ui::ReportRecord& record) {
  RowInput r;
  const AuditSave::Item i = read_item(record);
  r.fiit_pkey = i.fiit_pkey;
  r.cfop = vb::Trim(i.cfop);
  r.ncm = vb::Trim(record.Item(kNcm).Value().text_or_empty());
  r.origin = i.origin;
  r.total = value_of(record, kTotal);
  r.icms = i.icms;
  r.ipi = i.ipi;
  r.pis = i.pis;
  r.cofins = i.cofins;
  return r;
}

// Three cells from each base cover base, rate and credit.
void round_credit_cells(ui::ReportRecord& record) {
  for (int base : kGroupBases) round_group_cells(record, base, 3);
}

void round_group_cells(ui::ReportRecord& record, int base_column, int cells) {
  // What formatting the value "0.00" and reading the text back gives, without the text. A
  // value already in cents (most are) is left as it is without working out its decimal text.
  for (int c = base_column; c < base_column + cells; ++c) {
    const double v = value_of(record, c);
    const double cents = v * 100;
    // The shortcut needs an exact match: 12.5 gives 1250 and is kept, while 0.29 gives
    // 28.999999999999996 in binary and takes the slower path. Empty cells come out holding 0.
    record.Item(c).SetValue(
        vb::Variant(cents == std::nearbyint(cents) ? v : vb::round_half_away(v, 2)));
  }
}

void show_credit_cells(ui::ReportRecord& record, vb::FormatCache* texts) {
  for (int base : kGroupBases) {
    for (int c = base; c < base + 3; ++c) {
      const vb::Variant& value = record.Item(c).Value();
      // The middle cell of a group is the rate, a percentage, so it gets no currency mask.
      const char* mask = c == base + 1 ? "##0.00" : kMoney;
      record.Item(c).SetCaption(texts ? (*texts)(value, mask) : vb::Format(value, mask));
    }
  }
}

// The formatting does the rounding, before the text is read back: a base of 33.33 at 7.5 gives
// 2.49975, which becomes "2.50" and is stored as 2.5. The caption is not touched here.
void recompute_credit(ui::ReportRecord& record, int base_column) {
  const double credit = value_of(record, base_column) * value_of(record, base_column + 1) / 100;
  const std::string text = vb::Format(vb::Variant(credit), "STANDARD");
  record.Item(base_column + 2).SetValue(vb::Variant(cut_text(db::Value(text))));
}

std::optional<double> typed_amount(const vb::Variant& typed) {
  const std::string text = vb::Trim(typed.text_or_empty());
  // Blank or non-numeric input gives no value, which keeps it distinct from a typed zero.
  if (text.empty() || !vb::IsNumeric(vb::Variant(text))) return std::nullopt;
  return cut_text(db::Value(text));
}

bool is_valid_ncm(const std::string& typed) {
  // Digits are counted after the punctuation is dropped, so 8471.30.12 passes as eight digits.
  return Marn_Generic::OnlyDigits(db::Value(vb::Trim(typed))).size() == 8;
}

double cut_to_cents(const db::Value& value) { return cut_text(value); }

std::string format_rate(double rate) { return vb::Format(vb::Variant(rate), "##0.00"); }

void write_footer(ui::ReportControl& grid) {
  Cls_CodeJock jock;
  for (int base : kGroupBases) {
    // The base and the credit are summed, but not the rate between them, as a sum of percentages
    // means nothing. All columns are registered before DoSubtotal runs over the grid.
    jock.AddSubtotal(static_cast<short>(base), kMoney);
    jock.AddSubtotal(static_cast<short>(base + 2), kMoney);
  }
  jock.AddSubtotal(static_cast<short>(kTotal), kMoney);
  jock.DoSubtotal(grid);
}

}  // namespace purchasing::audit
