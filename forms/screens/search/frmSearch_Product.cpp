/*
 * Runs the product search dialog: the chosen mode, text, limit and filters become one query, its
 * rows fill the result grid, and the selected row feeds the detail tabs. The key in that row links
 * everything, since the tab loaders take it from the grid each time. Prod_Pkey carries the result
 * out: accepting sets it from the selection, while closing or giving up empties it, and either way
 * the form is hidden rather than unloaded. Form_Load fills the lists before it restores the
 * remembered choices, with setting_up_ on so that the click handlers neither search nor save
 * meanwhile.
 */
#include "forms/screens/search/frmSearch_Product.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/user_settings.h"
#include "core/text/records_found.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace store = forms::search::product;

namespace {

// Section of the user settings that holds the mode, the unit and the column ticks. Changing it
// would make users lose the choices already stored.
constexpr const char* kSection = "frmSearch_Product";
// Tab positions count from zero and must agree with the order of kTabCaptions: 7 is "Confecção"
// there and 11, the last of the twelve, is "KRT - Preço".
constexpr int kTabBusca = 0;
constexpr int kTabDescricaoTecnica = 3;
constexpr int kTabCotacoes = 5;
constexpr int kTabEncomendas = 8;
constexpr int kTabConfeccao = 7;
constexpr int kTabSelfColor = 9;
constexpr int kTabSaldos = 10;
constexpr int kTabKRT = 11;
// The highlight of the preferential supplier's quotations.
constexpr ui::Color kPreferentialColor = ui::RGB(255, 192, 192);

// A list entry: the caption the user sees and the value the query gets. It serves both the search
// modes and the row limits.
struct Mode {
  const char* caption;
  const char* value;
};
// The position in this table is what gets saved as the user's last mode, so a new entry in the
// middle shifts remembered choices: a stored 3 means "Código Fabricante" as the table stands.
constexpr Mode kModes[] = {
    {"BUSCA POR: Descrição", "prod_desc"},
    {"BUSCA POR: Código", "prod_bar__code"},
    {"BUSCA POR: Código GTIN", "prod_codigo_gtin"},
    {"BUSCA POR: Código Fabricante", "prod_codigo_fabricante"},
    {"BUSCA POR: TODOS OS CÓDIGOS", "@@codigos"},
    {"BUSCA POR: Fabricante", "fact_desc"},
    {"BUSCA POR: Fantasia (Apelido)", "prod_alia"},
    {"BUSCA POR: Referência do Cliente", "cusp_refe"},
    {"BUSCA POR: Descrição do Cliente", "cusp_prod_desc"},
    {"BUSCA POR: Referência do Fornecedor", "disp_refe"},
    {"BUSCA POR: Descrição do Fornecedor", "disp_prod_desc"},
    {"BUSCA POR: Localização", "prod_localizacao"},
    {"ÚLTIMOS PRODUTOS CRIADOS", "@@criados"},
    {"ÚLTIMOS PRODUTOS ATUALIZADOS", "@@atualizados"},
};

// The values must be whole numbers, because grid_query parses them with std::stol. Positions
// matter as well: cboTop_Click warns about position 0, and restore_choices starts from position 1,
// the 100 rows.
constexpr Mode kLimits[] = {
    {"Limitar Busca: Trazer TODOS", "-1"},     {"Limitar Busca: 100 Registros", "100"},
    {"Limitar Busca: 500 Registros", "500"},   {"Limitar Busca: 1000 Registros", "1000"},
    {"Limitar Busca: 2000 Registros", "2000"},
};

const char* const kTabCaptions[] = {
    "&Busca", "Fotos",     "Ficha Técnica", "Descrição Técnica", "Similares", "Cotações",
    "Anexos", "Confecção", "Encomendas",    "F8 - SelfColor",    "Saldos",    "KRT - Preço"};

// These four modes search by a customer's or supplier's own reference or description, so they are
// the ones that show the party box.
bool is_reference_mode(const std::string& mode) {
  return mode == "cusp_refe" || mode == "cusp_prod_desc" || mode == "disp_refe" ||
         mode == "disp_prod_desc";
}

// The cell of `column` of the first selected row of `grid`; "" when none.
std::string selected_cell(ui::ReportControl& grid, int column) {
  // With no row selected the focused row stands in, so a cell can come back even when the
  // selection is empty. With several rows selected the first one counts.
  ui::ReportSelectedRows& selected = grid.SelectedRows();
  ui::ReportRow* row = selected.Count() > 0 ? &selected.Row(0) : grid.FocusedRow();
  // Group headings and rows without a record hold no cells to read; they give "" just like an
  // empty grid.
  if (!row || row->GroupRow() || !row->Record()) return {};
  const ui::ReportRecord& record = *row->Record();
  if (column >= record.ItemCount()) return {};
  return record.Item(column).Value().text_or_empty();
}

// The grid's columns and rows replaced by the statement's, each cell keeping its value.
void bind(ui::ReportControl& grid, db::Recordset& rs) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  const int count = rs.field_count();
  // The column index equals the field's position in the statement. The callers format, hide and
  // read columns by these numbers, so reordering the fields of a statement means changing its
  // callers too.
  for (int i = 0; i < count; ++i) grid.Columns().Add(i, rs.Fields(i).Name(), 100);
  // The recordset is read through to its end, so a caller cannot go on reading rows from it after
  // the bind.
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < count; ++i) record.AddItem(rs.Fields(i).Value());
  }
  grid.Populate();
}

// Display texts of column `column` in `mask`, "%" after the rates.
void format_column(ui::ReportControl& grid, int column, const char* mask, const char* suffix = "") {
  ui::ReportRecords& records = grid.Records();
  for (int r = 0; r < records.Count(); ++r) {
    ui::ReportRecordItem& item = records.Record(r).Item(column);
    const db::Value value = item.Value();
    // The caption alone changes; selected_cell still reads the raw value. The suffix is appended
    // after formatting because a "%" inside a VB mask multiplies by 100, which would turn 18 into
    // 1800%. A null cell shows just the suffix.
    item.SetCaption(value.is_null() ? std::string(suffix) : vb::Format(value, mask) + suffix);
  }
}

// The alignment applies to both the cells and the header of a column; the entry's position in
// kLook is the column number in the result grid.
struct ColumnLook {
  int alignment;
  int width;
};
// Alignments and relative widths of the result grid's first 20 columns.
constexpr ColumnLook kLook[20] = {
    {ui::vbLeftJustify, 15},  {ui::vbLeftJustify, 10},  {ui::vbLeftJustify, 45},
    {ui::vbCenter, 5},        {ui::vbCenter, 10},       {ui::vbRightJustify, 10},
    {ui::vbRightJustify, 10}, {ui::vbLeftJustify, 10},  {ui::vbCenter, 10},
    {ui::vbRightJustify, 10}, {ui::vbRightJustify, 10}, {ui::vbRightJustify, 10},
    {ui::vbRightJustify, 10}, {ui::vbRightJustify, 10}, {ui::vbRightJustify, 10},
    {ui::vbRightJustify, 10}, {ui::vbCenter, 10},       {ui::vbLeftJustify, 20},
    {ui::vbRightJustify, 10}, {ui::vbRightJustify, 10}};

}  // namespace

// Builds and wires the controls once, while the lists and remembered choices wait for Form_Load.
// The frame gets three actions: search, accept, and give up, the last of which empties the key and
// hides the form just as cmdClose_Click does.
frmSearch_Product::frmSearch_Product()
    : ui::Form("frmSearch_Product"),
      frame_({*this, txtBusca, rptProdutos, nullptr, [this] { cmdLP_RefreshGrid_Click(); },
              [this] { cmdOk_Click(); },
              [this] {
                Prod_Pkey.clear();
                Hide();
              }}) {
  SetCaption(" Localização de Produtos e Serviços");
  // Lets Form_KeyDown see a key before the focused control does, which its F8 and Esc handling
  // depends on.
  SetKeyPreview(true);
  txtBusca.SetMaxLength(500);
  cmdLP_RefreshGrid.SetToolTipText("Efetua a busca dos registros");
  txtMemo.SetMultiLine(true);
  txtMemo.SetLocked(true);
  // perCliente_Search pads typed codes with zeros to this width, so it has to match the length of
  // the code part in the stored keys.
  perCliente.SetCodeWidth(6);
  perCliente.SetVisible(false);
  for (int i = 0; i < 12; ++i) tabProduct.SetTabCaption(i, kTabCaptions[i]);

  // The order here is the column order of the result grid: box i shows or hides column i. The
  // ticked array below follows the same order, so a new column needs its place in both as well as
  // in kLook.
  ui::CheckBox* columns[20] = {
      &chkColuna_Codigo,      &chkColuna_Ref_Fornecedor, &chkColuna_Descricao, &chkColuna_Unidade,
      &chkColuna_Fabricante,  &chkColuna_ICMS,           &chkColuna_IPI,       &chkColuna_Familia,
      &chkColuna_Localizacao, &chkColuna_Disponivel,     &chkColuna_Empenhado, &chkColuna_Fisico,
      &chkColuna_Preco,       &chkColuna_Preco_2,        &chkColuna_Preco_3,   &chkColuna_Preco_4,
      &chkColuna_NCM,         &chkColuna_Fantasia,       &chkColuna_Minimo,    &chkColuna_Maximo};
  // First-time ticks, used until the user has saved others: code, description, unit, manufacturer,
  // available balance and the first price.
  const bool ticked[20] = {true,  false, true, true,  true,  false, false, false, false, true,
                           false, false, true, false, false, false, false, false, false, false};
  for (int i = 0; i < 20; ++i) {
    frame_.add_column_box(*columns[i], i);
    // The list keeps each box with its default; restore_choices reads it to set the ticks and
    // Form_Unload walks it to save them.
    column_defaults_.emplace_back(columns[i], ticked[i]);
  }
  lay_out();

  cmdLP_RefreshGrid.Click = [this] { cmdLP_RefreshGrid_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdReservar.Click = [this] { cmdReservar_Click(); };
  cmdCopy.Click = [this] {
    Cls_CodeJock().Copy_Text(rptProdutos);
    ui::MsgBox(
        "Resultado do grid copiado para memória (Atenção: Alguns zuzadevu possuem restrições "
        "que impedem ou bloqueiam a cópia dos dados).",
        ui::vbInformation, Voq_Proc::kMessageTitle);
  };
  cmdRptPreview.Click = [this] { frame_.preview(); };
  cboBusca.Click = [this] { cboBusca_Click(); };
  // Any key pressed in the mode list moves the focus to the search text, whatever the key was.
  cboBusca.KeyDown = [this](int&, int) { Voq_Proc::SafeSetFocus(&txtBusca); };
  cboTop.Click = [this] { cboTop_Click(); };
  // These filters share one handler, which repeats the search when there is search text. The unit
  // list does the same but also saves its choice, so it is wired separately.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &chkClass_Importado, &chkClass_Composto, &chkClass_Descartavel,
           &chkClass_Consumo_Proprio, &chkClass_Materia_Prima, &chkClass_Produto_Acabado,
           &optNatureza_Produto, &optNatureza_Servico, &optNatureza_Ambos, &optSituacao_Ativos,
           &optSituacao_Inativos, &optSituacao_Ambos, &cboTipo_Produto}) {
    c->Click = [this] { filter_changed(); };
  }
  cboUnidade.Click = [this] {
    filter_changed();
    if (!setting_up_) {
      // The user key is part of the setting's name, so each user keeps an own unit.
      // restore_choices builds the same name, and the two must stay alike.
      core::SaveUserSetting(core::kUserSettingsApp, kSection, "cboUnidade" + Session().UserKey,
                            std::to_string(cboUnidade.ListIndex()));
    }
  };
  cboAlmoxarifados.Click = [this] {
    // Unlike the filters above, a change of warehouse searches even with an empty text; it still
    // waits until the form is visible and set up.
    if (Visible() && !setting_up_) cmdLP_RefreshGrid_Click();
  };
  rptProdutos.SelectionChanged = [this] { rptProdutos_SelectionChanged(); };
  rptSaldos.SelectionChanged = [this] { rptSaldos_SelectionChanged(); };
  tabProduct.TabClick = [this](int PreviousTab) { tabProduct_Click(PreviousTab); };
  perCliente.Search = [this](std::string& Key, bool& Found, int Mode) {
    perCliente_Search(Key, Found, Mode);
  };
}

// Places the controls on the form and in the tabs. The constructor calls it after the column boxes
// are registered and before the handlers are attached.
void frmSearch_Product::lay_out() {
  ui::Placement form(*this);
  form.row()
      .field(lblBusca, cboBusca)
      .field(txtBusca)
      .field(cmdLP_RefreshGrid)
      .field(cboTop)
      .done()
      .field("Cliente / Fornecedor", perCliente)
      .wide(tabProduct)
      .buttons({cmdCopy, cmdRptPreview, cmdOk, cmdClose});

  ui::Placement search(tabProduct, kTabBusca);
  search.row()
      .field(fraNatureza)
      .field(fraSituacao)
      .field(fraClassificacao)
      .field(fraDemais)
      .done()
      .wide(fraColunas)
      .row()
      .field(panProduto)
      .field(panFamilia_N3)
      .field("Memo:", txtMemo)
      .done()
      .wide(rptProdutos)
      .field(lblQtde);
  ui::Placement(fraNatureza)
      .field(optNatureza_Produto)
      .field(optNatureza_Servico)
      .field(optNatureza_Ambos);
  ui::Placement(fraSituacao)
      .field(optSituacao_Ativos)
      .field(optSituacao_Inativos)
      .field(optSituacao_Ambos);
  ui::Placement(fraClassificacao)
      .row()
      .field(chkClass_Importado)
      .field(chkClass_Composto)
      .row()
      .field(chkClass_Descartavel)
      .field(chkClass_Consumo_Proprio)
      .row()
      .field(chkClass_Materia_Prima)
      .field(chkClass_Produto_Acabado);
  ui::Placement(fraDemais)
      .field("Tipo de Produto:", cboTipo_Produto)
      .field("Unidade:", cboUnidade)
      .field("Almoxarifado:", cboAlmoxarifados)
      .field(chkIgnorarCompostos);
  ui::Placement cols(fraColunas);
  // The two rows of boxes hold result columns 0 to 9 and 10 to 19.
  auto r1 = cols.row();
  for (ui::CheckBox* b :
       {&chkColuna_Codigo, &chkColuna_Ref_Fornecedor, &chkColuna_Descricao, &chkColuna_Unidade,
        &chkColuna_Fabricante, &chkColuna_ICMS, &chkColuna_IPI, &chkColuna_Familia,
        &chkColuna_Localizacao, &chkColuna_Disponivel}) {
    r1.field(*b);
  }
  auto r2 = cols.row();
  for (ui::CheckBox* b :
       {&chkColuna_Empenhado, &chkColuna_Fisico, &chkColuna_Preco, &chkColuna_Preco_2,
        &chkColuna_Preco_3, &chkColuna_Preco_4, &chkColuna_NCM, &chkColuna_Fantasia,
        &chkColuna_Minimo, &chkColuna_Maximo}) {
    r2.field(*b);
  }

  ui::Placement quotations(tabProduct, kTabCotacoes);
  quotations.wide(lblCotacoes).wide(rptCotacoes).field(lblLegenda);
  txtDescricao_Tecnica.SetMultiLine(true);
  txtDescricao_Tecnica.SetLocked(true);
  ui::Placement(tabProduct, kTabDescricaoTecnica).wide(txtDescricao_Tecnica);

  ui::Placement composition(tabProduct, kTabConfeccao);
  composition.row()
      .field("Produto Base", panProd_Code_Base)
      .field(panProd_Desc_Base)
      .field("UN", panUnit_BaseCode)
      .row()
      .field("Fabricante", panFact_Code)
      .field(panFact_Desc)
      .done()
      .wide(panMemo_Confec)
      .wide(fraConfec)
      .wide(lvwConfecItens);
  ui::Placement(fraConfec)
      .row()
      .field("Quantidade", panQtdeBase)
      .field("X  Largura", panLarguraBase)
      .field("X  Comprimento", panComprimentoBase)
      .field("Custo Unitário", panCustoBaseUnitario)
      .row()
      .field("Custo Base", panCustoBase)
      .field("+  Custo Itens", panCustoItensConfec)
      .field("+  Gastos Gerais", panGastosGeraisConfec)
      .field("=  Custo Final", panCustoFinalConfec);
  struct Header {
    const char* text;
    int alignment;
  };
  // LoadComposition fills these columns by number and ComputeCompositionCosts reads the total back
  // from SubItems(7), "Custo Total". Moving a header therefore means renumbering both methods.
  const Header headers[] = {
      {"Produto", ui::lvwColumnLeft},         {"Fabricante", ui::lvwColumnLeft},
      {"Orientação", ui::lvwColumnCenter},    {"¢¢", ui::lvwColumnRight},
      {"Qtde", ui::lvwColumnRight},           {"Tamanho [m]", ui::lvwColumnRight},
      {"Custo Unitário", ui::lvwColumnRight}, {"Custo Total", ui::lvwColumnRight},
      {"Observacao", ui::lvwColumnLeft},      {"prod_pkey", ui::lvwColumnLeft}};
  for (const Header& h : headers) {
    // Zero width keeps the prod_pkey column out of sight.
    lvwConfecItens.AddColumn(-1, {}, h.text, std::string_view(h.text) == "prod_pkey" ? 0 : 1440,
                             h.alignment);
  }
  lvwConfecItens.SetView(ui::lvwReport);
  lvwConfecItens.SetFullRowSelect(true);

  ui::Placement purchases(tabProduct, kTabEncomendas);
  purchases.wide(lblEncomendas).wide(rptEncomendas);

  // The page may be absent: Form_Load and tabProduct_Click both test the pointer before they use
  // it.
  uscKRT_Preco1 = forms::search::make_product_price_page(*this, tabProduct, kTabKRT);
  ui::Placement saldos(tabProduct, kTabSaldos);
  saldos.field(panProduto_Saldos).wide(rptSaldos).wide(rptLotes).buttons({cmdReservar});
}

// Sets the opening state. Nature and status start again at "both" and "active" on every load,
// while mode, unit and column ticks come back from the user's settings.
void frmSearch_Product::Form_Load() {
  setting_up_ = true;
  frame_.begin_set_up(" Localização de Produtos e Serviços");
  bDefaultEscHandler = false;
  lblQtde.SetCaption("0 produtos encontrados...");
  lblLegenda.SetBackColor(kPreferentialColor);
  optNatureza_Ambos.SetValue(true);
  optSituacao_Ativos.SetValue(true);
  for (ui::ReportControl* grid : {&rptCotacoes, &rptEncomendas, &rptSaldos, &rptLotes}) {
    grid->SetWatermark(rptProdutos.Watermark(), rptProdutos.WatermarkTransparency(),
                       rptProdutos.WatermarkAlignment());
  }
  load_lists();
  // Only the panes this dialog fills are offered.
  for (int i = 0; i < 12; ++i) {
    // The composition tab is left out here because it comes and goes with the selected product, in
    // rptProdutos_SelectionChanged.
    tabProduct.SetTabVisible(i, i == kTabBusca || i == kTabDescricaoTecnica || i == kTabCotacoes ||
                                    i == kTabEncomendas || i == kTabSaldos);
  }
  // The price page belongs to one database: its tab is shown, and the page initialised, when the
  // session runs on KRT.
  if (uscKRT_Preco1 && Session().DatabaseUpper() == "KRT") {
    tabProduct.SetTabVisible(kTabKRT, true);
    uscKRT_Preco1->Inicializar();
  }
  // Has to follow load_lists, because remembered positions are checked against the number of
  // entries in the lists.
  restore_choices();
  frame_.end_set_up();
  setting_up_ = false;
}

// Refills the lists from the start, each one cleared first so that another load does not double
// its entries. Several begin with an "all" entry whose key is empty, which the query code
// recognises by its position.
void frmSearch_Product::load_lists() {
  // Warehouses open to the user, the branch's default selected, "<TODOS>" first.
  cboAlmoxarifados.Clear();
  ui::add_keyed(cboAlmoxarifados, "<TODOS>", "");
  int chosen = 0;
  const std::vector<store::Warehouse> warehouses =
      store::user_warehouses(Session().Connection(), Session().UserKey);
  for (const store::Warehouse& w : warehouses) {
    const int at = ui::add_keyed(cboAlmoxarifados, w.description, w.key);
    if (chosen == 0 && vb::UCase(w.key) == vb::UCase(Session().BranchWarehouseKey)) chosen = at;
  }
  if (chosen == 0 && !warehouses.empty() && !Session().BranchWarehouseKey.empty()) chosen = 1;
  cboAlmoxarifados.SetListIndex(chosen);

  cboBusca.Clear();
  for (const Mode& m : kModes) ui::add_keyed(cboBusca, m.caption, m.value);

  cboUnidade.Clear();
  ui::add_keyed(cboUnidade, "<TODAS>", "");
  for (const store::CodeEntry& u : store::units()) {
    ui::add_keyed(cboUnidade, vb::Trim(u.code + " - " + u.desc), vb::Trim(u.code));
  }

  cboTipo_Produto.Clear();
  ui::add_keyed(cboTipo_Produto, "<TODOS>", "");
  ui::add_keyed(cboTipo_Produto, "<< SEM TIPO DE PRODUTO DEFINIDO >>", "");
  cboTipo_Produto.SetListIndex(0);
  for (const store::CodeEntry& t : store::product_types()) {
    ui::add_keyed(cboTipo_Produto, vb::Trim(t.code + " - " + t.desc), vb::Trim(t.code));
  }

  cboTop.Clear();
  for (const Mode& m : kLimits) ui::add_keyed(cboTop, m.caption, m.value);
}

// Puts back the user's last mode, unit and column ticks, and applies the system settings for the
// row limit and the price lists. Stored text is not relied on: each value is parsed and checked
// before use.
void frmSearch_Product::restore_choices() {
  auto remembered = [](const std::string& key, int fallback) {
    const std::string text = core::GetUserSetting(core::kUserSettingsApp, kSection, key);
    try {
      // A missing setting gives the fallback, and so does text that is no number or too large for
      // an int, since std::stoi throws on both.
      return text.empty() ? fallback : std::stoi(text);
    } catch (const std::exception&) {
      return fallback;
    }
  };
  // A remembered position off the list falls back to the first mode: a search needs one.
  const int mode = remembered("cboBusca", 0);
  cboBusca.SetListIndex(mode >= 0 && mode < cboBusca.ListCount() ? mode : 0);
  const int unit = remembered("cboUnidade" + Session().UserKey, 0);
  // A stored unit beyond the end of the list, for example 12 when ten entries remain, selects
  // nothing. The filter then counts as "all", because BuildFilterCondition applies a unit from
  // position 1 on.
  cboUnidade.SetListIndex(unit >= 0 && unit < cboUnidade.ListCount() ? unit : -1);

  cboTop.SetListIndex(1);
  // The setting is a position in the limit list, not a number of rows: 2 means 500 rows. A value
  // of 100 lies past the list and leaves the default chosen above.
  const std::string top = Marn_Generic::GetSetting("SEARCH_PRODUCT_TOP");
  if (!vb::Trim(top).empty()) {
    const double position = std::stod(Marn_Generic::SqlNumber(db::Value(top), 2));
    if (position < cboTop.ListCount()) {
      cboTop.SetListIndex(position < 0 ? -1 : static_cast<int>(position));
    }
  }

  const std::pair<ui::CheckBox*, const char*> price_lists[] = {
      {&chkColuna_Preco_2, "LISTA_PRECO_02_INATIVO"},
      {&chkColuna_Preco_3, "LISTA_PRECO_03_INATIVO"},
      {&chkColuna_Preco_4, "LISTA_PRECO_04_INATIVO"}};
  for (const auto& [box, key] : price_lists) {
    // A price list is switched off by the exact value "1"; anything else, an empty setting
    // included, leaves its box enabled. This must come before the loop below, which tests Enabled.
    box->SetEnabled(vb::Trim(Marn_Generic::GetSetting(key)) != "1");
  }
  for (const auto& [box, ticked] : column_defaults_) {
    // A switched-off price list is unticked whatever the user had saved, so its column cannot come
    // back through an old setting.
    if (!box->Enabled()) {
      box->SetValue(ui::vbUnchecked);
      continue;
    }
    const int value = remembered(box->Name(), ticked ? 1 : 0);
    // Just a stored 1 ticks the box; any other number counts as unticked.
    box->SetValue(value == 1 ? ui::vbChecked : ui::vbUnchecked);
  }
}

void frmSearch_Product::Form_Activate() { Voq_Proc::SafeSetFocus(&txtBusca); }

// F8 jumps to the SelfColor tab when that tab is visible and is swallowed in either case. Esc
// outside the search box is swallowed too and moves the focus there, so that a second Esc can give
// up.
void frmSearch_Product::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == ui::vbKeyF8) {
    if (tabProduct.TabVisible(kTabSelfColor)) tabProduct.SetTab(kTabSelfColor);
    KeyCode = 0;
  } else if (KeyCode == ui::vbKeyEscape && ActiveControl() != &txtBusca) {
    // Esc in the search box belongs to the box: it gives up.
    KeyCode = 0;
    Voq_Proc::SafeSetFocus(&txtBusca);
  }
}

// Esc works in two steps: from elsewhere it returns to the search box, and from the box it empties
// the result and hides the form.
void frmSearch_Product::HandleEsc() {
  if (ActiveControl() == &txtBusca) {
    Prod_Pkey.clear();
    Hide();
  } else {
    Voq_Proc::SafeSetFocus(&txtBusca);
  }
}

// Saves the column ticks. Accepting and closing just hide the form, so the ticks are written when
// it is unloaded, not each time the user leaves it.
void frmSearch_Product::Form_Unload(int& Cancel) {
  (void)Cancel;
  for (const auto& [box, ticked] : column_defaults_) {
    (void)ticked;
    core::SaveUserSetting(core::kUserSettingsApp, kSection, box->Name(),
                          box->Value() == ui::vbChecked ? "1" : "0");
  }
}

// The value of the chosen mode, not its caption. An empty one makes cmdLP_RefreshGrid_Click return
// without searching.
std::string frmSearch_Product::mode() const { return ui::selected_key(cboBusca); }

// Adapts the form to the new mode. The party is cleared on every change, because a code picked as
// a customer would otherwise be taken for a supplier in the supplier modes.
void frmSearch_Product::cboBusca_Click() {
  perCliente.ClearField();
  const std::string value = mode();
  perCliente.SetVisible(is_reference_mode(value));
  if (perCliente.Visible() && Visible()) Voq_Proc::SafeSetFocus(&perCliente);
  // The latest-created and latest-updated modes take no search text, so the box is emptied and
  // locked; the same SetLocked call unlocks it again for the other modes.
  const bool latest = value == store::kModeCriados || value == store::kModeAtualizados;
  if (latest) txtBusca.SetText({});
  txtBusca.SetLocked(latest);
  if (!setting_up_) {
    core::SaveUserSetting(core::kUserSettingsApp, kSection, "cboBusca",
                          std::to_string(cboBusca.ListIndex()));
  }
}

// Warns about the unlimited choice but keeps it. Choosing a limit does not search; it takes effect
// with the next search.
void frmSearch_Product::cboTop_Click() {
  if (Visible() && !setting_up_ && cboTop.ListIndex() == 0) {
    ui::MsgBox(
        "ATENÇÃO! Essa opção deve ser usada com cautela. Se a quantidade de produtos "
        "localizados for muito grande pode haver queda brusca de performance ou até travamento "
        "do sistema.",
        ui::vbExclamation, Voq_Proc::kMessageTitle);
  }
}

// Repeats the search when a filter changes, provided there is text to search for. With an empty
// box the new filter waits for the search button, which spares a broad query on every click.
void frmSearch_Product::filter_changed() {
  if (setting_up_) return;
  if (!vb::Trim(txtBusca.Text()).empty()) cmdLP_RefreshGrid_Click();
}

// Turns the state of the filter controls into the condition of the query. Complement is passed
// along unchanged with the user's own filters.
std::string frmSearch_Product::BuildFilterCondition() const {
  store::Filters f;
  f.produto_acabado = chkClass_Produto_Acabado.Value() == ui::vbChecked;
  f.composto = chkClass_Composto.Value() == ui::vbChecked;
  f.consumo_proprio = chkClass_Consumo_Proprio.Value() == ui::vbChecked;
  f.descartavel = chkClass_Descartavel.Value() == ui::vbChecked;
  f.importado = chkClass_Importado.Value() == ui::vbChecked;
  f.materia_prima = chkClass_Materia_Prima.Value() == ui::vbChecked;
  f.natureza = optNatureza_Produto.Value()   ? store::Natureza::Produto
               : optNatureza_Servico.Value() ? store::Natureza::Servico
                                             : store::Natureza::Ambos;
  f.situacao = optSituacao_Ativos.Value()     ? store::Situacao::Ativos
               : optSituacao_Inativos.Value() ? store::Situacao::Inativos
                                              : store::Situacao::Ambos;
  f.sem_tipo = cboTipo_Produto.ListIndex() == 1;
  if (cboTipo_Produto.ListIndex() > 1) f.tipo_code = ui::selected_key(cboTipo_Produto);
  // Covers both "<TODAS>" at 0 and no selection at -1: neither sets a unit code.
  if (cboUnidade.ListIndex() > 0) f.unit_code = ui::selected_key(cboUnidade);
  f.ignorar_compostos = chkIgnorarCompostos.Value() == ui::vbChecked;
  f.complement = Complement;
  return store::filter_condition(f);
}

// Collects everything one search depends on, so grid_statement needs no access to the controls.
store::GridQuery frmSearch_Product::grid_query() const {
  store::GridQuery q;
  q.mode = mode();
  q.text = txtBusca.Text();
  const std::string limit = ui::selected_key(cboTop);
  q.limit = limit.empty() ? -1 : std::stol(limit);
  if (cboAlmoxarifados.ListIndex() > 0) q.warehouse_key = ui::selected_key(cboAlmoxarifados);
  // The party counts once its description was found, so a mistyped code does not filter. The key
  // is the company code followed by the code: 01 and 000123 give 01000123, the form
  // perCliente_Search builds for a typed code.
  if (!vb::Trim(perCliente.Description()).empty()) {
    q.party_key = Session().CompanyCode + vb::Trim(perCliente.Code());
  }
  q.condition = BuildFilterCondition();
  q.grade_pai = Produto_Grade_Pai;
  q.grade_filho = Produto_Grade_Filho;
  q.user_key = Session().UserKey;
  return q;
}

// Runs the search and rebuilds the result grid. It starts from the button, a filter or a new
// warehouse, and reads every choice afresh from the controls.
void frmSearch_Product::cmdLP_RefreshGrid_Click() {
  if (mode().empty()) return;
  ui::BusyPointer busy;
  db::Recordset rs;
  try {
    // The query runs before the grid is touched, so after a failure the user sees the error and
    // keeps the previous rows.
    rs = store::open_grid(store::grid_statement(grid_query()));
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmSearch_Product.cmdLP_RefreshGrid_Click()");
    return;
  }
  bind(rptProdutos, rs);
  ui::ReportColumns& columns = rptProdutos.Columns();
  for (int i = 0; i < store::kColumnCount; ++i) {
    // The statement has to return at least kColumnCount fields, as every position up to there is
    // expected to exist as a column.
    ui::ReportColumn& column = *columns.Find(i);
    if (i >= 20) {
      // Columns from 20 on have no tick box and no look in kLook. They stay hidden, but their
      // values remain in the rows, where selected_cell can still read them.
      column.SetVisible(false);
      continue;
    }
    column.SetAlignment(kLook[i].alignment);
    column.SetHeaderAlignment(kLook[i].alignment);
    column.SetWidth(kLook[i].width);
  }
  // Columns 5 and 6 are the ICMS and IPI rates; the sign is added as a suffix so that the value is
  // not multiplied by 100.
  format_column(rptProdutos, 5, "#0.00", "%");
  format_column(rptProdutos, 6, "#0.00", "%");
  // The three balances (available, committed and physical) show three decimals, while the four
  // prices and the minimum and maximum on the next line use the two decimals of "Standard".
  for (int c : {9, 10, 11}) format_column(rptProdutos, c, "#,##0.000");
  for (int c : {12, 13, 14, 15, 18, 19}) format_column(rptProdutos, c, "Standard");
  frame_.after_search();
  lblQtde.SetCaption(Voq_Proc::FoundText(rptProdutos.Rows().Count(), {"produto", "produtos"}));
  // Called directly so that the panels and the composition tab follow the new rows, and so that
  // the tab is hidden when nothing was found.
  rptProdutos_SelectionChanged();
}

void frmSearch_Product::SyncColumns() { frame_.SyncColumns(); }

// Key of the product the detail tabs and the result refer to, "" without a usable row. The cast is
// needed because selected_cell takes a non-const grid; the grid is just read.
std::string frmSearch_Product::selected_key() const {
  return selected_cell(const_cast<ui::ReportControl&>(rptProdutos), store::kColumnKey);
}

// Accepts the selected row. Without one the key is empty and the form still hides, which leaves
// the same result as closing it.
void frmSearch_Product::cmdOk_Click() {
  Prod_Pkey = selected_key();
  if (!Prod_Pkey.empty()) {
    // The alert is shown before the form hides and is for information: the product stays chosen
    // whatever the message says.
    const std::string memo = store::product_alert_memo(Prod_Pkey);
    if (!memo.empty()) {
      ui::MsgBox("ATENÇÃO! O item possui uma mensagem informativa:\n\n" + memo, ui::vbExclamation,
                 "Mensagem de Alerta");
    }
  }
  Hide();
}

void frmSearch_Product::cmdClose_Click() {
  Prod_Pkey.clear();
  Hide();
}

// Code and description joined, for example "1234 - Parafuso". With no row it would give a bare " -
// ", so callers make sure of a key first.
std::string frmSearch_Product::product_header() const {
  ui::ReportControl& grid = const_cast<ui::ReportControl&>(rptProdutos);
  return selected_cell(grid, 0) + " - " + selected_cell(grid, 2);
}

// Refreshes what the search tab shows about the selected row. The memo is fetched from the store
// at each change, while the other texts come from the grid itself.
void frmSearch_Product::rptProdutos_SelectionChanged() {
  const std::string key = selected_key();
  if (key.empty()) {
    tabProduct.SetTabVisible(kTabConfeccao, false);
    return;
  }
  panProd_Desc.SetCaption(selected_cell(rptProdutos, 2));
  txtMemo.SetText(store::product_memo(key));
  panProduto.SetCaption(product_header());
  panFamilia_N3.SetCaption(selected_cell(rptProdutos, 7));
  // The composition tab is offered when the row's composition cell holds more than blanks.
  tabProduct.SetTabVisible(
      kTabConfeccao, !vb::Trim(selected_cell(rptProdutos, store::kColumnComposition)).empty());
}

// Loads a pane at the moment it is opened, not when the row changes, so moving through the results
// does not run the queries of the other tabs.
void frmSearch_Product::tabProduct_Click(int PreviousTab) {
  (void)PreviousTab;
  const int tab = tabProduct.Tab();
  if (tab == kTabBusca) return;
  // No pane opens without a selected product.
  const std::string key = selected_key();
  // Goes back to the search tab. Should that raise the click event again, the test for kTabBusca
  // above ends it at once.
  if (tab == kTabSelfColor || key.empty()) {
    tabProduct.SetTab(kTabBusca);
    return;
  }
  if (tab == kTabDescricaoTecnica) {
    txtDescricao_Tecnica.SetText(store::product_technical_description(key));
  }
  if (tab == kTabConfeccao) LoadComposition(key);
  if (tab == kTabKRT && uscKRT_Preco1) uscKRT_Preco1->VoqLoadd(key);
  if (tab == kTabCotacoes) LoadQuotations(key);
  if (tab == kTabEncomendas) LoadPendingPurchases(key);
  if (tab == kTabSaldos) LoadStockByWarehouse();
}

// Shows what the product is made of: the base material in the panels, the further components in
// the list, and the costs computed from both.
void frmSearch_Product::LoadComposition(const std::string& product_key) {
  const std::string composition = store::product_composition_key(product_key);
  db::Recordset rs = store::open_composition(composition);
  // Cleared before the composition is known to exist, so that the previous product's data cannot
  // remain. The three computed costs are not in this list, as ComputeCompositionCosts overwrites
  // them at the end.
  for (ui::Panel* p : {&panMemo_Confec, &panProd_Code_Base, &panProd_Desc_Base, &panFact_Code,
                       &panFact_Desc, &panQtdeBase, &panComprimentoBase, &panLarguraBase,
                       &panUnit_BaseCode, &panCustoBaseUnitario, &panGastosGeraisConfec}) {
    p->SetCaption({});
  }
  lvwConfecItens.ClearItems();
  // A composition key naming no composition leaves the pane empty.
  if (!rs.EOF_()) {
    auto field = [&rs](const char* name) { return rs.Fields(name).Value(); };
    // A length or width of zero means the base is not measured that way and shows "N/A". That
    // caption is also what base_quantity receives later.
    auto dimension = [](const db::Value& v) {
      return store::exact(v) > vb::Currency() ? vb::Format(v, "#0.000") : std::string("N/A");
    };
    const std::string base = field("prco_prod_fkey").text_or_empty();
    panMemo_Confec.SetCaption(vb::Trim(field("prco_memo").text_or_empty()));
    panProd_Code_Base.SetCaption(store::product_bar_code(base));
    panProd_Desc_Base.SetCaption(store::product_description(base));
    // Mid counts from 1, so this drops the two leading characters of the key, the company code:
    // 01000045 becomes 000045. The next line puts the session's company code back in front to look
    // up the name.
    panFact_Code.SetCaption(vb::Mid(store::product_factory_key(base), 3));
    panFact_Desc.SetCaption(store::factory_alias(Session().CompanyCode + panFact_Code.Caption()));
    panQtdeBase.SetCaption(vb::Format(field("prco_base_qty"), "#0.000"));
    panComprimentoBase.SetCaption(dimension(field("prco_base_comp")));
    panLarguraBase.SetCaption(dimension(field("prco_base_larg")));
    panUnit_BaseCode.SetCaption(store::product_unit(base));
    panCustoBaseUnitario.SetCaption(vb::Format(store::product_buy_price(base), "Standard"));
    panGastosGeraisConfec.SetCaption(vb::Format(field("prco_add__cust"), "Standard"));

    for (db::Recordset it = store::open_composition_items(composition); !it.EOF_(); it.MoveNext()) {
      auto value = [&it](const char* name) { return it.Fields(name).Value(); };
      const std::string component = value("prit_prod_fkey").text_or_empty();
      ui::ListItem& item = lvwConfecItens.AddItem(-1, {}, store::product_description(component));
      item.SetSubItems(1, store::factory_alias(store::product_factory_key(component)));
      const std::string orient = vb::UCase(vb::Trim(value("prit_orient").text_or_empty()));
      // The codes C, L and N are accepted in either case and with blanks around them; any other
      // code leaves the cell empty.
      item.SetSubItems(2, orient == "C"   ? "Comprimento"
                          : orient == "L" ? "Largura"
                          : orient == "N" ? "Nenhuma"
                                          : "");
      item.SetSubItems(
          3, value("prit_centro").is_null() ? "-----" : value("prit_centro").text_or_empty());
      item.SetSubItems(4, vb::Format(value("prit_qty"), "0"));
      const db::Value size = value("prit_size");
      const bool sized = store::exact(size) > vb::Currency();
      item.SetSubItems(5, sized ? vb::Format(size, "Standard") : "-----");
      item.SetSubItems(6, vb::Format(value("prit_unit_cust"), "Standard"));
      // Unit cost times size times quantity. A component without a size counts as size 1: a cost
      // of 10, size 1.5 and quantity 4 give 60, and without the size 40.
      const vb::Currency total = store::exact(value("prit_unit_cust")) *
                                 (sized ? store::exact(size) : vb::Currency::from_units(1)) *
                                 store::exact(value("prit_qty"));
      // Written in "Standard" form, and that shown text is what ComputeCompositionCosts adds up
      // afterwards.
      item.SetSubItems(7, vb::Format(db::Value(total.to_double()), "Standard"));
      item.SetSubItems(8, value("prit_memo").text_or_empty());
    }
  }
  // Runs even when no composition was found; otherwise the cost panels would go on showing the
  // previous product's totals.
  ComputeCompositionCosts();
}

// Computes the costs from the captions and list cells on display, not from the database, so
// LoadComposition must have filled them first. Three figures result: base cost, sum of the
// components, and final cost.
void frmSearch_Product::ComputeCompositionCosts() {
  const vb::Currency quantity = store::base_quantity(
      panQtdeBase.Caption(), panLarguraBase.Caption(), panComprimentoBase.Caption());
  const vb::Currency base = store::shown_figure(panCustoBaseUnitario.Caption()) * quantity;
  panCustoBase.SetCaption(vb::Format(db::Value(base.to_double()), "Standard"));
  vb::Currency items;
  for (int i = 1; i <= lvwConfecItens.ItemCount(); ++i) {
    // The figures are added as shown, rounded to two decimals: a total of 10.004 appears as 10.00
    // and adds 10.00.
    items += store::shown_figure(lvwConfecItens.Item(i).SubItems(7));
  }
  panCustoItensConfec.SetCaption(vb::Format(db::Value(items.to_double()), "Standard"));
  // Adding the three displayed amounts makes the final cost agree with what the user can check by
  // hand: 60.00, 40.00 and 5.00 give 105.00.
  const vb::Currency final_cost = store::shown_figure(panCustoBase.Caption()) +
                                  store::shown_figure(panCustoItensConfec.Caption()) +
                                  store::shown_figure(panGastosGeraisConfec.Caption());
  panCustoFinalConfec.SetCaption(vb::Format(db::Value(final_cost.to_double())));
}

// Lists the product's quotations. Seven columns are shown and an eighth one carries the flag that
// colours the row.
void frmSearch_Product::LoadQuotations(const std::string& product_key) {
  db::Recordset rs = store::open_quotations(product_key);
  bind(rptCotacoes, rs);
  const int align[] = {ui::vbCenter,       ui::vbLeftJustify,  ui::vbRightJustify,
                       ui::vbRightJustify, ui::vbRightJustify, ui::vbRightJustify,
                       ui::vbCenter};
  for (int c = 0; c < 7; ++c) {
    rptCotacoes.Columns().Find(c)->SetAlignment(align[c]);
    rptCotacoes.Columns().Find(c)->SetHeaderAlignment(align[c]);
  }
  // Column 7 marks the preferential supplier. It is hidden from the user but must stay in the
  // grid, because the loop below reads it.
  rptCotacoes.Columns().Find(7)->SetVisible(false);
  format_column(rptCotacoes, 0, "dd/mm/yyyy");
  format_column(rptCotacoes, 2, "Currency");
  format_column(rptCotacoes, 3, "Currency");
  format_column(rptCotacoes, 4, "#0.00", "%");
  format_column(rptCotacoes, 5, "#0.00", "%");
  ui::ReportRecords& records = rptCotacoes.Records();
  for (int r = 0; r < records.Count(); ++r) {
    ui::ReportRecord& record = records.Record(r);
    const db::Value days = record.Item(6).Value();
    const double number = std::stod(Marn_Generic::SqlNumber(days, 2));
    record.Item(6).SetCaption(vb::Format(db::Value(number)) + " Dia(s)");
    // The whole row takes the colour that lblLegenda explains, the hidden cell included.
    if (record.Item(7).Value().as_bool()) {
      for (int c = 0; c < record.ItemCount(); ++c) record.Item(c).SetBackColor(kPreferentialColor);
    }
  }
  // The captions and colours were set after bind had populated the grid, so it is redrawn to show
  // them.
  rptCotacoes.Redraw();
}

// Lists the product's pending purchases in five columns, addressed by position as in
// LoadQuotations.
void frmSearch_Product::LoadPendingPurchases(const std::string& product_key) {
  db::Recordset rs = store::open_pending_purchases(product_key);
  bind(rptEncomendas, rs);
  const int align[] = {ui::vbCenter, ui::vbCenter, ui::vbLeftJustify, ui::vbRightJustify,
                       ui::vbCenter};
  for (int c = 0; c < 5; ++c) {
    rptEncomendas.Columns().Find(c)->SetAlignment(align[c]);
    rptEncomendas.Columns().Find(c)->SetHeaderAlignment(align[c]);
  }
  format_column(rptEncomendas, 1, "dd/mm/yyyy");
  // At least three decimals, with a fourth one when it is there: 2.5 gets 2.500 while 2.1234 keeps
  // all its digits.
  format_column(rptEncomendas, 3, "#,##0.000#");
  format_column(rptEncomendas, 4, "dd/mm/yyyy");
  rptEncomendas.Redraw();
}

// Lists the product's balances by warehouse, limited through the user key passed to the query.
// Selecting a balance then fills the lots grid.
void frmSearch_Product::LoadStockByWarehouse() {
  // The lots belong to a warehouse row of the earlier list, so they are emptied before new
  // balances come in; otherwise a lot of another product could still be picked for reserving.
  rptLotes.Records().DeleteAll();
  rptLotes.Columns().DeleteAll();
  rptLotes.Populate();
  const std::string key = selected_key();
  panProduto_Saldos.SetCaption(key.empty() ? std::string() : product_header());
  if (key.empty()) {
    rptSaldos.Records().DeleteAll();
    rptSaldos.Populate();
    return;
  }
  db::Recordset rs = store::open_balances(key, Session().UserKey);
  bind(rptSaldos, rs);
  // Column 3 holds the warehouse key. It is hidden, but rptSaldos_SelectionChanged needs it to
  // find the lots.
  rptSaldos.Columns().Find(3)->SetVisible(false);
  for (int c : {1, 2}) {
    rptSaldos.Columns().Find(c)->SetAlignment(ui::vbRightJustify);
    format_column(rptSaldos, c, "#,###,##0.00##");
  }
  rptSaldos.Redraw();
}

// Shows the lots of the selected product in the selected warehouse. cmdReservar_Click also calls
// it to reload them.
void frmSearch_Product::rptSaldos_SelectionChanged() {
  const std::string warehouse = selected_cell(rptSaldos, 3);
  const std::string key = selected_key();
  // Without a warehouse or a product nothing is queried and the lots grid stays as it is.
  if (warehouse.empty() || key.empty()) return;
  db::Recordset rs = store::open_lots(warehouse, key);
  bind(rptLotes, rs);
  rptLotes.Columns().Find(1)->SetAlignment(ui::vbCenter);
  for (int c : {2, 3, 4}) {
    rptLotes.Columns().Find(c)->SetAlignment(ui::vbRightJustify);
    format_column(rptLotes, c, "#,###,##0.00##");
  }
  rptLotes.Redraw();
}

// Reserves the selected lot for the user. Column 0 of the lots grid names the present holder and
// column 1 the lot number; with no lot selected the button does nothing.
void frmSearch_Product::cmdReservar_Click() {
  const std::string lot = vb::Trim(selected_cell(rptLotes, 1));
  const std::string holder = vb::Trim(selected_cell(rptLotes, 0));
  const std::string key = selected_key();
  if (lot.empty() || key.empty()) return;
  auto refused = [](const std::string& who) {
    ui::MsgBox("Este lote já está reservado para o usuário [" + vb::UCase(who) + "].",
               ui::vbExclamation, Voq_Proc::kMessageTitle);
  };
  // A lot already shown as reserved is refused at once, before the question and without a call to
  // the store.
  if (!holder.empty()) {
    refused(holder);
    return;
  }
  if (ui::MsgBox("Deseja reservar o lote pelo tempo parametrizado?", ui::vbQuestion | ui::vbYesNo,
                 Voq_Proc::kMessageTitle) != ui::vbYes) {
    return;
  }
  store::Reservation r;
  try {
    r = store::reserve_lot(Session().Connection(), key, lot, Session().UserKey);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmSearch_Product.cmdReservar_Click()");
    return;
  }
  // Someone else may have taken the lot since the pane was loaded.
  if (r.outcome == store::ReserveOutcome::AlreadyReserved) refused(r.holder);
  // Reloaded after success and refusal alike, so that the grid shows who holds the lot now.
  rptSaldos_SelectionChanged();
}

// Serves the party box in two ways: by opening a search dialog, or by completing and looking up a
// typed code. Key and Found are handed back to the control.
void frmSearch_Product::perCliente_Search(std::string& Key, bool& Found, int Source) {
  // The mode decides whose codes these are: the two customer modes look among customers, any other
  // mode among suppliers in the distributor table.
  const bool customers = mode() == "cusp_refe" || mode() == "cusp_prod_desc";
  if (Source == ui::kLookupSearch) {
    std::string chosen;
    Cls_Search search;
    if (customers) {
      if (search.Customer.ShowSearch(false)) chosen = vb::Trim(search.Customer.CustomerKey());
    } else {
      search.Generic.Table = "distributor";
      search.Generic.SearchField = "dist_desc";
      search.Generic.ReturnField = "dist_pkey";
      if (search.Generic.ShowSearch("", false)) chosen = search.Generic.GenericPkey();
    }
    // A search left without a choice changes neither code nor description, so Found then reflects
    // the party that was there before.
    if (!chosen.empty()) {
      perCliente.SetCode(store::party_code(customers, chosen));
      perCliente.SetDescription(store::party_description(customers, chosen));
      Key = chosen;
    }
  } else {
    // Short codes are filled with zeros on the left: 123 becomes 000123 at a width of 6. The
    // company code is then put in front to form the key.
    const std::string code = Voq_Proc::ZeroFill(perCliente.Code(), perCliente.CodeWidth());
    perCliente.SetCode(code);
    Key = Session().CompanyCode + code;
    perCliente.SetDescription(store::party_description(customers, Key));
  }
  // A party counts as found when it has a description, the same test grid_query uses before it
  // filters by party.
  Found = !vb::Trim(perCliente.Description()).empty();
}
