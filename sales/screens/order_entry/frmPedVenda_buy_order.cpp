// A new sales order filled from another branch's purchase order: the buying branch becomes the
// customer (by its CNPJ), each item still to deliver becomes a line priced from this database
// (list 4, else the purchase price), and the document is recomputed. The buying database is
// read through the connection the caller opened to it.
#include "core/data/marn_generic_work.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/buy_order_source_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

namespace {

// The movement type an installation sells to its own branches with; empty for the others.
std::string branch_sale_movement(const std::string& database) {
  const std::string name = vb::UCase(vb::Trim(database));
  if (name == "VADUVORA" || name == "ZAZURIZ") return "010036";
  if (name == "VIDUDA") return "010078";
  return {};
}

}  // namespace

void frmPedVenda::VoqLoad_From_Buy_Order(db::Connection& buying, const std::string& database,
                                         const std::string& buy_order_key) {
  Marn_Generic::BeginWork("Auarde...");
  const std::string movement = branch_sale_movement(database);
  if (!movement.empty()) {
    for (int i = 0; i < cboTipoMovimento.ListCount(); ++i) {
      if (Session().CompanyCode + vb::Left(cboTipoMovimento.List(i), 4) == movement) {
        cboTipoMovimento.SetListIndex(i);
        break;
      }
    }
  }
  const std::string customer =
      oe::customer_of_cnpj(oe::buying_branch_cnpj(buying, Session().SiteCode));
  perCustomer.SetCode(customer.size() > 2 ? customer.substr(2) : std::string());
  perCustomer.RaiseLookup(ui::kLookupCode);

  const int warehouse = cboAlmoxarifado.ListIndex();
  const std::string warehouse_key =
      warehouse < 0 ? std::string() : cboAlmoxarifado.ItemKey(warehouse);
  for (const oe::BuyOrderLine& b : oe::open_buy_order_lines(buying, buy_order_key)) {
    if (vb::Trim(txtOrcamento_Referente.Text()).empty()) {
      txtOrcamento_Referente.SetText(vb::Trim("PEDIDO: " + b.customer_order + " | CLIENTE: " +
                                              b.customer_code + " - " + b.customer_alias));
    }
    const oe::BranchSaleProduct product = oe::product_for_branch_sale(b.product_code);
    if (product.key.empty()) continue;
    double price = read_number(db::Value(product.list4).text_or_empty());
    if (price <= 0) price = read_number(db::Value(product.purchase).text_or_empty());
    ItemLine l;
    l.code = vb::UCase(b.product_code);
    l.description = b.product_desc;
    l.qty = read_number(db::Value(b.remaining).text_or_empty());
    l.unit_price = l.list_price = price;
    l.total = l.total_taxes = l.qty * price;
    l.delivery_date = b.delivery;
    l.customer_order = b.order_number;
    l.item_pc = vb::Format(vb::Val(b.sequence), "0");
    if (!b.order_number.empty())
      l.memo = "PV: " + b.order_number + " | " + b.customer_code + " - " + b.customer_alias;
    l.product_key = product.key;
    l.price_list = 1;
    l.warehouse_key = warehouse_key;
    Add_Item_Row(l);
  }
  CalculaTotais(true);
  refresh_memo_texts();
  Marn_Generic::EndWork();
}

}  // namespace sales
