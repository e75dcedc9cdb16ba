// The products' fiscal columns and fiscal histories, read once per product for a document.
#include "fiscal/invoice_model/nota_fiscal_product_history.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/strings.h"

namespace fiscal::nf {
namespace {

// The product columns the calculation stages read.
constexpr std::string_view kProductColumns[] = {"prod_service",
                                                "prod_defa_tax1",
                                                "prod_defa_tax1_base",
                                                "prod_defa_tax2",
                                                "prod_trib_situ_a",
                                                "prod_trib_situ",
                                                "prod_cson_fkey",
                                                "prod_csti_fkey",
                                                "prod_cstp_fkey",
                                                "prod_cstc_fkey",
                                                "prod_aliquota_pis",
                                                "prod_aliquota_cofins",
                                                "prod_spcei_id",
                                                "prod_perc_iva",
                                                "prod_fisc_clas",
                                                "prod_fabricado",
                                                "prod_diferenciador_fiscal",
                                                "prod_ibscbs_cstic_id",
                                                "prod_ibscbs_cclasstrib"};

// For each key asked (in the order asked), one row per linked history or one row with NULL
// histories, in link order. The key row keeps the histories of a key whose Product row is
// gone. Without `with_product` only the histories' rows, for keys whose columns are known.
std::string product_query(bool with_product) {
  std::string columns;
  if (with_product) {
    columns = "(p.prod_pkey IS NOT NULL) AS nf_found, ";
    for (std::string_view c : kProductColumns) {
      columns += "p.";
      columns += c;
      columns += ", ";
    }
  }
  return "SELECT k.nf_ord, " + columns +
         "ph.prhi_hifs_id AS nf_hifs_id, ph.prhi_uso AS nf_uso, ph.prhi_moty_fkey AS nf_moty, h.*"
         " FROM unnest(string_to_array($1::text, chr(31))::citext[]) WITH ORDINALITY"
         " AS k(nf_key, nf_ord)" +
         std::string(with_product ? " LEFT JOIN Product p ON p.prod_pkey = k.nf_key LEFT" : "") +
         " JOIN (Product_Historicos_Fiscais ph"
         " JOIN Historicos_Fiscais h ON h.hifs_id = ph.prhi_hifs_id)"
         " ON ph.prhi_prod_fkey = k.nf_key"
         " AND (COALESCE(ph.prhi_moty_fkey, '') = '' OR ph.prhi_moty_fkey = $2::citext)"
         " ORDER BY k.nf_ord, ph.prhi_seq, ph.prhi_pkey";
}

bool same_use(std::string_view a, std::string_view b) { return vb::UCase(a) == vb::UCase(b); }

bool use_fits(const ProductHistoryRow& row, bool interstate) {
  if (same_use(row.uso, "S")) return true;
  return same_use(row.uso, interstate ? "F" : "D");
}

db::Value find_column(const std::map<std::string, db::Value, std::less<>>& columns,
                      std::string_view name) {
  // The stages ask by lower-case names: those are found as given, without a folded copy.
  const bool folded = std::none_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
  });
  auto it = folded ? columns.find(name) : columns.find(vb::LCase(name));
  return it == columns.end() ? db::Value() : it->second;
}

}  // namespace

db::Value ProductHistoryRow::column(std::string_view name) const {
  return find_column(columns, name);
}

db::Value ProductFiscal::column(std::string_view name) const { return find_column(columns, name); }

std::string ProductFiscal::text(std::string_view name) const {
  return vb::Trim(column(name).text_or_empty());
}

std::string history_value(const ProductFiscal& product, std::string_view column, bool interstate,
                          std::string_view destination_state) {
  auto first_value = [&](auto&& fits) -> std::string {
    for (const ProductHistoryRow& row : product.histories) {
      if (!fits(row)) continue;
      // The first fitting row decides, even with a blank value.
      return vb::Trim(row.column(column).text_or_empty());
    }
    return {};
  };
  if (interstate) {
    std::string v =
        first_value([&](const ProductHistoryRow& r) { return same_use(r.uso, destination_state); });
    if (!v.empty()) return v;
  }
  return first_value([&](const ProductHistoryRow& r) { return use_fits(r, interstate); });
}

const ProductHistoryRow* substitution_history(const ProductFiscal& product, bool interstate,
                                              std::string_view destination_state) {
  if (interstate) {
    for (const ProductHistoryRow& row : product.histories)
      if (same_use(row.uso, destination_state)) return &row;
  }
  for (const ProductHistoryRow& row : product.histories)
    if (use_fits(row, interstate)) return &row;
  return nullptr;
}

ProductFiscalCache::ProductFiscalCache(db::Connection& connection, std::string moty_pkey,
                                       long* counter)
    : connection_(&connection), moty_pkey_(std::move(moty_pkey)), counter_(counter) {}

const ProductFiscal& ProductFiscalCache::product(const std::string& prod_pkey) {
  auto it = products_.find(prod_pkey);
  if (it != products_.end()) return it->second;
  load({prod_pkey});
  it = products_.find(prod_pkey);
  if (it != products_.end()) return it->second;
  // A key that cannot travel in the list (it holds the separator) names no product.
  ProductFiscal missing;
  for (std::string_view c : kProductColumns)
    missing.columns.emplace(std::string(c), db::Value::null());
  return products_.emplace(prod_pkey, std::move(missing)).first->second;
}

const ProductFiscal* ProductFiscalCache::find(const std::string& prod_pkey) const {
  auto it = products_.find(prod_pkey);
  return it == products_.end() ? nullptr : &it->second;
}

std::string ProductFiscalCache::select_list(std::string_view alias) {
  std::string list;
  for (std::string_view c : kProductColumns) {
    if (!list.empty()) list += ", ";
    list += alias;
    list += '.';
    list += c;
  }
  return list;
}

std::vector<int> ProductFiscalCache::column_positions(const db::Recordset& rs) {
  std::vector<std::string> names;  // each column's name folded once
  for (int i = 0; i < rs.field_count(); ++i) names.push_back(vb::LCase(rs.Fields(i).Name()));
  std::vector<int> positions;
  for (std::string_view c : kProductColumns) {
    const auto at = std::find(names.begin(), names.end(), c);
    if (at == names.end()) return {};
    positions.push_back(static_cast<int>(at - names.begin()));
  }
  return positions;
}

void ProductFiscalCache::put_columns(const std::string& prod_pkey, const db::Recordset& rs,
                                     const std::vector<int>& positions) {
  if (positions.size() != std::size(kProductColumns) || products_.count(prod_pkey)) return;
  // The columns in name order, so each goes in at the end of the map without a search: a
  // caller hands over hundreds of rows at once.
  static const std::vector<std::size_t> by_name = [] {
    std::vector<std::size_t> order(std::size(kProductColumns));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [](std::size_t a, std::size_t b) { return kProductColumns[a] < kProductColumns[b]; });
    return order;
  }();
  ProductFiscal fiscal;
  fiscal.found = true;
  for (std::size_t i : by_name)
    fiscal.columns.emplace_hint(fiscal.columns.end(), std::string(kProductColumns[i]),
                                rs.value(positions[i]));
  known_columns_.insert_or_assign(prod_pkey, std::move(fiscal));
}

void ProductFiscalCache::load(const std::vector<std::string>& prod_pkeys) {
  // The keys not read yet, each once, in the order asked; a key holding the list's separator
  // cannot be sent in the list and is read on its own. Keys whose columns a caller gave need
  // only their histories.
  std::vector<std::string> keys, known;
  for (const std::string& key : prod_pkeys) {
    if (products_.count(key) || key.find('\x1f') != std::string::npos) continue;
    std::vector<std::string>& into = known_columns_.count(key) ? known : keys;
    if (std::find(into.begin(), into.end(), key) == into.end()) into.push_back(key);
  }
  read(keys, true);
  read(known, false);
}

void ProductFiscalCache::read(const std::vector<std::string>& keys, bool with_product) {
  if (keys.empty()) return;
  std::string list;
  for (std::size_t i = 0; i < keys.size(); ++i) list += (i == 0 ? "" : "\x1f") + keys[i];
  ++queries_;
  if (counter_) ++*counter_;
  db::Recordset rs = connection_->open(product_query(with_product),
                                       {db::Value(list), db::Value(vb::Trim(moty_pkey_))});
  std::vector<ProductFiscal> facts(keys.size());
  std::vector<bool> seen(keys.size(), false);
  if (!with_product) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      auto it = known_columns_.find(keys[i]);
      facts[i] = std::move(it->second);
      known_columns_.erase(it);
      seen[i] = true;
    }
  }
  // The columns are found by name once; the rows are then read by position.
  const auto position = [&](std::string_view name) {
    for (int i = 0; i < rs.field_count(); ++i)
      if (vb::LCase(rs.Fields(i).Name()) == name) return i;
    return -1;
  };
  const int ord = position("nf_ord"), found = position("nf_found"), hifs = position("nf_hifs_id"),
            uso = position("nf_uso"), moty = position("nf_moty");
  std::vector<std::pair<std::string, int>> product_columns;
  if (with_product)
    for (std::string_view c : kProductColumns) product_columns.emplace_back(c, position(c));
  std::vector<std::pair<std::string, int>> history_columns;
  for (int i = 0; i < rs.field_count(); ++i) {
    std::string name = vb::LCase(rs.Fields(i).Name());
    if (name.rfind("hifs_", 0) == 0) history_columns.emplace_back(std::move(name), i);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto at = static_cast<std::size_t>(rs.Fields(ord).Value().to_long() - 1);
    if (at >= keys.size()) continue;
    ProductFiscal& fiscal = facts[at];
    if (!seen[at]) {
      fiscal.found = rs.Fields(found).Value().to_bool();
      for (const auto& [name, i] : product_columns)
        fiscal.columns.emplace(name, rs.Fields(i).Value());
      seen[at] = true;
    }
    const db::Value hifs_id = rs.Fields(hifs).Value();
    if (hifs_id.is_null() || hifs_id.is_empty()) continue;
    ProductHistoryRow row;
    row.hifs_id = static_cast<long>(hifs_id.to_long());
    row.uso = vb::Trim(rs.Fields(uso).Value().text_or_empty());
    row.moty_fkey = vb::Trim(rs.Fields(moty).Value().text_or_empty());
    for (const auto& [name, i] : history_columns) row.columns.emplace(name, rs.Fields(i).Value());
    fiscal.histories.push_back(std::move(row));
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A key that came back with no row at all (an empty key alone) reads as a missing product.
    if (!seen[i])
      for (std::string_view c : kProductColumns)
        facts[i].columns.emplace(std::string(c), db::Value::null());
    products_.emplace(keys[i], std::move(facts[i]));
  }
}

}  // namespace fiscal::nf
