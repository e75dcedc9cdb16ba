// The ledger tab of the kardex screen: its load, its column defaults, the per-row texts, the
// footer totals, the balance before the first listed row and the colours by direction.
#include <bit>
#include <cstdint>
#include <exception>
#include <optional>
#include <unordered_map>

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "stock/kardex/kardex_store.h"
#include "stock/screens/kardex/frmKardex.h"

namespace stock {

namespace {

constexpr const char* kQuantity = "#,###,##0.00######";
constexpr const char* kBalance = "#,###,##0.0000####";
constexpr const char* kCost = "#,###,##0.0000";
constexpr const char* kChainQuantity = "#,###,##0.00####";

enum class Align { Default, Centre, Right, Lots };
enum class Shown { Yes, OnlyAll, Chooser, Never };

struct LedgerColumn {
  int width;  // -1: the grid's own
  Align align;
  Shown shown;
};

// The ledger's columns in cell order: width, alignment, visibility at load.
constexpr LedgerColumn kColumns[kKardexCells] = {
    {150, Align::Default, Shown::OnlyAll}, {80, Align::Lots, Shown::Yes},
    {120, Align::Centre, Shown::Yes},      {40, Align::Centre, Shown::Yes},
    {120, Align::Default, Shown::Yes},     {90, Align::Centre, Shown::Yes},
    {30, Align::Centre, Shown::Yes},       {90, Align::Right, Shown::Yes},
    {90, Align::Right, Shown::Yes},        {90, Align::Right, Shown::Yes},
    {90, Align::Right, Shown::Yes},        {90, Align::Right, Shown::Yes},
    {125, Align::Default, Shown::Yes},     {95, Align::Default, Shown::Yes},
    {150, Align::Default, Shown::Yes},     {80, Align::Default, Shown::Chooser},
    {115, Align::Default, Shown::Chooser}, {150, Align::Default, Shown::Chooser},
    {115, Align::Default, Shown::Chooser}, {170, Align::Default, Shown::Chooser},
    {115, Align::Right, Shown::Chooser},   {115, Align::Right, Shown::Chooser},
    {115, Align::Right, Shown::Chooser},   {115, Align::Right, Shown::Chooser},
    {60, Align::Centre, Shown::Chooser},   {-1, Align::Default, Shown::Chooser},
    {-1, Align::Default, Shown::Chooser},  {70, Align::Default, Shown::Chooser},
    {-1, Align::Default, Shown::Chooser},  {0, Align::Default, Shown::Never},
    {0, Align::Default, Shown::Never},     {0, Align::Default, Shown::Never},
    {0, Align::Default, Shown::Never},     {0, Align::Default, Shown::Never},
    {-1, Align::Default, Shown::Never},
};

constexpr ui::Color rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

double number_of(const vb::Variant& v) {
  if (v.is_null() || v.is_empty()) return 0.0;
  try {
    return v.to_double();
  } catch (const std::exception&) {
    return 0.0;
  }
}

double value_of(const ui::ReportRecordItem& item) { return number_of(item.Value()); }

std::string text_of(const ui::ReportRecordItem& item) {
  const vb::Variant& v = item.Value();
  return v.is_null() ? std::string() : vb::Trim(v.text_or_empty());
}

// Whether the trimmed text of a value is empty, without making the text: most cells are asked
// only that.
bool blank_value(const vb::Variant& v) {
  if (v.is_null() || v.is_empty()) return true;
  if (v.kind() == vb::Variant::Kind::Text) return vb::TrimView(v.as_text()).empty();
  return vb::Trim(v.text_or_empty()).empty();
}

bool blank(const ui::ReportRecordItem& item) { return blank_value(item.Value()); }

}  // namespace

namespace {

// The texts of one mask for the values of one load: quantities, costs and the production
// chain's figures repeat from row to row, and each is formatted once.
class FormatMemo {
 public:
  // `every_value`: all texts are kept; else only the last (a column whose values seldom come
  // back, such as a running balance).
  explicit FormatMemo(const char* mask, bool every_value = true)
      : mask_(mask), every_value_(every_value) {}
  const std::string& operator()(double value) {
    return remember(value, [&] { return vb::Format(vb::Variant(value), mask_); });
  }
  // The text of a cell's number, as operator()(number_of(cell)) gives it. A Currency is
  // formatted from its own four decimals, which are the double's 15 significant digits
  // whenever it has no more than 15, and cheaper to write out.
  const std::string& operator()(const vb::Variant& cell) {
    constexpr std::int64_t kExactBelow = 1'000'000'000'000'000;
    if (cell.kind() != vb::Variant::Kind::Currency || cell.as_currency().raw() >= kExactBelow ||
        cell.as_currency().raw() <= -kExactBelow)
      return (*this)(number_of(cell));
    return remember(cell.as_currency().to_double(), [&] { return vb::Format(cell, mask_); });
  }

 private:
  template <class Make>
  const std::string& remember(double value, Make make) {
    // A column mostly repeats the row before's value: that one is asked first.
    if (last_ != nullptr && value == last_value_) return *last_;
    last_value_ = value;
    if (!every_value_) {
      only_ = make();
      return *(last_ = &only_);
    }
    auto [it, fresh] = texts_.try_emplace(value);
    if (fresh) it->second = make();
    last_ = &it->second;
    return it->second;
  }

  // The double's bits, mixed: std::hash<double> runs a byte hash over them, which costs more
  // than the look-up. 0 and -0 are equal keys and hash alike.
  struct BitsHash {
    std::size_t operator()(double value) const noexcept {
      const auto bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
      return static_cast<std::size_t>((bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ULL >> 16);
    }
  };

  const char* mask_;
  bool every_value_;
  std::unordered_map<double, std::string, BitsHash> texts_;  // nodes stay put: last_ stays good
  std::string only_;
  double last_value_ = 0;
  const std::string* last_ = nullptr;
};

// "dd/mm/yyyy hh:nn:ss" of the rows' dates, the text vb::Format gives: the day's part is made
// once per day and the time written in place. A date is shown to the nearest second, so it is
// rounded before it is split (23:59:59.6 is the next day's 00:00:00).
class DateTexts {
 public:
  std::string operator()(const vb::Variant& value) {
    if (value.kind() != vb::Variant::Kind::Date || value.as_date().micros() < 0)
      return vb::Format(value, kMask);
    constexpr std::int64_t kSecond = vb::DateTime::kMicrosPerSecond;
    constexpr std::int64_t kDay = 86'400;
    const std::int64_t seconds = (value.as_date().micros() + kSecond / 2) / kSecond;
    const std::int64_t day = seconds / kDay;
    if (day != day_) {
      day_text_ =
          vb::Format(vb::Variant(vb::DateTime::from_micros(day * kDay * kSecond)), "dd/mm/yyyy");
      day_ = day;
    }
    const auto time = static_cast<int>(seconds % kDay);
    const int parts[3] = {time / 3600, time / 60 % 60, time % 60};
    std::string text;
    text.reserve(day_text_.size() + 9);
    text += day_text_;
    for (int i = 0; i < 3; ++i) {
      text += i == 0 ? ' ' : ':';
      text += static_cast<char>('0' + parts[i] / 10);
      text += static_cast<char>('0' + parts[i] % 10);
    }
    return text;
  }

  static constexpr const char* kMask = "dd/mm/yyyy hh:nn:ss";

 private:
  std::int64_t day_ = -1;
  std::string day_text_;
};

}  // namespace

struct frmKardex::LedgerTexts {
  DateTexts date;
  FormatMemo quantity{kQuantity}, balance{kBalance, false}, cost{kCost},
      chain_quantity{kChainQuantity}, currency{"Currency"};
  // The lots button's caption for the count of the row before, when that was a number.
  std::optional<std::int64_t> lots_count;
  std::string lots_caption;
  const std::string not_available{"N/A"};
  // The production chain's cells before a chain is read: texts, then the four figures, then
  // the unit.
  const vb::Variant chain_start[kChainCells] = {
      vb::Variant(std::string()),  vb::Variant(std::string()),  vb::Variant(std::string()),
      vb::Variant(std::string()),  vb::Variant(std::string()),  vb::Variant(vb::Currency()),
      vb::Variant(vb::Currency()), vb::Variant(vb::Currency()), vb::Variant(vb::Currency()),
      vb::Variant(std::string())};
  // The same cells of a row without a production order, as they are shown: the texts "N/A"
  // over empty values, the figures formatted zeros.
  const vb::Variant quantity_zero{chain_quantity(0)}, amount_zero{currency(0)};
  const vb::Variant no_chain[kChainCells] = {
      chain_start[0], chain_start[1], chain_start[2], chain_start[3], chain_start[4],
      quantity_zero,  quantity_zero,  amount_zero,    amount_zero,    chain_start[9]};
  static constexpr bool kNoChainCaption[kChainCells] = {true,  true,  true,  true,  true,
                                                        false, false, false, false, true};
};

KardexFilter frmKardex::filter() const {
  KardexFilter f;
  f.product_key = product_key_;
  f.warehouse_key = all_warehouses() ? std::string() : warehouse_key();
  if (drgPeriodo.has_period()) {
    f.start = drgPeriodo.StartDate();
    f.end = drgPeriodo.EndDate();
  }
  for (int i = 0; i < perMoty.ListCount(); ++i) f.movement_types.push_back(perMoty.GetPkey(i));
  return f;
}

void frmKardex::Load_Kardex() {
  rptKardex.Records().DeleteAll();
  rptKardex.HeaderRecords().DeleteAll();
  rptKardex.FooterRecords().DeleteAll();
  rptKardex.Populate();
  loading_ = true;
  chkOrdenacao.SetValue(ui::vbUnchecked);
  loading_ = false;
  rptKardex.SetAllowColumnSort(false);
  try {
    Load_Saldos();
    ui::BusyPointer busy;
    ui::DoEvents();
    // No product matches nothing; the totals then show 0 and there is no previous balance.
    db::Recordset rs = kardex_ledger(Session().Connection(), filter());
    // The statement leaves out the production chain's cells: every row starts them as a row
    // without a chain shows them, texts empty and figures 0.
    if (rptKardex.Columns().Count() == 0) {
      for (int c = 0; c < kKardexCells; ++c) {
        const bool chain = c >= kCellOpPedido && c <= kCellOpUn;
        rptKardex.Columns().Add(c,
                                chain ? std::string(kChainCellNames[c - kCellOpPedido])
                                      : rs.Fields(c < kCellOpPedido ? c : c - kChainCells).Name(),
                                90);
      }
    }
    set_ledger_columns();
    // Each row is formatted and counted in the totals as soon as it is filled, while its cells
    // are at hand.
    LedgerTexts texts;
    vb::Currency total_in, total_out;
    const int fields = rs.field_count();
    const int order_field = kCellPror - kChainCells;
    for (; !rs.EOF_(); rs.MoveNext()) {
      ui::ReportRecord& record = rptKardex.Records().Add();
      for (int i = 0; i < kCellOpPedido; ++i) record.AddItem(rs.value(i));
      // Rows without a production order take the chain's cells as they show, at once.
      vb::Variant order = rs.value(order_field);
      const bool chain = !blank_value(order);
      for (int c = 0; c < kChainCells; ++c) {
        if (chain)
          record.AddItem(texts.chain_start[c]);
        else if (LedgerTexts::kNoChainCaption[c])
          record.AddItem(texts.no_chain[c], texts.not_available);
        else
          record.AddItem(texts.no_chain[c]);
      }
      for (int i = kCellOpPedido; i < fields; ++i)
        record.AddItem(i == order_field ? std::move(order) : rs.value(i));
      format_record(record, texts, chain);
      total_in += Cls_CodeJock::cell_number(&record.Item(kCellEntrada));
      total_out += Cls_CodeJock::cell_number(&record.Item(kCellSaida));
    }
    add_totals_and_header(total_in, total_out);
    Cls_CodeJock layout;
    layout.Load_Layout(*this, rptKardex, "");
    rptKardex.Populate();
    rptKardex.Redraw();
    if (chkCores.Value() == ui::vbChecked) Paint_Kardex_Colors(true);
  } catch (const std::exception& e) {
    // A ledger half filled would read as a complete one: nothing is left in the grid.
    rptKardex.Records().DeleteAll();
    rptKardex.HeaderRecords().DeleteAll();
    rptKardex.FooterRecords().DeleteAll();
    rptKardex.Populate();
    report_failure(e);
  }
}

void frmKardex::set_ledger_columns() {
  const bool all = all_warehouses();
  for (int c = 0; c < kKardexCells; ++c) {
    ui::ReportColumn* column = rptKardex.Columns().Find(c);
    if (column == nullptr) continue;
    const LedgerColumn& d = kColumns[c];
    column->SetVisible(d.shown == Shown::Yes || (d.shown == Shown::OnlyAll && all));
    if (d.width >= 0) column->SetWidth(d.width);
    const int align = d.align == Align::Centre  ? ui::vbCenter
                      : d.align == Align::Right ? ui::vbRightJustify
                                                : ui::vbLeftJustify;
    column->SetAlignment(align);
    column->SetHeaderAlignment(d.align == Align::Lots ? ui::vbCenter : align);
  }
  // In the Quenda firm's installation the costs show only for products of own consumption.
  if (Session().DatabaseUpper() == "QUENDA_CAMBUI" &&
      !kardex_own_consumption(Session().Connection(), product_key_)) {
    for (int c : {kCellCusto, kCellCustoMedio})
      if (ui::ReportColumn* column = rptKardex.Columns().Find(c)) column->SetVisible(false);
  }
}

void frmKardex::format_record(ui::ReportRecord& record, LedgerTexts& texts, bool chain) {
  ui::ReportRecordItem& date = record.Item(kCellData);
  if (!date.Value().is_null()) date.SetCaption(texts.date(date.Value()));
  for (int c : {kCellEntrada, kCellSaida}) {
    ui::ReportRecordItem& q = record.Item(c);
    const double v = value_of(q);
    q.SetCaption(v > 0 ? texts.quantity(v) : std::string(" "));
  }
  ui::ReportRecordItem& balance = record.Item(kCellSaldo);
  balance.SetCaption(texts.balance(balance.Value()));
  for (int c : {kCellCusto, kCellCustoMedio}) {
    ui::ReportRecordItem& item = record.Item(c);
    item.SetCaption(texts.cost(value_of(item)));
  }
  ui::ReportRecordItem& lots = record.Item(kCellLotes);
  const vb::Variant& count = lots.Value();
  const bool number = count.kind() == vb::Variant::Kind::Integer;
  if (!number || texts.lots_count != count.as_integer()) {
    texts.lots_caption = "Lotes (" + text_of(lots) + ")";
    texts.lots_count = number ? std::optional<std::int64_t>(count.as_integer()) : std::nullopt;
  }
  lots.SetButtonCaption(texts.lots_caption);
  lots.SetCaption(" ");  // the button says the count
  // No production order: the chain's cells were added as they show.
  if (!chain) return;
  add_production_chain(record);
  for (int c = kCellOpPedido; c <= kCellOpPedido + 4; ++c)
    if (blank(record.Item(c))) record.Item(c).SetCaption(texts.not_available);
  for (int c : {20, 21}) {
    ui::ReportRecordItem& q = record.Item(c);
    q.SetValue(texts.chain_quantity(value_of(q)));
  }
  for (int c : {22, 23}) {
    ui::ReportRecordItem& amount = record.Item(c);
    amount.SetValue(texts.currency(value_of(amount)));
  }
  if (blank(record.Item(kCellOpUn))) record.Item(kCellOpUn).SetCaption(texts.not_available);
}

void frmKardex::add_production_chain(ui::ReportRecord& record) {
  const std::optional<KardexProductionChain> chain =
      kardex_production_chain(Session().Connection(), text_of(record.Item(kCellPror)));
  if (!chain) return;
  record.Item(15).SetValue(chain->sell_order);
  record.Item(16).SetValue(chain->invoice_number);
  record.Item(17).SetValue(chain->invoice_customer);
  record.Item(18).SetValue(chain->invoice_date
                               ? vb::Format(vb::Variant(*chain->invoice_date), "dd/mm/yyyy")
                               : std::string());
  record.Item(19).SetValue(chain->product);
  record.Item(20).SetValue(kardex_display_number(chain->quantity));
  record.Item(21).SetValue(kardex_display_number(chain->invoice_quantity));
  record.Item(22).SetValue(kardex_display_number(chain->invoice_unit_price));
  record.Item(23).SetValue(kardex_display_number(chain->invoice_subtotal));
  record.Item(kCellOpUn).SetValue(chain->unit);
}

void frmKardex::add_totals_and_header(vb::Currency total_in, vb::Currency total_out) {
  rptKardex.Populate();
  Cls_CodeJock footer;
  footer.AddSubtotalOf(kCellEntrada, total_in, kChainQuantity);
  footer.AddSubtotalOf(kCellSaida, total_out, kChainQuantity);
  footer.DoSubtotal(rptKardex);
  rptKardex.HeaderRecords().DeleteAll();
  if (rptKardex.Records().Count() == 0 || all_warehouses()) return;
  // The balance before the first listed row: its stored balance less its own movement. A row
  // counted neither as entry nor as exit says nothing of its movement; the stored balance of the
  // row before it in the warehouse is the balance then.
  ui::ReportRecord& first = rptKardex.Records().Record(0);
  const double in = value_of(first.Item(kCellEntrada));
  const double out = value_of(first.Item(kCellSaida));
  double previous = value_of(first.Item(kCellSaldo)) - in + out;
  if (in == 0 && out == 0)
    previous = kardex_display_number(
        kardex_balance_before(Session().Connection(), text_of(first.Item(kCellId))));
  Cls_CodeJock_Report header;
  header.AddItem(kCellMovimento, vb::Variant("SALDO ANTERIOR"));
  header.AddItem(kCellSaldo, vb::Variant(previous), {}, "#,###,##0.0000##");
  ui::ReportRecord* row = header.UpdateItemHeader(rptKardex);
  if (row != nullptr) {
    row->Item(kCellMovimento).SetAlignment(ui::vbRightJustify);
    row->Item(kCellMovimento).SetBold(true);
    row->Item(kCellSaldo).SetBold(true);
  }
  rptKardex.Populate();
}

void frmKardex::Paint_Kardex_Colors(bool paint) {
  for (int r = 0; r < rptKardex.Records().Count(); ++r) {
    ui::ReportRecord& record = rptKardex.Records().Record(r);
    ui::Color colour = rgb(255, 255, 255);
    if (paint) {
      const std::string t = vb::UCase(text_of(record.Item(kCellTipo)));
      if (t == "S")
        colour = rgb(225, 255, 223);
      else if (t == "E")
        colour = rgb(255, 221, 217);
      else if (t == "C")
        colour = rgb(255, 255, 192);
      else
        continue;
    }
    for (int c = 0; c < record.ItemCount(); ++c) record.Item(c).SetBackColor(colour);
  }
  rptKardex.Redraw();
}

}  // namespace stock
