// Lines at the customer's contract prices: the dialog lists every product priced for the
// customer, and each row given a quantity becomes a line of list 0 taxed like a typed one.
#include "core/data/marn_generic_work.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "sales/order_entry/store/import_store.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Preco_Contrato.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

// Builds item lines straight from the rows of a modal dialog, without passing through the item
// entry fields. It needs a customer first, because the dialog is loaded by customer key, and it
// stops if the dialog does not report success. Each accepted row has its taxes calculated and is
// added to the grid, and the document totals are recomputed once after the loop.
void frmPedVenda::mnuImportar_Preco_Contrato_Click() {
  if (perCustomer.Description().empty()) {
    ui::MsgBox("É necessário selecionar o cliente primeiro.", ui::vbOKOnly | ui::vbExclamation,
               kTitle);
    return;
  }
  frmPedVenda_Preco_Contrato dialog;
  dialog.VoqLoad(customer_key());
  dialog.ShowModal();
  if (!dialog.Success()) return;
  Marn_Generic::BusyWork busy("Adicionando itens...");
  const int w = cboAlmoxarifado.ListIndex();
  const vb::DateTime now = vb::Now();
  const ui::ReportRows& rows = dialog.rptMateriais.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* r = rows.Row(i).Record();
    // Rows without a record, or with a quantity of zero or less, add no line.
    if (r == nullptr || number(*r, contract_col::Quantidade) <= 0) continue;
    // These values are shared by the form, so they are zeroed to keep one row's figures out of the
    // next.
    for (double& j : dJoke_Numeric) j = 0;
    const std::string product = text(*r, contract_col::ProdKey);
    // A product that is not found still becomes a line, with the default values of ImportProduct
    // as its tax rates.
    const oe::ImportProduct p = oe::import_product(product).value_or(oe::ImportProduct{});
    ItemLine l;
    l.product_key = product;
    l.code = text(*r, contract_col::Codigo);
    l.description = text(*r, contract_col::Descricao);
    l.qty = number(*r, contract_col::Quantidade);
    l.unit_price = l.list_price = number(*r, contract_col::Preco);
    const ItemTaxes t = Calculate_Item_Taxes(1, l.qty, l.unit_price, 0, l.list_price, p.ipi, p.icms,
                                             p.icms_base, product);
    l.total = l.qty * l.unit_price;
    l.total_taxes = t.total_taxes;
    l.icms = t.icms;
    l.icms_base = p.icms_base;
    l.ipi = p.ipi;
    l.mva = t.mva;
    l.st_base = t.st_base;
    l.st_value = t.st_value;
    // A row without a delivery date is due now, which makes its delivery days 0.
    const vb::Variant& delivery = value(*r, contract_col::Entrega);
    l.delivery_date = delivery.is_empty() || delivery.is_null() ? now : delivery.to_date();
    l.delivery_days = static_cast<int>(vb::DateDiff("d", now, l.delivery_date));
    l.item_pc = "0";
    l.price_list = 0;
    // With no warehouse selected the line keeps its default key.
    if (w >= 0) l.warehouse_key = cboAlmoxarifado.ItemKey(w);
    Add_Item_Row(l);
  }
  CalculaTotais(true);
}

}  // namespace sales
