/*
 * Each call runs on the session's connection and leaves the work to the product, technical sheet
 * and confection stores, so neither class holds state of its own. The two unit costs come from
 * different product models and are worked out separately.
 */
#include "production/confection/Cls_Product_Mount.h"

#include "core/session/session_context.h"
#include "production/confection/confection_store.h"
#include "products/store/product_sheets.h"
#include "products/technical_sheet/sheet_store.h"

namespace production::confection {

std::string Cls_Product_Mount::Generate_Prmo(bool use_child) {
  return products::technical_sheet::generate_header(Session().Connection(), use_child);
}

vb::Currency Cls_Product_Mount::GetCust(const std::string& product) {
  const products::SheetCosts costs = products::mount_costs(Session().Connection(), {product});
  // The cost map is looked up by the folded key, not by the text passed in; a product absent from
  // it costs zero.
  const auto it = costs.find(products::fold_key(product));
  return it == costs.end() ? vb::Currency() : it->second;
}

void Cls_Product_Mount::Registrar_Historico_Ficha_Tecnica(const std::string& product,
                                                          const std::string& item) {
  products::technical_sheet::record_order_item_sheet(Session().Connection(), product, item);
}

vb::Currency Cls_Product_Confection::GetCust(const std::string& product) {
  return older_composition_cost(Session().Connection(), product);
}

}  // namespace production::confection
