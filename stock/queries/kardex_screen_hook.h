// How screens below the kardex screen open it on a product: the kardex screen installs the
// opener at the program's start; until then the call says the function is not available.
#pragma once

#include <functional>
#include <string>

namespace stock {

// Opens a fresh kardex screen on the product of that key (`prod_pkey`) and loads its ledger;
// an empty key opens nothing.
void open_kardex(const std::string& product_key);
// Installed by the kardex screen's commands; an empty function uninstalls it.
void set_kardex_opener(std::function<void(const std::string&)> opener);

// The product stock detail ("Detalhe do Produto - Posição de Saldos") on the product of that
// key, shown modally; installed the same way.
void open_product_detail(const std::string& product_key);
void set_product_detail_opener(std::function<void(const std::string&)> opener);

}  // namespace stock
