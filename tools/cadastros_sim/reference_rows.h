// The rules every row of a reference register keeps, whether typed in its form or read from a
// CSV file: the code and the description filled, the code within its width, the level above
// (families 2 and 3) an existing row; and the columns a row is written with. The CSV import
// reads "código;descrição[;código do nível acima]" per line (a first line naming the columns is
// skipped), checks every line first and writes them all in one transaction, or none.
#pragma once

#include <string>
#include <vector>

#include "registers/simple/simple_register_store.h"
#include "tools/cadastros_sim/reference_tables.h"

namespace cadastros_sim {

// The company (and site) code a key of that scope starts with.
std::string key_prefix(registers::KeyScope scope);
// The code of a stored key: the key without that prefix.
std::string code_of_key(const ReferenceTable& table, const std::string& key);

// The captions of what keeps a row from being saved ("Código", "Descrição", "Nível acima").
std::vector<std::string> invalid_row(const ReferenceTable& table, const std::string& code,
                                     const std::string& desc, const std::string& parent_code);
// The columns a save writes besides the key; `code` as the register stores it.
registers::ColumnValues row_values(const ReferenceTable& table, const std::string& code,
                                   const std::string& desc, const std::string& parent_code,
                                   bool inserting);

struct ImportResult {
  int inserted = 0;
  int updated = 0;
  std::vector<std::string> errors;  // "Linha 3: ..."; when any, nothing was written
};

// "1 registro incluído e 2 alterados.", each count in the singular or the plural.
std::string import_summary(const ImportResult& result);

// Reads the CSV text (UTF-8, fields split by ";" or ",") into the register.
ImportResult import_csv(const ReferenceTable& table, const std::string& text);

}  // namespace cadastros_sim
