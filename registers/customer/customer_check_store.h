// The customer card's checks before saving and its field warnings, over plain values: what the
// card holds goes in, the pending items (not permitted, or waiting for an authorisation) come
// out in the order the checks run, every check running whatever the earlier ones found. The
// reads behind them (duplicates, countries, cities, branches, the stored seller and type) are
// here too; names and e-mail addresses compare ignoring case and accents, documents by their
// digits. Nothing is written and nothing is shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "security/pending/Pendencia.h"

namespace db {
class Connection;
}

namespace registers {

// A control the customer type makes mandatory: its display name and whether it is filled.
struct CustomerRequiredField {
  std::string display_name;
  bool filled = false;
};

struct CustomerCheckValues {
  std::string current_key;  // the shown customer; empty for a new one
  bool manual_code = false;
  std::string typed_code;
  bool type_chosen = false;
  std::string type_key;  // the chosen customer type's key; empty when none
  bool status_chosen = false;
  std::string name_label;  // the name label's caption ("Nome" or "Razão Social")
  std::string name;
  std::string trade_name;
  std::string country;
  std::string billing_country;
  std::string delivery_country;
  std::vector<CustomerRequiredField> required;
  bool natural_person = false;
  bool legal_entity = false;
  std::string document;           // CPF or CNPJ as typed
  std::string state_entry;        // the main state list's text ("SP - São Paulo", "EX - ...")
  std::string delivery_document;  // the delivery place's CPF or CNPJ as typed
  std::string delivery_state_entry;
  std::string billing_state_entry;
  std::string state_registration;  // as typed
  std::string city;
  std::string delivery_city;
  std::string billing_city;
  bool billing_address_too_long = false;  // the card's billing length check reported it
  std::string email;
  std::string seller_key;  // the chosen default seller; empty when none
  std::string phone_1;
  std::string phone_2;
  std::string mobile;
};

// What the checks read of the session: the company code that prefixes keys, the user's branch
// (its country decides the country checks and the delivery document) and the customisation id.
struct CustomerCheckSession {
  std::string company = "01";
  std::string branch = "001";
  std::string customization_id;
};

// The customer whose documents are never checked.
inline constexpr const char* kConsumerCustomerKey = "01000000";
inline constexpr const char* kCustomerCardTitle = "Voq Zuzadevu - VoqMarn® 5.0";
inline constexpr const char* kPhoneWarningText =
    "Atenção! O campo de telefone aparentemente está com preenchimento incorreto, o que pode "
    "ocasioar rejeição durante emissão e NF-e.";

// The pending items of the checks, in their order. Reads the settings "BILL_ADRR_MAX_LEN_BLOCK"
// and "ERP_CLI_TC_SENHA" on `conn`; database errors reach the caller.
std::vector<Pendencia> customer_check_items(db::Connection& conn, const CustomerCheckValues& v,
                                            const CustomerCheckSession& session);

// With nothing pending: whether the first telephone deserves the soft warning (typed, and its
// digits neither 10 nor 11).
bool customer_phone_warning(std::string_view phone_1);

// A text control counts as filled when its trimmed text is neither empty nor an empty input
// mask of a CNPJ, a CPF or a postal code.
bool customer_text_filled(std::string_view text);

// The upper-cased, trimmed country of a branch; empty when the branch is unknown.
std::string customer_branch_country(db::Connection& conn, std::string_view branch);

// The first two letters of a state list's entry: the state alias, "EX" for a foreign address.
std::string customer_state_alias(std::string_view state_entry);

// The customer a duplicate warning names: code and name of the first other customer holding
// the value.
struct CustomerDuplicate {
  std::string code;
  std::string name;
};
enum class CustomerDuplicateField { Name, Document, Email };

// Another customer (any other than `current_key`; every customer when it is empty) whose name,
// document or commercial e-mail equals `value`: names and e-mail addresses ignoring case and
// accents, documents by their trimmed stored text. Nothing for an empty value.
std::optional<CustomerDuplicate> find_customer_duplicate(db::Connection& conn,
                                                         CustomerDuplicateField field,
                                                         std::string_view value,
                                                         std::string_view current_key);

// The key of the customer whose code is `code` (already filled to six); empty when none.
std::string customer_key_by_code(db::Connection& conn, std::string_view code);

}  // namespace registers
