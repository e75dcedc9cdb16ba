// CodeRegisterStore: the rows of a register of a code and a text per company (banks, financial
// history texts): key = company code + the code zero-filled to three characters, with the
// columns <alias>_pkey, _ente, _code and _desc. Every value is bound; the table and column
// names come only from the register's fixed description.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "registers/common/finance_register_support.h"

namespace registers {

struct CodeRegister {
  const char* table;
  const char* alias;
  bool store_filled_code;     // the code column holds the zero-filled code (else as typed)
  bool update_rewrites_code;  // an update writes key and code again, not only the text
  std::vector<KeyReference> references;  // rows that keep a record from being deleted
};

struct CodeRecord {
  std::string code;
  std::string desc;
};

// The key of a code: company code + the code trimmed and zero-filled to three characters.
std::string register_key(const std::string& code);

// The banks of a new database: those whose boleto rules the program knows, by their FEBRABAN
// numbers. Nothing is written when the register holds a bank already; true when they were.
bool seed_first_banks(db::Connection& conn);

class CodeRegisterStore {
 public:
  explicit CodeRegisterStore(CodeRegister reg) : reg_(std::move(reg)) {}

  std::optional<CodeRecord> load(const std::string& key);
  // Inserts when `key` is empty, else updates the row of `key`; true when a row was written.
  bool save(const std::string& key, const CodeRecord& record);
  // Deletes unless another row still points to the record (the user is told).
  bool remove(const std::string& key);

 private:
  std::string column(const char* name) const { return std::string(reg_.alias) + "_" + name; }
  CodeRegister reg_;
};

}  // namespace registers
