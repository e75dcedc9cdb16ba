/*
 * Decides from the product's family, the movement type and the branch's stock whether an order
 * item can be served, and which warehouse to propose. The checks run in a fixed order and the
 * first that applies returns, so the stock queries run only for ordinary items.
 * install_sale_warehouse_choice has to run before the sales code can reach this choice through its
 * hook.
 */
#include "custom/specific/sale_warehouse_choice.h"

#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "custom/specific/sale_warehouse_store.h"
#include "platform/vb/strings.h"

namespace custom::mod_Personalizacoes {
namespace {

namespace store = sale_warehouse_store;

// The assistance warehouse (products waiting to go back to their supplier) and the one whose
// stock is not for sale: neither counts in the total.
const std::vector<std::string> kNotCounted = {"DCDCDCDC-DCDC-DCDC-DCDC-DCDCDCDCDCDC",
                                              "AAAAAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA"};

}  // namespace

sales::SaleWarehouseChoice Escolher_Almoxarifado_Venda(const std::string& movement_key,
                                                       const std::string& product_key,
                                                       double quantity) {
  sales::SaleWarehouseChoice choice;
  if (quantity < 0) return choice;
  db::Connection& conn = Session().Connection();
  const std::string disposable = vb::Trim(Marn_Generic::GetSetting("PROD_DESCARTAVEL_FAL3"));
  // product_family returns an empty text for a product without a family, so an empty setting would
  // match all of those; the first test prevents it.
  if (!disposable.empty() &&
      vb::UCase(store::product_family(conn, product_key)) == vb::UCase(disposable)) {
    choice.warehouse = kDisposableWarehouse;
    choice.count = 1;
    return choice;
  }
  if (movement_key == "010093" || movement_key == "010094") return choice;
  const SessionContext& s = Session();
  const double total = Marn_Generic::SqlNumberValue(
      db::Value(store::available(conn, product_key, s.CompanyCode, s.BranchCode, kNotCounted)), 2);
  if (total < quantity) {
    choice.available = false;
    return choice;
  }
  const std::vector<std::string> warehouses =
      store::selling_warehouses(conn, product_key, s.CompanyCode, s.BranchCode);
  // The total may be spread out: with 6 and 5 in stock, a quantity of 10 passes although the first
  // warehouse cannot cover it alone.
  if (!warehouses.empty()) {
    choice.warehouse = warehouses.front();
    choice.count = static_cast<int>(warehouses.size());
  }
  return choice;
}

}  // namespace custom::mod_Personalizacoes

namespace custom {

void install_sale_warehouse_choice() {
  sales::sale_warehouse_chooser() = mod_Personalizacoes::Escolher_Almoxarifado_Venda;
}

}  // namespace custom
