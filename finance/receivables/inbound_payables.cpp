#include "finance/receivables/inbound_payables.h"

#include "core/data/recordset_fields.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "stock/cancellation/cancellation_inbound.h"

namespace finance {

void Drop_Inbound_Payables(db::Connection& conn, const std::string& sFiin_Pkey) {
  const std::vector<std::string> payables = core::first_column(
      conn.open("SELECT topa_pkey FROM Account_ToPay WHERE topa_fiin_fkey = $1 ORDER BY topa_pkey",
                {db::Value(sFiin_Pkey)}));
  Cls_FinanceMoviment engine(conn);
  for (const std::string& key : payables) {
    std::string error;
    if (!engine.Delete(key, 1, error))
      throw vb::RuntimeError(vb::kInvalidProcedureCall,
                             "O título a pagar " + key + " da nota não pôde ser excluído: " + error,
                             "Drop_Inbound_Payables");
  }
}

void install_inbound_payables() {
  stock::inbound_cancellation_services().drop_payables = &Drop_Inbound_Payables;
}

}  // namespace finance
