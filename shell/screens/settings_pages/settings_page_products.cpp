/*
 * Shows the product, customer, disposable-product and supplier settings and turns the controls
 * back into key and value pairs for saving. Two tables drive much of the work: one describes the
 * code lists and the queries that fill them, the other the rates. The constructor creates the
 * per-price-list controls and hooks up change notices, so it has to finish before layout, loading
 * or collecting touches those arrays. Loading reads stored settings into the controls, and
 * collecting sends the page's values without checking which of them changed. Positions in the
 * tables, the enum and the local pointer arrays must agree.
 */
#include "shell/screens/settings_pages/settings_page_products.h"

#include <string>
#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "shell/screens/settings_pages/settings_fields.h"

namespace shell {
namespace {

// Limits in characters typed, not in value; the number limit covers the rates, the markups and the
// two length-limit boxes.
constexpr int kNumberLength = 10;
constexpr int kNameLength = 30;
// These texts are both shown and compared: collect_yes_no recognises the choice by them, so
// filling and collecting must use the same constants.
constexpr const char* kYes = "SIM";
constexpr const char* kNo = "NÃO";

// A list of codes from a register: the key it fills, how many leading characters of the code
// the key stores, the query of its rows (code, text, in the list's order), whether the text is
// trimmed and whether the stored code is matched without case.
struct CodeList {
  const char* key;
  int width;
  const char* sql;
  bool trim_text;
  ListMatch match;
  bool trim_code = false;  // the stored code is cut and then trimmed (units)
};

// The order ties three places together: the rows of kCodeListTable, the pointers in code_list and
// these names. kCodeLists stays last because its value, 8, is the number of lists.
enum CodeListIndex { kOrigin, kIcms, kIpi, kPis, kCofins, kUnit, kSped, kFraming, kCodeLists };

// Rows are found by position, following CodeListIndex. One row too many fails to compile, but one
// too few compiles and leaves a last row with null key and sql. Units sort by description and use
// the code to settle ties; the other lists sort by code.
constexpr CodeList kCodeListTable[kCodeLists] = {
    {"CAD_PROD_DEFA_CST_ICMS_A", 1,
     "SELECT stra_pkey, stra_desc FROM Situacao_Tributaria_A ORDER BY stra_pkey", true,
     ListMatch::exact},
    {"CAD_PROD_DEFA_CST_ICMS_B", 2,
     "SELECT sitr_code, sitr_desc FROM Situacao_Tributaria ORDER BY sitr_code", true,
     ListMatch::exact},
    {"CAD_PROD_DEFA_CST_IPI", 2,
     "SELECT csti_pkey, csti_descricao FROM Situacao_Tributaria_IPI ORDER BY csti_pkey", false,
     ListMatch::exact},
    {"CAD_PROD_DEFA_CST_PIS", 2,
     "SELECT cstp_pkey, cstp_descricao FROM Situacao_Tributaria_PIS ORDER BY cstp_pkey", false,
     ListMatch::exact},
    {"CAD_PROD_DEFA_CST_COFINS", 2,
     "SELECT cstc_pkey, cstc_descricao FROM Situacao_Tributaria_COFINS ORDER BY cstc_pkey", false,
     ListMatch::exact},
    {"CAD_PROD_DEFA_UN", 3,
     "SELECT unme_pkey, unme_desc FROM Unit_Measure ORDER BY unme_desc, unme_pkey", true,
     ListMatch::ignore_case, true},
    {"CAD_PROD_DEFA_SPED", 2, "SELECT spti_pkey, spti_desc FROM SPED_Tipo_Item ORDER BY spti_pkey",
     false, ListMatch::ignore_case},
    {"CAD_PROD_DEFA_CENQU_IPI", 3,
     "SELECT spcei_id, spcei_grupo_cst FROM SPED_Codigo_Enquadramento_IPI ORDER BY spcei_id", false,
     ListMatch::exact},
};

// Text of the leading entry in the IPI list. Choosing it saves an empty code, because stored_code
// treats entry 0 as no code.
constexpr const char* kNotSubjectToIpi = "<ITEM NÃO SUJEITO AO IPI>";

// The rates, in the order they are saved.
struct Rate {
  // Setting key, which rate_field also uses to find the matching text box.
  const char* key;
  const char* caption;
};
// lay_out takes the captions by number and rate_field pairs each row with the text box at the same
// position, so a reordering has to be made in all three places.
constexpr Rate kRates[] = {
    {"CAD_PROD_DEFA_ALIQ_ICMS", "ICMS Alíquota Interna:"},
    {"CAD_PROD_DEFA_ALIQ_BASE_ICMS", "ICMS Base de Cálculo:"},
    {"CAD_PROD_DEFA_ALIQ_IPI", "IPI Alíquota:"},
    {"CAD_PROD_DEFA_ALIQ_PIS", "PIS Alíquota:"},
    {"CAD_PROD_DEFA_ALIQ_COFINS", "COFINS Alíquota:"},
};

// Runs the list's query on the session's connection at each call. A row with code 1 and text abc
// becomes the entry "1 - abc" with key "1".
std::vector<ListRow> code_rows(const CodeList& list) {
  std::vector<ListRow> rows;
  db::Recordset rs = Session().Connection().open(list.sql);
  // The end is tested before the first read, so a query without rows gives an empty list.
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string code = core::trimmed(rs, 0);
    const std::string text = list.trim_text ? core::trimmed(rs, 1) : core::text_of(rs, 1);
    // The key is the whole trimmed code; cutting it to the list's width is left to stored_code.
    rows.push_back({code + " - " + text, code});
  }
  return rows;
}

// The code a list stores: the chosen code's leading characters; empty for the first entry.
std::string stored_code(const CodeList& list, const ui::ComboBox& combo) {
  // Below 1 covers both the leading entry at 0 and a list with nothing selected, at -1.
  if (combo.ListIndex() < 1) return {};
  // Cutting can leave a space at the end: with width 3, "KG X" becomes "KG ", and the trim for
  // units makes it "KG".
  std::string code = vb::Left(ui::selected_key(combo), list.width);
  return list.trim_code ? vb::Trim(code) : code;
}

std::string mark_up_key(int list) { return "CAD_PROD_DEFA_MK_" + std::to_string(list); }
std::string price_name_key(int list) { return "PRICE_" + std::to_string(list) + "_NAME"; }
// This key pads the number to two digits, unlike the two above: list 2 gives
// LISTA_PRECO_02_INATIVO and list 10 gives LISTA_PRECO_10_INATIVO. Starting from std::string is
// needed because two plain character pointers cannot be added.
std::string inactive_key(int list) {
  return std::string("LISTA_PRECO_") + (list < 10 ? "0" : "") + std::to_string(list) + "_INATIVO";
}

}  // namespace

// The handlers capture editor by reference; as the parameter is itself a reference, they refer to
// the editor object and remain valid after the constructor returns, for as long as that object
// lives.
ProductsSettingsPage::ProductsSettingsPage(frmControl_Panel_Settings& editor)
    : SettingsPage(editor) {
  tabPROD.SetTabCaption(0, "Padrões e Listas de Preço");
  tabPROD.SetTabCaption(1, "Cadastro de Produtos");
  // These three lists share the control name cboCST, and the index tells them apart. The COFINS
  // list has its own name and needs none.
  cboCST_ICMS.SetIndex(0);
  cboCST_IPI.SetIndex(1);
  cboCST_PIS.SetIndex(2);
  // n is the price list's number, 1 to 10, used in names and keys; i is its array position, one
  // lower.
  for (int n = 1; n <= kPriceLists; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    txtMarkup[i] = std::make_unique<ui::TextBox>(&editor, "txt" + mark_up_key(n));
    txtPriceName[i] =
        std::make_unique<ui::TextBox>(&editor, "txt_PRICE_" + std::to_string(n) + "_NAME");
    txtPriceName[i]->SetMaxLength(kNameLength);
    txtPriceName[i]->Change = [&editor] { editor.NoteChange(); };
    // List 1 gets no switch, so element 0 stays null. Code going through all the lists must test
    // for that, as lay_out and load do, or start at 2, as collect does.
    if (n > 1) {
      chkLP_Inativar[i] = std::make_unique<ui::CheckBox>(&editor, "chkLP_Inativar", "Inativar");
      // The switches share one name, so the index carries the list number, not the array position:
      // element 1 has index 2.
      chkLP_Inativar[i]->SetIndex(n);
      chkLP_Inativar[i]->Click = [&editor] { editor.NoteChange(); };
    }
  }
  // Borrowed pointers, used just for the shared setup below; the controls stay owned by the page.
  std::vector<ui::TextBox*> numbers = {&txtAliquota_ICMS,    &txtBase_ICMS,
                                       &txtAliquota_IPI,     &txtAliquota_PIS,
                                       &txtAliquota_COFINS,  &txtPROD_DESC_NF_MAX_LEN,
                                       &txtBILL_ADRR_MAX_LEN};
  // Works only after the loop above has created the markup boxes; before it these pointers would
  // be null.
  for (auto& markup : txtMarkup) numbers.push_back(markup.get());
  for (ui::TextBox* number : numbers) {
    number->SetMaxLength(kNumberLength);
    number->SetAlignment(ui::vbRightJustify);
    number->Change = [&editor] { editor.NoteChange(); };
  }
  // Every list notes a change, the tax situation lists too: a choice made only there would
  // otherwise leave nothing to save.
  for (ui::ComboBox* combo : {&cboSituacao_Trib_A, &cboCST_ICMS, &cboCST_IPI, &cboCST_PIS,
                              &cboCST_COFINS, &cboUnidade, &cboSPED_Tipo, &cboCENQU_IPI,
                              &cbo_PRODUCT_UPDATE_GAIN, &cbo_PRODUCT_LOCALIZACAO_NOT_REPEAT}) {
    combo->Click = [&editor] { editor.NoteChange(); };
  }
  // A check box missing here would not tell the editor when it is clicked, so a new one has to be
  // added to this list as well as to lay_out, load and collect.
  for (ui::CheckBox* box :
       {&chk_PROD_IGNORAR_DESC_DUPLICADA, &chk_PROD_IGNORAR_PV_SYNC, &chk_PROD_SELF_NO_COLORANTE,
        &chk_PROD_BLOCK_PESO_BRUTO, &chk_PROD_BLOCK_CUSTO_REPOSICAO, &chk_PROD_NO_SYNC_DESC_ALIA,
        &chk_PROD_NO_DUPL_CUSTO, &chk_PROD_NO_DUPL_MINMAX, &chk_BILL_ADRR_MAX_LEN_BLOCK,
        &chkDS_FORCAR_PRECO, &chkDS_FORCAR_FORNECEDOR, &chk_TIPO_FORN_OBRIGATORIO}) {
    box->Click = [&editor] { editor.NoteChange(); };
  }
}

// Pages 0 to 3 of tabSett_Cadastros each get their part. Page 0 holds the inner tabPROD, whose own
// page 0 carries the two frames and page 1 the product card's switches.
void ProductsSettingsPage::lay_out() {
  ui::Placement(editor().tabSett_Cadastros, 0).wide(tabPROD);
  ui::Placement(tabPROD, 0).wide(fraProductDefaults).wide(fraPriceLists);
  ui::Placement products(tabPROD, 1);
  ui::Placement defaults(fraProductDefaults);
  defaults.row()
      .field("Origem:", cboSituacao_Trib_A)
      .field("CST ICMS:", cboCST_ICMS)
      .field("CST IPI:", cboCST_IPI)
      .row()
      .field("CST PIS:", cboCST_PIS)
      .field("CST COFINS:", cboCST_COFINS)
      .field("Cód Enqu IPI:", cboCENQU_IPI)
      .row()
      .field("Unidade de Medida:", cboUnidade)
      .field("Tipo do Item (SPED Fiscal):", cboSPED_Tipo)
      .row()
      .field(kRates[0].caption, txtAliquota_ICMS)
      .field(kRates[1].caption, txtBase_ICMS)
      .field(kRates[2].caption, txtAliquota_IPI)
      .row()
      .field(kRates[3].caption, txtAliquota_PIS)
      .field(kRates[4].caption, txtAliquota_COFINS);
  // The markups follow, three a row, as the fields above.
  for (int first = 1; first <= kPriceLists; first += 3) {
    ui::PlacementRow row = defaults.row();
    for (int n = first; n < first + 3 && n <= kPriceLists; ++n) {
      row.field("%Mark-Up Lista Preço " + std::to_string(n) + ":",
                *txtMarkup[static_cast<std::size_t>(n - 1)]);
    }
  }
  // Two lists a row, each with its switch; list 1 has none and keeps its place empty.
  ui::Placement lists(fraPriceLists);
  // Each row pairs a list with the one five further on: 1 with 6, 2 with 7, up to 5 with 10. The
  // fives are half of kPriceLists written out, so another number of lists means changing them
  // here.
  for (int first = 1; first <= 5; ++first) {
    ui::PlacementRow row = lists.row();
    for (int n : {first, first + 5}) {
      const auto i = static_cast<std::size_t>(n - 1);
      row.field(std::to_string(n) + ":", *txtPriceName[i]);
      // The cast gives both branches the common type Control&; a check box and a label could not
      // otherwise be mixed in one conditional.
      row.field(chkLP_Inativar[i] ? static_cast<ui::Control&>(*chkLP_Inativar[i]) : lblNoSwitch);
    }
  }
  products.row()
      .field(lblPROD_DESC_NF_MAX_LEN, txtPROD_DESC_NF_MAX_LEN)
      .field(lblPROD_DESC_NF_MAX_LEN_Unit)
      .done()
      .field(lbl_PRODUCT_UPDATE_GAIN, cbo_PRODUCT_UPDATE_GAIN)
      .field(lbl_PRODUCT_LOCALIZACAO_NOT_REPEAT, cbo_PRODUCT_LOCALIZACAO_NOT_REPEAT);
  // The order of this list is the order on screen. The billing, disposable-product and supplier
  // check boxes are absent because they go on other pages below.
  for (ui::CheckBox* box :
       {&chk_PROD_IGNORAR_DESC_DUPLICADA, &chk_PROD_IGNORAR_PV_SYNC, &chk_PROD_SELF_NO_COLORANTE,
        &chk_PROD_BLOCK_PESO_BRUTO, &chk_PROD_BLOCK_CUSTO_REPOSICAO, &chk_PROD_NO_SYNC_DESC_ALIA,
        &chk_PROD_NO_DUPL_CUSTO, &chk_PROD_NO_DUPL_MINMAX}) {
    products.wide(*box);
  }
  ui::Placement(editor().tabSett_Cadastros, 1)
      .wide(lblBILL_ADRR_MAX_LEN)
      .row()
      .field(txtBILL_ADRR_MAX_LEN)
      .field(lblBILL_ADRR_MAX_LEN_Unit)
      .done()
      .wide(chk_BILL_ADRR_MAX_LEN_BLOCK);
  ui::Placement(editor().tabSett_Cadastros, 2)
      .field(chkDS_FORCAR_PRECO)
      .field(chkDS_FORCAR_FORNECEDOR);
  ui::Placement(editor().tabSett_Cadastros, 3).wide(chk_TIPO_FORN_OBRIGATORIO);
}

// The cast lets load, which changes the lists, and the const collect, which only reads them, share
// one lookup. The index is not checked and must be a CodeListIndex below kCodeLists.
ui::ComboBox* ProductsSettingsPage::code_list(int index) const {
  auto* self = const_cast<ProductsSettingsPage*>(this);
  ui::ComboBox* lists[kCodeLists] = {
      &self->cboSituacao_Trib_A, &self->cboCST_ICMS, &self->cboCST_IPI,   &self->cboCST_PIS,
      &self->cboCST_COFINS,      &self->cboUnidade,  &self->cboSPED_Tipo, &self->cboCENQU_IPI};
  return lists[index];
}

// Reads the stored values afresh and runs the query of each code list again, so codes added to the
// registers appear at the next load.
void ProductsSettingsPage::load() {
  txtPROD_DESC_NF_MAX_LEN.SetText(read_setting("PROD_DESC_NF_MAX_LEN"));
  for (int i = 0; i < kCodeLists; ++i) {
    const CodeList& list = kCodeListTable[i];
    // Only the IPI list names its leading entry; the others pass an empty text. The match mode
    // comes from the table, so units and SPED types are found without regard to case.
    fill_list(*code_list(i), i == kIpi ? kNotSubjectToIpi : "", code_rows(list),
              read_setting(list.key), list.match);
  }
  // Rates are shown as stored, while the markups below pass through shown_number first.
  for (const Rate& rate : kRates) rate_field(rate.key).SetText(read_setting(rate.key));
  load_yes_no(cbo_PRODUCT_UPDATE_GAIN, "PRODUCT_UPDATE_GAIN");
  for (int n = 1; n <= kPriceLists; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    txtPriceName[i]->SetText(read_setting(price_name_key(n)));
    // Skips list 1, whose switch is null.
    if (chkLP_Inativar[i]) load_check(*chkLP_Inativar[i], inactive_key(n));
    txtMarkup[i]->SetText(shown_number(read_setting(mark_up_key(n))));
  }
  load_yes_no(cbo_PRODUCT_LOCALIZACAO_NOT_REPEAT, "PRODUCT_LOCALIZACAO_NOT_REPEAT");
  load_check(chk_PROD_IGNORAR_DESC_DUPLICADA, "PROD_IGNORAR_DESC_DUPLICADA");
  load_check(chk_PROD_IGNORAR_PV_SYNC, "PROD_IGNORAR_PV_SYNC");
  load_check(chk_PROD_SELF_NO_COLORANTE, "PROD_SELF_NO_COLORANTE");
  load_check(chk_PROD_BLOCK_PESO_BRUTO, "PROD_BLOCK_PESO_BRUTO");
  load_check(chk_PROD_BLOCK_CUSTO_REPOSICAO, "PROD_BLOCK_CUSTO_REPOSICAO");
  load_check(chk_PROD_NO_SYNC_DESC_ALIA, "PROD_NO_SYNC_DESC_ALIA");
  load_check(chk_PROD_NO_DUPL_CUSTO, "PROD_NO_DUPL_CUSTO");
  load_check(chk_PROD_NO_DUPL_MINMAX, "PROD_NO_DUPL_MINMAX");
  txtBILL_ADRR_MAX_LEN.SetText(read_setting("BILL_ADRR_MAX_LEN"));
  load_check(chk_BILL_ADRR_MAX_LEN_BLOCK, "BILL_ADRR_MAX_LEN_BLOCK");
  load_check(chkDS_FORCAR_PRECO, "DS_FORCAR_PRECO");
  load_check(chkDS_FORCAR_FORNECEDOR, "DS_FORCAR_FORNECEDOR");
  load_check(chk_TIPO_FORN_OBRIGATORIO, "TIPO_FORN_OBRIGATORIO");
}

// Clears first, since loading again would otherwise add the two entries a second time.
void ProductsSettingsPage::load_yes_no(ui::ComboBox& combo, const char* key) {
  combo.Clear();
  combo.AddItem(kYes);
  combo.AddItem(kNo);
  // Only a stored "1" shows SIM; "0", an empty value or anything else shows NÃO. A key that was
  // empty is therefore written as "0" by the next collect.
  combo.SetListIndex(read_setting(key) == "1" ? 0 : 1);
}

// Goes by the text shown, not the index, so it does not depend on the order in which load_yes_no
// adds the entries.
void ProductsSettingsPage::collect_yes_no(SettingsSave& save, const ui::ComboBox& combo,
                                          const char* key) const {
  // Neither entry shown: the stored value stays.
  if (combo.Text() == kYes) save.settings.push_back(setting(key, "1"));
  // The two texts differ, so at most one value is added for a key.
  if (combo.Text() == kNo) save.settings.push_back(setting(key, "0"));
}

// Appends to save.settings and leaves what is already there. Values go out whether or not they
// were changed; the exceptions are the yes/no lists, which can add nothing.
void ProductsSettingsPage::collect(SettingsSave& save) const {
  auto& out = save.settings;
  out.push_back(setting("PROD_DESC_NF_MAX_LEN", vb::Trim(txtPROD_DESC_NF_MAX_LEN.Text())));
  // The eight code lists are saved in three places: these five, the framing code after the rates,
  // and unit and SPED type near the end. A new list must be added to one of them, or load would
  // show it without its choice being saved.
  for (int i : {kOrigin, kIcms, kIpi, kPis, kCofins}) {
    out.push_back(setting(kCodeListTable[i].key, stored_code(kCodeListTable[i], *code_list(i))));
  }
  for (const Rate& rate : kRates) {
    // Rates and markups pass through number_or_zero, while the two character limits are sent as
    // trimmed text.
    out.push_back(setting(rate.key, number_or_zero(rate_field(rate.key).Text())));
  }
  out.push_back(setting(kCodeListTable[kFraming].key,
                        stored_code(kCodeListTable[kFraming], *code_list(kFraming))));
  collect_yes_no(save, cbo_PRODUCT_UPDATE_GAIN, "PRODUCT_UPDATE_GAIN");
  for (int n = 1; n <= kPriceLists; ++n) {
    // The fallback travels beside the typed name, for list 3 "Lista de Preço 3". The value itself
    // is not replaced here, so a name of spaces is sent as an empty value with its fallback.
    SettingValue name =
        setting(price_name_key(n), vb::Trim(txtPriceName[static_cast<std::size_t>(n - 1)]->Text()));
    name.fallback = "Lista de Preço " + std::to_string(n);
    out.push_back(std::move(name));
  }
  // Starts at 2 because list 1 has no check box, and dereferencing its null pointer would be
  // undefined behaviour.
  for (int n = 2; n <= kPriceLists; ++n) {
    out.push_back(
        setting(inactive_key(n), check_value(*chkLP_Inativar[static_cast<std::size_t>(n - 1)])));
  }
  collect_yes_no(save, cbo_PRODUCT_LOCALIZACAO_NOT_REPEAT, "PRODUCT_LOCALIZACAO_NOT_REPEAT");
  for (int n = 1; n <= kPriceLists; ++n) {
    out.push_back(setting(mark_up_key(n),
                          number_or_zero(txtMarkup[static_cast<std::size_t>(n - 1)]->Text())));
  }
  out.push_back(
      setting("PROD_IGNORAR_DESC_DUPLICADA", check_value(chk_PROD_IGNORAR_DESC_DUPLICADA)));
  out.push_back(setting("PROD_IGNORAR_PV_SYNC", check_value(chk_PROD_IGNORAR_PV_SYNC)));
  out.push_back(setting("PROD_SELF_NO_COLORANTE", check_value(chk_PROD_SELF_NO_COLORANTE)));
  out.push_back(setting("PROD_BLOCK_PESO_BRUTO", check_value(chk_PROD_BLOCK_PESO_BRUTO)));
  out.push_back(setting("PROD_BLOCK_CUSTO_REPOSICAO", check_value(chk_PROD_BLOCK_CUSTO_REPOSICAO)));
  out.push_back(setting("PROD_NO_SYNC_DESC_ALIA", check_value(chk_PROD_NO_SYNC_DESC_ALIA)));
  out.push_back(setting("PROD_NO_DUPL_CUSTO", check_value(chk_PROD_NO_DUPL_CUSTO)));
  out.push_back(setting("PROD_NO_DUPL_MINMAX", check_value(chk_PROD_NO_DUPL_MINMAX)));
  for (int i : {kUnit, kSped}) {
    out.push_back(setting(kCodeListTable[i].key, stored_code(kCodeListTable[i], *code_list(i))));
  }
  out.push_back(setting("BILL_ADRR_MAX_LEN", vb::Trim(txtBILL_ADRR_MAX_LEN.Text())));
  out.push_back(setting("BILL_ADRR_MAX_LEN_BLOCK", check_value(chk_BILL_ADRR_MAX_LEN_BLOCK)));
  out.push_back(setting("DS_FORCAR_PRECO", check_value(chkDS_FORCAR_PRECO)));
  out.push_back(setting("DS_FORCAR_FORNECEDOR", check_value(chkDS_FORCAR_FORNECEDOR)));
  out.push_back(setting("TIPO_FORN_OBRIGATORIO", check_value(chk_TIPO_FORN_OBRIGATORIO)));
}

// Finds the key's position in kRates and returns the box at that position in fields, so
// CAD_PROD_DEFA_ALIQ_IPI, at position 2, gives txtAliquota_IPI. The cast serves load and the const
// collect alike.
ui::TextBox& ProductsSettingsPage::rate_field(std::string_view key) const {
  auto* self = const_cast<ProductsSettingsPage*>(this);
  ui::TextBox* fields[] = {&self->txtAliquota_ICMS, &self->txtBase_ICMS, &self->txtAliquota_IPI,
                           &self->txtAliquota_PIS, &self->txtAliquota_COFINS};
  for (std::size_t i = 0; i < std::size(kRates); ++i) {
    // Comparing through string_view checks the characters, not the addresses, so the key need not
    // be the table's own pointer.
    if (key == kRates[i].key) return *fields[i];
  }
  // Not reached from load or collect, which pass keys taken from kRates itself.
  return *fields[0];
}

}  // namespace shell
