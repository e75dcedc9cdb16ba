#include "registers/customer_mass_change_store.h"

#include "core/marn_generic_transaction.h"
#include "core/session_context.h"
#include "platform/vb/strings.h"
#include "registers/customer_browser_query.h"
#include "registers/customer_store.h"
#include "security/record_rights.h"

namespace registers::customer_mass_change {

namespace {

db::Value key_value(const std::string& key) {
  return key.empty() ? db::Value::null() : db::Value(key);
}
db::Value date_value(const std::optional<vb::DateTime>& date) {
  return date ? db::Value(*date) : db::Value::null();
}

std::vector<Entry> entries(const char* sql) {
  std::vector<Entry> out;
  for (db::Recordset rs = Session().Connection().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()),
                   vb::Trim(rs.Fields(1).Value().text_or_empty())});
  return out;
}

}  // namespace

bool Changes::empty() const {
  return !status && !seller_1 && !seller_2 && !region && !line_of_business && !carrier &&
         !payment_term && !movement_type && !birth_date && !customer_since && !abc &&
         !potential_abc && !commission_base && !commission_seller_1 && !commission_seller_2;
}

long apply(const Changes& c, const std::vector<std::string>& keys, const std::string& user_key) {
  security::require_record_right(registers::kCustomerForm, security::RecordChange::Edit, user_key);
  std::vector<db::Value> params = {db::Value(customer_browser::text_array(keys)),
                                   db::Value(user_key)};
  std::string set = "cust_upda_date = GETDATE(), cust_cuse_fkey = $2";
  auto add = [&](const char* column, db::Value value, const char* cast = nullptr) {
    params.push_back(std::move(value));
    const std::string mark = "$" + std::to_string(params.size());
    set +=
        std::string(", ") + column + " = " + (cast ? "CAST(" + mark + " AS " + cast + ")" : mark);
  };
  if (c.status) add("cust_status", db::Value(*c.status));
  if (c.seller_1) add("cust_sell_fkey", key_value(*c.seller_1), "citext");
  if (c.seller_2) add("cust_sell2_fkey", key_value(*c.seller_2), "citext");
  if (c.region) add("cust_regi_fkey", key_value(*c.region), "citext");
  if (c.line_of_business) add("cust_ramo_fkey", key_value(*c.line_of_business), "citext");
  if (c.carrier) add("cust_carr_fkey", key_value(*c.carrier), "citext");
  if (c.payment_term) add("cust_tall_fkey", key_value(*c.payment_term), "citext");
  if (c.movement_type) add("cust_moty_fkey", key_value(*c.movement_type), "citext");
  if (c.birth_date) add("cust_birt_date", date_value(*c.birth_date), "timestamp");
  if (c.customer_since) add("cust_cliente_desde", date_value(*c.customer_since), "timestamp");
  if (c.abc) add("cust__abc", db::Value(*c.abc));
  if (c.potential_abc) add("cust_potencial_abc", db::Value(*c.potential_abc));
  if (c.commission_base) add("cust_comissao_base_perc", db::Value(*c.commission_base));
  if (c.commission_seller_1) add("cust_sell_1_comissao_perc", db::Value(*c.commission_seller_1));
  if (c.commission_seller_2) add("cust_sell_2_comissao_perc", db::Value(*c.commission_seller_2));

  Marn_Generic::TransactionScope tx("frmCustomer_Mass_Change.cmdSalvar_Click()");
  const long changed = static_cast<long>(Session().Connection().execute(
      "UPDATE Customer SET " + set + " WHERE cust_pkey = ANY(CAST($1 AS citext[]))", params));
  tx.commit();
  return changed;
}

std::vector<Entry> sellers() {
  return entries("SELECT sell_alia, sell_pkey FROM Seller ORDER BY sell_alia, sell_pkey");
}
std::vector<Entry> regions() {
  return entries("SELECT regi_desc, regi_pkey FROM Region ORDER BY regi_desc, regi_pkey");
}
std::vector<Entry> lines_of_business() {
  return entries("SELECT ramo_desc, ramo_pkey FROM Ramos ORDER BY ramo_desc, ramo_pkey");
}
std::vector<Entry> payment_terms() {
  return entries("SELECT tall_desc, tall_pkey FROM Installmenting ORDER BY tall_code, tall_pkey");
}
std::vector<Entry> movement_types() {
  return entries(
      "SELECT btrim(moty_code) || ' - ' || btrim(moty_desc), moty_pkey FROM Moviment_Type"
      " WHERE moty_stat = 0 AND moty_venda = 1 ORDER BY moty_pkey");
}

}  // namespace registers::customer_mass_change
