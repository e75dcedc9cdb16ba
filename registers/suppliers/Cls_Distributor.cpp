/*
 * Deletes a supplier with its contacts and CRM follow-ups, all under the one key bound as $1. The
 * delete right is checked before the transaction scope opens, and the statements then run in order
 * under a savepoint. An exception derived from std::exception does not leave the method: it
 * becomes a false result with its text in `error`.
 */
#include "registers/suppliers/Cls_Distributor.h"

#include <exception>

#include "core/marn_generic_transaction.h"
#include "core/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "security/record_rights.h"

namespace registers {
namespace {

constexpr const char* kDeleteSource = "Cls_Distributor.Delete()";

// Children before their parents.
constexpr const char* kDeletes[] = {
    "DELETE FROM Contact WHERE cont_tabl = 'Distributor' AND cont_fkey = $1",
    "DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey IN"
    " (SELECT crmf_pkey FROM CRM_Follow_Up WHERE crmf_dist_fkey = $1)",
    "DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey IN"
    " (SELECT crmf_pkey FROM CRM_Follow_Up WHERE crmf_dist_fkey = $1)",
    "DELETE FROM CRM_Follow_Up WHERE crmf_dist_fkey = $1",
    "DELETE FROM Distributor WHERE dist_pkey = $1",
};

}  // namespace

bool Cls_Distributor::Delete(const std::string& key, std::string& error) {
  db::Connection& conn = Session().Connection();
  try {
    security::require_record_right(kSupplierForm, security::RecordChange::Delete);
    Marn_Generic::TransactionScope tx(kDeleteSource);
    // Under a savepoint, so a refusal undoes every deletion and leaves a caller's transaction
    // usable.
    try {
      conn.with_savepoint([&] {
        for (const char* sql : kDeletes) conn.execute(sql, {db::Value(key)});
      });
    } catch (const db::Error& e) {
      // SQLSTATE 23503 is a foreign key violation: some row still refers to one being deleted.
      // That is an expected refusal with its own text; other errors go to the outer handler and
      // skip the commit.
      if (e.sqlstate() != "23503") throw;
      tx.commit();
      error = std::string(kSupplierInUseText) + "\r\n\r\n" + e.what();
      return false;
    }
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace registers
