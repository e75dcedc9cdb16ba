// The three command bars: the budget bar's generation and approval run the budget commands;
// the other entries belong to the screen's order and CRM actions, which come later and say so.
#include <algorithm>

#include "platform/ui/constants.h"
#include "sales/budgets/budget_flow.h"
#include "sales/sales_flow/flow_grids.h"
#include "sales/sales_flow/frmFluxoVendas_New.h"

namespace sales {

namespace {

struct Entry {
  int id;
  const char* caption;
  const char* command;
  int type;
  const char* picture;
  bool group;
  int parent;  // the id of the pop-up holding it; 0 at the top
};

constexpr Entry kBudgetBar[] = {
    {10, "Novo Orçamento", "Novo", ui::xtpControlButton, "Novo", false, 0},
    {20, "Detalhar Orçamento", "Detalhes", ui::xtpControlButton, "Detalhes", false, 0},
    {30, "Excluir Orçamento", "Excluir", ui::xtpControlButton, "Excluir", false, 0},
    {40, "Imprimir Orçamento", "Imprimir", ui::xtpControlSplitButtonPopup, "Imprimir", false, 0},
    {50, "Alterar Posição", "Posicao", ui::xtpControlButton, "Posicao", true, 0},
    {60, "Gerar Pedido", "Empenho", ui::xtpControlButton, "Pedido", false, 0},
    {65, "Opções Avançadas", "", ui::xtpControlButtonPopup, "AVANCADO", false, 0},
    {665, "Centro de Informações do Orçamento", "Central_Info_Orcamento", ui::xtpControlButton, "",
     false, 65},
    {66, "Alterar o Cliente", "Alterar_Cliente", ui::xtpControlButton, "", false, 65},
    {67, "Alterar a Filial", "Alterar_Filial", ui::xtpControlButton, "", false, 65},
    {68, "Aprovar Orçamento", "Aprovacao_Orc", ui::xtpControlButton, "", false, 65},
    {69, "Confirmar Aceite", "Confirmar_Envio", ui::xtpControlButton, "", false, 65},
    {70, "Evento CRM e Follow-Up", "CRM", ui::xtpControlSplitButtonPopup, "CRM", true, 0},
    {80, "Sair", "Sair", ui::xtpControlButton, "Sair", true, 0}};

constexpr Entry kOrderBar[] = {
    {10, "Novo Pedido", "Novo", ui::xtpControlButton, "Novo", false, 0},
    {20, "Detalhar Pedido", "Detalhes", ui::xtpControlButton, "Detalhes", false, 0},
    {30, "Excluir Pedido", "Excluir", ui::xtpControlButton, "Excluir", false, 0},
    {35, "Cancelar Pedido", "Cancelar", ui::xtpControlButton, "Cancelar", false, 0},
    {40, "Imprimir Pedido", "Imprimir", ui::xtpControlSplitButtonPopup, "Imprimir", false, 0},
    {50, "Imprimir Etiquetas", "Etiquetas", ui::xtpControlButton, "Etiquetas", true, 0},
    {60, "Posições do Pedido", "Tipo_Pedido", ui::xtpControlButtonPopup, "Tipo", false, 0},
    {65, "Opções Avançadas", "Almoxarifado", ui::xtpControlButtonPopup, "Almoxarifado", false, 0},
    {75, "Notas Emitidas", "Nota_Fiscal", ui::xtpControlButton, "Nota_Fiscal", true, 0},
    {80, "OP's Emitidas", "OP", ui::xtpControlButton, "OP", false, 0},
    {85, "Liberar Faturamento", "Faturamento", ui::xtpControlButton, "Liberar", true, 0},
    {95, "Cancelar Liberação", "Canc_Liberacao", ui::xtpControlButton, "Cancelar_Liberacao", false,
     0},
    {90, "Faturamento Direto", "Faturamento_Direto", ui::xtpControlButton, "Faturar", false, 0},
    {100, "Gerar Pedido Compra", "GERAR_PC", ui::xtpControlButton, "GERAR_PC", true, 0},
    {105, "Gerar Financeiro", "GERAR_FINANCEIRO", ui::xtpControlButton, "GERAR_FINANCEIRO", false,
     0},
    {110, "Evento CRM e Follow-Up", "CRM", ui::xtpControlSplitButtonPopup, "CRM", true, 0},
    {130, "Sair", "Sair", ui::xtpControlButton, "Sair", true, 0}};

constexpr Entry kCrmBar[] = {
    {10, "Detalhar Produto", "Detalhes_Produto", ui::xtpControlButton, "Detalhes", false, 0},
    {20, "Detalhar Cliente", "Detalhes_Cliente", ui::xtpControlButton, "Detalhes", false, 0},
    {90, "Sair", "Sair", ui::xtpControlButton, "Sair", true, 0}};

template <std::size_t N>
void build(ui::CommandBars& bars, ui::ImageList& images, const char* title,
           const Entry (&entries)[N], std::initializer_list<int> new_lines = {}) {
  bars.DeleteAll();
  bars.SetIcons(&images);
  const auto add_bar = [&](const std::string& caption) -> ui::CommandBar& {
    ui::CommandBar& bar = bars.Add(caption, ui::xtpBarTop);
    bar.SetIconSize(32, 32);
    bar.SetShowTextBelowIcons(true);
    return bar;
  };
  ui::CommandBar* bar = &add_bar(title);
  ui::CommandBarControl* popup = nullptr;
  for (const Entry& e : entries) {
    if (e.parent == 0 && std::find(new_lines.begin(), new_lines.end(), e.id) != new_lines.end())
      bar = &add_bar(std::string(title) + " - " + std::to_string(bars.Count() + 1));
    ui::CommandBarControls& list =
        e.parent == 0 || popup == nullptr ? bar->Controls() : popup->Controls();
    ui::CommandBarControl& control = list.Add(e.type, e.id, e.caption);
    control.SetParameter(e.command);
    control.SetBeginGroup(e.group);
    if (e.parent != 0) continue;
    popup = &control;
    control.SetStyle(ui::xtpButtonIconAndCaption);
    control.SetIconId(images.IndexOf(e.picture));
  }
}

}  // namespace

void frmFluxoVendas_New::Montar_Menus() {
  build(orc.CommandBars, imgList_ToolBar_Orc, "Orçamentos", kBudgetBar, {70});
  // The longer bars stand on more lines, so they fit the window.
  build(ped.CommandBars, imgList_ToolBar_Ped, "Pedidos de Venda", kOrderBar, {60, 100});
  build(CommandBars_CRM, imgList_ToolBar_CRM, "CRM e Consultas", kCrmBar);
}

void frmFluxoVendas_New::CommandBars_Orc_Execute(ui::CommandBarControl& control) {
  const std::string command = control.Parameter();
  if (command == "Sair") {
    Unload();
    return;
  }
  // Every other command of the budget bar is the budget object's, on the selected budget (none
  // for "Novo" and the commands that need no budget).
  std::string key;
  ui::ReportControl& grid = orc.rptSint;
  if (grid.SelectedRows().Count() > 0 && grid.SelectedRows().Row(0).Record() != nullptr)
    key = grid.SelectedRows().Row(0).Record()->Item(flow::kBudKey).Value().text_or_empty();
  BudgetFlow budgets;
  budgets.OrderCreated = [this](const std::string& order) { Carregar_Pedidos(order); };
  budgets.BudgetChanged = [this](const std::string& budget) { Carregar_Orcamentos(budget); };
  budgets.RefreshGrid = [this] { RefreshGrid(); };
  budgets.RemoveSelectedBudget = [this] { Carregar_Orcamentos(); };
  budgets.Close = [this] { Unload(); };
  if (key.empty())
    budgets.CommandBars_Orc_Execute(command, BudgetSelection{});
  else
    budgets.CommandBars_Orc_Execute(command, key);
}

void frmFluxoVendas_New::CommandBars_Ped_Execute(ui::CommandBarControl& control) {
  if (control.Parameter() == "Sair") {
    Unload();
    return;
  }
  unavailable(control.Caption());
}

void frmFluxoVendas_New::CommandBars_CRM_Execute(ui::CommandBarControl& control) {
  if (control.Parameter() == "Sair") {
    Unload();
    return;
  }
  unavailable(control.Caption());
}

}  // namespace sales
