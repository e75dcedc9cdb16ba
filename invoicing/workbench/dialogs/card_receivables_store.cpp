#include "invoicing/workbench/dialogs/card_receivables_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_save_context.h"

namespace invoicing::workbench {

namespace {

std::vector<CardChoice> choices(const char* sql) {
  db::Recordset rs = Session().Connection().open(sql);
  std::vector<CardChoice> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

}  // namespace

std::vector<CardChoice> card_operators() {
  return choices("SELECT crca_pkey, crca_desc FROM CreditCard_Admin ORDER BY crca_desc, crca_pkey");
}

std::vector<CardChoice> card_brands() {
  return choices(
      "SELECT crdmg_id::text, crdmg_fantasia FROM CreditCard_Manager"
      " ORDER BY crdmg_fantasia, crdmg_id");
}

std::vector<CardReceivable> card_receivables(const std::string& fiou_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT t.tore_pkey, t.tore_valu, p.acpa_nome, t.tore_crca_fkey, t.tore_crdmg_id::text"
      " AS tore_crdmg_id, t.tore_numero_autorizacao FROM Account_ToReceive t"
      " JOIN Account_Payment_Type p ON p.acpa_pkey = t.tore_acpa_fkey"
      " WHERE t.tore_fiou_fkey = $1 AND COALESCE(p.acpa_cartao, false) AND (t.tore_crca_fkey IS "
      "NULL OR"
      " (t.tore_crca_fkey <> '' AND COALESCE(t.tore_numero_autorizacao, '') = ''))"
      " ORDER BY t.tore_due__date, t.tore_pkey",
      {db::Value(fiou_pkey)});
  std::vector<CardReceivable> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, "tore_pkey"), core::trimmed(rs, "acpa_nome"),
                   sales::number_of(rs.Fields("tore_valu").Value()),
                   core::trimmed(rs, "tore_crca_fkey"), core::trimmed(rs, "tore_crdmg_id"),
                   core::trimmed(rs, "tore_numero_autorizacao")});
  }
  return out;
}

void write_card_data(const std::string& tore_pkey, const std::string& operator_key,
                     const std::string& brand_id, const std::string& authorisation) {
  Session().Connection().execute(
      "UPDATE Account_ToReceive SET tore_crca_fkey = $2, tore_crdmg_id = $3::integer,"
      " tore_numero_autorizacao = $4 WHERE tore_pkey = $1",
      {db::Value(tore_pkey), db::Value(operator_key),
       brand_id.empty() ? db::Value::null() : db::Value(brand_id), db::Value(authorisation)});
}

}  // namespace invoicing::workbench
