#include "invoicing/subforms/reference_store.h"

#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "invoicing/subforms/store_fields.h"

namespace invoicing::subforms {

namespace {

db::Connection& conn() { return Session().Connection(); }

// What a reference shows when it names no origin item.
constexpr const char* kNoOrigin = "?? ERRO ??";

db::Value key_or_null(const std::string& key) {
  return key.empty() ? db::Value::null() : db::Value(key);
}

// What the references leave of an inbound item, read after its row is locked.
constexpr const char* kLockedPending =
    "SELECT it.fiit_qty - COALESCE((SELECT SUM(d.fddp_qtde) FROM Fiscal_Document_Out_Dependency d"
    " WHERE d.fddp_origem_fiit_fkey = it.fiit_pkey), 0) AS pendente"
    " FROM Fiscal_Document_In_Item it WHERE it.fiit_pkey = $1";

void insert_reference(const std::string& fiot_pkey, const std::string& origin_fiit,
                      const std::string& origin_fiot, vb::Currency qty) {
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Dependency (fddp_pkey, fddp_fiot_fkey,"
      " fddp_origem_fiot_fkey, fddp_origem_fiit_fkey, fddp_qtde) VALUES (NEWID(), $1, $2, $3, $4)",
      {db::Value(fiot_pkey), key_or_null(origin_fiot), key_or_null(origin_fiit), db::Value(qty)});
}

}  // namespace

std::optional<ReferencedItem> referenced_item(const std::string& fiot_pkey) {
  db::Recordset rs = conn().open(
      "SELECT fiot_prod_fkey, fiot_qty, TRIM('[' || TRIM(COALESCE(fiot_prod_bar__code, '')) ||"
      " '] - [' || COALESCE(fiot_prod_desc, '') || ']') AS heading"
      " FROM Fiscal_Document_Out_Item WHERE fiot_pkey = $1",
      {db::Value(fiot_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return ReferencedItem{core::trimmed(rs, "fiot_prod_fkey"), amount_of(rs, "fiot_qty"),
                        core::text_of(rs, "heading")};
}

std::vector<Reference> references_of(const std::string& fiot_pkey) {
  std::vector<Reference> out;
  for (db::Recordset rs = conn().open(
           "SELECT CASE WHEN COALESCE(d.fddp_origem_fiit_fkey, '') <> '' THEN 'Nota Terceiros'"
           " WHEN COALESCE(d.fddp_origem_fiot_fkey, '') <> '' THEN 'Nota Própria'"
           " ELSE $2 END AS origem,"
           " COALESCE(fi.fiin_code::text, fo.fiou_docu_numb::text, $2) AS documento,"
           " COALESCE(fi.fiin_date, fo.fiou_date) AS emissao,"
           " COALESCE(di.dist_desc::text, cu.cust_desc::text, fo.fiou_cust_desc::text, '') AS "
           "parte,"
           " d.fddp_qtde, d.fddp_pkey"
           " FROM Fiscal_Document_Out_Dependency d"
           " LEFT JOIN Fiscal_Document_Out_Item oi ON oi.fiot_pkey = d.fddp_origem_fiot_fkey"
           " LEFT JOIN Fiscal_Document_Out fo ON fo.fiou_pkey = oi.fiot_fiou_fkey"
           " LEFT JOIN Fiscal_Document_In_Item ii ON ii.fiit_pkey = d.fddp_origem_fiit_fkey"
           " LEFT JOIN Fiscal_Document_In fi ON fi.fiin_pkey = ii.fiit_fiin_fkey"
           " LEFT JOIN Distributor di ON di.dist_pkey = fi.fiin_dist_fkey"
           " LEFT JOIN Customer cu ON cu.cust_pkey = fi.fiin_cust_fkey"
           " WHERE d.fddp_fiot_fkey = $1"
           " ORDER BY COALESCE(fi.fiin_date, fo.fiou_date) NULLS FIRST, d.fddp_pkey",
           {db::Value(fiot_pkey), db::Value(kNoOrigin)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, "origem"), core::trimmed(rs, "documento"),
                   core::trimmed(rs, "parte"), core::trimmed(rs, "fddp_pkey"),
                   date_of(rs, "emissao"), amount_of(rs, "fddp_qtde")});
  }
  return out;
}

std::optional<InboundSource> find_inbound(const InboundSearch& s) {
  std::string sql =
      "SELECT it.fiit_pkey, cu.cust_desc, di.dist_desc, fi.fiin_date, fi.fiin_valu, it.fiit_qty,"
      " COALESCE((SELECT SUM(d.fddp_qtde) FROM Fiscal_Document_Out_Dependency d"
      " WHERE d.fddp_origem_fiit_fkey = it.fiit_pkey), 0) AS qtde_referenciada"
      " FROM Fiscal_Document_In_Item it JOIN Fiscal_Document_In fi ON it.fiit_fiin_fkey = "
      "fi.fiin_pkey"
      " LEFT JOIN Distributor di ON di.dist_pkey = fi.fiin_dist_fkey"
      " LEFT JOIN Customer cu ON cu.cust_pkey = fi.fiin_cust_fkey"
      " WHERE it.fiit_prod_fkey = $1 AND fi.fiin_code = $2";
  std::vector<db::Value> params = {db::Value(s.product), db::Value(s.number)};
  if (!s.party_key.empty()) {
    params.emplace_back(s.party_key);
    sql += s.customer ? " AND fi.fiin_cust_fkey = $" : " AND fi.fiin_dist_fkey = $";
    sql += std::to_string(params.size());
  }
  if (!vb::Trim(s.series).empty()) {
    params.emplace_back(s.series);
    sql += " AND fi.fiin_type = $" + std::to_string(params.size());
  }
  sql += " ORDER BY it.fiit_pkey LIMIT 1";
  db::Recordset rs = conn().open(sql, params);
  if (rs.EOF_()) return std::nullopt;
  return InboundSource{core::trimmed(rs, "fiit_pkey"),    core::trimmed(rs, "cust_desc"),
                       core::trimmed(rs, "dist_desc"),    date_of(rs, "fiin_date"),
                       amount_of(rs, "fiin_valu"),        amount_of(rs, "fiit_qty"),
                       amount_of(rs, "qtde_referenciada")};
}

bool add_reference(const std::string& fiot_pkey, const std::string& origin_fiit,
                   const std::string& origin_fiot, vb::Currency qty) {
  Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal_Item_Referencia.cmdAdicionar_Click()");
  if (!origin_fiit.empty()) {
    conn().execute("SELECT fiit_pkey FROM Fiscal_Document_In_Item WHERE fiit_pkey = $1 FOR UPDATE",
                   {db::Value(origin_fiit)});
    db::Recordset rs = conn().open(kLockedPending, {db::Value(origin_fiit)});
    if (rs.EOF_() || qty > amount_of(rs, "pendente")) {
      tx.rollback();
      return false;
    }
  }
  insert_reference(fiot_pkey, origin_fiit, origin_fiot, qty);
  tx.commit();
  return true;
}

int fifo_fill(const std::string& fiot_pkey, const std::string& product, vb::Currency qty) {
  Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal_Item_Referencia.cmdFifo_Click()");
  // The product's inbound items are locked first, so what they leave is read once and stays.
  conn().execute(
      "SELECT fiit_pkey FROM Fiscal_Document_In_Item WHERE fiit_prod_fkey = $1"
      " ORDER BY fiit_pkey FOR UPDATE",
      {db::Value(product)});
  struct Source {
    std::string key;
    vb::Currency pending;
  };
  std::vector<Source> sources;
  for (db::Recordset rs =
           conn().open("SELECT it.fiit_pkey, it.fiit_qty - COALESCE(r.total, 0) AS qtde_pendente"
                       " FROM Fiscal_Document_In_Item it JOIN Fiscal_Document_In fi ON "
                       "it.fiit_fiin_fkey = fi.fiin_pkey"
                       " LEFT JOIN (SELECT fddp_origem_fiit_fkey AS item, SUM(fddp_qtde) AS total"
                       "   FROM Fiscal_Document_Out_Dependency GROUP BY fddp_origem_fiit_fkey) r"
                       "   ON r.item = it.fiit_pkey"
                       " WHERE it.fiit_prod_fkey = $1 AND it.fiit_qty - COALESCE(r.total, 0) > 0"
                       " ORDER BY fi.fiin_date, it.fiit_pkey",
                       {db::Value(product)});
       !rs.EOF_(); rs.MoveNext())
    sources.push_back({core::trimmed(rs, "fiit_pkey"), amount_of(rs, "qtde_pendente")});
  vb::Currency remaining = qty;
  int written = 0;
  for (const Source& s : sources) {
    if (remaining <= vb::Currency()) break;
    const vb::Currency take = std::min(s.pending, remaining);
    insert_reference(fiot_pkey, s.key, "", take);
    remaining -= take;
    ++written;
  }
  tx.commit();
  return written;
}

void remove_reference(const std::string& fddp_pkey) {
  conn().execute("DELETE FROM Fiscal_Document_Out_Dependency WHERE fddp_pkey = $1",
                 {db::Value(fddp_pkey)});
}

}  // namespace invoicing::subforms
