// SimpleRegisterStore: the rows of one simple master-data register (nationalities, currencies,
// budget positions, job positions, sales order and supplier types). The register's fixed
// description names its table, its key column and how a typed code becomes a key; the store
// reads a row, inserts or updates the columns the form hands it and deletes a row that no other
// data depends on. Every value is bound; table and column names come only from the fixed
// descriptions and are checked to be plain identifiers.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "registers/common/finance_register_support.h"

namespace registers {

// What a register's key is made of, before the zero-filled code.
enum class KeyScope {
  Code,         // the code alone
  Company,      // the session's company code
  CompanySite,  // the session's company code and its site code
};

struct SimpleRegister {
  std::string table;
  std::string key_column;  // "nati_pkey"
  KeyScope scope;
  int code_width;  // the code is trimmed and zero-filled on the left to this width
  // Rows of other tables that keep a record from being deleted. The foreign keys of the schema
  // refuse the delete too; this list names the dependent data for the user beforehand.
  std::vector<KeyReference> references;
};

// Column values in the order they are written.
using ColumnValues = std::vector<std::pair<std::string, db::Value>>;

// The code as the register stores it: trimmed and zero-filled to `width` ("7" gives "007");
// a longer code is kept whole.
std::string filled_code(const std::string& code, int width);

class SimpleRegisterStore {
 public:
  explicit SimpleRegisterStore(SimpleRegister reg);

  const SimpleRegister& description() const { return reg_; }
  // The key of a typed code in the session's company (and site).
  std::string key_of(const std::string& code) const;
  // The row of `key` positioned on its only record, or nullopt.
  std::optional<db::Recordset> load(const std::string& key) const;
  // Inserts one row with the key column set to `key` and the values; true when written.
  bool insert(const std::string& key, const ColumnValues& values) const;
  // Updates the values of the row of `key`; true when a row was written.
  bool update(const std::string& key, const ColumnValues& values) const;
  // Deletes the row of `key` unless other data depends on it (the user is told); true when a
  // row was deleted. A delete the schema's foreign keys refuse raises the server's error.
  bool remove(const std::string& key) const;

 private:
  SimpleRegister reg_;
};

}  // namespace registers
