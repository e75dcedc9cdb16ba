// CustomerTypeStore: the customer types (`Customer_Type`), keyed by the three-digit code alone,
// with the switches the customer card, orders, budgets and invoicing obey for customers of the
// type. Every value is bound.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace registers {

// The switch columns in the order the register writes them.
inline constexpr std::array<const char*, 18> kCustomerTypeSwitches{
    "cuty_obrg_cnpj_cpf",  "cuty_obrg_ie_rg",          "cuty_obrg_adrr",
    "cuty_obrg_city",      "cuty_obrg_stat",           "cuty_obrg_phon",
    "cuty_obrg_ramo",      "cuty_obrg_canal",          "cuty_obrg_sell1",
    "cuty_obrg_sell2",     "cuty_faturamento",         "cuty_pedido",
    "cuty_orcamento",      "cuty_obrg_data_nasc",      "cuty_obrg_email_comerc",
    "cuty_obrg_email_nfe", "cuty_obrg_email_cobranca", "cuty_obrg_cnpj_endereco"};

struct CustomerType {
  std::string code;
  std::string desc;
  std::array<bool, kCustomerTypeSwitches.size()> switches{};
};

// The key of a typed code: trimmed and zero-filled to three characters.
std::string customer_type_key(const std::string& code);

class CustomerTypeStore {
 public:
  std::optional<CustomerType> load(const std::string& key);
  bool exists(const std::string& key);
  // Inserts a new type when `key` is empty (key and code from the typed code), else rewrites
  // the name and switches of `key`. Returns the key written; empty when no row was written.
  std::string save(const std::string& key, const CustomerType& type);
  // True when the row of `key` was deleted; a type that customers use is not (the user is
  // told).
  bool remove(const std::string& key);
};

}  // namespace registers
