// The product browser's computed columns and group subtotals. The columns the query leaves as
// '????' (last entry cost, average cost, last quotation, their totals over the physical
// balance, the last sale, the quantity on order and the ABC class) are filled on request for
// the rows in the grid; each look-up is read once for the whole list, so a group of columns
// costs one statement however many of its members the user ticked.
#include <cmath>
#include <set>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/progress_bar.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/browser/product_browser_costs.h"
#include "products/browser/product_browser_hooks.h"
#include "products/screens/browser/frmProduct_Maintenance.h"
#include "stock/posting/Cls_Stock.h"

namespace products {

namespace b = browser;

namespace {

constexpr int kBalance = 40;
constexpr int kEntryCost = 43, kAverageCost = 44, kQuotation = 45;
constexpr int kEntryTotal = 47, kAverageTotal = 48, kQuotationTotal = 49;
constexpr int kSaleNumber = 54, kSaleDate = 55, kSaleDays = 56, kOnOrder = 57;
constexpr int kAbcClass = 67, kAbcShare = 68;
constexpr int kAbc = -1;  // the chooser's value of the ABC entry
constexpr const char* kCostMask = "#,###,##0.000#";

struct Offer {
  int item;
  const char* description;
  int differentiator;
};
constexpr Offer kOffers[] = {
    {kAverageCost, "Custo médio atual do produto no almoxarifado indicado nos filtros", 0},
    {kAverageTotal, "Custo médio atual do produto multiplicado pelo Saldo Físico", 0},
    {kEntryCost, "Custo calculado na última nota de entrada", 0},
    {kEntryTotal, "Custo calculado na última nota de entrada multiplicado pelo Saldo Físico", 0},
    {kQuotation, "Preço da cotação mais recente registrada para o produto", 0},
    {kQuotationTotal, "Preço da cotação mais recente multiplicado pelo Saldo Físico", 0},
    {kSaleDate, "Data da última nota de venda emitida para o produto", 0},
    {kSaleDays, "Dias corridos desde a última nota de venda emitida para o produto", 0},
    {kSaleNumber, "Número da última nota de venda emitida para o produto", 0},
    {kOnOrder, "Informa o Saldo Encomendado do produto", 0},
    {kAbcClass, "Curva ABC baseada no Saldo Físico x Custo Última NF de Entrada", kAbc}};

// The grid rows of the current row list, with the main window's progress bar set to them.
ui::ProgressBar* progress(int count) {
  ui::ProgressBar* bar = core::main_window() ? core::main_window()->progress_bar() : nullptr;
  if (bar) {
    bar->SetMin(0);
    bar->SetMax(count);
  }
  return bar;
}

void put(ui::ReportRecord& record, int item, vb::Variant value, std::string caption) {
  record.Item(item).SetValue(std::move(value));
  record.Item(item).SetCaption(std::move(caption));
}

void put_cost(ui::ReportRecord& record, int unit_item, int total_item, vb::Currency unit) {
  const vb::Currency total = record.Item(kBalance).Value().to_currency() * unit;
  put(record, unit_item, unit, vb::Format(vb::Variant(unit), kCostMask));
  put(record, total_item, total, vb::Format(vb::Variant(total), kCostMask));
}

template <class Map>
auto found_or(const Map& map, const std::string& key, typename Map::mapped_type fallback) {
  const auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

void frmProduct_Maintenance::cmdField_Calc_Click() {
  const auto chosen = frmCodeJock_ColCalc::Choose(Name(), [this](frmCodeJock_ColCalc& dialog) {
    for (const Offer& o : kOffers)
      dialog.Add_Column(rptProd, static_cast<short>(o.item), o.description,
                        static_cast<short>(o.differentiator));
  });
  if (chosen) CalculateColumns(*chosen);
}

void frmProduct_Maintenance::CalculateColumns(const std::vector<int>& chosen) {
  const std::set<int> wanted(chosen.begin(), chosen.end());
  const auto any = [&](std::initializer_list<int> items) {
    for (int i : items)
      if (wanted.count(i)) return true;
    return false;
  };
  const bool entry = any({kEntryCost, kEntryTotal});
  const bool average = any({kAverageCost, kAverageTotal});
  const bool quotation = any({kQuotation, kQuotationTotal});
  const bool sale = any({kSaleNumber, kSaleDate, kSaleDays});
  const bool on_order = wanted.count(kOnOrder) > 0;
  const bool abc = wanted.count(kAbc) > 0;

  std::vector<ui::ReportRecord*> records;
  std::vector<std::string> keys;
  for (ui::ReportRow* row : rptProd.Rows()) {
    if (row->GroupRow() || !row->Record()) continue;
    records.push_back(row->Record());
    keys.push_back(vb::Trim(row->Record()->Item(b::kKeyColumn).Value().text_or_empty()));
  }
  // Every product of the grid over every warehouse ("<TODOS>") takes its latest average cost
  // in any warehouse, not the 0 of a warehouse key that matches none.
  const std::string warehouse =
      cboAlmoxarifado.ListIndex() > 0 ? ui::selected_key(cboAlmoxarifado) : std::string();

  Marn_Generic::BusyWork busy("Calculando colunas, aguarde...");
  std::map<std::string, vb::Currency> entry_costs, averages, quotations, ordered;
  std::map<std::string, b::LastSale> sales;
  vb::DateTime today;
  try {
    const std::string database = Session().DatabaseUpper();
    if (entry && (database == "TROSKANE" || database == "VELMORUSK"))
      entry_costs = b::last_kardex_entry_costs(keys, warehouse);
    else if (entry)
      entry_costs = b::last_entry_costs(keys);
    if (average) {
      if (warehouse.empty()) {
        averages = b::latest_average_costs(keys);
      } else {
        std::vector<stock::ProductWarehouse> pairs;
        for (const std::string& k : keys) pairs.push_back({k, warehouse});
        const auto costs = stock::Cls_Stock().GetCustos(pairs);
        for (std::size_t i = 0; i < keys.size(); ++i)
          averages[keys[i]] = vb::Currency::from_double(costs[i].first);
      }
    }
    if (quotation) quotations = b::last_quotation_prices(keys);
    if (sale) {
      sales = b::last_sales(keys);
      today = Marn_Generic::GetServerDate();
    }
    const auto& services = b::product_browser_services();
    if (on_order && services.ordered_quantities) ordered = services.ordered_quantities(keys);
  } catch (...) {
    // Nothing is filled when a look-up fails: the grid keeps what it showed.
    busy.end();
    Marn_Generic::HandleError(true, false, "frmProduct_Maintenance.CalculateColumns()");
    return;
  }

  const int m = static_cast<int>(rptProd.Rows().Count());
  ui::ProgressBar* bar = progress(m);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (bar) bar->SetValue(static_cast<int>(i + 1));
    busy.message("Calculando colunas, aguarde... (Registro " + std::to_string(i + 1) + " de " +
                 std::to_string(m) + ")");
    ui::ReportRecord& record = *records[i];
    const std::string& key = keys[i];
    if (entry) put_cost(record, kEntryCost, kEntryTotal, found_or(entry_costs, key, {}));
    if (average) put_cost(record, kAverageCost, kAverageTotal, found_or(averages, key, {}));
    if (quotation) put_cost(record, kQuotation, kQuotationTotal, found_or(quotations, key, {}));
    if (sale) {
      const auto it = sales.find(key);
      if (it == sales.end()) {
        put(record, kSaleDate, vb::DateSerial(1900, 1, 1), "Nunca");
        put(record, kSaleNumber, std::string("N/A"), {});
        put(record, kSaleDays, 0L, "Nunca");
      } else {
        const vb::DateTime day = it->second.date.date_part();
        const long days = static_cast<long>(vb::DateDiff("d", day, today));
        put(record, kSaleDate, day, {});
        put(record, kSaleNumber, it->second.number, {});
        put(record, kSaleDays, days, std::to_string(days) + " Dias");
      }
    }
    if (on_order) {
      const vb::Currency q = found_or(ordered, key, {});
      put(record, kOnOrder, q, vb::Format(vb::Variant(q), "#,###,##0.00##"));
    }
  }
  rptProd.Populate();
  if (abc && !records.empty()) Classify_ABC(busy);
  for (int c : chosen) {
    const std::vector<int> shown =
        c == kAbc ? std::vector<int>{kAbcClass, kAbcShare} : std::vector<int>{c};
    for (int item : shown)
      if (ui::ReportColumn* column = rptProd.Columns().Find(item)) column->SetVisible(true);
  }
  busy.end();
  Voq_Proc::ShowTaskDialog(&foot.tskDialog, "Calcular Colunas", "Colunas calculadas com sucesso!",
                           "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, 0);
}

void frmProduct_Maintenance::Classify_ABC(Marn_Generic::BusyWork& busy) {
  ui::ReportColumn* total_column = rptProd.Columns().Find(kEntryTotal);
  if (!total_column) return;
  rptProd.SortOrder().DeleteAll();
  rptProd.SortOrder().Add(*total_column);
  total_column->SetSortAscending(false);
  rptProd.Populate();

  busy.end();
  b::AbcBands bands;
  const auto& ask = b::product_browser_services().abc_bands;
  if (ask)
    if (std::optional<b::AbcBands> confirmed = ask()) bands = *confirmed;
  // The limits in ten-thousandths of a percent, as the four-decimal shares are compared.
  const long long limit_a = std::llround((100 - bands.a) * 10000);
  const long long limit_b = std::llround((100 - (bands.a + bands.b)) * 10000);

  std::vector<ui::ReportRecord*> records;
  vb::Currency total;
  for (ui::ReportRow* row : rptProd.Rows())
    if (!row->GroupRow() && row->Record()) {
      records.push_back(row->Record());
      total += row->Record()->Item(kEntryTotal).Value().to_currency();
    }
  const int m = static_cast<int>(rptProd.Rows().Count());
  ui::ProgressBar* bar = progress(m);
  vb::Currency remaining = total;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (bar) bar->SetValue(static_cast<int>(i + 1));
    busy.message("Calculando Curva ABC, aguarde... (Registro " + std::to_string(i + 1) + " de " +
                 std::to_string(m) + ")");
    ui::ReportRecord& record = *records[i];
    // A zero total has no shares: every product 0 % and class C, instead of a division by 0.
    long long share = 0;
    if (total != vb::Currency())
      share = std::llround(static_cast<long double>(remaining.raw()) * 1000000.0L /
                           static_cast<long double>(total.raw()));
    const std::string text = vb::Format(vb::Variant(static_cast<double>(share) / 10000), "#0.0000");
    put(record, kAbcShare, text, text + "%");
    remaining -= record.Item(kEntryTotal).Value().to_currency();
    const char* letter = total == vb::Currency() ? "C"
                         : share >= limit_a      ? "A"
                         : share >= limit_b      ? "B"
                                                 : "C";
    put(record, kAbcClass, std::string(letter), {});
  }
  rptProd.Populate();
  if (rptProd.Rows().Count() > 0) {
    rptProd.SelectedRows().DeleteAll();
    ui::ReportRow& first = *rptProd.Rows().rows().front();
    rptProd.SelectedRows().Add(first);
    first.EnsureVisible();
  }
}

void frmProduct_Maintenance::cmdGroup_SubTotal_Click() {
  struct Sum {
    int item;
    const char* format;
  };
  constexpr Sum kSums[] = {{29, "#,##0.000"},        {30, "#,##0.000"},
                           {46, kCostMask},          {kAverageTotal, kCostMask},
                           {kEntryTotal, kCostMask}, {kQuotationTotal, kCostMask}};
  Cls_CodeJock sums;
  for (const Sum& s : kSums)
    sums.AddGroupSubTotal(rptProd, static_cast<short>(s.item), s.format, 1);
  sums.DoGroupSubtotal(rptProd);
}

}  // namespace products
