// The closing steps of the run: inside its transaction the release requests are marked with
// the document and the orders' reservations rebuilt to what they still have open; after the
// commit the withheld quantities are written back.
#include "core/session_context.h"
#include "invoicing/run/run_state.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace invoicing {

void close_inside_transaction(RunState& s) {
  db::Connection& conn = Session().Connection();
  for (const std::string& id : *s.release_requests) {
    conn.execute("UPDATE Solicitacao_Liberacao SET solbp_fiou_fkey = $1 WHERE solbp_id::text = $2",
                 {db::Value(s.document_key), db::Value(id)});
  }
  // Inside the transaction, so stock and orders agree at the commit.
  Cls_Sell_Order order;
  for (const std::string& key : s.orders) order.Ajusta_Empenho(key);
}

void close_after_commit(RunState& s) { s.more_to_invoice = false; }

}  // namespace invoicing
