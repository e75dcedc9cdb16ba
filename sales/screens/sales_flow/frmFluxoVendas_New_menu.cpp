// The three command bars, built once per opening: their entries by the settings, the report
// list and the installation; the budget bar runs the budget object's commands on the selected
// budget.
#include <algorithm>
#include <vector>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"
#include "sales/budgets/budget_scope_form.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/screens/budgets/budget_flow.h"
#include "sales/screens/deliveries/delivery_entries.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"

namespace sales {

namespace actions = flow::actions;

namespace {

// Describes the budget, order and CRM command bars as tables of entries and turns those tables
// into controls, then carries out the budget bar's commands. Each Montar_Menu method collects its
// entries, adjusts them by database, customization and report rows, and passes them to build,
// which stores the command text as the control's parameter. CommandBars_Orc_Execute reads that
// parameter back and hands it to a BudgetFlow with the selected budget's key. The order of the
// entries matters, since a pop-up's children must directly follow it, and the screen's loaders are
// reached again through the callbacks set on the BudgetFlow.
struct Entry {
  int id;
  std::string caption;
  std::string command;
  int type = ui::xtpControlButton;
  std::string picture;  // top-level entries only
  bool group = false;
  int parent = 0;  // the id of the pop-up holding it; 0 at the top
  bool hidden = false;
};

constexpr int kButton = ui::xtpControlButton, kPopup = ui::xtpControlButtonPopup,
              kSplit = ui::xtpControlSplitButtonPopup;

// The bar's entries in order; a pop-up's entries follow it. `new_lines` are the top-level
// ids that begin another line of the bar, so the longer bars fit the window.
void build(ui::CommandBars& bars, ui::ImageList& images, const std::string& title,
           const std::vector<Entry>& entries, std::initializer_list<int> new_lines = {}) {
  // Emptying the bars first lets the same bars be built again without doubled entries.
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
    // Only top-level entries can start a line. A report entry's id may equal one in new_lines, as
    // the order bar's 19th report row gets 41 + 19 = 60, and must not break the bar. The caption
    // takes the next number, so the second bar is "Pedido - 2".
    if (e.parent == 0 && std::find(new_lines.begin(), new_lines.end(), e.id) != new_lines.end())
      bar = &add_bar(title + " - " + std::to_string(bars.Count() + 1));
    // The parent id is only tested for zero and never looked up: a child goes into the latest
    // top-level entry. An entry with parent 65 placed after entry 70 would therefore land in the
    // menu of 70.
    ui::CommandBarControls& list =
        e.parent == 0 || popup == nullptr ? bar->Controls() : popup->Controls();
    ui::CommandBarControl& control = list.Add(e.type, e.id, e.caption);
    // The command travels in the parameter, and CommandBars_Orc_Execute acts on this text and not
    // on the id.
    control.SetParameter(e.command);
    control.SetBeginGroup(e.group);
    control.SetVisible(!e.hidden);
    // Children stop here. A top-level entry becomes the holder of those that follow, and it alone
    // gets a style and an icon.
    if (e.parent != 0) continue;
    popup = &control;
    control.SetStyle(ui::xtpButtonIconAndCaption);
    control.SetIconId(images.IndexOf(e.picture));
  }
}

// A value of nothing but spaces counts as unset and gives the fallback; other values come back
// trimmed.
std::string setting_or(const char* key, const char* fallback) {
  const std::string value = vb::Trim(Marn_Generic::GetSetting(key));
  return value.empty() ? fallback : value;
}

// The sub-menu of a pop-up: the entry whose id is `id` among the bar's top-level entries.
ui::CommandBarControl* top_level(ui::CommandBars& bars, int id) {
  // Bars and controls are counted from 1. All bars are searched because build may have spread the
  // entries over several lines; children inside pop-ups are not looked at, and an id not found
  // gives null.
  for (int b = 1; b <= bars.Count(); ++b) {
    ui::CommandBarControls& list = bars.Item(b).Controls();
    for (int i = 1; i <= list.Count(); ++i)
      if (list.Item(i).Id() == id) return &list.Item(i);
  }
  return nullptr;
}

}  // namespace

void frmFluxoVendas_New::Montar_Menus() {
  Montar_Menu_Orcamento();
  Montar_Menu_Pedido();
  // The renaming below needs the budget bar to exist already. Model n has id 40 + n, so only 41
  // and 42 are touched; report rows start at 43. A blank name keeps the caption given when the bar
  // was built.
  Montar_Menu_CRM();
  // The print models' own names, when set, name the budget print entries.
  if (ui::CommandBarControl* print = top_level(orc.CommandBars, 40)) {
    for (int n = 1; n <= 2; ++n) {
      const std::string name =
          vb::Trim(Marn_Generic::GetSetting("SEBU_REPORT_NAME_MODEL_" + std::to_string(n)));
      if (name.empty()) continue;
      for (int i = 1; i <= print->Controls().Count(); ++i)
        if (print->Controls().Item(i).Id() == 40 + n) print->Controls().Item(i).SetCaption(name);
    }
  }
}

void frmFluxoVendas_New::Montar_Menu_Orcamento() {
  const std::string database = Session().DatabaseUpper();
  const std::string custom = vb::UCase(vb::Trim(Session().CustomizationId));
  // For this database the two model entries are still created but hidden, so the report rows keep
  // the same ids.
  const bool brunholt = database == "BRUNHOLT";
  std::vector<Entry> e = {{10, "Novo Orçamento", "Novo", kButton, "Novo"},
                          {20, "Detalhar Orçamento", "Detalhes", kButton, "Detalhes"},
                          {30, "Excluir Orçamento", "Excluir", kButton, "Excluir"},
                          {40, "Imprimir Orçamento", "Imprimir", kSplit, "Imprimir"},
                          {41, setting_or("SEBU_RPT_MODELO1_NOME", "Modelo 1"), "Modelo_1", kButton,
                           "", false, 40, brunholt},
                          {42, setting_or("SEBU_RPT_MODELO2_NOME", "Modelo 2"), "Modelo_2", kButton,
                           "", false, 40, brunholt}};
  // Only budget reports advance the counter, so the first gets id 43, right after the two models,
  // and the next 44. The first also begins a group, which sets the reports apart from the models.
  // The row's file is the command.
  int position = 0;
  for (const actions::ReportRow& r : actions::report_rows(Name())) {
    if (r.kind != "ORÇAMENTO") continue;
    ++position;
    e.push_back({42 + position, r.caption, r.file, kButton, "", position == 1, 40});
  }
  // Id 1040 is used here and in the next case, but the two can never both apply, because custom
  // holds one value.
  if (custom == "RUVO") {
    e.push_back({1040,
                 "Enviar " + vb::Trim(Marn_Generic::GetSetting("SEBU_REPORT_NAME_MODEL_1")) +
                     " e " + vb::Trim(Marn_Generic::GetSetting("SEBU_REPORT_NAME_MODEL_2")) +
                     " para E-Mail",
                 "RUVO_Enviar_Email_Modelo_1_e_2", kButton, "", true, 40});
  }
  if (custom == "QVR")
    e.push_back({1040, "Gerar Proposta Técnica completa", "QVR_Proposta_Tecnica_Completa", kButton,
                 "", true, 40});
  e.push_back({50, "Alterar Posição", "Posicao", kButton, "Posicao", true});
  e.push_back({60, "Gerar Pedido", "Empenho", kButton, "Pedido"});
  // This pop-up has no command of its own. The entries with parent 65 must stay directly below it,
  // before entry 70 is added.
  e.push_back({65, "Opções Avançadas", "", kPopup, "AVANCADO"});
  e.push_back({665, "Centro de Informações do Orçamento", "Central_Info_Orcamento", kButton, "",
               false, 65});
  e.push_back({66, "Alterar o Cliente", "Alterar_Cliente", kButton, "", false, 65});
  e.push_back({67, "Alterar a Filial", "Alterar_Filial", kButton, "", false, 65});
  if (vb::Trim(Session().CustomizationId) == "RUVO")
    e.push_back(
        {71, "Alterar Data de Solicitação", "Alterar_Data_Solicitacao", kButton, "", false, 65});
  e.push_back({68, "Aprovar Orçamento", "Aprovacao_Orc", kButton, "", false, 65});
  e.push_back({69, "Confirmar Aceite", "Confirmar_Envio", kButton, "", false, 65});
  e.push_back({565, "Separação por Ambientes", "Ambientes", kButton, "", false, 65});
  if (database == "RUVO") e.push_back({566, "Requisitos API", "RUVO_API", kButton, "", false, 65});
  e.push_back({70, "Evento CRM e Follow-Up", "CRM", kSplit, "CRM", true});
  e.push_back({71, "Novo Evento Livre", "CRM_LIVRE", kButton, "", false, 70});
  e.push_back({80, "Sair", "Sair", kButton, "Sair", true});
  // Entry 70 begins a second line, so the CRM pop-up and "Sair" sit there and the rest stay on the
  // first.
  build(orc.CommandBars, imgList_ToolBar_Orc, "Orçamento", e, {70});
}

void frmFluxoVendas_New::Montar_Menu_Pedido() {
  const std::string database = Session().DatabaseUpper();
  const std::string custom = vb::UCase(vb::Trim(Session().CustomizationId));
  std::vector<Entry> e = {
      {10, "Novo Pedido", "Novo", kButton, "Novo"},
      {20, "Detalhar Pedido", "Detalhes", kButton, "Detalhes"},
      {30, "Excluir Pedido", "Excluir", kButton, "Excluir"},
      {35, "Cancelar Pedido", "Cancelar", kButton, "Cancelar"},
      {40, "Imprimir Pedido", "Imprimir", kSplit, "Imprimir"},
      {41, database == "TROSKANE" ? "Saldo de Pedido" : "Pedido de Separação e Conferência",
       "PrintSeparacao", kButton, "", false, 40}};
  // Report ids count every row of the screen, the budgets' included.
  int position = 0;
  // The counter moves before the kind is tested. If the first row is a budget report and the
  // second an order report, the order's entry gets 41 + 2 = 43, not 42.
  for (const actions::ReportRow& r : actions::report_rows(Name())) {
    ++position;
    if (vb::UCase(r.kind) == "PEDIDO DE VENDA")
      e.push_back({41 + position, r.caption, r.file, kButton, "", false, 40});
  }
  e.push_back({50, "Imprimir Etiquetas", "Etiquetas", kButton, "Etiquetas", true});
  e.push_back({60, "Posições do Pedido", "Tipo_Pedido", kPopup, "Tipo"});
  e.push_back({61, "Alterar Tipo de Pedido", "Tipo_Pedido", kButton, "", false, 60});
  e.push_back({62, "Alterar Posição do Pedido", "Posicao_Pedido", kButton, "", false, 60});
  e.push_back({65, "Opções Avançadas", "Almoxarifado", kPopup, "Almoxarifado"});
  // These entries all share the pop-up's id 65, so only the command text tells them apart.
  const std::pair<const char*, const char*> advanced[] = {
      {"Pedido de Devolução", "Devolucao_Pedido"},
      {"Alterar Almoxarifado de Empenho", "Almoxarifado"},
      {"Manutenção de Saldos do Pedido", "Almoxarifado_Saldos"},
      {"Provisão de Lotes", "Pedido_Lotes"},
      {"Check-List - Análise Crítica do Pedido", "Analise_Critica"},
      {"Confirmar Aceite", "Confirmar_Envio"},
      {"Gerar PV Inter Filial", "Gerar_PV_Interfilial"},
      {"Centro de Informações do Pedido", "Central_Info_Pedido"}};
  for (const auto& [caption, command] : advanced)
    e.push_back({65, caption, command, kButton, "", false, 65});
  // The database is tested first: in QUENDA_CAMBUI the service matrix is not added, whatever the
  // customization is.
  if (database == "QUENDA_CAMBUI") {
    e.push_back({65, "Gerar Previsão de Tributos", "Gerar_Tributos", kButton, "", false, 65});
    e.push_back({65, "Enviar para Assinatura Digital", "Enviar_Assinatura_Digital", kButton, "",
                 false, 65});
  } else if (custom == "RUVO") {
    e.push_back({65, "Matriz de Serviços", "RUVO_Matriz_Servicos", kButton, "", false, 65});
  }
  e.push_back({75, "Notas Emitidas", "Nota_Fiscal", kButton, "Nota_Fiscal", true});
  e.push_back({80, "OP's Emitidas", "OP", kButton, "OP"});
  e.push_back({85, "Liberar Faturamento", "Faturamento", kButton, "Liberar", true});
  // The bar follows the order of this list and not the ids, which is why 95 stands before 90.
  e.push_back({95, "Cancelar Liberação", "Canc_Liberacao", kButton, "Cancelar_Liberacao"});
  e.push_back({90, "Faturamento Direto", "Faturamento_Direto", kButton, "Faturar"});
  e.push_back({100, "Gerar Pedido Compra", "GERAR_PC", kButton, "GERAR_PC", true});
  e.push_back({105, "Gerar Financeiro", "GERAR_FINANCEIRO", kButton, "GERAR_FINANCEIRO"});
  e.push_back({110, "Evento CRM e Follow-Up", "CRM", kSplit, "CRM", true});
  e.push_back({120, "Novo Evento Livre", "CRM_LIVRE", kButton, "", false, 110});
  e.push_back({130, "Sair", "Sair", kButton, "Sair", true});
  // Entries 60 and 100 begin new lines, giving three: 10 to 50, then 60 to 90, then 100 to 130.
  build(ped.CommandBars, imgList_ToolBar_Ped, "Pedido", e, {60, 100});
}

// This bar is the same for all installations and stays on one line, as no setting or report row is
// consulted.
void frmFluxoVendas_New::Montar_Menu_CRM() {
  build(CommandBars_CRM, imgList_ToolBar_CRM, "CRM",
        {{10, "Detalhar Produto", "Detalhes_Produto", kButton, "Detalhes"},
         {20, "Detalhar Cliente", "Detalhes_Cliente", kButton, "Detalhes"},
         {30, "Detalhar Nota Fiscal", "Nota_Fiscal", kButton, "NF", true},
         {40, "Ficha Kardex", "Kardex", kButton, "Kardex"},
         {50, "Sair", "Sair", kButton, "Sair", true}});
}

void frmFluxoVendas_New::CommandBars_Orc_Execute(ui::CommandBarControl& control) {
  const std::string command = control.Parameter();
  // The permission test comes before all else, so a refused command does nothing, "Sair" included.
  if (!command_allowed(control)) return;
  if (command == "Sair") {
    Unload();
    return;
  }
  // Every other command of the budget bar is the budget object's, on the selected budget (none
  // for "Novo" and the commands that need no budget).
  std::string key;
  // Any page other than the item page, the filter panel among them, takes the budget from the
  // summary grid's selected row.
  const bool analytic = orc.tabSub.Tab() == 1;
  // The two grids keep the budget's key in different columns. With no row selected, or no value in
  // that column, the key stays empty.
  if (ui::ReportRow* row = selected_row(analytic ? orc.rptAnal : orc.rptSint))
    key = row->Record()
              ->Item(analytic ? flow::kBudItemBudgetKey : flow::kBudKey)
              .Value()
              .text_or_empty();
  // The object lives only for this call, so its callbacks must be set before the command is run at
  // the end.
  BudgetFlow budgets;
  // Loads just the new order into the order summary grid, even while the budget folder is on view.
  budgets.OrderCreated = [this](const std::string& order) { Carregar_Pedidos(order); };
  // Also called when an entry window closes, perhaps after this screen has gone.
  budgets.BudgetChanged = [this, alive = std::weak_ptr<char>(alive_)](const std::string& budget) {
    // The order of the tests matters: loaded() is a member of the screen, so it may be called only
    // once the weak pointer shows that the screen still exists.
    if (!alive.expired() && loaded()) Carregar_Orcamentos(budget);
  };
  budgets.RefreshGrid = [this] { RefreshGrid(); };
  // A conversion's orders, loaded by OrderCreated, are shown on their tab.
  budgets.ShowOrders = [this, alive = std::weak_ptr<char>(alive_)] {
    if (!alive.expired() && loaded()) tabFluxo.SetTab(kTabPedido);
  };
  // A confirmed acceptance shows at once on the budget's summary row.
  budgets.SetAcceptanceIcon = [this](bool accepted) {
    // Only the icon of the row on screen changes and nothing is read again; with no summary row
    // selected this does nothing.
    if (ui::ReportRow* row = selected_row(orc.rptSint)) {
      const flow::FlowIcons icons = flow::FlowIcons::of(imgColumn);
      row->Record()->Item(3).SetIcon(accepted ? icons.confirmed : icons.unconfirmed);
    }
  };
  // The removed budget's row goes by loading the whole list again with no key, under the filters
  // in force.
  budgets.RemoveSelectedBudget = [this] { Carregar_Orcamentos(); };
  budgets.Close = [this] { Unload(); };
  budgets.Aplicar_Permissoes = while_open([this] { Aplicar_Permissoes(); });
  budgets.Verifica_Proxima_Acao = [this] { return Verifica_Proxima_Acao(); };
  budgets.Print_Budget_Model_2 = [this](const std::string& budget) {
    Print_Budget_Model_2(budget);
  };
  budgets.Enviar_Email_Modelos = [this](const std::string& budget) {
    Enviar_Email_Orcamento(budget);
  };
  budgets.Novo_Evento_CRM = [this](int mode, const std::string& budget) {
    Abrir_CRM_Follow_Up(mode, budget);
  };
  budgets.Novo_Evento_CRM_Livre = [this](int mode) { Registrar_Evento_CRM(mode); };
  budgets.Confirmar_Aceite = [](const std::string& b) { deliveries::confirm_acceptance({}, b); };
  budgets.Abrir_RUVO_API = budget_scope_form();
  // An empty key is passed as an empty BudgetSelection, so commands such as "Novo" still run
  // without a budget.
  if (key.empty())
    budgets.CommandBars_Orc_Execute(command, BudgetSelection{});
  else
    budgets.CommandBars_Orc_Execute(command, key);
  // The command may have closed the screen through the Close callback, so permissions are applied
  // again only while it is still loaded.
  if (loaded()) Aplicar_Permissoes();
}

}  // namespace sales
