// The customers page of the composition wizards: the contract prices and the customers' own
// references of the product, saved with it.
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "production/confection/confection_text.h"
#include "production/screens/confection/compose_controls.h"
#include "production/screens/confection/composed_product_form.h"

namespace production::confection {

namespace {

// Columns of the two lists.
constexpr int kPriceCustomer = 2, kReferenceCustomer = 3;

}  // namespace

// Headers beginning with "Cu" are the key columns and get width 0, which hides them while their
// values stay readable through SubItems; "Cliente" begins with "Cl" and stays visible. The code
// boxes take 6 characters, the length look_up pads a customer code to.
void ComposedProductForm::layout_customers_page(ui::Control& tabs, int page) {
  for (const char* header : {"Cliente", "Preço", "Cust_Pkey", "Cupr_Pkey"})
    lvwCust_Price.AddColumn(-1, "", header, header[0] == 'C' && header[1] == 'u' ? 0 : 2400);
  for (const char* header : {"Cliente", "Referencia", "Descrição", "Cust_Pkey", "Cusp_Pkey"})
    lvwCusp.AddColumn(-1, "", header, header[0] == 'C' && header[1] == 'u' ? 0 : 2400);
  lvwCust_Price.SetFullRowSelect(true);
  lvwCusp.SetFullRowSelect(true);
  txtCupr_Code.SetMaxLength(6);
  txtCusp_Code.SetMaxLength(6);
  ui::Placement(fraPrecoContrato)
      .row()
      .field("Cliente", txtCupr_Code)
      .field(panCupr_Desc)
      .done()
      .field("Preço (R$)", txtCupr_Price)
      .buttons({cmdAddPrc, cmdAlterPrc, cmdRemovePrc})
      .wide(lvwCust_Price);
  ui::Placement(fraInformacao)
      .row()
      .field("Cliente", txtCusp_Code)
      .field(panCusp_Desc)
      .done()
      .row()
      .field("Referência", txtReferencia)
      .field("Descrição", txtDesc_Referencia)
      .done()
      .buttons({cmdAddInf, cmdAlterInf, cmdRemoveInf})
      .wide(lvwCusp);
  ui::Placement(tabs, page).wide(fraPrecoContrato).wide(fraInformacao);
}

// Keeps a customer from being listed twice by the add buttons. The result tells the caller whether
// to go on adding: true when the key is not listed or its row was removed after a Yes, false when
// the user keeps the existing row.
bool ComposedProductForm::replaces_listed(ui::ListView& list, int key_column,
                                          const std::string& key) {
  for (int i = 1; i <= list.ItemCount(); ++i) {
    if (list.Item(i).SubItems(key_column) != key) continue;
    if (ui::MsgBox("ATENÇÃO! O cliente selecionado já foi adicionado. Deseja substituir ?",
                   ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
      return false;
    // Rows count from 1 and shift on removal, so the loop ends here instead of going on with a
    // stale index.
    list.RemoveItem(i);
    return true;
  }
  return true;
}

void ComposedProductForm::cmdAddPrc_Click() {
  // The test is on the description, not the code: look_up fills it for a customer it finds, and
  // the Change handler blanks it when the code is edited. A code typed but not yet looked up is
  // therefore refused.
  if (vb::Trim(panCupr_Desc.Caption()).empty())
    return warn("É necessário informar um cliente antes!", &txtCupr_Code);
  if (!is_number(txtCupr_Price.Text())) return warn("Preço Inválido!", &txtCupr_Price);
  if (number_of(txtCupr_Price.Text()) <= 0)
    return warn("O preço deve ser superior a zero!", &txtCupr_Price);
  // The list holds the full customer key, company code followed by the typed code, which is also
  // the form CarregaClientes loads, so added and loaded rows compare alike.
  const std::string key = Session().CompanyCode + txtCupr_Code.Text();
  if (!replaces_listed(lvwCust_Price, kPriceCustomer, key)) return;
  ui::ListItem& row = lvwCust_Price.AddItem(-1, "", panCupr_Desc.Caption());
  row.SetSubItems(1, txtCupr_Price.Text());
  row.SetSubItems(2, key);
  row.SetSubItems(3, "");
  txtCupr_Code.SetText("");
  txtCupr_Price.SetText("");
}

// Works like cmdAddPrc_Click, but one of reference and description is enough; the message appears
// only when both are blank. The customer key sits in column 3 here, not 2.
void ComposedProductForm::cmdAddInf_Click() {
  if (vb::Trim(panCusp_Desc.Caption()).empty())
    return warn("É necessário informar um cliente antes!", &txtCusp_Code);
  if (vb::Trim(txtReferencia.Text()).empty() && vb::Trim(txtDesc_Referencia.Text()).empty())
    return warn("É necessário informar uma referência OU uma descrição!", &txtReferencia);
  const std::string key = Session().CompanyCode + txtCusp_Code.Text();
  if (!replaces_listed(lvwCusp, kReferenceCustomer, key)) return;
  ui::ListItem& row = lvwCusp.AddItem(-1, "", panCusp_Desc.Caption());
  row.SetSubItems(1, vb::Trim(txtReferencia.Text()));
  row.SetSubItems(2, vb::Trim(txtDesc_Referencia.Text()));
  row.SetSubItems(3, key);
  row.SetSubItems(4, "");
  txtCusp_Code.SetText("");
  txtReferencia.SetText("");
  txtDesc_Referencia.SetText("");
}

// Altering moves the row back into the entry fields and takes it off the list. Until it is added
// again, the price is not among those gather_shared collects.
void ComposedProductForm::cmdAlterPrc_Click() {
  ui::ListItem* row = lvwCust_Price.SelectedItem();
  if (!row) return;
  // The values and the index are copied out first because row points into the list and must not be
  // used after RemoveItem.
  const std::string key = row->SubItems(kPriceCustomer);
  const std::string price = row->SubItems(1);
  const int index = row->Index();
  // Drops the two-character company prefix: "01000123" puts "000123" in the box. A key of two
  // characters or fewer gives an empty code.
  txtCupr_Code.SetText(key.size() > 2 ? key.substr(2) : "");
  // Set after the code, since the code box's Change handler clears this description. A customer no
  // longer found leaves it empty, and cmdAddPrc_Click then asks for a customer.
  panCupr_Desc.SetCaption(customer_alias(Session().Connection(), key).value_or(""));
  txtCupr_Price.SetText(standard(number_of(price)));
  lvwCust_Price.RemoveItem(index);
}

void ComposedProductForm::cmdAlterInf_Click() {
  ui::ListItem* row = lvwCusp.SelectedItem();
  if (!row) return;
  const std::string key = row->SubItems(kReferenceCustomer);
  const std::string reference = row->SubItems(1), description = row->SubItems(2);
  const int index = row->Index();
  txtCusp_Code.SetText(key.size() > 2 ? key.substr(2) : "");
  panCusp_Desc.SetCaption(customer_alias(Session().Connection(), key).value_or(""));
  txtReferencia.SetText(reference);
  txtDesc_Referencia.SetText(description);
  lvwCusp.RemoveItem(index);
}

// Replaces the contents of both lists with the stored rows. product_ must already hold the
// product's key, because the last hidden column is built from it and the customer key; rows added
// by hand leave that column empty.
void ComposedProductForm::CarregaClientes(const std::vector<CustomerPrice>& prices,
                                          const std::vector<CustomerReference>& references) {
  lvwCust_Price.ClearItems();
  for (const CustomerPrice& p : prices) {
    ui::ListItem& row = lvwCust_Price.AddItem(-1, "", p.alias);
    row.SetSubItems(1, standard(p.price.to_double()));
    row.SetSubItems(2, p.customer);
    row.SetSubItems(3, product_ + p.customer);
  }
  lvwCusp.ClearItems();
  for (const CustomerReference& r : references) {
    ui::ListItem& row = lvwCusp.AddItem(-1, "", r.alias);
    row.SetSubItems(1, vb::Trim(r.reference));
    row.SetSubItems(2, vb::Trim(r.description));
    row.SetSubItems(3, r.customer);
    row.SetSubItems(4, product_ + r.customer);
  }
}

}  // namespace production::confection
