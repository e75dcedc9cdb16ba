// The sales flow screen's tab, timer and search handlers and its colour legend.
#include <memory>

#include "platform/ui/report_control.h"
#include "platform/vb/strings.h"
#include "sales/screens/budgets/budget_flow.h"
#include "sales/screens/budgets/frmBudget_Maintenance_Legend.h"

namespace sales {
namespace {

// Calling an unset std::function throws, so an unset callback is skipped here.
void run(const std::function<void()>& f) {
  if (f) f();
}

// The caption wins over the value because it is what the user sees; a null value counts as empty
// text.
std::string shown_text(const ui::ReportRecordItem& item) {
  if (!item.Caption().empty()) return item.Caption();
  return item.Value().is_null() ? std::string() : item.Value().text_or_empty();
}

}  // namespace

// The loading flag holds back only the load. Permissions and layout are applied in either case,
// and after the load, so that they act on the filled grid.
void BudgetFlow::tabOrcamento_Click(int index) {
  run(CloseFieldChooser);
  if (!bCarregando) {
    if (index == 0 && Carregar_Orcamentos) Carregar_Orcamentos("");
    if (index == 1) run(Carregar_Itens_Orcamentos);
  }
  run(Aplicar_Permissoes);
  run(Form_Resize);
}

void BudgetFlow::tabPedido_Click(int index) {
  run(CloseFieldChooser);
  if (!bCarregando) {
    if (index == 0 && Carregar_Pedidos) Carregar_Pedidos("");
    if (index == 1) run(Carregar_Itens_Pedidos);
  }
  run(Aplicar_Permissoes);
  run(Form_Resize);
}

void BudgetFlow::tabPosicaoPedidos_Click() { run(Limpar_Pedidos); }

void BudgetFlow::tmrResize_Timer() { run(Form_Resize); }

void BudgetFlow::txtLocalizar_Change(ui::ReportControl& rptMeta, const std::string& text) {
  // InStr finds an empty text at position 1, so without this return clearing the box would move
  // the focus to the first row showing anything.
  if (text.empty()) return;
  const ui::ReportRows& rows = rptMeta.Rows();
  for (int r = 0; r < rows.Count(); ++r) {
    const ui::ReportRecord* record = rows.Row(r).Record();
    // A row may carry no record and then has no cells to search.
    if (record == nullptr) continue;
    for (int i = 0; i < record->ItemCount(); ++i) {
      if (vb::InStr(shown_text(record->Item(i)), text, vb::vbTextCompare) > 0) {
        rptMeta.SetFocusedRow(&rows.Row(r));
        return;
      }
    }
  }
}

void BudgetFlow::cmdLegend_Click(int main_tab) {
  auto legend = std::make_unique<frmBudget_Maintenance_Legend>();
  legend->Load();
  if (main_tab == 0)
    legend->Load_Legend_Budget();
  else
    legend->Load_Legend_Vivi();
  legend->ShowModal();
  // The dialog may already have been unloaded when it was closed; only one still loaded is
  // unloaded here.
  if (legend->loaded()) legend->Unload();
}

}  // namespace sales
