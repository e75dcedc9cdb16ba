#include "sales/direct_sale/quenda_save.h"

#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/pricing/product_keys.h"
#include "sales/direct_sale/direct_sale_save.h"
#include "stock/codes/code_pattern.h"

namespace sales::direct_sale::quenda {

std::string custom_made_family() {
  const std::string setting = vb::Trim(Marn_Generic::GetSetting("PROD_DESCARTAVEL_FAL3"));
  return setting.empty() ? kFamilyL3 : setting;
}

QuendaOutcome save_quenda(QuendaInput& input) {
  db::Connection& conn = Session().Connection();
  ProductFields p = input.fields;
  const bool created = p.key.empty();
  p.user = Session().UserKey;
  p.company = Session().CompanyCode;
  p.factory = Marn_Generic::GetSetting("FACTORY_DEFAULT");
  p.service = false;
  p.sped_type = "01";
  Marn_Generic::TransactionScope tx("frm_DirectSell_QUENDA.VoqSave()");
  if (created) {
    const std::string pattern = disposable_pattern(conn);
    if (pattern.empty()) return QuendaOutcome::NoPattern;
    p.key = products::next_generated_product_key(conn, "##");
    std::string desc, alias;
    p.bar_code = stock::GetCode_Schema(pattern, desc, alias);
    p.family = custom_made_family();
    if (!input.cost_asked) p.buy_price = 0;
    insert_product(conn, p);
  } else {
    if (!update_product(conn, p))
      throw std::runtime_error(
          "O produto de encomenda não foi encontrado: outro usuário o excluiu.");
    // The cost is written and logged only where the form asked it; a hidden one stays.
    if (input.cost_asked) {
      write_cost(conn, p.key, p.buy_price);
      std::string source = "Tela de F6 - Cadastro de Produtos";
      products::Cls_Product().Gerar_Log_Custo_Reposicao(p.key, p.buy_price, source,
                                                        "frm_DirectSell_QUENDA.VoqSave()");
    }
  }
  write_quenda_fields(conn, p.key, input.extra);
  store_pictures(p.key, input.pictures);
  if (created && input.history > 0)
    insert_fiscal_history(conn, p.key, input.history, input.history_use);
  if (!input.supplier.empty()) {
    // The supplier is quoted at the product's cost, as any purchase quotation.
    const double cost = input.cost_asked ? p.buy_price : stored_buy_price(conn, p.key);
    replace_supplier(conn, p.key, input.supplier, cost, p.ipi, p.icms,
                     vb::Trim(input.supplier_reference), p.user);
  }
  tx.commit();
  input.fields.key = p.key;
  input.fields.bar_code = p.bar_code;
  return QuendaOutcome::Saved;
}

}  // namespace sales::direct_sale::quenda
