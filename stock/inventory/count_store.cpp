/*
 * Looks up products and writes, reads and removes the counted lines of an inventory process. The
 * count number selects both a table and a column prefix, so one statement text serves the three
 * counts. register_count and remove_counted first read the process row under a share lock and then
 * write the line and its log row in the same transaction. product_by_code and product_by_key share
 * one query, and uncounted_products finds what has no line yet, so that the caller can enter it at
 * zero.
 */
#include "stock/inventory/count_store.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "stock/inventory/inventory_restriction.h"

namespace stock::inventory {
namespace {

// The column prefix of count `count` ("ivt1"); the number is checked by count_table first.
std::string prefix(int count) { return "ivt" + std::to_string(count); }

// `column` is pasted into the statement, so callers must pass a fixed column name, while `value`
// travels as $1. When several products share a value, the ordering and LIMIT 1 make the lowest
// prod_pkey win on each call.
std::optional<CountProduct> product_where(db::Connection& conn, const char* column,
                                          const std::string& value) {
  db::Recordset rs = conn.open(
      std::string("SELECT prod_pkey, COALESCE(prod_bar__code, ''), COALESCE(prod_desc, ''),"
                  " COALESCE(prod_buy__pric, 0) FROM Product WHERE ") +
          column + " = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(value)});
  if (rs.EOF_()) return std::nullopt;
  return CountProduct{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                      rs.Fields(3).Value().to_double()};
}

}  // namespace

// Guards the SQL text: the table name and prefix cannot be bound as parameters, so the functions
// below call this before they format a statement. With 2 it gives "Inventory_Count_2"; 0 or 4
// throws.
std::string count_table(int count) {
  if (count < 1 || count > 3)
    throw std::invalid_argument("A contagem " + std::to_string(count) + " não existe.");
  return "Inventory_Count_" + std::to_string(count);
}

std::optional<CountProduct> product_by_code(db::Connection& conn, const std::string& code,
                                            bool short_code) {
  // An empty code finds nothing without a query; otherwise a product stored with an empty code
  // could be taken for the one asked for.
  if (code.empty()) return std::nullopt;
  return product_where(conn, short_code ? "prod_codigo_resumido" : "prod_bar__code", code);
}

std::optional<CountProduct> product_by_key(db::Connection& conn, const std::string& key) {
  if (key.empty()) return std::nullopt;
  return product_where(conn, "prod_pkey", key);
}

std::optional<RegisteredCount> registered_count(db::Connection& conn, const std::string& process,
                                                int count, const std::string& product) {
  const std::string table = count_table(count);
  const std::string p = prefix(count);
  // {0} is the prefix and {1} the table, so count 2 reads ivt2_coun_qty from Inventory_Count_2.
  // The LEFT JOIN keeps the registered count when its user row is gone; the login is then "".
  db::Recordset rs = conn.open(
      fmt::format("SELECT COALESCE(u.cuse_alia, ''), COALESCE(c.{0}_coun_qty, 0),"
                  " COALESCE(c.{0}_custo, 0) FROM {1} c LEFT JOIN VOQ_User u ON u.cuse_pkey ="
                  " c.{0}_cuse_fkey WHERE c.{0}_inve_fkey = $1 AND c.{0}_prod_fkey = $2",
                  p, table),
      {db::Value(process), db::Value(product)});
  if (rs.EOF_()) return std::nullopt;
  return RegisteredCount{core::trimmed(rs, 0), rs.Fields(1).Value().to_double(),
                         rs.Fields(2).Value().to_double()};
}

bool register_count(db::Connection& conn, const std::string& process, int count,
                    const CountLine& line, vb::DateTime count_date, const std::string& login,
                    bool log) {
  const std::string table = count_table(count);
  const std::string p = prefix(count);
  // The lock on the process, the count row and the log row belong to this one transaction, so a
  // failing log insert must not leave the count changed without its trace.
  Marn_Generic::TransactionScope tx(conn, "frmInventoryCount.Registrar()");
  // The process is read under a share lock: its counting cannot end, nor the process be
  // deleted, while the line goes in.
  db::Recordset open =
      conn.open("SELECT 1 FROM Inventory WHERE inve_pkey = $1 AND inve_stop_date IS NULL FOR SHARE",
                {db::Value(process)});
  // No row means that the process does not exist or that its counting has ended. Nothing has been
  // written yet, so the commit just ends the transaction and releases its hold.
  if (open.EOF_()) {
    tx.commit();
    return false;
  }
  // One memo entry, for example "(user1 = 5)". A first registration stores it alone; a later one
  // is appended with " - ", giving "(user1 = 5) - (user2 = 3)", so the memo keeps the earlier
  // quantities even when the count is replaced.
  const std::string entry = "(" + login + " = " + line.quantity_text + ")";
  // A sum adds to the count as it stands in the row, in the one statement that writes it:
  // workstations summing the same product at once each add their part.
  db::Recordset written = conn.open(
      fmt::format("INSERT INTO {1} ({0}_inve_fkey, {0}_prod_fkey, {0}_data_regi, {0}_coun_date,"
                  " {0}_coun_qty, {0}_cuse_fkey, {0}_memo, {0}_custo) VALUES ($1, $2,"
                  " clock_timestamp(), $3, $4, $5, $6, $7) ON CONFLICT ({0}_inve_fkey,"
                  " {0}_prod_fkey) DO UPDATE SET {0}_data_regi = EXCLUDED.{0}_data_regi,"
                  " {0}_coun_date = EXCLUDED.{0}_coun_date, {0}_coun_qty = CASE WHEN $8 THEN"
                  " COALESCE({1}.{0}_coun_qty, 0) + EXCLUDED.{0}_coun_qty ELSE"
                  " EXCLUDED.{0}_coun_qty END,"
                  " {0}_cuse_fkey = EXCLUDED.{0}_cuse_fkey, {0}_custo = EXCLUDED.{0}_custo,"
                  " {0}_memo = btrim(COALESCE({1}.{0}_memo, '')) || ' - ' || EXCLUDED.{0}_memo"
                  " RETURNING {0}_coun_qty",
                  p, table),
      {db::Value(process), db::Value(line.product), db::Value(count_date), db::Value(line.quantity),
       db::Value(Session().UserKey), db::Value(entry), db::Value(line.cost),
       db::Value(line.summed)});
  // Both the insert and the update return the row, so there is a record to read here. It holds the
  // quantity after the write: with 10 registered, summing 5 logs a total of 15 and a quantity of
  // 5, while replacing logs 5 for both.
  const db::Value total = written.Fields(0).Value();
  if (log)
    conn.execute(
        "INSERT INTO QIX_Contagem_Inventario_Log (cilog_inve_fkey, cilog_contagem,"
        " cilog_prod_fkey, cilog_regi_date, cilog_cuse_fkey, cilog_tipo, cilog_qtde_total,"
        " cilog_qtde) VALUES ($1, $2, $3, clock_timestamp(), $4, $5, $6, $7)",
        {db::Value(process), db::Value(count), db::Value(line.product),
         db::Value(Session().UserKey), db::Value(line.type), total, db::Value(line.quantity)});
  tx.commit();
  return true;
}

// Builds the optional conditions and their parameters side by side, then asks for products with no
// line in this count. Nothing is written here.
std::vector<CountProduct> uncounted_products(db::Connection& conn, const std::string& process,
                                             int count, const ZeroFilter& filter) {
  const std::string table = count_table(count);
  const std::string p = prefix(count);
  // The process must stay first because the statement names it $1. Each later array takes its
  // number from params.size() right after it is added: with kinds and manufacturers they are $2
  // and $3, with manufacturers alone $2.
  std::vector<db::Value> params{db::Value(process)};
  std::string where;
  if (filter.filtered) {
    // Asking for products without a kind while choosing no kinds still enters here: the empty
    // array matches nothing and the IS NULL part alone selects. The parentheses keep that OR from
    // escaping the other conditions.
    if (!filter.kinds.empty() || filter.without_kind) {
      params.emplace_back(text_array(filter.kinds));
      where += fmt::format(" AND (pr.prod_tipr_fkey::text = ANY(${}::text[]){})", params.size(),
                           filter.without_kind ? " OR pr.prod_tipr_fkey IS NULL" : "");
    }
    if (!filter.manufacturers.empty()) {
      params.emplace_back(text_array(filter.manufacturers));
      where += fmt::format(" AND pr.prod_fact_fkey::text = ANY(${}::text[])", params.size());
    }
  }
  // The COALESCE on the family matters: comparing NULL with <> gives NULL, which would drop
  // products that have no family. The inner join to Factory is what leaves out products without a
  // manufacturer.
  db::Recordset rs = conn.open(
      fmt::format("SELECT pr.prod_pkey, COALESCE(pr.prod_bar__code, ''), COALESCE(pr.prod_desc,"
                  " ''), COALESCE(pr.prod_buy__pric, 0) FROM Product pr JOIN Factory f ON"
                  " f.fact_pkey = pr.prod_fact_fkey WHERE COALESCE(pr.prod_sc_produto, 0) = 0 AND"
                  " COALESCE(pr.prod_fal3_fkey, '') <> '01999999' AND NOT EXISTS (SELECT 1 FROM {1}"
                  " c WHERE c.{0}_inve_fkey = $1 AND c.{0}_prod_fkey = pr.prod_pkey){2} ORDER BY"
                  " pr.prod_bar__code, pr.prod_pkey",
                  p, table, where),
      params);
  std::vector<CountProduct> products;
  for (; !rs.EOF_(); rs.MoveNext())
    products.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                        rs.Fields(3).Value().to_double()});
  return products;
}

db::Recordset count_detail(db::Connection& conn, const std::string& process, int count,
                           bool only_active, bool hide_direct_sale) {
  const std::string table = count_table(count);
  const std::string p = prefix(count);
  // The doubled braces are fmt's escape and reach the database as {1,18}. The CASE casts the reset
  // key only when it is 1 to 18 digits, which fit a bigint; any other text gives NULL instead of a
  // failed cast. A line not yet posted has NULL in the posting columns, so its differences are
  // NULL too. With a recorded balance of 10 and 8 counted, "Dif Qtde" is 2.
  return conn.open(
      fmt::format(
          "SELECT btrim(pr.prod_bar__code) AS \"Código\", btrim(pr.prod_desc) AS \"Descrição\","
          " c.{0}_coun_qty AS \"Físico Contado\", c.{0}_custo AS \"Custo\", (c.{0}_coun_qty *"
          " c.{0}_custo) AS \"Total\", c.{0}_data_regi AS \"Data Lancamento\", c.{0}_coun_date"
          " AS \"Data Contagem\", c.{0}_upda_date AS \"Data Kardex\", c.{0}_upda_qty AS"
          " \"Saldo Kardex\", (c.{0}_upda_qty - c.{0}_coun_qty) AS \"Dif Qtde\", ((c.{0}_coun_qty"
          " * c.{0}_custo) - (c.{0}_upda_qty * (SELECT k.kard_custo_medio FROM Kardex k WHERE"
          " k.kard_pkey = CASE WHEN btrim(c.{0}_reset_kard_fkey) ~ '^[0-9]{{1,18}}$' THEN"
          " btrim(c.{0}_reset_kard_fkey)::bigint END))) AS \"Dif Custo\", m.moty_tipo AS"
          " \"Tipo Kardex\", COALESCE(c.{0}_memo, '') AS \"Observações\", c.{0}_pkey AS"
          " \"Pkey\", pr.prod_pkey FROM {1} c JOIN Product pr ON pr.prod_pkey = c.{0}_prod_fkey"
          " JOIN VOQ_User u ON u.cuse_pkey = c.{0}_cuse_fkey LEFT JOIN Moviment_Type m ON"
          " m.moty_pkey = c.{0}_upda_moty_fkey WHERE c.{0}_inve_fkey = $1{2}{3} ORDER BY"
          " pr.prod_desc, pr.prod_pkey",
          p, table, only_active ? " AND pr.prod_type = '2'" : "",
          hide_direct_sale ? " AND COALESCE(pr.prod_fal3_fkey, '') <> '01999999'" : ""),
      {db::Value(process)});
}

// Tests the posting date, where register_count tests the end of counting: a finished process takes
// no new lines but can still lose one until it is posted.
bool remove_counted(db::Connection& conn, const std::string& process, int count,
                    const std::string& line, const std::string& product) {
  const std::string table = count_table(count);
  const std::string p = prefix(count);
  Marn_Generic::TransactionScope tx(conn, "frmInventory_Detail.cmdRemove_Click()");
  // The share lock holds off delete_process, which wants the same row FOR UPDATE, and the update
  // that marks the process posted, until this transaction ends.
  db::Recordset open = conn.open(
      "SELECT 1 FROM Inventory WHERE inve_pkey = $1 AND inve_update_date IS NULL FOR SHARE",
      {db::Value(process)});
  // The && keeps the DELETE from running when the process was posted or is gone. Matching the
  // process as well as the line key means that a key belonging to another process removes nothing.
  const bool removed =
      !open.EOF_() &&
      conn.execute(
          fmt::format("DELETE FROM {1} WHERE {0}_pkey = $1 AND {0}_inve_fkey = $2", p, table),
          {db::Value(line), db::Value(process)}) > 0;
  // Logged only after a row really went, so a second removal of the same line leaves no extra log
  // row. The logged total is 0 because the product no longer has a count.
  if (removed)
    conn.execute(
        "INSERT INTO QIX_Contagem_Inventario_Log (cilog_inve_fkey, cilog_contagem,"
        " cilog_prod_fkey, cilog_regi_date, cilog_cuse_fkey, cilog_tipo, cilog_qtde_total)"
        " VALUES ($1, $2, $3, clock_timestamp(), $4, 'E', 0)",
        {db::Value(process), db::Value(count), db::Value(product), db::Value(Session().UserKey)});
  tx.commit();
  return removed;
}

// A user with no alias and an unknown user both give "", so the caller cannot tell them apart.
std::string user_login(db::Connection& conn, const std::string& user) {
  db::Recordset rs = conn.open("SELECT COALESCE(cuse_alia, '') FROM VOQ_User WHERE cuse_pkey = $1",
                               {db::Value(user)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace stock::inventory
