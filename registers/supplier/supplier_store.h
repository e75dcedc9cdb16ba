// The supplier record's data: one supplier's whole row with the name of the user who saved it
// last, the rows of the record's lists, and the save. A new supplier gets its code (the next
// sequential code from the core's numbering, or the code typed, stored filled with zeros to
// six characters) and one INSERT; a stored one one UPDATE that never touches its key, code,
// company, creation stamp or accumulated purchases. The photo goes into the same statement, so
// a save is one transaction: nothing of it stays when a step fails. Every value is bound.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "registers/party/party_store.h"

namespace db {
class Connection;
}

namespace registers::supplier_record {

// A supplier's row: every column by its lower-case name.
using SupplierRow = party::PartyRow;

// The row of `key`, or nothing when no supplier has it. Raises what the server raises.
std::optional<SupplierRow> read_supplier(const std::string& key);

// `site_coun` of the site of that code, trimmed and upper-cased; empty without a row.
std::string site_country(const std::string& site_code);

// An entry of a list: its shown text and the key it stands for.
using ListEntry = party::ListEntry;

std::vector<ListEntry> supplier_types();       // by description
using party::lines_of_business;                // by description
using party::payment_terms;                    // by code
std::vector<ListEntry> supply_situations();    // "code - name", by code
using party::sellers;                          // by alias
std::vector<std::string> business_groups();    // distinct, trimmed, a missing group as ""
std::vector<std::string> marketing_classes();  // distinct, trimmed, a missing class as ""
// The states and provinces of other countries than Brazil ("alias - description").
std::vector<std::string> foreign_states();
// The description of the bank of that key; empty when none has it.
std::string bank_description(const std::string& key);
// The code and name of the bank of that key; both empty when none has it.
struct CodeAndName {
  std::string code;
  std::string name;
};
CodeAndName bank(const std::string& key);

// `dist_alia` of the supplier of that key, trimmed; empty when none.
std::string alias(const std::string& key);

// The key of the supplier of that code (any company); empty when none.
std::string key_of_code(const std::string& code);

// The key of the supplier that comes first in `direction` (party::navigate).
using party::NavigateBy;
std::string navigate(int direction, NavigateBy by, const std::string& value);

// The columns the record writes on every save besides those the save fills itself, in the
// order they are written.
enum class ColumnKind { Text, Number, Whole, Date };
struct SupplierColumn {
  const char* name;
  ColumnKind kind;
};
const std::vector<SupplierColumn>& supplier_columns();

struct SupplierSaveRequest {
  std::string current_key;  // the stored supplier's key; empty for a new supplier
  bool sequential_code = true;
  std::string typed_code;
  // The record's values by column name (names of supplier_columns() only). A column left out
  // is written NULL (a number 0), except `dist_is___ente`, which is then not written.
  std::map<std::string, db::Value> values;
  // The photo: bytes to store, or its removal; neither leaves the stored photo as it is.
  std::optional<db::Value> photo;
  bool remove_photo = false;
};

// A typed code as stored: trimmed and filled with "0" on the left to six characters.
std::string supplier_manual_code(std::string_view typed);

// The save's statements on `conn`, which must have a transaction open (the sequential code's
// numbering lock lasts until it ends). Returns the key, or an empty text when the typed code
// (as typed or as stored) belongs to a supplier already or the stored supplier is gone.
// Raises security::AccessDenied when `user_key` lacks the insert right on the supplier form
// (new supplier) or its edit right (both checked in the INSERT or UPDATE, which then writes
// nothing; the caller's transaction is then to be rolled back, as it holds the numbering lock),
// and what the server raises.
std::string write_supplier(db::Connection& conn, const SupplierSaveRequest& request,
                           const std::string& company, const std::string& user_key);

// The whole `Distributor_Type` row of `type_key` (EOF when there is none), for the record's
// required fields.
db::Recordset open_supplier_type(const std::string& type_key);

// Writes the stored photo of the supplier `key` to the file `path`; false when there is none
// or it cannot be written.
bool load_supplier_photo(const std::string& key, const std::string& path);

// The distinct non-null values of the supplier column `column` (a fixed column name, never
// typed text), in order, for the report's lists.
db::Recordset open_distinct_supplier_values(const char* column);

// The supplier's last 20 purchase item lines (distinct lines), of movement types marked as
// purchases, newest first (a line without a date last). Invoices: Entrada, Nota, "Produto ou
// Serviço", Qtde, "Unitário", "Total Produto", "Custo Unit", by entry date. Orders: "Emissão",
// Nota, "Produto ou Serviço", Qtde, "Unitário", "Total Produto", by issue date.
enum class HistoryKind { PurchaseInvoices, PurchaseOrders };
db::Recordset open_purchase_history(HistoryKind kind, const std::string& supplier_key);

// The CRM event recorded when a stored supplier's seller changes: not linked to the supplier,
// owned by `owner_user`, from today's server date to the next day, high priority and private,
// the previous seller its responsible; with a reminder at the start for the owner's employee
// (when the user has one) and for the responsible. Runs on `conn` inside the caller's
// transaction. Returns the event's key.
struct SellerChange {
  std::string supplier_key;
  std::string previous_seller;
  std::string new_seller_text;  // the text of the seller chosen, as the list shows it
  std::string owner_user;
};
std::string log_seller_change(db::Connection& conn, const SellerChange& change);

// Every supplier type's `dity_pkey` and `dity_desc`, by description and key.
db::Recordset open_supplier_types();

// The supplier "CLIENTE EMITENTE" (key "01000000", code "000000", a natural person with blank
// documents and address) is inserted when missing, outside any transaction; the start's
// housekeeping runs it.
void create_issuer_supplier();

}  // namespace registers::supplier_record
