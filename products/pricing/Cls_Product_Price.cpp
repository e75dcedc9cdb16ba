#include "products/pricing/Cls_Product_Price.h"

#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/app_title.h"
#include "core/price_expression.h"
#include "core/session_context.h"
#include "platform/db/error.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "products/pricing/price_logs.h"
#include "products/pricing/product_sheets.h"

namespace products {

namespace {

constexpr const char* kNotes = "Cls_Product_Price.UpdatePrice()";
constexpr int kLists = 10;

using Prices = std::array<vb::Currency, kLists>;

vb::Currency currency_of(const db::Value& v) {
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

// What the list needs to know of a product, read once for the whole list.
struct ProductFacts {
  std::string bar_code;
  std::string desc;
  Prices markups{};  // cut to two decimals
  std::optional<std::string> formula;
  core::PriceFormulaValues parameters;
};

std::unordered_map<std::string, ProductFacts> read_facts(db::Connection& conn,
                                                         const std::vector<std::string>& keys) {
  std::unordered_map<std::string, ProductFacts> facts;
  const db::Value packed(pack_list(keys));
  db::Recordset rs = conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc,"
      " trunc(COALESCE(prod_gain_perc, 0), 2), trunc(COALESCE(prod_gain_per2, 0), 2),"
      " trunc(COALESCE(prod_gain_per3, 0), 2), trunc(COALESCE(prod_gain_per4, 0), 2),"
      " trunc(COALESCE(prod_gain_per5, 0), 2), trunc(COALESCE(prod_gain_per6, 0), 2),"
      " trunc(COALESCE(prod_gain_per7, 0), 2), trunc(COALESCE(prod_gain_per8, 0), 2),"
      " trunc(COALESCE(prod_gain_per9, 0), 2), trunc(COALESCE(prod_gain_per10, 0), 2)"
      " FROM Product WHERE prod_pkey = ANY(string_to_array($1::text, chr(31))::citext[])",
      {packed});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ProductFacts& f = facts[fold_key(rs.Fields(0).Value().text_or_empty())];
    f.bar_code = vb::Trim(rs.Fields(1).Value().text_or_empty());
    f.desc = vb::Trim(rs.Fields(2).Value().text_or_empty());
    for (int n = 0; n < kLists; ++n) f.markups[n] = currency_of(rs.Fields(3 + n).Value());
  }
  // The sale-price formula: the product's own when it names one, else the first by key; its
  // parameters in their order, then those of any other formula the product has values for.
  rs = conn.open(
      "SELECT pppr_prod_fkey, prpr_formula_name, pppr_valor, prpf_formula"
      " FROM Product_Price_Parameters"
      " INNER JOIN Price_Parameters ON pppr_prpr_fkey = prpr_pkey"
      " INNER JOIN Price_Parameters_Formula ON prpr_prpf_fkey = prpf_pkey"
      " LEFT JOIN Product ON prod_pkey = pppr_prod_fkey"
      " WHERE prpf_tipo_formula = 'PV'"
      " AND pppr_prod_fkey = ANY(string_to_array($1::text, chr(31))::citext[])"
      " ORDER BY pppr_prod_fkey, (prpf_pkey = COALESCE(prod_pv_prpf_fkey, '')) DESC, prpf_pkey,"
      " prpr_order, prpr_pkey",
      {packed});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ProductFacts& f = facts[fold_key(rs.Fields(0).Value().text_or_empty())];
    if (!f.formula) f.formula = rs.Fields(3).Value().text_or_empty();
    const db::Value value = rs.Fields(2).Value();
    f.parameters.push_back({vb::Trim(rs.Fields(1).Value().text_or_empty()),
                            value.is_null() ? 0.0 : value.to_double()});
  }
  return facts;
}

// What one entry writes.
struct EntryWrite {
  const Product_Price_Entry* entry = nullptr;
  std::optional<Prices> prices;
};

bool is_set(vb::DateTime date) { return date != vb::DateTime::from_parts(1900, 1, 1); }

std::string flag_text(bool on) { return on ? "1" : "0"; }

}  // namespace

vb::Currency cut_to_cents(vb::Currency value) {
  return vb::Currency::from_raw(value.raw() / 100 * 100);
}

vb::Currency cut_to_mils(vb::Currency value) {
  return vb::Currency::from_raw(value.raw() / 10 * 10);
}

vb::Currency price_from_markup(vb::Currency cost, vb::Currency markup) {
  // cost × (10000 + markup in hundredths) / 10000, halves to even.
  const __int128 factor = 10000 + cut_to_cents(markup).raw() / 100;
  const __int128 num = static_cast<__int128>(cost.raw()) * factor;
  __int128 q = num / 10000;
  const __int128 r = num % 10000;
  const __int128 twice = (r < 0 ? -r : r) * 2;
  if (twice > 10000 || (twice == 10000 && q % 2 != 0)) q += num < 0 ? -1 : 1;
  return vb::Currency::from_raw(static_cast<std::int64_t>(q));
}

void Cls_Product_Price::AddProduct(std::string sProd_Pkey, vb::Currency cNew_Cust,
                                   double dFiit_Qtde, std::string sFiin_Pkey, bool bSelected_Custo,
                                   bool bSelected_Listas_de_Preco) {
  entries_.push_back({std::move(sProd_Pkey), cNew_Cust, bSelected_Custo, bSelected_Listas_de_Preco,
                      dFiit_Qtde, std::move(sFiin_Pkey)});
}

bool Cls_Product_Price::UpdatePrice(bool /*bUseTransaction*/, const std::string& sFonte_Alteracao) {
  pending_warnings_.clear();
  if (mode_ != 1 || entries_.empty()) {
    entries_.clear();
    return true;
  }
  db::Connection& conn = Session().Connection();
  std::vector<std::string> costed;
  for (const Product_Price_Entry& e : entries_) {
    if (e.bSelected_Custo) costed.push_back(e.sProd_Pkey);
  }
  std::vector<std::string> confected, mounted;
  if (update_confected_ && !costed.empty()) confected = confected_dependants(conn, costed);
  if (update_mounted_ && !costed.empty()) mounted = mounted_dependants(conn, costed);

  apply(entries_, sFonte_Alteracao);

  // One level up: the dependants costed from their sheets as pass 1 left the components.
  std::vector<Product_Price_Entry> second;
  const auto add_costed = [&](const std::vector<std::string>& keys, const SheetCosts& costs) {
    for (const std::string& key : keys) {
      const auto it = costs.find(fold_key(key));
      second.push_back({key, it == costs.end() ? vb::Currency() : it->second, true, true, 0, ""});
    }
  };
  if (!confected.empty()) add_costed(confected, confection_costs(conn, confected));
  if (!mounted.empty()) add_costed(mounted, mount_costs(conn, mounted));
  if (!second.empty()) apply(second, sFonte_Alteracao);

  entries_.clear();
  if (conn.transaction_depth() == 0) ShowPendingWarnings();
  return true;
}

void Cls_Product_Price::ShowPendingWarnings() {
  const std::vector<std::string> warnings = std::move(pending_warnings_);
  pending_warnings_.clear();
  for (const std::string& w : warnings) ui::MsgBox(w, ui::vbExclamation, core::kAppTitle);
}

namespace {

// What the list writes, planned in list order before anything is sent.
struct Plan {
  std::vector<CostLogRow> cost_logs;
  std::vector<PriceLogRow> price_logs;
  std::vector<PriceLogRow> formula_price_logs;  // passed over when they cannot be written
  // A product listed twice is written twice: its n-th entry goes into the n-th round.
  std::vector<std::vector<EntryWrite>> rounds;
  std::map<std::pair<std::string, std::string>, bool> item_flags;  // (document, product)
  std::vector<std::string> warnings;
};

struct WriteOptions {
  bool whole_prices = false;  // prices with a fraction rise to the next whole number
  bool stamp_user = true;     // the cost change records when and who
  std::optional<vb::DateTime> last_fiin_date;
  std::optional<vb::DateTime> quotation_day;
};

// The ten prices of an entry from its base, or nullopt when its formula cannot be evaluated.
std::optional<Prices> prices_of(const Product_Price_Entry& e, const ProductFacts& f,
                                const WriteOptions& options, Plan& plan) {
  vb::Currency base = e.cNew_Cust;
  if (f.formula) {
    core::PriceFormulaValues values{{"@CUSTO_REPOSICAO", e.cNew_Cust.to_double()}};
    values.insert(values.end(), f.parameters.begin(), f.parameters.end());
    try {
      base = core::evaluate_price_formula(*f.formula, values);
    } catch (const vb::RuntimeError&) {
      plan.warnings.push_back(
          "Houve um problema na aplicação da fórmula de preço de venda no produto [" + f.bar_code +
          "] - [" + f.desc +
          "]. Apenas o custo foi alterado, não havendo atualização de preço de venda.");
      return std::nullopt;
    }
  }
  Prices prices;
  for (int n = 0; n < kLists; ++n) {
    prices[n] = price_from_markup(base, f.markups[n]);
    const std::int64_t raw = prices[n].raw();
    if (options.whole_prices && !f.formula && raw % vb::Currency::kScale != 0) {
      prices[n] = vb::Currency::from_raw((raw / vb::Currency::kScale + (raw > 0 ? 1 : 0)) *
                                         vb::Currency::kScale);
    }
    (f.formula ? plan.formula_price_logs : plan.price_logs)
        .push_back({e.sProd_Pkey, cut_to_cents(prices[n]), n + 1});
  }
  return prices;
}

Plan plan_of(const std::vector<Product_Price_Entry>& entries,
             const std::unordered_map<std::string, ProductFacts>& facts,
             const WriteOptions& options) {
  Plan plan;
  std::unordered_map<std::string, std::size_t> seen;
  const ProductFacts none;
  for (const Product_Price_Entry& e : entries) {
    const std::string key = fold_key(e.sProd_Pkey);
    const auto found = facts.find(key);
    const ProductFacts& f = found == facts.end() ? none : found->second;
    EntryWrite w{&e, std::nullopt};
    if (e.bSelected_Custo) {
      plan.cost_logs.push_back({e.sProd_Pkey, cut_to_cents(e.cNew_Cust)});
      if (e.bSelected_Listas_de_Preco) w.prices = prices_of(e, f, options, plan);
    }
    if (!e.sFiin_Pkey.empty()) plan.item_flags[{e.sFiin_Pkey, e.sProd_Pkey}] = e.bSelected_Custo;
    if (!e.bSelected_Custo && !options.last_fiin_date && !options.quotation_day) continue;
    const std::size_t round = seen[key]++;
    if (plan.rounds.size() <= round) plan.rounds.resize(round + 1);
    plan.rounds[round].push_back(w);
  }
  return plan;
}

// One UPDATE of Product for the entries of a round (each product at most once in it).
void write_round(db::Connection& conn, const std::vector<EntryWrite>& round,
                 const WriteOptions& options) {
  static const char* const kPriceColumns[kLists] = {
      "prod_sell_price", "prod_sell_pric2", "prod_sell_pric3", "prod_sell_pric4",
      "prod_sell_pric5", "prod_sell_pric6", "prod_sell_pric7", "prod_sell_pric8",
      "prod_sell_pric9", "prod_sell_pric10"};
  std::vector<db::Value> params;
  const auto param = [&](db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  };
  std::vector<std::string> k, c, sc, sp;
  std::array<std::vector<std::string>, kLists> p;
  for (const EntryWrite& w : round) {
    k.push_back(w.entry->sProd_Pkey);
    c.push_back(cut_to_mils(w.entry->cNew_Cust).to_string());
    sc.push_back(flag_text(w.entry->bSelected_Custo));
    sp.push_back(flag_text(w.prices.has_value()));
    for (int n = 0; n < kLists; ++n)
      p[n].push_back(w.prices ? cut_to_mils((*w.prices)[n]).to_string() : "0");
  }
  const auto column = [&](const std::vector<std::string>& values) {
    return "string_to_array(" + param(db::Value(pack_list(values))) + "::text, chr(31))";
  };
  std::string unnest = column(k) + ", " + column(c) + ", " + column(sc) + ", " + column(sp);
  std::string names = "k, c, sc, sp";
  std::string set;
  if (options.last_fiin_date) {
    set += " prod_last_fiin_cust = v.c::numeric, prod_last_fiin_date = " +
           param(db::Value(*options.last_fiin_date)) + ",";
  }
  if (options.quotation_day) {
    set += " prod_moqu_dia_fkey = " + param(db::Value(*options.quotation_day)) + ",";
  }
  set += " prod_buy__pric = CASE WHEN v.sc = '1' THEN v.c::numeric ELSE p.prod_buy__pric END,";
  if (options.stamp_user) {
    set +=
        " prod_upda_date = CASE WHEN v.sc = '1' THEN GETDATE() ELSE p.prod_upda_date END,"
        " prod_cuse_fkey = CASE WHEN v.sc = '1' THEN " +
        param(db::Value(Session().UserKey)) + "::text ELSE p.prod_cuse_fkey END,";
  }
  set += " prod_expo_date = CASE WHEN v.sc = '1' THEN NULL ELSE p.prod_expo_date END";
  for (int n = 0; n < kLists; ++n) {
    const std::string col = kPriceColumns[n];
    const std::string alias = "p" + std::to_string(n + 1);
    set +=
        ", " + col + " = CASE WHEN v.sp = '1' THEN v." + alias + "::numeric ELSE p." + col + " END";
    unnest += ", " + column(p[n]);
    names += ", " + alias;
  }
  conn.execute("UPDATE Product p SET" + set + " FROM unnest(" + unnest + ") AS v(" + names +
                   ") WHERE p.prod_pkey = v.k::citext",
               params);
}

void write_item_flags(db::Connection& conn,
                      const std::map<std::pair<std::string, std::string>, bool>& item_flags) {
  if (item_flags.empty()) return;
  std::vector<std::string> docs, prods, flags;
  for (const auto& [pair, on] : item_flags) {
    docs.push_back(pair.first);
    prods.push_back(pair.second);
    flags.push_back(flag_text(on));
  }
  conn.execute(
      "UPDATE Fiscal_Document_In_Item i SET fiit_upda_cust = v.f::smallint"
      " FROM unnest(string_to_array($1::text, chr(31)), string_to_array($2::text, chr(31)),"
      " string_to_array($3::text, chr(31))) AS v(d, k, f)"
      " WHERE i.fiit_fiin_fkey = v.d::citext AND i.fiit_prod_fkey = v.k::citext",
      {db::Value(pack_list(docs)), db::Value(pack_list(prods)), db::Value(pack_list(flags))});
}

}  // namespace

void Cls_Product_Price::apply(const std::vector<Product_Price_Entry>& entries,
                              const std::string& source) {
  db::Connection& conn = Session().Connection();
  std::vector<std::string> keys;
  for (const Product_Price_Entry& e : entries) keys.push_back(e.sProd_Pkey);
  WriteOptions options;
  options.whole_prices = Session().DatabaseUpper() == "QIX_SOVRENA";
  options.stamp_user = Session().DatabaseUpper() != "TRESKFIRE";
  if (is_set(last_fiin_date_)) options.last_fiin_date = last_fiin_date_;
  if (is_set(quotation_date_)) options.quotation_day = quotation_date_.date_part();
  Plan plan = plan_of(entries, read_facts(conn, keys), options);
  pending_warnings_.insert(pending_warnings_.end(), plan.warnings.begin(), plan.warnings.end());

  // The log rows first, then the products they describe.
  write_cost_logs(conn, plan.cost_logs, source, kNotes);
  write_price_logs(conn, plan.price_logs, source, kNotes);
  if (!plan.formula_price_logs.empty()) {
    // A failure writing the log rows of formula prices is passed over; the savepoint keeps the
    // caller's transaction usable (the server would refuse every later statement of it).
    try {
      conn.with_savepoint([&] { write_price_logs(conn, plan.formula_price_logs, source, kNotes); });
    } catch (const db::Error&) {
    }
  }
  for (const std::vector<EntryWrite>& round : plan.rounds) write_round(conn, round, options);
  write_item_flags(conn, plan.item_flags);
}

}  // namespace products
