// The product browser's "Consolidar e Inativar": of two or more marked products the user keeps
// one; in every on-line technical sheet the others are replaced by it and then inactivated, with
// one audit event for each, all in one transaction.
#pragma once

#include <string>
#include <vector>

namespace products::technical_sheet {

void run_sheet_consolidation(const std::vector<std::string>& marked_keys);

}  // namespace products::technical_sheet
