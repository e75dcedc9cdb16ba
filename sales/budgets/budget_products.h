// The registered product made from the provisional product of a budget line (a technical
// sheet's or a composition's) when the line becomes an order line: its code, the next of its
// manufacturer and family; its key, family + manufacturer (from its third character) + code;
// its prices, taxes and fiscal codes from the provisional row; its bar code from the sheet's or
// composition's code pattern; and its empty stock rows. Runs inside the conversion's
// transaction, so nothing of it stays when the conversion fails; raises on every failure.
#pragma once

#include <string>

namespace sales::budgets {

// Each makes the product and gives its key; `sProd_Pkey` holds it before the row is written.
bool Gerar_Produto_Montagem(const std::string& sPrbm_Pkey, std::string& sProd_Pkey);
bool Gerar_Produto_Confeccao(const std::string& sPrbc_Pkey, std::string& sProd_Pkey);

}  // namespace sales::budgets
