#include "sales/direct_sale/direct_sale_save.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/pricing/product_keys.h"
#include "products/store/product_tab_store.h"
#include "stock/codes/code_pattern.h"

namespace sales::direct_sale {

std::string key_prefix() {
  const std::string prefix =
      vb::Trim(vb::Left(Marn_Generic::GetSetting("ERP_PRDESCTV_KEY_PREFIX"), 2));
  return prefix.size() == 2 ? prefix : "##";
}

namespace {

// The family of new products: one installation's fixed family, else the setting, else the
// direct-sale family every other area recognises.
std::string family() {
  if (Session().Database == "CORVISH") return "01030101";
  const std::string setting = Marn_Generic::GetSetting("PROD_DESCARTAVEL_FAL3");
  return setting.empty() ? kFamilyL3 : setting;
}

}  // namespace

void store_pictures(const std::string& key, const std::array<std::string, 2>& pictures) {
  db::Connection& conn = Session().Connection();
  for (int i = 0; i < 2; ++i) {
    const std::string& change = pictures[i];
    if (change == "EXCLUIR") {
      products::write_picture(conn, key, i, std::nullopt);
    } else if (db::Value bytes; !change.empty() && Marn_Generic::FileToField(bytes, change)) {
      products::write_picture(conn, key, i, bytes.as_bytes());
    }
  }
}

SaveOutcome save_direct_sale(DirectSaleInput& input) {
  db::Connection& conn = Session().Connection();
  ProductFields p = input.fields;
  const bool created = p.key.empty();
  p.user = Session().UserKey;
  p.company = Session().CompanyCode;
  Marn_Generic::TransactionScope tx("frm_DirectSell.VoqSave()");
  if (created) {
    p.key = products::next_generated_product_key(conn, key_prefix());
    if (input.manual_code) {
      // Two workstations typing the same code: the second waits and then sees the first.
      core::lock_numbering(conn, "Product/prod_bar__code");
      p.bar_code = vb::Trim(p.bar_code);
      if (code_taken(conn, p.bar_code, p.key)) return SaveOutcome::DuplicateCode;
    } else {
      std::string desc, alias;
      p.bar_code = stock::GetCode_Schema(input.pattern, desc, alias);
    }
    p.family = family();
    insert_product(conn, p);
  } else if (!update_product(conn, p)) {
    throw std::runtime_error("O produto descartável não foi encontrado: outro usuário o excluiu.");
  }
  products::Cls_Product product;
  std::string source = "Tela Produto Descartável";
  // A change does not show the cost: only a new product logs the one typed.
  if (created)
    product.Gerar_Log_Custo_Reposicao(p.key, p.buy_price, source, "frm_DirectSell.VoqSave()");
  product.Gerar_Log_Preco_Venda(p.key, p.sell_price, 1, source, "frm_DirectSell.VoqSave()");
  store_pictures(p.key, input.pictures);
  if (created && input.history > 0)
    insert_fiscal_history(conn, p.key, input.history, input.history_use);
  if (!input.supplier.empty()) {
    const double cost = created ? p.buy_price : stored_buy_price(conn, p.key);
    replace_supplier(conn, p.key, input.supplier, cost, p.ipi, p.icms,
                     vb::Trim(input.supplier_reference), p.user);
  }
  tx.commit();
  input.fields.key = p.key;
  input.fields.bar_code = p.bar_code;
  return SaveOutcome::Saved;
}

}  // namespace sales::direct_sale
