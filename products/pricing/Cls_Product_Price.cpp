#include "products/pricing/Cls_Product_Price.h"

#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/money/price_expression.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/db/error.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"
#include "products/store/product_price_update_store.h"
#include "products/store/product_sheets.h"

namespace products {

namespace {

constexpr const char* kNotes = "Cls_Product_Price.UpdatePrice()";
constexpr int kLists = kPriceLists;

using Prices = PriceListValues;
using ProductFacts = ProductPriceFacts;

// What one entry writes.
struct EntryWrite {
  const Product_Price_Entry* entry = nullptr;
  std::optional<Prices> prices;
};

bool is_set(vb::DateTime date) { return date != vb::DateTime::from_parts(1900, 1, 1); }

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
  for (const std::string& w : warnings) vb::MsgBox(w, vb::vbExclamation, core::kAppTitle);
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
  PriceRoundOptions round;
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
    if (!e.bSelected_Custo && !options.round.last_fiin_date && !options.round.quotation_day)
      continue;
    const std::size_t round = seen[key]++;
    if (plan.rounds.size() <= round) plan.rounds.resize(round + 1);
    plan.rounds[round].push_back(w);
  }
  return plan;
}

// The rows of a round as the store writes them.
std::vector<PriceRoundRow> round_rows(const std::vector<EntryWrite>& round) {
  std::vector<PriceRoundRow> rows;
  rows.reserve(round.size());
  for (const EntryWrite& w : round)
    rows.push_back({w.entry->sProd_Pkey, w.entry->cNew_Cust, w.entry->bSelected_Custo, w.prices});
  return rows;
}

}  // namespace

void Cls_Product_Price::apply(const std::vector<Product_Price_Entry>& entries,
                              const std::string& source) {
  db::Connection& conn = Session().Connection();
  std::vector<std::string> keys;
  for (const Product_Price_Entry& e : entries) keys.push_back(e.sProd_Pkey);
  WriteOptions options;
  options.whole_prices = Session().DatabaseUpper() == "QIX_SOVRENA";
  if (Session().DatabaseUpper() != "TRESKFIRE") options.round.stamp_user = Session().UserKey;
  if (is_set(last_fiin_date_)) options.round.last_fiin_date = last_fiin_date_;
  if (is_set(quotation_date_)) options.round.quotation_day = quotation_date_.date_part();
  Plan plan = plan_of(entries, read_price_facts(conn, keys), options);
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
  for (const std::vector<EntryWrite>& round : plan.rounds)
    write_price_round(conn, round_rows(round), options.round);
  write_item_cost_flags(conn, plan.item_flags);
}

}  // namespace products
