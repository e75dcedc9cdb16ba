/*
 * Builds an assembled product from a list of component products through a tabbed wizard, and can
 * reload a stored one for change. A component is typed in the item boxes, priced by
 * CalculaCustoItem when a box loses focus, and listed by cmdAdd_Click. From then on the list view
 * holds the lines as formatted text, which the totals, the change of a line and VoqSave read back.
 * A change to the list goes through AtualizaTotalItens, which also refreshes the sale prices.
 * ComposedProductForm supplies the shared pages and calls, such as load_shared, gather_shared and
 * save_checked.
 */
#include "production/screens/confection/frmProduct_Mount.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "production/confection/confection_text.h"
#include "production/screens/confection/compose_controls.h"

namespace production::confection {

namespace {

constexpr const char* kForm = "frmProduct_Mount";
// Marks a line without a size in the size column. cmdUpdate_Click and VoqSave compare the cell
// with this exact text, so whatever add_line writes there must stay the same as what they look
// for.
constexpr const char* kNone = "N/A";

// The size of a line as the cost counts it: 1 when the line has none.
double size_factor(double size) { return size == 0 ? 1 : size; }

}  // namespace

frmProduct_Mount::frmProduct_Mount() : ComposedProductForm(kForm, "Montado", 5) {
  product_page_taxes_ = true;
  SetCaption("MONTAGEM de Produto");
  layout();
  wire();
}

void frmProduct_Mount::layout() {
  static constexpr const char* kTabs[] = {
      "&Início",          "Composição", "Dados do &Produto Composto",
      "&Custos e Preços", "&Clientes",  "&Observações"};
  for (int i = 0; i < 6; ++i) tabWizard.SetTabCaption(i, kTabs[i]);
  // The two zero-width columns carry keys out of the user's sight. load_chosen reads them back by
  // position, the sheet from 2 and the product from 3, so the column order can't change alone.
  lvwProduct.AddColumn(-1, "", "Código", 1800);
  lvwProduct.AddColumn(-1, "", "Produto", 5000);
  lvwProduct.AddColumn(-1, "", "Prod_Prmo_Fkey", 0);
  lvwProduct.AddColumn(-1, "", "Prod_Pkey", 0);
  layout_start_page(tabWizard, 0);

  struct Column {
    const char* header;
    int width;
    int alignment;
  };
  // The order here fixes the SubItems numbers used by add_line, cmdUpdate_Click,
  // AtualizaTotalItens and VoqSave: the first column is the row's own text, "Qtde" is 1 and the
  // hidden product key is 7. A column put in the middle would shift them all.
  static constexpr Column kColumns[] = {
      {"Produto", 4419, ui::lvwColumnLeft},           {"Qtde", 1614, ui::lvwColumnRight},
      {"Tamanho [m]", 1614, ui::lvwColumnRight},      {"Custo Unitário", 1800, ui::lvwColumnRight},
      {"Saldo Disponivel", 1800, ui::lvwColumnRight}, {"Custo Total", 1800, ui::lvwColumnRight},
      {"Observacao", 2540, ui::lvwColumnLeft},        {"prod_pkey", 0, ui::lvwColumnLeft}};
  for (const Column& c : kColumns) lvwItens.AddColumn(-1, "", c.header, c.width, c.alignment);
  lvwItens.SetFullRowSelect(true);
  // txtTamanho and panTamanho share a place: the box takes a size, the label shows N/A when there
  // is none. Code that shows one hides the other.
  ui::Placement(fraQtde)
      .row()
      .field("Qtde", txtQtde)
      .field(lblTamanho, txtTamanho)
      .field(panTamanho)
      .done()
      .row()
      .field("Custo Unitário", txtCustoUnitario)
      .field("Custo Item", panCustoTotal)
      .field("Qtde Total", panQtdeTotal)
      .done()
      .field("Obs", txtObservacao);
  ui::Placement(tabWizard, 1)
      .row()
      .field("Produto Filho", txtProd_Code)
      .field(panProd_Desc)
      .done()
      .wide(fraQtde)
      .buttons({cmdAdd, cmdUpdate, cmdRemove})
      .wide(lvwItens)
      .row()
      .field(lblQtde)
      .field("Soma Qtde", panSomaQtde)
      .field("Custo Itens", panCustoItens0);
  layout_product_page(tabWizard, 2,
                      "Defina abaixo os dados básicos do novo produto a ser confeccionado. Estas "
                      "informações serão utilizadas como base para a inserção do produto no "
                      "cadastro. ATENÇÃO: Caso o produto deva ser controlado por número de série, "
                      "não será permitida a utilização de uma categoria que permita cortes.");
  layout_prices_page(tabWizard, 3, nullptr);
  layout_customers_page(tabWizard, 4);
  ui::Placement(fraMemo).wide(txtMemo);
  ui::Placement(tabWizard, 5).wide(fraMemo);
  ui::Placement(*this).wide(tabWizard).buttons({cmdBack, cmdForw, cmdCancelar});
}

void frmProduct_Mount::wire() {
  wire_start_page();
  cmdLocalizar.Click = [this] { cmdLocalizar_Click(); };
  txtDescricao.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyReturn) cmdLocalizar_Click();
  };
  txtProd_Code.Change = [this] { txtProd_Code_Change(); };
  // The box pointer is captured by value, since the loop variable is gone by the time the event
  // runs. The boxes themselves are members and live as long as the form.
  for (ui::TextBox* box : {&txtQtde, &txtTamanho, &txtCustoUnitario})
    box->LostFocus = [this, box] { item_box_LostFocus(*box); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdUpdate.Click = [this] { cmdUpdate_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  wire_shared();
}

void frmProduct_Mount::Form_Load() {
  ui::BusyPointer busy;
  Voq_Proc::CenterForm(*this);
  ShowPage(start_page());
  load_shared();
  prbm_pkey_.clear();
  txtTamanho.SetVisible(false);
  lblTamanho.SetVisible(false);
  start_page_ready();
  Marn_Generic::EndWork();
}

// product_ has to be set before VoqLoad, which passes it to load_assembly together with the sheet.
void frmProduct_Mount::load_chosen(const ui::ListItem& row) {
  product_ = row.SubItems(3);
  VoqLoad(row.SubItems(2));
}

ui::Control& frmProduct_Mount::first_field() { return txtProd_Code; }

// Page 1, the components: at least one, and none taken back for a change.
void frmProduct_Mount::forward_own_page() {
  if (lvwItens.ItemCount() == 0)
    return warn("Não é possível prosseguir sem a adição de pelo menos 1 produto!");
  // cmdUpdate_Click removes the line from the list while it is being changed. Going on at that
  // point would save the product without that component, as VoqSave sees only the list.
  if (line_taken_back_)
    return warn("Insira novamente na lista o item em alteração antes de prosseguir!", &cmdAdd);
  show_product_page();
}

void frmProduct_Mount::finish() {
  confirm_and_save("Confirma a montagem do produto especificado, conforme configuração apontada ?",
                   "Não foi possível montar o produto devido a erros internos!");
}

void frmProduct_Mount::cmdLocalizar_Click() {
  ui::BusyPointer busy;
  const std::vector<Found> found =
      search_assembled(Session().Connection(), txtDescricao.Text(), optCodigo.Value());
  lvwProduct.ClearItems();
  for (const Found& f : found) {
    ui::ListItem& row = lvwProduct.AddItem(-1, "", f.code);
    row.SetSubItems(1, f.description);
    row.SetSubItems(2, f.sheet);
    row.SetSubItems(3, f.product);
  }
  show_found();
}

// The list is emptied before AtualizaTotalItens so that the totals drop to zero. That call already
// works out the sale prices, but the tax and gain boxes are reset after it, so CalculaPrecosVenda
// runs once more at the end.
void frmProduct_Mount::LimpaCampos() {
  clear_shared();
  line_taken_back_ = false;
  txtObservacao.SetText("");
  lvwItens.ClearItems();
  AtualizaTotalItens();
  for (ui::TextBox* t :
       {&txtBase_ICMS, &txtAliquota_ICMS, &txtAliquota_IPI, &txtAliquota_PIS, &txtAliquota_COFINS})
    t->SetText("0");
  for (ui::TextBox& box : txtGainPerc) box.SetText("");
  CalculaPrecosVenda();
}

// Components page.

void frmProduct_Mount::txtProd_Code_Change() {
  panProd_Desc.SetCaption("");
  LimpaCamposItem(false);
}

// Leaves the item without a size: the size box is hidden and N/A shown, until cmdUpdate_Click
// takes back a sized line. Pass true to empty the code as well, false when the code is what has
// just changed.
void frmProduct_Mount::LimpaCamposItem(bool include_code) {
  if (include_code) txtProd_Code.SetText("");
  for (ui::TextBox* t : {&txtQtde, &txtTamanho, &txtCustoUnitario, &txtObservacao}) t->SetText("");
  panCustoTotal.SetCaption("");
  txtTamanho.SetVisible(false);
  lblTamanho.SetVisible(false);
  panTamanho.SetVisible(true);
}

// A blank box gets a neutral value, 1 for quantity and size and 0 for unit cost. Text that is not
// a number sends the focus back and leaves the item cost as it was. A number is rewritten in its
// column's format before the cost is worked out, so the cost comes from the figures on show.
void frmProduct_Mount::item_box_LostFocus(ui::TextBox& box) {
  const bool cost = &box == &txtCustoUnitario;
  if (vb::Trim(box.Text()).empty()) {
    box.SetText(cost ? standard(0) : five(1));
  } else if (!is_number(box.Text())) {
    Voq_Proc::SafeSetFocus(&box);
    return;
  } else {
    box.SetText(cost ? standard(number_of(box.Text())) : five(number_of(box.Text())));
  }
  CalculaCustoItem();
}

// Quantity 2, size 1.5 and unit cost 10 give a total quantity of 3 and a cost of 30. Without a
// size, or with size 0, the factor is 1 and the cost is 20. A hidden size box counts as no size,
// whatever text it holds.
void frmProduct_Mount::CalculaCustoItem() {
  const double s = txtTamanho.Visible() ? number_of(txtTamanho.Text()) : 0;
  const double q = number_of(txtQtde.Text());
  const double u = number_of(txtCustoUnitario.Text());
  panCustoTotal.SetCaption(standard(q * size_factor(s) * u));
  panQtdeTotal.SetCaption(five(q * size_factor(s)));
}

// Used both for a line just typed and for lines loaded from a sheet. Numbers are stored as
// formatted text, so later reads get the listed precision, not the original one. A size of zero or
// less is listed as N/A.
void frmProduct_Mount::add_line(const Line& line) {
  ui::ListItem& row = lvwItens.AddItem(-1, "", line.description);
  row.SetSubItems(1, five(line.qty));
  row.SetSubItems(2, line.size > 0 ? five(line.size) : kNone);
  row.SetSubItems(3, standard(line.unit_cost.to_double()));
  row.SetSubItems(4, plain(line.free));
  row.SetSubItems(5, standard(line.cost.to_double()));
  row.SetSubItems(6, vb::Trim(line.memo));
  row.SetSubItems(7, line.product);
}

void frmProduct_Mount::cmdAdd_Click() {
  db::Connection& conn = Session().Connection();
  // The product is looked up again from the code in the box, so the key stored in the line belongs
  // to that code even if the user never confirmed it with a search. Nothing merges duplicates: the
  // same product inserted twice makes two lines.
  const std::optional<ProductInfo> p = product_by_code(conn, txtProd_Code.Text());
  if (!p) return warn("Selecione e configure um produto primeiro!", &txtProd_Code);
  if (!is_number(txtQtde.Text()) || number_of(txtQtde.Text()) <= 0)
    return warn("Quantidade inválida!", &txtQtde);
  if (txtTamanho.Visible()) {
    if (!is_number(txtTamanho.Text()) || number_of(txtTamanho.Text()) < 0)
      return warn("Tamanho inválido!", &txtTamanho);
    // Size 1 costs the same as size 0, which size_factor counts as 1, but it keeps the line sized.
    // add_line would list a 0 as N/A, and the size box would not come back on a later change.
    if (number_of(txtTamanho.Text()) == 0) txtTamanho.SetText("1");
  }
  Line line;
  line.product = p->key;
  line.description = vb::Trim(panProd_Desc.Caption());
  line.qty = number_of(txtQtde.Text());
  line.size = txtTamanho.Visible() ? number_of(txtTamanho.Text()) : 0;
  line.unit_cost = money_of_text(txtCustoUnitario.Text());
  line.free = free_stock(conn, p->key);
  // Takes the cost CalculaCustoItem last wrote in the panel rather than working it out here, so
  // the list shows the figure the user saw.
  line.cost = money_of_text(panCustoTotal.Caption());
  line.memo = txtObservacao.Text();
  add_line(line);
  line_taken_back_ = false;
  LimpaCamposItem(true);
  AtualizaTotalItens();
  Voq_Proc::SafeSetFocus(&txtProd_Code);
}

void frmProduct_Mount::cmdUpdate_Click() {
  ui::ListItem* row = lvwItens.SelectedItem();
  if (!row) return;
  // The cells and the index are copied out first, because the row is removed further down and must
  // not be read after that.
  const std::string product = row->SubItems(7), qty = row->SubItems(1), size = row->SubItems(2),
                    memo = row->SubItems(6), cost = row->SubItems(3);
  const int index = row->Index();
  LimpaCamposItem(true);
  if (std::optional<ProductInfo> p = product_by_key(Session().Connection(), product)) {
    // The code goes in before the description and the other boxes, since txtProd_Code_Change
    // clears them. If the product is no longer found, both stay empty and cmdAdd_Click will ask
    // for a product.
    txtProd_Code.SetText(p->code);
    panProd_Desc.SetCaption(p->description);
  }
  txtQtde.SetText(five(number_of(qty)));
  const bool sized = size != kNone;
  txtTamanho.SetVisible(sized);
  lblTamanho.SetVisible(sized);
  panTamanho.SetVisible(!sized);
  // The size comes back as it was listed, so inserting the line again keeps it.
  if (sized) txtTamanho.SetText(five(number_of(size)));
  txtObservacao.SetText(memo);
  txtCustoUnitario.SetText(cost);
  lvwItens.RemoveItem(index);
  // Makes forward_own_page hold the user on this page until cmdAdd_Click puts a line back or
  // LimpaCampos starts over.
  line_taken_back_ = true;
  CalculaCustoItem();
  AtualizaTotalItens();
  Voq_Proc::SafeSetFocus(&txtQtde);
}

// Drops the line for good, without copying it to the boxes; line_taken_back_ is left alone, so a
// line under change still has to be inserted.
void frmProduct_Mount::cmdRemove_Click() {
  ui::ListItem* row = lvwItens.SelectedItem();
  if (!row) return;
  lvwItens.RemoveItem(row->Index());
  AtualizaTotalItens();
}

// List rows count from 1. The cost is summed from the listed text, so the total agrees with the
// column above it. The quantity sum leaves sizes out: lines of 2 pieces of 1.5 and 1 piece without
// size add up to 3.
void frmProduct_Mount::AtualizaTotalItens() {
  vb::Currency total;
  double quantity = 0;
  for (int i = 1; i <= lvwItens.ItemCount(); ++i) {
    total = total + money_of_text(lvwItens.Item(i).SubItems(5));
    quantity += number_of(lvwItens.Item(i).SubItems(1));
  }
  panCustoItens0.SetCaption(standard(total.to_double()));
  panCustoItens1.SetCaption(panCustoItens0.Caption());
  panSomaQtde.SetCaption(five(quantity));
  lblQtde.SetCaption(std::to_string(lvwItens.ItemCount()) + " Iten(s) lançados...");
  // The final cost follows the components at once.
  CalculaPrecosVenda();
}

// Handles the component code and leaves other fields to the base class. It returns true for this
// field in each case, including a cancelled search or an unknown code; only a typed code that
// isn't found brings a warning.
bool frmProduct_Mount::look_up(ui::Control* field, bool search) {
  if (field != &txtProd_Code) return ComposedProductForm::look_up(field, search);
  db::Connection& conn = Session().Connection();
  std::optional<ProductInfo> p;
  if (search) {
    Cls_Search_Product s;
    if (!s.ShowSearch(false, false, false, false)) return true;
    p = product_by_key(conn, s.ProductKey());
  } else {
    p = product_by_code(conn, txtProd_Code.Text());
  }
  if (!p) {
    if (!search) warn("Produto não encontrado!", &txtProd_Code);
    return true;
  }
  txtProd_Code.SetText(p->code);
  panProd_Desc.SetCaption(p->description);
  // The purchase price is only a starting value; the user can overwrite it before inserting the
  // line.
  txtCustoUnitario.SetText(standard(p->buy_price.to_double()));
  Voq_Proc::SafeSetFocus(&txtQtde);
  return true;
}

// Loading and saving.

void frmProduct_Mount::VoqLoad(const std::string& sheet) {
  // Mode 1 creates a product, so loading an existing one is refused before anything on the form is
  // touched.
  if (modo_ == 1)
    throw vb::RuntimeError(-1,
                           "Não é possível carregar a confecção em tela em Modo Normal (somente "
                           "Modo Orçamento permitido)",
                           "frmProduct_Mount.VoqLoad()");
  ui::BusyPointer busy;
  const std::optional<Loaded> l = load_assembly(Session().Connection(), sheet, product_);
  if (!l) return warn("Não foi possível carregar a montagem: a ficha do produto não existe mais.");
  // Set only once the load has succeeded, so a sheet that no longer exists leaves the form's
  // current sheet and list as they were.
  sheet_ = sheet;
  txtMemo.SetText(l->memo);
  txtGastosGerais.SetText(standard(l->expenses.to_double()));
  choose_pattern(l->pattern_key);
  lvwItens.ClearItems();
  for (const Line& line : l->lines) add_line(line);
  CarregaClientes(l->prices, l->references);
  AtualizaTotalItens();
  ShowPage(1);
  prbm_pkey_.clear();
  if (l->product) fill_product_page(*l->product);
  // AtualizaTotalItens has already worked out the prices, but before the product page was filled;
  // they are worked out again with that page's values in place.
  CalculaPrecosVenda();
}

// Rebuilds the lines from the list, so what is saved is what the user sees. N/A turns back into
// size 0. The description, free stock and line cost are shown in the list but not copied into the
// saved lines.
bool frmProduct_Mount::VoqSave() {
  if (raise_if_bad_mode(kForm)) return false;
  Confection c;
  gather_shared(c);
  c.assembly = true;
  for (int i = 1; i <= lvwItens.ItemCount(); ++i) {
    const ui::ListItem& row = lvwItens.Item(i);
    Line line;
    line.product = row.SubItems(7);
    line.qty = number_of(row.SubItems(1));
    line.size = row.SubItems(2) == kNone ? 0 : number_of(row.SubItems(2));
    line.unit_cost = money_of_text(row.SubItems(3));
    line.memo = row.SubItems(6);
    c.lines.push_back(std::move(line));
  }
  return save_checked(c);
}

void show_assembly() {
  // Unloading first discards an instance left from earlier use, so get builds one with empty
  // fields. The mode must be set before ShowModal, and f must not be used after the last unload.
  Forms().unload<frmProduct_Mount>();
  frmProduct_Mount& f = Forms().get<frmProduct_Mount>();
  f.SetModo(1);
  f.ShowModal();
  Forms().unload<frmProduct_Mount>();
}

}  // namespace production::confection
