// A composed product turned into one line per component of its technical sheet (or, for a
// packaging, into one line of the product times its packaging multiple). The lines of one
// explosion share a kit key and keep the exploded product and quantity.
#include <memory>

#include "core/data/marn_generic_sql.h"
#include "core/forms/mod_general_trevandolio_forms_data.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/order_entry/store/packaging_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

// The value is written as text with two decimals and read back by Val, which expects the point as
// decimal mark whatever the regional settings.
double two_decimals(double value) { return vb::Val(Marn_Generic::SqlNumber(db::Value(value), 2)); }

}  // namespace

// Lists 1 to 10 are read from the product's numbered prices, and another number is looked up as a
// named list. The numbered price is returned as stored, without being cut to two decimals.
double frmPedVenda::component_price(const std::string& product, int list) {
  double price = list >= 1 && list <= 10 ? oe::product_list_price(product, list)
                                         : two_decimals(oe::named_list_price(product, list));
  // A contract price of this customer wins over either list, even when it is higher; 0 means there
  // is none and the list price stands.
  const double contract = oe::contract_price(product, customer_key());
  if (contract > 0) price = two_decimals(contract);
  return price;
}

// Mode 0 explodes the technical sheet, mode 1 makes the single packaging line. A row of 0 or more
// asks for the focused line to be replaced, so the caller must pass the row that has the focus; a
// negative row just adds lines.
void frmPedVenda::Explode_Product_Mount(int row, const std::string& product_key, int list,
                                        double qty, const vb::Variant& delivery,
                                        bool price_from_parent, int mode) {
  ui::BusyPointer busy;
  std::vector<Cls_Boom_List> components;
  const double read_multiple = oe::packaging_multiple(product_key);
  if (mode == 0) {
    // A product without a packaging multiple counts as 1: a quantity of 3 explodes 3 units, and
    // with a multiple of 12 it explodes 36.
    const double multiple = read_multiple > 0 ? read_multiple : 1;
    mod_General_Trevandolio::ExplodeProductKit(components, product_key, "", multiple * qty, 1, "",
                                               false);
  } else if (mode == 1) {
    Cls_Boom_List one;
    one.Prod_Pkey = product_key;
    one.Qtde = read_multiple * qty;
    components.push_back(one);
  }
  // This comes before the selected line is removed, so a failed explosion leaves the document as
  // it was. A mode other than 0 or 1 also ends here.
  if (components.empty()) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Falha na Explosão!",
                             "Não foi possível determinar os itens que compõem este produto. "
                             "Verifique a ficha técnica do mesmo e tente novamente.",
                             "", kTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconError, 0);
    return;
  }
  const oe::CustomerFacts customer = oe::customer_facts(customer_key());
  // One key is drawn before the loop, so that all the lines of this explosion carry it.
  const std::string kit_key = oe::new_keys(1).front();
  if (row >= 0) {
    if (ui::ReportRow* focused = rptItens.FocusedRow(); focused && focused->Record()) {
      // From here on the old line's record is gone; what is needed from it must already have come
      // in through the parameters.
      rptItens.Records().RemoveAt(focused->Record()->Index());
      rptItens.Populate();
    }
  }
  // With price_from_parent each line takes the exploded product's own price, looked up once;
  // otherwise each component is priced in the loop.
  const double parent_price = price_from_parent ? component_price(product_key, list) : 0;
  const int w = cboAlmoxarifado.ListIndex();
  for (const Cls_Boom_List& c : components) {
    const oe::ProductFacts p = oe::product_facts(c.Prod_Pkey);
    // A component whose product is not found gives no line, and the rest go on.
    if (!p.found) continue;
    const double unit = price_from_parent ? parent_price : component_price(c.Prod_Pkey, list);
    // Rounded before use, so the model and the line work on the same quantity.
    const double line_qty = two_decimals(c.Qtde);
    // Each component gets its own one-item document, so its taxes do not depend on the other
    // components.
    fiscal::Cls_NotaFiscal doc;
    doc.Moty_Pkey(movement_key());
    doc.Estado_Destino(customer.stat);
    doc.Pais_Destino(customer.coun);
    auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
    item->Prod_Pkey(c.Prod_Pkey);
    item->ICMS_Aliquota(vb::Currency::from_double(p.icms));
    item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_double(p.icms_base));
    item->IPI_Aliquota(vb::Currency::from_double(p.ipi));
    item->ISS_Aliquota(vb::Currency::from_double(p.iss));
    item->Quantidade(vb::Currency::from_double(line_qty));
    item->Unitario(vb::Currency::from_double(unit).to_double());
    item->Situacao_Tributaria_A(p.trib_a);
    item->Situacao_Tributaria_B(p.trib_b);
    doc.Add_Item(item);
    // Without a movement type the model has no rules to apply, and the line is filled from the
    // item as it was set above, with the product's own rates.
    if (!movement_key().empty())
      doc.CalculateBuffer(true, customer.final_consumer, customer_key(), {}, true, site_code());
    const auto& taxed = doc.Item(1);
    ItemLine l;
    l.code = p.bar_code;
    l.description = p.desc;
    l.product_key = c.Prod_Pkey;
    l.qty = line_qty;
    // The list price equals the unit price, so an exploded line starts without a discount.
    l.list_price = l.unit_price = two_decimals(unit);
    // The total uses the price before rounding: 10 units at 1.254 give 12.54, although the line
    // shows 1.25 as its unit price.
    l.total = two_decimals(unit * line_qty);
    l.icms = taxed->ICMS_Aliquota().to_double();
    l.icms_base = two_decimals(taxed->ICMS_BaseCalculo_Aliquota().to_double());
    l.mva = taxed->IVA_Aliquota().to_double();
    l.st_base = taxed->ICMS_Valor_Base_Subst_Tributaria().to_double();
    // The ST amount includes the FCP part, as in the entry's own calculation; both are added as
    // Currency.
    l.st_value =
        (taxed->ICMS_Valor_Subst_Tributaria() + vb::Currency::from_double(taxed->ICMS_vFCPST()))
            .to_double();
    l.ipi = two_decimals(taxed->IPI_Aliquota().to_double());
    l.total_taxes = two_decimals((taxed->Total_Produto() + taxed->IPI_Valor()).to_double());
    // A delivery date belongs to document type 2. An empty or null one is not converted, and the
    // line stays without a date.
    if (lTipoDocumento == 2 && !delivery.is_empty() && !delivery.is_null())
      l.delivery_date = delivery.to_date();
    l.item_pc = "0";
    l.price_list = list;
    if (w >= 0) l.warehouse_key = cboAlmoxarifado.ItemKey(w);
    l.kit_product = product_key;
    l.kit_key = kit_key;
    // This is the quantity that was asked for, before the packaging multiple: 3 packages of 12
    // keep 3 here while the packaging line carries 36.
    l.kit_qty = qty;
    Add_Item_Row(l);
  }
  // Totals and memo texts are refreshed once, after the last line is in, not for each component.
  CalculaTotais(true);
  refresh_memo_texts();
  // The packaging mode ends without a message.
  if (mode == 0)
    Voq_Proc::ShowTaskDialog(
        &tskDialog, "Explosão de Estrutura!", "Estrutura explodida com sucesso!", "", kTitle,
        Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation, 0);
}

// The selected line's product exploded in its place, once the user confirms.
void frmPedVenda::cmdExplodir_Click() {
  // Both the row and its record can be missing, for instance when nothing has the focus, so each
  // is tested before use.
  ui::ReportRow* row = rptItens.FocusedRow();
  ui::ReportRecord* r = row == nullptr ? nullptr : row->Record();
  if (r == nullptr) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Item não selecionado", "Selecione um item primeiro.", "",
                             kTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    return;
  }
  // Copies: the explosion removes this line.
  const std::string product = vb::Trim(text(*r, item_col::ProdKey));
  // Checked before the question, so the user is not asked to confirm an explosion that cannot be
  // done.
  if (!oe::has_structure(product)) {
    ui::MsgBox("O item selecionado não possui ficha técnica para explosão.",
               ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  if (ui::MsgBox("Confirma explosão da estrutura?", ui::vbYesNo | ui::vbQuestion, kTitle) !=
      ui::vbYes)
    return;
  const vb::Variant delivery = value(*r, item_col::Entrega);
  // The index comes from the focused row, as the replacement requires. The components are priced
  // one by one from the line's own price list, and the line's quantity is what gets exploded.
  Explode_Product_Mount(r->Index(), product,
                        static_cast<int>(vb::Val(text(*r, item_col::ListaPreco))),
                        number(*r, item_col::Qtde), delivery, false, 0);
}

}  // namespace sales
