// Duplicating a budget or an order on the firm's form: the standard copy, refused while the
// user's budgets wait for an overdue follow-up when the firm blocks new budgets for it; and, in
// the firm's main database, a budget's made-to-order products ("PV-" codes) copied into
// products of their own so the new budget's changes never reach the old one's items.
#include <exception>
#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "custom/quenda/quenda_order_store.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "purchasing/quotations/quotation_store.h"
#include "sales/direct_sale/quenda_store.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "stock/codes/code_pattern.h"

namespace custom {

using sales::item_col;
namespace cells = sales::order_entry::cells;

namespace {

// A product made to order for one budget: a "PV-" code outside the two families whose
// products the firm keeps shared.
bool made_to_order(const quenda::store::ProductCodeFamily& p) {
  return vb::Left(p.code, 3) == "PV-" && p.family != "01440101" && p.family != "01570101";
}

}  // namespace

void frmPedVenda_Quenda::cmdDuplicar_Quenda_Click() {
  if (Marn_Generic::GetSetting("SEBU_BLOCK_NOVO_DT_PROX_ACAO") == "1" &&
      !sales::frmFluxoVendas_New::Verifica_Proxima_Acao())
    return;
  cmdDuplicar_Click();
  // The standard copy disables the button once the user confirmed it.
  if (cmdDuplicar.Enabled()) return;
  if (vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI" && TipoDocumento() == 1)
    Copy_Made_To_Order_Products();
}

void frmPedVenda_Quenda::Copy_Made_To_Order_Products() {
  struct Copy {
    ui::ReportRecord* row;
    std::string source, key, code;
  };
  std::vector<Copy> copies;
  for (ui::ReportRecord* r : item_rows_in_order()) {
    const std::string product = vb::Trim(cells::text(*r, item_col::ProdKey));
    const auto facts = quenda::store::product_code_family(product);
    if (facts && made_to_order(*facts)) copies.push_back({r, product, {}, {}});
  }
  if (copies.empty()) return;
  db::Connection& conn = Session().Connection();
  const std::string pattern = sales::direct_sale::quenda::disposable_pattern(conn);
  if (pattern.empty()) {
    ui::MsgBox(
        "Os produtos de encomenda dos itens não foram duplicados: nenhum padrão de código está "
        "marcado para produtos de encomenda.",
        ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  const std::string family = vb::Trim(Marn_Generic::GetSetting("PROD_DESCARTAVEL_FAL3"));
  // Every product of the budget is copied, or none: the messages wait for the end.
  std::string failure;
  {
    ui::BusyPointer busy;
    Marn_Generic::BeginWork("Duplicando os itens de encomenda em novos itens PD");
    try {
      Marn_Generic::TransactionScope tx(conn, "frmPedVenda_Quenda.cmdDuplicar_Click()");
      products::Cls_Product product;
      for (Copy& c : copies) {
        c.key = product.Create_Made_To_Order_Copy(
            c.source,
            [&pattern] {
              std::string description, alias;
              return stock::GetCode_Schema(pattern, description, alias);
            },
            family, c.code);
        for (const std::string& quotation :
             purchasing::quotations::store::keys_of_product(conn, c.source)) {
          const auto q = purchasing::quotations::store::load(conn, quotation);
          if (!q) continue;
          purchasing::quotations::store::QuotationFields f;
          f.date = q->date;
          f.product = c.key;
          f.supplier = vb::Trim(q->supplier);
          f.unit_price = q->unit_price;
          f.net_price = q->net_price;
          f.ipi = q->ipi;
          f.icms = q->icms;
          f.quantity = q->quantity;
          f.delivery_days = q->delivery_days;
          f.preferred = q->preferred;
          f.user = Session().UserKey;
          std::string key;
          purchasing::quotations::store::save(conn, key, f);
        }
      }
      tx.commit();
    } catch (const std::exception& e) {
      failure = e.what();
    }
    Marn_Generic::EndWork();
  }
  if (!failure.empty()) {
    ui::MsgBox(
        "Os produtos de encomenda dos itens não foram duplicados; os itens continuam com "
        "os produtos do documento original.\r\n\r\n" +
            failure,
        ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  for (const Copy& c : copies) {
    cells::set_cell(*c.row, item_col::ProdKey, c.key);
    cells::set_cell(*c.row, item_col::Codigo, c.code);
  }
  rptItens.Populate();
}

}  // namespace custom
