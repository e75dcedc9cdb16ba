// The cost and price logs: one row of Produto_Custo_Log per change of a product's replacement
// cost, one of Produto_Preco_Log per change of one of its sale prices, each with the session
// user, the server's time, the source, the program build and notes. Rows are written in one
// statement per batch and join the caller's transaction.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace products {

// "Não Especificado" for a blank source, else the source trimmed.
std::string log_source(std::string_view source);
// "VoqMarn - " followed by the release date and time of the build (the first 19 characters of
// the session's version text), trimmed.
std::string log_build_text();

struct CostLogRow {
  std::string product;
  vb::Currency cost;
};
struct PriceLogRow {
  std::string product;
  vb::Currency price;
  int list = 1;  // 1 to 10
};

// Writes the rows as given (values as they are; callers cut them). Nothing for no rows.
void write_cost_logs(db::Connection& conn, const std::vector<CostLogRow>& rows,
                     std::string_view source, std::string_view notes);
void write_price_logs(db::Connection& conn, const std::vector<PriceLogRow>& rows,
                      std::string_view source, std::string_view notes);

// A list of texts as one statement parameter, read back on the server by
// string_to_array($n, chr(31)): keys and numbers never enter the statement's text.
std::string pack_list(const std::vector<std::string>& items);

}  // namespace products
