#include "products/screens/browser/frmProduct_Maintenance.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/records_found.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "registers/party/party_store.h"
#include "stock/commands/warehouse_choices.h"

namespace products {

namespace b = browser;

namespace {

struct NumericName {
  const char* op;
  const char* value;
  const char* label;
};
// The eighteen numeric filters in the order of browser::NumericField.
constexpr NumericName kNumericNames[b::kNumericFields] = {
    {"cboOperador_ICMS", "txtICMS", "% ICMS:"},
    {"cboOperador_Base_ICMS", "txtBase_ICMS", "% Base:"},
    {"cboOperador_IPI", "txtIPI", "% IPI:"},
    {"cboOperador_ISS", "txtISS", "% ISS:"},
    {"cboOperador_Estoque_Minimo", "txtEstoque_Minimo", "Estoque Mínimo:"},
    {"cboOperador_Estoque_Maximo", "txtEstoque_Maximo", "Estoque Máximo:"},
    {"cboOperador_Peso_Liquido", "txtPeso_Liquido", "Peso Líquido:"},
    {"cboOperador_Peso_Bruto", "txtPeso_Bruto", "Peso Bruto:"},
    {"cboOperador_Preco_Tabela", "txtPreco_Tabela", "Preço Tabela:"},
    {"cboOperador_Custo_Reposicao", "txtCusto_Reposicao", "Custo Reposição:"},
    {"cboOperador_LP1", "txtLista_Preco_1", "Lista de Preço 1:"},
    {"cboOperador_LP2", "txtLista_Preco_2", "Lista de Preço 2:"},
    {"cboOperador_LP3", "txtLista_Preco_3", "Lista de Preço 3:"},
    {"cboOperador_LP4", "txtLista_Preco_4", "Lista de Preço 4:"},
    {"cboOperador_MK1", "txtMK_1", "% Mark-Up 1:"},
    {"cboOperador_MK2", "txtMK_2", "% Mark-Up 2:"},
    {"cboOperador_MK3", "txtMK_3", "% Mark-Up 3:"},
    {"cboOperador_MK4", "txtMK_4", "% Mark-Up 4:"}};

// The list's first entry, then one per row: code, " - " and the trimmed description.
void fill_coded(ui::ComboBox& list, const char* first, db::Recordset rs, const char* code,
                const char* desc) {
  list.Clear();
  ui::add_keyed(list, first, "");
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string c = vb::Trim(rs.Fields(code).Value().text_or_empty());
    ui::add_keyed(list, c + " - " + vb::Trim(rs.Fields(desc).Value().text_or_empty()), c);
  }
  list.SetListIndex(0);
}

}  // namespace

frmProduct_Maintenance::frmProduct_Maintenance() : ui::Form("frmProduct_Maintenance") {
  SetCaption(kCaption);
  set_mdi_child(true);
  for (const NumericName& n : kNumericNames)
    numeric.push_back(std::make_unique<NumericRow>(this, n.op, n.value));
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  perFornecedor.Search = [this](std::string& k, bool& f, int m) { perFornecedor_Search(k, f, m); };
  perFornecedor.SetCodeWidth(6);
  perFabricante.Search = [this](std::string& k, bool& f, int m) { perFabricante_Search(k, f, m); };
  perFabricante.SetCodeWidth(6);
  perFamily.Search = [this](std::string& k, bool& f, int m) { perFamily_Search(k, f, m); };
  perFamily.SetCodeWidth(6);
  optFam1.Click = [this] { family_level_Click(1); };
  optFam2.Click = [this] { family_level_Click(2); };
  optFam3.Click = [this] { family_level_Click(3); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  dtpUpda_Date_Inicio.Change = [this] { dtpUpda_Date_Inicio_Change(); };
  chkSelfcolor_Not_Cor.Click = [this] { chkSelfcolor_Not_Cor_Click(); };
  // Enter in either text filter lists the products, as the refresh button does.
  for (ui::TextBox* box : {&txtCodigo, &txtDescricao})
    box->KeyPress = [this](int& key) {
      if (key == ui::vbKeyReturn) cmdRefreshGrid_Click();
    };
  grid.cmdField.Click = [this] { cmdField_Click(); };
  cmdGridEdit.Click = [this] { cmdGridEdit_Click(); };
  cmdField_Calc.Click = [this] { cmdField_Calc_Click(); };
  cmdField_Calc.SetToolTipText("Calcular e preencher campos especiais");
  cmdGroup_SubTotal.Click = [this] { cmdGroup_SubTotal_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command1.SetVisible(false);
  cmdGroup_SubTotal.SetToolTipText("Totalizar agrupamentos");
  cmdGridEdit.SetToolTipText("Habilitar Edição Direta no Grid");
  rptProd.ValueChanging = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem& i,
                                 vb::Variant& v,
                                 bool& cancel) { rptProd_ValueChanging(r, c, i, v, cancel); };
  rptProd.ValueChanged = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem& i) {
    rptProd_ValueChanged(r, c, i);
  };
  grid.cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  grid.cmdCollapse.Click = [this] { cmdCollapse_Click(); };
  grid.cmdExpand.Click = [this] { cmdExpand_Click(); };
  grid.cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  grid.cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  grid.cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
  grid.cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  grid.cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  grid.cmdField.SetToolTipText("Personalizar exibição de campos");
  grid.cmdCollapse.SetToolTipText("Recolher grupos");
  grid.cmdExpand.SetToolTipText("Expandir grupos");
  grid.cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  grid.cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  foot.CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  rptProd.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem* item) {
    // While editing, a double click opens the cell's editor, not the details.
    if (!item || rptProd.AllowEdit()) return;
    if (ui::CommandBarControl* details = bar_control(50)) CommandBars_Execute(*details);
  };
  rptProd.SelectionChanged = [this] { UpdateCommandStates(); };
  rptProd.SetMultipleSelection(true);
  foot.tmrResize.Tick = [this] { foot.tmrResize.SetEnabled(false); };
  fraMaisFiltros.SetVisible(false);
  default_options();
  chkSelfcolor_Not_Cor.SetValue(1);
  dtpUpda_Date_Inicio.SetCheckBox(true);
  layout_panel();
}

void frmProduct_Maintenance::layout_panel() {
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement(fraFabricante).field(perFabricante);
  ui::Placement(fraNatureza)
      .row()
      .field(optNatureza_Ambos)
      .field(optNatureza_Produto)
      .field(optNatureza_Servico);
  ui::Placement(fraSituacao).field(cboSituacao);
  ui::Placement(fraClasse)
      .row()
      .field(chkClass_Produto_Acabado)
      .field(chkClass_Consumo_Proprio)
      .field(chkClass_Composto)
      .row()
      .field(chkClass_Materia_Prima)
      .field(chkClass_Descartavel)
      .field(chkClass_Importado);
  ui::Placement(fraDescricao)
      .row()
      .field("Descrição ou Fantasia", txtDescricao)
      .row()
      .field("Código| GTIN | Ref. Fornecedor| Cód. Fabricante", txtCodigo);
  // The three buttons one above the other, beside the text filters, both in a row of their own
  // (the rows above share their columns).
  ui::Placement(fraBotoes).field(cmdLimpar).field(cmdRefreshGrid).field(cmdMaisFiltros);
  ui::Placement(fraTexto).row().field(fraDescricao).field(fraBotoes);

  ui::Placement(fraAlmoxarifado).field(cboAlmoxarifado);
  ui::Placement(fraDiversos)
      .row()
      .field("Origem:", cboSituacao_Trib_A)
      .field("CST ICMS:", cboSituacao_Trib_B)
      .row()
      .field("Unidade de Medida:", cboUnidade)
      .row()
      .field("Fornecedor Cotado:", perFornecedor)
      .field(chkForn_Preferencial);
  ui::Placement(panSaldo)
      .row()
      .field(optSaldo_Fisico)
      .field(optSaldo_Disponivel)
      .field(optSaldo_Empenhado);
  ui::Placement(fraSaldo)
      .row()
      .field(optTodos)
      .field(optComSaldo)
      .row()
      .field(optSemSaldo)
      .field(optSaldoNegativo)
      .row()
      .field(panSaldo);
  // The taxes and the ranges one to a row, the prices two to a row.
  const auto pairs = [this](ui::Frame& frame, int from, int to, int per_row) {
    ui::Placement p(frame);
    for (int i = from; i < to; i += per_row) {
      ui::PlacementRow row = p.row();
      for (int j = i; j < i + per_row && j < to; ++j)
        row.field(kNumericNames[j].label, numeric[j]->op).field(numeric[j]->value);
    }
  };
  pairs(fraAliquotas, b::kIcms, b::kMinimumStock, 1);
  pairs(fraFaixas, b::kMinimumStock, b::kTablePrice, 1);
  pairs(fraPrecos, b::kTablePrice, b::kNumericFields, 2);
  ui::Placement(fraFamilia)
      .row()
      .field(optFam1)
      .field(optFam2)
      .field(optFam3)
      .row()
      .field(perFamily);
  ui::Placement(fraData)
      .row()
      .field(optData_Atualizacao)
      .field(optData_Criacao)
      .row()
      .field(dtpUpda_Date_Inicio)
      .field("a", dtpUpda_Date_Fim);
  ui::Placement(fraNecessidade)
      .row()
      .field(optNecessidade_Todos)
      .field(optNecessidade_Sim)
      .field(optNecessidade_Nao);
  ui::Placement(fraTipo)
      .row()
      .field(cboTipo_Produto_Add)
      .field(cmdAdicionar)
      .row()
      .field(cboTipo_Produto_Selecionado)
      .field(cmdRemover);
  ui::Placement(fraToledo).row().field(optToledo_Todos).field(optToledo_Sim).field(optToledo_Nao);
  ui::Placement(fraHistorico)
      .row()
      .field(optHistorico_Todos)
      .row()
      .field(optHistorico_Nao)
      .row()
      .field(optHistorico_Sim);
  ui::Placement(fraCondicoes).row().field(optCond_Todos).field(optCond_COM).field(optCond_SEM);
  ui::Placement(fraSelfcolor)
      .row()
      .field(chkSelfcolor_Not_Cor)
      .field(chkSelfcolor_Only_Cor)
      .row()
      .field(chkSelfcolor_Not_Colorante)
      .field(chkSelfcolor_Only_Colorante)
      .row()
      .field(chkSelfcolor_Not_Bases)
      .field(chkSelfcolor_Only_Bases);
  ui::Placement(fraGrade)
      .row()
      .field(optGrade_Indiferente)
      .field(optGrade_Pai)
      .field(optGrade_Filho)
      .field(optGrade_Pai_Filho);
  tabMaisFiltros.SetTabCaption(0, "Estoque e Datas");
  tabMaisFiltros.SetTabCaption(1, "Custos, Preços e Alíquotas");
  tabMaisFiltros.SetTabCaption(2, "Classificações e Integrações");
  ui::Placement(tabMaisFiltros, 0)
      .row()
      .field(fraAlmoxarifado)
      .field(fraSaldo)
      .field(fraData)
      .row()
      .field(fraCondicoes)
      .field(fraToledo)
      .field(fraGrade);
  ui::Placement(tabMaisFiltros, 1).wide(fraPrecos).row().field(fraAliquotas).field(fraFaixas);
  ui::Placement(tabMaisFiltros, 2)
      .row()
      .field(fraDiversos)
      .field(fraFamilia)
      .row()
      .field(fraHistorico)
      .field(fraSelfcolor)
      .row()
      .field(fraTipo)
      .field(fraNecessidade);
  ui::Placement(fraMaisFiltros).wide(tabMaisFiltros);

  // The grid tools in two rows, so that they fit the main window's width: the list's output
  // and columns, then editing, groups and marks.
  ui::Placement(grid.panRpt)
      .buttons(
          {grid.cmdRptPreview, grid.cmdExportCSV, grid.cmdField, cmdField_Calc, cmdGroup_SubTotal})
      .buttons({cmdGridEdit, grid.cmdCollapse, grid.cmdExpand, grid.cmdMarcar, grid.cmdDesmarcar});
  ui::Placement(grid.fraResultado).wide(grid.panRpt).wide(rptProd);

  ui::Placement form(*this);
  form.wide(foot.CommandBars);
  form.row().field(fraProduto).field(fraNatureza).field(fraSituacao);
  form.row().field(fraFabricante).field(fraClasse);
  form.wide(fraTexto);
  form.wide(grid.fraResultado).wide(fraMaisFiltros).wide(foot.stdStatus);
}

void frmProduct_Maintenance::Form_Load() {
  core::RestoreWindowState(*this);
  BuildCommandBars();
  foot.stdStatus.ClearPanels();
  foot.stdStatus.AddPanel();
  foot.stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  foot.stdStatus.SetBackColor(ui::RGB(191, 219, 255));
  try {
    fill_lists();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmProduct_Maintenance.Form_Load()");
  }
  // The period starts empty: its end is today and waits for a start date.
  dtpUpda_Date_Inicio.SetValue(vb::Date());
  dtpUpda_Date_Fim.SetValue(vb::Date());
  dtpUpda_Date_Inicio.SetValue(std::nullopt);
  dtpUpda_Date_Inicio_Change();
  show_count(0);
}

void frmProduct_Maintenance::fill_lists() {
  fill_coded(cboSituacao_Trib_A, "<TODAS>", b::open_tax_origins(), "stra_pkey", "stra_desc");
  fill_coded(cboSituacao_Trib_B, "<TODAS>", b::open_tax_situations(), "sitr_code", "sitr_desc");
  fill_coded(cboUnidade, "<TODAS>", b::open_units(), "unme_pkey", "unme_desc");
  fill_coded(cboTipo_Produto_Add, "<< SEM TIPO DE PRODUTO DEFINIDO >>", b::open_product_types(),
             "tipr_code", "tipr_desc");
  fill_warehouses();
  cboSituacao.Clear();
  ui::add_keyed(cboSituacao, "<TODOS>", "");
  ui::add_keyed(cboSituacao, "Produtos Ativos", "2");
  ui::add_keyed(cboSituacao, "Produtos Inativos", "4");
  cboSituacao.SetListIndex(1);
  for (auto& row : numeric) {
    row->op.Clear();
    for (const char* op : {"N/A", "=", ">", ">=", "<", "<=", "<>"}) row->op.AddItem(op);
    row->op.SetListIndex(0);
  }
}

void frmProduct_Maintenance::fill_warehouses() {
  // The user's warehouses with the branch's default chosen (else the first), and "<TODOS>"
  // before them; the same warehouse stays chosen.
  cboAlmoxarifado.Clear();
  for (const core::StockWarehouse& w : stock::warehouse_choices({}, "")) {
    const int index = ui::add_keyed(cboAlmoxarifado, w.description, w.key);
    if (stock::is_default_warehouse(w.key, Session().BranchWarehouseKey))
      cboAlmoxarifado.SetListIndex(index);
  }
  if (cboAlmoxarifado.ListIndex() < 0 && cboAlmoxarifado.ListCount() > 0)
    cboAlmoxarifado.SetListIndex(0);
  const int chosen = cboAlmoxarifado.ListIndex();
  cboAlmoxarifado.AddItem("<TODOS>", 0);
  cboAlmoxarifado.SetItemKey(0, "");
  cboAlmoxarifado.SetListIndex(chosen + 1);
}

b::Filters frmProduct_Maintenance::filters() const {
  b::Filters f;
  if (optGrade_Pai.Value()) f.grade = b::Grade::Parent;
  if (optGrade_Filho.Value()) f.grade = b::Grade::Child;
  if (optGrade_Pai_Filho.Value()) f.grade = b::Grade::ParentOrChild;
  f.not_colour = chkSelfcolor_Not_Cor.Value() == 1;
  f.not_colorant = chkSelfcolor_Not_Colorante.Value() == 1;
  f.not_base = chkSelfcolor_Not_Bases.Value() == 1;
  f.only_colour = chkSelfcolor_Only_Cor.Value() == 1;
  f.only_colorant = chkSelfcolor_Only_Colorante.Value() == 1;
  f.only_base = chkSelfcolor_Only_Bases.Value() == 1;
  for (int i = 0; i < perProduto.ListCount(); ++i) f.products.push_back(perProduto.GetPkey(i));
  for (int i = 0; i < perFabricante.ListCount(); ++i) f.makers.push_back(perFabricante.GetPkey(i));
  for (int i = 0; i < perFamily.ListCount(); ++i) f.families.push_back(perFamily.GetPkey(i));
  f.family_level = optFam1.Value() ? 1 : optFam2.Value() ? 2 : 3;
  f.status = ui::selected_key(cboSituacao);
  if (optNatureza_Produto.Value()) f.nature = 0;
  if (optNatureza_Servico.Value()) f.nature = 1;
  f.composite = chkClass_Composto.Value() == 1;
  f.own_use = chkClass_Consumo_Proprio.Value() == 1;
  f.disposable = chkClass_Descartavel.Value() == 1;
  f.imported = chkClass_Importado.Value() == 1;
  f.raw_material = chkClass_Materia_Prima.Value() == 1;
  f.finished = chkClass_Produto_Acabado.Value() == 1;
  f.description = txtDescricao.Text();
  f.code = txtCodigo.Text();
  for (int i = 0; i < b::kNumericFields; ++i)
    f.numbers[i] = {numeric[i]->op.Text(), numeric[i]->value.Value()};
  f.origin = ui::selected_key(cboSituacao_Trib_A);
  f.cst = ui::selected_key(cboSituacao_Trib_B);
  for (int i = 0; i < cboTipo_Produto_Selecionado.ListCount(); ++i)
    f.types.push_back(ui::key_of(cboTipo_Produto_Selecionado, i));
  f.any_type_chosen = !f.types.empty();
  f.unit = ui::selected_key(cboUnidade);
  f.date_from = dtpUpda_Date_Inicio.Value();
  if (f.date_from) f.date_to = dtpUpda_Date_Fim.Value();
  f.by_creation = optData_Criacao.Value();
  if (optHistorico_Nao.Value()) f.fiscal_history = 0;
  if (optHistorico_Sim.Value()) f.fiscal_history = 1;
  if (optComSaldo.Value()) f.balance = b::Balance::Positive;
  if (optSemSaldo.Value()) f.balance = b::Balance::NotPositive;
  if (optSaldoNegativo.Value()) f.balance = b::Balance::Negative;
  if (optSaldo_Disponivel.Value()) f.balance_kind = b::BalanceKind::Available;
  if (optSaldo_Empenhado.Value()) f.balance_kind = b::BalanceKind::Reserved;
  if (!perFornecedor.Description().empty())
    f.supplier = Session().CompanyCode + perFornecedor.Code();
  f.preferred_supplier = chkForn_Preferencial.Value() == 1;
  if (optNecessidade_Sim.Value()) f.purchase_excluded = 0;
  if (optNecessidade_Nao.Value()) f.purchase_excluded = 1;
  if (optToledo_Sim.Value()) f.scale_data = 1;
  if (optToledo_Nao.Value()) f.scale_data = 0;
  if (optCond_COM.Value()) f.commercial_conditions = 1;
  if (optCond_SEM.Value()) f.commercial_conditions = 0;
  return f;
}

void frmProduct_Maintenance::default_options() {
  for (ui::OptionButton* o : {&optNatureza_Ambos, &optFam3, &optData_Atualizacao, &optTodos,
                              &optSaldo_Fisico, &optNecessidade_Todos, &optToledo_Todos,
                              &optHistorico_Todos, &optCond_Todos, &optGrade_Indiferente})
    o->SetValue(true);
}

void frmProduct_Maintenance::cmdLimpar_Click() {
  perProduto.RemoveAll();
  perProduto.ClearField();
  perFabricante.RemoveAll();
  perFabricante.ClearField();
  perFamily.RemoveAll();
  perFamily.ClearField();
  perFornecedor.ClearField();
  default_options();
  for (ui::CheckBox* c :
       {&chkClass_Produto_Acabado, &chkClass_Consumo_Proprio, &chkClass_Composto,
        &chkClass_Materia_Prima, &chkClass_Descartavel, &chkClass_Importado, &chkForn_Preferencial,
        &chkSelfcolor_Not_Colorante, &chkSelfcolor_Not_Bases, &chkSelfcolor_Only_Cor,
        &chkSelfcolor_Only_Colorante, &chkSelfcolor_Only_Bases})
    c->SetValue(0);
  chkSelfcolor_Not_Cor.SetValue(1);
  txtDescricao.SetText("");
  txtCodigo.SetText("");
  for (ui::ComboBox* c :
       {&cboSituacao_Trib_A, &cboSituacao_Trib_B, &cboUnidade, &cboTipo_Produto_Add})
    if (c->ListCount() > 0) c->SetListIndex(0);
  if (cboSituacao.ListCount() > 1) cboSituacao.SetListIndex(1);
  cboTipo_Produto_Selecionado.Clear();
  // The taxes and the value ranges go back to "N/A" and 0; the costs and prices stay.
  for (int i = b::kIcms; i < b::kTablePrice; ++i) {
    if (numeric[i]->op.ListCount() > 0) numeric[i]->op.SetListIndex(0);
    numeric[i]->value.SetValue(0);
  }
  dtpUpda_Date_Inicio.SetValue(std::nullopt);
  dtpUpda_Date_Inicio_Change();
}

void frmProduct_Maintenance::cmdMaisFiltros_Click() {
  const bool to_filters = cmdMaisFiltros.Caption().ends_with(">>");
  grid.fraResultado.SetVisible(!to_filters);
  grid.panRpt.SetVisible(!to_filters);
  fraMaisFiltros.SetVisible(to_filters);
  cmdMaisFiltros.SetCaption(to_filters ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

void frmProduct_Maintenance::cmdAdicionar_Click() {
  const int i = cboTipo_Produto_Add.ListIndex();
  if (i < 0) return;
  ui::add_keyed(cboTipo_Produto_Selecionado, cboTipo_Produto_Add.Text(),
                ui::key_of(cboTipo_Produto_Add, i));
  cboTipo_Produto_Selecionado.SetListIndex(cboTipo_Produto_Selecionado.ListCount() - 1);
}

void frmProduct_Maintenance::cmdRemover_Click() {
  const int i = cboTipo_Produto_Selecionado.ListIndex();
  if (i < 0) return;
  cboTipo_Produto_Selecionado.RemoveItem(i);
  if (cboTipo_Produto_Selecionado.ListCount() > 0) cboTipo_Produto_Selecionado.SetListIndex(0);
}

void frmProduct_Maintenance::dtpUpda_Date_Inicio_Change() {
  dtpUpda_Date_Fim.SetEnabled(dtpUpda_Date_Inicio.Value().has_value());
}

void frmProduct_Maintenance::chkSelfcolor_Not_Cor_Click() {
  // Tinted colours are many: letting them into the list is confirmed first.
  if (chkSelfcolor_Not_Cor.Value() != 0) return;
  const int answer =
      task("Exibir Produtos (Cores)?",
           "Os produtos (cores) da integração SelfColor são numerosos e tornam a pesquisa lenta. "
           "Deseja realmente exibi-los?",
           Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning);
  if (answer != Voq_Proc::kTaskYes) chkSelfcolor_Not_Cor.SetValue(1);
}

void frmProduct_Maintenance::perProduto_Search(std::string& key, bool& found, int mode) {
  Cls_Search_Product search;
  if (mode == ui::kLookupSearch) {
    if (!search.ShowSearch(false, true, true, true)) return;
    key = search.ProductKey();
  } else if (mode == ui::kLookupCode) {
    search.GetProduct("prod_bar__code", perProduto.Code());
    key = search.ProductKey();
  } else {
    return;
  }
  const b::CodeDescription product = b::product_code(key);
  perProduto.SetCode(product.code);
  perProduto.SetDescription(product.description);
  found = !product.description.empty();
}

void frmProduct_Maintenance::perFornecedor_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Distributor search;
    search.ShowSearch();
    key = vb::Trim(search.DistributorKey());
    if (key.empty()) return;
  } else if (mode == ui::kLookupCode) {
    perFornecedor.SetCode(Voq_Proc::ZeroFill(perFornecedor.Code(), perFornecedor.CodeWidth()));
    key = Session().CompanyCode + perFornecedor.Code();
  } else {
    return;
  }
  const registers::party::CodeNameAlias record =
      registers::party::code_name_alias(registers::party::kSuppliers, key);
  perFornecedor.SetCode(record.code);
  perFornecedor.SetDescription(record.alias.empty() ? record.name : record.alias);
  found = !perFornecedor.Description().empty();
}

void frmProduct_Maintenance::perFabricante_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "factory";
    search.ReturnField = "fact_pkey";
    search.SearchField = "fact_desc";
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    perFabricante.SetCode(key.size() > 2 ? key.substr(2) : std::string());
  } else if (mode == ui::kLookupCode) {
    perFabricante.SetCode(Voq_Proc::ZeroFill(perFabricante.Code(), perFabricante.CodeWidth(), 0));
    key = Session().CompanyCode + perFabricante.Code();
  } else {
    return;
  }
  perFabricante.SetDescription(b::maker_description(key));
  found = !perFabricante.Description().empty();
}

void frmProduct_Maintenance::perFamily_Search(std::string& key, bool& found, int mode) {
  const int level = optFam1.Value() ? 1 : optFam2.Value() ? 2 : 3;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Family search;
    if (!search.ShowSearch(level) || search.FamilyKey().empty()) return;
    key = search.FamilyKey();
    perFamily.SetCode(key.size() > 2 ? key.substr(2) : std::string());
    perFamily.SetDescription(b::family_description(level, key));
    found = true;
  } else if (mode == ui::kLookupCode) {
    key = Session().CompanyCode + perFamily.Code();
    perFamily.SetDescription(b::family_description(level, key));
    found = !perFamily.Description().empty();
  }
}

void frmProduct_Maintenance::family_level_Click(int level) {
  perFamily.RemoveAll();
  perFamily.ClearField();
  perFamily.SetCodeWidth(level * 2);
}

void frmProduct_Maintenance::Form_Activate() {
  foot.tmrResize.SetEnabled(true);
  UpdateCommandStates();
  show_count(product_count());
}

void frmProduct_Maintenance::Form_Deactivate() { frmFieldChooser::CloseUnlessActive(); }

void frmProduct_Maintenance::Form_Unload(int& /*Cancel*/) { core::SaveWindowState(*this); }

void frmProduct_Maintenance::show_count(int count) {
  while (foot.stdStatus.PanelCount() < 2) foot.stdStatus.AddPanel();
  foot.stdStatus.Panel(2).SetText(
      Voq_Proc::LocatedText(count, {"produto ou serviço", "produtos ou serviços"}));
}

int frmProduct_Maintenance::task(const std::string& instruction, const std::string& content,
                                 int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&foot.tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon, 0);
}

}  // namespace products
