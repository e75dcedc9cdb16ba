// frmFaturamento's steps around invoicing that only some installations or requests ask for:
// the batch movements of a shipping list's air or sea quantities and the warning of the
// customer's demonstrations not yet back.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/workbench/pending_demonstrations.h"
#include "invoicing/workbench/shipping_list_lots.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/vb/interaction.h"
#include "stock/lots/lot_movements.h"

namespace invoicing {

// All of the request's movements or none: a document item whose stock posting is gone fails
// the whole step, which stays recorded with the document.
void frmFaturamento::Movimentar_Lotes_Romaneio(const std::string& request,
                                               const std::string& document) {
  const std::vector<workbench::ShippingLotMove> moves =
      workbench::shipping_list_lot_moves(request, document);
  if (moves.empty()) return;
  const vb::DateTime now = Marn_Generic::GetServerDate();
  Marn_Generic::TransactionScope tx("frmFaturamento.Movimentar_Lotes_Romaneio()");
  stock::Stock_Lots lots;
  for (const workbench::ShippingLotMove& move : moves) {
    stock::LotMovement m;
    m.sProd_Pkey = move.product;
    m.sLote = move.lot;
    m.dData_Registro = now;
    m.dQtde = move.quantity;
    m.sKard_Pkey = move.kardex;
    m.bLimpar_Lotes_Fantasmas = true;
    if (!lots.Make_Moviment_Lote(m)) {
      throw std::runtime_error("o item do produto " + move.product + " (lote " + move.lot +
                               ") não tem movimento de estoque no documento.");
    }
  }
  tx.commit();
}

void frmFaturamento::warn_pending_demonstrations(const std::string& first_order) {
  std::string customer;
  {
    Marn_Generic::BusyWork busy("Checando demonstraçoes...");
    customer = workbench::order_customer(first_order);
    Mod_Specific_Customer::Gerar_Report_Demonstracao_Pendente();
  }
  if (workbench::pending_demonstrations_of(customer) > 0) {
    vb::MsgBox("Atenção! O cliente possui demonstraçoes pendentes de retorno.",
               vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  }
}

}  // namespace invoicing
