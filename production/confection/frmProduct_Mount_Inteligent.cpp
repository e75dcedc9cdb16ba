/*
 * Assembles a finished product from chosen attribute values. The attribute grid holds a row per
 * attribute and group, with the value's code and texts in hidden columns; generating checks the
 * use restrictions, finds the components of each group and composes the descriptions, product code
 * and fiscal data from those cells. The component grid then feeds the totals, the stock and
 * lead-time pages and the save. Both grids are the working state, so cells must be written before
 * the methods that read them run. A blank sheet_ means a new product, and blank descriptions in
 * look-up fields mean unresolved codes.
 */
#include "production/confection/frmProduct_Mount_Inteligent.h"

#include <algorithm>
#include <cmath>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/forms/voq_proc_forms.h"
#include "core/interop/Cls_Interop.h"
#include "core/reports/frmGeneric_Report.h"
#include "core/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/search/Cls_Search_Family.h"
#include "forms/search/Cls_Search_Generic.h"
#include "forms/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/checks/mod_OP.h"
#include "production/confection/compose_controls.h"
#include "production/confection/confection_store.h"
#include "production/confection/confection_text.h"
#include "production/confection/intelligent_sheet_store.h"
#include "production/orders/Cls_OP.h"
#include "production/reservation/frmEmpenhos.h"
#include "products/attributes/frmProduct_Atributes.h"
#include "products/form/product_form_commands.h"
#include "security/rights/Cls_Security.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/quarantine/quarantine.h"

namespace production::confection {

namespace is = intelligent;

namespace {

// Attribute grid columns.
enum Att {
  // The first four columns are visible; Carregar_Grupos_Atributos gives the others width 0 and
  // they only carry data. The literal 15 in its loops is the number of entries here, so a new
  // column needs both changed.
  kGrupo,
  kAtributo,
  kCod,
  kValor,
  kDef,
  kSize,
  kValue,
  kGroup,
  kDescPt,
  kDescEn,
  kDescEs,
  kDescShort,
  kNamePt,
  kNameEn,
  kNameEs
};
// Component grid columns.
enum Prod { kCodigo, kProduto, kQtde, kCusto, kPreco, kTotal, kCustoAtual, kObs, kKey, kCode2 };

// The attributes of a valve that the composition treats by their role. The database keeps
// such keys without their braces; a key read from it is compared through is_key.
constexpr const char* kConnection = "87D7E8D1-4EAD-4642-807E-09981B80EA4A";
// Has no line of its own in the technical description: compose_descriptions appends its text to
// the connection's line.
constexpr const char* kGroove = "8B7D1039-9C9A-4D48-B2D4-BF3FC52E9E86";
constexpr const char* kActuator = "DADB2C0B-A776-4274-81FA-224FD5FE025C";
// Its text is appended to the actuator's line by compose_descriptions.
constexpr const char* kActuatorComplement = "D10C7546-FEDC-4ED7-8D07-A6EF46BEA10F";
// Drives three things: the extra type line of the technical description, the "Válvula" prefix of
// the short one, and the choice of fiscal defaults.
constexpr const char* kValveType = "D3BBBE90-CD48-4612-B475-D938506B38D7";
// Its short description is the third part of the type line, after those of the connection and the
// valve type; kFourthPart gives the last.
constexpr const char* kManufacturing = "467008E6-1CD7-4B10-A02F-89A3C4E49FA0";
constexpr const char* kFourthPart = "5A5643C0-5ABE-48F3-85A7-24FAC7FCFF25";

// Compares a key regardless of braces, outer blanks and letter case, so
// "{87d7e8d1-4ead-4642-807e-09981b80ea4a}" matches kConnection. The role must itself be in
// capitals and without braces, because only the key is normalised.
bool is_key(const std::string& key, const char* role) {
  std::string bare;
  for (char c : key)
    if (c != '{' && c != '}') bare += c;
  return vb::UCase(vb::Trim(bare)) == role;
}

constexpr int kTaskNo = ui::tdbNo;  // the task dialog's No button
// First entry of the value list. Choosing it empties the attribute, see cboValores_Click.
constexpr const char* kNoValue = "<NENHUM VALOR>";
constexpr ui::Color kGroupBack[] = {ui::RGB(219, 215, 253), ui::RGB(200, 205, 251)};
// Neutral colour of a group name. Localizar_Componentes turns the name kRed when the group gave no
// component and kGreen when it did; cmdGerarGrade_Click puts this colour back before each
// generation.
constexpr ui::Color kDarkRed = ui::RGB(128, 0, 0);
constexpr ui::Color kDarkBlue = ui::RGB(0, 0, 192);
constexpr ui::Color kRed = ui::RGB(221, 6, 33);
constexpr ui::Color kGreen = ui::RGB(0, 128, 0);

// Zeros in place of a value's code, so the assembled code keeps its length while attributes are
// open: size 3 gives "000". A size of 0 or less still gives one zero.
std::string placeholder(int size) { return std::string(std::max(size, 1), '0'); }

std::string trimmed(const ui::FlexGrid& g, int row, int col) {
  return vb::Trim(g.TextMatrix(row, col));
}

// The key is attached to the entry just added, through NewIndex, so entries placed in the list
// beforehand, such as "<NÃO CLASSIFICADO>", keep no key.
void fill(ui::ComboBox& combo, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    combo.AddItem(e.text);
    combo.SetItemKey(combo.NewIndex(), e.key);
  }
}

// The first entry whose first two characters, trimmed, equal the value; the selection stays
// when none does. A blank value leaves no selection (the IPI list its first entry).
void select_situation(ui::ComboBox& combo, const std::string& value, bool ipi = false) {
  const std::string v = vb::Trim(value);
  if (v.empty()) return combo.SetListIndex(ipi ? 0 : -1);
  for (int i = 0; i < combo.ListCount(); ++i)
    if (vb::UCase(vb::Trim(vb::Left(combo.List(i), 2))) == vb::UCase(v))
      return combo.SetListIndex(i);
}

// Month boundaries crossed from `from` to `to`.
int months_between(const vb::DateTime& from, const vb::DateTime& to) {
  // Days do not count: from the last day of January to the first of February is 1, from the first
  // to the last day of one month is 0. A date later than `to` gives a negative number or 0.
  return (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
}

// A text brought to a width: blanks added on the right, a longer text cut.
std::string pad(const std::string& text, long width) {
  // pad("Tipo", 6) gives "Tipo" and two blanks; pad("Tipo", 3) gives "Tip". The length is measured
  // with vb::Len, as compose_descriptions measures its column widths, so both count characters in
  // the same way.
  const std::string cut = vb::Left(text, width);
  return cut + std::string(width > vb::Len(cut) ? width - vb::Len(cut) : 0, ' ');
}

}  // namespace

// Builds the pages and connects the controls to their methods. No data is read here; that waits
// for Form_Load. The handlers capture this, so they are usable only as long as the form exists.
frmProduct_Mount_Inteligent::frmProduct_Mount_Inteligent()
    : ui::Form("frmProduct_Mount_Inteligent") {
  SetCaption("Montagem por Código Inteligente");
  layout();
  gridAtt.DblClick = [this] { gridAtt_DblClick(); };
  // Enter on a cell does the same as a double click, which lets the grid be filled from the
  // keyboard.
  gridAtt.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyReturn) gridAtt_DblClick();
  };
  cboValores.Click = [this] { cboValores_Click(); };
  cboValores.KeyDown = [this](int& key, int) { cboValores_KeyDown(key); };
  cboValores.LostFocus = [this] { cboValores.SetVisible(false); };
  cmdGerarGrade.Click = [this] { cmdGerarGrade_Click(); };
  cmdLimparGrade.Click = [this] { cmdLimparGrade_Click(); };
  cmdAdicionarAvulso.Click = [this] { cmdAdicionarAvulso_Click(); };
  cmdRemoverItem.Click = [this] { cmdRemoverItem_Click(); };
  cmdAtualizar_Custo.Click = [this] { cmdAtualizar_Custo_Click(); };
  cmdAtualizar_Preco.Click = [this] { cmdAtualizar_Preco_Click(); };
  cmdUP.Click = [this] { Subir_Item(gridProd.Row()); };
  cmdDown.Click = [this] { Descer_Item(gridProd.Row()); };
  cmdAtributos.Click = [this] { cmdAtributos_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  gridProd.RowColChange = [this] { gridProd_RowColChange(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  // Stock and lead time are computed when their tab is opened, so they reflect the components as
  // they are at that moment. Later changes in the component grid show up the next time the tab is
  // chosen.
  tabPrincipal.TabClick = [this](int) {
    if (tabPrincipal.Tab() == 3) Atualizar_Posicao_Estoque();
    if (tabPrincipal.Tab() == 4) Preencher_Lead_Time();
  };
  cmdCompras.Click = [this] { cmdCompras_Click(); };
  cmdProducao.Click = [this] { cmdProducao_Click(); };
  cmdEmpenhos.Click = [this] { cmdEmpenhos_Click(); };
  cmdSaldoConsolidado.Click = [this] { cmdSaldoConsolidado_Click(); };
  cmdPrint.Click = [this] {
    Marn_Generic::PrintGrid(rptTree, "Posição de Estoque dos Componentes de Montagem");
  };
  optPosicao_Atual.Click = [this] { optPosicao_Atual_Click(); };
  optPosicao_Retroativa.Click = [this] { optPosicao_Retroativa_Click(); };
  // A look-up handler gets the mode and reports through key and found. A search first puts the
  // chosen key in the field; from there both modes take the same way and describe the code in the
  // field. The description ends up blank for an unknown code, and that blank is what the saving
  // code tests.
  perLista_Servico.Search = [this](std::string& key, bool& found, int mode) {
    if (mode != ui::kLookupSearch && mode != ui::kLookupCode) return;
    if (mode == ui::kLookupSearch) {
      Cls_Search_Generic s;
      s.Table = "Lista_Servicos";
      s.SearchField = "lisv_descricao";
      s.ReturnField = "lisv_pkey";
      found = s.ShowSearch("Lista de Serviços", false) && !s.GenericPkey().empty();
      if (!found) return;
      perLista_Servico.SetCode(s.GenericPkey());
    }
    key = vb::Trim(perLista_Servico.Code());
    perLista_Servico.SetDescription(is::service_list_description(Session().Connection(), key));
    found = !perLista_Servico.Description().empty();
  };
  // The search returns a product key, which is turned into its code; the product is then read by
  // that code just as if it had been typed. For an unknown code the description is blanked and key
  // is left alone.
  perProduto_Terceiro.Search = [this](std::string& key, bool& found, int mode) {
    std::string code = vb::Trim(perProduto_Terceiro.Code());
    if (mode == ui::kLookupSearch) {
      Cls_Search_Product s;
      s.Field = "prod_desc";
      s.ReturnField = "prod_pkey";
      s.SetFilterDefault(true, true, true, false, true, false, true);
      s.SetFilterEnabled(true, true, true, false, true, false, true);
      if (!s.ShowSearch(false, false, true, true) || vb::Trim(s.ProductKey()).empty()) return;
      const std::optional<ProductInfo> p =
          product_by_key(Session().Connection(), vb::Trim(s.ProductKey()));
      if (!p) return;
      code = p->code;
    } else if (mode != ui::kLookupCode) {
      return;
    }
    const std::optional<ProductInfo> p = product_by_code(Session().Connection(), code);
    perProduto_Terceiro.SetCode(code);
    perProduto_Terceiro.SetDescription(p ? vb::Trim(p->description) : "");
    if (p) key = p->key;
    found = p.has_value() && !perProduto_Terceiro.Description().empty();
  };
  // The product's family, fiscal class and unit: a typed code shows its description, the
  // search (the family tree, or the list of the register) chooses one.
  struct Searched {
    // The table and column names are used by the generic search only. The family leaves them blank
    // because it has a search window of its own.
    ui::CodeDescription* field;
    Register what;
    const char* table;
    const char* shown;
    const char* custom;
    const char* returned;
  };
  for (const Searched& f :
       {Searched{&perFamilia, Register::Family, "", "", "", ""},
        Searched{&perClassFiscal, Register::FiscalClass, "classificacao_fiscal", "clfi_desc",
                 "clfi_clas || ' - ' || clfi_desc AS \"Classificação\"", "clfi_clas"},
        Searched{&perUnidadeMedida, Register::Unit, "unit_measure", "unme_desc",
                 "unme_pkey || ' - ' || unme_desc AS \"Unidade\"", "unme_pkey"}}) {
    // f is captured by value: the list it comes from is a temporary of the loop and is gone when
    // the handler runs. The pointers inside it refer to form members and string literals, which
    // remain.
    f.field->Search = [this, f](std::string& key, bool& found, int mode) {
      if (mode == ui::kLookupSearch) {
        std::string chosen;
        if (f.what == Register::Family) {
          Cls_Search_Family family;
          if (!family.ShowSearch(3)) return;
          // The field holds the family without the first two characters of its key; a key of two
          // characters or fewer counts as nothing chosen.
          chosen = family.FamilyKey().size() > 2 ? family.FamilyKey().substr(2) : "";
        } else {
          Cls_Search_Generic s;
          s.Table = f.table;
          s.SearchField = f.shown;
          s.SearchField_Custom = f.custom;
          s.ReturnField = f.returned;
          if (!s.ShowSearch("", false)) return;
          chosen = s.GenericPkey();
        }
        if (chosen.empty()) return;
        f.field->SetCode(chosen);
      }
      // Runs for typed and chosen codes alike. An unknown code yields a blank description and
      // found = false.
      key = vb::Trim(f.field->Code());
      f.field->SetDescription(describe(Session().Connection(), f.what, key));
      found = !f.field->Description().empty();
      if (mode == ui::kLookupSearch && f.what == Register::Family && found)
        Voq_Proc::SafeSetFocus(&perClassFiscal);
    };
  }
  gridProd.ValidateCell = [this](int row, int col, std::string& text, bool& accept) {
    gridProd_ValidateCell(row, col, text, accept);
  };
  // The row total is quantity times sale price, so it is refreshed when one of those two changes.
  // A new cost alters only the cost sum, which Calcular_Totais rebuilds in either case.
  gridProd.AfterEdit = [this](int row, int col) {
    if (col == kQtde || col == kPreco)
      gridProd.SetTextMatrix(row, kTotal,
                             standard(number_of(gridProd.TextMatrix(row, kQtde)) *
                                      number_of(gridProd.TextMatrix(row, kPreco))));
    Calcular_Totais();
  };
}

void frmProduct_Mount_Inteligent::layout() {
  tabPrincipal.SetTabCaption(0, "Atributos");
  tabPrincipal.SetTabCaption(1, "Componentes");
  tabPrincipal.SetTabCaption(2, "Dados do Produto");
  tabPrincipal.SetTabCaption(3, "Posição de Estoque");
  tabPrincipal.SetTabCaption(4, "Lead-Time");
  // The value list stays hidden until gridAtt_DblClick opens it for a row, and disappears again
  // when it loses the focus.
  cboValores.SetVisible(false);
  gridAtt.SetFixedCols(0);
  gridProd.SetFixedCols(0);
  ui::Placement(tabPrincipal, 0)
      .row()
      .field(lblCodigo, panCode)
      .done()
      .wide(gridAtt)
      .field(cboValores)
      .buttons({cmdGerarGrade, cmdLimparGrade});
  ui::Placement(tabPrincipal, 1)
      .row()
      .field(optPosicao_Atual)
      .field(optPosicao_Retroativa)
      .done()
      .buttons({cmdAdicionarAvulso, cmdRemoverItem, cmdUP, cmdDown, cmdAtualizar_Custo,
                cmdAtualizar_Preco})
      .wide(gridProd)
      .wide(lblAviso)
      .row()
      .field("Total:", panCustoTotal)
      .field(panVendaTotal)
      .done()
      .buttons({cmdDetalhes, cmdAtributos});
  tabDesc_Tecn.SetTabCaption(0, "Português");
  tabDesc_Tecn.SetTabCaption(1, "&Inglês");
  tabDesc_Tecn.SetTabCaption(2, "Espanhol");
  // compose_descriptions aligns the colons by padding names with blanks, which lines up only in a
  // fixed-width font.
  for (ui::TextBox* t : {&txtDesc_Tecn_Pt, &txtDesc_Tecn_En, &txtDesc_Tecn_Es}) {
    t->SetMultiLine(true);
    t->SetFontName("Courier New");
  }
  ui::Placement(tabDesc_Tecn, 0).wide(txtDesc_Tecn_Pt);
  ui::Placement(tabDesc_Tecn, 1).wide(txtDesc_Tecn_En);
  ui::Placement(tabDesc_Tecn, 2).wide(txtDesc_Tecn_Es);
  perFamilia.SetCodeWidth(6);
  perClassFiscal.SetCodeWidth(10);
  perUnidadeMedida.SetCodeWidth(3);
  perLista_Servico.SetCodeWidth(6);
  ui::Placement(tabPrincipal, 2)
      .row()
      .field("Descrição para NF", txtNF_Desc)
      .field("Código", panProd_Bar__Code)
      .done()
      .row()
      .field("Tipo de Produto", cboTipoProduto)
      .field("Família", perFamilia)
      .done()
      .row()
      .field("Classificação Fiscal", perClassFiscal)
      .field("Unidade", perUnidadeMedida)
      .done()
      .row()
      .field("Origem", cboSituacao_Trib_A)
      .field("Situação Tributária", cboSituacao_Trib_B)
      .done()
      .row()
      .field("CST PIS", cboCST_PIS)
      .field("CST COFINS", cboCST_COFINS)
      .done()
      .row()
      .field("CST IPI", cboCST_IPI)
      .field("Lista de Serviço", perLista_Servico)
      .done()
      .row()
      .field("% PIS", txtPIS)
      .field("% COFINS", txtCOFINS)
      .field("% ICMS", txtICMS)
      .done()
      .row()
      .field("% Base ICMS", txtBaseICMS)
      .field("% IPI", txtIPI)
      .field("% ISS", txtISS)
      .done()
      .field("Associar este item ao produto abaixo na movimentação de retorno de conserto:",
             perProduto_Terceiro)
      .wide(tabDesc_Tecn);
  ui::Placement(tabPrincipal, 3)
      .wide(rptTree)
      .buttons({cmdCompras, cmdProducao, cmdEmpenhos, cmdSaldoConsolidado, cmdPrint});
  ui::Placement(tabPrincipal, 4).wide(rptLead).wide(ChartControl);
  ui::Placement(*this).wide(tabPrincipal).buttons({cmdSalvar, cmdCancelar});
}

// A currency key switches the form to English: the English description tab is opened and
// Carregar_Grupos_Atributos prefers English attribute names. It has to be set before Form_Load,
// which builds that grid.
void frmProduct_Mount_Inteligent::SetMone_Fkey(const std::string& key) {
  currency_ = key;
  if (!key.empty()) tabDesc_Tecn.SetTab(1);
}

// Fills the lists and empty grids for a new product. An existing sheet is shown afterwards by
// VoqLoad, which needs the attribute rows and combo entries created here.
void frmProduct_Mount_Inteligent::Form_Load() {
  ui::BusyPointer busy;
  SetWindowState(ui::vbMaximized);
  const Lists l = lists(Session().Connection());
  // Entry 0 is the choice for no type and has no key. VoqSave stores a blank type for it, so it
  // must stay first.
  cboTipoProduto.AddItem("<NÃO CLASSIFICADO>");
  fill(cboTipoProduto, l.product_types);
  cboTipoProduto.SetListIndex(0);
  // Proposes the type with key "00004" when the list has it; otherwise entry 0 stays selected. The
  // loop starts at 1 because entry 0 has no key.
  for (int i = 1; i < cboTipoProduto.ListCount(); ++i)
    if (vb::Trim(cboTipoProduto.ItemKey(i)) == "00004") cboTipoProduto.SetListIndex(i);
  fill(cboSituacao_Trib_A, l.origins);
  fill(cboSituacao_Trib_B, l.situations);
  fill(cboCST_PIS, l.pis);
  fill(cboCST_COFINS, l.cofins);
  // As with the product type, position 0 has a meaning: VoqSave writes a blank IPI situation for
  // it.
  cboCST_IPI.AddItem("<ITEM NÃO SUJEITO AO IPI>");
  fill(cboCST_IPI, l.ipi);
  cboCST_IPI.SetListIndex(0);
  optPosicao_Atual.SetValue(true);
  optPosicao_Retroativa.SetVisible(false);
  Carregar_Grupos_Atributos();
  Configurar_Grid_Itens();
  Configurar_Grid_Estoque();
  Calcular_Totais();
  perUnidadeMedida.SetCode("PC");
  // Raising the look-up runs the Search handler, which fills in the description. failed_checks
  // tests the description and not the code, so setting the code alone would count as no unit.
  perUnidadeMedida.RaiseLookup(1);
}

// The attribute grid.

void frmProduct_Mount_Inteligent::Carregar_Grupos_Atributos() {
  // Rebuilds the attribute grid from the database with no value chosen. Reducing it to the header
  // row first discards whatever was selected before.
  static constexpr const char* kHeaders[] = {"Grupo", "Atributo", "Cod", "Valor"};
  static constexpr int kWidths[] = {2000, 2600, 500, 2412};
  gridAtt.SetRows(1);
  for (int c = 0; c < 15; ++c) {
    gridAtt.SetTextMatrix(0, c, c < 4 ? kHeaders[c] : "");
    gridAtt.SetColWidth(c, c < 4 ? kWidths[c] : 0);
  }
  const std::vector<std::string> groups = is::group_keys(Session().Connection());
  const std::vector<is::AttributeRow> rows = is::attribute_rows(Session().Connection());
  for (const is::AttributeRow& a : rows) {
    const int row = gridAtt.Rows();
    gridAtt.SetRows(row + 1);
    gridAtt.SetTextMatrix(row, kGrupo, a.group_name);
    // The English name is used when a currency is set and such a name exists; otherwise the
    // Portuguese one. All three names are kept in hidden columns as well, for the descriptions in
    // each language.
    gridAtt.SetTextMatrix(row, kAtributo,
                          !currency_.empty() && !a.name_en.empty() ? a.name_en : a.name_pt);
    gridAtt.SetTextMatrix(row, kDef, a.definition);
    gridAtt.SetTextMatrix(row, kSize, std::to_string(a.code_size));
    // An attribute without a value contributes zeros of its own code length, so the positions of
    // the attributes after it do not shift.
    gridAtt.SetTextMatrix(row, kCod, placeholder(a.code_size));
    gridAtt.SetTextMatrix(row, kGroup, a.group);
    gridAtt.SetTextMatrix(row, kNamePt, a.name_pt);
    gridAtt.SetTextMatrix(row, kNameEn, a.name_en);
    gridAtt.SetTextMatrix(row, kNameEs, a.name_es);
    // Groups alternate their background by their place among all groups, empty ones included.
    const auto at = std::find(groups.begin(), groups.end(), a.group) - groups.begin();
    // Colours and fonts apply to the grid's current cell, hence the moves of row and column before
    // each setting. The current cell is left on the last row written.
    gridAtt.SetRow(row);
    for (int c = 0; c < 15; ++c) {
      gridAtt.SetCol(c);
      gridAtt.SetCellBackColor(kGroupBack[at % 2]);
    }
    gridAtt.SetCol(kGrupo);
    gridAtt.SetCellForeColor(kDarkRed);
    gridAtt.SetCellFontBold(true);
    gridAtt.SetCol(kAtributo);
    gridAtt.SetCellForeColor(kDarkBlue);
    gridAtt.SetCol(kCod);
    gridAtt.SetCellForeColor(kDarkBlue);
    gridAtt.SetCellFontBold(true);
  }
  Atualizar_Codigo();
}

// Joins the code cells in grid order, open attributes included: "A", "00" and "3" give "A003".
// This is the running code above the grid; the product's own code comes from compose_code, in
// another order.
void frmProduct_Mount_Inteligent::Atualizar_Codigo() {
  std::string code;
  for (int row = 1; row < gridAtt.Rows(); ++row) code += trimmed(gridAtt, row, kCod);
  panCode.SetCaption(code);
}

// Puts a value into a row, or empties the row when the key is blank or no longer found. The texts
// are stored in the hidden columns, so composing the descriptions later needs no further reading
// of values. Callers refresh the shown code afterwards with Atualizar_Codigo.
void frmProduct_Mount_Inteligent::write_value(int row, const std::string& key) {
  const std::optional<is::ValueInfo> v =
      key.empty() ? std::nullopt : is::value(Session().Connection(), key);
  if (v) {
    gridAtt.SetTextMatrix(row, kCod, v->code);
    gridAtt.SetTextMatrix(row, kValor, vb::Left(v->code + "-" + v->name, 200));
    gridAtt.SetTextMatrix(row, kValue, v->key);
    gridAtt.SetTextMatrix(row, kDescPt, v->desc_pt);
    gridAtt.SetTextMatrix(row, kDescEn, v->desc_en);
    gridAtt.SetTextMatrix(row, kDescEs, v->desc_es);
    gridAtt.SetTextMatrix(row, kDescShort, v->desc_short);
  } else {
    // The "0" in front makes a blank size read as 0 instead of making std::stoi throw; placeholder
    // then gives a single zero.
    gridAtt.SetTextMatrix(row, kCod, placeholder(std::stoi("0" + gridAtt.TextMatrix(row, kSize))));
    for (int c : {kValor, kValue, kDescPt, kDescEn, kDescEs, kDescShort})
      gridAtt.SetTextMatrix(row, c, "");
  }
  // A definition in several groups carries one value in all of them.
  for (int other = 1; other < gridAtt.Rows(); ++other)
    if (other != row && gridAtt.TextMatrix(other, kDef) == gridAtt.TextMatrix(row, kDef))
      for (int c : {kCod, kValor, kValue, kDescPt, kDescEn, kDescEs, kDescShort})
        gridAtt.SetTextMatrix(other, c, gridAtt.TextMatrix(row, c));
}

// Marks the values stored for a product. The inner loop does not stop at the first hit, because
// the same definition may stand in several groups. Rows whose definition has no stored value keep
// what they hold.
void frmProduct_Mount_Inteligent::Carregar_Atributos_Usados(const std::string& product) {
  for (const is::ValueInfo& v : is::stored_values(Session().Connection(), product))
    for (int row = 1; row < gridAtt.Rows(); ++row)
      if (gridAtt.TextMatrix(row, kDef) == v.definition) {
        gridAtt.SetTextMatrix(row, kCod, v.code);
        gridAtt.SetTextMatrix(row, kValor, v.code + "-" + v.name);
        gridAtt.SetTextMatrix(row, kValue, v.key);
        gridAtt.SetTextMatrix(row, kDescPt, v.desc_pt);
        gridAtt.SetTextMatrix(row, kDescEn, v.desc_en);
        gridAtt.SetTextMatrix(row, kDescEs, v.desc_es);
        gridAtt.SetTextMatrix(row, kDescShort, v.desc_short);
      }
}

// Edits the current attribute: the code column asks for a typed code, the value column opens the
// list, and other columns do nothing. Row 0 is the header, and a read-only form ignores the
// request.
void frmProduct_Mount_Inteligent::gridAtt_DblClick() {
  if (read_only_ || gridAtt.Row() < 1) return;
  if (gridAtt.Col() == kCod) return Editar_Codigo(gridAtt.Row());
  if (gridAtt.Col() != kValor) return;
  cboValores.Clear();
  // Entry 0 is the choice to empty the attribute. The values follow from 1, which is why the
  // search for the current value below starts there.
  cboValores.AddItem(kNoValue);
  for (const is::ValueInfo& v :
       is::values_of(Session().Connection(), gridAtt.TextMatrix(gridAtt.Row(), kDef))) {
    cboValores.AddItem(v.code + "-" + v.name);
    cboValores.SetItemKey(cboValores.NewIndex(), v.key);
  }
  cboValores.SetVisible(true);
  // The list opens on the row's value, which stays until the user chooses.
  const std::string chosen = gridAtt.TextMatrix(gridAtt.Row(), kValue);
  // Stays 0 when the row has no value or its value is not in the list.
  int at = 0;
  for (int i = 1; i < cboValores.ListCount(); ++i)
    if (cboValores.ItemKey(i) == chosen) at = i;
  // The handler is set aside while the entry is selected. Otherwise cboValores_Click would take it
  // for a choice and rewrite the row, and with entry 0 it would empty a value that the list does
  // not contain.
  auto handler = std::move(cboValores.Click);
  cboValores.SetListIndex(at);
  cboValores.Click = std::move(handler);
  Voq_Proc::SafeSetFocus(&cboValores);
}

// The code part typed for the attribute chooses the value of that code, as the value list would.
void frmProduct_Mount_Inteligent::Editar_Codigo(int row) {
  // The size only tells the user how many characters are expected, with 1 as the least; the typed
  // code is not measured against it.
  const int size = std::max(1, std::stoi("0" + gridAtt.TextMatrix(row, kSize)));
  const std::string typed =
      vb::UCase(vb::Trim(ui::InputBox("Código do valor de " + trimmed(gridAtt, row, kAtributo) +
                                          " (" + std::to_string(size) + " caractere(s)):",
                                      core::kAppTitle, trimmed(gridAtt, row, kCod))));
  // A blank answer and the code already shown both change nothing, so no value is read or
  // rewritten.
  if (typed.empty() || typed == vb::UCase(trimmed(gridAtt, row, kCod))) return;
  // Codes are compared in capitals, so "a1" finds "A1". The values come from values_of, the same
  // source as the list, so both ways of choosing offer the same set.
  for (const is::ValueInfo& v :
       is::values_of(Session().Connection(), gridAtt.TextMatrix(row, kDef)))
    if (vb::UCase(v.code) == typed) {
      write_value(row, v.key);
      Atualizar_Codigo();
      return;
    }
  warn("Nenhum valor ativo deste atributo tem o código \"" + typed + "\".");
}

void frmProduct_Mount_Inteligent::cboValores_Click() {
  // Reacts only while the list is open with an entry selected, so filling or clearing the hidden
  // list does not touch the attributes.
  if (!cboValores.Visible() || cboValores.ListIndex() < 0) return;
  // Entry 0 passes a blank key, for which write_value empties the row and restores its zeros.
  write_value(gridAtt.Row(), cboValores.ListIndex() == 0
                                 ? std::string()
                                 : cboValores.ItemKey(cboValores.ListIndex()));
  Atualizar_Codigo();
}

void frmProduct_Mount_Inteligent::cboValores_KeyDown(int& KeyCode) {
  if (KeyCode == ui::vbKeyReturn) {
    cboValores.SetVisible(false);
    // Enter goes on to the next attribute, so a whole code can be entered from the keyboard. On
    // the last row the list just closes.
    if (gridAtt.Row() < gridAtt.Rows() - 1) {
      gridAtt.SetRow(gridAtt.Row() + 1);
      Voq_Proc::SafeSetFocus(&gridAtt);
    }
  } else if (KeyCode == ui::vbKeyEscape) {
    cboValores.SetListIndex(0);
    cboValores.SetVisible(false);
    Voq_Proc::SafeSetFocus(&gridAtt);
  }
}

// Tests the chosen values in pairs against the use restrictions and stops at the first combination
// that is not accepted, naming both sides to the user. Attributes without a value are passed over
// on either side. cmdGerarGrade_Click calls it before it throws away the present components.
bool frmProduct_Mount_Inteligent::Verificar_Restricoes() {
  db::Connection& conn = Session().Connection();
  // A choice is identified by group, definition and value together, because one definition may
  // appear in more than one group.
  const auto triple = [&](int row) {
    return is::Triple{trimmed(gridAtt, row, kGroup), trimmed(gridAtt, row, kDef),
                      trimmed(gridAtt, row, kValue)};
  };
  const auto describe = [&](int row) {
    return "GRUPO: " + trimmed(gridAtt, row, kGrupo) +
           "\r\nATRIBUTO: " + trimmed(gridAtt, row, kAtributo) +
           "\r\nVALOR: " + trimmed(gridAtt, row, kValor);
  };
  for (int i = 1; i < gridAtt.Rows(); ++i) {
    if (trimmed(gridAtt, i, kValue).empty()) continue;
    const is::Triple ti = triple(i);
    const std::vector<is::Triple> off = is::switches(conn, ti);
    // If one of the choices listed as a switch for this row is itself in the grid, the
    // restrictions that start from this row do not apply. It is worked out once per row and used
    // for each pair below.
    const bool switched_off = std::any_of(off.begin(), off.end(), [&](const is::Triple& s) {
      for (int k = 1; k < gridAtt.Rows(); ++k)
        if (!trimmed(gridAtt, k, kValue).empty() && triple(k) == s) return true;
      return false;
    });
    for (const auto& [group, definition] : is::restricted_attributes(conn, ti)) {
      for (int j = 1; j < gridAtt.Rows(); ++j) {
        // Only rows that hold the restricted attribute in the named group, and have a value, can
        // conflict.
        if (trimmed(gridAtt, j, kGroup) != group || trimmed(gridAtt, j, kDef) != definition ||
            trimmed(gridAtt, j, kValue).empty())
          continue;
        // A pair passes when it is expressly permitted or when this row's restrictions are
        // switched off.
        if (is::permitted(conn, ti, triple(j)) || switched_off) continue;
        warn(
            "Uma restrição de uso foi detectada. A combinação de atributos abaixo consta como "
            "não aceita:\r\n\r\n" +
            describe(i) + "\r\n\r\nEm uso com:\r\n\r\n" + describe(j));
        return false;
      }
    }
  }
  return true;
}

// A cost is old when more than six month boundaries lie between it and the server's date. One set
// in January is still current in July (6) and old in August (7). Services are never marked.
// gridProd_RowColChange applies the same limit of 6 to its notice, so the two must change
// together.
bool frmProduct_Mount_Inteligent::stale_cost(bool service, const vb::DateTime& last_cost) {
  return !service && months_between(last_cost, Marn_Generic::ServerNow(Session().Connection())) > 6;
}

// Adds the products that match a group's chosen values to the component grid and colours the
// group's name with the result. cmdGerarGrade_Click calls it once per group and updates the totals
// after the last one.
void frmProduct_Mount_Inteligent::Localizar_Componentes(const std::string& group) {
  int first = -1;
  std::vector<std::pair<std::string, std::string>> chosen;
  bool complete = true;
  for (int row = 1; row < gridAtt.Rows(); ++row) {
    if (gridAtt.TextMatrix(row, kGroup) != group) continue;
    if (first < 0) first = row;
    // A single attribute without a value makes the group incomplete. It is then marked red and no
    // search is made, since the match needs a value for each attribute.
    if (trimmed(gridAtt, row, kValue).empty()) complete = false;
    chosen.push_back({trimmed(gridAtt, row, kDef), trimmed(gridAtt, row, kValue)});
  }
  // A group without rows in the grid has nothing to search and no cell to mark.
  if (first < 0) return;
  const auto mark = [&](ui::Color color) {
    // The mark goes on the group's first row only.
    gridAtt.SetRow(first);
    gridAtt.SetCol(kGrupo);
    gridAtt.SetCellForeColor(color);
  };
  if (!complete) return mark(kRed);
  db::Connection& conn = Session().Connection();
  const std::vector<is::ComponentInfo> found = is::matching_products(conn, chosen);
  if (found.empty()) return mark(kRed);
  mark(kGreen);
  // Each product found enters with quantity 1 and a blank memo. The cost column takes
  // component_cost, while the hidden current cost takes the buy price.
  for (const is::ComponentInfo& c : found)
    add_component(c.key, c.code, c.description, 1, is::component_cost(conn, c.key, 1).to_double(),
                  c.sell_price.to_double(), c.buy_price.to_double(), "", c.alert,
                  stale_cost(c.service, c.last_cost));
}

// "TIPO DE CORPO" becomes "Tipo de Corpo": each word gets a capital and the rest in small letters,
// except da, de and do, which stay small even at the beginning. A blank text gives an empty one.
std::string frmProduct_Mount_Inteligent::Capitalizar_Palavras(const std::string& text) {
  if (vb::Trim(text).empty()) return {};
  std::string out;
  for (const std::string& word : vb::Split(vb::Trim(text), " ")) {
    const std::string upper = vb::UCase(word);
    std::string w = upper == "DA" || upper == "DE" || upper == "DO"
                        ? vb::LCase(word)
                        : vb::UCase(vb::Left(word, 1)) + vb::LCase(vb::Mid(word, 2));
    out += (out.empty() ? "" : " ") + w;
  }
  return vb::Trim(out);
}

// The component grid.

void frmProduct_Mount_Inteligent::Configurar_Grid_Itens() {
  // Also serves to empty the grid, since SetRows(1) leaves only the header. Callers that use it so
  // must run Calcular_Totais afterwards, because the total captions are not touched here.
  static constexpr const char* kHeaders[] = {
      "Código", "Produto",     "Qtde",        "Custo", "Preço Venda",
      "Total",  "Custo Atual", "Observações", "",      ""};
  static constexpr int kWidths[] = {1800, 5900, 900, 1000, 1000, 1100, 0, 800, 0, 0};
  gridProd.SetRows(1);
  for (int c = 0; c < 10; ++c) {
    gridProd.SetTextMatrix(0, c, kHeaders[c]);
    gridProd.SetColWidth(c, kWidths[c]);
  }
  // The total is derived from quantity and price, so it is not among the editable columns.
  // read_only_ is consulted here, which is why VoqLoad sets it before loading the components.
  for (int c : {kQtde, kCusto, kPreco, kObs})
    gridProd.SetColEdit(c, read_only_ ? ui::CellEdit::None : ui::CellEdit::Free);
}

// Appends one component and computes its row total: quantity 2 at price 15.00 shows 30.00. The
// sums below the grid are not refreshed, so that a group of rows can be added first; callers
// finish with Calcular_Totais. The new row becomes the current one.
void frmProduct_Mount_Inteligent::add_component(const std::string& key, const std::string& code,
                                                const std::string& description, double qty,
                                                double cost, double price, double current_cost,
                                                const std::string& memo, bool alert, bool stale) {
  const int row = gridProd.Rows();
  gridProd.SetRows(row + 1);
  gridProd.SetTextMatrix(row, kCodigo, code);
  gridProd.SetTextMatrix(row, kProduto, description);
  gridProd.SetTextMatrix(row, kQtde, standard(qty));
  gridProd.SetTextMatrix(row, kCusto, standard(cost));
  gridProd.SetTextMatrix(row, kPreco, standard(price));
  gridProd.SetTextMatrix(row, kTotal, standard(qty * price));
  gridProd.SetTextMatrix(row, kCustoAtual, standard(current_cost));
  gridProd.SetTextMatrix(row, kObs, memo);
  gridProd.SetTextMatrix(row, kKey, key);
  gridProd.SetTextMatrix(row, kCode2, code);
  gridProd.SetRow(row);
  // Red on code and product marks a component with an alert; red on the cost marks an old cost.
  // The ordinary colour is set explicitly too, because swap_rows reads these colours back and
  // moves them.
  for (int c : {kCodigo, kProduto}) {
    gridProd.SetCol(c);
    gridProd.SetCellBackColor(alert ? ui::vbRed : ui::kDefaultColor);
  }
  gridProd.SetCol(kCusto);
  gridProd.SetCellBackColor(stale ? ui::vbRed : ui::kDefaultColor);
}

// Replaces the components with those of the sheet. A blank sheet leaves an empty grid and zero
// totals.
void frmProduct_Mount_Inteligent::Carregar_Itens(const std::string& sheet) {
  Configurar_Grid_Itens();
  if (!sheet.empty())
    for (const is::SheetLine& l : is::sheet_lines(Session().Connection(), sheet))
      add_component(l.product.key, l.product.code, l.product.description, l.qty,
                    l.unit_cost.to_double(), l.sell_price.to_double(),
                    l.product.buy_price.to_double(), l.memo, l.product.alert,
                    stale_cost(l.product.service, l.product.last_cost));
  Calcular_Totais();
}

// Cost is quantity times the cost cell, while sale adds the total cells, so the row totals must be
// up to date beforehand. Each row is converted to Currency before it is added, which rounds per
// row and not once at the end.
void frmProduct_Mount_Inteligent::Calcular_Totais() {
  vb::Currency cost, sale;
  for (int row = 1; row < gridProd.Rows(); ++row) {
    cost = cost + vb::Currency::from_double(number_of(gridProd.TextMatrix(row, kQtde)) *
                                            number_of(gridProd.TextMatrix(row, kCusto)));
    sale = sale + vb::Currency::from_double(number_of(gridProd.TextMatrix(row, kTotal)));
  }
  panCustoTotal.SetCaption(standard(cost.to_double()));
  panVendaTotal.SetCaption(standard(sale.to_double()));
}

void frmProduct_Mount_Inteligent::gridProd_ValidateCell(int, int col, std::string& text,
                                                        bool& accept) {
  // The memo is free text, cut to 255 characters. The other editable columns must hold a number:
  // quantity above zero, cost and price zero or more. A price of 0 is accepted where a quantity of
  // 0 is refused. An accepted number is rewritten in the standard format, the one add_component
  // uses.
  const std::string value = vb::Trim(text);
  if (col == kObs) {
    text = vb::Left(value, 255);
    return;
  }
  if (!is_number(value)) {
    accept = false;
    return warn("Valor Inválido.");
  }
  const double n = number_of(value);
  if (col == kQtde && n <= 0) {
    accept = false;
    return warn("Valor deve ser superior a zero.");
  }
  if (n < 0) {
    accept = false;
    return warn("Valor deve ser igual ou superior a zero.");
  }
  text = standard(n);
}

// Returns the button pressed, so callers compare the result with the task dialog constants.
int frmProduct_Mount_Inteligent::message(const std::string& instruction, const std::string& content,
                                         int buttons) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons,
                                  Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

void frmProduct_Mount_Inteligent::cmdAdicionarAvulso_Click() {
  Cls_Search_Product s;
  s.Field = "prod_desc";
  s.ReturnField = "prod_pkey";
  s.SetFilterDefault(true, true, false, false, true, false, true);
  s.SetFilterEnabled(true, true, true, false, true, false, true);
  if (!s.ShowSearch(false, false, true, true) || vb::Trim(s.ProductKey()).empty()) return;
  db::Connection& conn = Session().Connection();
  const std::optional<is::ComponentInfo> c = is::component(conn, vb::Trim(s.ProductKey()));
  if (!c) return;
  // A product must not be a component of itself. The check needs a stored sheet to know the
  // product; for a new one there is no product yet.
  if (!sheet_.empty()) {
    if (is::sheet_product(conn, sheet_) == c->key)
      return warn("Operação não permitida! O produto pai não pode ser filho dele próprio.");
  }
  if (c->inactive)
    return warn("ATENÇÃO! O produto encontra-se INATIVO e não poderá ser utilizado.");
  // A component added by hand starts with quantity 1 and takes the buy price as cost, unlike
  // generated ones, which take component_cost.
  add_component(c->key, c->code, c->description, 1, c->buy_price.to_double(),
                c->sell_price.to_double(), c->buy_price.to_double(), "", c->alert,
                stale_cost(c->service, c->last_cost));
  Calcular_Totais();
}

void frmProduct_Mount_Inteligent::cmdRemoverItem_Click() {
  // Row 0 is the header, so fewer than two rows means there is no component to remove.
  if (gridProd.Row() < 1 || gridProd.Rows() < 2) {
    message("Alerta", "Nenhum item foi selecionado para remoção.", Voq_Proc::kTaskOk);
    return;
  }
  if (message("Remover Produto", "Confirma remoção manual do item selecionado?",
              Voq_Proc::kTaskYesNo) != Voq_Proc::kTaskYes)
    return;
  // When the only component goes, the grid is reset to its header instead of having the row
  // removed.
  if (gridProd.Rows() == 2)
    Configurar_Grid_Itens();
  else
    gridProd.RemoveItem(gridProd.Row());
  Calcular_Totais();
}

// Exchanges the full rows, hidden key included, so that the key stays with its component. It moves
// the grid's current cell, and callers have to put the selection back.
void frmProduct_Mount_Inteligent::swap_rows(int a, int b) {
  for (int c = 0; c < 10; ++c) {
    const std::string text = gridProd.TextMatrix(a, c);
    gridProd.SetTextMatrix(a, c, gridProd.TextMatrix(b, c));
    gridProd.SetTextMatrix(b, c, text);
  }
  // The red marks belong to the component and move with it.
  for (int c : {kCodigo, kProduto, kCusto}) {
    // Colours can be read and set only for the current cell, so the code visits a, then b, paints
    // b with a's colour while there, and returns to a for b's colour.
    gridProd.SetRow(a);
    gridProd.SetCol(c);
    const ui::Color at_a = gridProd.CellBackColor();
    gridProd.SetRow(b);
    const ui::Color at_b = gridProd.CellBackColor();
    gridProd.SetCellBackColor(at_a);
    gridProd.SetRow(a);
    gridProd.SetCellBackColor(at_b);
  }
}

void frmProduct_Mount_Inteligent::Subir_Item(int row) {
  // The first component cannot go up, because row 0 is the header. The second test rejects a row
  // number outside the grid.
  if (row <= 1 || row >= gridProd.Rows()) return;
  // Kept because swap_rows changes the current column. Afterwards the selection follows the
  // component to its new row, so repeated clicks keep moving the same one.
  const int col = gridProd.Col();
  swap_rows(row, row - 1);
  gridProd.SetRow(row - 1);
  gridProd.SetCol(col);
  Voq_Proc::SafeSetFocus(&gridProd);
}

void frmProduct_Mount_Inteligent::Descer_Item(int row) {
  // The last component has nothing below it to change places with.
  if (row < 1 || row >= gridProd.Rows() - 1) return;
  const int col = gridProd.Col();
  swap_rows(row, row + 1);
  gridProd.SetRow(row + 1);
  gridProd.SetCol(col);
  Voq_Proc::SafeSetFocus(&gridProd);
}

void frmProduct_Mount_Inteligent::cmdAtualizar_Custo_Click() {
  if (ui::MsgBox("Confirma atualização da coluna \"Custo\" pelo valor atual?",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  db::Connection& conn = Session().Connection();
  // A component that is no longer found keeps the cost it has. The row totals need no update
  // because they depend on the sale price.
  for (int row = 1; row < gridProd.Rows(); ++row)
    if (const auto c = is::component(conn, trimmed(gridProd, row, kKey)))
      gridProd.SetTextMatrix(row, kCusto, standard(c->buy_price.to_double()));
  Calcular_Totais();
}

void frmProduct_Mount_Inteligent::cmdAtualizar_Preco_Click() {
  if (ui::MsgBox("Confirma atualização da coluna \"Preço de Venda\" pelo valor atual?",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  db::Connection& conn = Session().Connection();
  // The total is recomputed for each row, also where the product was not found and the price
  // stayed, so that it agrees with the cells beside it.
  for (int row = 1; row < gridProd.Rows(); ++row) {
    if (const auto c = is::component(conn, trimmed(gridProd, row, kKey)))
      gridProd.SetTextMatrix(row, kPreco, standard(c->sell_price.to_double()));
    gridProd.SetTextMatrix(row, kTotal,
                           standard(number_of(gridProd.TextMatrix(row, kQtde)) *
                                    number_of(gridProd.TextMatrix(row, kPreco))));
  }
  Calcular_Totais();
}

void frmProduct_Mount_Inteligent::gridProd_RowColChange() {
  // Rebuilds the notice under the grid for the selected component: its alert text, whether it is
  // inactive, and the age of its cost. It is cleared first, so that nothing remains from the
  // previous row when no component is selected.
  lblAviso.SetCaption("");
  if (gridProd.Row() < 1 || gridProd.Rows() < 2) return;
  db::Connection& conn = Session().Connection();
  const std::string key = trimmed(gridProd, gridProd.Row(), kKey);
  std::string text = is::alert_memo(conn, key);
  const std::optional<is::ComponentInfo> c = is::component(conn, key);
  if (c && c->inactive) text += " <<ATENÇÃO, ESTE ITEM ENCONTRA-SE INATIVO NO CADASTRO>>";
  if (c) {
    // A year up to 1900 is treated as a cost with no real date and shown with a fixed text.
    // Otherwise the date appears only when it is beyond the limit used in stale_cost.
    if (c->last_cost.year() <= 1900)
      text += " | ULTIMA ALTERAÇÃO DE CUSTO: 01/01/1900";
    else if (months_between(c->last_cost, Marn_Generic::ServerNow(Session().Connection())) > 6)
      text += " | ULTIMA ALTERAÇÃO DE CUSTO: " +
              vb::Format(vb::Variant(c->last_cost), "dd/mm/yyyy hh:nn");
  }
  lblAviso.SetCaption(vb::Trim(text));
}

std::string frmProduct_Mount_Inteligent::selected_component() {
  // An empty result means nothing is selected and the user has already been told, so callers
  // simply return.
  if (gridProd.Row() < 1 || gridProd.Rows() < 2) {
    message("Alerta", "Nenhum item foi selecionado para detalhamento.", Voq_Proc::kTaskOk);
    return {};
  }
  return trimmed(gridProd, gridProd.Row(), kKey);
}

void frmProduct_Mount_Inteligent::cmdAtributos_Click() {
  const std::string key = selected_component();
  if (key.empty()) return;
  namespace pa = products::attributes;
  // Unloading first gives a fresh window with nothing left from an earlier component. The key is
  // set before Load, and the window is released again once it is closed.
  Forms().unload<pa::frmProduct_Atributes>();
  pa::frmProduct_Atributes& f = Forms().get<pa::frmProduct_Atributes>();
  f.CurrentKey(key);
  f.Load();
  f.ShowModal();
  Forms().unload<pa::frmProduct_Atributes>();
}

void frmProduct_Mount_Inteligent::cmdDetalhes_Click() {
  const std::string key = selected_component();
  if (!key.empty()) products::show_product_card(key);
}

// The stock position of the components.

namespace {

enum Tree {
  kTCodigo,
  kTDescricao,
  kTQtde,
  kTUn,
  kTFisico,
  kTEmpenhado,
  kTDisponivel,
  kTProducao,
  kTEncomendado,
  kTQuarentena,
  kTProcesso,
  kTPrevisao
};

std::string qty_text(double v) { return vb::Format(vb::Variant(v), "#0.000"); }

// The generic list of a look-up, its numbers and dates shown in their formats, modally.
void show_list(const std::string& caption, const db::Recordset& rs,
               const std::vector<std::pair<int, int>>& widths_and_alignments,
               const std::vector<int>& number_columns, const std::vector<int>& date_columns) {
  // Starts from a fresh window, and the reference stays good only until the unload at the end.
  // Widths and alignments are matched to the columns by position, so callers must list them in the
  // order of the recordset's fields.
  Forms().unload<frmGeneric_Report>();
  frmGeneric_Report& list = Forms().get<frmGeneric_Report>();
  list.HideOnClose(false);
  list.SetCaption(caption);
  list.Load();
  list.BindRecordset(rs);
  int i = 0;
  for (auto [width, alignment] : widths_and_alignments) {
    ui::ReportColumn& c = list.rptGeneric.Columns().Column(i++);
    c.SetWidth(width);
    c.SetAlignment(alignment);
    c.SetHeaderAlignment(alignment);
  }
  for (int r = 0; r < list.rptGeneric.Records().Count(); ++r) {
    ui::ReportRecord& record = list.rptGeneric.Records().Record(r);
    // Column numbers count from 0. Only the captions are formatted; the values underneath stay as
    // they were read. An empty date keeps its blank caption.
    for (int c : number_columns)
      record.Item(c).SetCaption(vb::Format(record.Item(c).Value(), "#,##0.000"));
    for (int c : date_columns)
      if (!record.Item(c).Value().is_null())
        record.Item(c).SetCaption(vb::Format(record.Item(c).Value(), "dd/mm/yyyy"));
  }
  // Comes after the captions are set, so that the rows are drawn with the formatted texts.
  list.rptGeneric.Populate();
  list.ShowModal();
  Forms().unload<frmGeneric_Report>();
}

}  // namespace

// Clears and defines the stock report. The sequence of the columns is the sequence in which
// Atualizar_Posicao_Estoque adds the items of a record, since items are placed by position.
void frmProduct_Mount_Inteligent::Configurar_Grid_Estoque() {
  static constexpr struct {
    const char* header;
    int width;
    int alignment;
  } kColumns[] = {
      {"Código", 80, ui::vbLeftJustify},         {"Descrição", 120, ui::vbLeftJustify},
      {"Qtde Unitária", 50, ui::vbRightJustify}, {"UN", 15, ui::vbCenter},
      {"Saldo Físico", 50, ui::vbRightJustify},  {"Empenhado", 50, ui::vbRightJustify},
      {"Disponível", 50, ui::vbRightJustify},    {"Em Produção", 50, ui::vbRightJustify},
      {"Encomendado", 50, ui::vbRightJustify},   {"Em Quarentena", 50, ui::vbRightJustify},
      {"Em Processo", 50, ui::vbRightJustify},   {"Prev. Recebimento", 60, ui::vbCenter}};
  rptTree.Records().DeleteAll();
  rptTree.Columns().DeleteAll();
  int index = 0;
  for (const auto& c : kColumns) {
    ui::ReportColumn& column = rptTree.Columns().Add(index, c.header, c.width);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    // The first column carries the tree, under which the parts of a component unfold.
    if (index++ == 0) column.SetTreeColumn(true);
  }
}

// Rebuilds the stock tree from the components and quantities now in the grid, with the products
// below them as delivered by stock_tree. It needs no saved sheet.
void frmProduct_Mount_Inteligent::Atualizar_Posicao_Estoque() {
  ui::BusyPointer busy;
  Configurar_Grid_Estoque();
  std::vector<std::pair<std::string, double>> top;
  for (int row = 1; row < gridProd.Rows(); ++row)
    top.push_back({trimmed(gridProd, row, kKey), number_of(gridProd.TextMatrix(row, kQtde))});
  // A node's record, by its path, for the records below it.
  std::vector<std::pair<std::vector<int>, ui::ReportRecord*>> placed;
  // A node finds its parent by its path without the last step: {2, 1} hangs under {2}, and {2} is
  // a top record. Each path must have at least one step, and a parent must come before its
  // children; a node whose parent is not yet placed is left out.
  for (const is::StockNode& n : is::stock_tree(Session().Connection(), top)) {
    ui::ReportRecord* parent = nullptr;
    const std::vector<int> above(n.path.begin(), n.path.end() - 1);
    for (const auto& [path, record] : placed)
      if (path == above) parent = record;
    if (!above.empty() && !parent) continue;
    ui::ReportRecord& record = parent ? parent->Childs().Add() : rptTree.Records().Add();
    // The address of the record is kept for its children, so records must not move while siblings
    // are added.
    placed.push_back({n.path, &record});
    record.AddItem(db::Value(n.product.code));
    record.AddItem(db::Value(n.product.description));
    record.AddItem(db::Value(n.qty)).SetCaption(qty_text(n.qty));
    record.AddItem(db::Value(n.product.unit));
    // The order follows the column headers from "Saldo Físico" to "Em Processo". Amounts above
    // zero are blue, zero and negative ones red.
    for (double b :
         {n.physical, n.locked, n.available, n.in_production, n.ordered, n.quarantine, n.wip}) {
      ui::ReportRecordItem& item = record.AddItem(db::Value(b));
      item.SetCaption(qty_text(b));
      item.SetForeColor(b > 0 ? ui::RGB(0, 0, 255) : ui::RGB(255, 0, 0));
    }
    record.AddItem(db::Value(n.first_delivery
                                 ? vb::Format(vb::Variant(*n.first_delivery), "dd/mm/yyyy")
                                 : std::string("N/A")));
    // The product key rides on the record's tag, where selected_stock_product picks it up for the
    // buttons of this page.
    record.SetTag(db::Value(n.product.key));
    // Each level below is a darker grey, never below black.
    const int grey = std::max(245 - 20 * (static_cast<int>(n.path.size()) - 1), 0);
    for (int i = 0; i < record.ItemCount(); ++i)
      record.Item(i).SetBackColor(ui::RGB(grey, grey, grey));
  }
  rptTree.Populate();
}

// Gives the product key of the first selected row. Without a selection, or on a row that has no
// record, it shows the caller's notice and returns an empty string, upon which the callers stop.
std::string frmProduct_Mount_Inteligent::selected_stock_product(const std::string& notice) {
  const ui::ReportRow* row =
      rptTree.SelectedRows().Count() > 0 ? &rptTree.SelectedRows().Row(0) : nullptr;
  const std::string key =
      row && row->Record() ? vb::Trim(row->Record()->Tag().text_or_empty()) : std::string();
  if (key.empty())
    Voq_Proc::ShowTaskDialog(&tskDialog, "Produto Não Selecionado", notice, "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconWarning);
  return key;
}

void frmProduct_Mount_Inteligent::cmdCompras_Click() {
  const std::string key =
      selected_stock_product("Selecione um produto primeiro para visualizar suas encomendas");
  if (key.empty()) return;
  db::Connection& conn = Session().Connection();
  const std::optional<is::StockProduct> p = is::stock_product(conn, key);
  // The five widths, the number columns 2 and 3 and the date column 4 refer to the fields of
  // open_purchase_items by position. A change in that query has to be repeated here.
  show_list(" Encomendas de: " + (p ? p->description : std::string()),
            is::open_purchase_items(conn, key),
            {{15, ui::vbCenter},
             {40, ui::vbLeftJustify},
             {15, ui::vbRightJustify},
             {15, ui::vbRightJustify},
             {15, ui::vbCenter}},
            {2, 3}, {4});
}

void frmProduct_Mount_Inteligent::cmdProducao_Click() {
  const std::string key = selected_stock_product(
      "Selecione um produto primeiro para visualizar suas ordens de produção");
  if (key.empty()) return;
  db::Connection& conn = Session().Connection();
  const std::optional<is::StockProduct> p = is::stock_product(conn, key);
  // As for the purchases, positions refer to the query's fields: seven columns, numbers in 4 to 6
  // and a date in 3.
  show_list(" OP's para: " + (p ? p->description : std::string()),
            is::open_production_orders(conn, key),
            {{11, ui::vbCenter},
             {11, ui::vbCenter},
             {34, ui::vbLeftJustify},
             {11, ui::vbCenter},
             {11, ui::vbRightJustify},
             {11, ui::vbRightJustify},
             {11, ui::vbRightJustify}},
            {4, 5, 6}, {3});
}

void frmProduct_Mount_Inteligent::cmdEmpenhos_Click() {
  const std::string key = selected_stock_product("Selecione um produto primeiro");
  if (key.empty()) return;
  // The window is unloaded before and after, so it opens with just the product given here.
  Forms().unload<frmEmpenhos>();
  frmEmpenhos& window = Forms().get<frmEmpenhos>();
  window.Prod_Pkey(key);
  window.ShowModal();
  Forms().unload<frmEmpenhos>();
}

void frmProduct_Mount_Inteligent::cmdSaldoConsolidado_Click() {
  const std::string key = selected_stock_product("Selecione um produto primeiro");
  if (key.empty()) return;
  Cls_Interop interop;
  std::string message_id, error;
  // Asks the connector module for the product's consolidated balance. Only a failed call is
  // reported here, with the text it returned.
  if (!interop.Send_Message(Cls_Interop::kModuloConector, "RUVO_CONSULTAR_SALDO_RESUMIDO",
                            message_id, "", key, error, "", true))
    ui::MsgBox("Ocorreu um erro durante a chamada:\r\n\r\n" + error,
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Hides the buttons that save or rebuild the sheet while the copy belonging to an order item is
// shown, since that copy is not the sheet being edited.
void frmProduct_Mount_Inteligent::show_position_buttons(bool visible) {
  for (ui::CommandButton* b : {&cmdSalvar, &cmdAdicionarAvulso, &cmdRemoverItem,
                               &cmdAtualizar_Custo, &cmdLimparGrade, &cmdGerarGrade})
    b->SetVisible(visible);
}

// Goes back to the stored sheet. Components are read again, so changes made in the grid and not
// yet saved are replaced.
void frmProduct_Mount_Inteligent::optPosicao_Atual_Click() {
  show_position_buttons(true);
  Carregar_Itens(sheet_);
}

void frmProduct_Mount_Inteligent::optPosicao_Retroativa_Click() {
  show_position_buttons(false);
  // Without an order item, or when it has no copy, a blank sheet is passed and the grid is shown
  // empty.
  const std::optional<is::OrderItemSheet> copy =
      seli_.empty() ? std::nullopt : is::order_item_sheet(Session().Connection(), seli_);
  Carregar_Itens(copy ? copy->sheet : std::string());
}

// Generation.

void frmProduct_Mount_Inteligent::cmdGerarGrade_Click() {
  if (message("Gerar Grade",
              "Confirma definição do grid de produtos conforme especificação do código "
              "inteligente? ATENÇÃO: A definição atual será perdida.",
              Voq_Proc::kTaskYesNo) == kTaskNo)
    return;
  ui::BusyPointer busy;
  // Comes before the grid is emptied, so a refused combination leaves the present components in
  // place.
  if (!Verificar_Restricoes()) return;
  Configurar_Grid_Itens();
  // Removes the red and green marks of the previous generation, so that the colours afterwards
  // speak only of this one.
  for (int row = 1; row < gridAtt.Rows(); ++row) {
    gridAtt.SetRow(row);
    gridAtt.SetCol(kGrupo);
    if (gridAtt.CellForeColor() != kDarkRed) gridAtt.SetCellForeColor(kDarkRed);
  }
  // Components are appended group by group, so their order in the grid follows the order of the
  // groups.
  for (const std::string& group : is::group_keys(Session().Connection()))
    Localizar_Componentes(group);
  Calcular_Totais();
  // compose_descriptions also notes the valve type in valve_type_value_, which
  // apply_fiscal_defaults reads, so it has to run before it.
  compose_descriptions();
  compose_short_description();
  compose_code();
  apply_fiscal_defaults();
}

void frmProduct_Mount_Inteligent::cmdLimparGrade_Click() {
  if (message("Limpar Grade", "Confirma o descarte da definição atual?", Voq_Proc::kTaskYesNo) !=
      Voq_Proc::kTaskYes)
    return;
  Configurar_Grid_Itens();
  Calcular_Totais();
}

// Builds the technical description in three languages, one line per attribute that has a text, in
// the order stored for descriptions. Index 0 is Portuguese, 1 English and 2 Spanish throughout.
// The work goes in passes: type parts, name widths, appended texts, then the lines themselves.
void frmProduct_Mount_Inteligent::compose_descriptions() {
  db::Connection& conn = Session().Connection();
  // The first row of a definition is enough, because write_value keeps the rows that share a
  // definition equal.
  const auto row_of = [&](const std::string& key) {
    for (int row = 1; row < gridAtt.Rows(); ++row)
      if (gridAtt.TextMatrix(row, kDef) == key) return row;
    return -1;
  };
  std::string type_parts[4];
  // Collects the short descriptions for the type line in a fixed order: connection, valve type,
  // manufacturing, fourth part. A missing part stays blank.
  for (int row = 1; row < gridAtt.Rows(); ++row) {
    const std::string d = gridAtt.TextMatrix(row, kDef);
    const int part = is_key(d, kConnection)      ? 0
                     : is_key(d, kValveType)     ? 1
                     : is_key(d, kManufacturing) ? 2
                     : is_key(d, kFourthPart)    ? 3
                                                 : -1;
    if (part >= 0) type_parts[part] = trimmed(gridAtt, row, kDescShort);
  }
  const std::vector<is::OrderedDefinition> list =
      is::ordered_definitions(conn, is::Order::Description);
  static constexpr int kText[] = {kDescPt, kDescEn, kDescEs};
  static constexpr int kName[] = {kNamePt, kNameEn, kNameEs};
  // The widest attribute name per language, counting only names that will be printed, so that the
  // colons stand in one column. With names of 5 and 9 characters the width is 9 and the shorter
  // gets four blanks.
  long width[3] = {0, 0, 0};
  for (const is::OrderedDefinition& d : list) {
    const int row = row_of(d.key);
    if (row < 0 || !d.show_name) continue;
    for (int l = 0; l < 3; ++l)
      if (!trimmed(gridAtt, row, kText[l]).empty())
        width[l] = std::max(width[l], vb::Len(trimmed(gridAtt, row, kName[l])));
  }
  // Gathered before the lines are built, because the connection or the actuator may come earlier
  // in the description order than the text to be appended to it.
  std::string groove[3], complement[3];
  for (int row = 1; row < gridAtt.Rows(); ++row)
    for (int l = 0; l < 3; ++l) {
      const std::string text = trimmed(gridAtt, row, kText[l]);
      if (text.empty()) continue;
      if (is_key(gridAtt.TextMatrix(row, kDef), kGroove)) groove[l] = text;
      if (is_key(gridAtt.TextMatrix(row, kDef), kActuatorComplement)) complement[l] = text;
    }
  std::string out[3];
  // Emptied first, so that a valve type noted in an earlier generation is not taken for the
  // present one.
  valve_type_value_.clear();
  for (const is::OrderedDefinition& d : list) {
    int row = -1;
    for (int r = 1; r < gridAtt.Rows(); ++r) {
      if (gridAtt.TextMatrix(r, kDef) == d.key) {
        row = r;
        break;
      }
      if (is_key(gridAtt.TextMatrix(r, kDef), kValveType))
        valve_type_value_ = gridAtt.TextMatrix(r, kValue);
    }
    // The groove is skipped here because its text goes on the connection's line; definitions that
    // are not in the grid are skipped too.
    if (row < 0 || is_key(d.key, kGroove)) continue;
    for (int l = 0; l < 3; ++l) {
      const std::string text = trimmed(gridAtt, row, kText[l]);
      if (text.empty()) continue;
      // The break is put in front of a line and only when there is text already, so the
      // description neither begins nor ends with an empty line.
      if (!vb::Trim(out[l]).empty()) out[l] += "\r\n";
      // With a width of 9, the name "CORPO" gives "Corpo", four blanks and " : " before the text.
      // An attribute set not to show its name contributes the text alone.
      if (d.show_name)
        out[l] += pad(Capitalizar_Palavras(trimmed(gridAtt, row, kName[l])), width[l]) + " : ";
      out[l] += text;
      if (is_key(d.key, kConnection)) out[l] += " " + groove[l];
      if (is_key(d.key, kActuator)) out[l] += " " + complement[l];
      // The valve type is followed by an additional line with the four parts, labelled "Type" in
      // English and "Tipo" in the other two languages.
      if (is_key(d.key, kValveType))
        out[l] += "\r\n" + pad(l == 1 ? "Type" : "Tipo", width[l]) + " : " + type_parts[0] + " " +
                  type_parts[1] + " " + type_parts[2] + " " + type_parts[3];
    }
  }
  txtDesc_Tecn_Pt.SetText(out[0]);
  txtDesc_Tecn_En.SetText(out[1]);
  txtDesc_Tecn_Es.SetText(out[2]);
}

// Joins the short texts of the chosen values, separated by blanks, in the order stored for the
// short description, and trims the end. Attributes without a short text leave no gap.
void frmProduct_Mount_Inteligent::compose_short_description() {
  std::string text;
  for (const is::OrderedDefinition& d :
       is::ordered_definitions(Session().Connection(), is::Order::Short)) {
    for (int row = 1; row < gridAtt.Rows(); ++row) {
      if (gridAtt.TextMatrix(row, kDef) == d.key) {
        const std::string fragment = trimmed(gridAtt, row, kDescShort);
        if (!fragment.empty()) text += fragment + " ";
        break;
      }
      // A valve type row passed on the way to the match puts "Válvula" in front when its code is
      // in the list. The comparison of the first seven characters keeps the word from being added
      // twice.
      if (is_key(gridAtt.TextMatrix(row, kDef), kValveType)) {
        const std::string code = vb::UCase(gridAtt.TextMatrix(row, kCod));
        if (std::string("BCDEGHIJKLMNPQRSTU").find(code) != std::string::npos &&
            vb::UCase(vb::Left(text, 7)) != "VÁLVULA")
          text = "Válvula " + text;
      }
    }
  }
  txtNF_Desc.SetText(vb::Trim(text));
}

void frmProduct_Mount_Inteligent::compose_code() {
  std::string code;
  for (const is::OrderedDefinition& d :
       is::ordered_definitions(Session().Connection(), is::Order::Code))
    for (int row = 1; row < gridAtt.Rows(); ++row)
      if (gridAtt.TextMatrix(row, kDef) == d.key) {
        code += trimmed(gridAtt, row, kCod);
        break;
      }
  panProd_Bar__Code.SetCaption(code + "-?????");
}

void frmProduct_Mount_Inteligent::apply_fiscal_defaults() {
  // Three cases follow: without a valve type the fiscal fields are emptied, with a type that has
  // no defaults they stay as they are, and otherwise they are filled from the defaults.
  const std::optional<is::FiscalDefaults> f =
      vb::Trim(valve_type_value_).empty()
          ? std::nullopt
          : is::fiscal_defaults(Session().Connection(), vb::Trim(valve_type_value_));
  if (vb::Trim(valve_type_value_).empty()) {
    perFamilia.SetCode("");
    perClassFiscal.SetCode("");
    for (ui::ComboBox* c : {&cboSituacao_Trib_A, &cboSituacao_Trib_B, &cboCST_PIS, &cboCST_COFINS})
      c->SetListIndex(-1);
    cboCST_IPI.SetListIndex(0);
    for (ui::TextBox* t : {&txtPIS, &txtCOFINS, &txtICMS, &txtBaseICMS, &txtIPI, &txtISS})
      t->SetText(plain(0.0));
    return;
  }
  if (!f) return;
  perFamilia.SetCode(f->family.size() > 2 ? f->family.substr(2) : "");
  // The descriptions are set along with the codes because failed_checks accepts family and fiscal
  // class by their description.
  perFamilia.SetDescription(describe(Session().Connection(), Register::Family, perFamilia.Code()));
  perClassFiscal.SetCode(f->fiscal_class);
  perClassFiscal.SetDescription(
      describe(Session().Connection(), Register::FiscalClass, f->fiscal_class));
  // A default that matches no entry leaves the earlier selection, while a blank one clears it; for
  // IPI a blank selects entry 0.
  select_situation(cboSituacao_Trib_B, f->trib_situ);
  select_situation(cboSituacao_Trib_A, f->trib_situ_a);
  select_situation(cboCST_PIS, f->pis);
  select_situation(cboCST_COFINS, f->cofins);
  select_situation(cboCST_IPI, f->ipi, true);
  perLista_Servico.SetCode(f->service_list);
  txtPIS.SetText(plain(f->aliquota_pis));
  txtCOFINS.SetText(plain(f->aliquota_cofins));
  txtICMS.SetText(plain(f->icms));
  txtBaseICMS.SetText(plain(f->base_icms));
  txtIPI.SetText(plain(f->ipi_rate));
  txtISS.SetText(plain(f->iss));
}

// Opening.

bool frmProduct_Mount_Inteligent::VoqLoad(const std::string& sheet, const std::string& product,
                                          bool read_only, const std::string& seli) {
  // Opens a stored sheet on a form that is already loaded: first the attribute values and the
  // running code, then the components, then the product's own data. seli names the order item
  // whose copy of the components can be shown instead, and the option for it is visible only when
  // one is given.
  seli_ = seli;
  optPosicao_Retroativa.SetVisible(!seli.empty());
  if (!seli.empty()) {
    const std::optional<is::OrderItemSheet> copy =
        is::order_item_sheet(Session().Connection(), seli);
    optPosicao_Retroativa.SetCaption(
        "Posição do Grid em: " +
        (copy && copy->registered ? vb::Format(vb::Variant(*copy->registered), "dd/mm/yyyy hh:nn")
                                  : std::string()));
  }
  // Set before the components are loaded, because Configurar_Grid_Itens decides by it whether
  // cells can be edited.
  read_only_ = read_only;
  Carregar_Atributos_Usados(product);
  Atualizar_Codigo();
  Carregar_Itens(sheet);
  Carregar_Produto(sheet);
  if (read_only)
    for (ui::CommandButton* b :
         {&cmdSalvar, &cmdAdicionarAvulso, &cmdRemoverItem, &cmdLimparGrade, &cmdGerarGrade})
      b->SetEnabled(false);
  // From here on the form stands for an existing product: VoqSave rewrites it and asks for the
  // edit right instead of the inclusion right.
  sheet_ = sheet;
  return true;
}

// Takes over only the attribute values of a product. Components, texts and fiscal data are not
// loaded and come from a generation. sheet_ is not set, so on a fresh form a save creates a new
// product.
bool frmProduct_Mount_Inteligent::VoqLoad_ToCopy(const std::string&, const std::string& product) {
  seli_.clear();
  Carregar_Atributos_Usados(product);
  Atualizar_Codigo();
  return true;
}

// The finished product.

void frmProduct_Mount_Inteligent::Carregar_Produto(const std::string& sheet) {
  db::Connection& conn = Session().Connection();
  const std::optional<is::LoadedProduct> p =
      vb::Trim(sheet).empty() ? std::nullopt : is::finished_product(conn, sheet);
  // A blank sheet or a product that is not found leaves the page with the values from Form_Load.
  if (!p) return;
  const is::FinishedProduct& f = p->fields;
  txtDesc_Tecn_Pt.SetText(f.technical_pt);
  txtDesc_Tecn_En.SetText(f.technical_en);
  txtDesc_Tecn_Es.SetText(f.technical_es);
  txtNF_Desc.SetText(f.description);
  panProd_Bar__Code.SetCaption(p->code);
  // Entries begin with a five-character code, which is compared with the stored type. Entry 0 is
  // passed over, and a blank or unknown type leaves the selection as it was.
  for (int i = 1; i < cboTipoProduto.ListCount(); ++i)
    if (!f.type.empty() && vb::Left(cboTipoProduto.List(i), 5) == f.type) {
      cboTipoProduto.SetListIndex(i);
      break;
    }
  // Raising the look-up after setting each code runs the Search handler and so fills the
  // description, on which failed_checks relies.
  for (auto [field, code] :
       {std::pair{&perFamilia, f.family}, std::pair{&perClassFiscal, f.fiscal_class},
        std::pair{&perUnidadeMedida, f.unit}}) {
    field->SetCode(code);
    field->RaiseLookup(ui::kLookupCode);
  }
  select_situation(cboSituacao_Trib_B, f.situation);
  select_situation(cboSituacao_Trib_A, f.origin);
  select_situation(cboCST_PIS, f.pis);
  select_situation(cboCST_COFINS, f.cofins);
  select_situation(cboCST_IPI, f.ipi, true);
  perLista_Servico.SetCode(f.service_list);
  // A blank service list needs no look-up; its description is cleared directly, and VoqSave then
  // stores a blank code.
  if (f.service_list.empty())
    perLista_Servico.SetDescription("");
  else
    perLista_Servico.RaiseLookup(ui::kLookupCode);
  txtPIS.SetText(plain(f.pis_rate));
  txtCOFINS.SetText(plain(f.cofins_rate));
  txtICMS.SetText(plain(f.icms));
  txtIPI.SetText(plain(f.ipi_rate));
  txtISS.SetText(plain(f.iss));
  txtBaseICMS.SetText(plain(f.icms_base));
  // The associated product is optional, so its field is touched only when there is one.
  if (!f.associated.empty()) {
    perProduto_Terceiro.SetCode(f.associated);
    perProduto_Terceiro.RaiseLookup(ui::kLookupCode);
  }
}

std::vector<std::string> frmProduct_Mount_Inteligent::component_keys() const {
  std::vector<std::string> keys;
  for (int row = 1; row < gridProd.Rows(); ++row) keys.push_back(trimmed(gridProd, row, kKey));
  return keys;
}

// Fills the lead-time page from the components; the days the finished product takes.
int frmProduct_Mount_Inteligent::Preencher_Lead_Time() {
  // Adds ltf_final over the rows and rounds to the nearest day: 2.4 and 3.2 make 5.6, returned as
  // 6. Without components it returns 0 and leaves the page as it is. It runs when the tab opens
  // and again in VoqSave, which stores the result.
  const std::vector<std::string> keys = component_keys();
  if (keys.empty()) return 0;
  double days = 0;
  for (const mod_OP::LeadTimeRow& r :
       mod_OP::Fill_Lead_Time_Grid(keys, rptLead, ChartControl, vb::Trim(txtNF_Desc.Text())))
    days += r.ltf_final;
  return static_cast<int>(std::lround(days));
}

// The checks of "&Salvar", in their order; every one runs.
std::vector<std::string> frmProduct_Mount_Inteligent::failed_checks() {
  // An empty result means the product can be saved. The texts are collected and not shown one at a
  // time, so the user sees everything that is open at once.
  std::vector<std::string> out;
  const auto check = [&](bool failed, const char* text) {
    if (failed) out.emplace_back(text);
  };
  const auto none = [](const ui::ComboBox& c) { return c.ListIndex() < 0; };
  check(gridProd.Rows() < 2,
        "É obrigatório definir ao menos 1 componente da montagem antes de concluir a operação.");
  check(vb::Trim(txtNF_Desc.Text()).empty(),
        "É obrigatório especificar uma DESCRIÇÃO DE NOTA FISCAL para o produto acabado antes de "
        "concluir a operação.");
  check(vb::Trim(txtDesc_Tecn_Pt.Text()).empty(),
        "ATENÇÃO! Você não especificou nenhuma DESCRIÇÃO TÉCNICA para o produto acabado.");
  // The description is tested instead of the code: the look-up leaves it blank for an unknown
  // code, so this catches missing and invalid codes alike. Fiscal class, unit and service list are
  // tested the same way.
  check(perFamilia.Description().empty(),
        "É obrigatório definir a FAMÍLIA em que se enquadra o produto acabado antes de concluir a "
        "operação.");
  check(perClassFiscal.Description().empty(),
        "É obrigatório especificar a CLASSIFICAÇÃO FISCAL do produto acabado antes de concluir a "
        "operação.");
  check(perUnidadeMedida.Description().empty(),
        "É obrigatório especificar UNIDADE DE MEDIDA do produto acabado antes de concluir a "
        "operação.");
  check(none(cboSituacao_Trib_A),
        "É obrigatório especificar ORIGEM do produto acabado antes de concluir a operação.");
  check(none(cboSituacao_Trib_B),
        "É obrigatório especificar a CST ICMS do produto acabado antes de concluir a operação.");
  check(none(cboCST_PIS),
        "É obrigatório especificar a CST PIS do produto acabado antes de concluir a operação.");
  check(none(cboCST_COFINS),
        "É obrigatório especificar a CST COFINS do produto acabado antes de concluir a operação.");
  check(none(cboCST_IPI),
        "É obrigatório especificar a CST IPI do produto acabado antes de concluir a operação.");
  // The service list is required only when an ISS rate above zero is entered.
  check(number_of(txtISS.Text()) > 0 && perLista_Servico.Description().empty(),
        "É obrigatório especificar a LISTA DE SERVIÇO quando houver incidência de iSSQN sobre o "
        "serviço.");
  const auto item = [&](int row) {
    return "[" + trimmed(gridProd, row, kCodigo) + "]-[" + trimmed(gridProd, row, kProduto) + "]";
  };
  for (int row = 1; row < gridProd.Rows(); ++row) {
    const std::string key = trimmed(gridProd, row, kKey);
    // State "2" is the one accepted for use. Only for such a component are the products below it
    // examined, so one component gives at most one of the two messages.
    if (is::product_state(Session().Connection(), key) != "2")
      out.push_back("O item " + item(row) + " encontra-se inativo, não podendo ser utilizado.");
    else if (!mod_OP::Show_Produtos_Inativos(key))
      out.push_back("Um ou mais componentes abaixo do item " + item(row) +
                    " encontra-se inativo, não podendo ser utilizado.");
  }
  // Compares each component with all the others, so a product entered twice is reported for both
  // of its rows, and one entered three times gives six messages.
  for (int i = 1; i < gridProd.Rows(); ++i)
    for (int j = 1; j < gridProd.Rows(); ++j)
      if (j != i && vb::UCase(trimmed(gridProd, j, kKey)) == vb::UCase(trimmed(gridProd, i, kKey)))
        out.push_back("O item " + item(i) + " encontra-se repetido na ficha técnica.");
  return out;
}

void frmProduct_Mount_Inteligent::cmdSalvar_Click() {
  Cls_Security security;
  // The checks are handed to Cls_Security, which shows them together. One entry is enough to stop
  // the save.
  for (const std::string& text : failed_checks()) security.AddPendencia(text, 2);
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias("", "", "", event);
    return;
  }
  if (message("Salvar Estrutura",
              std::string("Confirma ") + (sheet_.empty() ? "criação" : "alteração") +
                  " do produto baseado no código inteligente?",
              Voq_Proc::kTaskYesNo) != Voq_Proc::kTaskYes)
    return;
  // When the save fails the form stays open with its contents, and VoqSave has given the reason.
  // On success it is hidden, not unloaded, so the caller can still read the result.
  if (!VoqSave()) return;
  sucess_ = true;
  Hide();
}

// Gathers the form into a SheetSave, lets save_sheet store it and turns the outcome into a
// message. It returns true only for a stored sheet; sucess_ is cleared first, so an earlier
// success does not remain.
bool frmProduct_Mount_Inteligent::VoqSave() {
  sucess_ = false;
  // The sheet makes or rewrites a product: the right on the product register decides.
  const security::FormRights rights =
      Cls_Security().rights_on_form("frmProduct_New", Session().UserKey);
  // A blank sheet_ means creation and needs the inclusion right; otherwise the edit right is
  // required.
  if (sheet_.empty() ? !rights.Inclusao : !rights.Edicao) {
    warn(sheet_.empty() ? "Você não tem permissão para incluir produtos."
                        : "Você não tem permissão para alterar produtos.");
    return false;
  }
  ui::BusyPointer busy;
  is::SheetSave s;
  s.sheet = sheet_;
  s.order_item = seli_;
  // This is the code with question marks from compose_code for a generated product, or the stored
  // code for one that was loaded.
  s.shown_code = vb::Trim(panProd_Bar__Code.Caption());
  for (int row = 1; row < gridProd.Rows(); ++row)
    s.lines.push_back({trimmed(gridProd, row, kKey), money_of_text(gridProd.TextMatrix(row, kQtde)),
                       money_of_text(gridProd.TextMatrix(row, kCusto)),
                       money_of_text(gridProd.TextMatrix(row, kPreco)),
                       gridProd.TextMatrix(row, kObs)});
  // A reference into s, so the assignments below fill the record that is passed to save_sheet.
  is::FinishedProduct& p = s.product;
  p.family = vb::Trim(perFamilia.Code());
  p.description = txtNF_Desc.Text();
  p.technical_pt = txtDesc_Tecn_Pt.Text();
  p.technical_en = txtDesc_Tecn_En.Text();
  p.technical_es = txtDesc_Tecn_Es.Text();
  p.unit = perUnidadeMedida.Code();
  p.fiscal_class = perClassFiscal.Code();
  p.origin = cboSituacao_Trib_A.Text();
  p.situation = cboSituacao_Trib_B.Text();
  p.pis = cboCST_PIS.Text();
  p.cofins = cboCST_COFINS.Text();
  // Entry 0 of this list, like that of the product type below, means no choice and is stored as
  // blank.
  p.ipi = cboCST_IPI.ListIndex() > 0 ? cboCST_IPI.Text() : "";
  // The code is stored only if its description was found, so a mistyped code does not reach the
  // product. The associated product follows the same rule.
  p.service_list = perLista_Servico.Description().empty() ? "" : perLista_Servico.Code();
  p.type = cboTipoProduto.ListIndex() > 0 ? vb::Left(cboTipoProduto.Text(), 5) : "";
  p.cost_total = vb::Currency::from_double(number_of(panCustoTotal.Caption()));
  p.sale_total = vb::Currency::from_double(number_of(panVendaTotal.Caption()));
  p.icms = money_of_text(txtICMS.Text());
  p.ipi_rate = money_of_text(txtIPI.Text());
  p.iss = money_of_text(txtISS.Text());
  p.icms_base = money_of_text(txtBaseICMS.Text());
  p.pis_rate = money_of_text(txtPIS.Text());
  p.cofins_rate = money_of_text(txtCOFINS.Text());
  p.associated = perProduto_Terceiro.Description().empty() ? "" : perProduto_Terceiro.Code();
  // Each attribute row is passed on, including those without a value and those that share a
  // definition with another row.
  for (int row = 1; row < gridAtt.Rows(); ++row)
    s.chosen.push_back({trimmed(gridAtt, row, kDef), trimmed(gridAtt, row, kValue)});
  is::SheetSaved r;
  try {
    // Computed inside the try block, so an error while working out the lead time is handled like a
    // failed save. It also refreshes the lead-time page.
    p.lead_time = Preencher_Lead_Time();
    r = is::save_sheet(Session().Connection(), s);
  } catch (const std::exception&) {
    // Nothing was kept: the sheet shown stays the one a later save rewrites.
    Marn_Generic::HandleError(false, true, Name() + ".VoqSave()");
    return false;
  }
  switch (r.outcome) {
    case is::SheetOutcome::Saved:
      sucess_ = true;
      // The final code replaces the one with question marks on screen and is kept in bar_code_.
      bar_code_ = r.code;
      panProd_Bar__Code.SetCaption(r.code);
      return true;
    case is::SheetOutcome::NoPrefix:
      warn("O código do produto não foi gerado. Utilize \"Gerar Grade\" antes de salvar.");
      break;
    case is::SheetOutcome::NoFreeCode:
      warn(
          "Não foi possível encontrar um código válido para este produto! Tente novamente e, se "
          "não obtiver sucesso, contacte o suporte técnico.");
      break;
    case is::SheetOutcome::Missing:
      warn("O produto desta ficha técnica não existe mais.");
      break;
  }
  return false;
}

// Leaves only after a confirmation. sucess_ is set to false, so the caller sees that nothing was
// saved.
void frmProduct_Mount_Inteligent::cmdCancelar_Click() {
  if (message("Cancelar Montagem", "Confirma cancelamento? Todas as alterações serão descartadas.",
              Voq_Proc::kTaskYesNo) != Voq_Proc::kTaskYes)
    return;
  sucess_ = false;
  Hide();
}

void show_attribute_test() {
  // Begins with a fresh form, so that values from an earlier use do not show. The blank currency
  // keeps the Portuguese attribute names, and the form is released once it is closed.
  Forms().unload<frmProduct_Mount_Inteligent>();
  frmProduct_Mount_Inteligent& f = Forms().get<frmProduct_Mount_Inteligent>();
  f.SetMone_Fkey("");
  // The sheet is tried here, never saved.
  f.cmdSalvar.SetEnabled(false);
  f.cmdAtributos.SetEnabled(false);
  f.cmdRemoverItem.SetEnabled(false);
  f.cmdAdicionarAvulso.SetEnabled(true);
  f.ShowModal();
  Forms().unload<frmProduct_Mount_Inteligent>();
}

}  // namespace production::confection
