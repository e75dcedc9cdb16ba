// The closing steps of the run: inside its transaction the release requests are marked with
// the document, the installation's memo text follows the document memo, the installation's
// after-invoice procedure runs, the withheld items get their released quantities back and the
// orders' reservations are rebuilt to what they still have open; after the commit the
// installation's follow-ups, the billing-group split, the items' output units and the
// adjustments of the finished document.
#include <functional>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/saved_document/unit_map.h"
#include "invoicing/run/group_split.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace invoicing {

void close_inside_transaction(RunState& s) {
  db::Connection& conn = Session().Connection();
  for (const std::string& id : *s.release_requests) {
    conn.execute("UPDATE Solicitacao_Liberacao SET solbp_fiou_fkey = $1 WHERE solbp_id::text = $2",
                 {db::Value(s.document_key), db::Value(id)});
  }
  const std::string memo = Marn_Generic::GetSetting("ERP_TRESK_NFE_DOWN_MEMO_NFE");
  if (Marn_Generic::GetSetting("ERP_TRESK_NFE_DOWN_ATIVO") == "1" && !vb::Trim(memo).empty()) {
    conn.execute(
        "UPDATE Fiscal_Document_Out SET fiou_memo = COALESCE(fiou_memo, '') || $1 WHERE"
        " fiou_pkey = $2",
        {db::Value("[" + memo + "]"), db::Value(s.document_key)});
  }
  // The installation's procedure sees the whole document before the commit; a failure in it
  // undoes the run with everything else.
  if (!s.document_key.empty()) fiscal::Cls_NotaFiscal::Interceptar_Fluxo_Apos(s.document_key);
  give_back_withheld(s);
  // Inside the transaction, so stock and orders agree at the commit.
  Cls_Sell_Order order;
  for (const std::string& key : s.orders) order.Ajusta_Empenho(key);
}

void close_after_commit(RunState& s) {
  // Each step stands alone: one that fails is a warning and the others still run.
  const auto step = [&s](const std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& e) {
      s.warnings.push_back(e.what());
    }
  };
  step([&] { follow_up_after_commit(s); });
  // In a transaction of its own: a failure leaves the document as the run committed it. The
  // steps after it act on the document the split leaves (a single group's replaces it).
  step([&] { Processar_Grupo(s.document_key); });
  step([&] { mod_Fiscal::Gerar_Conversao_Unidade_Saida(s.document_key); });
  step([&] { adjust_after_split(s); });
}

}  // namespace invoicing
