// The supplier record's checks before saving, over plain values: what the record holds goes
// in, the pending items (not permitted, or waiting for an authorisation) come out in the order
// the checks run, every check running whatever the earlier ones found. The reads behind them
// (duplicate codes and documents, the central bank's countries, the IBGE cities, the stored
// seller) bind every value. Nothing is written and nothing is shown.
#pragma once

#include <string>
#include <vector>

#include "security/pending/Pendencia.h"

namespace db {
class Connection;
}

namespace registers::supplier_record {

// A control the supplier type made mandatory: its name in the message and whether it is filled.
struct RequiredField {
  std::string display_name;
  bool filled = false;
};

struct SupplierCheckValues {
  std::string current_key;  // the shown supplier; empty for a new one
  bool manual_code = false;
  std::string typed_code;
  bool type_chosen = false;
  bool status_chosen = false;
  std::string name_label;  // "Nome" or "Razão Social"
  std::string name;
  std::string trade_name;
  std::string country;
  bool natural_person = false;
  bool legal_entity = false;
  std::string document;            // CPF or CNPJ as shown
  std::string state_entry;         // the state list's text ("SP - São Paulo"); empty for none
  std::string state_registration;  // IE as typed
  std::string city;
  std::vector<RequiredField> required;  // in the order of the record's controls
  std::string email;
  bool seller_chosen = false;
  std::string seller_key;  // the chosen seller; empty for none
};

struct SupplierCheckSession {
  std::string company = "01";
  std::string branch_country;  // upper-cased; "BRASIL" at a Brazilian branch
  std::string customization_id;
};

// The reserved supplier that stands for the issuing company: its documents are never checked.
inline constexpr const char* kIssuerSupplierKey = "01000000";
// The installation whose seller changes need an authorisation and leave a CRM record.
inline constexpr const char* kSellerChangeCustomization = "QUENDA_CAMBUI";

// The pending items of the checks, in their order. Reads "TIPO_FORN_OBRIGATORIO" on `conn`;
// database errors reach the caller.
std::vector<Pendencia> supplier_check_items(db::Connection& conn, const SupplierCheckValues& v,
                                            const SupplierCheckSession& session);

// Whether a marked text field counts as filled: not blank and not an untouched CPF, CNPJ or
// postal-code mask.
bool required_text_filled(const std::string& text);

// The key of another supplier (not `current_key`) whose trimmed first document is `digits`,
// with its code and name; empty key when none. Used by the warning on leaving the field.
struct DocumentOwner {
  std::string key;
  std::string code;
  std::string name;
};
DocumentOwner document_owner(db::Connection& conn, const std::string& digits,
                             const std::string& current_key);

}  // namespace registers::supplier_record
