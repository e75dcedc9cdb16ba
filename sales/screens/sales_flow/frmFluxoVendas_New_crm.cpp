// The goals bar's commands on the keys of the selected goals row (product card, customer
// card, the invoice, the product's kardex), and the check of overdue budget follow-ups that
// may stop a new budget.
#include <memory>

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/report_column.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"

namespace sales {

namespace actions = flow::actions;

// Dispatches on the control's parameter, compared in upper case; a parameter that matches no
// branch does nothing. The permission check comes first and covers all the commands, closing the
// screen included.
void frmFluxoVendas_New::CommandBars_CRM_Execute(ui::CommandBarControl& control) {
  if (!command_allowed(control)) return;
  const std::string command = vb::UCase(control.Parameter());
  const flow::OrderActionServices& s = flow::order_action_services();
  // The key is tested before the opener, so a command without a selected key stays silent, while a
  // missing opener is reported under the control's caption.
  const auto run = [&](const std::string& key, const auto& opener) {
    if (key.empty()) return;
    if (!opener) {
      unavailable(control.Caption());
      return;
    }
    opener(key);
  };
  if (command == "DETALHES_PRODUTO") {
    run(sCRM_Prod_Pkey, s.product_card);
  } else if (command == "DETALHES_CLIENTE") {
    run(sCRM_Cust_Pkey, s.customer_card);
  } else if (command == "NOTA_FISCAL") {
    run(sCRM_Fiou_Pkey, s.document_viewer);
  } else if (command == "KARDEX") {
    // Repeats the two checks of run in the same order, since the kardex opener takes a product
    // code and a period instead of one key.
    if (sCRM_Prod_Pkey.empty()) return;
    if (!s.kardex) {
      unavailable(control.Caption());
      return;
    }
    // The key is translated to the product code, and the period is the one set on the goals tab.
    s.kardex(actions::product_code(sCRM_Prod_Pkey), dtrPeriodo_Meta.StartDate(),
             dtrPeriodo_Meta.EndDate());
  } else if (command == "SAIR") {
    Unload();
  }
}

// Returns true when a new budget may go ahead. The list form is loaded and filled before the
// outcome is known, but it is shown, after the warning, just when there are overdue budgets; then
// the result is false even after the user has closed the list.
bool frmFluxoVendas_New::Verifica_Proxima_Acao() {
  auto list = std::make_unique<frmGeneric_Report>();
  list->Load();
  list->SetCaption("Relação de Orçamentos com Follow-Up Pendente");
  db::Recordset rs = actions::overdue_follow_ups(Session().EmployeeKey);
  list->BindRecordset(rs);
  ui::ReportControl& grid = list->rptGeneric;
  // One width for each of the five expected columns; the "i < 5" bound in the loop keeps the index
  // inside this array if the query returns more.
  const int widths[] = {15, 15, 40, 15, 15};
  for (int i = 0; i < grid.Columns().Count() && i < 5; ++i) {
    ui::ReportColumn& c = grid.Columns().Column(i);
    c.SetWidth(widths[i]);
    // Column 3, the amount, goes to the right, column 2 to the left and the others to the centre.
    const int align = i == 3 ? ui::vbRightJustify : i == 2 ? ui::vbLeftJustify : ui::vbCenter;
    c.SetAlignment(align);
    c.SetHeaderAlignment(align);
  }
  for (int r = 0; r < grid.Records().Count(); ++r) {
    ui::ReportRecord& record = grid.Records().Record(r);
    // Columns 0 and 4 hold dates. Formatting sets the caption and leaves the record's value as it
    // was bound.
    for (int i : {0, 4})
      record.Item(i).SetCaption(vb::Format(record.Item(i).Value(), "dd/MM/yyyy"));
    record.Item(3).SetCaption(vb::Format(record.Item(3).Value(), "Currency"));
  }
  Cls_CodeJock codejock;
  codejock.AddSubtotal(3, "CURRENCY");
  codejock.DoSubtotal(grid);
  grid.Populate();
  // Read before the form is unloaded, because the grid belongs to it and the return value is
  // needed afterwards.
  const bool pending = grid.Records().Count() > 0;
  if (pending) {
    ui::MsgBox(
        "Existem orçamentos com \"Data de Próxima Ação\" pendente de follow-up e as "
        "configurações atuais impedem a geração de novos orçamentos até que as ações sejam "
        "regularizadas.\r\n\r\nPressione Ok para ver a relação de orçamentos pendentes.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    list->ShowModal();
  }
  if (list->loaded()) list->Unload();
  return !pending;
}

}  // namespace sales
