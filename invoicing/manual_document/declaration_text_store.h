// The import-declaration lines a workstation loaded from a declaration text file
// (`Importacao_NF_TXT`): replaced as a whole by each load, in one transaction, and read back by
// the item dialog's repository. Every workstation sees only its own lines.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace invoicing::manual {

// One line of the file: the columns it gave, by column name, with their values.
using DeclarationRow = std::map<std::string, db::Value>;

// Drops the workstation's earlier lines and stores `rows` under a new load, in one
// transaction: a failure keeps the earlier lines and stores none of the new ones.
void replace_declaration_lines(const std::string& workstation,
                               const std::vector<DeclarationRow>& rows);

// The workstation's line count (the session's workstation when empty).
long declaration_line_count(const std::string& workstation = {});
// The session workstation's lines in file order, as the item dialog's repository lists them:
// "Produto", "Qtde", "Unitário", "NCM", "%ICMS" and the key.
db::Recordset declaration_repository_list();
// One of the session workstation's lines with every column the item dialog fills from;
// nullopt when it is gone.
std::optional<db::Recordset> declaration_repository_line(const std::string& nfpm_pkey);

}  // namespace invoicing::manual
