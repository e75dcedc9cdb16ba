// The customer's companion rows, which hang on one customer and go with it: the deletion of a
// customer with all of them, the prospective customers, the latest credit limit, the documents
// that allow prescribed products, and the template rows copied to a new customer.
#pragma once

#include <optional>
#include <string>

#include "platform/vb/currency.h"

namespace db {
class Connection;
}

namespace registers::customer_companions {

// Deletes the customer with its companion rows, contacts and CRM events in one transaction
// (joining the caller's), after the session user's delete right; a customer that documents
// still name is refused with `in_use_text`. False with the reason in `error` on any failure.
bool delete_customer(const std::string& key, const char* in_use_text, std::string& error);

// Deletes the prospective customer under a savepoint: a refusal (the prospect still in use)
// undoes only this statement.
void delete_prospect(const std::string& key);

// The value of the customer's latest credit limit, cut to two decimals; nothing without one.
std::optional<vb::Currency> latest_credit_limit(const std::string& key);

// The customer's documents as stored; nothing when there is no such customer.
struct Documents {
  std::string cnpj_or_cpf;  // `cust_docu_01`
  std::string producer;     // `cust_docu_03`, the producer registration
  bool legal_entity = false;
};
std::optional<Documents> documents(const std::string& key);

// Gives a new customer, on `conn` inside its transaction, copies of the template rows (customer
// column NULL) of the credit limits (the latest only, dated now and signed by `user_key`),
// payment types, movement types and credit control.
void copy_template_rows(db::Connection& conn, const std::string& key, const std::string& user_key);

}  // namespace registers::customer_companions
