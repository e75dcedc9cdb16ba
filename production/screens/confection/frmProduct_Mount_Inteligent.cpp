/*
 * Runs a form that describes a product by choosing values for attributes and lists the components
 * it is assembled from. Attribute values sit in gridAtt, components in gridProd; both grids keep
 * keys in zero-width columns, so the grids themselves are the working state that the methods read
 * back. The code parts of the attribute rows are joined into the caption of panCode, and a group
 * whose attributes all have values can be matched to products, which are appended as components.
 * Line totals have to be written before the form totals, because the sale total is summed from the
 * Total column. Form_Load prepares the lists and both grids, and currency_ and read_only_ need
 * their values before that.
 */
#include "production/screens/confection/frmProduct_Mount_Inteligent.h"

#include <algorithm>
#include <cmath>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/checks/mod_OP.h"
#include "production/confection/confection_store.h"
#include "production/confection/confection_text.h"
#include "production/confection/intelligent_sheet_store.h"
#include "production/orders/Cls_OP.h"
#include "production/screens/confection/compose_controls.h"
#include "production/screens/confection/frmProduct_Mount_Inteligent_parts.h"
#include "production/screens/reservation/frmEmpenhos.h"
#include "products/screens/attributes/frmProduct_Atributes.h"
#include "products/screens/form/product_form_commands.h"
#include "security/rights/Cls_Security.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/quarantine/quarantine.h"

namespace production::confection {

namespace is = intelligent;
using namespace mount_parts;

// Wires every control to its handler after layout() has placed the controls. The lambdas capture
// this and read grid positions when they run, so cmdUP and cmdDown act on the row current at the
// click.
frmProduct_Mount_Inteligent::frmProduct_Mount_Inteligent()
    : ui::Form("frmProduct_Mount_Inteligent") {
  SetCaption("Montagem por Código Inteligente");
  layout();
  gridAtt.DblClick = [this] { gridAtt_DblClick(); };
  // Enter on the attribute grid takes the same path as a double click, so the current column
  // decides whether a code is typed or the value list opens.
  gridAtt.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyReturn) gridAtt_DblClick();
  };
  cboValores.Click = [this] { cboValores_Click(); };
  cboValores.KeyDown = [this](int& key, int) { cboValores_KeyDown(key); };
  // Hiding the list also disarms it: cboValores_Click ignores a combo that is not visible.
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
  // The stock position and lead time are worked out each time their tab is opened, so they follow
  // the components as they stand then and cost nothing while the form loads.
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
  // Both accepted modes end in the same lookup: search first puts the chosen key in the field,
  // then the code is described. A code without a description counts as not found, and other modes
  // return with key and found untouched.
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
  // The user sees and types the product code while the caller receives the product key. A search
  // yields a key, which is turned into a code, and both modes then resolve that code, so a typed
  // and a searched product are checked alike.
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
    // The key is replaced only when the product exists; a product with a blank description fills
    // the key but still reports found as false.
    if (p) key = p->key;
    found = p.has_value() && !perProduto_Terceiro.Description().empty();
  };
  // The product's family, fiscal class and unit: a typed code shows its description, the
  // search (the family tree, or the list of the register) chooses one.
  struct Searched {
    ui::CodeDescription* field;
    Register what;
    const char* table;
    const char* shown;
    const char* custom;
    const char* returned;
  };
  // One handler serves three fields. The table is a temporary that ends with the loop, so each
  // lambda captures its entry f by copy; capturing it by reference would leave the handler reading
  // a destroyed object.
  for (const Searched& f :
       {Searched{&perFamilia, Register::Family, "", "", "", ""},
        Searched{&perClassFiscal, Register::FiscalClass, "classificacao_fiscal", "clfi_desc",
                 "clfi_clas || ' - ' || clfi_desc AS \"Classificação\"", "clfi_clas"},
        Searched{&perUnidadeMedida, Register::Unit, "unit_measure", "unme_desc",
                 "unme_pkey || ' - ' || unme_desc AS \"Unidade\"", "unme_pkey"}}) {
    f.field->Search = [this, f](std::string& key, bool& found, int mode) {
      if (mode == ui::kLookupSearch) {
        std::string chosen;
        if (f.what == Register::Family) {
          Cls_Search_Family family;
          if (!family.ShowSearch(3)) return;
          // The first two characters of the family key are not part of the code: a five-character
          // key yields its last three. A key of two characters or fewer gives an empty choice,
          // which ends the search below without changing the field.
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
      key = vb::Trim(f.field->Code());
      f.field->SetDescription(describe(Session().Connection(), f.what, key));
      found = !f.field->Description().empty();
      // Only a successful family search moves the focus on; typing a family code leaves it where
      // it is.
      if (mode == ui::kLookupSearch && f.what == Register::Family && found)
        Voq_Proc::SafeSetFocus(&perClassFiscal);
    };
  }
  gridProd.ValidateCell = [this](int row, int col, std::string& text, bool& accept) {
    gridProd_ValidateCell(row, col, text, accept);
  };
  // Quantity and sale price make up the line total: 2 at 15.00 gives 30.00. A changed cost leaves
  // the line total alone but still alters the form's cost total, so Calcular_Totais runs whatever
  // column was edited. The line total has to be written first because the sale total is summed
  // from it.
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
  // The value list stays hidden until gridAtt_DblClick has filled it for the current row.
  cboValores.SetVisible(false);
  gridAtt.SetFixedCols(0);
  // With no fixed columns the code column can be the current cell, which the colouring in
  // add_component and swap_rows relies on through SetCol.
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
  // The three language texts share a fixed-pitch font, so text aligned with spaces lines up the
  // same in each.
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

// A non-empty key switches the form to English: the technical description opens on the English tab
// and Carregar_Grupos_Atributos prefers English attribute names. Those names are chosen while the
// rows are built, so this has to be called before Form_Load; later calls do not rename existing
// rows.
void frmProduct_Mount_Inteligent::SetMone_Fkey(const std::string& key) {
  currency_ = key;
  if (!key.empty()) tabDesc_Tecn.SetTab(1);
}

// Fills the fixed lists first, then builds the grids. Calcular_Totais comes after
// Configurar_Grid_Itens because it walks the component rows, and with only the header present it
// shows zero totals.
void frmProduct_Mount_Inteligent::Form_Load() {
  ui::BusyPointer busy;
  SetWindowState(ui::vbMaximized);
  const Lists l = lists(Session().Connection());
  cboTipoProduto.AddItem("<NÃO CLASSIFICADO>");
  fill(cboTipoProduto, l.product_types);
  cboTipoProduto.SetListIndex(0);
  // Item 0 is the unclassified entry, so the scan starts at 1. If no type has this key, the
  // unclassified entry stays selected.
  for (int i = 1; i < cboTipoProduto.ListCount(); ++i)
    if (vb::Trim(cboTipoProduto.ItemKey(i)) == "00004") cboTipoProduto.SetListIndex(i);
  fill(cboSituacao_Trib_A, l.origins);
  fill(cboSituacao_Trib_B, l.situations);
  fill(cboCST_PIS, l.pis);
  fill(cboCST_COFINS, l.cofins);
  // Added before the register's entries so that index 0, selected below, means that the item is
  // not subject to IPI.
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
  // Setting the code does not itself go through the Search handler, so the lookup is raised to
  // have it describe the default unit.
  perUnidadeMedida.RaiseLookup(1);
}

// The attribute grid.

void frmProduct_Mount_Inteligent::Carregar_Grupos_Atributos() {
  static constexpr const char* kHeaders[] = {"Grupo", "Atributo", "Cod", "Valor"};
  static constexpr int kWidths[] = {2000, 2600, 500, 2412};
  // Cutting the grid to its header first makes a second call rebuild the rows instead of appending
  // to them, and drops any values already chosen.
  gridAtt.SetRows(1);
  // Only the first four columns have a heading and a width. The others are zero wide and carry the
  // definition, group, value key and texts that the rest of the form reads back from the row.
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
    gridAtt.SetTextMatrix(row, kAtributo,
                          !currency_.empty() && !a.name_en.empty() ? a.name_en : a.name_pt);
    gridAtt.SetTextMatrix(row, kDef, a.definition);
    gridAtt.SetTextMatrix(row, kSize, std::to_string(a.code_size));
    // Until a value is chosen the row shows a placeholder built from the code size.
    // Atualizar_Codigo joins it like a real code, so panCode shows where parts are still open.
    gridAtt.SetTextMatrix(row, kCod, placeholder(a.code_size));
    gridAtt.SetTextMatrix(row, kGroup, a.group);
    gridAtt.SetTextMatrix(row, kNamePt, a.name_pt);
    gridAtt.SetTextMatrix(row, kNameEn, a.name_en);
    gridAtt.SetTextMatrix(row, kNameEs, a.name_es);
    // Groups alternate their background by their place among all groups, empty ones included.
    const auto at = std::find(groups.begin(), groups.end(), a.group) - groups.begin();
    // Colours and bold apply to the current cell, so the row and column must be set before each
    // formatting call. This leaves the last row built as the current one.
    gridAtt.SetRow(row);
    for (int c = 0; c < 15; ++c) {
      gridAtt.SetCol(c);
      // Places 0 and 2 among the groups take the first colour and place 1 the second, so
      // neighbouring groups differ even when one between them has no rows.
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

// Joins the code parts in row order, skipping the header: rows holding A1, 03 and B give A103B. A
// definition that appears in two groups contributes once for each row. Call this after any change
// to the code column.
void frmProduct_Mount_Inteligent::Atualizar_Codigo() {
  std::string code;
  for (int row = 1; row < gridAtt.Rows(); ++row) code += trimmed(gridAtt, row, kCod);
  panCode.SetCaption(code);
}

// Puts a value into an attribute row, or clears the row when the key is empty or finds no value.
// The texts are copied into the hidden columns along with the key. The caller refreshes panCode,
// since this method changes only the grid.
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
    // The leading zero lets an empty size cell parse as 0, where std::stoi would throw on an empty
    // string; a size of 2 is read from 02 and is still 2.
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

// Copies a product's stored values over the attribute rows, matching by definition, so one value
// reaches each group that uses it. The rows must already have been built by
// Carregar_Grupos_Atributos. Rows whose definition has no stored value keep their content, and if
// two stored values share a definition the later one wins.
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

// The current column chooses the way to edit: the code column asks for a typed code, the value
// column opens the list, and other columns do nothing. Row 0 is the header and is refused, as is
// any edit in read-only mode.
void frmProduct_Mount_Inteligent::gridAtt_DblClick() {
  if (read_only_ || gridAtt.Row() < 1) return;
  if (gridAtt.Col() == kCod) return Editar_Codigo(gridAtt.Row());
  if (gridAtt.Col() != kValor) return;
  cboValores.Clear();
  // The no-value entry must be first, because cboValores_Click treats index 0 as a request to
  // clear the row.
  cboValores.AddItem(kNoValue);
  for (const is::ValueInfo& v :
       is::values_of(Session().Connection(), gridAtt.TextMatrix(gridAtt.Row(), kDef))) {
    cboValores.AddItem(v.code + "-" + v.name);
    cboValores.SetItemKey(cboValores.NewIndex(), v.key);
  }
  cboValores.SetVisible(true);
  // The list opens on the row's value, which stays until the user chooses.
  const std::string chosen = gridAtt.TextMatrix(gridAtt.Row(), kValue);
  // Falls back to the no-value entry when the row has no value or its value is not among those
  // listed.
  int at = 0;
  for (int i = 1; i < cboValores.ListCount(); ++i)
    if (cboValores.ItemKey(i) == chosen) at = i;
  // The handler is set aside while the current value is preselected. The combo is already visible,
  // so cboValores_Click would pass its guard and write to the row, clearing a value that is no
  // longer in the list.
  auto handler = std::move(cboValores.Click);
  cboValores.SetListIndex(at);
  cboValores.Click = std::move(handler);
  Voq_Proc::SafeSetFocus(&cboValores);
}

// The code part typed for the attribute chooses the value of that code, as the value list would.
void frmProduct_Mount_Inteligent::Editar_Codigo(int row) {
  // The prefixed zero guards against an empty cell, and the size shown in the prompt is at least
  // 1. It only informs the user; the typed text is not cut or measured against it.
  const int size = std::max(1, std::stoi("0" + gridAtt.TextMatrix(row, kSize)));
  const std::string typed =
      vb::UCase(vb::Trim(ui::InputBox("Código do valor de " + trimmed(gridAtt, row, kAtributo) +
                                          " (" + std::to_string(size) + " caractere(s)):",
                                      core::kAppTitle, trimmed(gridAtt, row, kCod))));
  // An empty answer, which includes blanks only, and the code already shown both leave the row
  // alone. Clearing a value is therefore done through the no-value entry of the list, not by
  // typing nothing.
  if (typed.empty() || typed == vb::UCase(trimmed(gridAtt, row, kCod))) return;
  for (const is::ValueInfo& v :
       is::values_of(Session().Connection(), gridAtt.TextMatrix(row, kDef)))
    if (vb::UCase(v.code) == typed) {
      // The match ignores case, but the row is written from the value's key, so typing a1 for a
      // value coded A1 stores A1.
      write_value(row, v.key);
      Atualizar_Codigo();
      return;
    }
  warn("Nenhum valor ativo deste atributo tem o código \"" + typed + "\".");
}

// Writes the chosen entry to the current attribute row at once, without waiting for Enter. Index 0
// is passed as an empty key, which makes write_value restore the placeholder and blank the hidden
// columns.
void frmProduct_Mount_Inteligent::cboValores_Click() {
  if (!cboValores.Visible() || cboValores.ListIndex() < 0) return;
  write_value(gridAtt.Row(), cboValores.ListIndex() == 0
                                 ? std::string()
                                 : cboValores.ItemKey(cboValores.ListIndex()));
  Atualizar_Codigo();
}

// Enter closes the list and steps to the next attribute; on the last row there is nowhere to step,
// so the row stays. The value itself is written by cboValores_Click, not here.
void frmProduct_Mount_Inteligent::cboValores_KeyDown(int& KeyCode) {
  if (KeyCode == ui::vbKeyReturn) {
    cboValores.SetVisible(false);
    if (gridAtt.Row() < gridAtt.Rows() - 1) {
      gridAtt.SetRow(gridAtt.Row() + 1);
      Voq_Proc::SafeSetFocus(&gridAtt);
    }
  } else if (KeyCode == ui::vbKeyEscape) {
    // The selection is reset while the list is still visible because cboValores_Click ignores a
    // hidden one; swapping these two steps would change what a resulting click does.
    cboValores.SetListIndex(0);
    cboValores.SetVisible(false);
    Voq_Proc::SafeSetFocus(&gridAtt);
  }
}

// Checks the chosen values against the usage restrictions, pair by pair, and stops at the first
// refused pair with a warning naming both rows. Rows without a value take no part, so a partly
// filled grid can pass now and fail once more values are chosen.
bool frmProduct_Mount_Inteligent::Verificar_Restricoes() {
  db::Connection& conn = Session().Connection();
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
    // A restriction of row i can be lifted by other choices. If any of its switch triples,
    // compared by group, definition and value, is present among the filled rows, every restriction
    // that starts from row i is suspended.
    const std::vector<is::Triple> off = is::switches(conn, ti);
    const bool switched_off = std::any_of(off.begin(), off.end(), [&](const is::Triple& s) {
      for (int k = 1; k < gridAtt.Rows(); ++k)
        if (!trimmed(gridAtt, k, kValue).empty() && triple(k) == s) return true;
      return false;
    });
    for (const auto& [group, definition] : is::restricted_attributes(conn, ti)) {
      for (int j = 1; j < gridAtt.Rows(); ++j) {
        // Only a filled row holding the restricted attribute in that same group is tested; the
        // same definition under another group does not count for this restriction.
        if (trimmed(gridAtt, j, kGroup) != group || trimmed(gridAtt, j, kDef) != definition ||
            trimmed(gridAtt, j, kValue).empty())
          continue;
        // A pair passes if it is expressly permitted or the restriction is switched off. For
        // example, if row 1 restricts the attribute in row 4 and row 4 holds a value that is not
        // permitted, the check fails unless some filled row is a switch for row 1.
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

// Tells whether a component's cost is due for the red mark. Services are exempt, and the age is
// measured by the server's clock rather than the workstation's. The limit is strict: a result of 6
// months is still current, 7 is stale.
bool frmProduct_Mount_Inteligent::stale_cost(bool service, const vb::DateTime& last_cost) {
  return !service && months_between(last_cost, Marn_Generic::ServerNow(Session().Connection())) > 6;
}

// Turns one attribute group into components: its definition and value pairs are matched against
// products and each product found is appended with quantity 1. The group name turns green on a
// match, and red when a value is missing or nothing matches. Nothing already in the grid is
// removed or compared, so a second call for the same group adds the lines again. The totals are
// left to the caller.
void frmProduct_Mount_Inteligent::Localizar_Componentes(const std::string& group) {
  int first = -1;
  std::vector<std::pair<std::string, std::string>> chosen;
  bool complete = true;
  for (int row = 1; row < gridAtt.Rows(); ++row) {
    if (gridAtt.TextMatrix(row, kGroup) != group) continue;
    if (first < 0) first = row;
    if (trimmed(gridAtt, row, kValue).empty()) complete = false;
    chosen.push_back({trimmed(gridAtt, row, kDef), trimmed(gridAtt, row, kValue)});
  }
  if (first < 0) return;
  // Only the first row of the group carries the result, on its group name cell. Marking moves the
  // current cell there.
  const auto mark = [&](ui::Color color) {
    gridAtt.SetRow(first);
    gridAtt.SetCol(kGrupo);
    gridAtt.SetCellForeColor(color);
  };
  // A missing value ends the search before the database is asked, since an empty value key would
  // be part of the criteria.
  if (!complete) return mark(kRed);
  db::Connection& conn = Session().Connection();
  const std::vector<is::ComponentInfo> found = is::matching_products(conn, chosen);
  if (found.empty()) return mark(kRed);
  mark(kGreen);
  for (const is::ComponentInfo& c : found)
    add_component(c.key, c.code, c.description, 1, is::component_cost(conn, c.key, 1).to_double(),
                  c.sell_price.to_double(), c.buy_price.to_double(), "", c.alert,
                  stale_cost(c.service, c.last_cost));
}

// Capitalises each word and lowers the rest, but keeps the connectives da, de and do in lower
// case: CAMISA DE MALHA becomes Camisa de Malha. The connective rule also holds for the first
// word. Blank text gives an empty string.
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
  static constexpr const char* kHeaders[] = {
      "Código", "Produto",     "Qtde",        "Custo", "Preço Venda",
      "Total",  "Custo Atual", "Observações", "",      ""};
  // The zero widths hide the current cost, the product key and a second copy of the code, which
  // travel with the line without being shown.
  static constexpr int kWidths[] = {1800, 5900, 900, 1000, 1000, 1100, 0, 800, 0, 0};
  // Dropping to the header row discards all components, so this method also serves to empty the
  // grid.
  gridProd.SetRows(1);
  for (int c = 0; c < 10; ++c) {
    gridProd.SetTextMatrix(0, c, kHeaders[c]);
    gridProd.SetColWidth(c, kWidths[c]);
  }
  // Code, description and total are not opened for typing, the total because it is derived.
  // read_only_ is read here, so a change to it takes effect only when the grid is configured
  // again.
  for (int c : {kQtde, kCusto, kPreco, kObs})
    gridProd.SetColEdit(c, read_only_ ? ui::CellEdit::None : ui::CellEdit::Free);
}

// Appends one component line and leaves it as the current row. The line total is quantity times
// sale price, so 3 at 12.50 shows 37.50. An alert paints code and description red, a stale cost
// paints the cost cell. Duplicates are accepted, and the caller runs Calcular_Totais once after
// its last line.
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
  // Cell colours act on the current cell, so the new row has to be selected first. The default
  // colour is set explicitly when there is no mark.
  gridProd.SetRow(row);
  for (int c : {kCodigo, kProduto}) {
    gridProd.SetCol(c);
    gridProd.SetCellBackColor(alert ? ui::vbRed : ui::kDefaultColor);
  }
  gridProd.SetCol(kCusto);
  gridProd.SetCellBackColor(stale ? ui::vbRed : ui::kDefaultColor);
}

// Replaces the grid content with the lines of a stored sheet. An empty sheet key is valid and
// leaves an empty grid with zero totals.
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

// The cost total is worked out from quantity and cost on each line, while the sale total adds the
// Total column as displayed. Code that changes a quantity or price must therefore rewrite that
// column first. One line of 2 with cost 10.00 and total 30.00 gives 20.00 and 30.00.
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

// Checks a typed cell before it is stored. Notes are only trimmed and cut to 255 characters; every
// other column must hold a number. A quantity of 0 is refused, whereas a cost or price of 0 is
// allowed. Accepted numbers are rewritten in the standard format, so AfterEdit reads them back in
// the same form as the other cells.
void frmProduct_Mount_Inteligent::gridProd_ValidateCell(int, int col, std::string& text,
                                                        bool& accept) {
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

int frmProduct_Mount_Inteligent::message(const std::string& instruction, const std::string& content,
                                         int buttons) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons,
                                  Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

// Adds a component picked by hand, independent of the attributes. Unlike a line found by
// Localizar_Componentes, its cost starts from the buy price. Nothing is added when the search is
// cancelled or the product is refused.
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
  // Without a stored sheet there is no parent product to compare with, so the check against a
  // product containing itself applies only once sheet_ is set. It compares with the direct parent
  // only.
  if (!sheet_.empty()) {
    if (is::sheet_product(conn, sheet_) == c->key)
      return warn("Operação não permitida! O produto pai não pode ser filho dele próprio.");
  }
  if (c->inactive)
    return warn("ATENÇÃO! O produto encontra-se INATIVO e não poderá ser utilizado.");
  add_component(c->key, c->code, c->description, 1, c->buy_price.to_double(),
                c->sell_price.to_double(), c->buy_price.to_double(), "", c->alert,
                stale_cost(c->service, c->last_cost));
  Calcular_Totais();
}

void frmProduct_Mount_Inteligent::cmdRemoverItem_Click() {
  if (gridProd.Row() < 1 || gridProd.Rows() < 2) {
    message("Alerta", "Nenhum item foi selecionado para remoção.", Voq_Proc::kTaskOk);
    return;
  }
  if (message("Remover Produto", "Confirma remoção manual do item selecionado?",
              Voq_Proc::kTaskYesNo) != Voq_Proc::kTaskYes)
    return;
  // Rows counts the header, so 2 means this is the last component. The grid is then reset to its
  // header rather than having its only data row removed.
  if (gridProd.Rows() == 2)
    Configurar_Grid_Itens();
  else
    gridProd.RemoveItem(gridProd.Row());
  Calcular_Totais();
}

// Exchanges two component lines in place, hidden key columns included, so that every later read by
// key still finds the right product. It moves the current cell as it works; callers restore the
// position.
void frmProduct_Mount_Inteligent::swap_rows(int a, int b) {
  for (int c = 0; c < 10; ++c) {
    const std::string text = gridProd.TextMatrix(a, c);
    gridProd.SetTextMatrix(a, c, gridProd.TextMatrix(b, c));
    gridProd.SetTextMatrix(b, c, text);
  }
  // The red marks belong to the component and move with it.
  for (int c : {kCodigo, kProduto, kCusto}) {
    gridProd.SetRow(a);
    gridProd.SetCol(c);
    // The colour is read from and written to the current cell, hence the walk from a to b and
    // back. Both colours must be read before b is painted, or its own mark would be lost.
    const ui::Color at_a = gridProd.CellBackColor();
    gridProd.SetRow(b);
    const ui::Color at_b = gridProd.CellBackColor();
    gridProd.SetCellBackColor(at_a);
    gridProd.SetRow(a);
    gridProd.SetCellBackColor(at_b);
  }
}

// Moves a line up by one. Row 1 is the first component, so it cannot rise into the header, and a
// row outside the grid is ignored. The column is saved because swap_rows changes it, and the
// selection follows the moved line so repeated clicks keep lifting it.
void frmProduct_Mount_Inteligent::Subir_Item(int row) {
  if (row <= 1 || row >= gridProd.Rows()) return;
  const int col = gridProd.Col();
  swap_rows(row, row - 1);
  gridProd.SetRow(row - 1);
  gridProd.SetCol(col);
  Voq_Proc::SafeSetFocus(&gridProd);
}

// Mirrors Subir_Item; the last row has nothing below it and stays put.
void frmProduct_Mount_Inteligent::Descer_Item(int row) {
  if (row < 1 || row >= gridProd.Rows() - 1) return;
  const int col = gridProd.Col();
  swap_rows(row, row + 1);
  gridProd.SetRow(row + 1);
  gridProd.SetCol(col);
  Voq_Proc::SafeSetFocus(&gridProd);
}

// Overwrites the cost of every line with the product's present buy price, including costs typed by
// hand. A line whose product is not found keeps its cost. Line totals depend on price, not cost,
// so only the form totals need recalculating.
void frmProduct_Mount_Inteligent::cmdAtualizar_Custo_Click() {
  if (ui::MsgBox("Confirma atualização da coluna \"Custo\" pelo valor atual?",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  db::Connection& conn = Session().Connection();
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
  for (int row = 1; row < gridProd.Rows(); ++row) {
    if (const auto c = is::component(conn, trimmed(gridProd, row, kKey)))
      gridProd.SetTextMatrix(row, kPreco, standard(c->sell_price.to_double()));
    // The line total is rebuilt even when the product was not found, so the Total column agrees
    // with quantity and price before Calcular_Totais sums it.
    gridProd.SetTextMatrix(row, kTotal,
                           standard(number_of(gridProd.TextMatrix(row, kQtde)) *
                                    number_of(gridProd.TextMatrix(row, kPreco))));
  }
  Calcular_Totais();
}

// Builds the notice for the selected component from its alert text, its inactive state and the age
// of its cost. The label is cleared first, so a header or empty selection does not keep the
// previous line's notice.
void frmProduct_Mount_Inteligent::gridProd_RowColChange() {
  lblAviso.SetCaption("");
  if (gridProd.Row() < 1 || gridProd.Rows() < 2) return;
  db::Connection& conn = Session().Connection();
  const std::string key = trimmed(gridProd, gridProd.Row(), kKey);
  std::string text = is::alert_memo(conn, key);
  const std::optional<is::ComponentInfo> c = is::component(conn, key);
  if (c && c->inactive) text += " <<ATENÇÃO, ESTE ITEM ENCONTRA-SE INATIVO NO CADASTRO>>";
  if (c) {
    // A cost date in 1900 or earlier is shown as the fixed date 01/01/1900; later dates are
    // mentioned only when more than 6 months old. Services are not exempt here, so a service can
    // show this notice without having the red cost cell.
    if (c->last_cost.year() <= 1900)
      text += " | ULTIMA ALTERAÇÃO DE CUSTO: 01/01/1900";
    else if (months_between(c->last_cost, Marn_Generic::ServerNow(Session().Connection())) > 6)
      text += " | ULTIMA ALTERAÇÃO DE CUSTO: " +
              vb::Format(vb::Variant(c->last_cost), "dd/mm/yyyy hh:nn");
  }
  lblAviso.SetCaption(vb::Trim(text));
}

// Returns the product key of the current line. An empty result means the user has already been
// told that nothing is selected, so callers just stop.
std::string frmProduct_Mount_Inteligent::selected_component() {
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
  // Unloading first makes get supply a new form instead of one holding another product. The key
  // has to be set before Load, and ShowModal keeps the handler waiting, so the form is discarded
  // only after the user closes it.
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

}  // namespace production::confection
