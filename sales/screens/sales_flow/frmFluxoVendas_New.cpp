/*
 * Builds the sales flow screen: names and captions its controls, nests them into panels and tab
 * pages, and ties their events to the form's methods. The two document folders share one Folder
 * struct and one set of handlers, told apart by 0 for budgets and 1 for orders; the goals folder
 * has controls and handlers of its own. Both folders are members, so they are complete before the
 * form's constructor body runs. That body sets captions, image keys and input limits, then places
 * the controls, then attaches the handlers. No rows are read here; the grids stay empty until a
 * handler loads them.
 */
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/user_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_browser_hooks.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "security/rights/Cls_Security.h"

namespace sales {

namespace {

// The colour is stored with red in the lowest byte: 191 is BF, 219 is DB and 255 is FF, which
// gives 0xFFDBBF. Written in the usual web order, red and blue would swap.
constexpr ui::Color kLightBlue = 0xFFDBBF;  // RGB(191, 219, 255)

}  // namespace

// With `i` 0 the budget names are taken, such as tabOrcamento and rptOrcamento_Sint; any other
// value takes the order names. The remaining controls carry the same name in both folders and need
// the index set in the body to differ.
frmFluxoVendas_New::Folder::Folder(frmFluxoVendas_New* f, int i)
    : fraFiltros(f, "fraFiltros", ""),
      txtPedidoCliente(f, "txtPedidoCliente"),
      txtNossoPedido(f, "txtNossoPedido"),
      cboVendedor(f, "cboVendedor"),
      perCustomer(f, "perCustomer"),
      perProduto(f, "perProduto"),
      chkPai_Grade(f, "chkPai_Grade", "Filtrar como item Pai de Grade"),
      opt_Emissao(f, "opt_Emissao", "Emissão"),
      opt_Entrega(f, "opt_Entrega", "Entrega"),
      dtrPeriodo(f, "dtrPeriodo"),
      cboUsuario_Criador(f, "cboUsuario_Criador"),
      cboUsuario_UltAlt(f, "cboUsuario_UltAlt"),
      cboGrupoVendedor(f, "cboGrupoVendedor"),
      fraBotoes(f, "fraBotoes", ""),
      cmdFiltros(f, "cmdFiltros", "&Mais Filtros >>"),
      cmdRefreshGrid(f, "cmdRefreshGrid", "&Atualizar Grid"),
      cmdLimpar(f, "cmdLimpar", "&Limpar Filtros"),
      chkRatear(f, i == 0 ? "chkRatear_Orcamentos" : "chkRatear_Pedidos",
                i == 0 ? "Exibir Orçamentos Compartilhados" : "Exibir Pedidos Compartilhados"),
      chkPreviewMode(f, i == 0 ? "chkPreviewMode" : "chkPreviewMode_Pedido",
                     "Pré-Visualizar CRM Follow-Up"),
      tabSub(f, i == 0 ? "tabOrcamento" : "tabPedido", 3),
      rptSint(f, i == 0 ? "rptOrcamento_Sint" : "rptPedido_Sint"),
      rptAnal(f, i == 0 ? "rptOrcamento_Anal" : "rptPedido_Anal"),
      CommandBars(f, i == 0 ? "CommandBars_Orc" : "CommandBars_Ped") {
  // Covers the controls whose names repeat across the folders, so cboVendedor with index 0 is the
  // budget one and with index 1 the order one. Controls with a name per folder, such as the grids
  // and chkRatear, get no index. A new control with a shared name must join this list. The list
  // type is spelled out because the elements are pointers to different classes.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &fraFiltros, &txtPedidoCliente, &txtNossoPedido, &cboVendedor, &perCustomer, &perProduto,
           &chkPai_Grade, &opt_Emissao, &opt_Entrega, &dtrPeriodo, &cboUsuario_Criador,
           &cboUsuario_UltAlt, &cboGrupoVendedor, &fraBotoes, &cmdFiltros, &cmdRefreshGrid,
           &cmdLimpar})
    c->SetIndex(i);
  tabSub.SetTabCaption(0, "&Sintético");
  tabSub.SetTabCaption(1, "&Analítico");
  // The filter panel stands on a page without a tab, shown in place of the grids.
  tabSub.SetTabCaption(kFilterPage, "Filtros");
  tabSub.SetTabVisible(kFilterPage, false);
  perCustomer.SetCodeWidth(6);
  perProduto.SetCodeWidth(14);
  txtNossoPedido.SetMaxLength(10);
  txtPedidoCliente.SetMaxLength(20);
  // One row at a time: the bar's commands act on a single document, and selected_order_key takes
  // just the first selected row.
  rptSint.SetMultipleSelection(false);
  rptAnal.SetMultipleSelection(false);
}

// The handlers are attached after the captions, limits and placement, so none of those calls can
// reach a handler set in wire.
frmFluxoVendas_New::frmFluxoVendas_New() : ui::Form("frmFluxoVendas_New") {
  set_mdi_child(true);
  SetCaption("Fluxo de Vendas");
  SetBackColor(kLightBlue);
  stdStatus.SetBackColor(kLightBlue);
  stdStatus.AddPanel(1, "", "");
  stdStatus.AddPanel(2, "", "").SetAutoSize(ui::sbrSpring);
  tabFluxo.SetTabCaption(kTabOrcamento, "Orçamentos");
  tabFluxo.SetTabCaption(kTabPedido, "&Pedidos de Venda");
  tabFluxo.SetTabCaption(kTabCRM, "CRM e Consultas");
  static constexpr const char* kPositions[] = {"&Mostrar Todos", "&Empenhados",
                                               "Em &Produção",   "&Liberados Faturamento",
                                               "&Faturados",     "Cancelados"};
  // The tab number is the order position itself: present_order_items receives it, and 3 stands for
  // "&Liberados Faturamento". Reordering the captions without changing the code that reads the
  // number would put rows under the wrong heading. The bound 6 must match both this array and the
  // tab count given to tabPosicaoPedidos in the class.
  for (int i = 0; i < 6; ++i) tabPosicaoPedidos.SetTabCaption(i, kPositions[i]);
  tabPosicaoOrcamentos.SetTabCaption(0, "&Mostrar Todos");
  tabPosicaoOrcamentos.SetTabCaption(1, "Aguardando Aprovação");
  tabPosicaoOrcamentos.SetTabCaption(2, "Aprovados");
  // These nine keys correspond to the nine fields of FlowIcons, which holds the position of each
  // in this list. A key renamed here alone would no longer match its icon.
  for (const char* key : {"CRM", "FINANCEIRO", "VERDE", "AMARELO", "VERMELHO", "PC",
                          "Nao_Confirmado", "Confirmado", "Check"})
    imgColumn.Add(-1, key);
  // Each command bar has an image list of its own, so keys such as "Novo" and "Detalhes" can
  // repeat from one list to the next.
  for (const char* key :
       {"Novo", "Detalhes", "Excluir", "Sair", "Imprimir", "Pedido", "Posicao", "CRM", "AVANCADO"})
    imgList_ToolBar_Orc.Add(-1, key);
  for (const char* key : {"Novo", "Detalhes", "Excluir", "Cancelar", "Sair", "Imprimir",
                          "Etiquetas", "Tipo", "Almoxarifado", "Nota_Fiscal", "OP", "Liberar",
                          "Cancelar_Liberacao", "Faturar", "GERAR_PC", "GERAR_FINANCEIRO", "CRM"})
    imgList_ToolBar_Ped.Add(-1, key);
  for (const char* key : {"Novo", "Detalhes", "Excluir", "Kardex", "NF", "PEDIDO", "Sair"})
    imgList_ToolBar_CRM.Add(-1, key);
  for (ui::TabControl* t : {&tabFiltros_Orc, &tabFiltros_Ped}) {
    t->SetTabCaption(0, "Filtros Principais");
    t->SetTabCaption(1, "Outros Filtros");
  }
  txtORC_Descricao_Tecnica.SetMaxLength(30);
  txtPV_Descricao_Tecnica.SetMaxLength(30);
  txtPedido_Inicial.SetMaxLength(10);
  txtPedido_Final.SetMaxLength(10);
  perFamily.SetCodeWidth(8);
  perFabricante.SetCodeWidth(6);
  perCustomer_Meta.SetCodeWidth(6);
  perBeneficiario.SetCodeWidth(6);
  lay_out();
  wire();
  wire_tools();
}

// Called once per document folder, after its filter panel is filled. `page` is the page of
// tabFluxo and also picks the position tabs: 1 takes the order ones, anything else the budget
// ones, so the goals page must not be passed here.
void frmFluxoVendas_New::lay_out_folder(Folder& f, int page) {
  ui::Placement(f.fraBotoes).row().field(f.cmdFiltros).field(f.cmdRefreshGrid).field(f.cmdLimpar);
  // Page 0 is synthetic and page 1 analytic, the same numbering that tools_of and the grid tool
  // handlers take as `page`.
  ui::Placement(f.tabSub, 0).wide(f.rptSint);
  ui::Placement(f.tabSub, 1).wide(f.rptAnal);
  ui::Placement(f.tabSub, kFilterPage).wide(f.fraFiltros);
  ui::Placement p(tabFluxo, page);
  p.wide(f.CommandBars);
  p.row().field(f.chkRatear).field(f.chkPreviewMode).field(f.fraBotoes);
  p.wide(page == kTabPedido ? tabPosicaoPedidos : tabPosicaoOrcamentos);
  p.wide(f.tabSub);
}

// Works from the inside out, filling each container before it is placed in the next. The customer
// field of a budget, for example, goes into fraFiltros_Orc_2, then fraColunas_Orc, page 0 of
// tabFiltros_Orc, orc.fraFiltros, page 2 of orc.tabSub and finally page 0 of tabFluxo.
void frmFluxoVendas_New::lay_out() {
  ui::Placement(panLabel_Filial).row().field("Filial Atual:", cboFilial);
  ui::Placement(fraRevisao_Orc)
      .field(optRevisao_Todos)
      .field(optRevisao_Revisados)
      .field(optRevisao_UltimaRevisao)
      .field(optRevisao_PrimeiraRevisao);
  ui::Placement(fraImpresso_Orc)
      .field(optImpresso_Todos)
      .field(optImpresso_Sim)
      .field(optImpresso_Nao);
  ui::Placement(fraPeriodo_Orc)
      .row()
      .field(orc.opt_Emissao)
      .field(orc.opt_Entrega)
      .field(orc.dtrPeriodo);
  // Mixes fields of the Folder struct with ones that only budgets have, such as
  // cboPosition_Orcamento. The panels of the two folders therefore differ and are laid out here,
  // not in lay_out_folder.
  ui::Placement(fraFiltros_Orc_1)
      .field("Pedido do Cliente", orc.txtPedidoCliente)
      .field("Nosso Orçamento", orc.txtNossoPedido)
      .field("Vendedor", orc.cboVendedor)
      .field("Posição", cboPosition_Orcamento)
      .field("Grupo de Vendedor", orc.cboGrupoVendedor);
  ui::Placement(fraFiltros_Orc_2)
      .field("Cliente", orc.perCustomer)
      .field("Produto Específico", orc.perProduto)
      .field(orc.chkPai_Grade)
      .field("Descrição Técnica Parcial", txtORC_Descricao_Tecnica)
      .field("CRM: Data da Próxima Ação", dtrPeriodo_Acao);
  ui::Placement(fraColunas_Orc).row().field(fraFiltros_Orc_1).field(fraFiltros_Orc_2);
  ui::Placement(fraLinha_Orc_1)

      .row()
      .field("Orçamentos que tenham sido criados por:", orc.cboUsuario_Criador)
      .field("Orçamentos com última alteração feita por:", orc.cboUsuario_UltAlt);
  ui::Placement(fraLinha_Orc_3).row().field(fraRevisao_Orc).field(fraImpresso_Orc);
  ui::Placement(tabFiltros_Orc, 0).wide(fraColunas_Orc);
  ui::Placement(tabFiltros_Orc, 1).wide(fraLinha_Orc_1).wide(fraPeriodo_Orc).wide(fraLinha_Orc_3);
  ui::Placement(orc.fraFiltros).wide(tabFiltros_Orc);
  ui::Placement(fraFamilia_Ped)
      .row()
      .field(optFam1)
      .field(optFam2)
      .field(optFam3)
      .done()
      .wide(perFamily);
  ui::Placement(fraPeriodo_Ped)
      .row()
      .field(ped.opt_Emissao)
      .field(ped.opt_Entrega)
      .field(ped.dtrPeriodo);
  ui::Placement(fraFiltros_Ped_1)
      .field("Tipo de Movimento:", cboMovimentType)
      .field("Vendedor", ped.cboVendedor)
      .field("Nosso Pedido", ped.txtNossoPedido)
      .field("Pedido do Cliente", ped.txtPedidoCliente)
      .field("Tipo de Pedido", cboTipoPedido)
      .field("Ramo de Atividade", cboRamo);
  ui::Placement(fraFiltros_Ped_2)
      .field("Cliente", ped.perCustomer)
      .field("Produto Específico", ped.perProduto)
      .field(ped.chkPai_Grade)
      .field("Descrição Técnica Parcial", txtPV_Descricao_Tecnica)
      .field("Grupo de Vendedor", ped.cboGrupoVendedor)
      .row()
      .field("Intervalo de Pedido", txtPedido_Inicial)
      .field("Até:", txtPedido_Final);
  ui::Placement(fraColunas_Ped).row().field(fraFiltros_Ped_1).field(fraFiltros_Ped_2);
  ui::Placement(fraLinha_Ped_1)

      .row()
      .field("Pedidos que tenham sido criados por:", ped.cboUsuario_Criador)
      .field("Pedidos com última alteração feita por:", ped.cboUsuario_UltAlt);
  ui::Placement(fraLinha_Ped_2)
      .row()
      .field("Pedidos Administrados por:", cboAdm)
      .field("Data de Criação", dtrPeriodo_Criacao);
  ui::Placement(tabFiltros_Ped, 0).wide(fraColunas_Ped);
  ui::Placement(tabFiltros_Ped, 1)
      .wide(fraLinha_Ped_1)
      .wide(fraLinha_Ped_2)
      .wide(fraPeriodo_Ped)
      .wide(fraFamilia_Ped);
  ui::Placement(ped.fraFiltros).wide(tabFiltros_Ped);
  lay_out_folder(orc, kTabOrcamento);
  lay_out_folder(ped, kTabPedido);
  ui::Placement(fraBotoes_Meta)
      .row()
      .field(cmdRefreshGrid_Meta)
      .field(cmdLimpar_Meta)
      .field(cmdFiltros_Meta);
  ui::Placement(fraMeta)
      .row()
      .field("Tipo de Análise", cboMeta_Consulta)
      .field("Layout de Apresentação", cboApresentacao)
      .done()
      .row()
      .field("Vendedor Analisado", cboVendedor_Meta)
      .field("Custo Utilizado", cboCusto)
      .done()
      .row()
      .field("Período", cboAno)
      .field(dtrPeriodo_Meta)
      .done()
      .field(chkCliente_Com_Meta)
      .wide(fraBotoes_Meta);
  ui::Placement(fraMaisFiltros_Meta)
      .field("Fabricante (Marca) Específico", perFabricante)
      .field("Cliente", perCustomer_Meta)
      .field("Beneficiário (Sistema de Pontuação por Vendas)", perBeneficiario)
      .field("Ramo de Atividade", cboRamo_CRM);
  // This page has no inner tab control: the grid and the extra filters stand on it directly, so
  // the filters are shown or hidden as a frame instead of by changing page.
  ui::Placement crm(tabFluxo, kTabCRM);
  crm.wide(CommandBars_CRM);
  crm.wide(fraMeta);
  crm.wide(rptMeta);
  crm.wide(fraMaisFiltros_Meta);
  fraMaisFiltros_Meta.SetVisible(false);
  ui::Placement form(*this);
  form.wide(panLabel_Filial);
  form.wide(tabFluxo);
  form.wide(stdStatus);
}

void frmFluxoVendas_New::wire() {
  for (Folder* f : {&orc, &ped}) {
    // Copied into each handler, since the loop variable is gone by the time a button is clicked.
    // The number is the same as the folder's control index.
    const int i = f == &orc ? 0 : 1;
    f->cmdRefreshGrid.Click = [this, i] { cmdRefreshGrid_Click(i); };
    f->cmdLimpar.Click = [this, i] { cmdLimpar_Click(i); };
    f->cmdFiltros.Click = [this, i] { cmdFiltros_Click(i); };
    // Affects the synthetic grid alone; the analytic one has no preview switch. No reload is
    // requested, only the way the rows are drawn changes.
    f->chkPreviewMode.Click = [f] { f->rptSint.SetPreviewMode(f->chkPreviewMode.Value() != 0); };
  }
  orc.tabSub.TabClick = [this](int previous) { tabOrcamento_Click(previous); };
  ped.tabSub.TabClick = [this](int previous) { tabPedido_Click(previous); };
  tabFluxo.TabClick = [this](int previous) { tabFluxo_Click(previous); };
  // A double click on a row's item opens its document; a new selection sets the bar again.
  for (Folder* f : {&orc, &ped}) {
    // The handlers below keep this pointer by value. It points into the form, which also owns the
    // grids holding the handlers.
    ui::CommandBars* bars = &f->CommandBars;
    for (ui::ReportControl* g : {&f->rptSint, &f->rptAnal}) {
      g->SelectionChanged = [this] { Aplicar_Permissoes(); };
      g->RowDblClick = [bars](ui::ReportRow&, ui::ReportRecordItem* item) {
        if (item == nullptr) return;
        // Goes through the bar's own Execute handler, so a double click takes the same path as
        // choosing the entry. Execute is assigned further down but looked up only at the double
        // click, so the order of assignment does not matter. When the bar has no such entry,
        // nothing happens.
        if (ui::CommandBarControl* details = bars->FindControl(0, 20)) bars->Execute(*details);
      };
    }
  }
  // The goals grid refreshes only its own bar, whose entries depend on the keys of the selected
  // row, and gets no double click handler here.
  rptMeta.SelectionChanged = [this] { Atualizar_Comandos_CRM(); };
  orc.CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Orc_Execute(c); };
  ped.CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Ped_Execute(c); };
  CommandBars_CRM.Execute = [this](ui::CommandBarControl& c) { CommandBars_CRM_Execute(c); };
  cboMeta_Consulta.Click = [this] { cboMeta_Consulta_Click(); };
  cboApresentacao.Click = [this] { cboApresentacao_Click(); };
  cboCusto.Click = [this] { cboCusto_Click(); };
  cmdRefreshGrid_Meta.Click = [this] { cmdRefreshGrid_Meta_Click(); };
  cmdFiltros_Meta.Click = [this] { cmdFiltros_Meta_Click(); };
  cmdLimpar_Meta.Click = [this] { cmdLimpar_Meta_Click(); };
}

// Only shows the message and returns nothing, so the caller has to stop the command itself.
void frmFluxoVendas_New::unavailable(const std::string& caption) {
  ui::MsgBox(registers::customer_browser::unavailable_text(caption), ui::vbInformation,
             core::kAppTitle);
}

}  // namespace sales
