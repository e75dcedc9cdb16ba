// EmployeeStore: the `Employee` row of the employee card with its photo and its five personnel
// histories. A save writes the row, the photo change and every history in one transaction, and
// a delete removes the histories and the row in one transaction, so an employee is never left
// half written and no history row survives its employee. Every value is bound; the column
// names come only from this store's fixed lists.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "platform/vb/variant.h"
#include "registers/employee/employee_history.h"

namespace registers {

// The employee key: company code, site code and the code zero-filled to seven characters.
std::string employee_key(const std::string& code);

// The columns of the card, by kind. Text columns are written as given (empty stays empty);
// key columns and dates are NULL when empty.
extern const std::vector<const char*> kEmployeeTextColumns;
extern const std::vector<const char*> kEmployeeKeyColumns;
extern const std::vector<const char*> kEmployeeDateColumns;
extern const std::vector<const char*> kEmployeeTimeColumns;

enum class PhotoChange { Keep, Remove, Store };

struct EmployeeRecord {
  std::string pkey;  // loaded only: the key as stored
  std::string code;  // as stored (7 characters); on insert the typed code
  bool inativo = false;
  std::map<std::string, std::string> texts;  // column -> text
  std::map<std::string, std::string> keys;   // column -> key, "" for NULL
  std::map<std::string, std::optional<vb::DateTime>> dates;
  std::map<std::string, double> times;  // fraction of a day
  vb::Currency base_sala;
  long depe_qty = 0;

  // Loaded only: the cost centre's code, classification and description.
  std::string acco_code;
  std::string acco_classificacao;
  std::string acco_desc;
  // Loaded: the stored photo's bytes (none when NULL). Saved: the bytes to store.
  std::optional<vb::Bytes> photo;
  PhotoChange photo_change = PhotoChange::Keep;

  EmployeeHistories histories;

  std::string text(const std::string& column) const;
  std::string key(const std::string& column) const;
  std::optional<vb::DateTime> date(const std::string& column) const;
  double time(const std::string& column) const;
};

class EmployeeStore {
 public:
  // The row of `key` with its cost centre, photo and histories; none when no row has it.
  std::optional<EmployeeRecord> load(const std::string& key);
  // Inserts (empty `key`: the key is made from the record's code) or updates the row of `key`,
  // then the photo change and the five histories, all in one transaction. Returns the key
  // written; empty when the update found no row (nothing is written then). Errors reach the
  // caller with everything undone.
  std::string save(const std::string& key, const EmployeeRecord& record);
  // Deletes the histories and the row in one transaction; refused (the user is told, false)
  // while a seller or a user still stands for the employee. True when the row was deleted.
  bool remove(const std::string& key);
  // Whether a row has the key.
  bool exists(const std::string& key);
};

}  // namespace registers
