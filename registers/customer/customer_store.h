// Saving a customer's row: a new customer gets its code (the next automatic code, or the code
// typed), the whole row in one INSERT and its default companion rows; an existing one is
// rewritten in one UPDATE that never touches its key, code, company or creation columns. The
// save is one transaction: nothing of it stays when any step fails. Shows no message; the
// card shows the outcome.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"
#include "registers/party/party_kind.h"

namespace db {
class Connection;
}

namespace registers {

// How a column's value is written: Text as given (NULL stays NULL, an empty text stays empty);
// Number as an exact decimal (SqlNumber's reading; NULL gives 0); Whole as a whole number and
// Flag as 1 or 0 (NULL gives 0); Date as a date or NULL.
enum class CustomerColumnKind { Text, Number, Whole, Flag, Date };

struct CustomerColumn {
  const char* name;
  CustomerColumnKind kind;
};

// The columns written on every save, in the order they are written.
const std::vector<CustomerColumn>& customer_columns();

struct CustomerSaveRequest {
  std::string current_key;     // the saved customer's key; empty for a new customer
  bool automatic_code = true;  // new customer: the next automatic code, else `typed_code`
  std::string typed_code;
  // The card's values by column name (names of customer_columns() only). A column left out is
  // written as its kind writes NULL, except `cust_is___ente`, which is then not written. The
  // columns the save fills itself (update time, user, the fixed texts) ignore what is given.
  std::map<std::string, db::Value> values;
};

enum class CustomerSaveOutcome {
  Saved,
  CodeTaken,  // the typed code, or the code another workstation stored first, is in use
  Failed,     // any other failure: `error` holds the server's message
};

struct CustomerSaveResult {
  CustomerSaveOutcome outcome = CustomerSaveOutcome::Failed;
  std::string key;  // the saved customer's key when Saved
  std::string error;
};

// The form whose rights allow creating and changing customers, whichever window saves them.
inline constexpr const char* kCustomerForm = party::kCustomers.card_form;

inline constexpr const char* kCustomerCodeTakenText =
    "Código já Existente. Já existe um cliente com este mesmo CÓDIGO!";
inline constexpr const char* kCustomerSavedText = "O cliente foi salvo no sistema com sucesso.";
inline constexpr const char* kCustomerSaveFailedText = "Falha ao Salvar! O cliente NÃO foi salvo.";

// A typed code as stored: trimmed and filled with "0" on the left to six characters.
std::string customer_manual_code(std::string_view typed);

// Saves on the session's connection inside one transaction of the shared counter, after the
// session user's insert (new customer) or edit right on kCustomerForm; without it, Failed with
// the refusal in `error` and nothing written.
CustomerSaveResult save_customer(const CustomerSaveRequest& request);

// The save's statements on `conn`, which must have a transaction open (the automatic code's
// numbering lock lasts until it ends). Raises what the server raises; returns the key, or an
// empty text when the typed code is taken.
std::string write_customer(db::Connection& conn, const CustomerSaveRequest& request,
                           const std::string& company, const std::string& user_key);

// The consumer customer "CONSUMIDOR" (key "01000000", code "000000", the address of branch
// 01001) is inserted when missing, outside any transaction; the start's housekeeping runs it.
void create_consumer_customer();

}  // namespace registers
