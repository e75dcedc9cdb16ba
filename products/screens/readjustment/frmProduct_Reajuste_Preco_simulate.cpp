// The simulations of the readjustment screen: each reads the listed products once (keys bound
// as one list), works out the new values exactly and shows them beside the old ones.
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/screens/pricing/frmProduct_Reajuste_Preco_CM.h"
#include "products/screens/readjustment/frmProduct_Reajuste_Preco.h"

namespace products {

namespace rj = readjustment;

namespace {

// At least four decimals and up to six, so a small change in a cost still shows, while the
// "Standard" format of the sale prices stops at two.
constexpr const char* kCost = "#,###,###,##0.0000##";
constexpr const char* kStandard = "Standard";
constexpr const char* kQty = "#,###,###,##0.000###";
constexpr ui::Color kFailedColor = 0x0000C0;  // a formula that could not be worked out

// Describes one grid column as data. A simulation builds a vector of these, define turns it into
// the grid's columns, and add_row formats the cells from the same vector. A column with shown
// false and offered true starts invisible but is not tagged "hidden"; hidden_col turns both off.
struct Col {
  std::string caption;
  int width = 10;
  bool shown = true;
  bool offered = true;
  int align = ui::vbRightJustify;
  const char* format = nullptr;
};

Col text_col(std::string caption, int width, int align = ui::vbLeftJustify) {
  return {std::move(caption), width, true, true, align, nullptr};
}
Col hidden_col(std::string caption) { return {std::move(caption), 0, false, false, 0, nullptr}; }

// Rebuilds the grid from nothing, so no column of an earlier simulation with another layout
// survives. Each column takes its position in cols as its index, the same order in which add_row
// adds a row's items.
void define(ui::ReportControl& grid, const std::vector<Col>& cols) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  for (std::size_t i = 0; i < cols.size(); ++i) {
    ui::ReportColumn& c =
        grid.Columns().Add(static_cast<int>(i), cols[i].caption, cols[i].width * 10);
    c.SetVisible(cols[i].shown);
    c.SetAlignment(cols[i].align);
    c.SetHeaderAlignment(cols[i].align);
    c.SetEditable(false);
    c.SetTag(cols[i].offered ? "" : "hidden");
  }
  // Column 0 carries the check box of the row, so the general settings are overridden: the "S"
  // caption from common_cols is blanked, and the column can be neither resized nor sorted.
  ui::ReportColumn& mark = grid.Columns().Column(0);
  mark.SetCaption("");
  mark.SetAlignment(ui::vbCenter);
  mark.SetResizable(false);
  mark.SetSortable(false);
  mark.SetTag("hidden");
}

std::vector<Col> common_cols(int code, int desc) {
  return {{"S", 2, true, false, ui::vbCenter},
          text_col("Código", code),
          text_col("Produto", desc),
          text_col("UN", 3, ui::vbCenter)};
}

// Pairs values with columns purely by position, so a caller must push them in the exact order of
// cols; cells past the end of values are left empty. The tag is the row's index in the
// simulation's vectors and ties the record back to its product wherever the record stands in the
// grid.
ui::ReportRecord& add_row(ui::ReportControl& grid, const std::vector<Col>& cols,
                          const std::vector<vb::Variant>& values, int tag, bool markable = true) {
  ui::ReportRecord& r = grid.Records().Add();
  r.SetTag(tag);
  for (std::size_t i = 0; i < cols.size(); ++i) {
    ui::ReportRecordItem& item = r.AddItem(i < values.size() ? values[i] : vb::Variant());
    item.SetEditable(false);
    // Only Currency values get a formatted caption. Texts placed in a numeric column, such as
    // "N/A", keep their own wording.
    if (cols[i].format != nullptr && item.Value().kind() == vb::Variant::Kind::Currency)
      item.SetCaption(vb::Format(item.Value(), cols[i].format));
  }
  r.Item(0).SetHasCheckbox(markable);
  r.Item(0).SetEditable(markable);
  r.Item(0).SetChecked(false);
  return r;
}

// Builds numbered captions: "Preço L", 3 and " Anterior" give "Preço L3 Anterior".
std::string list_caption(const char* prefix, int n, const char* suffix = "") {
  return prefix + std::to_string(n) + suffix;
}

// The cascade columns and values: current cost, the ten old prices, new cost, new pre-sale
// price, the ten new prices, then the hidden key, pre-sale price, formulas and markups.
void cascade_cols(std::vector<Col>& cols) {
  cols.push_back({"Custo Reposição", 10, true, true, ui::vbRightJustify, kCost});
  // Only list 1 starts visible; the other lists get columns too, invisible but without the
  // "hidden" tag.
  for (int n = 1; n <= rj::kLists; ++n)
    cols.push_back(
        {list_caption("Preço L", n, " Anterior"), 10, n == 1, true, ui::vbRightJustify, kStandard});
}
void cascade_new_cols(std::vector<Col>& cols) {
  cols.push_back({"Novo Custo Rep", 10, true, true, ui::vbRightJustify, kCost});
  cols.push_back({"Novo Pré-Preco", 10, true, true, ui::vbRightJustify, kCost});
  for (int n = 1; n <= rj::kLists; ++n)
    cols.push_back(
        {list_caption("Novo Preço ", n), 10, n == 1, true, ui::vbRightJustify, kStandard});
  for (const char* c :
       {"prod_pkey", "prod_pre_preco_venda", "prod_cr_prpf_fkey", "prod_pv_prpf_fkey"})
    cols.push_back(hidden_col(c));
  // List 1 breaks the numbering: it is "prod_gain_perc", while list 2 is "prod_gain_per2" and so
  // on.
  for (int n = 1; n <= rj::kLists; ++n)
    cols.push_back(hidden_col(n == 1 ? "prod_gain_perc" : list_caption("prod_gain_per", n)));
}

// The parameter's caption in the cost-formation grid.
std::string parameter_caption(const std::string& item) {
  // Cuts the text to 50 characters, trims it and shortens the prefix, so "Formação de Custo -
  // FRETE" becomes "@FRETE Atual".
  return vb::Replace(vb::Trim(vb::Left(item, 50)), "Formação de Custo - ", "@") + " Atual";
}

}  // namespace

// Simulates a change that runs through the whole price chain: table price or parameter to cost,
// cost to pre-sale price, pre-sale price to every list. The mode decides where the chain is
// entered. Nothing is stored here; each row leaves a ProductUpdate in sim_, and an optional field
// left unset in it marks a value this mode does not change.
void frmProduct_Reajuste_Preco::simulate_prices(Mode mode) {
  status("Preparando...");
  const rj::Amount amount = chosen_amount();
  // A specific amount keeps the precision that was typed, because it can stand for a cost with
  // more than two decimals. Percentages and the new value of a cost parameter are read with two.
  const vb::Currency typed = amount == rj::Amount::Specific && mode != Mode::CostParameter
                                 ? vb::Currency::from_double(txtValor.Value())
                                 : rj::typed_two_decimals(txtValor.Value());
  Simulation sim;
  sim.mode = mode;
  if (mode == Mode::CostParameter) {
    sim.parameter = ui::selected_key(cboFormulaCusto);
    sim.value = typed;
  }
  status("Preparando exibição...");
  sim.rows = rj::load_price_rows(products_);
  const rj::FormulaBook formulas = rj::load_formulas(sim.rows);
  std::vector<std::string> keys, parameter_keys;
  for (const rj::PriceRow& r : sim.rows) keys.push_back(r.key);
  for (const rj::Choice& p : parameters_) parameter_keys.push_back(p.key);
  // The other modes need no stored parameter values. The decltype names the map's type without
  // calling the function, so they get an empty map and no query.
  const auto stored = mode == Mode::CostParameter ? rj::parameter_values(keys, parameter_keys)
                                                  : decltype(rj::parameter_values({}, {})){};

  std::vector<Col> cols = common_cols(8, mode == Mode::ReplacementCost ? 26 : 17);
  if (mode != Mode::ReplacementCost)
    cols.push_back({"Preço Tabela", 10, true, true, ui::vbRightJustify, kStandard});
  cascade_cols(cols);
  if (mode == Mode::TablePrice)
    cols.push_back({"Novo Preço Tabela", 11, true, true, ui::vbRightJustify, kStandard});
  cascade_new_cols(cols);
  if (mode == Mode::CostParameter)
    for (const rj::Choice& p : parameters_)
      cols.push_back({parameter_caption(p.text), 10, false, true, ui::vbRightJustify,
                      "#,###,###,##0.00######"});
  define(rptProd, cols);

  status("Calculando resultados...", 0, static_cast<int>(products_.size()));
  int failed = 0;
  for (std::size_t i = 0; i < sim.rows.size(); ++i) {
    const rj::PriceRow& r = sim.rows[i];
    rj::ProductUpdate u;
    u.key = r.key;
    rj::FormulaResult cost;
    // In ReplacementCost mode the typed amount acts on the cost directly and the cost formula is
    // not evaluated, so cost can't be marked failed and pre_cost stays unset.
    if (mode == Mode::ReplacementCost) {
      cost = {rj::apply_amount(amount, r.cost, typed), false};
      u.cost = cost.value;
    } else {
      vb::Currency table = r.table;
      // Only the TablePrice mode changes the table price and records it in the update. In
      // CostParameter mode the stored price goes into the formula as it is.
      if (mode == Mode::TablePrice) u.table = table = rj::apply_amount(amount, r.table, typed);
      // The cost formula sees the table price under "@PRECO_TABELA". The last two arguments
      // replace a parameter and are filled only in CostParameter mode.
      cost = rj::resolve_formula(formulas.formula(r.cr_formula, r.key), "@PRECO_TABELA", table,
                                 sim.parameter, sim.value);
      u.pre_cost = cost.value;
      u.cost = cost.value;  // written only when the box is ticked at posting
    }
    // The pre-sale price is worked out from the new cost, not the stored one, so this must follow
    // the cost step. The list prices below then raise it by each list's own stored markup.
    const rj::FormulaResult pre =
        rj::resolve_formula(formulas.formula(r.pv_formula, r.key), "@CUSTO_REPOSICAO", cost.value);
    u.pre_price = pre.value;
    std::array<vb::Currency, rj::kLists> prices;
    for (int n = 0; n < rj::kLists; ++n) {
      prices[n] = rj::raise_by_percent(pre.value, r.markups[n]);
      u.prices[n] = prices[n];
    }
    // From here on the push order has to mirror the column order built above, including the
    // columns that exist only in some modes. A value added or dropped on one side alone shifts
    // every later cell.
    std::vector<vb::Variant> v = {"", r.code, r.description, r.unit};
    if (mode != Mode::ReplacementCost) v.push_back(r.table);
    v.push_back(r.cost);
    for (const vb::Currency& p : r.prices) v.push_back(p);
    if (mode == Mode::TablePrice) v.push_back(*u.table);
    v.push_back(cost.value);
    v.push_back(pre.value);
    for (const vb::Currency& p : prices) v.push_back(p);
    v.push_back(r.key);
    v.push_back(r.pre_price);
    v.push_back(r.cr_formula);
    v.push_back(r.pv_formula);
    for (const vb::Currency& m : r.markups) v.push_back(m);
    if (mode == Mode::CostParameter) {
      for (const rj::Choice& p : parameters_) {
        // Both halves of the key are upper-cased, so keys that differ only in case still meet. A
        // missing row and a null value are both displayed as zero.
        auto it = stored.find({vb::UCase(r.key), vb::UCase(p.key)});
        v.push_back(it == stored.end() || !it->second
                        ? vb::Currency()
                        : rj::typed_two_decimals(it->second->to_double()));
        // Remembers what the chosen parameter held when it was read. No entry means the product
        // has no row for it, an empty optional means a row with a null value, and otherwise the
        // value itself is kept, unlike the grid, which shows zero for the first two.
        if (vb::UCase(p.key) == vb::UCase(sim.parameter))
          sim.parameter_seen[vb::UCase(r.key)] =
              it == stored.end() ? std::nullopt : std::optional<vb::Currency>(it->second);
      }
      // A product without a row of the chosen parameter keeps having none.
      if (!stored.count({vb::UCase(r.key), vb::UCase(sim.parameter)}))
        sim.parameter_seen.erase(vb::UCase(r.key));
    }
    ui::ReportRecord& rec = add_row(rptProd, cols, v, static_cast<int>(i));
    if (cost.failed || pre.failed) {
      ++failed;
      // Finds the new cost column; the new pre-sale price is the next one. With ReplacementCost
      // there are 4 common columns, the old cost and 10 old prices, so it is 15. The table price
      // column makes it 16, and the new table price column 17. Any change to the column layout
      // must be carried over here.
      const int first_new = mode == Mode::TablePrice ? 17 : mode == Mode::ReplacementCost ? 15 : 16;
      for (int c = first_new; c < first_new + 2; ++c) rec.Item(c).SetForeColor(kFailedColor);
    }
    // Results are pushed once per row, in row order, so sim.rows[i], sim.results[i] and the record
    // tagged i belong to the same product. The move comes last because the cells above still read
    // u.
    sim.results.push_back(std::move(u));
    status("Calculando resultados...", static_cast<int>(i) + 1);
  }
  rptProd.Populate();
  sim_ = std::move(sim);
  // Counts products, not formulas: a row whose cost and pre-sale formulas both fail adds one.
  status(failed == 0 ? ""
                     : std::to_string(failed) +
                           " produto(s) com fórmula não resolvida: o valor anterior da fórmula foi "
                           "mantido (em vermelho).");
  cmdProcessar.SetEnabled(true);
}

// Simulates a single price list, either by applying the amount to its current price (List) or by
// setting a new markup over the replacement cost (Markup). The list number counts from 1. No
// formulas are evaluated, so no row can fail the way it can in simulate_prices.
void frmProduct_Reajuste_Preco::simulate_list(Mode mode, int list) {
  status("Preparando...");
  const int decimals = rj::rounding_decimals(cboDecimais.ListIndex());
  const rj::Amount amount = chosen_amount();
  const vb::Currency percent = rj::typed_two_decimals(txtValor.Value());
  const vb::Currency typed = vb::Currency::from_double(txtValor.Value());
  // The rounding up to whole units applies only in Markup mode and only on this one database.
  const bool ceiling = mode == Mode::Markup && Session().DatabaseUpper() == "QIX_SOVRENA";
  Simulation sim;
  sim.mode = mode;
  sim.list = list;
  status("Preparando exibição...");
  sim.rows = rj::load_price_rows(products_);
  std::string pattern = "#,###,###,##0";
  // Two decimals give "#,###,###,##0.00". With none the point must be left out too, and a negative
  // count must not reach the string constructor.
  if (decimals > 0) pattern += "." + std::string(decimals, '0');
  std::vector<Col> cols = common_cols(15, 28);
  cols.push_back({"Custo Reposição", 10, true, true, ui::vbRightJustify, kCost});
  cols.push_back({list_caption("%Mark-Up L", list), 10, true, true, ui::vbRightJustify, kStandard});
  cols.push_back({list_caption("Preço L", list, " Anterior"), 10, true, true, ui::vbRightJustify,
                  "#,###,###,##0.00##"});
  // The new markup column appears only when the list price is to carry its markup along. In Markup
  // mode it is hidden as well, although its value is still placed in the row.
  const bool sync = mode == Mode::List && chkCascata_MarkUp.Value() == 1;
  cols.push_back({"Novo %Mark-Up", 10, sync, sync, ui::vbRightJustify, kStandard});
  cols.push_back({"Novo Preço", 10, true, true, ui::vbRightJustify, nullptr});
  cols.push_back(hidden_col("prod_pkey"));
  cols.push_back(hidden_col("prod_pre_preco_venda"));
  define(rptProd, cols);
  status("Calculando resultados...", 0, static_cast<int>(products_.size()));
  for (std::size_t i = 0; i < sim.rows.size(); ++i) {
    const rj::PriceRow& r = sim.rows[i];
    const int n = list - 1;
    rj::ProductUpdate u;
    u.key = r.key;
    vb::Currency price, markup;
    if (mode == Mode::List) {
      // Rounding comes before the markup is derived, so the markup matches the price that is
      // actually shown and kept. It is measured against the stored pre-sale price and enters the
      // update only when sync is on.
      price = rj::round_to(
          rj::apply_amount(amount, r.prices[n], amount == rj::Amount::Specific ? typed : percent),
          decimals);
      markup = rj::markup_over(price, r.pre_price);
      if (sync) u.markups[n] = markup;
    } else {
      // The recorded markup is the two-decimal reading of the percentage, while the price is
      // raised from the cost by the value as typed.
      markup = percent;
      price = rj::round_to(rj::raise_by_percent(r.cost, typed), decimals);
      // Runs after the rounding and overrides it: a price of 12.30 becomes 13, even though the
      // caption still shows the chosen number of decimals.
      if (ceiling) price = rj::ceiling_whole(price);
      u.markups[n] = markup;
    }
    u.prices[n] = price;
    ui::ReportRecord& rec = add_row(rptProd, cols,
                                    {"", r.code, r.description, r.unit, r.cost, r.markups[n],
                                     r.prices[n], markup, price, r.key, r.pre_price},
                                    static_cast<int>(i));
    // Item 8 is "Novo Preço". Its column has no fixed format because the pattern depends on the
    // chosen decimals, so the caption is set here.
    rec.Item(8).SetCaption(vb::Format(vb::Variant(price), pattern));
    sim.results.push_back(std::move(u));
    status("Calculando resultados...", static_cast<int>(i) + 1);
  }
  rptProd.Populate();
  sim_ = std::move(sim);
  status("");
  cmdProcessar.SetEnabled(true);
}

// Lists the current average cost beside the last purchase of each product. It works out no new
// values: sim.results stays empty, and sim.average with the two chosen movement types and the
// warehouse is what the simulation keeps.
void frmProduct_Reajuste_Preco::simulate_average() {
  frmProduct_Reajuste_Preco_CM& dialog = average_cost_dialog();
  dialog.ShowModal();
  // Leaving the dialog without success returns before anything is touched, so the grid and the
  // previous simulation stay as they were.
  if (!dialog.Success()) return;
  Simulation sim;
  sim.mode = Mode::AverageCost;
  sim.entry_type = ui::selected_key(dialog.cboEntrada);
  sim.exit_type = ui::selected_key(dialog.cboSaida);
  sim.warehouse = ui::selected_key(cboAlmoxarifado);
  status("Preparando...");
  status("Preparando exibição...");
  sim.average = rj::load_average_rows(products_, sim.warehouse);
  std::vector<Col> cols = common_cols(10, 13);
  cols[3].width = 5;
  cols.push_back({"Saldo Físico", 10, true, true, ui::vbRightJustify, kQty});
  cols.push_back({"Custo Médio Atual", 10, true, true, ui::vbRightJustify, kQty});
  cols.push_back({"Ult. Compra Custo", 10, true, true, ui::vbRightJustify, kQty});
  cols.push_back(text_col("Ult. Compra Nota", 10, ui::vbCenter));
  cols.push_back(text_col("Ult. Compra Data", 10, ui::vbCenter));
  cols.push_back(text_col("Ult. Compra Emitente", 20));
  for (const char* c : {"Moty_Entrada", "Moty_Saida", "Almx_Pkey", "prod_pkey"})
    cols.push_back(hidden_col(c));
  define(rptProd, cols);
  status("Pesquisando última entrada...", 0, static_cast<int>(products_.size()));
  for (std::size_t i = 0; i < sim.average.size(); ++i) {
    const rj::AverageRow& r = sim.average[i];
    std::vector<vb::Variant> v = {"", r.code, r.description, r.unit, r.balance, r.average};
    if (r.purchase) {
      v.push_back(r.purchase->cost);
      v.push_back(r.purchase->invoice);
      v.push_back(r.purchase->date);
      v.push_back(r.purchase->supplier);
    } else {
      // Fills the same four cells as the purchase branch, so the hidden columns after them keep
      // their positions. These are texts, and add_row leaves them unformatted.
      for (int k = 0; k < 4; ++k) v.push_back(k == 0 ? vb::Variant("0,000") : vb::Variant("N/A"));
    }
    // The movement types and the warehouse are the same for the whole run but are repeated in
    // every row, next to the product key.
    for (const std::string& s : {sim.entry_type, sim.exit_type, sim.warehouse, r.key})
      v.push_back(s);
    // Without a purchase there is no cost to bring the average to: the row cannot be marked.
    ui::ReportRecord& rec = add_row(rptProd, cols, v, static_cast<int>(i), r.purchase.has_value());
    // Item 8 is the purchase date; the cell keeps the date as its value and only the caption is
    // formatted.
    if (r.purchase) rec.Item(8).SetCaption(vb::Format(vb::Variant(r.purchase->date), "dd/MM/yyyy"));
    status("Pesquisando última entrada...", static_cast<int>(i) + 1);
  }
  rptProd.Populate();
  sim_ = std::move(sim);
  status("");
  cmdProcessar.SetEnabled(true);
}

}  // namespace products
