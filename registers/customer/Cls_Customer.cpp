#include "registers/customer/Cls_Customer.h"

#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "registers/customer/customer_companion_store.h"
#include "security/rights/Cls_Security.h"

namespace store = registers::customer_companions;

bool Cls_Customer::Delete(const std::string& key, std::string& error) {
  return store::delete_customer(key, kCustomerInUseText, error);
}

bool Cls_Customer::DeletePotential_Customer(const std::string& key) {
  if (key.find_first_not_of(" \t") == std::string::npos) return false;
  store::delete_prospect(key);
  return true;
}

vb::Currency Cls_Customer::GetCreditLimit(const std::string& key) {
  return store::latest_credit_limit(key).value_or(vb::Currency{});
}

bool Cls_Customer::Has_Receita_Authorization(const std::string& key) {
  const auto documents = store::documents(key);
  if (!documents) return false;
  if (documents->legal_entity && Marn_Generic::IsValidCNPJ(db::Value(
                                     Marn_Generic::OnlyDigits(db::Value(documents->cnpj_or_cpf)))))
    return true;
  return !documents->producer.empty();
}

void Cls_Customer::Set_DefaultValues(const std::string& key) {
  Set_DefaultValues(Session().Connection(), key, Session().UserKey);
}

void Cls_Customer::Set_DefaultValues(db::Connection& conn, const std::string& key,
                                     const std::string& user_key) {
  store::copy_template_rows(conn, key, user_key);
}

bool Cls_Customer::HasCreditRight(const std::string& user_key) {
  return Cls_Security::holds_menu_item(kCreditRightMenuItem, user_key);
}
