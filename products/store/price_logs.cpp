#include "products/store/price_logs.h"

#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace products {

std::string log_source(std::string_view source) {
  std::string s = vb::Trim(source);
  return s.empty() ? "Não Especificado" : s;
}

std::string log_build_text() { return "VoqMarn - " + vb::Trim(vb::Left(Session().BuildText, 19)); }

std::string pack_list(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += '\x1f';
    out += items[i];
  }
  return out;
}

void write_cost_logs(db::Connection& conn, const std::vector<CostLogRow>& rows,
                     std::string_view source, std::string_view notes) {
  if (rows.empty()) return;
  std::vector<std::string> keys, costs;
  for (const CostLogRow& r : rows) {
    keys.push_back(r.product);
    costs.push_back(r.cost.to_string());
  }
  conn.execute(
      "INSERT INTO Produto_Custo_Log (prclg_prod_fkey, prclg_data, prclg_cuse_fkey, prclg_custo,"
      " prclg_fonte, prclg_build, prclg_observacoes)"
      " SELECT k, GETDATE(), $3, c::numeric, $4, $5, $6"
      " FROM unnest(string_to_array($1::text, chr(31)), string_to_array($2::text, chr(31)))"
      " WITH ORDINALITY AS r(k, c, n) ORDER BY n",
      {db::Value(pack_list(keys)), db::Value(pack_list(costs)), db::Value(Session().UserKey),
       db::Value(log_source(source)), db::Value(log_build_text()), db::Value(vb::Trim(notes))});
}

void write_price_logs(db::Connection& conn, const std::vector<PriceLogRow>& rows,
                      std::string_view source, std::string_view notes) {
  if (rows.empty()) return;
  std::vector<std::string> keys, prices, lists;
  for (const PriceLogRow& r : rows) {
    keys.push_back(r.product);
    prices.push_back(r.price.to_string());
    lists.push_back(std::to_string(r.list));
  }
  conn.execute(
      "INSERT INTO Produto_Preco_Log (prplg_prod_fkey, prplg_data, prplg_cuse_fkey, prplg_preco,"
      " prplg_lista, prplg_fonte, prplg_build, prplg_observacoes)"
      " SELECT k, GETDATE(), $4, p::numeric, l::smallint, $5, $6, $7"
      " FROM unnest(string_to_array($1::text, chr(31)), string_to_array($2::text, chr(31)),"
      " string_to_array($3::text, chr(31))) WITH ORDINALITY AS r(k, p, l, n) ORDER BY n",
      {db::Value(pack_list(keys)), db::Value(pack_list(prices)), db::Value(pack_list(lists)),
       db::Value(Session().UserKey), db::Value(log_source(source)), db::Value(log_build_text()),
       db::Value(vb::Trim(notes))});
}

}  // namespace products
