#include "products/store/product_rule_store.h"

#include <cstdint>

#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace products {

void write_transparency_rate(db::Connection& conn, const std::string& product_key,
                             const std::string& ncm, bool national) {
  db::Recordset rs = conn.open(
      "SELECT trunc(CASE WHEN $2 THEN COALESCE(ltra_aliquota_federal_nacional, 0)"
      " ELSE COALESCE(ltra_aliquota_federal_importado, 0) END"
      " + COALESCE(ltra_aliquota_estadual, 0) + COALESCE(ltra_aliquota_municipal, 0), 2)"
      " FROM Tabela_Lei_Transparencia WHERE ltra_codigo = $1 AND ltra_tipo = 0"
      " ORDER BY ltra_pkey LIMIT 1",
      {db::Value(ncm), db::Value(national)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return;
  const db::Value rate = rs.Fields(0).Value();
  if (rate.to_double() <= 0) return;
  conn.execute("UPDATE Product SET prod_aliquota_transparencia = $2 WHERE prod_pkey = $1",
               {db::Value(product_key), rate});
}

void roll_up_tinted_colour(db::Connection& conn, const std::string& sheet_key) {
  conn.execute(
      "UPDATE Product SET prod_sell_price = trunc(s.preco, 3), prod_buy__pric = trunc(s.custo, 3)"
      " FROM (SELECT COALESCE(SUM(prmi_qty * prod_sell_price), 0) AS preco,"
      "  COALESCE(SUM(prmi_qty * prod_buy__pric), 0) AS custo"
      "  FROM Product_Mount_Iten INNER JOIN Product ON prmi_prod_fkey = prod_pkey"
      "  WHERE prmi_prmo_fkey = $1) s"
      " WHERE prod_prmo_fkey = $1",
      {db::Value(sheet_key)});
}

bool whole_quantities_only(db::Connection& conn, const std::string& code) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(unme_only_int, 0) FROM Product"
      " LEFT JOIN Unit_Measure ON prod_unit = unme_pkey"
      " WHERE prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)});
  return !rs.EOF_() && rs.Fields(0).Value().to_double() != 0;
}

std::optional<PriceListCriterion> price_list_criterion(db::Connection& conn,
                                                       const std::string& state, bool branch_state,
                                                       bool final_consumer,
                                                       const std::string& branch) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(crtpv_lista_preco, 0), COALESCE(crtpv_lista_obrigatoria, 0)"
      " FROM Criterios_Lista_Preco"
      " WHERE crtpv_uf IN ('I', $1, $2) AND crtpv_contribuinte_icms IN ('I', $3)"
      " AND (COALESCE(crtpv_filial, '') = '' OR crtpv_filial = $4)"
      " ORDER BY crtpv_pkey DESC LIMIT 1",
      {db::Value(branch_state ? "D" : "F"), db::Value(state), db::Value(final_consumer ? "N" : "S"),
       db::Value(branch)});
  if (rs.EOF_()) return std::nullopt;
  const auto int_of = [](const db::Value& v) {
    return v.is_null() || v.is_empty() ? 0 : static_cast<int>(v.to_double());
  };
  return PriceListCriterion{int_of(rs.Fields(0).Value()), int_of(rs.Fields(1).Value()) != 0};
}

long product_line(db::Connection& conn, const std::string& product_key) {
  db::Recordset rs =
      conn.open("SELECT COALESCE(prod_lnprd_id, 0) FROM Product WHERE prod_pkey = $1",
                {db::Value(product_key)});
  return rs.EOF_() ? 0 : static_cast<long>(rs.Fields(0).Value().to_double());
}

void set_product_line(db::Connection& conn, const std::string& product_key, long line) {
  conn.execute("UPDATE Product SET prod_lnprd_id = $2 WHERE prod_pkey = $1",
               {db::Value(product_key), db::Value(static_cast<std::int64_t>(line))});
}

std::vector<ProductLineChoice> product_line_choices(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT lnprd_id, COALESCE(NULLIF(btrim(lnprd_nome), ''), lnprd_desc, '') FROM"
      " Linha_Produto ORDER BY lnprd_nome, lnprd_id");
  std::vector<ProductLineChoice> lines;
  for (; !rs.EOF_(); rs.MoveNext())
    lines.push_back({static_cast<long>(rs.Fields(0).Value().to_double()),
                     vb::Trim(rs.Fields(1).Value().text_or_empty())});
  return lines;
}

}  // namespace products
