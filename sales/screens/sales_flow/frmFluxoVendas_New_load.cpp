// The screen's start-up and closing: the window state kept per user, folder locks, the seller's
// restrictions, the filter lists and the panels read back for the filter builders.
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/user_settings.h"
#include "platform/ui/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "security/rights/Cls_Security.h"

namespace sales {

namespace {

// Prepares the sales flow screen and turns its controls into the filter values that the grid
// loaders query with. Form_Load sets folder locks, menus, seller limits, lists and price names
// before it picks a folder and calls RefreshGrid, because that load already reads all of them.
// apply_seller_limits fills scope_ and the earliest dates, which order_panel and budget_panel or
// the loaders pass on with each list query. Index 0 of a filter list stands for no particular
// entry, a rule that fill, choice and cmdLimpar_Click share.
constexpr const char* kAll = "<TODOS>";

// NewIndex is the position of the entry just added, so the key must be set before another AddItem.
void add_keyed(ui::ComboBox& combo, const std::string& text, const std::string& key) {
  combo.AddItem(text);
  combo.SetItemKey(combo.NewIndex(), key);
}

// No selection (-1) and the first entry both give index 0 with an empty key. Fixed entries further
// down, such as "<SEM GRUPO>", are added by fill without a key, so the index tells which of them
// was picked.
flow::Choice choice(const ui::ComboBox& combo) {
  flow::Choice c;
  c.index = std::max(combo.ListIndex(), 0);
  if (c.index > 0) c.key = combo.ItemKey(c.index);
  return c;
}

std::vector<std::string> keys_of(const ui::PersistCombo& combo) {
  std::vector<std::string> out;
  for (int i = 0; i < combo.ListCount(); ++i) out.push_back(combo.GetPkey(i));
  return out;
}

// The fixed entries go in first, so their positions do not depend on how many rows follow. The
// first one is selected, which choice reads as index 0.
void fill(ui::ComboBox& combo, std::initializer_list<const char*> fixed,
          const std::vector<flow::Entry>& rows) {
  combo.Clear();
  for (const char* f : fixed) combo.AddItem(f);
  for (const flow::Entry& e : rows) add_keyed(combo, e.text, e.key);
  combo.SetListIndex(0);
}

}  // namespace

void frmFluxoVendas_New::Form_Load() {
  // The window as the user left it: maximised unless it was closed in the normal state.
  core::RestoreWindowState(*this);
  Cls_Security security;
  const std::string me = Name();
  // A user who holds one of these functions has that folder disabled; here having the right means
  // being locked out.
  const bool lock_orc = security.HasFunctionAcess("BLOQUEAR PASTA ORCAMENTO", me);
  const bool lock_ped = security.HasFunctionAcess("BLOQUEAR PASTA PEDIDO", me);
  const bool lock_crm = security.HasFunctionAcess("BLOQUEAR PASTA CRM", me);
  tabFluxo.SetTabEnabled(kTabOrcamento, !lock_orc);
  tabFluxo.SetTabEnabled(kTabPedido, !lock_ped);
  tabFluxo.SetTabEnabled(kTabCRM, !lock_crm);
  mod_Shared::FillBranchCombo(cboFilial, true);
  Montar_Menus();
  apply_seller_limits();
  fill_lists();
  // Price list n is kept at position n - 1: PRICE_1_NAME goes to element 0 and PRICE_10_NAME to
  // element 9. A blank name for list 3 becomes "NÃO NOMEADO-3", so Carregar_Itens_Pedidos has a
  // text for each list.
  for (int n = 1; n <= 10; ++n) {
    const std::string name = Marn_Generic::GetSetting("PRICE_" + std::to_string(n) + "_NAME");
    price_lists_[static_cast<std::size_t>(n - 1)] =
        vb::Trim(name).empty() ? "NÃO NOMEADO-" + std::to_string(n) : name;
  }
  const std::string database = Session().DatabaseUpper();
  // The user's group is looked up only in that one database. The order loaders pass the negated
  // flag to their queries and the flag itself to the present functions.
  withheld_ = database == flow::kQuendaDatabase && flow::in_withheld_group(Session().UserKey);
  orc.chkRatear.SetEnabled(vb::UCase(Session().CustomizationId) == "QUENDA_CAMBUI");
  orc.rptSint.SetPreviewMode(true);
  // A user with no stored choice starts with the preview on, and any stored number other than zero
  // counts as ticked.
  orc.chkPreviewMode.SetValue(
      vb::CInt(core::GetUserSetting("VoqMarn", "chkPreviewMode", Name(), "1")) != 0 ? 1 : 0);
  Limpar_Pedidos();
  Aplicar_Permissoes();
  Atualizar_Comandos_CRM();
  // The first folder that is not locked is opened, in the order budgets, orders, goals; with all
  // three locked the tabs are hidden. The flag keeps the sub-tab handlers from loading meanwhile,
  // so the load is left to RefreshGrid below.
  bCarregando = true;
  if (!lock_orc)
    tabFluxo.SetTab(kTabOrcamento);
  else if (!lock_ped)
    tabFluxo.SetTab(kTabPedido);
  else if (!lock_crm)
    tabFluxo.SetTab(kTabCRM);
  else
    tabFluxo.SetVisible(false);
  orc.tabSub.SetTab(0);
  ped.tabSub.SetTab(0);
  bCarregando = false;
  // The folder on view opens with its list for the filters as they start, so the user sees
  // the budgets or orders without asking for them first.
  RefreshGrid();
  Mostrar_Total_Registros();
}

void frmFluxoVendas_New::Form_Unload(int&) {
  core::SaveWindowState(*this);
  // The key and form name must match those Form_Load reads, or the choice would not come back at
  // the next opening.
  core::SaveUserSetting("VoqMarn", "chkPreviewMode", Name(),
                        std::to_string(orc.chkPreviewMode.Value()));
}

// Another folder: the goals folder shows no count; a document folder its grid's count and
// its bar's states.
void frmFluxoVendas_New::tabFluxo_Click(int) {
  // No grid is loaded on a folder change. What the folder last loaded stays, including a single
  // order put there by Carregar_Pedidos with a key.
  if (tabFluxo.Tab() == kTabCRM) {
    stdStatus.Panel(2).SetText("");
    return;
  }
  Mostrar_Total_Registros();
  Aplicar_Permissoes();
  Voq_Proc::SafeSetFocus(tabFluxo.Tab() == kTabOrcamento ? &orc.txtNossoPedido
                                                         : &ped.txtNossoPedido);
}

void frmFluxoVendas_New::apply_seller_limits() {
  const flow::SellerLimits limits = flow::seller_limits(Session().EmployeeKey);
  // The scope is emptied first, so it stays unrestricted unless a limits row was found and names a
  // procedure. It has to be settled before flow::sellers uses it below.
  scope_ = {};
  free_budgets_ = limits.free_budgets;
  free_orders_ = limits.free_orders;
  free_goals_ = limits.free_goals;
  if (limits.found && !limits.flow_procedure.empty())
    scope_.keys = flow::restricted_sellers(limits.flow_procedure, Session().EmployeeKey);
  const vb::DateTime now = vb::Now();
  // A missing number of days means no lower limit. Otherwise the days become whole seconds, with
  // any fraction dropped, and are taken from the present moment: 1.5 days is 129600 seconds, or
  // 129600000000 microseconds back.
  const auto earliest = [&](const std::optional<double>& days) -> std::optional<vb::DateTime> {
    if (!days) return std::nullopt;
    return vb::DateTime::from_micros(now.micros() -
                                     static_cast<std::int64_t>(*days * 86400.0) * 1000000);
  };
  earliest_budgets_ = earliest(limits.days_budgets);
  earliest_orders_ = earliest(limits.days_orders);
  const std::vector<flow::Entry> rows = flow::sellers(scope_);
  const char* first = scope_.restricted() ? "<TODOS> (COM RESTRIÇÃO)" : kAll;
  for (ui::ComboBox* c : {&orc.cboVendedor, &ped.cboVendedor, &cboVendedor_Meta}) {
    c->Clear();
    c->AddItem(first);
    for (const flow::Entry& e : rows) add_keyed(*c, e.text, e.key);
  }
  orc.cboVendedor.SetListIndex(0);
  ped.cboVendedor.SetListIndex(0);
  if (free_goals_) cboVendedor_Meta.SetListIndex(0);
  const auto own = [&](ui::ComboBox& c) {
    for (int i = 1; i < c.ListCount(); ++i)
      if (c.ItemKey(i) == Session().EmployeeKey) c.SetListIndex(i);
  };
  if (!free_budgets_) own(orc.cboVendedor);
  if (!free_orders_) own(ped.cboVendedor);
  if (!free_goals_) own(cboVendedor_Meta);
  // The disabled state is more than display: cmdLimpar_Click tests it to leave a locked seller in
  // place.
  orc.cboVendedor.SetEnabled(free_budgets_);
  ped.cboVendedor.SetEnabled(free_orders_);
  cboVendedor_Meta.SetEnabled(free_goals_);
}

void frmFluxoVendas_New::fill_lists() {
  fill(cboPosition_Orcamento, {"<< MOSTRAR TODOS >>", "<< SEM POSIÇÃO >>"},
       flow::budget_positions());
  fill(cboTipoPedido, {kAll, "<SEM TIPO DEFINIDO>"}, flow::order_types());
  const std::vector<flow::Entry> movements = flow::sale_movement_types();
  fill(cboMovimentType, {kAll, "<MOVIMENTOS DE VENDA>"}, movements);
  cboMovimentType.SetListIndex(movements.empty() ? 0 : 1);
  std::vector<flow::Entry> groups;
  // A group has no separate key, so its name serves as both text and key.
  for (const std::string& g : flow::seller_groups()) groups.push_back({g, g});
  const std::vector<flow::Entry> users = flow::active_users();
  for (Folder* f : {&orc, &ped}) {
    fill(f->cboGrupoVendedor, {kAll, "<SEM GRUPO>"}, groups);
    fill(f->cboUsuario_Criador, {kAll}, users);
    fill(f->cboUsuario_UltAlt, {kAll}, users);
    f->opt_Emissao.SetValue(true);
  }
  fill(cboAdm, {kAll}, flow::administrators());
  const std::vector<flow::Entry> lines = flow::lines_of_business();
  fill(cboRamo, {kAll}, lines);
  fill(cboRamo_CRM, {kAll}, lines);
  optRevisao_Todos.SetValue(true);
  optImpresso_Todos.SetValue(true);
  optFam3.SetValue(true);
  cboAno.Clear();
  const int year = vb::Now().year();
  // Eleven years are offered, newest first: in 2024 the list runs from 2024 to 2014, and the
  // current year is selected.
  for (int y = year; y >= year - 10; --y) cboAno.AddItem("Ano de " + std::to_string(y));
  cboAno.SetListIndex(0);
  cboCusto.Clear();
  cboCusto.AddItem("<NÃO SE APLICA>");
  add_keyed(cboCusto, "Custo de Reposição na Data da Emissão", "0");
  add_keyed(cboCusto, "Custo Médio na Data da Emissão", "1");
  cboCusto.SetListIndex(0);
  cboCusto.SetEnabled(false);
  cboMeta_Consulta.Clear();
  // This list has no "all" line, so its first entry carries a key. Reading it through choice would
  // lose that key, since index 0 gives none there.
  add_keyed(cboMeta_Consulta, "Meta de Vendas por Cliente", "1");
  add_keyed(cboMeta_Consulta, "Meta de Vendas por Vendedor", "2");
  add_keyed(cboMeta_Consulta, "Meta de Mark-Up por Vendedor", "3");
  add_keyed(cboMeta_Consulta, "Meta de Faturamento por Vendedor", "4");
  // Only the first 13 characters are compared, the length of QUENDA_CAMBUI, so databases whose
  // names go on after that prefix get the entry too.
  if (vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI")
    add_keyed(cboMeta_Consulta, "QUENDA - Consultas Customizadas", "5");
  cboMeta_Consulta.SetListIndex(0);
  dtrPeriodo_Criacao.SetStartDate(std::nullopt);
  dtrPeriodo_Acao.SetStartDate(std::nullopt);
}

flow::CommonPanel frmFluxoVendas_New::common_panel(const Folder& f) const {
  flow::CommonPanel p;
  p.branch_count = cboFilial.ListCount();
  // The branch follows the same index rule as choice, but its key comes from BranchCodeOf, because
  // FillBranchCombo and not fill loads this list.
  p.branch.index = std::max(cboFilial.ListIndex(), 0);
  if (p.branch.index > 0) p.branch.key = mod_Shared::BranchCodeOf(cboFilial);
  p.customers = keys_of(f.perCustomer);
  p.products = keys_of(f.perProduto);
  p.grade_parent = f.chkPai_Grade.Value() != 0;
  p.seller = choice(f.cboVendedor);
  p.start = f.dtrPeriodo.StartDate();
  p.end = f.dtrPeriodo.EndDate();
  // With neither option set the period applies to no date, although the start and end are still
  // passed along.
  p.period = f.opt_Emissao.Value()   ? flow::PeriodOn::Issue
             : f.opt_Entrega.Value() ? flow::PeriodOn::Delivery
                                     : flow::PeriodOn::None;
  p.our_number = f.txtNossoPedido.Text();
  p.customer_order = f.txtPedidoCliente.Text();
  p.creator = choice(f.cboUsuario_Criador);
  p.last_editor = choice(f.cboUsuario_UltAlt);
  return p;
}

flow::OrderPanel frmFluxoVendas_New::order_panel() const {
  flow::OrderPanel p;
  // This assigns only the part that both folders share; the order's own fields are set after it,
  // so the assignment cannot overwrite them.
  static_cast<flow::CommonPanel&>(p) = common_panel(ped);
  // The limit comes from the seller's allowed days and travels apart from the period the user
  // picked, so widening the period leaves it unchanged.
  p.earliest = earliest_orders_;
  p.movement = choice(cboMovimentType);
  p.number_from = txtPedido_Inicial.Text();
  p.number_to = txtPedido_Final.Text();
  p.order_type = choice(cboTipoPedido);
  p.position = tabPosicaoPedidos.Tab();
  p.administrator = choice(cboAdm);
  p.line_of_business = choice(cboRamo);
  p.technical = txtPV_Descricao_Tecnica.Text();
  p.created_start = dtrPeriodo_Criacao.StartDate();
  p.created_end = dtrPeriodo_Criacao.EndDate();
  p.families = keys_of(perFamily);
  // Level 3 is also the result when no family option is set, in line with optFam3 being the
  // starting choice.
  p.family_level = optFam1.Value() ? 1 : optFam2.Value() ? 2 : 3;
  p.seller_group = choice(ped.cboGrupoVendedor);
  return p;
}

flow::BudgetPanel frmFluxoVendas_New::budget_panel() const {
  flow::BudgetPanel p;
  static_cast<flow::CommonPanel&>(p) = common_panel(orc);
  p.earliest = earliest_budgets_;
  p.technical = txtORC_Descricao_Tecnica.Text();
  p.position = choice(cboPosition_Orcamento);
  // The options are tested in turn and anything else counts as all revisions, so a panel with none
  // chosen does not narrow the list.
  p.revision = optRevisao_Revisados.Value()         ? flow::Revision::Revised
               : optRevisao_UltimaRevisao.Value()   ? flow::Revision::Last
               : optRevisao_PrimeiraRevisao.Value() ? flow::Revision::First
                                                    : flow::Revision::All;
  p.action_start = dtrPeriodo_Acao.StartDate();
  p.action_end = dtrPeriodo_Acao.EndDate();
  p.approval = tabPosicaoOrcamentos.Tab();
  p.printed = optImpresso_Sim.Value()   ? flow::Printed::Yes
              : optImpresso_Nao.Value() ? flow::Printed::No
                                        : flow::Printed::All;
  return p;
}

// Resets the folder's filters; the branch, the chosen products, the position tabs and a seller
// list locked to the user's own seller stay.
void frmFluxoVendas_New::cmdLimpar_Click(int index) {
  // This method calls no loader itself; it only puts the controls back, and the new values count
  // from the next load.
  Folder& f = index == 0 ? orc : ped;
  dtrPeriodo_Criacao.SetStartDate(std::nullopt);
  f.perCustomer.RemoveAll();
  if (f.cboVendedor.Enabled() && f.cboVendedor.ListCount() > 0) f.cboVendedor.SetListIndex(0);
  f.opt_Emissao.SetValue(true);
  if (index == 0)
    optRevisao_Todos.SetValue(true);
  else if (cboTipoPedido.ListCount() > 0)
    cboTipoPedido.SetListIndex(0);
  f.txtNossoPedido.SetText("");
  f.txtPedidoCliente.SetText("");
  // Several of these lists belong to the form and not to a folder: order_panel reads
  // cboMovimentType, cboAdm and cboRamo, and they are reset whichever folder is cleared. An empty
  // list is passed over because it has no entry 0.
  for (ui::ComboBox* c : {&cboMovimentType, &f.cboUsuario_Criador, &f.cboUsuario_UltAlt, &cboAdm,
                          &cboRamo, &f.cboGrupoVendedor})
    if (c->ListCount() > 0) c->SetListIndex(0);
  dtrPeriodo_Acao.SetStartDate(std::nullopt);
  txtPedido_Inicial.SetText("");
  txtPedido_Final.SetText("");
  tabPosicaoOrcamentos.SetTab(0);
  optImpresso_Todos.SetValue(true);
  txtORC_Descricao_Tecnica.SetText("");
  optFam3.SetValue(true);
  // The family list is used by order_panel alone, so clearing the budget folder leaves it.
  if (index == 1) perFamily.RemoveAll();
  f.chkPai_Grade.SetValue(0);
}

}  // namespace sales
