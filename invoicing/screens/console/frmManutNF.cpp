/*
 * Builds the console window, fills its filter lists and decides what a search or a change of tab
 * runs. The constructor sets fixed properties, places the controls and connects the events;
 * Form_Load then fills the lists and applies the seller restriction. The current tab steers the
 * rest: the two list tabs run their query through RefreshGrid, the analysis tab goes through
 * run_analysis, and the command states follow. List positions set here are read again by
 * read_panel, so the two must change together.
 */
#include "invoicing/screens/console/frmManutNF.h"

#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "invoicing/console/console_form_store.h"
#include "platform/ui/chart_styles.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

// The bytes run blue, green, red from the top: FF is 255, DB is 219 and BF is 191.
constexpr ui::Color kLightBlue = 0xFFDBBF;  // RGB(191, 219, 255)
constexpr const char* kAll = "<TODOS>";
constexpr const char* kNoDocuments = "0 notas fiscais localizadas...";

// The list supplies both caption and code, because read_panel takes the chosen entry's text as the
// state.
constexpr const char* kStates[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                   "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RS",
                                   "RN", "RR", "RO", "SC", "SE", "SP", "TO", "EX"};

// Added without keys, so only position and text identify an analysis. Inserting or reordering
// entries changes the position of those that follow. Entry 0 is a prompt and no analysis.
constexpr const char* kAnalyses[] = {
    "<SELECIONE UMA OPÇÃO>",
    "Faturamento Médio Mensal por Produto (Unidades)",
    "Faturamento Médio Mensal por Produto (Valores)",
    "Faturamento Médio Mensal por Tipo de Produto",
    "Faturamento Médio Mensal por Fabricante",
    "Faturamento Médio Mensal por Fabricante (Direto/Indireto)",
    "Faturamento Médio Mensal por Fabricante (Direto/Indireto) - LÍQUIDO",
    "Faturamento Médio Mensal por Família Nível 1",
    "Faturamento Médio Mensal por Família Nível 1 (Custo Reposição Atual)",
    "Faturamento Médio Mensal por Família Nível 2",
    "Faturamento Médio Mensal por Família Nível 3",
    "Faturamento Analítico por Fabricante (Direto/Indireto)",
    "Faturamento Médio Mensal por Cliente",
    "Faturamento Médio Mensal por Cidade do Destinatário",
    "Faturamento Médio Mensal por UF do Destinatário",
    "Faturamento Médio Mensal por Vendedor 1 (Da Nota)",
    "Faturamento Médio Mensal por Vendedor 1 (Do Cliente)",
    "Faturamento Médio Mensal por Região",
    "Faturamento Médio Mensal por Ramo de Atividade",
    "Faturamento Médio Mensal por Transportadora",
    "Últimos \"N\" Faturamentos por Cliente e Produto",
    "Faturamento Resumido por NCM e CFOP"};

}  // namespace

// The fixed properties come first, then the layout, then the handlers. Nothing is read from the
// store here; that waits for Form_Load.
frmManutNF::frmManutNF() : ui::Form("frmManutNF") {
  set_mdi_child(true);
  SetCaption("Manutenção de Notas Fiscais (Nosso Formulário)");
  SetBackColor(kLightBlue);
  stdStatus.SetBackColor(kLightBlue);
  // Panel 2 carries the result text and stretches to fill the bar.
  stdStatus.AddPanel(1, "", "");
  stdStatus.AddPanel(2, "", kNoDocuments).SetAutoSize(ui::sbrSpring);
  for (const char* key :
       {"Detalhes", "Cancelar", "Excluir", "Lotes", "Reimprimir", "ECF_NF", "NF_RETORNO", "Espelho",
        "NFE_XML", "DANFE", "NF_Email", "CRM", "Despacho", "Etiquetas", "Kardex", "Sair"})
    imgList.Add(-1, key);
  perDestinatario.SetCodeWidth(6);
  perVendedor.SetCodeWidth(7);
  perFabricante.SetCodeWidth(6);
  perTransportadora.SetCodeWidth(4);
  perNossoVeiculo.SetCodeWidth(6);
  perProdutos.SetCodeWidth(14);
  perCFOP.SetCodeWidth(5);
  // Ten characters is also the width number_field_LostFocus pads to, so the two numbers belong
  // together.
  for (ui::TextBox* box : {&txtNota, &txtPedido, &txtVale}) box->SetMaxLength(10);
  txtDesc_Parcial.SetMaxLength(60);
  tabNF.SetTabCaption(kTabSintetico, "Sintético");
  tabNF.SetTabCaption(kTabAnalitico, "&Analítico");
  tabNF.SetTabCaption(kTabConsultas, "Consultas");
  tabNF.SetTabCaption(kTabGraficos, "Gráficos");
  // Several documents are chosen through the check boxes of the first column, not by selecting
  // several rows.
  for (ui::ReportControl* grid : {&rptNF, &rptNF_Anal}) grid->SetMultipleSelection(false);
  cmdField_Calc_Anal.SetToolTipText("Calcular e preencher campos especiais");
  for (ui::CommandButton* b : {&cmdRptPreview, &cmdRptPreview_Anal, &cmdRptPreview_Cons})
    b->SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  for (ui::CommandButton* b : {&cmdField, &cmdField_Anal, &cmdField_Cons})
    b->SetToolTipText("Personalizar exibição de campos");
  for (ui::CommandButton* b : {&cmdCollapse, &cmdCollapse_Anal, &cmdCollapse_Cons})
    b->SetToolTipText("Recolher grupos");
  for (ui::CommandButton* b : {&cmdExpand, &cmdExpand_Anal, &cmdExpand_Cons})
    b->SetToolTipText("Expandir grupos");
  for (ui::CommandButton* b : {&cmdExportCSV, &cmdExportCSV_Anal, &cmdExportCSV_Cons})
    b->SetToolTipText("Exportar para arquivo tipo CSV");
  for (ui::CommandButton* b : {&cmdGroup_SubTotal, &cmdGroup_SubTotal_Anal})
    b->SetToolTipText("SubTotalizar grupos");
  // The button's index matches its place in the array, and lay_out_tabs puts one on each of the
  // four tabs.
  for (int i = 0; i < 4; ++i) cmdTelaCheia[static_cast<std::size_t>(i)].SetIndex(i);
  chartGrafico.SetTitle("Selecione o tipo de gráfico na lista acima");
  lay_out();
  wire();
  wire_grid_tools();
}

// Controls go into their frames first, the frames into the two filter panels, and the panels onto
// the form at the end.
void frmManutNF::lay_out() {
  ui::Placement(panLabel_Filial).row().field(lblLabel_Filial, cboFilial);
  ui::Placement(fraDestinatario)
      .row()
      .field(optCliente)
      .field(optFornecedor)
      .done()
      .field(perDestinatario);
  ui::Placement(fraDiversos)
      .row()
      .field("Movimento:", cboTipoMovimento)
      .field("Status:", cboStatus)
      .row()
      .field("Série:", cboSerie)
      .field("Destino:", cboUF)
      .row()
      .field("Cond. Pag:", cboCond_Pagto);
  ui::Placement(fraPeriodo)
      .row()
      .field(optNF_Emissao)
      .field(optNF_Saida)
      .field(optNF_Saida_Real)
      .done()
      .field(dtrPeriodo);
  ui::Placement(fraVendedor)
      .row()
      .field(optVendedor_Nota)
      .field(optVendedor_Cadastro)
      .field(cmdGrupos)
      .done()
      .field(perVendedor);
  ui::Placement(fraNumeros)
      .field("Nota Específica:", txtNota)
      .field("Pedido de Origem:", txtPedido)
      .field("Vale de Origem:", txtVale);
  ui::Placement(fraBotoes).field(cmdLimpar).field(cmdRefreshGrid).field(cmdMaisFiltros);
  lay_out_tabs();
  lay_out_extra_filters();

  ui::Placement form(*this);
  form.wide(CommandBars);
  form.wide(panLabel_Filial);
  ui::Placement(panFiltros_1).row().field(fraDestinatario).field(fraPeriodo).field(fraNumeros);
  ui::Placement(panFiltros_2).row().field(fraDiversos).field(fraVendedor).field(fraBotoes);
  form.wide(panFiltros_1);
  form.wide(panFiltros_2);
  form.wide(tabNF);
  form.wide(fraMaisFiltros);
  form.wide(stdStatus);
  // The extra filters start hidden because they and the tab control take turns on the window;
  // cmdMaisFiltros_Click swaps them.
  fraMaisFiltros.SetVisible(false);
}

// The list and analysis tabs get a tool bar above their grid, and the last tab gets its option
// panel above the chart. The full-screen buttons are taken from the array in tab order, 0 to 3.
void frmManutNF::lay_out_tabs() {
  ui::Placement(panRpt)
      .row()
      .field(cmdRptPreview)
      .field(cmdField)
      .field(cmdCollapse)
      .field(cmdExpand)
      .field(cmdExportCSV)
      .field(cmdGroup_SubTotal)
      .field(cmdMarcar)
      .field(cmdDesmarcar)
      .field(cmdTelaCheia[0]);
  ui::Placement(tabNF, kTabSintetico).wide(panRpt).wide(rptNF);
  ui::Placement(panRpt_Anal)
      .row()
      .field(cmdRptPreview_Anal)
      .field(cmdField_Anal)
      .field(cmdField_Calc_Anal)
      .field(cmdCollapse_Anal)
      .field(cmdExpand_Anal)
      .field(cmdExportCSV_Anal)
      .field(cmdGroup_SubTotal_Anal)
      .field(cmdMarcar_Anal)
      .field(cmdDesmarcar_Anal)
      .field(cmdTelaCheia[1]);
  ui::Placement(tabNF, kTabAnalitico).wide(panRpt_Anal).wide(rptNF_Anal);
  ui::Placement(panRpt_Cons)
      .row()
      .field("Consulta:", cboConsulta)
      .field(cmdRptPreview_Cons)
      .field(cmdField_Cons)
      .field(cmdCollapse_Cons)
      .field(cmdExpand_Cons)
      .field(cmdExportCSV_Cons)
      .field(cmdTelaCheia[2]);
  ui::Placement(tabNF, kTabConsultas).wide(panRpt_Cons).wide(rptNF_Cons);
  ui::Placement(grpGrafico).row().field(cmdPrintChart).field(cmdSaveChart).field(cmdTelaCheia[3]);
  ui::Placement(panGrafico)
      .row()
      .field("Tipo de Consulta:", cboGrafico)
      .field("Estilo Gráfico:", cboChart)
      .row()
      .field("Aparência:", cboAparencia)
      .field("Paleta de Cores:", cboPaleta)
      .field(grpGrafico);
  ui::Placement(tabNF, kTabGraficos).wide(panGrafico).wide(chartGrafico);
}

// Fills the frame that cmdMaisFiltros_Click shows in place of the tabs. fraExWorks sits inside
// fraTransportadora, so it must have its options before that frame is placed.
void frmManutNF::lay_out_extra_filters() {
  ui::Placement(fraProduto).field(perProdutos);
  ui::Placement(fraCFOP).field(perCFOP).field(chkCFOP_Venda);
  ui::Placement(fraUnidade).field(cboUnidade);
  ui::Placement(fraTipoCliente).field(cboTipoCliente);
  ui::Placement(fraDesc_Parcial).field(txtDesc_Parcial);
  ui::Placement(fraFabricante).field(perFabricante);
  ui::Placement(fraTipo_Produto).field(cboTipo_Produto);
  ui::Placement(fraExWorks)
      .row()
      .field(optExWorks_Todos)
      .field(optExWorks_Sim)
      .field(optExWorks_Nao);
  ui::Placement(fraTransportadora).field(perTransportadora).field(fraExWorks);
  ui::Placement(fraNossoVeiculo).field(perNossoVeiculo);
  ui::Placement(fraMaisFiltros)
      .row()
      .field(fraProduto)
      .field(fraCFOP)
      .field(fraFabricante)
      .done()
      .row()
      .field(fraUnidade)
      .field(fraTipoCliente)
      .field(fraTipo_Produto)
      .done()
      .row()
      .field(fraDesc_Parcial)
      .field(fraTransportadora)
      .field(fraNossoVeiculo);
}

// The handlers capture this, and some a pointer to a member control, so the form must stay at the
// same address while its controls can raise events. Buttons absent here get no handler in this
// method; the constructor calls wire_grid_tools right after it.
void frmManutNF::wire() {
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  cmdGrupos.Click = [this] { cmdGrupos_Click(); };
  optCliente.Click = [this] { optCliente_Click(); };
  optFornecedor.Click = [this] { optFornecedor_Click(); };
  tabNF.TabClick = [this](int previous) { tabNF_Click(previous); };
  cboFilial.Click = [this] { cboFilial_Click(); };
  for (ui::TextBox* box : {&txtNota, &txtPedido, &txtVale}) {
    // The pointer is captured by value, since the loop variable is gone when the event comes.
    box->LostFocus = [this, box] { number_field_LostFocus(*box); };
    box->KeyPress = [this, box](int& key) {
      // Only Enter (13) is handled. It does not take the focus out of the box, so the padding is
      // done by hand before the search reads the number.
      if (key != 13) return;
      number_field_LostFocus(*box);
      cmdRefreshGrid_Click();
    };
  }
  perDestinatario.Search = [this](std::string& k, bool& f, int m) {
    perDestinatario_Search(k, f, m);
  };
  perVendedor.Search = [this](std::string& k, bool& f, int m) { perVendedor_Search(k, f, m); };
  perFabricante.Search = [this](std::string& k, bool& f, int m) { perFabricante_Search(k, f, m); };
  perTransportadora.Search = [this](std::string& k, bool& f, int m) {
    perTransportadora_Search(k, f, m);
  };
  perNossoVeiculo.Search = [this](std::string& k, bool& f, int m) {
    perNossoVeiculo_Search(k, f, m);
  };
  perCFOP.Search = [this](std::string& k, bool& f, int m) { perCFOP_Search(k, f, m); };
  perProdutos.Search = [this](std::string& k, bool& f, int m) { perProdutos_Search(k, f, m); };
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  cmdField_Calc_Anal.Click = [this] { cmdField_Calc_Anal_Click(); };
  cmdField_Anal.Click = [this] { cmdField_Anal_Click(); };
  cboGrafico.Click = [this] { cboGrafico_Click(); };
  cboChart.Click = [this] { cboChart_Click(); };
  cboAparencia.Click = [this] { cboAparencia_Click(); };
  cboPaleta.Click = [this] { cboPaleta_Click(); };
  cmdPrintChart.Click = [this] { cmdPrintChart_Click(); };
  cmdSaveChart.Click = [this] { cmdSaveChart_Click(); };
  // The four full-screen buttons share one handler, which receives no index.
  for (ui::CommandButton& b : cmdTelaCheia) b.Click = [this] { cmdTelaCheia_Click(); };
  cmdRptPreview_Cons.Click = [this] { cmdRptPreview_Cons_Click(); };
  rptNF_Cons.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn&,
                                        ui::ReportRecordItem&) {
    rptNF_Cons_InplaceButtonDown(row);
  };
  // One more layout a moment after the window is shown or resized.
  tmrResize.SetInterval(100);
  // Starts switched off. Form_Activate or Form_Resize turns it on, and 100 ms later the tick calls
  // Form_Resize, which finds it running and turns it off.
  tmrResize.SetEnabled(false);
  tmrResize.Tick = [this] { Form_Resize(); };
}

void frmManutNF::Form_Load() {
  core::RestoreWindowState(*this);
  // tabNF_Click returns at once while the form is not visible, so choosing the tab before the
  // window shows starts no query.
  tabNF.SetTab(kTabSintetico);
  for (ui::ReportControl* grid : {&rptNF, &rptNF_Anal, &rptNF_Cons})
    core::set_main_watermark(*grid);
  mod_Shared::FillBranchCombo(cboFilial, true);
  // Called directly so that the series list is filled for the branch selected at the start,
  // whether or not filling the combo raised a click.
  cboFilial_Click();
  Montar_Menu();
  reset_period();
  stdStatus.Panel(2).SetText(kNoDocuments);
  fill_combos();
  // The own-seller case adds an entry to perVendedor and locks the field, so nothing after this
  // line may clear it.
  Aplicar_Restricao_Vendedor();
  optCliente.SetValue(true);
  optNF_Emissao.SetValue(true);
  optVendedor_Nota.SetValue(true);
  optExWorks_Todos.SetValue(true);
}

// The number of fixed entries at the top of a list is a contract with read_panel. Movement types
// have four (keys read from position 4), payment terms and product types have two (from position
// 2), units, customer types and states one (from position 1). Adding or removing a fixed entry
// means changing the matching comparison there.
void frmManutNF::fill_combos() {
  using console_form::Entry;
  const auto fill = [](ui::ComboBox& combo, std::initializer_list<const char*> fixed) {
    combo.Clear();
    for (const char* text : fixed) combo.AddItem(text);
  };
  fill(cboTipoMovimento, {kAll, "<MOVIMENTOS DE VENDA>", "<MOVIMENTOS DE DEVOLUÇÃO DE VENDA>",
                          "<MOVIMENTOS DE VENDA + DEVOLUÇÃO>"});
  for (const Entry& e : console_form::movement_types())
    ui::add_keyed(cboTipoMovimento, e.caption, e.key);
  // These entries have no key, and read_panel passes the chosen text on whole.
  fill(cboStatus,
       {kAll, "2 - AGUARDANDO IMPRESSÃO", "4 - IMPRESSA OU AUTORIZADA", "6 - CANCELADA"});
  fill(cboCond_Pagto, {kAll, "<SEM CONDIÇÃO OU PERSONALIZADA>"});
  for (const Entry& e : console_form::payment_conditions())
    ui::add_keyed(cboCond_Pagto, e.caption, e.key);
  // Units are plain texts as well. read_panel keeps their first two characters as the unit.
  fill(cboUnidade, {kAll});
  for (const std::string& u : console_form::units()) cboUnidade.AddItem(u);
  fill(cboTipoCliente, {kAll});
  for (const Entry& e : console_form::customer_types())
    ui::add_keyed(cboTipoCliente, e.caption, e.key);
  fill(cboTipo_Produto, {kAll, "<SEM TIPO DE PRODUTO DEFINIDO>"});
  for (const std::string& t : console_form::product_types()) cboTipo_Produto.AddItem(t);
  fill(cboUF, {kAll});
  for (const char* uf : kStates) cboUF.AddItem(uf);
  cboConsulta.Clear();
  for (const char* text : kAnalyses) cboConsulta.AddItem(text);
  fill(cboGrafico, {"<SELECIONE UMA OPÇÃO>"});
  ui::add_keyed(cboGrafico, "Faturamento Mensal", "101");
  // Each list here has at least one fixed entry by now, so position 0 exists. The series list is
  // missing because cboFilial_Click fills it.
  for (ui::ComboBox* c : {&cboTipoMovimento, &cboStatus, &cboCond_Pagto, &cboUnidade,
                          &cboTipoCliente, &cboTipo_Produto, &cboUF, &cboConsulta, &cboGrafico})
    c->SetListIndex(0);
  // Run once by hand so that the chart side matches the prompt entry just selected.
  cboGrafico_Click();
  cboAparencia.Clear();
  for (const auto& [caption, key] : ui::kChartAppearances)
    ui::add_keyed(cboAparencia, caption, key);
  cboAparencia.SetListIndex(0);
  cboPaleta.Clear();
  for (const auto& [caption, key] : ui::kChartPalettes) {
    const int index = ui::add_keyed(cboPaleta, caption, key);
    // The default palette is found by key and not by position, so the order of the palette table
    // does not matter. The string_view makes this a comparison of text, not of pointers.
    if (std::string_view(key) == "Postmodern") cboPaleta.SetListIndex(index);
  }
}

// A seller sees his own documents unless he may see every seller's; in the flow-restricted
// installations his flow procedure names the sellers he may see.
void frmManutNF::Aplicar_Restricao_Vendedor() {
  const std::string employee = vb::Trim(Session().EmployeeKey);
  if (employee.empty()) return;
  const std::optional<console_form::SellerRow> row = console_form::seller(employee);
  if (!row) return;
  // The name arrives in capitals, so the names compared with it must be written in capitals too.
  const std::string database = Session().DatabaseUpper();
  if ((database == "TROSKANE" || database == "VELMORUSK") && !row->flow_procedure.empty()) {
    // The flag is kept apart from the keys, so an empty list from the procedure can still be told
    // from having no restriction. read_panel copies both.
    sSellerRestriction.active = true;
    sSellerRestriction.keys = console_form::seller_flow(row->flow_procedure, employee);
    // The choice of sellers is locked whole, with its two options, since the keys above now
    // decide. perVendedor itself gets no entry.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &perVendedor, &cmdGrupos, &optVendedor_Cadastro, &optVendedor_Nota})
      c->SetEnabled(false);
    return;
  }
  // A seller marked free keeps the field open and empty.
  if (row->free) return;
  // His own key becomes the only entry, then the field is locked. That disabled state is also what
  // cmdLimpar_Click checks before it empties the field.
  perVendedor.AddEntry(employee, row->alias);
  perVendedor.SetEnabled(false);
  cmdGrupos.SetEnabled(false);
}

// Counterpart of RestoreWindowState in Form_Load. Cancel is left as it is, so closing is never
// refused here.
void frmManutNF::Form_Unload(int& /*Cancel*/) { core::SaveWindowState(*this); }

void frmManutNF::reset_period() {
  // The time of day is cut off, and start and end get the same date, so the period covers today
  // alone.
  const vb::DateTime today = vb::Now().date_part();
  dtrPeriodo.SetStartDate(today);
  dtrPeriodo.SetEndDate(today);
}

// Returns nullptr on the analysis and chart tabs, so callers must test the result before using it.
ui::ReportControl* frmManutNF::active_grid() {
  if (tabNF.Tab() == kTabSintetico) return &rptNF;
  if (tabNF.Tab() == kTabAnalitico) return &rptNF_Anal;
  return nullptr;
}

void frmManutNF::RefreshGrid() {
  Form_Resize();
  if (dtrPeriodo.has_focus()) tabNF.SetFocus();
  // Marks the time in which the grid is being refilled. Both ways out clear it before
  // Atualizar_Comandos, so the command states are worked out on a finished grid.
  bGridBusy = true;
  const int tab = tabNF.Tab();
  if (tab == kTabSintetico) {
    Consultar_Sintetico();
  } else if (tab == kTabAnalitico) {
    Consultar_Analitico();
  } else {
    bGridBusy = false;
    Atualizar_Comandos();
    return;
  }
  // The tab control is hidden while the extra filters are open. Calling the toggle brings it back,
  // so the result of a search started from there can be seen.
  if (!tabNF.Visible()) cmdMaisFiltros_Click();
  bGridBusy = false;
  Atualizar_Comandos();
}

// The analysis tab is sent to run_analysis because RefreshGrid runs no query for it. On the chart
// tab the button does nothing.
void frmManutNF::cmdRefreshGrid_Click() {
  const int tab = tabNF.Tab();
  if (tab == kTabSintetico || tab == kTabAnalitico)
    RefreshGrid();
  else if (tab == kTabConsultas)
    run_analysis();
}

void frmManutNF::tabNF_Click(int /*PreviousTab*/) {
  // Keeps tab changes made while the form is still loading from running a query.
  if (!Visible()) return;
  cmdRefreshGrid.SetEnabled(true);
  // Going to a list tab runs its query again with the current filters. The other two tabs only
  // bring the commands up to date.
  if (tabNF.Tab() == kTabSintetico || tabNF.Tab() == kTabAnalitico)
    RefreshGrid();
  else
    Atualizar_Comandos();
  Form_Resize();
}

void frmManutNF::cmdMaisFiltros_Click() {
  // The caption holds the state: ending in ">>" it means the tabs are showing and the filters come
  // next. "&Mais Filtros >>" becomes "<< &Mais Filtros", which no longer ends that way, so the
  // next click goes back. A new caption must keep this ending.
  const bool to_filters = vb::Right(cmdMaisFiltros.Caption(), 2) == ">>";
  tabNF.SetVisible(!to_filters);
  fraMaisFiltros.SetVisible(to_filters);
  cmdMaisFiltros.SetCaption(to_filters ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

// Puts the filters back to their starting values without running a search, so the grid keeps its
// old rows until the next one. The chosen branch stays.
void frmManutNF::cmdLimpar_Click() {
  reset_period();
  cboStatus.SetListIndex(0);
  txtNota.SetText("");
  cboSerie.SetListIndex(0);
  cboTipoMovimento.SetListIndex(0);
  perDestinatario.RemoveAll();
  optCliente.SetValue(true);
  cboCond_Pagto.SetListIndex(0);
  perProdutos.ClearField();
  // A disabled field means that the seller was set by Aplicar_Restricao_Vendedor or locked by
  // DisableFilters, and emptying it would lose that choice.
  if (perVendedor.Enabled()) perVendedor.RemoveAll();
  txtPedido.SetText("");
  txtVale.SetText("");
  cboUF.SetListIndex(0);
  perCFOP.ClearField();
  cboUnidade.SetListIndex(0);
  cboTipoCliente.SetListIndex(0);
  perTransportadora.RemoveAll();
  perFabricante.RemoveAll();
  txtDesc_Parcial.SetText("");
  optExWorks_Todos.SetValue(true);
  cboTipo_Produto.SetListIndex(0);
  perNossoVeiculo.RemoveAll();
}

// The field's keys are read as customers or as suppliers depending on this option, so entries
// picked under the other one must not remain.
void frmManutNF::optCliente_Click() { perDestinatario.RemoveAll(); }
void frmManutNF::optFornecedor_Click() { perDestinatario.RemoveAll(); }

void frmManutNF::number_field_LostFocus(ui::TextBox& box) {
  // Typing "123" leaves "0000000123" in the box. Blanks alone count as empty and are not padded,
  // so they do not turn into a number of zeros.
  const std::string typed = vb::Trim(box.Text());
  if (!typed.empty()) box.SetText(Voq_Proc::ZeroFill(typed, 10));
}

// Locks the main filters at their present values. Because perVendedor is among them,
// cmdLimpar_Click will no longer empty it, while the other fields can still be reset by code.
void frmManutNF::DisableFilters() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &optNF_Emissao, &optNF_Saida, &optNF_Saida_Real, &dtrPeriodo, &cboStatus, &txtNota,
           &cboSerie, &cboTipoMovimento, &perDestinatario, &perVendedor, &cboCond_Pagto,
           &perProdutos, &txtPedido})
    c->SetEnabled(false);
}

void frmManutNF::cboFilial_Click() {
  if (cboFilial.ListIndex() < 0) {
    // With no branch selected the series falls back to its first entry, but only if there is one,
    // since an empty list has no position 0.
    if (cboSerie.ListCount() > 0) cboSerie.SetListIndex(0);
    return;
  }
  // Position 0 means all branches and is passed on as an empty code. Any later position gives the
  // code of that branch.
  mod_Shared::FillSeriesComboByBranch(
      cboSerie, true,
      cboFilial.ListIndex() == 0 ? std::string() : mod_Shared::BranchCodeOf(cboFilial));
  // Only the all-branches case selects the first series here. For a single branch the selection
  // stays as the fill left it.
  if (cboFilial.ListIndex() == 0) cboSerie.SetListIndex(0);
}

// Switches the timer on outright instead of toggling it, so a pass already pending is not
// cancelled by another activation.
void frmManutNF::Form_Activate() { tmrResize.SetEnabled(true); }

// The column chooser lives only while the console, or the chooser itself, is active.
void frmManutNF::Form_Deactivate() {
  frmFieldChooser* chooser = Forms().find<frmFieldChooser>();
  // If the chooser itself has become the active window, the user has just moved into it and it
  // must stay open. It is unloaded when any other window takes over.
  if (chooser == nullptr || ui::host().active_form() == chooser) return;
  Forms().unload<frmFieldChooser>();
}

// The placement rows size the filters and grids to the window; the timer gives the layout one
// more pass once the window settles, and that pass stops it again.
void frmManutNF::Form_Resize() { tmrResize.SetEnabled(!tmrResize.Enabled()); }

}  // namespace invoicing
