// The information centre's product and customer lists: their filters, searches and the
// toolbar commands on the chosen row.
#include "analytics/sales/sales_centre_services.h"
#include "analytics/screens/sales/frmCustomer_Analise_VendasFat.h"
#include "analytics/screens/sales/frmEstatistica_Fat.h"
#include "analytics/screens/sales/frmProduct_Analise_VendasFat.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/records_found.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/db/numeric_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"
#include "products/screens/attributes/frmProduct_Atributes.h"
#include "products/screens/equipment/frmOwner_Equipment.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/screens/form/product_form_commands.h"
#include "products/screens/records/frmReferencia.h"
#include "registers/screens/customer/frmCustomer.h"

namespace analytics::sales_centre {

namespace {

// Fills the product and customer lists from the filter options and runs the toolbar commands on
// the selected row. A refresh turns the options into a filter, runs the query and adds one row per
// record, with the record's key in the last cell. The toolbar and menu handlers read that key back
// through SelectedProduct or SelectedCustomer, check the right where a command needs one and open
// the card or window. The order of the cells in a row and the index used to read the key must
// therefore change together.
constexpr const char* kForm = "frmEstatistica_Fat";

// A text column of the current record, trimmed, read in place: the lists read 20,000 rows.
std::string_view trimmed(const db::Recordset& rs, int column) {
  // The result is a view of the record's text, not a copy, so it has to be used before MoveNext.
  // The refresh loops hand it to AddRow within the same pass.
  return vb::TrimView(rs.text(column));
}
// An amount's text in "Standard", written into `out` straight from the column's text; "" for
// Null.
std::string_view amount(const db::Recordset& rs, int column, std::string& out) {
  const std::optional<std::string_view> text = rs.numeric_text(column);
  return text ? db::numeric_standard_text(*text, out) : std::string_view();
}
// A rate's own text and " %", written into `out`; " %" alone for Null.
std::string_view percent(const db::Recordset& rs, int column, std::string& out) {
  // The buffer still holds the previous row's text when this is called. After a row with "10 %", a
  // Null that did not clear it would come out as "10 % %".
  if (const std::optional<std::string_view> text = rs.numeric_text(column))
    db::numeric_plain_text(*text, out);
  else
    out.clear();
  out += " %";
  return out;
}
void exclaim(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Opens an analysis window on a record, modally; a key of no record tells the user so and
// opens nothing.
template <class W>
void show_analysis(const std::string& key) {
  // Unloading first gives the window a fresh start, without the record or tab of an earlier use.
  Forms().unload<W>();
  W& window = Forms().get<W>();
  window.Load();
  window.CurrentKey(key);
  // The key is read back after it is set; if it is empty, the window holds no record and is
  // unloaded before the message appears.
  if (window.key().empty()) {
    Forms().unload<W>();
    exclaim("Propriedade \"CurrentKey\" não ajustada.");
    return;
  }
  window.ShowModal();
  Forms().unload<W>();
}

}  // namespace

std::string frmEstatistica_Fat::SelectedProduct() const {
  const ui::ListItem* row = lvwProduct.SelectedItem();
  // The key is the tenth cell that cmdProduct_Refresh_Click adds, counted from 0. No selected row
  // gives an empty string, which the callers test before acting.
  return row ? vb::Trim(row->SubItems(9)) : std::string();
}

std::string frmEstatistica_Fat::SelectedCustomer() const {
  const ui::ListItem* row = lvwCustomer.SelectedItem();
  // Cell 4 is the key, after code, name, trade name and phone in cmdCust_Refresh_Click.
  return row ? vb::Trim(row->SubItems(4)) : std::string();
}

// ---- Customers ----

CustomerFilter frmEstatistica_Fat::BuildCustomerFilter() const {
  CustomerFilter f;
  using K = CustomerFilter::Kind;
  // Choosing by customer counts only once at least one has been picked. With an empty list the
  // tests go on, and if none holds the filter keeps its default kind.
  if (optCust_Cliente.Value() && perCustomer.ListCount() > 0) {
    f.kind = K::Specific;
    for (int i = 0; i < perCustomer.ListCount(); ++i) f.keys.push_back(perCustomer.GetPkey(i));
  } else if (optCust_Fantasia.Value()) {
    f.kind = K::TradeName;
    f.text = vb::Trim(txtCust_Fantasia.Text());
  } else if (optCust_Nome.Value()) {
    f.kind = K::CompanyName;
    f.text = vb::Trim(txtCust_Nome.Text());
  }
  return f;
}

void frmEstatistica_Fat::perCustomer_FindItem(std::string& Key, bool& Found, int Mode) {
  db::Connection& conn = Session().Connection();
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(false);
    // Closing the search without a choice leaves Key, Found and the picker's text as they were.
    if (search.CustomerKey().empty()) return;
    const std::optional<sales_centre::Found> customer = customer_by_key(conn, search.CustomerKey());
    perCustomer.SetCode(customer ? customer->code : std::string());
    perCustomer.SetDescription(customer ? customer->description : std::string());
    Key = search.CustomerKey();
    Found = !perCustomer.Description().empty();
  } else if (Mode == ui::kLookupCode) {
    const std::string key = Session().CompanyCode + perCustomer.Code();
    const std::optional<sales_centre::Found> customer = customer_by_key(conn, key);
    perCustomer.SetDescription(customer ? customer->description : std::string());
    // Key is filled even when the code matches no customer, so the caller has to go by Found.
    Key = key;
    Found = !perCustomer.Description().empty();
  }
}

void frmEstatistica_Fat::cmdCust_Refresh_Click() {
  ui::BusyPointer busy;
  // Lets pending window messages, such as repaints, be handled before the query occupies the
  // thread.
  ui::DoEvents();
  db::Recordset rs = find_customers(Session().Connection(), BuildCustomerFilter());
  // The old rows are cleared only after the query has returned, so they remain if it throws.
  lvwCustomer.ClearItems();
  long count = 0;
  // The columns by position, as find_customers selects them: the list reads 20,000 rows.
  enum { kKey, kCode, kName, kTrade, kPhone };
  for (; !rs.EOF_(); rs.MoveNext(), ++count) {
    // The key goes last, out of its place in the query, because SelectedCustomer reads it from
    // cell 4.
    lvwCustomer.AddRow({}, {trimmed(rs, kCode), trimmed(rs, kName), trimmed(rs, kTrade),
                            trimmed(rs, kPhone), trimmed(rs, kKey)});
  }
  lblCust_Qtde.SetCaption(Voq_Proc::FoundText(count, {"Cliente", "Clientes"}));
}

// Opens the customer card and, for "BNew" or "BEdit", presses the matching button on it once it is
// shown. Another command leaves the card just showing the record, and an empty key loads none.
void frmEstatistica_Fat::open_customer_card(const std::string& key, const char* command) {
  registers::frmCustomer& card = Forms().get<registers::frmCustomer>();
  card.Load();
  if (!key.empty()) card.VoqLoad(key);
  card.Show();
  // Building a std::string makes this compare the characters; == between two const char* would
  // compare addresses.
  if (std::string(command) == "BNew")
    card.cmdNovo_Click();
  else if (std::string(command) == "BEdit")
    card.cmdEditar_Click();
}

void frmEstatistica_Fat::tbrCustomer_ButtonClick(const std::string& key) {
  // Runs for every button, so a customer card left open by an earlier click is closed even when
  // the new command does not use it.
  Forms().unload<registers::frmCustomer>();
  const std::string customer = SelectedCustomer();
  // "Detalhes" asks for the right too, since it opens the same card that edits the record.
  const bool changes = key == "Novo" || key == "Detalhes" || key == "Alterar";
  // The right is asked again on the click: a disabled button is not the only guard.
  if (changes && !has_right("PERMITIR ALTERAR CLIENTE", kForm)) return;
  if (key == "Novo") {
    open_customer_card({}, "BNew");
  } else if (key == "Detalhes" && !customer.empty()) {
    open_customer_card(customer, "");
  } else if (key == "Alterar" && !customer.empty()) {
    open_customer_card(customer, "BEdit");
  } else if (key == "Vendas" && !customer.empty()) {
    show_analysis<frmCustomer_Analise_VendasFat>(customer);
  } else if (key == "Financeiro" && !customer.empty()) {
    // The finance window is a registered hook; where none has been registered, the button does
    // nothing.
    if (const auto& show = sales_centre_services().customer_finance) show(customer);
  } else if (key == "Atributos") {
    PopupMenu(mnuCustomer_Atributos);
  }
}

void frmEstatistica_Fat::tbrCustomer_ButtonMenuClick(const std::string& key) {
  const std::string customer = SelectedCustomer();
  if (key == "Equipamentos" && !customer.empty())
    products::equipment::show_customer_equipment(customer);
}

// ---- Products ----

ProductFilter frmEstatistica_Fat::BuildProductFilter() const {
  ProductFilter f;
  using K = ProductFilter::Kind;
  // Products and manufacturers share the cboProd list, and the option set at the time of the
  // refresh decides which of the two its keys are taken for.
  if ((optProd_Produto.Value() || optProd_Fabricante.Value()) && cboProd.ListCount() > 0) {
    f.kind = optProd_Produto.Value() ? K::Products : K::Manufacturers;
    for (int i = 0; i < cboProd.ListCount(); ++i) f.keys.push_back(ui::key_of(cboProd, i));
  } else if (optProd_Referencia_Cliente.Value()) {
    f.kind = K::CustomerReference;
    // The customer's reference is passed as typed, outer spaces included, while the other texts
    // are trimmed.
    f.text = txtRef_Cliente.Text();
  } else if (optProd_Codigo.Value()) {
    f.kind = K::CodeRange;
    f.code_from = vb::Trim(txtProd_Code_Inicial.Text());
    f.code_to = vb::Trim(txtProd_Code_Final.Text());
  } else if (optProd_Descricao.Value()) {
    f.kind = K::Description;
    f.text = vb::Trim(txtProd_Descricao.Text());
  }
  // Only the "prod_desc" key sorts by description; any other, and no selection, sorts by code.
  f.sort = ui::selected_key(cboOrdemProduct) == "prod_desc" ? ProductFilter::Sort::Description
                                                            : ProductFilter::Sort::Code;
  return f;
}

void frmEstatistica_Fat::cmdProduct_Refresh_Click() {
  ui::BusyPointer busy;
  ui::DoEvents();
  db::Recordset rs = find_products(Session().Connection(), BuildProductFilter());
  lvwProduct.ClearItems();
  long count = 0;
  // The columns by position, as find_products selects them.
  enum { kKey, kCode, kDesc, kFactory, kUnit, kPrice1, kPrice2, kPrice3, kIpi, kCost };
  // Each amount column needs its own buffer because the cells are views into them until AddRow has
  // run; with a shared one, the last amount written would replace the others. Declaring them
  // outside the loop lets their storage be reused from row to row.
  std::string price1, price2, price3, ipi, cost;
  for (; !rs.EOF_(); rs.MoveNext(), ++count) {
    // Without the right to see costs the cost cell is left empty but not omitted, so the key stays
    // in cell 9, where SelectedProduct looks for it.
    lvwProduct.AddRow(
        {}, {trimmed(rs, kCode), trimmed(rs, kDesc), trimmed(rs, kFactory), trimmed(rs, kUnit),
             amount(rs, kPrice1, price1), amount(rs, kPrice2, price2), amount(rs, kPrice3, price3),
             percent(rs, kIpi, ipi), shows_cost_ ? amount(rs, kCost, cost) : std::string_view(),
             trimmed(rs, kKey)});
  }
  lblProd_Qtde.SetCaption(Voq_Proc::FoundText(count, {"Produto", "Produtos"}));
}

// Clears the picked entries as well as the text boxes: cboProd may hold manufacturer keys, which
// BuildProductFilter would now take for product keys.
void frmEstatistica_Fat::optProd_Produto_Click() {
  Voq_Proc::SafeSetFocus(&txtProd_Code);
  txtProd_Code.SetMaxLength(22);
  txtProd_Code.SetText("");
  txtProd_Desc.SetText("");
  cboProd.Clear();
}

// The same code box now takes a manufacturer's code of at most 4 characters instead of a product's
// 22, and the picked products are dropped for the same reason.
void frmEstatistica_Fat::optProd_Fabricante_Click() {
  Voq_Proc::SafeSetFocus(&txtProd_Code);
  txtProd_Code.SetMaxLength(4);
  txtProd_Code.SetText("");
  txtProd_Desc.SetText("");
  cboProd.Clear();
}

void frmEstatistica_Fat::cmdProd_Remove_Click() {
  if (cboProd.ListIndex() < 0) return;
  cboProd.RemoveItem(cboProd.ListIndex());
  // Moves to the last entry left: removing one of three selects index 1. When the list becomes
  // empty this gives -1, which is no selection.
  cboProd.SetListIndex(cboProd.ListCount() - 1);
}

void frmEstatistica_Fat::tbrProduct_ButtonClick(const std::string& key) {
  Forms().unload<products::frmProduct_New>();
  const std::string product = SelectedProduct();
  const bool changes = key == "Novo" || key == "Detalhes" || key == "Alterar" || key == "Custo" ||
                       key == "Inativar" || key == "Referencia";
  // The right is asked again on the click: a disabled button is not the only guard.
  if (changes && !has_right("PERMITIR ALTERAR PRODUTO", kForm)) return;
  if (key == "Novo") {
    products::show_new_product_card();
  } else if ((key == "Detalhes" || key == "Alterar" || key == "Custo") && !product.empty()) {
    // Costs ask for a second right on top of the one for changing products, and a refusal returns
    // before the card is created.
    if (key == "Custo" && !has_right("MOSTRAR INFORMAÇÕES DE CUSTO", kForm)) return;
    products::frmProduct_New& card = Forms().get<products::frmProduct_New>();
    card.VoqLoad(product);
    // Edit mode and the cost tab have to be set before ShowModal, which holds this method until
    // the card is closed.
    if (key == "Alterar") card.cmdEditar_Click();
    if (key == "Custo") card.tabProduto.SetTab(products::frmProduct_New::kTabCustos);
    card.ShowModal();
    Forms().unload<products::frmProduct_New>();
  } else if (key == "Inativar" && !product.empty()) {
    inactivate(product);
  } else if (key == "Atributos") {
    PopupMenu(mnuProduct_Atributos);
  } else if (key == "Referencia") {
    PopupMenu(mnuProduct_Referencia);
  } else if (key == "Vendas" && !product.empty()) {
    show_analysis<frmProduct_Analise_VendasFat>(product);
  }
}

// The two reference commands are called even without a selected product, because they tell the
// user to choose one; the others are skipped silently.
void frmEstatistica_Fat::tbrProduct_ButtonMenuClick(const std::string& key) {
  const std::string product = SelectedProduct();
  if (key == "Ref_Cli") {
    ShowCustomerReferences();
  } else if (key == "Ref_For") {
    ShowSupplierReferences();
  } else if (key == "Atributos" && !product.empty()) {
    if (has_right("ATRIBUTOS PRODUTOS", kForm)) open_product_attributes(product);
  } else if (key == "Equipamentos" && !product.empty()) {
    products::equipment::show_product_equipment(product);
  }
}

void frmEstatistica_Fat::open_product_attributes(const std::string& key) {
  products::attributes::show_product_attributes(key);
}

// Asks for confirmation first, and any answer but yes leaves the product and the list untouched.
void frmEstatistica_Fat::inactivate(const std::string& key) {
  if (ui::MsgBox("O produto não estará mais disponível para venda. Confirma inatividade?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // All three outcomes go on to remove the selected row, because a product already inactive or no
  // longer in the register does not belong in the list either.
  switch (inactivate_product(Session().Connection(), key)) {
    case Inactivation::Done:
      ui::MsgBox("Produto inativado.", ui::vbInformation, core::kAppTitle);
      break;
    case Inactivation::AlreadyInactive:
      exclaim("Este produto já está inativo.");
      break;
    case Inactivation::Missing:
      exclaim("Este produto não existe mais no cadastro.");
      break;
  }
  // An inactive product is no longer listed.
  if (ui::ListItem* row = lvwProduct.SelectedItem()) lvwProduct.RemoveItem(row->Index());
  // The count comes from the rows still in the list, so it agrees with the removal without running
  // the query again.
  lblProd_Qtde.SetCaption(Voq_Proc::FoundText(lvwProduct.ItemCount(), {"Produto", "Produtos"}));
}

namespace {

// Opens a reference form modally on one product. The form type must offer set_Prod_Pkey, which is
// called after Load and before ShowModal so that the form already has its product when it appears.
template <class F>
void show_references(const std::string& product, const std::string& message) {
  // An empty key means that no row is selected; the message is shown and no form is created.
  if (product.empty()) return exclaim(message);
  Forms().unload<F>();
  F& form = Forms().get<F>();
  form.Load();
  form.set_Prod_Pkey(product);
  form.ShowModal();
  Forms().unload<F>();
}

}  // namespace

void frmEstatistica_Fat::ShowCustomerReferences() {
  // The toolbar's menu handler reaches this without checking a right, so it is asked here, before
  // the test for a selected product.
  if (!has_right("PERMITIR ALTERAR PRODUTO", kForm)) return;
  show_references<products::frmReferencia_Cliente>(
      SelectedProduct(),
      "Nenhum produto foi selecionado para aplicação de máscara de Código/Descrição para "
      "clientes. Selecione o produto desejado na lista abaixo e acione novamente esta opção.");
}

void frmEstatistica_Fat::ShowSupplierReferences() {
  // The right is asked here for the same reason as for the customer references; only the form and
  // the message differ.
  if (!has_right("PERMITIR ALTERAR PRODUTO", kForm)) return;
  show_references<products::frmReferencia_Fornecedor>(
      SelectedProduct(),
      "Nenhum produto foi selecionado para aplicação de máscara de Código/Descrição para "
      "fornecedores. Selecione o produto desejado na lista abaixo e acione novamente esta "
      "opção.");
}

}  // namespace analytics::sales_centre
