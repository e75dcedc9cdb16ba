// The quick customer registration's reads and writes: the point-of-sale search by trade name,
// phone digits and address over active customers; one customer's record-page columns; the save,
// which numbers a new customer through the customer store (row and default rows in one
// transaction) and rewrites only the columns the record page edits of an existing one; and the
// checks before saving, as pending items. Nothing is shown here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"
#include "registers/customer/customer_check_store.h"
#include "registers/customer/customer_store.h"
#include "security/pending/Pendencia.h"

namespace db {
class Connection;
}

namespace registers {

// ---- Search ----

// The three search fields as typed; a field whose trimmed text is empty adds no condition.
struct QuickSearch {
  std::string name;     // contained in the trade name, accent- and case-blind
  std::string phone;    // contained in the digits of the phone or of the mobile
  std::string address;  // contained in the address, accent- and case-blind
};

// The grid's sixteen columns, in order: code, name, trade name, address, CNPJ/CPF, IE/RG, line
// of business, city, state, phone, mobile, person kind, status, customer type, notes, key.
inline constexpr int kQuickSearchColumns = 16;
using QuickSearchRow = std::vector<std::string>;

// The search's statement and its parameters (also measured by the bench).
std::string quick_search_sql(const QuickSearch& search, std::vector<db::Value>& params);
std::vector<QuickSearchRow> search_quick_customers(db::Connection& conn, const QuickSearch& search);

// ---- Record ----

// The columns of the record page, each trimmed ("" for NULL) unless said otherwise.
struct QuickCustomer {
  std::string code, desc, alia, docu_01, docu_02, docu_03, docu_04, adrr, numb, comp, zip, neib,
      city, stat, coun, phon, celu, memo, email, status, type_key;
  std::string person_kind;  // the text of `cust_is___ente`: "0", "1", or another value
  std::optional<vb::DateTime> birth;
};

std::optional<QuickCustomer> load_quick_customer(db::Connection& conn, const std::string& key);

// What the record page writes. `person` is 0 or 1, none when no person option is chosen (the
// column is then not written).
struct QuickSaveValues {
  std::string type_key, desc, alia, docu_01, docu_02, docu_03, docu_04, adrr, numb, comp, zip, neib,
      city, stat, coun, phon, celu, memo, email, status;
  std::optional<int> person;
  std::optional<vb::DateTime> birth;
};

// Saves on the session's connection in one transaction: a new customer (empty `current_key`)
// with the next code of the core's numbering, its billing and delivery addresses equal to the
// commercial one, and its default rows; an existing one by rewriting only the record page's
// columns (its billing and delivery addresses, type, bar code and export date stay).
CustomerSaveResult save_quick_customer(const std::string& current_key,
                                       const QuickSaveValues& values);

// ---- Checks before saving ----

struct QuickCheckValues {
  std::string current_key;
  bool type_chosen = false;
  bool status_chosen = false;
  std::string name_label;  // "Nome" or "Razão Social"
  std::string name, trade_name, country;
  std::vector<CustomerRequiredField> marked;  // the fields whose tag begins with "|"
  bool natural_person = false;
  bool legal_entity = false;
  std::string document_1, document_2;  // as typed
  std::string state_entry;             // the chosen state entry ("" for the blank one)
  std::string city;                    // as typed
};

// The findings in the order of the checks, every check running; duplicates are releasable
// (kind 1), the rest not (kind 2). Documents are compared by their digits.
std::vector<Pendencia> quick_check_items(db::Connection& conn, const QuickCheckValues& v,
                                         const std::string& company);

// The key of another customer (any but `current_key`) whose document column holds the same
// digits; empty when none. `column` is "cust_docu_01" or "cust_docu_02".
std::string quick_duplicate_key(db::Connection& conn, const std::string& column,
                                const std::string& digits, const std::string& current_key);

// The customer types for the record page's list: `cuty_pkey` and `cuty_desc`, by description.
db::Recordset open_quick_customer_types(db::Connection& conn);

// The trimmed city of the site `site_key` (company and branch codes); nothing when no such site.
std::optional<std::string> site_city(db::Connection& conn, const std::string& site_key);

}  // namespace registers
