#include "core/session/startup_housekeeping.h"

#include <initializer_list>
#include <string>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/services/default_registers.h"
#include "platform/vb/strings.h"

namespace mod_Shared {
namespace {

void run(const std::string& statement, std::initializer_list<db::Value> params = {}) {
  Marn_Generic::ExecuteSQL(statement, params, nullptr, Marn_Generic::adExecuteNoRecords);
}

// The user's reservations left by an earlier run at this workstation, and any a day old; the
// same user signed in at another workstation keeps what it holds there.
void release_code_reservations() { Marn_Generic::release_code_reservations_at_startup(); }

void delete_old_messages() {
  run("DELETE FROM VOQ_Interop_Messages "
      "WHERE itms_datetime < DATEADD('day', -7, GETDATE())");
  run("DELETE FROM Interceptacao_Fluxo_Eventos "
      "WHERE ifevt_data < DATEADD('day', -7, GETDATE())");
  run("DELETE FROM Fiscal_Document_In_Item_Draft "
      "WHERE fitdr_data_registro < DATEADD('month', -1, GETDATE())");
}

// Staged NF-e older than a day, child rows first, each table through its parent chain, in one
// transaction: a failure leaves no NF-e without some of its rows.
void delete_staged_nfe() {
  Marn_Generic::TransactionScope tx("mod_Shared.StartupHousekeeping.delete_staged_nfe");
  const std::string ides =
      "(SELECT ide_id FROM NFE_IDE WHERE ide_regi_date <= DATEADD('day', -1, GETDATE()))";
  const std::string items = "(SELECT prod_id FROM NFE_Prod WHERE prod_ide_id IN " + ides + ")";
  const std::string decls = "(SELECT di_id FROM NFE_DI WHERE di_prod_id IN " + items + ")";
  struct Step {
    const char* table;
    const char* column;
    std::string parents;
  };
  const Step steps[] = {
      {"NFE_ISSQNTOT", "isstot_ide_id", ides}, {"NFE_II", "ii_prod_id", items},
      {"NFE_IPI", "ipi_prod_id", items},       {"NFE_PIS", "pis_prod_id", items},
      {"NFE_COFINS", "cofins_prod_id", items}, {"NFE_ICMS", "icms_prod_id", items},
      {"NFE_IBSCBS", "ibscbs_prod_id", items}, {"NFE_ADI", "adi_di_id", decls},
      {"NFE_DI", "di_prod_id", items},         {"NFE_ISSQN", "issqn_prod_id", items},
      {"NFE_Prod", "prod_ide_id", ides},       {"NFE_Total", "total_ide_id", ides},
      {"NFE_TRANSP", "transp_ide_id", ides},   {"NFE_NFREF", "nfref_ide_id", ides},
      {"NFE_REFNF", "refnf_ide_id", ides},     {"NFE_Dest", "dest_ide_id", ides},
      {"NFE_Emit", "emit_ide_id", ides},       {"NFE_Dup", "dup_ide_id", ides},
  };
  for (const Step& s : steps) {
    run("DELETE FROM " + std::string(s.table) + " WHERE " + s.column + " IN " + s.parents);
  }
  run("DELETE FROM NFE_IDE WHERE ide_regi_date <= DATEADD('day', -1, GETDATE())");
  tx.commit();
}

}  // namespace

void StartupHousekeeping() {
  release_code_reservations();
  delete_old_messages();
  delete_staged_nfe();
  core::create_default_registers();
}

}  // namespace mod_Shared
