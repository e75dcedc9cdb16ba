// Cls_Product: the copy statement, the transparency-law rate, the tinted colour's cost and
// price, the whole-quantity check and the deletion of a product with its dependants.
#include <cmath>

#include "core/data/marn_generic_transaction.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/services/stock_services.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/store/product_copy.h"
#include "products/store/product_delete_store.h"
#include "products/store/product_rule_store.h"
#include "security/rights/record_rights.h"

namespace products {

namespace {

constexpr const char* kDeleteSource = "Cls_Product.Delete()";

std::string only_digits(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

}  // namespace

void Cls_Product::Get_Sql_Duplicate(const std::string& sProd_Pkey, std::string& sSql_New_Insert,
                                    std::string& sSql_New_Select) {
  const ProductCopy copy(Session().Connection());
  std::string names;
  for (const std::string& column : copy.columns()) names += (names.empty() ? "" : ", ") + column;
  sSql_New_Insert = "INSERT INTO Product (" + names + ") ";
  sSql_New_Select = " SELECT " + names + " FROM Product WHERE prod_pkey = '" +
                    mod_General_Trevandolio::SqlQuote(sProd_Pkey) + "'";
}

void Cls_Product::Atualizar_Perc_Lei_Transparencia_IBPT(const std::string& sProd_Pkey,
                                                        std::string& sNCM,
                                                        const std::string& sCST_Origem) {
  sNCM = only_digits(sNCM);
  if (sNCM.empty()) return;
  const std::string origin = vb::Trim(sCST_Origem);
  const bool national = origin == "0" || origin == "3" || origin == "4" || origin == "5";
  write_transparency_rate(Session().Connection(), sProd_Pkey, sNCM, national);
}

void Cls_Product::Atualiza_Custo_Preco_SelfColor_Cor(const std::string& sPrmo_Pkey) {
  roll_up_tinted_colour(Session().Connection(), sPrmo_Pkey);
}

bool Cls_Product::Get_Aceita_Qtde_Fracionada_ByCode(const std::string& sCodigo, double dValor) {
  if (!whole_quantities_only(Session().Connection(), vb::Trim(sCodigo))) return true;
  return std::floor(dValor) == dValor;
}

bool Cls_Product::Delete(const std::string& sProd_Pkey, std::string& sErr_Msg) {
  sErr_Msg.clear();
  db::Connection& conn = Session().Connection();
  try {
    security::require_record_right(kProductForm, security::RecordChange::Delete);
    Marn_Generic::TransactionScope tx(kDeleteSource);
    // The product's row is locked first, so no document can take it while it is checked.
    ProductDeletion deletion(conn, sProd_Pkey);
    deletion.lock();
    if (const std::optional<std::string> what = deletion.kept_by()) {
      sErr_Msg = "O produto não pode ser excluído porque é usado em " + *what +
                 ". Torne o produto inativo ao invés de excluí-lo.";
      // Nothing was changed: closing the level keeps a caller's transaction usable.
      tx.commit();
      return false;
    }
    deletion.delete_rows([&] {
      core::require_stock_service(core::stock_services().delete_product_stock,
                                  "A exclusão do estoque do produto")(conn, sProd_Pkey);
    });
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    sErr_Msg = e.what();
    return false;
  }
}

}  // namespace products
