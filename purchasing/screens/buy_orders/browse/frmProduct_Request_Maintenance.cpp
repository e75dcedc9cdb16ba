#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/buy_orders/browse/supplier_field.h"
#include "purchasing/screens/requisitions/product_field.h"

namespace purchasing {

namespace bb = buy_orders::browse;

namespace {

constexpr const char* kQuenda = "QUENDA_CAMBUI";

bool ticked(const ui::CheckBox& box) { return box.Value() == ui::vbChecked; }

}  // namespace

frmProduct_Request_Maintenance::frmProduct_Request_Maintenance()
    : ui::Form("frmProduct_Request_Maintenance") {
  SetCaption(kCaption);
  set_mdi_child(true);
  SetBackColor(ui::RGB(191, 219, 255));
  tabPedido.SetTabCaption(0, "Sintético");
  tabPedido.SetTabCaption(1, "&Analítico");
  perProduto.SetZeroFill(false);
  // The document fields are as long as the numbers they take, so the filters fit side by side.
  txtNumeroPedido.SetMaxLength(20);
  txtNota_Entrada.SetMaxLength(10);
  txtDoc_Requisitante.SetMaxLength(20);
  txtSC_Atendido.SetMaxLength(20);
  txtProd_Desc.SetMaxLength(40);
  for (const char* key : {"Sel", "Check", "Aprovacao_Aguardando", "Aprovacao_Sim", "Aprovacao_Nao",
                          "Confirmado", "Nao_Confirmado", "CRM"})
    imgColumn.Add(-1, key, key);
  wire();
  layout_panel();
  // Each group of options is chosen once the frames hold them.
  optEmissao.SetValue(true);
  optConfirmacao_Ambos.SetValue(true);
  optConsumo_Ambos.SetValue(true);
  fraMaisFiltros.SetVisible(false);
}

void frmProduct_Request_Maintenance::wire() {
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  cmdTelaCheia.Click = [this] { cmdTelaCheia_Click(); };
  cmdTelaCheia_Anal.Click = [this] { cmdTelaCheia_Click(); };
  perFornecedor.Search = [this](std::string& k, bool& f, int m) { perFornecedor_Search(k, f, m); };
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  auto refresh_on_enter = [this](int& key, int) {
    if (key == ui::vbKeyReturn) cmdRefreshGrid_Click();
  };
  txtNumeroPedido.KeyDown = refresh_on_enter;
  txtDoc_Requisitante.KeyDown = refresh_on_enter;
  txtNota_Entrada.KeyDown = [this](int& key, int) {
    if (key != ui::vbKeyReturn) return;
    txtNota_Entrada_LostFocus();
    cmdRefreshGrid_Click();
  };
  txtNota_Entrada.LostFocus = [this] { txtNota_Entrada_LostFocus(); };
  tabPedido.TabClick = [this](int) { RefreshGrid(); };
  rptPedido.SelectionChanged = [this] { Habilitar_Botoes(); };
  rptPedido_Anal.SelectionChanged = [this] { Habilitar_Botoes(); };
  rptPedido.ItemCheck = [this](ui::ReportRow&, ui::ReportRecordItem&) { Habilitar_Botoes(); };
  for (ui::ReportControl* grid : {&rptPedido, &rptPedido_Anal}) {
    grid->SetMultipleSelection(false);
    grid->RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem* item) {
      if (!item || !row.Record()) return;
      if (ui::CommandBarControl* details = bar_control(20)) CommandBars_Execute(*details);
    };
  }
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  tmrResize.Tick = [this] { tmrResize.SetEnabled(false); };

  // The grid tools: each synthetic button and its analytic twin.
  struct Tool {
    ui::CommandButton& synthetic;
    ui::CommandButton& analytic;
    const char* tip;
    std::function<void(bool)> run;
  };
  const Tool tools[] = {
      {cmdRptPreview, cmdRptPreview_Anal, "Imprimir em tela o resultado do da pesquisa",
       [this](bool a) { preview(a); }},
      {cmdField, cmdField_Anal, "Personalizar exibição de campos", [this](bool a) { fields(a); }},
      {cmdCollapse, cmdCollapse_Anal, "Recolher grupos", [this](bool a) { fold(a, false); }},
      {cmdExpand, cmdExpand_Anal, "Expandir grupos", [this](bool a) { fold(a, true); }},
      {cmdExportCSV, cmdExportCSV_Anal, "Exportar para arquivo tipo CSV",
       [this](bool a) { export_csv(a); }},
      {cmdGroup_SubTotal, cmdGroup_SubTotal_Anal, "SubTotalizar grupos",
       [this](bool a) { group_subtotals(a); }},
  };
  for (const Tool& t : tools) {
    t.synthetic.SetToolTipText(t.tip);
    t.analytic.SetToolTipText(t.tip);
    t.synthetic.Click = [run = t.run] { run(false); };
    t.analytic.Click = [run = t.run] { run(true); };
  }
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
}

void frmProduct_Request_Maintenance::layout_panel() {
  ui::Placement(fraFornecedor).field(perFornecedor);
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement(fraDocumento)
      .field("Pedido de Compra:", txtNumeroPedido)
      .field("Nota de Entrada:", txtNota_Entrada)
      .field("Documento Atendido:", txtDoc_Requisitante)
      .field("Solicitação de Cotação:", txtSC_Atendido)
      .field("ID de Cotação:", txtID_Cotacao);
  ui::Placement(fraPeriodo)
      .row()
      .field(optEmissao)
      .field(optEntrega)
      .row()
      .field(dtrPeriodo)
      .row()
      .field(lblLabel_Filial, cboFilial);
  ui::Placement(fraBotoes)
      .field(cmdMaisFiltros)
      .field(cmdRefreshGrid)
      .field(cmdLimpar)
      .wide(fraOrigem);
  ui::Placement filters(panToolbar);
  filters.row().field(fraFornecedor).field(fraProduto);
  filters.row().field(fraDocumento).field(fraPeriodo).field(fraBotoes);

  ui::Placement(fraProd_Desc).field(txtProd_Desc);
  ui::Placement(fraObs).field(chkObs_Estoque).field(chkObs_Venda).field(chkObs_UsoInterno);
  ui::Placement(fraCriacao).field(dtrPeriodo_Criacao);
  ui::Placement(fraItens).field(chkParcial).field(chkTotalEntregue).field(chkTotalPendente);
  ui::Placement(fraOrigem).field(chkOrigem_Nacional).field(chkOrigen_Importado);
  ui::Placement(fraConfirmacao)
      .row()
      .field(optConfirmacao_Confirmados)
      .field(optConfirmacao_NaoConfirmados)
      .field(optConfirmacao_Ambos);
  ui::Placement(fraAprovacao)
      .field(chkAprovacao_Aguardando)
      .field(chkAprovacao_Sim)
      .field(chkAprovacao_Nao);
  ui::Placement(fraConsumo)
      .row()
      .field(optConsumo_Sim)
      .field(optConsumo_Nao)
      .field(optConsumo_Ambos);
  ui::Placement(fraTipoPedido).field(cboTipoPedido);
  ui::Placement(panFiltros_1).row().field(fraProd_Desc).field(fraCriacao).field(fraTipoPedido);
  ui::Placement(panFiltros_2).row().field(fraObs).field(fraItens).field(fraAprovacao);
  ui::Placement(panFiltros_3).row().field(fraConfirmacao).field(fraConsumo);
  ui::Placement(fraMaisFiltros).wide(panFiltros_1).wide(panFiltros_2).wide(panFiltros_3);

  ui::Placement(panRpt).buttons({cmdRptPreview, cmdField, cmdCollapse, cmdExpand, cmdExportCSV,
                                 cmdGroup_SubTotal, cmdMarcar, cmdDesmarcar, cmdTelaCheia});
  ui::Placement(panRpt_Anal)
      .buttons({cmdRptPreview_Anal, cmdField_Anal, cmdCollapse_Anal, cmdExpand_Anal,
                cmdExportCSV_Anal, cmdGroup_SubTotal_Anal, cmdTelaCheia_Anal});
  ui::Placement(tabPedido, 0).wide(panRpt).wide(rptPedido);
  ui::Placement(tabPedido, 1).wide(panRpt_Anal).wide(rptPedido_Anal);

  ui::Placement form(*this);
  form.wide(CommandBars).wide(panToolbar).wide(tabPedido).wide(fraMaisFiltros).wide(stdStatus);
}

void frmProduct_Request_Maintenance::Form_Load() {
  core::RestoreWindowState(*this);
  try {
    Criar_CommandBars();
    Habilitar_Botoes();
    mod_Shared::FillBranchCombo(cboFilial, true);
    fill_order_types();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmProduct_Request_Maintenance.Form_Load()");
  }
  core::set_main_watermark(rptPedido);
  core::set_main_watermark(rptPedido_Anal);
  dtrPeriodo.SetStartDate(vb::Date());
  dtrPeriodo.SetEndDate(vb::Date());
  dtrPeriodo_Criacao.SetStartDate(vb::Date());
  dtrPeriodo_Criacao.SetEndDate(vb::Date());
  dtrPeriodo_Criacao.SetStartDate(std::nullopt);
  reset_consumption();
  stdStatus.ClearPanels();
  stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  stdStatus.SetBackColor(ui::RGB(191, 219, 255));
}

void frmProduct_Request_Maintenance::Form_Unload(int& /*Cancel*/) {
  core::SaveWindowState(*this);
  frmFieldChooser::CloseUnlessActive();
}

void frmProduct_Request_Maintenance::reset_consumption() {
  if (Session().DatabaseUpper() == kQuenda)
    optConsumo_Nao.SetValue(true);
  else
    optConsumo_Ambos.SetValue(true);
}

void frmProduct_Request_Maintenance::fill_order_types() {
  cboTipoPedido.Clear();
  ui::add_keyed(cboTipoPedido, "<TODOS>", "");
  ui::add_keyed(cboTipoPedido, "<SEM TIPO DEFINIDO>", "");
  cboTipoPedido.SetListIndex(0);
  for (const bb::KeyedText& type : bb::order_types(Session().Connection()))
    ui::add_keyed(cboTipoPedido, type.text, type.key);
}

bb::BrowseFilter frmProduct_Request_Maintenance::Montar_Filtro() const {
  bb::BrowseFilter f;
  // With a single branch the list holds "<TODOS>" and it: no branch condition.
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    f.site = mod_Shared::BranchCodeOf(cboFilial);
  for (int i = 0; i < perFornecedor.ListCount(); ++i)
    f.suppliers.push_back(perFornecedor.GetPkey(i));
  if (!vb::Trim(perProduto.Description()).empty()) f.product = vb::Trim(perProduto.Key());
  f.for_stock = ticked(chkObs_Estoque);
  f.for_sale = ticked(chkObs_Venda);
  f.internal_use = ticked(chkObs_UsoInterno);
  f.served_request = txtSC_Atendido.Text();
  f.quotation_id = static_cast<long>(txtID_Cotacao.Value());
  f.by_delivery = optEntrega.Value();
  if (dtrPeriodo.StartDate()) {
    f.from = dtrPeriodo.StartDate();
    f.to = dtrPeriodo.EndDate() ? dtrPeriodo.EndDate() : dtrPeriodo.StartDate();
  }
  if (dtrPeriodo_Criacao.StartDate()) {
    f.created_from = dtrPeriodo_Criacao.StartDate();
    f.created_to = dtrPeriodo_Criacao.EndDate() ? dtrPeriodo_Criacao.EndDate()
                                                : dtrPeriodo_Criacao.StartDate();
  }
  f.number = txtNumeroPedido.Text();
  f.partial = ticked(chkParcial);
  f.delivered = ticked(chkTotalEntregue);
  f.pending = ticked(chkTotalPendente);
  f.national = ticked(chkOrigem_Nacional);
  f.imported = ticked(chkOrigen_Importado);
  f.served_document = txtDoc_Requisitante.Text();
  if (optConfirmacao_Confirmados.Value()) f.confirmed = 1;
  if (optConfirmacao_NaoConfirmados.Value()) f.confirmed = 0;
  f.inbound_document = txtNota_Entrada.Text();
  f.awaiting = ticked(chkAprovacao_Aguardando);
  f.approved = ticked(chkAprovacao_Sim);
  f.rejected = ticked(chkAprovacao_Nao);
  if (optConsumo_Sim.Value()) f.own_use = 1;
  if (optConsumo_Nao.Value()) f.own_use = 0;
  f.description = txtProd_Desc.Text();
  if (cboTipoPedido.ListIndex() == 1) f.order_type = 0;
  if (cboTipoPedido.ListIndex() > 1) {
    f.order_type = 1;
    f.order_type_id = ui::selected_key(cboTipoPedido);
  }
  return f;
}

void frmProduct_Request_Maintenance::cmdRefreshGrid_Click() { RefreshGrid(); }

void frmProduct_Request_Maintenance::RefreshGrid() {
  try {
    if (tabPedido.Tab() == 1)
      Carregar_Grid_Analitico();
    else
      Carregar_Grid_Sintetico();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmProduct_Request_Maintenance.RefreshGrid()");
  }
  if (!tabPedido.Visible()) cmdMaisFiltros_Click();
  Habilitar_Botoes();
}

void frmProduct_Request_Maintenance::cmdMaisFiltros_Click() {
  const bool to_filters = cmdMaisFiltros.Caption().ends_with(">>");
  tabPedido.SetVisible(!to_filters);
  fraMaisFiltros.SetVisible(to_filters);
  cmdMaisFiltros.SetCaption(to_filters ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

void frmProduct_Request_Maintenance::cmdLimpar_Click() {
  perFornecedor.RemoveAll();
  dtrPeriodo.SetStartDate(vb::Date());
  dtrPeriodo.SetEndDate(vb::Date());
  dtrPeriodo_Criacao.SetEndDate(vb::Date());
  dtrPeriodo_Criacao.SetStartDate(std::nullopt);
  perProduto.ClearField();
  for (ui::CheckBox* c :
       {&chkObs_Estoque, &chkObs_Venda, &chkObs_UsoInterno, &chkParcial, &chkTotalEntregue,
        &chkTotalPendente, &chkOrigem_Nacional, &chkOrigen_Importado, &chkAprovacao_Aguardando,
        &chkAprovacao_Sim, &chkAprovacao_Nao})
    c->SetValue(ui::vbUnchecked);
  for (ui::TextBox* t :
       {&txtNumeroPedido, &txtNota_Entrada, &txtDoc_Requisitante, &txtSC_Atendido, &txtProd_Desc})
    t->SetText("");
  txtID_Cotacao.SetValue(0);
  optConfirmacao_Ambos.SetValue(true);
  reset_consumption();
  if (cboTipoPedido.ListCount() > 0) cboTipoPedido.SetListIndex(0);
}

// Full screen: the grids take the place of the filter panel, and back again.
void frmProduct_Request_Maintenance::cmdTelaCheia_Click() {
  full_screen_ = !full_screen_;
  panToolbar.SetVisible(!full_screen_);
}

void frmProduct_Request_Maintenance::txtNota_Entrada_LostFocus() {
  const std::string typed = vb::Trim(txtNota_Entrada.Text());
  if (!typed.empty()) txtNota_Entrada.SetText(Voq_Proc::ZeroFill(typed, 10));
}

void frmProduct_Request_Maintenance::perFornecedor_Search(std::string& key, bool& found, int mode) {
  resolve_supplier(perFornecedor, key, found, mode);
}

void frmProduct_Request_Maintenance::perProduto_Search(std::string& key, bool& found, int mode) {
  resolve_product(perProduto, key, found, mode);
}

bb::CriticalityLabels frmProduct_Request_Maintenance::criticality_labels() const {
  return bb::criticality_labels_of_settings();
}

}  // namespace purchasing
