// The import-declaration lines a workstation loaded from a declaration text file
// (`Importacao_NF_TXT`): replaced as a whole by each load, in one transaction, and read back by
// the item dialog's repository. Every workstation sees only its own lines.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace invoicing::manual {

// One line of the file: the columns it gave, by column name, with their values.
using DeclarationRow = std::map<std::string, db::Value>;

// Drops the workstation's earlier lines and stores `rows` under a new load, in one
// transaction: a failure keeps the earlier lines and stores none of the new ones.
void replace_declaration_lines(const std::string& workstation,
                               const std::vector<DeclarationRow>& rows);

// A stored line as the repository lists and applies it.
struct DeclarationLine {
  std::string key, description, ncm;
  double qty = 0, cif_unit = 0, ii_unit = 0;
  double icms_perc = 0, ipi_perc = 0, pis_perc = 0, cofins_perc = 0;
  double icms_base_final = 0, icms = 0, ipi_base = 0, ipi = 0;
  double pis_base = 0, pis = 0, cofins_base = 0, cofins = 0;
};
// The workstation's lines in file order (the session's workstation when empty).
std::vector<DeclarationLine> declaration_lines(const std::string& workstation = {});
long declaration_line_count(const std::string& workstation = {});

}  // namespace invoicing::manual
