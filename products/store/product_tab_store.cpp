/*
 * Holds the statements behind the tabs of a product card and turns their rows into structs or
 * hands back recordsets. Notes, quotations, customer prices and service prices are each split in
 * three: one function builds the statement, one reads the rows, and one joins the two for a caller
 * that wants that list alone. The row readers take columns by name, so a change to a select list
 * must be made in its reader too. Nothing here begins or commits a transaction, so a write of
 * several statements is atomic only inside the caller's.
 */
#include "products/store/product_tab_store.h"

#include "core/data/recordset_fields.h"
#include "platform/db/recordset.h"

namespace products {

// A column name cannot be an SQL parameter, so it is joined into the statement text; returning one
// of two literals keeps that text fixed. Each index other than 0 means the large picture.
const char* picture_column(int index) {
  return index == 0 ? "prod_picture_small" : "prod_picture_large";
}

std::optional<db::Bytes> read_picture(db::Connection& conn, const std::string& product_key,
                                      int index) {
  // The NOT NULL test in the query turns an unknown product and an empty column into the same
  // answer, no row, so as_bytes is not reached with a NULL.
  db::Recordset rs = conn.open(std::string("SELECT ") + picture_column(index) +
                                   " FROM Product WHERE prod_pkey = $1 AND " +
                                   picture_column(index) + " IS NOT NULL",
                               {db::Value(product_key)});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().as_bytes();
}

// An unknown product updates no row, and the caller is not told.
void write_picture(db::Connection& conn, const std::string& product_key, int index,
                   const std::optional<db::Bytes>& bytes) {
  conn.execute(
      std::string("UPDATE Product SET ") + picture_column(index) + " = $2 WHERE prod_pkey = $1",
      {db::Value(product_key), bytes ? db::Value(*bytes) : db::Value::null()});
}

// Only the names of the image and the attachment are selected. The attachment's bytes are fetched
// for one note at a time by read_attachment, which keeps the list light.
db::Connection::Read notes_read(const std::string& product_key) {
  return {
      "SELECT prte_pkey, prte_title, prte_description, prte_image_name, prte_anexo_name,"
      " cuse_desc FROM Product_Techinical INNER JOIN VOQ_User ON prte_cuse_fkey = cuse_pkey"
      " WHERE prte_prod_fkey = $1 ORDER BY prte_title, prte_pkey",
      {db::Value(product_key)}};
}

std::vector<NoteRow> read_notes(db::Connection& conn, const std::string& product_key) {
  const db::Connection::Read read = notes_read(product_key);
  return notes_of(conn.open(read.sql, read.params));
}

std::vector<NoteRow> notes_of(db::Recordset rs) {
  std::vector<NoteRow> notes;
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The values follow the member order of NoteRow. All of them are strings, so a swapped pair
    // would compile without complaint and show up only as wrong data.
    notes.push_back({core::text_of(rs, "prte_pkey"), core::trimmed(rs, "prte_title"),
                     core::trimmed(rs, "prte_description"), core::trimmed(rs, "prte_image_name"),
                     core::trimmed(rs, "prte_anexo_name"), core::trimmed(rs, "cuse_desc")});
  }
  return notes;
}

std::optional<Attachment> read_attachment(db::Connection& conn, const std::string& note_key) {
  db::Recordset rs =
      conn.open("SELECT prte_anexo_name, prte_anexo FROM Product_Techinical WHERE prte_pkey = $1",
                {db::Value(note_key)});
  if (rs.EOF_()) return std::nullopt;
  const db::Value bytes = rs.Fields("prte_anexo").Value();
  // A note can exist without an attachment, so the row test above is not enough: the bytes need
  // their own NULL test before they are converted.
  if (bytes.is_null()) return std::nullopt;
  return Attachment{core::trimmed(rs, "prte_anexo_name"), bytes.as_bytes()};
}

void delete_notes(db::Connection& conn, const std::string& product_key,
                  const std::vector<std::string>& note_keys) {
  // One statement runs for each key, so outside a transaction a failure midway leaves the earlier
  // notes deleted. An empty list does nothing.
  for (const std::string& key : note_keys) {
    conn.execute("DELETE FROM Product_Techinical WHERE prte_pkey = $1 AND prte_prod_fkey = $2",
                 {db::Value(key), db::Value(product_key)});
  }
}

void add_change_log(db::Connection& conn, const std::string& product_key,
                    const std::string& user_key, const std::string& text) {
  conn.execute(
      "INSERT INTO Product_Log_Descritivo (prlgd_prod_fkey, prlgd_cuse_fkey, prlgd_data,"
      " prlgd_descricao) VALUES ($1, $2, GETDATE(), $3)",
      {db::Value(product_key), db::Value(user_key), db::Value(text)});
}

// Lines with the same date are ordered by prlgd_pkey, highest first, so their order does not
// change between reads.
std::vector<ChangeLogRow> read_change_log(db::Connection& conn, const std::string& product_key) {
  db::Recordset rs = conn.open(
      "SELECT prlgd_data, cuse_alia, prlgd_descricao FROM Product_Log_Descritivo"
      " INNER JOIN VOQ_User ON prlgd_cuse_fkey = cuse_pkey WHERE prlgd_prod_fkey = $1"
      " ORDER BY prlgd_data DESC, prlgd_pkey DESC",
      {db::Value(product_key)});
  std::vector<ChangeLogRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({rs.Fields("prlgd_data").Value(), core::trimmed(rs, "cuse_alia"),
                    core::text_of(rs, "prlgd_descricao")});
  }
  return rows;
}

// The left join keeps a quotation whose supplier is missing; its NULL name sorts after the named
// suppliers. Within a supplier, PostgreSQL's descending order puts an undated quotation before the
// dated ones. Sorting goes by dist_desc, although the alias is what the row carries.
db::Connection::Read quotations_read(const std::string& product_key) {
  return {
      "SELECT q.*, d.dist_alia FROM Product_Quotation q LEFT JOIN Distributor d"
      " ON d.dist_pkey = q.proq_dist_fkey WHERE q.proq_prod_fkey = $1"
      " ORDER BY d.dist_desc, q.proq_data_cotacao DESC, q.proq_pkey",
      {db::Value(product_key)}};
}

std::vector<QuotationRow> read_quotations(db::Connection& conn, const std::string& product_key) {
  const db::Connection::Read read = quotations_read(product_key);
  return quotations_of(conn.open(read.sql, read.params));
}

std::vector<QuotationRow> quotations_of(db::Recordset rs) {
  std::vector<QuotationRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    QuotationRow row;
    row.key = core::trimmed(rs, "proq_pkey");
    row.id = core::trimmed(rs, "proq_id");
    // Dates, prices and rates stay db::Value, so a NULL reaches the caller as NULL and is not
    // mistaken for 0.
    row.date = rs.Fields("proq_data_cotacao").Value();
    row.supplier_key = core::trimmed(rs, "proq_dist_fkey");
    row.supplier_alias = core::trimmed(rs, "dist_alia");
    row.net_price = rs.Fields("proq_cust_sem_imposto").Value();
    row.icms = rs.Fields("proq_icms").Value();
    row.ipi = rs.Fields("proq_ipi").Value();
    row.unit_price = rs.Fields("proq_unit_pric").Value();
    row.delivery_days = rs.Fields("proq_entrega").Value();
    row.preferred = core::flag(rs, "proq_preferencial");
    rows.push_back(std::move(row));
  }
  return rows;
}

// Only rows whose flag changes are written. With A preferred and B chosen, A becomes false, B
// becomes true and an already false C is left alone. A null key makes the expression false for
// each row, because NULL AND false is false in SQL, so all marks are cleared. IS DISTINCT FROM
// also catches a NULL flag, which a plain <> would skip. A key that is not among this product's
// quotations clears the marks as well.
void set_preferred_quotation(db::Connection& conn, const std::string& product_key,
                             const std::optional<std::string>& quotation_key) {
  conn.execute(
      "UPDATE Product_Quotation SET proq_preferencial = (proq_pkey = $2 AND $2 IS NOT NULL)"
      " WHERE proq_prod_fkey = $1"
      " AND proq_preferencial IS DISTINCT FROM (proq_pkey = $2 AND $2 IS NOT NULL)",
      {db::Value(product_key), quotation_key ? db::Value(*quotation_key) : db::Value::null()});
}

double supplier_default_markup(db::Connection& conn, const std::string& supplier_key, int list) {
  // The number becomes part of a column name, so it is limited to the three columns
  // dist_gain_perc_1 to dist_gain_perc_3 before the text is built. The caller gets 0 alike for a
  // list out of range, an unknown supplier and a NULL markup.
  if (list < 1 || list > 3) return 0;
  db::Recordset rs = conn.open(
      "SELECT dist_gain_perc_" + std::to_string(list) + " FROM Distributor WHERE dist_pkey = $1",
      {db::Value(supplier_key)});
  if (rs.EOF_()) return 0;
  const db::Value v = rs.Fields(0).Value();
  return v.is_null() ? 0 : v.to_double();
}

}  // namespace products

namespace products {

// The inner join leaves out a price whose customer no longer exists. Customers of the same name
// are kept in a fixed order by cupr_pkey.
db::Connection::Read customer_prices_read(const std::string& product_key) {
  return {
      "SELECT cust_desc, cupr_pric, cupr_pkey, cupr_cust_fkey FROM Customer_Price"
      " INNER JOIN Customer ON cust_pkey = cupr_cust_fkey WHERE cupr_prod_fkey = $1"
      " ORDER BY cust_desc, cupr_pkey",
      {db::Value(product_key)}};
}

std::vector<CustomerPriceRow> read_customer_prices(db::Connection& conn,
                                                   const std::string& product_key) {
  const db::Connection::Read read = customer_prices_read(product_key);
  return customer_prices_of(conn.open(read.sql, read.params));
}

std::vector<CustomerPriceRow> customer_prices_of(db::Recordset rs) {
  std::vector<CustomerPriceRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({core::trimmed(rs, "cust_desc"), rs.Fields("cupr_pric").Value(),
                    core::trimmed(rs, "cupr_cust_fkey"), core::trimmed(rs, "cupr_pkey")});
  }
  return rows;
}

// A general price is a grade row without a contract customer; if there are several, the one of
// lowest pgsv_pkey counts. The rows come from the operations, so two operations that share a
// service product give two rows with the same service_key.
db::Connection::Read service_prices_read(const std::string& product_key) {
  return {
      "SELECT s.prod_bar__code, s.prod_desc, s.prod_pkey,"
      " COALESCE((SELECT g.pgsv_preco_venda FROM Product_Grade_Servico g"
      " WHERE g.pgsv_servico_prod_fkey = s.prod_pkey AND g.pgsv_prod_fkey = $1"
      " AND g.pgsv_contrato_cust_fkey IS NULL ORDER BY g.pgsv_pkey LIMIT 1), 0) AS preco"
      " FROM Operations_And_Activities o INNER JOIN Product s"
      " ON s.prod_pkey = o.oper_servico_prod_fkey ORDER BY o.oper_pkey",
      {db::Value(product_key)}};
}

std::vector<ServicePriceRow> read_service_prices(db::Connection& conn,
                                                 const std::string& product_key) {
  const db::Connection::Read read = service_prices_read(product_key);
  return service_prices_of(conn.open(read.sql, read.params));
}

std::vector<ServicePriceRow> service_prices_of(db::Recordset rs) {
  std::vector<ServicePriceRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({core::trimmed(rs, "prod_bar__code"), core::trimmed(rs, "prod_desc"),
                    core::trimmed(rs, "prod_pkey"), rs.Fields("preco").Value()});
  }
  return rows;
}

// The old prices are deleted before the new ones go in, so this needs the caller's transaction:
// without it, a failed insert would leave the product with no general prices.
void write_service_prices(db::Connection& conn, const std::string& product_key,
                          const std::vector<ServicePrice>& prices) {
  conn.execute(
      "DELETE FROM Product_Grade_Servico WHERE pgsv_prod_fkey = $1"
      " AND pgsv_contrato_cust_fkey IS NULL",
      {db::Value(product_key)});
  // An empty list is a valid request to remove all general prices, and an INSERT with no rows
  // after VALUES would be a syntax error.
  if (prices.empty()) return;
  std::string sql =
      "INSERT INTO Product_Grade_Servico (pgsv_prod_fkey, pgsv_servico_prod_fkey,"
      " pgsv_contrato_cust_fkey, pgsv_preco_venda) VALUES ";
  // The product key is $1 and is shared by all rows; each price adds two parameters. Two prices
  // give five parameters and the text ($1, $2, NULL, $3::numeric), ($1, $4, NULL, $5::numeric).
  std::vector<db::Value> params{db::Value(product_key)};
  for (const ServicePrice& p : prices) {
    // More than one parameter means that an earlier row is already in the text, so a comma is due.
    if (params.size() > 1) sql += ", ";
    params.push_back(db::Value(p.service_key));
    params.push_back(p.price);
    // The numbers are taken after both pushes: the service key is the last parameter but one, and
    // the price is the last.
    sql += "($1, $" + std::to_string(params.size() - 1) + ", NULL, $" +
           std::to_string(params.size()) + "::numeric)";
  }
  conn.execute(sql, params);
}

void delete_quotation(db::Connection& conn, const std::string& quotation_key) {
  // The links are kept by the purchasing area, where that area has installed them.
  db::Recordset links = conn.open(
      "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()"
      " AND table_name = 'requisition_liberation' AND column_name = 'relh_proq_fkey'");
  // Naming the table where it is not installed would raise an error, and in PostgreSQL that aborts
  // the whole transaction; hence the look at the catalogue first. The links go before the
  // quotation so that none is left pointing at a deleted row.
  if (!links.EOF_()) {
    conn.execute("DELETE FROM Requisition_Liberation WHERE relh_proq_fkey = $1",
                 {db::Value(quotation_key)});
  }
  conn.execute("DELETE FROM Product_Quotation WHERE proq_pkey = $1", {db::Value(quotation_key)});
}

db::Recordset read_grades(db::Connection& conn) {
  return conn.open("SELECT progr_nome, progr_id FROM Produto_Grade ORDER BY progr_nome, progr_id");
}

db::Recordset read_grade_of(db::Connection& conn, const std::string& product_key) {
  return conn.open(
      "SELECT prod_progr_id, prod_grade_pai_prod_fkey FROM Product WHERE prod_pkey = $1",
      {db::Value(product_key)});
}

db::Recordset read_code_and_description(db::Connection& conn, const std::string& product_key) {
  return conn.open("SELECT prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                   {db::Value(product_key)});
}

// Direct children only; a child's own children need another call with its key.
db::Recordset read_grade_children(db::Connection& conn, const std::string& product_key) {
  return conn.open(
      "SELECT prod_bar__code, prod_desc FROM Product WHERE prod_grade_pai_prod_fkey = $1"
      " ORDER BY prod_bar__code, prod_pkey",
      {db::Value(product_key)});
}

// Gives one level of the sheet. A component's prod_prmo_fkey can be passed back in to go deeper,
// and it is NULL for a component without a sheet. Nothing here detects a sheet that leads back to
// itself, so a caller that descends must set its own limit.
db::Recordset read_sheet_components(db::Connection& conn, const std::string& sheet) {
  return conn.open(
      "SELECT p.prod_pkey, p.prod_bar__code, p.prod_desc, p.prod_prmo_fkey FROM Product_Mount_Iten "
      "i"
      " INNER JOIN Product p ON p.prod_pkey = i.prmi_prod_fkey WHERE i.prmi_prmo_fkey = $1"
      " ORDER BY i.prmi_order, i.prmi_pkey",
      {db::Value(sheet)});
}

db::Recordset read_sheet_head(db::Connection& conn, const std::string& product_key) {
  return conn.open(
      "SELECT prod_bar__code, prod_desc, prod_prmo_fkey FROM Product WHERE prod_pkey = $1",
      {db::Value(product_key)});
}

// The join goes through the sheet, so products that share one sheet are each listed. A sheet with
// the product on two lines gives two rows, and their quantities are not added up.
db::Recordset read_sheets_using(db::Connection& conn, const std::string& product_key) {
  return conn.open(
      "SELECT p.prod_bar__code, p.prod_desc, i.prmi_qty FROM Product_Mount_Iten i"
      " INNER JOIN Product p ON p.prod_prmo_fkey = i.prmi_prmo_fkey"
      " WHERE i.prmi_prod_fkey = $1 ORDER BY p.prod_desc, p.prod_pkey",
      {db::Value(product_key)});
}

db::Recordset read_new_id(db::Connection& conn) { return conn.open("SELECT NewID() AS ID"); }

// The key must be of the third level; the joins climb from there, and the columns run from the
// widest level to the narrowest. They are inner joins, so a missing parent gives no row instead of
// a partial path.
db::Recordset read_family_path(db::Connection& conn, const std::string& family_key) {
  return conn.open(
      "SELECT f1.fal1_desc, f2.fal2_desc, f3.fal3_desc FROM FamilyL3 f3 "
      "JOIN FamilyL2 f2 ON f3.fal3_fal2_fkey = f2.fal2_pkey "
      "JOIN FamilyL1 f1 ON f2.fal2_fal1_fkey = f1.fal1_pkey WHERE f3.fal3_pkey = $1",
      {db::Value(family_key)});
}

}  // namespace products
