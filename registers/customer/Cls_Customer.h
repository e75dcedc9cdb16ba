// The routines that act on one customer as a whole and that several screens share: deleting a
// customer with everything that hangs on it, deleting a prospective customer, the credit limit
// in force, the right to buy products that need an agronomic prescription, and the default
// companion rows of a new customer. The routines keep nothing between calls.
#pragma once

#include <string>

#include "platform/vb/currency.h"

namespace db {
class Connection;
}

class Cls_Customer {
 public:
  // Deletes the customer and its companion rows, contacts and CRM events in one transaction
  // (joining the caller's one when open). A customer named on an invoice, a title or an order
  // is refused and nothing is deleted, as is any customer when the session user lacks the
  // delete right on the customer card. False with the reason in `error` on any failure.
  bool Delete(const std::string& key, std::string& error);

  std::string CurrentKey;

  // Deletes the prospective customer; an error (the prospect still in use) is ignored and only
  // undoes this statement. False, with nothing done, for a blank key.
  bool DeletePotential_Customer(const std::string& key);

  const std::string& Desc() const { return desc_; }

  // The value of the customer's latest credit limit, cut to two decimals; 0 without one.
  vb::Currency GetCreditLimit(const std::string& key);

  // True for a legal entity with a valid CNPJ, or for a customer with a producer registration.
  bool Has_Receita_Authorization(const std::string& key);

  // Gives a new customer copies of the template rows (customer column NULL) of the credit
  // limits (the latest only, dated now), payment types, movement types and credit control.
  void Set_DefaultValues(const std::string& key);

  // The right to change customers' credit data: a rights row on the credit menu item held by
  // the user or by one of the user's groups, as every other right is granted.
  static bool HasCreditRight(const std::string& user_key);
  // The same on a given connection, the copied credit limit signed by `user_key`.
  static void Set_DefaultValues(db::Connection& conn, const std::string& key,
                                const std::string& user_key);

 private:
  std::string desc_;
};

// The menu item whose rights rows grant the credit right.
inline constexpr const char* kCreditRightMenuItem = "7A6D555F-EE8A-4EB6-9B7C-9672E702559F";

// What Delete reports for a customer that documents still name.
inline constexpr const char* kCustomerInUseText =
    "O cliente já foi movimentado pelo sistema (notas fiscais, títulos ou pedidos) e não pode "
    "ser excluído.";
