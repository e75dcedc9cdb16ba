#include "registers/customer/customer_mass_change_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "registers/movement_type/moviment_type_lookups.h"
#include "registers/party/party_store.h"
#include "security/rights/record_rights.h"

namespace registers::customer_mass_change {

namespace {

db::Value key_value(const std::string& key) {
  return key.empty() ? db::Value::null() : db::Value(key);
}
db::Value date_value(const std::optional<vb::DateTime>& date) {
  return date ? db::Value(*date) : db::Value::null();
}

}  // namespace

bool Changes::empty() const {
  return !status && !seller_1 && !seller_2 && !region && !line_of_business && !carrier &&
         !payment_term && !movement_type && !birth_date && !customer_since && !abc &&
         !potential_abc && !commission_base && !commission_seller_1 && !commission_seller_2;
}

long apply(const Changes& c, const std::vector<std::string>& keys, const std::string& user_key) {
  party::MassUpdate update(party::kCustomers, keys, user_key);
  if (c.status) update.set("cust_status", db::Value(*c.status));
  if (c.seller_1) update.set("cust_sell_fkey", key_value(*c.seller_1), "citext");
  if (c.seller_2) update.set("cust_sell2_fkey", key_value(*c.seller_2), "citext");
  if (c.region) update.set("cust_regi_fkey", key_value(*c.region), "citext");
  if (c.line_of_business) update.set("cust_ramo_fkey", key_value(*c.line_of_business), "citext");
  if (c.carrier) update.set("cust_carr_fkey", key_value(*c.carrier), "citext");
  if (c.payment_term) update.set("cust_tall_fkey", key_value(*c.payment_term), "citext");
  if (c.movement_type) update.set("cust_moty_fkey", key_value(*c.movement_type), "citext");
  if (c.birth_date) update.set("cust_birt_date", date_value(*c.birth_date), "timestamp");
  if (c.customer_since)
    update.set("cust_cliente_desde", date_value(*c.customer_since), "timestamp");
  if (c.abc) update.set("cust__abc", db::Value(*c.abc));
  if (c.potential_abc) update.set("cust_potencial_abc", db::Value(*c.potential_abc));
  if (c.commission_base) update.set("cust_comissao_base_perc", db::Value(*c.commission_base));
  if (c.commission_seller_1)
    update.set("cust_sell_1_comissao_perc", db::Value(*c.commission_seller_1));
  if (c.commission_seller_2)
    update.set("cust_sell_2_comissao_perc", db::Value(*c.commission_seller_2));
  return update.apply("frmCustomer_Mass_Change.cmdSalvar_Click()");
}

long apply_abc_classes(const std::map<std::string, std::vector<std::string>>& keys_by_class,
                       const std::string& user_key) {
  security::require_record_right(party::kCustomers.card_form, security::RecordChange::Edit,
                                 user_key);
  Marn_Generic::TransactionScope tx("frmClassificacao_ABC.cmdAplicar_Click()");
  // Every customer of the ranking is locked first, in key order: the classes are written in
  // one statement each, and another workstation's ranking groups the same customers otherwise.
  std::vector<std::string> all;
  for (const auto& [abc, keys] : keys_by_class) all.insert(all.end(), keys.begin(), keys.end());
  party::lock_records(party::kCustomers, all);
  long changed = 0;
  for (const auto& [abc, keys] : keys_by_class) {
    if (keys.empty()) continue;
    party::MassUpdate update(party::kCustomers, keys, user_key);
    update.set("cust__abc", db::Value(abc));
    changed += update.apply("frmClassificacao_ABC.cmdAplicar_Click()");
  }
  tx.commit();
  return changed;
}

std::vector<Entry> sellers() { return party::sellers(party::ListText::Trimmed); }
std::vector<Entry> regions() {
  return party::read_list("SELECT regi_desc, regi_pkey FROM Region ORDER BY regi_desc, regi_pkey",
                          party::ListText::Trimmed);
}
std::vector<Entry> lines_of_business() {
  return party::lines_of_business(party::ListText::Trimmed);
}
std::vector<Entry> payment_terms() { return party::payment_terms(party::ListText::Trimmed); }
std::vector<Entry> movement_types() {
  std::vector<Entry> out;
  for (db::Recordset rs = registers::active_sale_moviment_types(Session().Connection()); !rs.EOF_();
       rs.MoveNext()) {
    // A type without its code or description is listed without a text.
    const bool whole = !rs.Fields(1).Value().is_null() && !rs.Fields(2).Value().is_null();
    out.push_back({whole ? vb::Trim(core::trimmed(rs, 1) + " - " + core::trimmed(rs, 2)) : "",
                   core::trimmed(rs, 0)});
  }
  return out;
}

}  // namespace registers::customer_mass_change
