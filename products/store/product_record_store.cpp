#include "products/store/product_record_store.h"

#include <algorithm>
#include <cctype>

#include "core/data/sql_arrays.h"
#include "platform/db/recordset.h"
#include "products/pricing/Cls_Product.h"
#include "security/rights/record_rights.h"

namespace products {

namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string price_column(int list) {
  return list == 1 ? "prod_sell_price" : "prod_sell_pric" + std::to_string(list);
}

}  // namespace

db::Connection::Read product_read(const std::string& key) {
  return {
      "SELECT p.*, e.prext_varchar_01, e.prext_varchar_02, u.cuse_desc AS voq_user_desc"
      " FROM Product p LEFT JOIN VOQ_User u ON u.cuse_pkey = p.prod_cuse_fkey"
      " LEFT JOIN LATERAL (SELECT prext_varchar_01, prext_varchar_02 FROM Product_Extensao"
      " WHERE prext_prod_fkey = p.prod_pkey LIMIT 1) e ON true WHERE p.prod_pkey = $1",
      {db::Value(key)}};
}

std::optional<ProductRow> read_product(db::Connection& conn, const std::string& key) {
  const db::Connection::Read read = product_read(key);
  return product_row_of(conn.open(read.sql, read.params));
}

std::optional<ProductRow> product_row_of(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  ProductRow row;
  for (int i = 0; i < rs.field_count(); ++i) {
    db::Field field = rs.Fields(i);
    row[lower(field.Name())] = field.Value();
  }
  return row;
}

void insert_product(db::Connection& conn, const std::string& key, const std::string& company,
                    const ColumnValues& values) {
  security::require_record_right(kProductForm, security::RecordChange::Insert);
  std::string names =
      "prod_pkey, prod_ente, prod_regi_date, prod_upda_date, prod_avge_buy__pric,"
      " prod_codigo_resumido, prod_last_fiin_date, prod_last_fiin_cust";
  std::string marks =
      "$1, $2, GETDATE(), GETDATE(), 0, dbo.Fc_VOQ_GetProd_Codigo_Resumido(), NULL, 0";
  std::vector<db::Value> params{db::Value(key), db::Value(company)};
  for (const auto& [column, value] : values) {
    names += ", " + column;
    params.push_back(value);
    marks += ", $" + std::to_string(params.size());
  }
  conn.execute("INSERT INTO Product (" + names + ") VALUES (" + marks + ")", params);
}

void update_product(db::Connection& conn, const std::string& key, const ColumnValues& values) {
  security::require_record_right(kProductForm, security::RecordChange::Edit);
  std::string sets = "prod_upda_date = GETDATE()";
  std::vector<db::Value> params{db::Value(key)};
  for (const auto& [column, value] : values) {
    sets += ", ";
    params.push_back(value);
    sets += column + " = $" + std::to_string(params.size());
  }
  conn.execute("UPDATE Product SET " + sets + " WHERE prod_pkey = $1", params);
}

void set_replacement_cost(db::Connection& conn, const std::string& key, double cost) {
  conn.execute("UPDATE Product SET prod_buy__pric = $2::numeric WHERE prod_pkey = $1",
               {db::Value(key), db::Value(cost)});
}

void set_list_price(db::Connection& conn, const std::string& key, int list, double price,
                    double markup) {
  if (list < 1 || list > 10) return;
  const std::string markup_column =
      list == 1 ? "prod_gain_perc" : "prod_gain_per" + std::to_string(list);
  conn.execute("UPDATE Product SET " + price_column(list) + " = $2::numeric, " + markup_column +
                   " = $3::numeric WHERE prod_pkey = $1",
               {db::Value(key), db::Value(price), db::Value(markup)});
}

std::vector<db::Value> stored_sale_prices(db::Connection& conn, const std::string& key) {
  std::string columns;
  for (int n = 1; n <= 10; ++n) columns += (n > 1 ? ", " : "") + price_column(n);
  db::Recordset rs =
      conn.open("SELECT " + columns + " FROM Product WHERE prod_pkey = $1", {db::Value(key)});
  std::vector<db::Value> prices(10, db::Value(0));
  if (!rs.EOF_()) {
    for (int n = 0; n < 10; ++n) prices[n] = rs.Fields(n).Value();
  }
  return prices;
}

void write_extension(db::Connection& conn, const std::string& key, const std::string& text1,
                     const std::string& text2) {
  const auto changed = conn.execute(
      "UPDATE Product_Extensao SET prext_varchar_01 = $2, prext_varchar_02 = $3"
      " WHERE prext_prod_fkey = $1",
      {db::Value(key), db::Value(text1), db::Value(text2)});
  if (changed == 0) {
    conn.execute(
        "INSERT INTO Product_Extensao (prext_prod_fkey, prext_varchar_01, prext_varchar_02)"
        " VALUES ($1, $2, $3)",
        {db::Value(key), db::Value(text1), db::Value(text2)});
  }
}

std::string product_key_by_code(db::Connection& conn, const std::string& code) {
  db::Recordset rs = conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

std::map<std::string, std::string> product_keys_by_codes(db::Connection& conn,
                                                         const std::vector<std::string>& codes) {
  std::map<std::string, std::string> out;
  for (db::Recordset rs =
           conn.open("SELECT DISTINCT ON (u.c) u.c, p.prod_pkey FROM (SELECT DISTINCT c FROM"
                     " unnest($1::text[]) c) u JOIN Product p ON p.prod_bar__code = u.c::citext"
                     " ORDER BY u.c, p.prod_pkey",
                     {db::Value(core::text_array(codes))});
       !rs.EOF_(); rs.MoveNext())
    out.emplace(rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty());
  return out;
}

bool store_product_picture(db::Connection& conn, const std::string& key, int slot,
                           const vb::Bytes& picture) {
  const char* sql = slot == 1 ? "UPDATE Product SET prod_picture_small = $2 WHERE prod_pkey = $1"
                              : "UPDATE Product SET prod_picture_large = $2 WHERE prod_pkey = $1";
  db::Recordset rs =
      conn.open(std::string(sql) + " RETURNING prod_pkey", {db::Value(key), db::Value(picture)});
  return !rs.EOF_();
}

db::Recordset situacao_tributaria_a_list(db::Connection& conn) {
  return conn.open("SELECT stra_pkey, stra_desc FROM Situacao_Tributaria_A ORDER BY stra_pkey");
}

db::Recordset situacao_tributaria_list(db::Connection& conn) {
  return conn.open("SELECT sitr_code, sitr_desc FROM Situacao_Tributaria ORDER BY sitr_code");
}

db::Recordset simples_nacional_cson_list(db::Connection& conn) {
  return conn.open("SELECT cson_pkey, cson_desc FROM Simples_Nacional_CSON ORDER BY cson_pkey");
}

db::Recordset unit_measure_list(db::Connection& conn) {
  return conn.open("SELECT unme_pkey, unme_desc FROM Unit_Measure ORDER BY unme_desc");
}

db::Recordset product_type_list(db::Connection& conn) {
  return conn.open("SELECT tipr_code, tipr_desc FROM Product_Type ORDER BY tipr_code");
}

db::Recordset sped_tipo_item_list(db::Connection& conn) {
  return conn.open("SELECT spti_pkey, spti_desc FROM SPED_Tipo_Item ORDER BY spti_pkey");
}

db::Recordset monetary_list(db::Connection& conn) {
  return conn.open("SELECT mone_pkey, mone_desc FROM Monetary ORDER BY mone_pkey");
}

db::Recordset cst_pis_list(db::Connection& conn) {
  return conn.open(
      "SELECT cstp_pkey, cstp_descricao FROM Situacao_Tributaria_PIS ORDER BY cstp_pkey");
}

db::Recordset cst_cofins_list(db::Connection& conn) {
  return conn.open(
      "SELECT cstc_pkey, cstc_descricao FROM Situacao_Tributaria_COFINS"
      " ORDER BY cstc_pkey");
}

db::Recordset cst_ipi_list(db::Connection& conn) {
  return conn.open(
      "SELECT csti_pkey, csti_descricao FROM Situacao_Tributaria_IPI ORDER BY csti_pkey");
}

db::Recordset enquadramento_ipi_list(db::Connection& conn) {
  return conn.open(
      "SELECT spcei_id, spcei_descricao FROM SPED_Codigo_Enquadramento_IPI"
      " ORDER BY spcei_id");
}

db::Recordset extinguishing_agent_list(db::Connection& conn) {
  return conn.open(
      "SELECT tage_pkey, tage_desc FROM Extin_Tipo_Agente_Extintor ORDER BY tage_desc");
}

db::Recordset code_schema_list(db::Connection& conn) {
  return conn.open(
      "SELECT paco_pkey, paco_desc FROM Product_Code_Schema"
      " WHERE COALESCE(paco_use_descartavel, 0) = 0 ORDER BY paco_desc");
}

db::Recordset product_line_list(db::Connection& conn) {
  return conn.open("SELECT lnprd_id, lnprd_desc FROM Linha_Produto ORDER BY lnprd_desc");
}

db::Recordset tool_list(db::Connection& conn) {
  return conn.open("SELECT ferra_id, ferra_desc FROM Ferramentas ORDER BY ferra_desc");
}

db::Recordset product_designers(db::Connection& conn) {
  // Read by skipping from one designer to the next along the designer index: one index probe
  // a designer, however many products there are.
  return conn.open(
      "WITH RECURSIVE designers (d) AS ("
      " (SELECT btrim(prod_designer::text) FROM Product WHERE btrim(prod_designer::text) > ''"
      " ORDER BY 1 LIMIT 1)"
      " UNION ALL SELECT (SELECT btrim(prod_designer::text) FROM Product"
      " WHERE btrim(prod_designer::text) > designers.d ORDER BY 1 LIMIT 1)"
      " FROM designers WHERE designers.d IS NOT NULL)"
      " SELECT d FROM designers WHERE d IS NOT NULL");
}

db::Recordset price_formulas(db::Connection& conn) {
  return conn.open(
      "SELECT prpf_pkey, prpf_formula_name, prpf_tipo_formula, prpf_padrao"
      " FROM Price_Parameters_Formula ORDER BY prpf_formula_name");
}

}  // namespace products
