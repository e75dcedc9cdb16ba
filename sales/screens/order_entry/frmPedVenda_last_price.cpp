// What the customer paid for the product being entered the last time, on an order or on a
// budget as cboConsulta_Item chooses.
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

void frmPedVenda::cboConsulta_Item_Click() {
  for (ui::Panel* p : {&panHist_Emissao, &panHist_Documento, &panHist_Preco}) p->SetCaption("N/A");
  if (cboConsulta_Item.ListIndex() < 0) return;
  const std::string product = perProduto.Description().empty() ? std::string() : perProduto.Key();
  const std::string choice = vb::UCase(cboConsulta_Item.Text());
  int type = 0;
  if (choice == vb::UCase("Último Preço de Pedido")) type = oe::kOrder;
  if (choice == vb::UCase("Último Preço de Orçamento")) type = oe::kBudget;
  if (type == 0 || perCustomer.Code().empty()) return;
  const std::optional<oe::LastPrice> last = oe::last_price(type, customer_key(), product);
  if (!last) return;
  if (!last->date.is_null()) panHist_Emissao.SetCaption(vb::Format(last->date, "dd/MM/yyyy"));
  panHist_Documento.SetCaption(last->number);
  panHist_Preco.SetCaption(vb::Format(last->price, "#,###,##0.0000"));
}

}  // namespace sales
