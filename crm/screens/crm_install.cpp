/*
 * Hands CRM functions to the hooks of the sales, invoicing and main window areas, so that an
 * order, an invoicing run, a budget conversion or the shell reaches the event builder and the
 * alerts through a service slot.
 */
#include "crm/screens/crm_install.h"

#include "core/services/hook_registry.h"
#include "crm/alerts/Cls_CRM_Alert.h"
#include "crm/events/Cls_CRM.h"
#include "crm/service_orders/order_service_closing.h"
#include "invoicing/run/run_services.h"
#include "sales/screens/budgets/budget_conversion.h"
#include "sales/sell_orders/sell_order_services.h"
#include "shell/menu/main_window_hooks.h"

namespace crm {
namespace {

// A private, high-priority event of an order, written by the sales area on its connection.
void add_order_event(db::Connection& conn, const sales::CrmEvent& e) {
  Cls_CRM builder(conn);
  builder.Crmf_Vivi_Fkey = e.vivi_pkey;
  builder.crmf_data_inicio = e.start;
  builder.crmf_data_termino = e.end;
  builder.Crmf_Assunto = e.subject;
  builder.Crmf_Memo = e.memo;
  builder.Crmf_Para_Empl_Fkey = e.employee_key;
  builder.Crmf_Prioridade = 1;
  builder.Crmf_Particular = true;
  for (const std::string& employee : e.participant_employees)
    builder.Add_Participante({"", "", employee});
  const std::string key = builder.AddEvent("", e.owner_key);
  // AddEvent answers the new event's key; with an empty one there is nothing to attach a reminder
  // to, so the alert is skipped. The builder and the alert writer both work on the caller's
  // connection.
  if (e.alert && !key.empty()) Cls_CRM_Alert(conn).Add_Alert(key, 0, false);
}

}  // namespace

void install_crm_services() {
  using core::services::install;
  install(sales::sell_order_services().add_crm_event, &add_order_event);
  // The invoicing run closes the invoiced order's service orders with their events.
  install(invoicing::run_services().close_order_service_orders, &close_order_service_orders);
  // Unlike the order events, the budget copy and the reminder count are not handed a connection by
  // their caller.
  install(sales::budgets::conversion_services().copy_crm,
          [](const std::string& sebu, const std::string& vivi) {
            Cls_CRM().Copy_CRM_From_Sebu_To_Vivi(sebu, vivi);
          });
  install(shell::main_window_hooks().due_wall_alerts,
          [](const std::string& employee) { return Cls_CRM_Alert().due_wall_count(employee); });
}

}  // namespace crm
