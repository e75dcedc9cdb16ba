// The item dialog's product: clearing it, finding it, the product fill (rates, codes and CFOP
// from a one-item invoice-model document, NCM, price list and price), the price-list choice,
// the tax recomputation when a field is left, the average cost and the customer's order
// reference copied from the last listed item.
#include <memory>

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/manual_dialogs/item/item_dialog_store.h"
#include "invoicing/screens/manual_dialogs/item/frmManual_Document_Add.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_fields.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing {

using namespace manual::item_dialog;
using manual::kDocAtendido;
using manual::kItemPed;

namespace {

// The invoice model returns some values as Currency and others as double. The two overloads let
// the long copy lists below treat them alike.
void show(ui::NumericEdit& field, vb::Currency value) { field.SetValue(value.to_double()); }
void show(ui::NumericEdit& field, double value) { field.SetValue(value); }

// Computes the one-item document; an unknown movement type leaves the item as it was given.
void compute(fiscal::Cls_NotaFiscal& doc, bool readjust_icms, bool non_contributor,
             const std::string& recipient, const std::string& branch) {
  // Only the unknown movement type is absorbed, and the caller then reads back the item with the
  // values it had put in. Any other error is rethrown unchanged.
  try {
    doc.CalculateBuffer(readjust_icms, non_contributor, recipient, vb::Currency(), true, branch);
  } catch (const vb::RuntimeError& e) {
    if (e.number() != fiscal::Cls_NotaFiscal::kErroTipoMovimento) throw;
  }
}

}  // namespace

// Blank for a supplier, so that product_fill looks up no customer terms for it. The opener must be
// set, as there is no null test here.
std::string frmManual_Document_Add::customer_key() const {
  return opener_->optFornecedor.Value() ? std::string() : opener_->recipient_key();
}

// Relies on final_consumer_, which Preencher_Produto reads with the product. A recompute is
// therefore right only after a product fill for the same recipient.
bool frmManual_Document_Add::non_contributor() const {
  return !opener_->optFornecedor.Value() && final_consumer_;
}

// Returns the dialog to the state before a product is chosen, including the computed DIFAL fields
// the user cannot edit. The bound quality report is left alone.
void frmManual_Document_Add::perItem_Reset() {
  for (ui::TextBox* t :
       {&txtDesc_NF, &txtDesc_Tecn, &txtCFOP, &txtSit_Trib_A, &txtSit_Trib, &txtCSOSN, &txtCST_IPI,
        &txtCENQU_IPI, &txtCST_PIS, &txtCST_Cofins, &txtPedidoCliente, &txtNumeroItem_PC})
    t->SetText("");
  Voq_Proc::SetMaskText(mskClass_Fiscal);
  for (ui::NumericEdit* n : {&txtQty,
                             &txtDiscount,
                             &txtICMS,
                             &txtBaseICMS_Perc,
                             &txtIPI,
                             &txtISS,
                             &txtPIS,
                             &txtCOFINS,
                             &txtProd_SellPrice,
                             &txtST_MVA,
                             &txtST_Base,
                             &txtST_Valor,
                             &txtII_Base_Calculo,
                             &txtII_Desp_Aduaneiras,
                             &txtII_IOF,
                             &txtII_Valor,
                             &txtII_Valor_Aduaneiro,
                             &txtICMS_Valor_Base,
                             &txtICMS_Valor,
                             &txtIPI_Valor_Base,
                             &txtIPI_Valor,
                             &txtPIS_Valor_Base,
                             &txtPIS_Valor,
                             &txtCOFINS_Valor_Base,
                             &txtCOFINS_Valor,
                             &txtDIFAL_vBCUFDest,
                             &txtDIFAL_pFCPUFDest,
                             &txtDIFAL_pICMSUFDest,
                             &txtDIFAL_pICMSInter,
                             &txtDIFAL_pICMSInterPart,
                             &txtDIFAL_vFCPUFDest,
                             &txtDIFAL_vICMSUFDest,
                             &txtDIFAL_vICMSUFRemet})
    n->SetValue(0);
  panProd_Price.SetCaption(vb::Format(0.0, kPriceFormat));
  // The import data held by the window belongs to the product being cleared and would otherwise go
  // with the next one. The null test allows a reset before any window is set.
  if (opener_ != nullptr) opener_->mvarDI_Atual.reset();
  cmdSalvar.SetEnabled(false);
  // Puts back the movement type's stock choice, which the user may have changed for the previous
  // product.
  Stock_Rules(moves_stock_, stock_choice_);
}

// Answers through key and found. The search mode starts from a picked key and derives the code;
// the code mode starts from the typed code and derives the key. Both end with the code in perItem,
// which the fill needs because cboPreco_Click looks the product up by it.
void frmManual_Document_Add::perItem_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    const std::string picked = subforms::item::pick_item_product();
    // An empty pick returns with key, found and the fields untouched, so the product already on
    // screen stays.
    if (picked.empty()) return;
    perItem.SetCode(product_code(picked));
    const std::optional<ProductByCode> p = product_by_code(perItem.Code());
    txtDesc_NF.SetText(p ? p->description : std::string());
    key = picked;
  } else if (mode == ui::kLookupCode) {
    const std::optional<ProductByCode> p = product_by_code(perItem.Code());
    txtDesc_NF.SetText(p ? p->description : std::string());
    key = p ? p->key : std::string();
  } else {
    return;
  }
  // The description decides, not the key: a product whose description is blank counts as not
  // found, and the focus goes back to the field.
  found = !vb::Trim(txtDesc_NF.Text()).empty();
  perItem.SetDescription(txtDesc_NF.Text());
  if (!found) {
    Voq_Proc::SafeSetFocus(&perItem);
    return;
  }
  Preencher_Produto(key);
}

// Lets the invoice model settle rates, codes and CFOP for the product, then picks a price list and
// starts with quantity 1 and no discount. It fills rates but no tax amounts; those come from
// Calcular_Impostos.
void frmManual_Document_Add::Preencher_Produto(const std::string& key) {
  cmdSalvar.SetEnabled(true);
  const std::optional<ProductFill> p = product_fill(key, customer_key());
  if (!p) return;
  // Must be stored before compute(), since non_contributor() reads it for that call.
  final_consumer_ = p->final_consumer;
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(opener_->moviment_type_key());
  doc.Estado_Destino(opener_->cboDeli_Stat.Text());
  doc.Pais_Destino(vb::Trim(opener_->txtDeli_Country.Text()));
  auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  item->Prod_Pkey(key);
  item->ICMS_Aliquota(cut2(p->icms));
  item->ICMS_BaseCalculo_Aliquota(cut2(p->icms_base));
  item->IPI_Aliquota(cut2(p->ipi));
  item->ISS_Aliquota(cut2(p->iss));
  // One unit is enough, as only rates, codes and the CFOP are read back, never amounts.
  item->Quantidade(vb::Currency::from_units(1));
  item->Unitario(cut2(txtProd_SellPrice).to_double());
  item->Situacao_Tributaria_A(p->origin);
  item->Situacao_Tributaria_B(p->situation);
  doc.Add_Item(item);
  compute(doc, true, non_contributor(), opener_->recipient_key(), opener_->branch_code());
  fiscal::Cls_NotaFiscal_Item& t = *doc.Item(1);
  // Everything shown comes from the calculated item and not from the register values in p, because
  // the calculation may have adjusted them.
  show(txtICMS, t.ICMS_Aliquota());
  show(txtBaseICMS_Perc, t.ICMS_BaseCalculo_Aliquota());
  show(txtIPI, t.IPI_Aliquota());
  show(txtISS, t.ISS_Aliquota());
  txtSit_Trib_A.SetText(t.Situacao_Tributaria_A());
  txtSit_Trib.SetText(t.Situacao_Tributaria_B());
  // The tags keep the codes as filled, while the texts beside them can be edited.
  txtSit_Trib_A.SetTag(txtSit_Trib_A.Text());
  txtSit_Trib.SetTag(txtSit_Trib.Text());
  txtCSOSN.SetText(t.CSOSN());
  txtCFOP.SetText(t.CFOP());
  show(txtPIS, t.PIS_Aliquota());
  show(txtCOFINS, t.COFINS_Aliquota());
  txtCST_IPI.SetText(t.CST_IPI());
  txtCENQU_IPI.SetText(t.CENQ_IPI());
  txtCST_PIS.SetText(t.CST_PIS());
  txtCST_Cofins.SetText(t.CST_COFINS());
  // The previous product's ST amounts must not stay beside the new product's MVA.
  txtST_Base.SetValue(0);
  txtST_Valor.SetValue(0);
  show(txtST_MVA, t.IVA_Aliquota());
  // A service has no NCM; a blank register NCM is left out of an NF-e.
  if (p->service)
    Voq_Proc::SetMaskText(mskClass_Fiscal, "0000.00.00");
  else if (Marn_Generic::OnlyDigits(db::Value(p->ncm)) != "00000000" ||
           opener_->series_model() != "55")
    Voq_Proc::SetMaskText(mskClass_Fiscal, p->ncm);
  else
    Voq_Proc::SetMaskText(mskClass_Fiscal);
  // Taken after the mask is applied, so the tag matches the field's own formatted text and an
  // untouched NCM compares equal.
  mskClass_Fiscal.SetTag(mskClass_Fiscal.Text());
  // The contract price first, else the customer's default list, else the first list.
  const int contract = kPriceLists;
  // The contract entry sits right after the price lists, so its index is kPriceLists; -1 means no
  // list has been chosen yet.
  int list = cut2(p->contract_price) > vb::Currency() ? contract : -1;
  if (list < 0) {
    // The register counts lists from 1: a default of 3 selects index 2. Zero, or a number beyond
    // kPriceLists, falls back to the first list.
    const long n = static_cast<long>(cut2(p->default_list).to_double());
    list = n >= 1 && n <= kPriceLists ? static_cast<int>(n) - 1 : 0;
  }
  // Its Click chooses the price; the entry already chosen gets no Click of its own.
  if (cboPreco.ListIndex() == list)
    cboPreco_Click();
  else
    cboPreco.SetListIndex(list);
  // These come after the list choice has set the price. With quantity 1 and discount 0 the total
  // equals the unit price.
  txtDiscount.SetValue(0);
  txtQty.SetValue(1);
  txtQty_Change();
}

void frmManual_Document_Add::cboPreco_Click() {
  const std::string code = vb::Trim(perItem.Code());
  if (code.empty()) {
    // Without a product only the first list may stay selected. Setting the index runs this handler
    // again, now at index 0, and that inner call updates the total, so this one returns.
    if (cboPreco.ListIndex() > 0) return cboPreco.SetListIndex(0);
  } else {
    // Looks up by code because during a search the key is still only in perItem_Search's argument.
    const std::optional<ProductByCode> p = product_by_code(code);
    const std::string key = p ? p->key : std::string();
    db::Value price;
    if (cboPreco.Text() == kContractPrice) {
      // A contract price exists only for a customer; for other recipients the value stays empty.
      if (opener_ != nullptr && opener_->optCliente.Value())
        price = contract_price(key, opener_->recipient_key());
    } else {
      // List numbers start at 1, so index 2 asks for list 3.
      price = list_price(key, cboPreco.ListIndex() + 1);
    }
    panProd_Price.SetCaption(vb::Format(vb::Variant(cut2(price)), kPriceFormat));
    // Taken from the caption, so price and list price agree exactly and a later price KeyUp finds
    // a discount of 0.
    txtProd_SellPrice.SetValue(cut2(panProd_Price.Caption()).to_double());
  }
  txtQty_Change();
}

// Rebuilds the one-item document from the screen, so typed rates count instead of the register's.
// Unlike the product fill it also passes the PIS and COFINS rates and the CSOSN, and it writes
// back amounts, leaving the typed rates alone.
void frmManual_Document_Add::Calcular_Impostos() {
  // Leaving a field is possible before a product is chosen, and then there is nothing to
  // calculate.
  if (opener_ == nullptr || perItem.Key().empty()) return;
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(opener_->moviment_type_key());
  doc.Estado_Destino(opener_->cboDeli_Stat.Text());
  doc.Pais_Destino(vb::Trim(opener_->txtDeli_Country.Text()));
  auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  item->Prod_Pkey(perItem.Key());
  item->ICMS_Aliquota(cut2(txtICMS));
  item->ICMS_BaseCalculo_Aliquota(cut2(txtBaseICMS_Perc));
  item->IPI_Aliquota(cut2(txtIPI));
  item->ISS_Aliquota(cut2(txtISS));
  item->PIS_Aliquota(cut2(txtPIS));
  item->COFINS_Aliquota(cut2(txtCOFINS));
  item->Quantidade(cut2(txtQty));
  // Passes the full value without cut2, so a unit price with up to ten decimals reaches the
  // calculation whole.
  item->Unitario(txtProd_SellPrice.Value());
  item->Situacao_Tributaria_A(vb::Trim(txtSit_Trib_A.Text()));
  item->Situacao_Tributaria_B(vb::Trim(txtSit_Trib.Text()));
  item->CSOSN(vb::Trim(txtCSOSN.Text()));
  doc.Add_Item(item);
  // The false is the readjust_icms argument, which the product fill passes as true; here the ICMS
  // rate is the one on screen.
  compute(doc, false, non_contributor(), opener_->recipient_key(), opener_->branch_code());
  fiscal::Cls_NotaFiscal_Item& t = *doc.Item(1);
  // A calculation without substitution clears what an earlier one left, so that the row
  // never carries a stale ST base or value.
  show(txtST_Base, t.ICMS_Valor_Base_Subst_Tributaria());
  show(txtST_Valor, t.ICMS_Valor_Subst_Tributaria());
  // Written only when positive, so an MVA typed by hand survives a calculation that yields none.
  if (t.IVA_Aliquota() > vb::Currency()) show(txtST_MVA, t.IVA_Aliquota());
  show(txtICMS_Valor, t.ICMS_Valor());
  show(txtICMS_Valor_Base, t.ICMS_Valor_Base());
  show(txtIPI_Valor, t.IPI_Valor());
  show(txtIPI_Valor_Base, t.IPI_Valor_Base());
  show(txtPIS_Valor, t.PIS_Valor());
  show(txtPIS_Valor_Base, t.PIS_Valor_Base());
  show(txtCOFINS_Valor, t.COFINS_Valor());
  show(txtCOFINS_Valor_Base, t.COFINS_Valor_Base());
  show(txtDIFAL_vBCUFDest, t.ICMS_Partilha_vBCUFDest());
  show(txtDIFAL_pFCPUFDest, t.ICMS_Partilha_pFCPUFDest());
  show(txtDIFAL_pICMSUFDest, t.ICMS_Partilha_pICMSUFDest());
  show(txtDIFAL_pICMSInter, t.ICMS_Partilha_pICMSInter());
  show(txtDIFAL_pICMSInterPart, t.ICMS_Partilha_pICMSInterPart());
  show(txtDIFAL_vFCPUFDest, t.ICMS_Partilha_vFCPUFDest());
  show(txtDIFAL_vICMSUFDest, t.ICMS_Partilha_vICMSUFDest());
  show(txtDIFAL_vICMSUFRemet, t.ICMS_Partilha_vICMSUFRemet());
  // Comes after the last value is read, so no transaction stays open while the user goes on
  // typing.
  Marn_Generic::EndWork();
}

void frmManual_Document_Add::cmdB2B_Importar_Ultimo_Click() {
  ui::ReportRecords& records = opener_->rptItens.Records();
  if (records.Count() == 0) return;
  const ui::ReportRows& rows = opener_->rptItens.Rows();
  // Prefers the last row of the list and falls back to the last record when there are no rows.
  // With three rows it reads index 2. A row may have no record behind it, and then nothing is
  // copied.
  const ui::ReportRecord* last =
      rows.Count() > 0 ? rows.Row(rows.Count() - 1).Record() : &records.Record(records.Count() - 1);
  if (last == nullptr) return;
  txtPedidoCliente.SetText(last->Item(kDocAtendido).Value().text_or_empty());
  txtNumeroItem_PC.SetText(last->Item(kItemPed).Value().text_or_empty());
}

void frmManual_Document_Add::cmdCusto_Medio_Click() {
  const std::optional<ProductByCode> p = product_by_code(vb::Trim(perItem.Code()));
  // Both costs start at 0, so an unknown product code sets the price to 0. GetCusto fills the two
  // by reference, and only the average is used.
  double average = 0;
  double last = 0;
  if (p)
    stock::Cls_Stock().GetCusto(p->key, opener_->warehouse_key(opener_->cboAlmoxarifado), average,
                                last);
  txtProd_SellPrice.SetValue(average);
  // SetValue raises no KeyUp, so the handler is called by hand to bring discount and total in
  // line. With a list price of 200 and an average of 120 the discount becomes 40.
  txtProd_SellPrice_KeyUp(0, 0);
}

}  // namespace invoicing
