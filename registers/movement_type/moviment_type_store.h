// MovimentTypeStore: the SQL of the movement type register (`Moviment_Type`). It loads a type
// with its fiscal exceptions in two statements, saves a type with its audit event, its
// default-type settings, its exceptions and its CFOPs as one transaction, and deletes a type
// only when nothing refers to it. Every value enters the statements as a parameter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "registers/movement_type/fiscal_exceptions.h"

namespace registers {

inline constexpr const char* kOrderDefaultSetting = "VIVI_MOTY_DEFAULT";
inline constexpr const char* kBudgetDefaultSetting = "SEBU_MOTY_DEFAULT";

// An exception as the register's grid shows it.
struct ExceptionView {
  FiscalException exception;
  std::string history;  // the history's code, " - " and its name (its description without one)
  std::string branch;   // the branch's description; empty for every branch
};

struct LoadedMovimentType {
  db::Recordset row;  // every column of the type, and owner_name, updater_name, tax1..tax4_name
  std::vector<ExceptionView> exceptions;  // those of histories with a code, in code order
  std::string order_default;              // the value of "VIVI_MOTY_DEFAULT"
  std::string budget_default;             // the value of "SEBU_MOTY_DEFAULT"
};

struct MovimentTypeSave {
  std::string key;   // the stored type's key; empty for a new type
  std::string code;  // the code as typed
  // Every other column the register writes, with its value, in writing order.
  std::vector<std::pair<std::string, db::Value>> columns;
  std::vector<FiscalException> exceptions;  // the grid's rows
  bool order_default = false;               // the type is the sales orders' default
  bool budget_default = false;              // the type is the budgets' default
  std::vector<std::string> cfops;           // the type's CFOPs (blank ones are skipped)
  std::string cfop_desc;                    // their nature of operation
};

// The movement types of a new database, each with the switches its screens look for: a
// purchase (offered in purchase orders and inbound documents, with invoice, payables and
// stock), the entry and exit of a stock adjustment, of a production order, of a confection and
// of an assembly; the purchase orders', confections' and assemblies' settings name them.
// Nothing is written when a type exists already; true when they were.
bool seed_first_movement_types(db::Connection& conn);

class MovimentTypeStore {
 public:
  // The company code followed by the code filled with zeros to four digits: 7 gives 010007.
  static std::string key_for_code(std::string_view code);

  // The type of the key, or nothing when it has no row.
  std::optional<LoadedMovimentType> load(const std::string& key);

  // Writes the type and everything that goes with it in one transaction and returns the saved
  // key. Nothing is written when the stored type is gone (empty result) or when a statement
  // fails: the failure is reported through the error handler and the result is empty. A user
  // without the insert (new type) or edit right on the type's form is refused with a message.
  std::optional<std::string> save(const MovimentTypeSave& type);

  // What still refers to the type (default-type settings, documents and registers of other
  // areas), in words for the user; empty when it may be deleted.
  std::vector<std::string> references(const std::string& key);

  // Deletes the type and its exceptions in one transaction; false when nothing was deleted or
  // a statement failed (reported through the error handler) or the user lacks the delete right.
  bool remove(const std::string& key);
};

}  // namespace registers
