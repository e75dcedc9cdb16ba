/*
 * Moves each service order of a sales order to the closed status and records the move as a
 * concluded CRM event. One transaction scope covers the status writes and the events, and a single
 * event builder is reused from one order to the next.
 */
#include "crm/service_orders/order_service_closing.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "crm/events/Cls_CRM.h"
#include "crm/events/event_store.h"
#include "platform/vb/strings.h"
#include "services/console/os_status_store.h"
#include "services/orders/Cls_Ordem_Servico.h"

namespace crm {

void close_order_service_orders(const std::string& vivi_pkey) {
  namespace store = services::console;
  Marn_Generic::TransactionScope tx("frmFaturamento.Encerrar_OS_Pedido()");
  const std::string target =
      std::string(kClosedStatus) + " - " + store::status_rules(kClosedStatus).desc;
  const std::string responsible = EventStore().employee_of_user(Session().UserKey);
  Cls_CRM events;
  for (const std::string& key : services::Cls_Ordem_Servico().Ordens_Do_Pedido_Venda(vivi_pkey)) {
    if (vb::Trim(key).empty()) continue;
    const store::OrderFigures order = store::order_figures(key);
    // The old status must be read before write_status replaces it, or the event would show the
    // closed status on both sides.
    const std::string origin = order.status + " - " + store::status_rules(order.status).desc;
    store::write_status(key, kClosedStatus);
    events.Crmf_Oser_Fkey = key;
    events.crmf_data_inicio = Marn_Generic::GetServerDate();
    events.crmf_data_termino = events.crmf_data_inicio;
    events.Crmf_Assunto = "Alteração de Status (" + origin + ")->(" + target + ")";
    // The builder outlives the iteration, so unused fields are cleared explicitly.
    events.Crmf_Local.clear();
    events.Crmf_Prioridade = 1;
    events.Crmf_Particular = true;
    events.Crmf_Pessoal = false;
    events.Crmf_Memo = "Status Origem: " + origin + " | Status Destino: " + target;
    events.Crmf_Crmc_Fkey.clear();
    events.Crmf_Concluido = true;
    events.Crmf_Gera_Ocupacao = false;
    events.Crmf_Para_Empl_Fkey = responsible;
    events.AddEvent("", kSystemUser);
  }
  // An exception in the loop skips this commit.
  tx.commit();
}

}  // namespace crm
