#include "sales/budgets/budget_products.h"

#include <fmt/format.h>

#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "products/store/product_record_store.h"
#include "sales/budgets/budget_store.h"
#include "stock/codes/code_pattern.h"
#include "stock/posting/Cls_Stock.h"

namespace sales::budgets {
namespace {

bool make_product(ProvisionalKind kind, const std::string& key, std::string& product_key) {
  const std::optional<Row> found = provisional_product(kind, key);
  if (!found) {
    throw vb::RuntimeError(
        5, "O produto provisório " + key + " do orçamento não foi encontrado.",
        kind == ProvisionalKind::Mount ? "Gerar_Produto_Montagem" : "Gerar_Produto_Confeccao");
  }
  const Row& p = *found;
  const std::string manufacturer = p.value("fact_fkey").text_or_empty();
  const std::string family = p.value("fal3_fkey").text_or_empty();
  const std::string code = Voq_Proc::ZeroFill(
      std::to_string(next_product_code(vb::Trim(manufacturer), vb::Trim(family))), 4);
  product_key = family + (manufacturer.size() > 2 ? manufacturer.substr(2) : "") + code;

  const auto text = [&](const char* c) {
    const db::Value v = p.value(c);
    return v.is_null() ? v : db::Value(vb::Trim(v.text_or_empty()));
  };
  const auto number = [&](const char* c) { return db::Value(p.number(c)); };
  const db::Value zero(0.0);
  const std::string link = p.text("link");
  std::string description, alias;
  const std::string bar_code = stock::GetCode_Schema(code_pattern(kind, link), description, alias);

  products::ColumnValues v = {
      {"prod_fal3_fkey", p.value("fal3_fkey")},
      {"prod_fact_fkey", p.value("fact_fkey")},
      {"prod_code", db::Value(code)},
      {"prod_desc", text("desc")},
      {"prod_alia", text("alia")},
      {"prod_unit", text("unit")},
      {"prod_disc", zero},
      {"prod_gain_perc", number("gain_perc")},
      {"prod_sell_price", number("sell_price")},
      {"prod_gain_per2", number("gain_per2")},
      {"prod_sell_pric2", number("sell_pric2")},
      {"prod_gain_per3", number("gain_per3")},
      {"prod_sell_pric3", number("sell_pric3")},
      {"prod_gain_per4", number("gain_per4")},
      {"prod_sell_pric4", number("sell_pric4")},
      {"prod_buy__pric", number("buy__pric")},
      {"prod_min__qty", zero},
      {"prod_max__qty", zero},
      {"prod_defa_tax1", number("defa_tax1")},
      {"prod_defa_tax2", number("defa_tax2")},
      {"prod_defa_tax3", zero},
      {"prod_defa_tax1_base", number("defa_tax1_basi")},
      {"prod_defa_tax2_base", db::Value(100.0)},
      {"prod_defa_tax3_base", zero},
      {"prod_cuse_fkey", db::Value(Session().UserKey)},
      {"prod_trib_situ", text("trib_situ")},
      {"prod_list_pric", zero},
      {"prod_list_disc", zero},
      {"prod_fisc_clas", text("fisc_clas")},
      {"prod_jo12", zero},
      {"prod_type", db::Value("2")},
      {std::string(kind == ProvisionalKind::Mount ? "prod_prmo_fkey" : "prod_prco_fkey"),
       p.value("link")},
      {"prod_comp_nomi", zero},
      {"prod_larg_nomi", zero},
      {"prod_bar__code", db::Value(bar_code)},
  };
  products::insert_product(Session().Connection(), product_key, Session().CompanyCode, v);
  std::string stock_key;
  stock::Cls_Stock().Generate_Stock_Record(product_key, 0, "", stock_key);
  return true;
}

}  // namespace

bool Gerar_Produto_Montagem(const std::string& sPrbm_Pkey, std::string& sProd_Pkey) {
  return make_product(ProvisionalKind::Mount, sPrbm_Pkey, sProd_Pkey);
}

bool Gerar_Produto_Confeccao(const std::string& sPrbc_Pkey, std::string& sProd_Pkey) {
  return make_product(ProvisionalKind::Composition, sPrbc_Pkey, sProd_Pkey);
}

}  // namespace sales::budgets
