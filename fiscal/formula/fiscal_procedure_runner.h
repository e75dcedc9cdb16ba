// The item tax model's formula runner over the fiscal formula procedures: one per document, so
// each formula row and each destination state's rates are read once for all its items.
// install_fiscal_procedure_runner makes it the session's runner.
#pragma once

#include <memory>

#include "fiscal/item_tax/item_tax_formulas.h"

namespace fiscal {

std::unique_ptr<ItemFormulaRunner> make_fiscal_procedure_runner(db::Connection& connection);
void install_fiscal_procedure_runner();

}  // namespace fiscal
