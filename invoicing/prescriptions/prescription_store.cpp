#include "invoicing/prescriptions/prescription_store.h"

#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/recordset.h"
#include "platform/vb/strings.h"

namespace invoicing::prescriptions {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string text(db::Recordset& rs, const char* field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}
std::optional<vb::DateTime> date(db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}
db::Value or_null(const std::string& value) {
  return vb::Trim(value).empty() ? db::Value::null() : db::Value(vb::Trim(value));
}
std::string scalar(std::string_view sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}
std::optional<NamedKey> named(std::string_view sql, const std::string& value) {
  db::Recordset rs = conn().open(sql, {value});
  if (rs.EOF_()) return std::nullopt;
  return NamedKey{text(rs, "key"), text(rs, "code"), text(rs, "descr")};
}

}  // namespace

std::optional<Prescription> load(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT r.rece_pkey, r.rece_prod_fkey, p.prod_desc, r.rece_stat, r.rece_data_regi,"
      " f.fiou_docu_numb, f.fiou_cust_desc, f.fiou_bill_city, r.rece_resp_fkey, a.resp_desc,"
      " n.nure_art, r.rece_sequ, r.rece_resp_sequ, r.rece_padr_fkey, r.rece_area,"
      " trim_scale(r.rece_aplic) AS rece_aplic, r.rece_epoc_fkey, e.epoc_desc, r.rece_memo,"
      " (SELECT i.fiot_qty FROM Fiscal_Document_Out_Item i WHERE i.fiot_fiou_fkey ="
      "  r.rece_fiou_fkey AND i.fiot_prod_fkey = r.rece_prod_fkey ORDER BY i.fiot_sequ,"
      "  i.fiot_pkey LIMIT 1) AS fiot_qty"
      " FROM Receitas r INNER JOIN Product p ON p.prod_pkey = r.rece_prod_fkey"
      " LEFT JOIN Fiscal_Document_Out f ON f.fiou_pkey = r.rece_fiou_fkey"
      " LEFT JOIN Numeracao_ART n ON n.nure_pkey = r.rece_nure_fkey"
      " LEFT JOIN Responsaveis a ON a.resp_pkey = r.rece_resp_fkey"
      " LEFT JOIN epocas e ON e.epoc_pkey = r.rece_epoc_fkey"
      " WHERE r.rece_pkey = $1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  Prescription p;
  p.key = text(rs, "rece_pkey");
  p.product = text(rs, "rece_prod_fkey");
  p.product_desc = text(rs, "prod_desc");
  p.status = text(rs, "rece_stat");
  p.registered = date(rs, "rece_data_regi");
  p.invoice_number = text(rs, "fiou_docu_numb");
  p.customer_desc = text(rs, "fiou_cust_desc");
  p.billing_city = text(rs, "fiou_bill_city");
  p.agronomist = text(rs, "rece_resp_fkey");
  p.agronomist_name = text(rs, "resp_desc");
  p.art = text(rs, "nure_art");
  p.sequence = text(rs, "rece_sequ");
  p.agronomist_sequence = text(rs, "rece_resp_sequ");
  p.pattern = text(rs, "rece_padr_fkey");
  p.area = text(rs, "rece_area");
  p.application = text(rs, "rece_aplic");
  p.season = text(rs, "rece_epoc_fkey");
  p.season_desc = text(rs, "epoc_desc");
  p.memo = text(rs, "rece_memo");
  if (const db::Value q = rs.Fields("fiot_qty").Value(); !q.is_null())
    p.item_quantity = q.to_double();
  return p;
}

std::optional<Pattern> pattern_of(const std::string& pattern, const std::string& product) {
  db::Recordset rs = conn().open(
      "SELECT c.cult_desc, d.diag_desc, p.padr_inte, p.padr_dosa FROM padroes p"
      " LEFT JOIN Culturas c ON c.cult_pkey = p.padr_cult_fkey"
      " LEFT JOIN diagnosticos d ON d.diag_pkey = p.padr_diag_fkey"
      " WHERE p.padr_pkey = $1 AND p.padr_prod_fkey = $2",
      {pattern, product});
  if (rs.EOF_()) return std::nullopt;
  return Pattern{text(rs, "cult_desc"), text(rs, "diag_desc"), text(rs, "padr_inte"),
                 text(rs, "padr_dosa")};
}

std::string first_pattern(const std::string& product) {
  return scalar(
      "SELECT padr_pkey FROM padroes WHERE padr_prod_fkey = $1 ORDER BY padr_pkey"
      " LIMIT 1",
      {product});
}

std::optional<ProductData> product_data(const std::string& product) {
  db::Recordset rs = conn().open(
      "SELECT r.prre_concen, g.grqm_desc, r.prre_classe, r.prre_formul, r.prre_aplica,"
      " p.prod_unit, COALESCE(r.prre_avent, 0) <> 0 AS e0, COALESCE(r.prre_bota, 0) <> 0 AS e1,"
      " COALESCE(r.prre_chapeu, 0) <> 0 AS e2, COALESCE(r.prre_luva, 0) <> 0 AS e3,"
      " COALESCE(r.prre_macaca, 0) <> 0 AS e4, COALESCE(r.prre_mascar, 0) <> 0 AS e5,"
      " COALESCE(r.prre_oculos, 0) <> 0 AS e6"
      " FROM Product p INNER JOIN Product_Receita r ON r.prre_prod_fkey = p.prod_pkey"
      " LEFT JOIN GrupoQuimicos g ON g.grqm_pkey = r.prre_grqm_fkey"
      " WHERE p.prod_pkey = $1 ORDER BY r.prre_pkey LIMIT 1",
      {product});
  if (rs.EOF_()) return std::nullopt;
  ProductData d{text(rs, "prre_concen"), text(rs, "grqm_desc"),   text(rs, "prre_classe"),
                text(rs, "prre_formul"), text(rs, "prre_aplica"), text(rs, "prod_unit")};
  for (int i = 0; i < 7; ++i) d.equipment[i] = rs.Fields(6 + i).Value().to_bool();
  return d;
}

std::string season_desc(const std::string& code) {
  return scalar("SELECT epoc_desc FROM epocas WHERE epoc_pkey = $1", {code});
}
std::string agronomist_name(const std::string& code) {
  return scalar("SELECT resp_desc FROM Responsaveis WHERE resp_pkey = $1", {code});
}

ArtPreview art_preview(const std::string& agronomist) {
  ArtPreview p;
  db::Recordset rs = conn().open(
      "SELECT nure_art, nure__qty_use FROM Numeracao_ART WHERE nure_resp_fkey = $1 AND"
      " nure__qty_use < nure_qty ORDER BY nure_pkey LIMIT 1",
      {agronomist});
  if (!rs.EOF_()) {
    p.art = text(rs, "nure_art");
    p.sequence = rs.Fields("nure__qty_use").Value().to_long() + 1;
  }
  p.agronomist_sequence =
      std::stol("0" + scalar("SELECT COALESCE(max(rece_resp_sequ), 0) FROM Receitas WHERE"
                             " rece_resp_fkey = $1",
                             {agronomist})) +
      1;
  return p;
}

SaveResult complete(const std::string& key, const Completion& c) {
  db::Connection& db = conn();
  const bool numbered = !scalar(
                             "SELECT rece_nure_fkey FROM Receitas WHERE rece_pkey = $1 FOR"
                             " UPDATE",
                             {key})
                             .empty();
  if (!numbered) {
    // The ART row stays locked until the commit, so two saves never take the same sequence.
    db::Recordset art = db.open(
        "SELECT nure_pkey, nure__qty_use FROM Numeracao_ART WHERE nure_resp_fkey = $1 AND"
        " nure__qty_use < nure_qty ORDER BY nure_pkey LIMIT 1 FOR UPDATE",
        {c.agronomist});
    if (art.EOF_()) return SaveResult::NoArt;
    const std::string art_key = art.Fields(0).Value().text_or_empty();
    const std::int64_t sequence = art.Fields(1).Value().to_long() + 1;
    const std::int64_t running =
        core::next_number(db, {.table = "Receitas",
                               .column = "rece_resp_sequ",
                               .condition = "rece_resp_fkey = $1",
                               .params = {db::Value(c.agronomist)},
                               .lock_name = "Receitas_resp_" + vb::LCase(c.agronomist)});
    db.execute("UPDATE Numeracao_ART SET nure__qty_use = nure__qty_use + 1 WHERE nure_pkey = $1",
               {art_key});
    db.execute(
        "UPDATE Receitas SET rece_nure_fkey = $2, rece_sequ = $3, rece_resp_sequ = $4 WHERE"
        " rece_pkey = $1",
        {key, art_key, sequence, running});
  }
  db.execute(
      "UPDATE Receitas SET rece_padr_fkey = $2, rece_resp_fkey = $3, rece_area = $4,"
      " rece_aplic = $5::numeric, rece_epoc_fkey = $6, rece_memo = $7 WHERE rece_pkey = $1",
      {key, or_null(c.pattern), or_null(c.agronomist), or_null(c.area), or_null(c.application),
       or_null(c.season), or_null(c.memo)});
  return SaveResult::Saved;
}

void mark_printed(const std::string& key) {
  conn().execute("UPDATE Receitas SET rece_stat = '4' WHERE rece_pkey = $1", {key});
}
void bind_invoice(const std::string& key, const std::string& fiou_pkey) {
  conn().execute("UPDATE Receitas SET rece_fiou_fkey = $2 WHERE rece_pkey = $1", {key, fiou_pkey});
}
void cancel(const std::string& key) {
  conn().execute("UPDATE Receitas SET rece_stat = '6' WHERE rece_pkey = $1", {key});
}

void create_for_invoice(db::Connection& db, const std::string& fiou_pkey) {
  db.execute(
      "INSERT INTO Receitas (rece_pkey, rece_fiou_fkey, rece_prod_fkey, rece_data_regi,"
      " rece_stat, rece_padr_fkey) SELECT NEWID(), i.fiot_fiou_fkey, btrim(i.fiot_prod_fkey),"
      " GETDATE(), '2', (SELECT btrim(padr_pkey) FROM padroes WHERE padr_prod_fkey ="
      " i.fiot_prod_fkey ORDER BY padr_pkey LIMIT 1) FROM Fiscal_Document_Out_Item i INNER"
      " JOIN Product_Receita r ON i.fiot_prod_fkey = r.prre_prod_fkey WHERE i.fiot_fiou_fkey ="
      " $1 ORDER BY i.fiot_sequ, r.prre_pkey",
      {db::Value(fiou_pkey)});
}

void create_manual(const std::string& product, const std::string& pattern, vb::DateTime now) {
  conn().execute(
      "INSERT INTO Receitas (rece_pkey, rece_prod_fkey, rece_data_regi, rece_stat,"
      " rece_padr_fkey) VALUES (NEWID(), $1, $2::timestamp(0), '2', $3)",
      {product, now, pattern});
}

std::optional<NamedKey> prescription_product(const std::string& code) {
  return named(
      "SELECT p.prod_pkey AS key, p.prod_bar__code AS code, p.prod_desc AS descr FROM Product p"
      " WHERE p.prod_bar__code = $1 AND EXISTS (SELECT 1 FROM Product_Receita r WHERE"
      " r.prre_prod_fkey = p.prod_pkey) ORDER BY p.prod_pkey LIMIT 1",
      code);
}
std::optional<NamedKey> product_by_code(const std::string& code) {
  return named(
      "SELECT prod_pkey AS key, prod_bar__code AS code, prod_desc AS descr FROM Product WHERE"
      " prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
      code);
}
std::optional<NamedKey> product_by_key(const std::string& key) {
  return named(
      "SELECT prod_pkey AS key, prod_bar__code AS code, prod_desc AS descr FROM Product WHERE"
      " prod_pkey = $1",
      key);
}
std::optional<NamedKey> customer_by_code(const std::string& code) {
  return named(
      "SELECT cust_pkey AS key, cust_code AS code, cust_desc AS descr FROM Customer WHERE"
      " cust_code = $1 ORDER BY cust_pkey LIMIT 1",
      code);
}
std::optional<NamedKey> customer_by_key(const std::string& key) {
  return named(
      "SELECT cust_pkey AS key, cust_code AS code, cust_alia AS descr FROM Customer WHERE"
      " cust_pkey = $1",
      key);
}
std::string customer_city(const std::string& key) {
  return scalar("SELECT cust_city FROM Customer WHERE cust_pkey = $1", {key});
}
std::optional<NamedKey> invoice_customer(const std::string& fiou_pkey) {
  return named(
      "SELECT c.cust_pkey AS key, c.cust_code AS code, c.cust_desc AS descr FROM"
      " Fiscal_Document_Out f JOIN Customer c ON c.cust_pkey = f.fiou_cust_fkey WHERE"
      " f.fiou_pkey = $1",
      fiou_pkey);
}
std::string invoice_key(const std::string& series, const std::string& number) {
  return scalar(
      "SELECT fiou_pkey FROM Fiscal_Document_Out WHERE fiou_seri = $1 AND"
      " fiou_docu_numb = $2 ORDER BY fiou_pkey LIMIT 1",
      {series, number});
}

std::optional<BindingInvoice> binding_invoice(const std::string& series, const std::string& number,
                                              const std::string& product) {
  db::Recordset rs = conn().open(
      "SELECT f.fiou_pkey, c.cust_code, c.cust_desc, m.moty_code, m.moty_desc, f.fiou_date,"
      " COALESCE(f.fiou_valu, 0) AS fiou_valu FROM Fiscal_Document_Out f"
      " INNER JOIN Customer c ON f.fiou_cust_fkey = c.cust_pkey"
      " INNER JOIN Moviment_Type m ON f.fiou_moty_fkey = m.moty_pkey"
      " INNER JOIN Fiscal_Document_Out_Item i ON f.fiou_pkey = i.fiot_fiou_fkey"
      " INNER JOIN Product_Receita r ON i.fiot_prod_fkey = r.prre_prod_fkey"
      " WHERE f.fiou_seri = $1 AND f.fiou_docu_numb = $2 AND i.fiot_prod_fkey = $3"
      " ORDER BY f.fiou_pkey, i.fiot_sequ LIMIT 1",
      {series, number, product});
  if (rs.EOF_()) return std::nullopt;
  BindingInvoice b{text(rs, "fiou_pkey"), text(rs, "cust_code"), text(rs, "cust_desc"),
                   text(rs, "moty_code"), text(rs, "moty_desc"), date(rs, "fiou_date")};
  b.total = rs.Fields("fiou_valu").Value().to_double();
  return b;
}

std::vector<ListRow> list(const ListFilter* f) {
  std::string sql = kListSelect;
  std::vector<db::Value> params;
  std::string where;
  auto term = [&](const std::string& t, db::Value v) {
    params.push_back(std::move(v));
    where += (where.empty() ? " WHERE " : " AND ") + t + "$" + std::to_string(params.size());
  };
  if (f) {
    if (f->status) term("r.rece_stat = ", *f->status);
    if (f->from) term("r.rece_data_regi >= ", f->from->date_part());
    if (f->from && f->to) {
      term("r.rece_data_regi < ",
           vb::DateTime::from_micros(f->to->date_part().micros() +
                                     86'400 * vb::DateTime::kMicrosPerSecond));
    }
    if (!f->invoice.empty()) term("r.rece_fiou_fkey = ", f->invoice);
    if (!f->customer.empty()) term("f.fiou_cust_fkey = ", f->customer);
    if (!f->product.empty()) term("r.rece_prod_fkey = ", f->product);
  }
  sql += where + " ORDER BY r.rece_data_regi DESC, r.rece_pkey";
  std::vector<ListRow> rows;
  // Read by position, as the statement trims and formats them: the list reads thousands of rows.
  auto at = [](db::Recordset& rs, int i) { return rs.Fields(i).Value().text_or_empty(); };
  for (db::Recordset rs = conn().open(sql, params); !rs.EOF_(); rs.MoveNext()) {
    ListRow row;
    row.key = at(rs, 0);
    row.registered = at(rs, 1);
    row.invoice_number = at(rs, 2);
    row.art = at(rs, 3);
    row.sequence = at(rs, 4);
    row.customer_desc = at(rs, 5);
    row.product_key = at(rs, 6);
    row.product_desc = at(rs, 7);
    row.status = at(rs, 8);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace invoicing::prescriptions
