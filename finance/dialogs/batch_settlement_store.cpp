#include "finance/dialogs/batch_settlement_store.h"

#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::dialogs {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string text(const db::Recordset& rs, int i) { return rs.Fields(i).Value().text_or_empty(); }

std::vector<BatchRow> rows_of(db::Recordset rs) {
  std::vector<BatchRow> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({vb::Trim(text(rs, 0)), vb::Trim(text(rs, 1)),
                   engine::money(rs.Fields(2).Value()), engine::money(rs.Fields(3).Value())});
  return out;
}

}  // namespace

BatchTitleInfo batch_title(int nature, const std::string& key) {
  const engine::Nature& n = engine::nature_of(nature);
  db::Recordset rs = conn().open(
      engine::sql_for(n,
                      "SELECT btrim({t}_code || '/' || {t}_year), btrim({t}_docu_numb) FROM"
                      " {title} WHERE {t}_pkey = $1"),
      {key});
  if (rs.EOF_()) return {};
  return {text(rs, 0), text(rs, 1)};
}

std::vector<BatchRow> batch_rows(int nature, const std::vector<std::string>& keys) {
  if (nature == 1)
    return rows_of(conn().open(
        "SELECT t.topa_docu_numb, d.dist_desc, t.topa_valu, t.topa_valu_liqu FROM Account_ToPay t"
        " LEFT JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE t.topa_pkey ="
        " ANY($1::citext[]) ORDER BY t.topa_due__date, t.topa_valu_liqu, t.topa_pkey",
        {engine::key_array(keys)}));
  return rows_of(conn().open(
      "SELECT t.tore_docu_numb, c.cust_desc, t.tore_valu, t.tore_valu_liqu FROM Account_ToReceive"
      " t LEFT JOIN Customer c ON c.cust_pkey = t.tore_cust_fkey WHERE t.tore_pkey ="
      " ANY($1::citext[]) ORDER BY t.tore_due__date, t.tore_valu_liqu, t.tore_pkey",
      {engine::key_array(keys)}));
}

std::vector<BatchRow> bordero_rows(const std::vector<std::string>& brti_ids) {
  return rows_of(conn().open(
      "SELECT t.topa_docu_numb, d.dist_desc, t.topa_valu, b.brti_valor_autorizado FROM"
      " QIX_Bordero_Titulos b JOIN Account_ToPay t ON t.topa_pkey = b.brti_topa_fkey LEFT JOIN"
      " Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE b.brti_id::text = ANY($1::text[])"
      " ORDER BY t.topa_due__date, b.brti_valor_autorizado, b.brti_id",
      {engine::key_array(brti_ids)}));
}

std::vector<std::string> spread_order(int nature, const std::vector<std::string>& keys) {
  const engine::Nature& n = engine::nature_of(nature);
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(
           engine::sql_for(n,
                           "SELECT {t}_pkey FROM {title} WHERE {t}_pkey = ANY($1::citext[])"
                           " ORDER BY {t}_due__date, {t}_valu_liqu, {t}_pkey"),
           {engine::key_array(keys)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(text(rs, 0));
  return out;
}

std::vector<std::string> batch_codes(bool settlement_only) {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(
           std::string("SELECT mofi_code || ' - ' || mofi_desc, mofi_pkey FROM"
                       " Moviment_Finance_Type WHERE COALESCE(mofi_stat, 0) = 0 AND"
                       " COALESCE(mofi_estorno::int, 0) = 0 AND ") +
           (settlement_only ? "COALESCE(mofi_quit::int, 0) = 1"
                            : "(COALESCE(mofi_quit::int, 0) = 1 OR mofi_valo_liquid = -1)") +
           " ORDER BY mofi_code, mofi_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(text(rs, 0) + std::string(200, ' ') + text(rs, 1));
  return out;
}

std::string title_party(int nature, const std::string& key) {
  const engine::Nature& n = engine::nature_of(nature);
  db::Recordset rs =
      conn().open(engine::sql_for(n, std::string("SELECT btrim(") +
                                         (nature == 1 ? "topa_dist_fkey" : "tore_cust_fkey") +
                                         ") FROM {title} WHERE {t}_pkey = $1"),
                  {key});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

std::map<std::string, std::string> title_payment_types(int nature,
                                                       const std::vector<std::string>& keys) {
  const engine::Nature& n = engine::nature_of(nature);
  std::map<std::string, std::string> out;
  for (db::Recordset rs = conn().open(
           engine::sql_for(n,
                           "SELECT {t}_pkey, btrim({t}_acpa_fkey) FROM {title} WHERE {t}_pkey ="
                           " ANY($1::citext[])"),
           {engine::key_array(keys)});
       !rs.EOF_(); rs.MoveNext())
    out[vb::UCase(text(rs, 0))] = text(rs, 1);
  return out;
}

std::string customer_name(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT btrim(cust_desc) FROM Customer WHERE cust_pkey = $1", {key});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

void lower_bordero_item(const std::string& brti_id, vb::Currency amount) {
  conn().execute(
      "UPDATE QIX_Bordero_Titulos SET brti_valor_autorizado = brti_valor_autorizado - $2 WHERE"
      " brti_id::text = $1",
      {brti_id, engine::cut(amount, 2)});
}

}  // namespace finance::dialogs
