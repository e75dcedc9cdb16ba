/*
 * Writes, reads and browses product quotations on the connection the caller passes in. Saving and
 * deleting each open their own transaction. A save takes the numbering lock first, then checks the
 * row, clears the preferred flags and writes, because the later steps rely on no other save
 * running between them. Browsing is split in two: one function turns the filter into SQL with
 * bound values, the other runs it. Single-row lookups return an empty optional when nothing
 * matches.
 */
#include "purchasing/quotations/quotation_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"

namespace purchasing::quotations::store {

namespace {

constexpr const char* kTable = "Product_Quotation";

db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}

}  // namespace

bool save(db::Connection& conn, std::string& key, const QuotationFields& f) {
  Marn_Generic::TransactionScope tx(conn, "Cls_Product_Quotation.Save()");
  // The number and the product-and-supplier sequence are read under the numbering lock that
  // every writer of the table takes.
  core::lock_numbering(conn, kTable);
  if (!key.empty()) {
    // This comes before the preferred flags are cleared, so a vanished key returns false with
    // nothing touched. Deletion does not take the numbering lock; the row lock from FOR UPDATE is
    // what keeps it from removing the quotation between this check and the update.
    db::Recordset row =
        conn.open("SELECT proq_pkey FROM Product_Quotation WHERE proq_pkey = $1 FOR UPDATE", {key});
    if (row.EOF_()) return false;
  }
  // The clearing covers the product's quotations from all suppliers and, on an update, the row
  // being saved as well, which gets its flag back from $10 below. Done after the write, it would
  // wipe the flag just set.
  if (f.preferred)
    conn.execute(
        "UPDATE Product_Quotation SET proq_preferencial = false WHERE proq_prod_fkey = $1"
        " AND proq_preferencial",
        {db::Value(f.product)});
  const double quantity = f.quantity > 0 ? f.quantity : 1;
  // The order fixes the placeholders: these are $1 to $12 in both statements, and the sequence
  // subquery needs the product as $2 and the supplier as $3. The insert then appends the key as
  // $13 and the number as $14, the update only the key as $13, so a value added in the middle
  // shifts both statements.
  const std::initializer_list<db::Value> values = {
      db::Value(f.date), db::Value(f.product),       db::Value(f.supplier), db::Value(f.unit_price),
      db::Value(f.ipi),  db::Value(f.delivery_days), text_or_null(f.user),  db::Value(f.net_price),
      db::Value(f.icms), db::Value(f.preferred),     db::Value(quantity),   db::Value(f.discount)};
  std::vector<db::Value> params(values);
  // With sequences 1 and 2 stored for the product and supplier this gives 3; with no rows MAX is
  // NULL and COALESCE leads to 1. Two saves could read the same maximum if the numbering lock were
  // not held until the commit.
  const std::string sequence =
      "(SELECT COALESCE(MAX(proq_sequ), 0) + 1 FROM Product_Quotation WHERE proq_prod_fkey = $2"
      " AND proq_dist_fkey = $3)";
  if (key.empty()) {
    const std::int64_t id = core::next_number(conn, {.table = kTable, .column = "proq_id"});
    db::Recordset fresh = conn.open("SELECT NEWID()::text AS id");
    const std::string new_key = core::text_of(fresh, "id");
    params.push_back(db::Value(new_key));
    params.push_back(db::Value(id));
    conn.execute(
        "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_regi_date, proq_data_cotacao,"
        " proq_prod_fkey, proq_dist_fkey, proq_sequ, proq_unit_pric, proq_ipi, proq_entrega,"
        " proq_cuse_fkey, proq_cust_sem_imposto, proq_icms, proq_preferencial, proq_qty,"
        " proq_desconto) VALUES ($13, $14, GETDATE(), $1, $2, $3, " +
            sequence + ", $4, $5, $6, $7, $8, $9, $10, $11, $12)",
        params);
    tx.commit();
    // The caller's key is set only after the commit, so a failed insert leaves it empty and a
    // further save is still an insert.
    key = new_key;
    return true;
  }
  params.push_back(db::Value(key));
  conn.execute(
      "UPDATE Product_Quotation SET proq_data_cotacao = $1, proq_prod_fkey = $2,"
      " proq_dist_fkey = $3, proq_sequ = " +
          sequence +
          ", proq_unit_pric = $4, proq_ipi = $5, proq_entrega = $6, proq_cuse_fkey = $7,"
          " proq_cust_sem_imposto = $8, proq_icms = $9, proq_preferencial = $10, proq_qty = $11,"
          " proq_desconto = $12 WHERE proq_pkey = $13",
      params);
  tx.commit();
  return true;
}

bool remove(db::Connection& conn, const std::string& key) {
  Marn_Generic::TransactionScope tx(conn, "Cls_Product_Quotation.Delete()");
  // The links are deleted even when the quotation itself is already gone; the result depends only
  // on the row count of the second statement.
  conn.execute("DELETE FROM Requisition_Liberation WHERE relh_proq_fkey = $1", {db::Value(key)});
  const bool deleted =
      conn.execute("DELETE FROM Product_Quotation WHERE proq_pkey = $1", {db::Value(key)}) > 0;
  tx.commit();
  return deleted;
}

// Because of the inner join, a quotation whose product row is missing comes back as not found,
// like an unknown key.
std::optional<StoredQuotation> load(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT proq_pkey, proq_id, prod_bar__code, proq_dist_fkey, proq_data_cotacao,"
      " proq_unit_pric, proq_cust_sem_imposto, proq_ipi, proq_icms, proq_desconto, proq_qty,"
      " proq_entrega, proq_preferencial FROM Product_Quotation"
      " INNER JOIN Product ON proq_prod_fkey = prod_pkey WHERE proq_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  // NULL reads as 0, so the caller cannot tell a missing rate or delivery time from a stored zero.
  auto number = [&](const char* field) {
    const db::Value v = rs.Fields(field).Value();
    return v.is_null() ? 0.0 : v.to_double();
  };
  StoredQuotation q;
  q.key = core::text_of(rs, "proq_pkey");
  q.id = static_cast<long long>(number("proq_id"));
  q.product_code = core::trimmed(rs, "prod_bar__code");
  q.supplier = core::trimmed(rs, "proq_dist_fkey");
  q.date = core::date_of(rs, "proq_data_cotacao").value_or(vb::DateTime());
  q.unit_price = core::money_of(rs, "proq_unit_pric");
  q.net_price = core::money_of(rs, "proq_cust_sem_imposto");
  q.ipi = number("proq_ipi");
  q.icms = number("proq_icms");
  q.discount = number("proq_desconto");
  q.quantity = number("proq_qty");
  q.delivery_days = static_cast<int>(number("proq_entrega"));
  q.preferred = core::flag(rs, "proq_preferencial");
  return q;
}

std::vector<std::string> keys_of_product(db::Connection& conn, const std::string& product) {
  db::Recordset rs = conn.open(
      "SELECT proq_pkey FROM Product_Quotation WHERE proq_prod_fkey = $1 ORDER BY proq_id,"
      " proq_pkey",
      {db::Value(product)});
  std::vector<std::string> keys;
  for (; !rs.EOF_(); rs.MoveNext()) keys.push_back(core::text_of(rs, "proq_pkey"));
  return keys;
}

// One row comes back for each linked requisition; the inner join leaves out those whose requester
// has no user row.
db::Recordset requisitions(db::Connection& conn, const std::string& key) {
  return conn.open(
      "SELECT requ_docu_numb AS \"Requisição\", requ_documento AS \"Lote\","
      " requ_regi_date AS \"Emissão\", requ_qtde AS \"Qtde\", requ_data_esperada AS \"Prazo\","
      " cuse_desc AS \"Requisitante\" FROM Requisition"
      " INNER JOIN VOQ_User ON requ_cuse_fkey = cuse_pkey"
      " INNER JOIN Requisition_Liberation ON requ_pkey = relh_requ_fkey"
      " WHERE relh_proq_fkey = $1 ORDER BY requ_docu_numb",
      {db::Value(key)});
}

}  // namespace purchasing::quotations::store

namespace purchasing::quotations::store {

std::optional<SupplierName> supplier(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open("SELECT dist_code, dist_desc FROM Distributor WHERE dist_pkey = $1",
                               {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return SupplierName{core::trimmed(rs, "dist_code"), core::trimmed(rs, "dist_desc")};
}

std::optional<SupplierName> product(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open("SELECT prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                               {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return SupplierName{core::trimmed(rs, "prod_bar__code"), core::trimmed(rs, "prod_desc")};
}

}  // namespace purchasing::quotations::store

namespace purchasing::quotations::store {

namespace {

// Joins the values with character 31 so that a list of whatever length travels as one bound
// parameter: A and B become A, separator, B, and string_to_array splits them again at chr(31). The
// values must not contain that character themselves.
std::string packed(const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "\x1f" : "") + values[i];
  return out;
}

}  // namespace

db::Recordset browse(db::Connection& conn, const BrowseFilter& filter) {
  const BrowseStatement st = browse_statement(filter);
  return conn.open(st.sql, st.params);
}

BrowseStatement browse_statement(const BrowseFilter& f) {
  BrowseStatement st;
  std::vector<db::Value>& params = st.params;
  // Pushing before counting makes the first value $1. A placeholder gets its number together with
  // its value, so conditions can be left out or reordered without renumbering the rest.
  auto param = [&](db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  };
  std::string where;
  auto add = [&](const std::string& condition) {
    where += (where.empty() ? " WHERE " : " AND ") + condition;
  };
  if (!f.products.empty())
    add("proq_prod_fkey = ANY(string_to_array(" + param(db::Value(packed(f.products))) +
        "::text, chr(31))::citext[])");
  if (!f.suppliers.empty())
    add("proq_dist_fkey = ANY(string_to_array(" + param(db::Value(packed(f.suppliers))) +
        "::text, chr(31))::citext[])");
  if (f.from) {
    // Whole days, the end day included.
    const std::string column = f.by_quotation_date ? "proq_data_cotacao" : "proq_regi_date";
    // The upper bound is the midnight after the end day: 10 to 12 March becomes from 10 March
    // 00:00 to before 13 March 00:00, so a row stamped late on the 12th counts.
    add(column + " >= " + param(db::Value(f.from->date_part())) + " AND " + column + " < " +
        param(db::Value(f.to.date_part())) + "::timestamp + interval '1 day'");
  }
  // 0 also takes in quotations whose price is NULL. A value of 2 adds no condition, and the
  // request and order filters below treat it the same way.
  if (f.price == 0) add("COALESCE(proq_unit_pric, 0) = 0");
  if (f.price == 1) add("proq_unit_pric > 0");
  const std::string request_used =
      "EXISTS (SELECT 1 FROM Quotation_Distributor_Iten WHERE qdit_proq_id_atendido = proq_id)";
  const std::string order_used =
      "EXISTS (SELECT 1 FROM Buy_Order_Iten WHERE buoi_proq_id_atendido = proq_id)";
  if (f.request == 0) add(request_used);
  if (f.request == 1) add("NOT " + request_used);
  if (f.order == 0) add(order_used);
  if (f.order == 1) add("NOT " + order_used);
  if (!f.requisitions.empty())
    add("proq_pkey IN (SELECT relh_proq_fkey FROM Requisition_Liberation JOIN Requisition ON"
        " relh_requ_fkey = requ_pkey WHERE requ_docu_numb = ANY(string_to_array(" +
        param(db::Value(packed(f.requisitions))) + "::text, chr(31))::citext[]))");
  // Grouping the usage tables by quotation number before joining keeps one row per quotation; one
  // used by three orders would otherwise be listed three times. The left joins keep unused
  // quotations, while the inner joins drop those without a product or supplier row.
  st.sql =
      "SELECT '' AS \"S\", proq_id AS \"ID\", proq_regi_date AS \"Emissão\", proq_data_cotacao"
      " AS \"Data Cotação\", btrim(prod_bar__code) AS \"Código\", prod_desc AS \"Descrição\","
      " dist_desc AS \"Fornecedor\", proq_unit_pric AS \"Preço Cotado\", proq_qty AS"
      " \"Qtde Cotada\", proq_entrega AS \"Entrega\", COALESCE(sc.numb, '') AS \"Sol."
      " Cotação\", COALESCE(pc.numb, '') AS \"Pedido Compra\", proq_icms AS"
      " \"%ICMS\", proq_ipi AS \"%IPI\", proq_cust_sem_imposto AS \"Preço NET\","
      " btrim(prod_alia) AS \"Produto Fantasia\", proq_pkey, proq_dist_fkey FROM"
      " Product_Quotation INNER JOIN Product ON proq_prod_fkey = prod_pkey INNER JOIN"
      " Distributor ON proq_dist_fkey = dist_pkey"
      // The highest request and order number that used each quotation, read once per table.
      " LEFT JOIN (SELECT qdit_proq_id_atendido AS id, MAX(qudi_docu_numb) AS numb FROM"
      " Quotation_Distributor JOIN Quotation_Distributor_Iten ON qdit_qudi_fkey = qudi_pkey"
      " WHERE qdit_proq_id_atendido IS NOT NULL GROUP BY qdit_proq_id_atendido) sc ON sc.id ="
      " proq_id LEFT JOIN (SELECT buoi_proq_id_atendido AS id, MAX(buyo_docu_numb) AS numb FROM"
      " Buy_Order JOIN Buy_Order_Iten ON buoi_buyo_fkey = buyo_pkey WHERE buoi_proq_id_atendido"
      " IS NOT NULL GROUP BY buoi_proq_id_atendido) pc ON pc.id = proq_id" +
      where + " ORDER BY prod_desc, proq_id";
  return st;
}

// Takes the quotation's number `proq_id`, not its key; one matching row settles the answer.
bool used_by_request(db::Connection& conn, long long id) {
  return !conn.open(
                  "SELECT 1 FROM Quotation_Distributor_Iten WHERE qdit_proq_id_atendido = $1"
                  " LIMIT 1",
                  {db::Value(id)})
              .EOF_();
}

bool used_by_order(db::Connection& conn, long long id) {
  return !conn.open("SELECT 1 FROM Buy_Order_Iten WHERE buoi_proq_id_atendido = $1 LIMIT 1",
                    {db::Value(id)})
              .EOF_();
}

}  // namespace purchasing::quotations::store
