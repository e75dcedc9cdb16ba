// The product card's customer and supplier codes, similar products, navigation and searches,
// and its nature, code, classification and stock-level fields.
#include <cmath>
#include <cstdlib>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/db/connection.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/screens/form/frmProduct_New_card_fields.h"
#include "products/screens/form/product_card_reads.h"
#include "products/screens/form/product_form_code_fields.h"
#include "products/store/party_product_store.h"
#include "products/store/product_code_store.h"
#include "stock/posting/stock_store.h"

namespace products {
namespace {

// Column of the hidden party key in the mask lists, and of the product key in the similars.
constexpr int kPartyKeyColumn = 4;
constexpr int kSimilarKeyColumn = 2;

// The colours of the code fields: light green marks how the code is given, light yellow the
// tax situations of a product.
constexpr ui::Color kCodeGreen = ui::RGB(192, 255, 192);
constexpr ui::Color kTaxYellow = ui::RGB(255, 255, 192);
constexpr ui::Color kWhite = ui::RGB(255, 255, 255);
// A code field not in use takes the renderer's own colour (the button face of the desktop).
constexpr ui::Color kButtonFace = ui::kDefaultColor;

void exclamation(std::string_view text) {
  ui::MsgBox(text, ui::vbExclamation, frmProduct_New::kTitle);
}

// The column order here is the contract of both mask lists: the row's text is the party code, 1
// the alias, 2 the code mask, 3 the description mask, 4 the key. save_party_list and alter_mask
// read the same positions, so a change here must be made there too.
void add_party_row(ui::ListView& list, const PartyCodeRow& row) {
  ui::ListItem& item = list.AddItem(-1, {}, row.party_code);
  item.SetSubItems(1, row.alias);
  item.SetSubItems(2, row.code_mask);
  item.SetSubItems(3, row.description);
  item.SetSubItems(kPartyKeyColumn, row.party_key);
}

// Shared by the customer and supplier pages. Rows come from what card_reads_for holds for this
// product, and the store is queried when that gives null. The page's changed flag is left as it
// was.
void load_party_list(frmProduct_New& form, ui::ListView& list, PartyKind kind,
                     const std::string& product_key) {
  prepare_code_lists(form);
  list.ClearItems();
  const CardReads* read = form.card_reads_for(product_key);
  const bool customers = kind == PartyKind::Customer;
  for (const PartyCodeRow& row : read ? (customers ? read->customer_codes : read->supplier_codes)
                                      : load_party_codes(Session().Connection(), kind, product_key))
    add_party_row(list, row);
}

// Rebuilds the rows from what the list shows, items counting from 1. An emptied list still makes
// the call, with no rows, so that removing the last party also reaches the store.
void save_party_list(ui::ListView& list, PartyKind kind, const std::string& product_key) {
  std::vector<PartyCodeRow> rows;
  for (int i = 1; i <= list.ItemCount(); ++i) {
    const ui::ListItem& item = list.Item(i);
    rows.push_back({item.Text(), item.SubItems(1), item.SubItems(2), item.SubItems(3),
                    item.SubItems(kPartyKeyColumn)});
  }
  save_party_codes(Session().Connection(), kind, product_key, rows);
}

// One page of masks: its look-up field, mask boxes, list, flag and messages.
struct MaskPage {
  ui::CodeDescription& party;
  ui::TextBox& code_mask;
  ui::TextBox& description_mask;
  ui::ListView& list;
  // A reference to the form's own flag: setting it through a const MaskPage still changes the
  // form, and the save methods test it there.
  bool& changed;
  const char* choose_first;
  const char* replace_question;
};

// The values are matched to the MaskPage fields by position. The two text boxes and the two
// messages have the same types, so swapping either pair would still compile.
MaskPage customer_page(frmProduct_New& f) {
  return {f.perCliente,
          f.txtMascara_Cliente_Codigo,
          f.txtMascara_Cliente_Descricao,
          f.lvwMascara_Cliente,
          f.bCustomerCodesChanged,
          "Selecione o cliente qeue deverá receber as máscaras.",
          "Este cliente já foi relacionado, deseja substituir?"};
}

MaskPage supplier_page(frmProduct_New& f) {
  return {f.perFornecedor,
          f.txtMascara_Fornecedor_Codigo,
          f.txtMascara_Fornecedor_Descricao,
          f.lvwMascara_Fornecedor,
          f.bSupplierCodesChanged,
          "Selecione o fornecedor que deverá receber as máscaras.",
          "Este fornecedor já foi relacionado, deseja substituir?"};
}

// Moves the party and masks typed on a page into its list. Each refusal returns before anything is
// changed, so the user's typing stays in the fields.
void add_mask(frmProduct_New& form, const MaskPage& page) {
  prepare_code_lists(form);
  // The description, not the code, tells whether a party was chosen, so a code without a
  // description is refused.
  if (page.party.Description().empty()) {
    exclamation(page.choose_first);
    return;
  }
  // Both masks are copied before the field is cleared, because the clear event empties these
  // boxes. One mask is enough; the test below refuses when both are blank after trimming.
  const std::string code_mask = vb::Trim(page.code_mask.Text());
  const std::string description_mask = vb::Trim(page.description_mask.Text());
  if (code_mask.empty() && description_mask.empty()) {
    exclamation("Pelo menos 1 máscara deve ser especificada (Código e/ou Descrição).");
    return;
  }
  int found = 0;
  // A party may appear once per list. The match depends on the field's Key() having the form
  // written to the key column further down: company code followed by party code.
  if (IsInList(page.list, page.party.Key(), kPartyKeyColumn, found)) {
    if (ui::MsgBox(page.replace_question, ui::vbQuestion + ui::vbYesNo, frmProduct_New::kTitle) !=
        ui::vbYes)
      return;
    // The old row goes before the new one is added, so a replacement leaves a single row for the
    // party. Answering anything but Yes has already returned with the old row intact.
    page.list.RemoveItem(found);
  }
  // Has to run before ClearField, since the code and description are still read from the field
  // here.
  add_party_row(page.list, {page.party.Code(), vb::Trim(page.party.Description()), code_mask,
                            description_mask, Session().CompanyCode + page.party.Code()});
  // Emptying the field's code raises its clear event, which empties the mask boxes.
  page.party.ClearField();
  page.changed = true;
}

// Takes the selected row back into the entry fields and out of the list. The altered row returns
// to the list through add_mask, which asks no replace question because the old row is already
// gone.
void alter_mask(const MaskPage& page) {
  ui::ListItem* item = page.list.SelectedItem();
  if (item == nullptr) return;
  const std::string code_mask = item->SubItems(2);
  const std::string description_mask = item->SubItems(3);
  // Mid counts from 1, so starting at 3 drops the two leading characters of the key: "01000123"
  // gives "000123". This undoes the key built in add_mask and relies on a company code of two
  // characters.
  page.party.SetCode(vb::Mid(item->SubItems(kPartyKeyColumn), 3));
  // The look-up is raised explicitly so that the party is resolved from its code; add_mask refuses
  // a party whose description is empty.
  page.party.RaiseLookup(ui::kLookupCode);
  // The masks are written after the look-up, from the copies taken above, so that an event of the
  // party field that empties the boxes cannot wipe them.
  page.code_mask.SetText(code_mask);
  page.description_mask.SetText(description_mask);
  page.list.RemoveItem(item->Index());
  page.changed = true;
}

// The flag is set even when no row is selected; the next save then writes the list again as it
// stands.
void remove_selected(ui::ListView& list, bool& changed) {
  if (ui::ListItem* item = list.SelectedItem()) list.RemoveItem(item->Index());
  changed = true;
}

}  // namespace

void frmProduct_New::Load_Mascaras_Cliente(const std::string& product_key) {
  load_party_list(*this, lvwMascara_Cliente, PartyKind::Customer, product_key);
}

void frmProduct_New::Load_Mascaras_Fornecedor(const std::string& product_key) {
  load_party_list(*this, lvwMascara_Fornecedor, PartyKind::Supplier, product_key);
}

// Follows the same path as the party lists: rows already read for this product if there are any,
// otherwise a query. The key column is what Save_Similares later reads back.
void frmProduct_New::Load_Similares(const std::string& product_key) {
  prepare_code_lists(*this);
  lvwProduto_Similar.ClearItems();
  const CardReads* read = card_reads_for(product_key);
  for (const SimilarRow& row :
       read ? read->similars : load_similars(Session().Connection(), product_key)) {
    ui::ListItem& item = lvwProduto_Similar.AddItem(-1, {}, row.code);
    item.SetSubItems(1, row.description);
    item.SetSubItems(kSimilarKeyColumn, row.key);
  }
}

void frmProduct_New::Save_Mascaras_Cliente(const std::string& product_key) {
  // Without a change on this page nothing is written. The flag is tested but not reset here.
  if (bCustomerCodesChanged) save_party_list(lvwMascara_Cliente, PartyKind::Customer, product_key);
}

void frmProduct_New::Save_Mascaras_Fornecedor(const std::string& product_key) {
  if (bSupplierCodesChanged)
    save_party_list(lvwMascara_Fornecedor, PartyKind::Supplier, product_key);
}

// Just the product keys are handed over, in list order; code and description are display text that
// the next load supplies again.
void frmProduct_New::Save_Similares(const std::string& product_key) {
  if (!bSimilarProductsChanged) return;
  std::vector<std::string> keys;
  for (int i = 1; i <= lvwProduto_Similar.ItemCount(); ++i)
    keys.push_back(lvwProduto_Similar.Item(i).SubItems(kSimilarKeyColumn));
  save_similars(Session().Connection(), product_key, keys);
}

void frmProduct_New::cmdMascara_Cliente_Add_Click() { add_mask(*this, customer_page(*this)); }

void frmProduct_New::cmdMascara_Cliente_Alterar_Click() { alter_mask(customer_page(*this)); }

void frmProduct_New::cmdMascara_Cliente_Remover_Click() {
  remove_selected(lvwMascara_Cliente, bCustomerCodesChanged);
}

void frmProduct_New::cmdMascara_Fornecedor_Add_Click() { add_mask(*this, supplier_page(*this)); }

void frmProduct_New::cmdMascara_Fornecedor_Alterar_Click() { alter_mask(supplier_page(*this)); }

void frmProduct_New::cmdMascara_Fornecedor_Remover_Click() {
  remove_selected(lvwMascara_Fornecedor, bSupplierCodesChanged);
}

void frmProduct_New::cmdSimilar_Add_Click() {
  prepare_code_lists(*this);
  if (perProduto_Similar.Description().empty()) {
    exclamation("Selecione o produto similar primeiro.");
    return;
  }
  int found = 0;
  // Unlike a party mask, a repeated product is refused instead of replaced: the row holds nothing
  // besides the product itself, so there would be nothing to update.
  if (IsInList(lvwProduto_Similar, perProduto_Similar.Key(), kSimilarKeyColumn, found)) {
    exclamation("Este produto já foi adicionado à relação de similares.");
    return;
  }
  ui::ListItem& item = lvwProduto_Similar.AddItem(-1, {}, perProduto_Similar.Code());
  item.SetSubItems(1, perProduto_Similar.Description());
  item.SetSubItems(kSimilarKeyColumn, perProduto_Similar.Key());
  bSimilarProductsChanged = true;
}

void frmProduct_New::cmdSimilar_Remove_Click() {
  remove_selected(lvwProduto_Similar, bSimilarProductsChanged);
}

namespace {

// A number read from a field as the card reads all its numbers: "," or "." as the decimal mark,
// decimals past the second cut, an empty or non-numeric text 0.
double field_number(std::string_view text) {
  std::string number = Marn_Generic::SqlNumber(db::Value(std::string(text)), 2);
  const std::size_t dot = number.find('.');
  // Keeps the mark and two digits after it: in "12.345" the mark is at position 2, the length 6
  // exceeds 5, and the text becomes "12.34". Shorter texts pass unchanged.
  if (dot != std::string::npos && number.size() > dot + 3) number.resize(dot + 3);
  // strtod gives 0 when it finds no number. It takes the decimal mark from the C locale, so "." is
  // read as the mark under the default "C" setting.
  return std::strtod(number.c_str(), nullptr);
}

void not_found(std::string_view content) {
  Voq_Proc::ShowTaskDialog(nullptr, "Produto não encontrado!", std::string(content), "",
                           frmProduct_New::kTitle, Voq_Proc::kTaskDialogFooter, 1, 1, 3);
}

// The mode of an arrow button: with no reference value the up and right arrows give the first
// product and the down and left arrows the last.
int arrow_mode(int index, const std::string& reference) {
  // With a reference the button's index is itself the direction. Without one, indexes 0 and 3
  // become 0 and the others 1, so index 3 on an empty card asks for the first product.
  if (!reference.empty()) return index;
  return index == 0 || index == 3 ? 0 : 1;
}

void step(frmProduct_New& form, int index, const char* column, const std::string& reference) {
  std::string key;
  {
    // The inner block ends the busy pointer once the key is found, before the card starts loading.
    // An empty key leaves the current card in place.
    ui::BusyPointer busy;
    key = form.Find_Product_Key(arrow_mode(index, reference), column, reference);
  }
  if (!key.empty()) form.VoqLoad(key);
}

// Shows the rate as the card will read it, not as typed: the value is cut to two decimals first,
// and a blank box shows as zero.
void rate_caption(ui::Panel& panel, const ui::TextBox& rate) {
  panel.SetCaption(vb::Format(vb::Variant(field_number(rate.Text())), "Standard"));
}

// The two copies of the minimum and maximum stock follow each other only when the user types
// into one of them, so a copy written by code never echoes back.
void mirror(const frmProduct_New& form, const ui::TextBox& typed, ui::TextBox& other) {
  // The boxes are compared by address, so this asks whether the focus is in this very box. Code
  // that fills one of a pair must therefore fill the other itself.
  if (form.ActiveControl() == &typed) other.SetText(typed.Text());
}

}  // namespace

std::string frmProduct_New::Find_Product_Key(int direction, const std::string& column,
                                             const std::string& value) {
  // The ordering column is one of the two the arrows step by; anything else finds nothing.
  const std::string col = vb::LCase(column);
  // Upper or lower case does not matter, but the name must otherwise match exactly. The empty
  // result reads to step() as "no neighbour", so the card stays where it is.
  if (col != "prod_bar__code" && col != "prod_desc") return {};
  return find_neighbour_product_key(Session().Connection(), direction, col, value);
}

void frmProduct_New::cmdSearch_Codigo_Click(int index) {
  // Steps from the code kept in the Tag, not from the box's text, so a code being typed does not
  // move the starting point. The description arrows do step from the text.
  step(*this, index, "prod_bar__code", vb::Trim(txtCodigo.Tag()));
}

void frmProduct_New::cmdSearch_Descricao_Click(int index) {
  step(*this, index, "prod_desc", vb::Trim(txtDescricao.Text()));
}

// Index 0 searches products and loads the chosen one into the card. Any other index searches the
// CEST table and fills just the CEST field.
void frmProduct_New::cmdSearch_Code_Click(int index) {
  Cls_Search search;
  if (index == 0) {
    auto& products = search.Of<Cls_Search_Product>();
    products.Field = "prod_desc";
    products.ReturnField = "prod_pkey";
    products.SetFilterDefault(true, true, true, true, true, true, true);
    // Both tests are needed before loading: the dialog must be confirmed and must have returned a
    // key. Otherwise the card on screen is kept.
    if (products.ShowSearch(false, false, true, true) && !products.ProductKey().empty())
      VoqLoad(products.ProductKey());
    return;
  }
  search.Generic.Table = "Codigo_CEST";
  // Code, NCM and description are joined into one text, so a single search expression covers all
  // three, while the return field hands back the code alone.
  search.Generic.SearchField = "cest_codigo || ' | NCM: ' || cest_ncm || ' | ' || cest_descricao";
  search.Generic.ReturnField = "cest_codigo";
  if (search.Generic.ShowSearch("CEST - Código Especificador da Substituição Tributária", true) &&
      !search.Generic.GenericPkey().empty())
    txtCEST.SetText(search.Generic.GenericPkey());
}

// The help document opens in the desktop's default handler; the address is the installation's
// setting, handed over as one argument, and any failure is ignored.
void frmProduct_New::cmdGTIN_Click() {
  try {
    const std::string address = vb::Trim(Marn_Generic::GetSetting("PROD_GTIN_AJUDA_URL"));
    if (!address.empty()) mod_General_Trevandolio::ShellStart(address);
  } catch (const std::exception&) {
  }
}

void frmProduct_New::Show_Cubage() {
  // Each dimension is divided by 100, turning centimetres into metres: 50, 40 and 30 give 0.5 *
  // 0.4 * 0.3 = 0.06 M³. One blank dimension makes the whole volume 0.
  const double volume = field_number(txtCubagem[0].Text()) / 100 *
                        (field_number(txtCubagem[1].Text()) / 100) *
                        (field_number(txtCubagem[2].Text()) / 100);
  lblLabel.SetCaption(vb::Trim(vb::CStr(vb::Variant(volume))) + " M³");
}

// Daily demand, taken as a thirtieth of the month, times safety days plus lead time. With a demand
// of 300, 5 safety days and 10 of lead time: 15 * (300 / 30) = 150. The result is a suggestion in
// a panel; the minimum stock field is not touched.
void frmProduct_New::Show_Minimum_Stock() {
  const double demand = field_number(txtDemanda_Mensal.Text());
  const double days = field_number(txtEstoque_Seguranca.Text()) + field_number(txtLead_Time.Text());
  panEstoque_Minimo_Sugerido.SetCaption(vb::Format(vb::Variant(days * (demand / 30)), "#,##0.000"));
}

void frmProduct_New::Show_Stock_Balances(const std::string& product_key) {
  ui::BusyPointer busy;
  const CardReads* read = card_reads_for(product_key);
  // Uses the balance already read with the card when there is one for this product, and queries
  // the stock otherwise.
  const stock::StockBalance balance =
      read ? read->stock : stock::product_stock_balance(Session().Connection(), product_key);
  const double reserved = balance.reserved;
  const double free = balance.free;
  auto shown = [](double q) { return vb::Format(vb::Variant(q), "#,##0.000"); };
  panSaldo_Disponivel.SetCaption(shown(free));
  panSaldo_Empenhado.SetCaption(shown(reserved));
  // The physical balance is not read but derived: 2.5 reserved and 7.5 free show as 10 in stock.
  panSaldo_Fisico.SetCaption(shown(reserved + free));
}

void frmProduct_New::Calcular_Cubagem() { Show_Cubage(); }

void frmProduct_New::Calcular_Estoque_Minimo() { Show_Minimum_Stock(); }

// Shows the classification's description and, while editing, proposes its tax rates. ncm_rates_of_
// remembers the last code handled, so leaving the field again with the same code does not
// overwrite rates the user has since corrected.
void frmProduct_New::mskNCM_LostFocus() {
  const std::string ncm = vb::Trim(mskNCM.ClipText());
  if (ncm.empty()) {
    panNCM.SetCaption("");
    // Forgetting the code here means that typing the same NCM again after emptying the field
    // proposes its rates anew.
    ncm_rates_of_.clear();
    return;
  }
  db::Recordset rs = read_ncm_classification(Session().Connection(), mskNCM.Text());
  if (rs.EOF_()) {
    ncm_rates_of_ = ncm;
    panNCM.SetCaption(
        "<< NCM NÃO ENCONTRADO >>\r\nIsto pode significar apenas que nossa lista de NCM está "
        "desatualizada, e não necessariamente que seu código está errado.");
    return;
  }
  panNCM.SetCaption(vb::Trim(rs.Fields(0).Value().text_or_empty()));
  // The comparison must come before the assignment, or every code would look unchanged. The code
  // is recorded in view mode too, so a later pass through the field in edit mode keeps the stored
  // rates.
  const bool same = ncm == ncm_rates_of_;
  ncm_rates_of_ = ncm;
  if (iFormMode != kModeEdit && iFormMode != kModeNew) return;
  if (same) return;
  // The order must match the query's columns: field 0 is the description, and fields 1 to 3 go to
  // the ICMS rate, the ICMS base and the IPI rate.
  ui::TextBox* targets[] = {&txtAliquota_ICMS, &txtBase_ICMS, &txtAliquota_IPI};
  for (int i = 0; i < 3; ++i) {
    const double rate = field_number(rs.Fields(i + 1).Value().text_or_empty());
    // A rate of zero, or an empty one, is not proposed; whatever the box already holds stays.
    if (rate > 0) targets[i]->SetText(vb::CStr(vb::Variant(rate)));
  }
}

void frmProduct_New::optCodigo_Padrao_Click() {
  // Without a configured pattern the choice falls back to manual coding. This return also
  // guarantees that entry 0 exists when it is selected at the end.
  if (cboPadrao.ListCount() == 0) {
    exclamation("Nenhum padrão de código foi cofigurado no sistema, impedindo o uso dessa opção.");
    optCodigo_Manual.SetValue(true);
    return;
  }
  cboPadrao.SetEnabled(true);
  cboPadrao.SetBackColor(kCodeGreen);
  txtCodigo.SetBackColor(kButtonFace);
  // The typed code is dropped and the box locked, since the code now comes from the chosen
  // pattern.
  txtCodigo.SetText("");
  txtCodigo.SetEnabled(false);
  cboPadrao.SetListIndex(0);
}

// Opens the goods fields and closes the service ones. It also clears the NCM and six tax lists, so
// code that runs this while filling a card has to set those values afterwards.
void frmProduct_New::optNatureza_Produto_Click() {
  mskNCM.SetEnabled(true);
  Voq_Proc::SetMaskText(mskNCM);
  panNCM.SetCaption("");
  for (ui::ComboBox* combo : {&cboSituacao_Trib_A, &cboSituacao_Trib_B, &cboCSON, &cboCST_PIS,
                              &cboCST_COFINS, &cboCST_IPI}) {
    combo->SetEnabled(true);
    combo->SetListIndex(-1);
    combo->SetBackColor(kTaxYellow);
  }
  // These boxes are just enabled again; zeros left by the service option are not replaced by
  // earlier values.
  for (ui::TextBox* box :
       {&txtQtde_Minima, &txtQtde_Maxima, &txtQtde_Minima_Copia, &txtQtde_Maxima_Copia,
        &txtPeso_Bruto, &txtPeso_Liquido, &txtAliquota_IPI, &txtAliquota_ICMS, &txtBase_ICMS,
        &txtAliquota_PIS, &txtAliquota_COFINS})
    box->SetEnabled(true);
  txtAliquota_ISS.SetText("0");
  txtAliquota_ISS.SetEnabled(false);
  perLista_Servico.ClearField();
  perLista_Servico.SetEnabled(false);
  // Outside editing the SPED type is left alone, so showing a stored product does not lose its
  // selection.
  if (iFormMode == kModeEdit || iFormMode == kModeNew) cboSPED_Tipo.SetListIndex(-1);
}

// The counterpart for services: quantities, weights and the IPI rate become "0" and are locked,
// and the ISS rate and service list open. The ICMS, PIS and COFINS fields are not touched.
void frmProduct_New::optNatureza_Servico_Click() {
  mskNCM.SetEnabled(false);
  Voq_Proc::SetMaskText(mskNCM, "00000000");
  for (ui::TextBox* box :
       {&txtQtde_Minima, &txtQtde_Maxima, &txtQtde_Minima_Copia, &txtQtde_Maxima_Copia,
        &txtPeso_Bruto, &txtPeso_Liquido, &txtAliquota_IPI}) {
    box->SetText("0");
    box->SetEnabled(false);
  }
  txtAliquota_ISS.SetEnabled(true);
  perLista_Servico.SetEnabled(true);
  cboCST_IPI.SetEnabled(false);
  cboCST_IPI.SetListIndex(-1);
  cboCST_IPI.SetBackColor(kWhite);
  for (int i = 0; i < cboSPED_Tipo.ListCount(); ++i) {
    // rfind with position 0 is a starts-with test, so "09" further inside an entry does not count.
    // The first match is selected; without one the current selection stays.
    if (cboSPED_Tipo.List(i).rfind("09", 0) == 0) {
      cboSPED_Tipo.SetListIndex(i);
      break;
    }
  }
}

// Running the change handler copies the description at once when the box is ticked. Unticking it
// leaves the trade name as it is.
void frmProduct_New::chkCopiarDescricao_Click() { txtDescricao_Change(); }

void frmProduct_New::txtCodigo_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == ui::vbKeyF3 && cmdSearch_Code[0].Enabled()) cmdSearch_Code_Click(0);
}

void frmProduct_New::txtCodigo_KeyPress(int& KeyAscii) {
  // Enter looks up a product just on an empty card or in view mode; while editing or adding, it
  // must not replace the card being worked on.
  if (KeyAscii != ui::vbKeyReturn || (iFormMode != kModeEmpty && iFormMode != kModeView)) return;
  const std::string key = Marn_Generic::LookupValue("prod_pkey", "Product", "prod_bar__code",
                                                    db::Value(vb::Trim(txtCodigo.Text())))
                              .text_or_empty();
  if (!key.empty()) {
    VoqLoad(key);
    return;
  }
  not_found(
      "O código pesquisado não foi localizado no cadastro de produtos. Verifique se está descrito "
      "corretamente.");
}

void frmProduct_New::txtCodigoResumido_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn || (iFormMode != kModeEmpty && iFormMode != kModeView)) return;
  // Short codes are stored as the digits of a whole number; a typed number with decimals names
  // none.
  const double number = field_number(txtCodigoResumido.Text());
  std::string key;
  // A value such as 12.5 differs from its floor and skips the query, ending in the not-found
  // message. The upper bound keeps the cast within the range of long long.
  if (number == std::floor(number) && number >= 0 && number < 1e18) {
    // The text is rebuilt from the number, so leading zeros vanish: "0042" is looked up as "42". A
    // blank box reads as 0 and looks up "0".
    key = Marn_Generic::LookupValue("prod_pkey", "Product", "prod_codigo_resumido",
                                    db::Value(std::to_string(static_cast<long long>(number))))
              .text_or_empty();
  }
  if (!key.empty()) {
    VoqLoad(key);
    return;
  }
  not_found(
      "O código resumido pesquisado não foi localizado no cadastro de produtos. Verifique se está "
      "descrito corretamente.");
}

void frmProduct_New::txtDescricao_Change() {
  const std::string description = vb::Trim(txtDescricao.Text());
  SetCaption(description.empty() ? std::string(kCaption)
                                 : std::string(kCaption) + " [" + description + "]");
  // While the box is ticked, each change of the description overwrites the trade name, cut to 240
  // characters. The copy takes the untrimmed text, unlike the caption.
  if (chkCopiarDescricao.Value() == ui::vbChecked)
    txtFantasia.SetText(vb::Left(txtDescricao.Text(), 240));
}

void frmProduct_New::txtDescricao_LostFocus() {
  // Just a warning: the text is kept whole. Surrounding blanks do not count, so 120 characters
  // pass and 121 raise the message.
  if (vb::Len(vb::Trim(txtDescricao.Text())) > 120)
    ui::MsgBox(
        "ATENÇÃO: A descrição do produto possui mais de 120 caracteres. Se este item for utilizado "
        "em uma NF-e, a mesma será cortada ao limite da legislação vigente de 120 caracteres.",
        ui::vbInformation, kTitle);
}

void frmProduct_New::txtBase_ICMS_Change() { rate_caption(panBase_ICMS, txtBase_ICMS); }

void frmProduct_New::txtAliquota_ICMS_Change() { rate_caption(panAliquota_ICMS, txtAliquota_ICMS); }

void frmProduct_New::txtAliquota_IPI_Change() { rate_caption(panAliquota_IPI, txtAliquota_IPI); }

void frmProduct_New::txtAliquota_ISS_Change() { rate_caption(panAliquota_ISS, txtAliquota_ISS); }

void frmProduct_New::txtAliquota_PIS_Change() { rate_caption(panAliquota_PIS, txtAliquota_PIS); }

void frmProduct_New::txtAliquota_COFINS_Change() {
  rate_caption(panAliquota_COFINS, txtAliquota_COFINS);
}

// No index is needed to tell which dimension changed, because the volume is recalculated from all
// three.
void frmProduct_New::txtCubagem_Change() { Calcular_Cubagem(); }

void frmProduct_New::txtDemanda_Mensal_Change() { Calcular_Estoque_Minimo(); }

void frmProduct_New::txtEstoque_Seguranca_Change() { Calcular_Estoque_Minimo(); }

void frmProduct_New::txtLead_Time_Change() { Calcular_Estoque_Minimo(); }

// Typing here copies the text to the twin box, whose own change event then finds the focus still
// here and copies nothing back. The maximum pair works the same way.
void frmProduct_New::txtQtde_Minima_Change() {
  mirror(*this, txtQtde_Minima, txtQtde_Minima_Copia);
}

void frmProduct_New::txtQtde_Minima_Copia_Change() {
  mirror(*this, txtQtde_Minima_Copia, txtQtde_Minima);
}

void frmProduct_New::txtQtde_Maxima_Change() {
  mirror(*this, txtQtde_Maxima, txtQtde_Maxima_Copia);
}

void frmProduct_New::txtQtde_Maxima_Copia_Change() {
  mirror(*this, txtQtde_Maxima_Copia, txtQtde_Maxima);
}

}  // namespace products
