// The item line being edited: its price, discount and total, and its taxes through a one-item
// unsaved document of the invoice model; the product's tax defaults; its stock.
#include <memory>

#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "stock/posting/Cls_Stock.h"

namespace sales {

namespace oe = order_entry;

namespace {

// Two decimals, halves away from zero, as the "Standard" format shows an amount.
double standard_round(double value) {
  // The amount goes out as the text a field would show and is read back from it, so a figure kept
  // in memory equals the one on the screen.
  return frmPedVenda::read_number(vb::Format(value, "Standard"));
}

// The unsaved document of the customer, movement type and one item; its taxes computed.
struct OneItemDocument {
  // The item is built on this document's Item_Document, so the document has to exist first; after
  // the calculation the figures are read back through the document's Item(1).
  fiscal::Cls_NotaFiscal doc;
  std::shared_ptr<fiscal::Cls_NotaFiscal_Item> item;
};

}  // namespace

// Mode 1 takes the price as typed and derives the discount; mode 2 takes the discount and derives
// the price. In another mode, or without a list price, both stay as passed in. Price comes first,
// because the total, the IPI and the model's run are all built on it.
ItemTaxes frmPedVenda::Calculate_Item_Taxes(int mode, double qty, double typed_price,
                                            double discount, double list_price, double ipi,
                                            double icms, double icms_base,
                                            const std::string& product_key) {
  ItemTaxes t;
  t.unit_price = typed_price;
  t.discount = discount;
  if (mode == 2 && list_price > 0) {
    // A list price of 200 with a discount of 10 gives 200 * 0.9 = 180.
    t.unit_price = list_price * (1 - discount / 100);
  } else if (mode == 1 && list_price > 0) {
    // A price of 150 against a list of 200 gives 100 - 75 = 25; a price of 250 gives -25, a
    // surcharge. A price of 0 counts as not yet entered and gives 0, not a discount of 100.
    t.discount = typed_price == 0 ? 0 : 100 - (typed_price * 100 / list_price);
  }
  // With 3 units at 180 the total is 540; an IPI of 10 adds 54, so total_taxes starts at 594. The
  // total is not rounded here.
  t.total = qty * t.unit_price;
  t.ipi_value = ipi / 100 * t.total;
  t.icms = icms;
  t.total_taxes = t.total + t.ipi_value;
  // Without a movement type the model has no rules to apply: the line keeps its own rates.
  if (movement_key().empty()) return t;
  // The pick's own run was given this line (product, parties, quantity and price; the model
  // takes the rates from its rules, not from the line): its figures are this line's.
  if (picked_run_ && picked_run_->product == product_key &&
      picked_run_->customer == customer_key() && picked_run_->movement == movement_key() &&
      picked_run_->site == site_code() && picked_run_->qty == qty &&
      picked_run_->unit == t.unit_price) {
    // The quantity and price above are compared exactly, so the smallest change in either leads to
    // a new run. The IPI is not part of the kept run: it comes from the rate passed in, on this
    // path and on the one below.
    t.st_base = picked_run_->st_base;
    t.st_value = picked_run_->st_value;
    t.mva = picked_run_->mva;
    t.icms = picked_run_->icms_out;
    t.total_taxes = t.total + t.ipi_value + t.st_value;
    return t;
  }
  // Counts real runs of the model; a line answered from the kept run returns before this.
  ++lItem_Model_Runs;

  const oe::CustomerFacts customer = entry_customer_facts();
  // Facts already read for the pick are used again; without them the product is read from the
  // store.
  const oe::ProductPickFacts* picked = picked_product(product_key);
  const oe::ProductFacts product = picked ? picked->facts : oe::product_facts(product_key);
  OneItemDocument d;
  d.doc.Pais_Destino(customer.coun);
  d.doc.Estado_Destino(customer.stat);
  d.doc.Moty_Pkey(movement_key());
  d.item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(d.doc.Item_Document());
  d.item->Prod_Pkey(product_key);
  d.item->Quantidade(vb::Currency::from_double(qty));
  d.item->Unitario(t.unit_price);
  d.item->ICMS_Aliquota(vb::Currency::from_double(icms));
  d.item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_double(icms_base));
  d.item->IPI_Aliquota(vb::Currency::from_double(ipi));
  d.item->Situacao_Tributaria_A(product.trib_a);
  d.doc.Add_Item(d.item);
  // All inputs must be set and the item added before this call, since the figures below are its
  // results.
  d.doc.CalculateBuffer(true, customer.final_consumer, customer_key(), {}, true, site_code());

  const auto& item = d.doc.Item(1);
  t.st_base = standard_round(item->ICMS_Valor_Base_Subst_Tributaria().to_double());
  // The FCP part passes through Currency, which holds four decimals, and the sum is rounded once:
  // 18.004 + 2.004 gives 20.01, where rounding each part first would give 20.00.
  const double fcp = vb::Currency::from_double(item->ICMS_vFCPST()).to_double();
  t.st_value = standard_round(item->ICMS_Valor_Subst_Tributaria().to_double() + fcp);
  t.mva = item->IVA_Aliquota().to_double();
  // The model's rate replaces the one passed in, so the caller can get back a different ICMS from
  // the one it sent.
  t.icms = item->ICMS_Aliquota().to_double();
  // Only the IPI and the ST are added on top of the goods: 540 + 54 + 20.01 = 614.01. The ICMS
  // rate adds nothing here.
  t.total_taxes = t.total + t.ipi_value + t.st_value;
  return t;
}

// Runs the model on one unit of the product, fills the tax fields from its answer, then resets
// price, discount and quantity and prices the new entry.
void frmPedVenda::Fill_Product_Taxes(const std::string& product_key) {
  const oe::ProductPickFacts* picked = picked_product(product_key);
  const oe::ProductFacts p = picked ? picked->facts : oe::product_facts(product_key);
  // An unknown product leaves every field as it was.
  if (!p.found) return;
  ++lItem_Model_Runs;
  const oe::CustomerFacts customer = entry_customer_facts();
  OneItemDocument d;
  d.doc.Moty_Pkey(movement_key());
  d.doc.Estado_Destino(customer.stat);
  d.doc.Pais_Destino(customer.coun);
  d.item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(d.doc.Item_Document());
  d.item->Prod_Pkey(product_key);
  // The product's own rates go in as input; what the fields show further down is what the item
  // holds after the calculation.
  d.item->ICMS_Aliquota(vb::Currency::from_double(p.icms));
  d.item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_double(p.icms_base));
  d.item->IPI_Aliquota(vb::Currency::from_double(p.ipi));
  d.item->ISS_Aliquota(vb::Currency::from_double(p.iss));
  d.item->Quantidade(vb::Currency::from_units(1));
  d.item->Unitario(read_number(txtProd_SellPrice.Text()));
  d.item->Situacao_Tributaria_A(p.trib_a);
  d.item->Situacao_Tributaria_B(p.trib_b);
  d.doc.Add_Item(d.item);
  d.doc.CalculateBuffer(true, customer.final_consumer, customer_key(), {}, true, site_code());

  const auto& item = d.doc.Item(1);
  // The run is stored together with the inputs it was made for, so that Calculate_Item_Taxes can
  // tell whether it fits a line. Its amounts are rounded the same way as there, so both paths give
  // equal figures.
  if (keep_picked_run_) {
    PickedModelRun run;
    run.product = product_key;
    run.customer = customer_key();
    run.movement = movement_key();
    run.site = site_code();
    run.qty = 1;
    // This is the price the field held during the run, before the product's price is written to it
    // below. If the two differ, the later pricing finds no match and runs the model again.
    run.unit = read_number(txtProd_SellPrice.Text());
    run.st_base = standard_round(item->ICMS_Valor_Base_Subst_Tributaria().to_double());
    const double fcp = vb::Currency::from_double(item->ICMS_vFCPST()).to_double();
    run.st_value = standard_round(item->ICMS_Valor_Subst_Tributaria().to_double() + fcp);
    run.mva = item->IVA_Aliquota().to_double();
    run.icms_out = item->ICMS_Aliquota().to_double();
    picked_run_ = run;
  }
  txtICMS.SetText(vb::Format(item->ICMS_Aliquota(), "Standard"));
  txtBaseICMS_Perc.SetText(vb::Format(item->ICMS_BaseCalculo_Aliquota(), "Standard"));
  txtIPI.SetText(vb::Format(item->IPI_Aliquota(), "Standard"));
  txtISS.SetText(vb::Format(item->ISS_Aliquota(), "Standard"));
  txtSit_Trib_A.SetText(item->Situacao_Tributaria_A());
  txtSit_Trib.SetText(item->Situacao_Tributaria_B());
  // The tags keep the codes as filled in, apart from the texts, which can change afterwards.
  txtSit_Trib_A.SetTag(txtSit_Trib_A.Text());
  txtSit_Trib.SetTag(txtSit_Trib.Text());
  txtPIS.SetText(vb::Format(item->PIS_Aliquota(), "Standard"));
  txtCOFINS.SetText(vb::Format(item->COFINS_Aliquota(), "Standard"));
  txtCST_IPI.SetText(item->CST_IPI());
  txtCST_PIS.SetText(item->CST_PIS());
  txtCST_Cofins.SetText(item->CST_COFINS());
  // The preview skips results of 0, so without this reset a product without ST would go on showing
  // the previous product's amounts.
  txtST_Base.SetText("0");
  txtST_Valor.SetText("0");
  txtST_MVA.SetText(vb::Format(item->IVA_Aliquota(), "Standard"));

  // The list price has to be in its caption before the entry is priced, because the discount is
  // worked out against it.
  panProd_Price.SetCaption(vb::Format(p.sell_price, "#,###,##0.0000"));
  txtProd_SellPrice.SetText(vb::Format(p.sell_price, sFormatoPreco));
  txtDiscount.SetText(vb::Format(0.0, "Standard"));
  txtQty.SetText("1");
  // Prices the entry from the fields just set; the call returns at once while a product pick is
  // still filling them. A product without a price is left for the user to price.
  if (p.sell_price > 0) txtProd_SellPrice_LostFocus();
}

void frmPedVenda::Show_Product_Stock() {
  // A negative index means that no warehouse is chosen. Without a warehouse or a product the stock
  // is not queried and both balances show zero, not those of the product before.
  const int w = cboAlmoxarifado.ListIndex();
  const std::string warehouse = w < 0 ? std::string() : cboAlmoxarifado.ItemKey(w);
  const std::string product = entry_product_key(perProduto.Code());
  double reserved = 0, actual = 0;
  if (!warehouse.empty() && !product.empty()) {
    const stock::Cls_Stock::LockAndActual q =
        stock::Cls_Stock().GetLock_And_Actual_Qty(product, "", warehouse);
    reserved = q.lock;
    actual = q.actual;
  }
  txtSaldo_Reservado.SetText(vb::Format(reserved, "Standard"));
  txtSaldo_Atual.SetText(vb::Format(actual, "Standard"));
}

}  // namespace sales
