#include "sales/price_lists/price_list_store.h"

#include <stdexcept>

#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "security/rights/record_rights.h"

namespace sales::price_lists {

namespace {

db::Connection& conn() { return Session().Connection(); }

std::string site_column(const char* column, const std::string& branch) {
  db::Recordset rs = conn().open(
      std::string("SELECT btrim(") + column + ") FROM Site WHERE site_site = $1 ORDER BY site_site",
      {db::Value(branch)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

}  // namespace

void require_list_right() { security::require_record_right(kForm, security::RecordChange::Edit); }

long next_list_number() {
  // Lists numbered 1 to 10 (entered by hand) never count: they would hand out numbers that
  // mean the product's own price columns.
  return static_cast<long>(core::next_number(conn(), {.table = "Produto_Lista_Preco",
                                                      .column = "prolp_id",
                                                      .condition = "prolp_id > 10",
                                                      .first = 11}));
}

long Criar_Lista_Preco(const NewList& list) {
  const long number = list.number ? *list.number : next_list_number();
  conn().execute(
      "INSERT INTO Produto_Lista_Preco (prolp_id, prolp_nome, prolp_data_vigencia_inicio,"
      " prolp_data_vigencia_fim, prolp_data_criacao, prolp_criacao_cuse_fkey, prolp_filial,"
      " prolp_observacoes, prolp_joke_01, prolp_joke_02) VALUES ($1, $2, GETDATE(), NULL,"
      " GETDATE(), $3, $4, $5, $6, NULL)",
      {db::Value(number), db::Value(list.name), db::Value(Session().UserKey),
       db::Value(list.branch), db::Value(list.observation),
       db::Value(std::to_string(list.replaced))});
  return number;
}

std::optional<long> branch_list(int replaced, const std::string& branch) {
  db::Recordset rs = conn().open(
      "SELECT prolp_id FROM Produto_Lista_Preco WHERE prolp_joke_01 = $1 AND prolp_filial = $2"
      " ORDER BY prolp_id LIMIT 1",
      {db::Value(std::to_string(replaced)), db::Value(branch)});
  if (rs.EOF_()) return std::nullopt;
  return static_cast<long>(rs.Fields(0).Value().to_long());
}

long Preparar_Lista_Filial(int replaced, const std::string& branch) {
  const std::optional<long> existing = branch_list(replaced, branch);
  if (!existing) return next_list_number();
  conn().execute("DELETE FROM Produto_Lista_Preco_Item WHERE plpit_prolp_id = $1",
                 {db::Value(*existing)});
  conn().execute("DELETE FROM Produto_Lista_Preco WHERE prolp_id = $1", {db::Value(*existing)});
  return *existing;
}

void fill_with_active_products(long list) {
  conn().execute(
      "INSERT INTO Produto_Lista_Preco_Item (plpit_prolp_id, plpit_prod_fkey, plpit_markup,"
      " plpit_preco, plpit_upda_date) SELECT $1, prod_pkey, 0, 0, GETDATE() FROM Product"
      " WHERE prod_type = '2' ON CONFLICT (plpit_prolp_id, plpit_prod_fkey) DO NOTHING",
      {db::Value(list)});
}

void derive_list(long target, long source, vb::Currency percent, bool two_decimals) {
  const std::string price = two_decimals ? "round(plpit_preco * (1 + $3::numeric / 100), 2)"
                                         : "plpit_preco * (1 + $3::numeric / 100)";
  conn().execute(
      "INSERT INTO Produto_Lista_Preco_Item (plpit_prolp_id, plpit_prod_fkey, plpit_markup,"
      " plpit_preco, plpit_upda_date, plpit_observacoes) SELECT $1, plpit_prod_fkey, 0, " +
          price +
          ", GETDATE(), '' FROM Produto_Lista_Preco_Item WHERE plpit_prolp_id = $2"
          " ON CONFLICT (plpit_prolp_id, plpit_prod_fkey) DO UPDATE SET plpit_preco ="
          " excluded.plpit_preco",
      {db::Value(target), db::Value(source), db::Value(percent)});
}

bool set_item_price(long list, const std::string& product_key, vb::Currency price) {
  return conn().execute(
             "UPDATE Produto_Lista_Preco_Item SET plpit_preco = $3 WHERE plpit_prolp_id = $1"
             " AND plpit_prod_fkey = $2",
             {db::Value(list), db::Value(product_key), db::Value(price)}) > 0;
}

namespace {

// The column of numbered price `list` (1 to 10).
std::string price_column(int list) {
  if (list < 1 || list > 10) throw std::out_of_range("numbered price list " + std::to_string(list));
  return list == 1 ? "prod_sell_price" : "prod_sell_pric" + std::to_string(list);
}

}  // namespace

void reset_numbered_prices() {
  conn().execute(
      "UPDATE Product SET prod_sell_price = 0, prod_sell_pric2 = 0, prod_sell_pric3 = 0,"
      " prod_sell_pric4 = 0, prod_sell_pric5 = 0, prod_sell_pric6 = 0");
}

ProductCodes::ProductCodes() {
  db::Recordset rs = conn().open(
      "SELECT prod_bar__code, prod_pkey FROM Product WHERE prod_bar__code IS NOT NULL"
      " ORDER BY prod_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    keys_.emplace(vb::UCase(vb::Trim(rs.Fields(0).Value().text_or_empty())),
                  rs.Fields(1).Value().text_or_empty());
  }
}

std::string ProductCodes::find(const std::string& code) const {
  const auto it = keys_.find(vb::UCase(vb::Trim(code)));
  return it == keys_.end() ? std::string() : it->second;
}

void set_numbered_prices(const std::string& product_key, int first,
                         const std::vector<vb::Currency>& prices) {
  std::string sql = "UPDATE Product SET ";
  std::vector<db::Value> params{db::Value(product_key)};
  for (size_t i = 0; i < prices.size(); ++i) {
    params.emplace_back(prices[i]);
    sql += (i == 0 ? "" : ", ") + price_column(first + static_cast<int>(i)) + " = $" +
           std::to_string(params.size());
  }
  conn().execute(sql + " WHERE prod_pkey = $1", params);
}

void derive_numbered_price(int list, int source, vb::Currency percent, Cents cents) {
  const std::string raised = price_column(source) + " * (1 + $1::numeric / 100)";
  conn().execute("UPDATE Product SET " + price_column(list) + " = " +
                     (cents == Cents::Rounded ? "round(" + raised + ", 2)" : raised),
                 {db::Value(percent)});
}

std::vector<BaseItem> base_list_items(long list) {
  db::Recordset rs = conn().open(
      "SELECT i.plpit_prod_fkey, btrim(COALESCE(p.prod_bar__code, '')), COALESCE(p.prod_desc, ''),"
      " btrim(COALESCE(p.prod_trib_situ_a, '')), COALESCE(p.prod_defa_tax2, 0),"
      " COALESCE(p.prod_sell_pric5, 0), COALESCE(p.prod_buy__pric, 0)"
      " FROM Produto_Lista_Preco_Item i INNER JOIN Product p ON i.plpit_prod_fkey = p.prod_pkey"
      " WHERE i.plpit_prolp_id = $1 ORDER BY i.plpit_prod_fkey",
      {db::Value(list)});
  std::vector<BaseItem> items;
  for (; !rs.EOF_(); rs.MoveNext()) {
    auto text = [&rs](int i) { return rs.Fields(i).Value().text_or_empty(); };
    auto money = [&rs](int i) { return rs.Fields(i).Value().to_currency(); };
    items.push_back({text(0), text(1), text(2), text(3), money(4), money(5), money(6)});
  }
  return items;
}

void set_item_price_noted(long list, const std::string& product_key, vb::Currency price,
                          const std::string& note) {
  conn().execute(
      "UPDATE Produto_Lista_Preco_Item SET plpit_preco = $3, plpit_observacoes = $4"
      " WHERE plpit_prolp_id = $1 AND plpit_prod_fkey = $2",
      {db::Value(list), db::Value(product_key), db::Value(price), db::Value(note)});
}

std::string list_name(long list) {
  db::Recordset rs = conn().open("SELECT prolp_nome FROM Produto_Lista_Preco WHERE prolp_id = $1",
                                 {db::Value(list)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

std::vector<std::string> sale_movement_types() {
  db::Recordset rs = conn().open(
      "SELECT moty_code || ' - ' || COALESCE(moty_desc, '') FROM Moviment_Type"
      " WHERE moty_stat = 0 AND moty_venda = 1 ORDER BY moty_desc, moty_pkey");
  std::vector<std::string> types;
  for (; !rs.EOF_(); rs.MoveNext()) types.push_back(rs.Fields(0).Value().text_or_empty());
  return types;
}

void set_item_prices(const std::string& product_key,
                     const std::vector<std::pair<long, vb::Currency>>& prices) {
  if (prices.empty()) return;
  std::string values;
  std::vector<db::Value> params{db::Value(product_key)};
  for (const auto& [list, price] : prices) {
    params.emplace_back(list);
    params.emplace_back(price);
    values += (values.empty() ? "($" : ", ($") + std::to_string(params.size() - 1) +
              "::integer, $" + std::to_string(params.size()) + "::numeric)";
  }
  conn().execute(
      "UPDATE Produto_Lista_Preco_Item i SET plpit_preco = v.preco FROM (VALUES " + values +
          ") AS v(lista, preco) WHERE i.plpit_prolp_id = v.lista AND i.plpit_prod_fkey = $1",
      params);
}

std::string branch_list_name(const std::string& branch, const std::string& state_and_suffix,
                             const std::string& description) {
  return branch + " " + state_and_suffix + " | " + description;
}

std::string branch_state(const std::string& branch) { return site_column("site_stat", branch); }
std::string branch_alias(const std::string& branch) { return site_column("site_alia", branch); }

}  // namespace sales::price_lists
