// The product card's checks before saving, over plain values: what the card holds goes in, the
// pending items (waiting for an authorisation, or not permitted) come out in the order the
// checks run, every check running whatever the earlier ones found. The reads behind them (the
// stored row, other products holding the same code, location or description, the stock left)
// are here too, every typed value a parameter. Nothing is written and nothing is shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "security/pending/Pendencia.h"

namespace db {
class Connection;
}

namespace products {

inline constexpr const char* kStatusChangeFunction = "ALTERAR SITUAÇÃO CADASTRAL (ATIVO/INATIVO)";
inline constexpr const char* kProductCheckTitle = "Alteração Cadastral de Produtos e Serviços";

struct ProductCheckValues {
  std::string current_key;  // the shown product; empty for a new one
  std::string code;         // txtCodigo as typed
  std::string description;
  std::string trade_name;  // txtFantasia
  std::string location;
  bool status_chosen = false;
  std::string status_code;   // last character of the chosen status entry ("2", "4")
  std::string status_label;  // its first 50 characters, trimmed
  bool nature_product = false;
  bool nature_service = false;
  bool sped_type_chosen = false;
  bool family_filled = false;
  bool maker_filled = false;
  std::string maker_code;
  bool ncm_filled = false;
  bool unit_chosen = false;
  bool icms_origin_chosen = false;
  bool icms_cst_chosen = false;
  bool pis_cst_chosen = false;
  bool cofins_cst_chosen = false;
  bool csosn_chosen = false;
  std::string company;  // the enterprise whose branches' regimes decide whether a CSOSN is asked
  std::string cest;     // txtCEST as typed
  bool ipi_cst_chosen = false;
  bool ipi_framing_chosen = false;
  std::string ipi_rate;  // as typed
  std::string iss_rate;
  bool service_list_filled = false;
  std::string markup_1;
  bool preferred_quotation = false;  // a quotation row (not a group row) marked "S"
  std::string database_upper;        // the database name chosen at login, upper-cased
};

// The pending items of the checks, in their order. Reads the settings
// "PRODUCT_LOCALIZACAO_NOT_REPEAT" and "PROD_IGNORAR_DESC_DUPLICADA" (no branch) on `conn`;
// database errors reach the caller.
std::vector<Pendencia> product_check_items(db::Connection& conn, const ProductCheckValues& v);

// A rate field counts as above 0 when its value cut to two decimals is: "0,004" is not.
bool rate_above_zero(std::string_view typed);

// The first other product (any but `current_key`; every product when it is empty) holding the
// value: its trimmed code and description. Codes and descriptions compare as the server's text
// columns do, ignoring letter case and trailing blanks.
struct OtherProduct {
  std::string code;
  std::string description;
};
enum class ProductDuplicateField { Code, Location, Description };
std::optional<OtherProduct> find_other_product(db::Connection& conn, ProductDuplicateField field,
                                               std::string_view value,
                                               std::string_view current_key);

// The number of stock rows of the product, in any warehouse, with a free or reserved quantity
// other than 0, through the stock engine's installed service (raises when it is missing).
long product_stock_rows(db::Connection& conn, std::string_view product_key);

}  // namespace products
