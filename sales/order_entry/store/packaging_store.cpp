#include "sales/order_entry/store/packaging_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace sales::order_entry {
namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kSingleComponent =
    "(SELECT COUNT(*) FROM Product_Mount_Iten x WHERE x.prmi_prmo_fkey = m.prmo_pkey) = 1";

std::vector<PackagingRow> rows(db::Recordset rs) {
  std::vector<PackagingRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value units = rs.Fields(3).Value();
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   units.is_null() || units.is_empty() ? 0 : units.to_double()});
  }
  return out;
}

}  // namespace

std::vector<PackagingEntry> packaging_entries() {
  std::vector<PackagingEntry> out;
  for (db::Recordset rs = conn().open(
           std::string("SELECT code, prod_desc, prod_pkey, kind, composition FROM ("
                       " SELECT DISTINCT btrim(c.prod_bar__code) AS code, c.prod_desc,"
                       " c.prod_pkey, 'FILHO' AS kind,"
                       " '00000000-0000-0000-0000-000000000000' AS composition"
                       " FROM Product_Mount m INNER JOIN Product o ON o.prod_prmo_fkey ="
                       " m.prmo_pkey INNER JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey ="
                       " m.prmo_pkey INNER JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey"
                       " WHERE m.prmo_embalagem = 1 AND ") +
           kSingleComponent +
           " UNION ALL SELECT btrim(p.prod_bar__code), p.prod_desc, p.prod_pkey, 'PAI',"
           " p.prod_prmo_fkey::text FROM Product p INNER JOIN Product_Mount m ON m.prmo_pkey ="
           " p.prod_prmo_fkey WHERE m.prmo_embalagem = 1 AND NOT " +
           kSingleComponent + ") e ORDER BY code, kind, prod_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   core::trimmed(rs, 3), core::trimmed(rs, 4)});
  }
  return out;
}

std::vector<PackagingRow> packagings_holding(const std::string& product_key) {
  return rows(conn().open(
      std::string("SELECT btrim(o.prod_bar__code), o.prod_desc, o.prod_pkey, i.prmi_qty"
                  " FROM Product_Mount m INNER JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey ="
                  " m.prmo_pkey INNER JOIN Product o ON o.prod_prmo_fkey = m.prmo_pkey"
                  " WHERE m.prmo_embalagem = 1 AND o.prod_type = '2' AND i.prmi_prod_fkey = $1"
                  " AND ") +
          kSingleComponent + " ORDER BY i.prmi_qty DESC, o.prod_pkey",
      {db::Value(product_key)}));
}

std::vector<PackagingRow> packaging_itself(const std::string& product_key) {
  return rows(conn().open(
      "SELECT btrim(p.prod_bar__code), p.prod_desc, p.prod_pkey, CASE WHEN"
      " COALESCE(m.prmo_embalagem_multiplo, 0) = 0 THEN 1 ELSE m.prmo_embalagem_multiplo END"
      " FROM Product p INNER JOIN Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey"
      " WHERE p.prod_pkey = $1",
      {db::Value(product_key)}));
}

PackagingFlags packaging_flags(const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT m.prmo_embalagem_preco_pai, m.prmo_embalagem_explodir_auto FROM Product p"
      " INNER JOIN Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey WHERE p.prod_pkey = $1",
      {db::Value(product_key)});
  if (rs.EOF_()) return {};
  return {core::flag(rs, 0), core::flag(rs, 1)};
}

bool has_structure(const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT 1 FROM Product WHERE prod_pkey = $1 AND btrim(COALESCE(prod_prmo_fkey, '')) <> ''",
      {db::Value(product_key)});
  return !rs.EOF_();
}

std::vector<KitRow> packaging_kits() {
  std::vector<KitRow> out;
  for (db::Recordset rs =
           conn().open("SELECT COALESCE(btrim(t.tipr_desc), '<SEM TIPO DEFINIDO>') AS tipo,"
                       " btrim(p.prod_bar__code) AS code, p.prod_desc, p.prod_pkey FROM Product p"
                       " INNER JOIN Product_Mount m ON m.prmo_pkey = p.prod_prmo_fkey"
                       " LEFT JOIN Product_Type t ON t.tipr_code = p.prod_tipr_fkey"
                       " WHERE p.prod_type = '2' AND m.prmo_embalagem = 1"
                       " ORDER BY tipo, p.prod_desc, code, p.prod_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back(
        {core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2), core::trimmed(rs, 3)});
  }
  return out;
}

}  // namespace sales::order_entry
