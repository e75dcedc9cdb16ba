/*
 * Runs the single SQL statements behind service and recharge products derived from an extinguisher
 * or a cylinder. A derived product is an ordinary Product row that points back to its source
 * through link columns, and the look-ups tell the kinds apart by those columns and by
 * prod_service. The finders reduce their result to one key, while the readers hand the recordset
 * to the caller, who must test for the end before taking fields. The lock belongs to a
 * transaction, so it has to be taken inside one and before the look-ups it is to protect.
 */
#include "products/store/product_service_store.h"

#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "products/store/product_copy.h"

namespace products {

namespace {

// No row gives an empty string, so the finders need no separate flag for "not found".
std::string first_key(db::Connection& conn, const std::string& sql,
                      std::initializer_list<db::Value> params) {
  db::Recordset rs = conn.open(sql, params);
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace

// Upper-casing the key makes two spellings that differ only in letter case take the same lock.
// PostgreSQL frees it at commit or rollback; there is no unlock call. Two different keys with
// equal hashes merely wait for each other.
void lock_extinguisher_grade(db::Connection& conn, const std::string& product_key) {
  conn.execute("SELECT pg_advisory_xact_lock(hashtext('Product.extin_grade:' || upper($1::text)))",
               {db::Value(product_key)});
}

// The left join keeps an extinguisher without an agent: its row comes back with a NULL tage_desc.
db::Recordset read_extinguisher(db::Connection& conn, const std::string& product_key) {
  return conn.open(
      "SELECT prod_bar__code, prod_desc, tage_desc FROM Product"
      " LEFT JOIN Extin_Tipo_Agente_Extintor ON prod_tage_fkey = tage_pkey WHERE prod_pkey = $1",
      {db::Value(product_key)});
}

db::Recordset read_operation_billing(db::Connection& conn, const std::string& operation_key) {
  return conn.open(
      "SELECT oper_servico_prod_fkey, COALESCE(oper_os_extin_gera_produto, 0)"
      " FROM Operations_And_Activities WHERE oper_pkey = $1",
      {db::Value(operation_key)});
}

// Should several products carry the same links, the lowest key wins, so repeated calls settle on
// the same one.
std::string find_extinguisher_service(db::Connection& conn, const std::string& product_key,
                                      const std::string& operation_key) {
  return first_key(
      conn,
      "SELECT prod_pkey FROM Product WHERE prod_extin_grade_prod_fkey = $1"
      " AND prod_extin_grade_oper_fkey = $2 AND prod_service = 1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(product_key), db::Value(operation_key)});
}

// A recharge has the extinguisher link but no operation, and prod_service must be exactly 0: a
// NULL there does not match.
std::string find_extinguisher_recharge(db::Connection& conn, const std::string& product_key) {
  return first_key(
      conn,
      "SELECT prod_pkey FROM Product WHERE prod_extin_grade_prod_fkey = $1"
      " AND prod_extin_grade_oper_fkey IS NULL AND prod_service = 0 ORDER BY prod_pkey LIMIT 1",
      {db::Value(product_key)});
}

std::string find_cylinder_service(db::Connection& conn, const std::string& product_key,
                                  const std::string& service_id) {
  return first_key(conn,
                   "SELECT prod_pkey FROM Product WHERE prod_cilin_grade_prod_fkey = $1"
                   " AND prod_cilin_exsrc_id = $2 AND prod_service = 1 ORDER BY prod_pkey LIMIT 1",
                   {db::Value(product_key), db::Value(service_id)});
}

void rename_derived_product(db::Connection& conn, const std::string& key, const std::string& code,
                            const std::string& desc) {
  conn.execute(
      "UPDATE Product SET prod_bar__code = $2, prod_desc = $3, prod_alia = $4"
      " WHERE prod_pkey = $1",
      {db::Value(key), db::Value(code), db::Value(left_chars(desc, 120)),
       db::Value(left_chars(desc, 80))});
}

void write_product_unit(db::Connection& conn, const std::string& key, const std::string& unit) {
  conn.execute("UPDATE Product SET prod_unit = $2 WHERE prod_pkey = $1",
               {db::Value(key), db::Value(unit)});
}

// Product is joined to itself: s is the derived product, e its extinguisher. The operation is
// left-joined, so a derived product without one still gives a row, with NULL in the second and
// third columns.
db::Recordset read_service_price_source(db::Connection& conn, const std::string& service_key) {
  return conn.open(
      "SELECT COALESCE(s.prod_service, 0), oper_pkey, oper_servico_prod_fkey, e.prod_pkey"
      " FROM Product s INNER JOIN Product e ON s.prod_extin_grade_prod_fkey = e.prod_pkey"
      " LEFT JOIN Operations_And_Activities ON s.prod_extin_grade_oper_fkey = oper_pkey"
      " WHERE s.prod_pkey = $1",
      {db::Value(service_key)});
}

// Both keys are db::Value, so a NULL can be passed in; it equals nothing in SQL and gives no row.
db::Recordset read_grade_service_price(db::Connection& conn, const db::Value& extinguisher_key,
                                       const db::Value& service_product_key) {
  return conn.open(
      "SELECT COALESCE(pgsv_preco_venda, 0) FROM Product_Grade_Servico"
      " WHERE pgsv_prod_fkey = $1 AND pgsv_servico_prod_fkey = $2 ORDER BY pgsv_pkey LIMIT 1",
      {extinguisher_key, service_product_key});
}

void write_sell_price(db::Connection& conn, const std::string& key, vb::Currency price) {
  conn.execute("UPDATE Product SET prod_sell_price = $2 WHERE prod_pkey = $1",
               {db::Value(key), db::Value(price)});
}

db::Recordset read_code_and_desc(db::Connection& conn, const std::string& product_key) {
  return conn.open("SELECT prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                   {db::Value(product_key)});
}

// The id is compared as text, so a malformed service_id finds no row instead of failing in a
// conversion.
db::Recordset read_cylinder_service(db::Connection& conn, const std::string& service_id) {
  return conn.open(
      "SELECT exsrc_nome, exsrc_sigla, exsrc_unidade FROM Extin_Servico_Cilindro"
      " WHERE exsrc_id::text = $1",
      {db::Value(service_id)});
}

}  // namespace products
