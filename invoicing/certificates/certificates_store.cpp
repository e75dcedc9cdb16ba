#include "invoicing/certificates/certificates_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"

namespace invoicing::certificates {

namespace {

db::Connection& conn() { return Session().Connection(); }

vb::Currency money_of(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::Currency() : v.to_currency();
}

std::optional<Party> party(const std::string& sql, const std::string& value) {
  db::Recordset rs = conn().open(sql, {db::Value(value)});
  if (rs.EOF_()) return std::nullopt;
  return Party{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

}  // namespace

std::string highest_rri(bool numbered_before_hyphen) {
  db::Recordset rs = conn().open(
      numbered_before_hyphen
          ? "SELECT COALESCE(MAX(CAST(LEFT(fiit_rri, strpos(fiit_rri, '-') - 1) AS INT))::text,"
            " '0') FROM Fiscal_Document_In_Item WHERE COALESCE(fiit_rri, '') <> ''"
            " AND strpos(fiit_rri, '-') > 1"
          : "SELECT COALESCE(MAX(fiit_rri), '') FROM Fiscal_Document_In_Item");
  return core::trimmed(rs, 0);
}

std::vector<InboundItem> inbound_items(const InboundSearch& s) {
  std::vector<db::Value> params{db::Value(s.issuer_key), db::Value(s.series), db::Value(s.number),
                                db::Value(s.branch)};
  std::string sql =
      "SELECT btrim(i.fiit_prod_bar__code), i.fiit_prod_desc, p.prod_unit, i.fiit_qty,"
      " COALESCE(k.klot_lote_numero_fkey, ''), k.klot_qtde, COALESCE(i.fiit_rri, ''),"
      " i.fiit_unit_cust, i.fiit_pkey, i.fiit_prod_fkey, d.fiin_almx_fkey"
      " FROM Fiscal_Document_In_Item i INNER JOIN Product p ON p.prod_pkey = i.fiit_prod_fkey"
      " INNER JOIN Fiscal_Document_In d ON d.fiin_pkey = i.fiit_fiin_fkey"
      " LEFT JOIN Kardex_Lote k ON k.klot_kard_fkey::text = btrim(i.fiit_kard_fkey)"
      " WHERE " +
      std::string(s.issuer_is_customer ? "d.fiin_cust_fkey" : "d.fiin_dist_fkey") +
      " = $1 AND d.fiin_type = $2 AND d.fiin_code = $3 AND d.fiin_site = $4";
  if (!s.product_key.empty()) {
    params.emplace_back(s.product_key);
    sql += " AND i.fiit_prod_fkey = $5";
  }
  db::Recordset rs = conn().open(sql + " ORDER BY i.fiit_pkey, k.klot_lote_numero_fkey", params);
  std::vector<InboundItem> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    InboundItem i;
    i.code = core::text_of(rs, 0);
    i.description = core::text_of(rs, 1);
    i.unit = core::text_of(rs, 2);
    i.qty = money_of(rs, 3);
    i.lot = core::trimmed(rs, 4);
    i.lot_qty = money_of(rs, 5);
    i.rri = core::text_of(rs, 6);
    i.unit_cost = core::text_of(rs, 7);
    i.fiit_pkey = core::text_of(rs, 8);
    i.prod_fkey = core::text_of(rs, 9);
    i.almx_fkey = core::text_of(rs, 10);
    out.push_back(i);
  }
  return out;
}

std::vector<Certificate> certificates(const std::string& fiit_pkey, const std::string& lot) {
  db::Recordset rs = conn().open(
      "SELECT crtt_certificado, crtt_qtde, crtt_endereco, crtt_pkey FROM Certificado_Terceiros"
      " WHERE crtt_fiit_fkey = $1 AND crtt_lote_numero_fkey = $2 ORDER BY crtt_certificado,"
      " crtt_pkey",
      {db::Value(fiit_pkey), db::Value(lot)});
  std::vector<Certificate> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {core::text_of(rs, 0), core::text_of(rs, 2), core::text_of(rs, 3), money_of(rs, 1)});
  return out;
}

std::vector<std::string> addresses(const std::string& lot) {
  return core::first_column(conn().open(
      "SELECT DISTINCT crtt_endereco FROM Certificado_Terceiros WHERE crtt_lote_numero_fkey = $1"
      " ORDER BY crtt_endereco",
      {db::Value(lot)}));
}

AddResult add_certificate(const std::string& fiit_pkey, const std::string& prod_fkey,
                          const std::string& lot, const std::string& number, vb::Currency qty,
                          const std::string& address) {
  Marn_Generic::TransactionScope tx("frmCertificados.cmdAdicionar_Click()");
  // The item's row is locked so that two workstations adding to the same lot see each other's
  // certificates; the lot's quantity is the one its stock movement recorded.
  db::Recordset rs = conn().open(
      "SELECT COALESCE((SELECT SUM(k.klot_qtde) FROM Kardex_Lote k WHERE k.klot_kard_fkey::text ="
      " btrim(i.fiit_kard_fkey) AND k.klot_lote_numero_fkey = $2), 0),"
      " COALESCE((SELECT SUM(c.crtt_qtde) FROM Certificado_Terceiros c WHERE c.crtt_fiit_fkey ="
      " i.fiit_pkey AND c.crtt_lote_numero_fkey = $2), 0)"
      " FROM Fiscal_Document_In_Item i WHERE i.fiit_pkey = $1 FOR UPDATE OF i",
      {db::Value(fiit_pkey), db::Value(lot)});
  if (rs.EOF_() || money_of(rs, 1) + qty > money_of(rs, 0)) return AddResult::OverLot;
  conn().execute(
      "INSERT INTO Certificado_Terceiros (crtt_pkey, crtt_fiit_fkey, crtt_prod_fkey,"
      " crtt_lote_numero_fkey, crtt_certificado, crtt_qtde, crtt_endereco) VALUES (NEWID(), $1,"
      " $2, $3, $4, $5, $6)",
      {db::Value(fiit_pkey), db::Value(prod_fkey), db::Value(lot), db::Value(number),
       db::Value(qty), db::Value(address)});
  tx.commit();
  return AddResult::Added;
}

void remove_certificate(const std::string& crtt_pkey) {
  conn().execute("DELETE FROM Certificado_Terceiros WHERE crtt_pkey = $1", {db::Value(crtt_pkey)});
}

void set_rri(const std::string& fiit_pkey, const std::string& rri) {
  conn().execute("UPDATE Fiscal_Document_In_Item SET fiit_rri = $2 WHERE fiit_pkey = $1",
                 {db::Value(fiit_pkey), db::Value(rri)});
}

std::optional<Party> issuer(bool customer, const std::string& key) {
  return party(customer
                   ? "SELECT cust_pkey, cust_code, cust_desc FROM Customer WHERE cust_pkey = $1"
                   : "SELECT dist_pkey, dist_code, dist_alia FROM Distributor WHERE"
                     " dist_pkey = $1",
               key);
}

std::optional<Party> product_by_code(const std::string& code) {
  return party(
      "SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE prod_bar__code = $1"
      " ORDER BY prod_pkey LIMIT 1",
      code);
}

std::optional<Party> product_by_key(const std::string& key) {
  return party("SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
               key);
}

}  // namespace invoicing::certificates
