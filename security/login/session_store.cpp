#include "security/login/session_store.h"

#include "core/data/marn_generic_data.h"
#include "platform/vb/strings.h"

namespace security {
namespace {

db::Value lookup(std::string_view field, std::string_view table, std::string_view key_field,
                 std::string_view key) {
  return Marn_Generic::LookupValue(field, table, key_field, db::Value(key));
}

bool is_set(const db::Value& v) { return !v.is_empty() && !v.is_null() && v.to_bool(); }

}  // namespace

bool site_is_simples_nacional(std::string_view site_pkey) {
  return is_set(lookup("site_icms_simples", "site", "site_pkey", site_pkey));
}

std::string site_state(std::string_view site_pkey) {
  return vb::Trim(lookup("site_stat", "site", "site_pkey", site_pkey).text_or_empty());
}

std::string site_default_warehouse(std::string_view site_pkey) {
  return vb::Trim(lookup("site_almx_padrao", "site", "site_pkey", site_pkey).text_or_empty());
}

std::string customization_id(std::string_view company_pkey) {
  return lookup("ente_id_customizacao", "enterprise", "ente_pkey", company_pkey).text_or_empty();
}

bool is_cashier_and_seller(std::string_view employee_key) {
  if (lookup("cash_pkey", "cashier", "cash_pkey", employee_key).is_empty()) return false;
  return !lookup("sell_pkey", "seller", "sell_pkey", employee_key).is_empty();
}

}  // namespace security
