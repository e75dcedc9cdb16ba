// Which entries of the three command bars are available: by the selected row, the order
// position tab, the user's blocking rights (asked anew on every call, never cached) and the
// shared-budget rule; the goals bar by the keys of the goals row. The dispatchers apply them
// again before a command runs, so a right withdrawn meanwhile, or an entry reached with
// nothing selected, runs nothing.
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "security/rights/Cls_Security.h"

namespace sales {

namespace actions = flow::actions;

namespace {

constexpr int kPositionReleased = 3, kPositionCancelled = 5;

ui::CommandBarControl* top_level(ui::CommandBars& bars, int id) {
  for (int b = 1; b <= bars.Count(); ++b) {
    ui::CommandBarControls& list = bars.Item(b).Controls();
    for (int i = 1; i <= list.Count(); ++i)
      if (list.Item(i).Id() == id) return &list.Item(i);
  }
  return nullptr;
}

void set(ui::CommandBars& bars, int id, bool on) {
  if (ui::CommandBarControl* c = top_level(bars, id)) c->SetEnabled(on);
}

// An entry of a pop-up (ids inside pop-ups are not unique on the bar).
void set_child(ui::CommandBars& bars, int popup, int id, bool on) {
  ui::CommandBarControl* p = top_level(bars, popup);
  if (p == nullptr) return;
  for (int i = 1; i <= p->Controls().Count(); ++i)
    if (p->Controls().Item(i).Id() == id) p->Controls().Item(i).SetEnabled(on);
}

// The user is free of a blocking right when not holding it.
class Rights {
 public:
  explicit Rights(std::string form) : form_(std::move(form)) {}
  bool free_of(const std::string& right) {
    return !security_.HasFunctionAcess(right, form_, {}, Session().UserKey);
  }

 private:
  Cls_Security security_;
  std::string form_;
};

int page_of(const frmFluxoVendas_New::Folder& f) {
  return f.filters_open() ? f.grid_page : f.tabSub.Tab();
}

std::string selected_item(ui::ReportControl& grid, int item) {
  if (grid.SelectedRows().Count() == 0) return {};
  ui::ReportRecord* record = grid.SelectedRows().Row(0).Record();
  return record == nullptr ? std::string() : record->Item(item).Value().text_or_empty();
}

}  // namespace

ui::ReportRow* frmFluxoVendas_New::selected_row(ui::ReportControl& grid) {
  if (grid.SelectedRows().Count() == 0) return nullptr;
  ui::ReportRow& row = grid.SelectedRows().Row(0);
  return row.Record() == nullptr ? nullptr : &row;
}

std::string frmFluxoVendas_New::selected_order_key() {
  const int page = page_of(ped);
  if (page == 0) return selected_item(ped.rptSint, flow::kOrdKey);
  if (page == 1) return selected_item(ped.rptAnal, flow::kItemOrderKey);
  return {};
}

void frmFluxoVendas_New::apply_budget_states() {
  const bool analytic = page_of(orc) == 1;
  const std::string key = analytic ? selected_item(orc.rptAnal, flow::kBudItemBudgetKey)
                                   : selected_item(orc.rptSint, flow::kBudKey);
  bool s = !key.empty();
  // A seller bound to his own rows, showing the shared budgets, acts on his budgets only.
  if (s && vb::UCase(vb::Trim(Session().CustomizationId)) == "QUENDA_TORVELA" &&
      orc.chkRatear.Value() == 1 && !orc.cboVendedor.Enabled() && orc.cboVendedor.ListIndex() > 0 &&
      orc.cboVendedor.ItemKey(orc.cboVendedor.ListIndex()) != actions::budget_seller(key)) {
    s = false;
  }
  Rights rights(Name());
  ui::CommandBars& bar = orc.CommandBars;
  set(bar, 20, s);
  set(bar, 30, !analytic && s && rights.free_of("ORÇAMENTO: BLOQUEAR BOTÃO EXCLUIR ORÇAMENTO"));
  set(bar, 40, s);
  set(bar, 50, !analytic && s);
  set(bar, 60, !analytic && s);
  set(bar, 65, s);
  set(bar, 70, s);
  set_child(bar, 70, 71, true);
}

void frmFluxoVendas_New::apply_order_states() {
  Rights rights(Name());
  ui::CommandBars& bar = ped.CommandBars;
  set(bar, 10, rights.free_of("PEDIDO: BLOQUEAR BOTÃO NOVO"));
  const bool analytic = page_of(ped) == 1;
  const bool s = !selected_order_key().empty();
  const int position = tabPosicaoPedidos.Tab();
  const bool cancelled = !analytic && position == kPositionCancelled;
  const bool open = !analytic && !cancelled;  // the synthetic grid, not on "Cancelados"
  const bool released = open && position == kPositionReleased;
  const auto right = [&](bool when, const char* name) {
    return when && s && rights.free_of(std::string("PEDIDO: BLOQUEAR BOTÃO ") + name);
  };
  set(bar, 20, s);
  set(bar, 30, right(!analytic, "EXCLUIR"));
  set(bar, 35, right(open, "CANCELAR"));
  for (int id : {40, 50, 75, 80, 60}) set(bar, id, s);
  set(bar, 65, open || s);
  set(bar, 85, right(open, "LIBERAR FATURAMENTO"));
  set(bar, 95, right(released, "LIBERAR FATURAMENTO"));
  set(bar, 90, right(released, "FATURAMENTO DIRETO"));
  set(bar, 100, right(open, "GERAR PEDIDO COMPRA"));
  set(bar, 105, right(open, "GERAR FINANCEIRO"));
  set(bar, 110, s);
  set_child(bar, 110, 120, true);
}

void frmFluxoVendas_New::Aplicar_Permissoes() {
  if (tabFluxo.Tab() == kTabOrcamento)
    apply_budget_states();
  else if (tabFluxo.Tab() == kTabPedido)
    apply_order_states();
}

void frmFluxoVendas_New::Atualizar_Comandos_CRM() {
  const auto key_at = [this](int column) {
    return column < 0 ? std::string() : selected_item(rptMeta, column);
  };
  sCRM_Prod_Pkey = key_at(iCol_Prod_Pkey);
  sCRM_Cust_Pkey = key_at(iCol_Cust_Pkey);
  sCRM_Fiou_Pkey = key_at(iCol_Fiou_Pkey);
  set(CommandBars_CRM, 10, !sCRM_Prod_Pkey.empty());
  set(CommandBars_CRM, 40, !sCRM_Prod_Pkey.empty());
  set(CommandBars_CRM, 20, !sCRM_Cust_Pkey.empty());
  set(CommandBars_CRM, 30, !sCRM_Fiou_Pkey.empty());
}

bool frmFluxoVendas_New::command_allowed(ui::CommandBarControl& control) {
  if (control.Parameter() == "Sair") return true;
  ui::CommandBars* bars = control.Bar() == nullptr ? nullptr : &control.Bar()->bars();
  if (bars == &orc.CommandBars)
    apply_budget_states();
  else if (bars == &ped.CommandBars)
    apply_order_states();
  else if (bars == &CommandBars_CRM)
    Atualizar_Comandos_CRM();
  for (ui::CommandBarControl* c = &control; c != nullptr; c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}

}  // namespace sales
