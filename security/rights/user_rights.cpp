#include "security/rights/user_rights.h"

#include <exception>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace security {
using core::trimmed;

std::vector<Directive> directives_of(std::string_view user_key) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT fuse_pkey, fuse_function_name, fuse_desc, fuse_form_name, fscu_cuse_fkey,"
      " CASE WHEN msch_pkey IS NOT NULL THEN msch_menu_name"
      " WHEN fuse_modulo_coletor = 1 THEN $2 ELSE $3 END AS Grupo"
      " FROM VOQ_Function_Security"
      " LEFT JOIN VOQ_Function_Security_User ON fscu_fuse_fkey = fuse_pkey AND fscu_cuse_fkey = $1"
      " LEFT JOIN VOQ_Menu_Schema ON fuse_msch_fkey = msch_pkey"
      " ORDER BY Grupo, fuse_function_name, fuse_pkey",
      {db::Value(user_key), db::Value(kCollectorGroup), db::Value(kProductGroup)});
  std::vector<Directive> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({trimmed(rs, "fuse_function_name"), trimmed(rs, "fuse_desc"),
                   trimmed(rs, "Grupo"), trimmed(rs, "fuse_form_name"), trimmed(rs, "fuse_pkey"),
                   !rs.Fields("fscu_cuse_fkey").Value().is_null()});
  }
  return out;
}

void write_directives(std::string_view user_key, const std::vector<std::string>& function_keys) {
  // One unit: a grant that fails (a directive removed meanwhile) leaves the user's grants as
  // they were, never only the first ones written.
  constexpr const char* kSource = "frmUsers.Save_Directives()";
  Marn_Generic::TransactionScope tx(kSource);
  Marn_Generic::ExecuteSQL("DELETE FROM VOQ_Function_Security_User WHERE fscu_cuse_fkey = $1",
                           {db::Value(user_key)}, nullptr, Marn_Generic::adExecuteNoRecords);
  for (const std::string& key : function_keys) {
    Marn_Generic::ExecuteSQL(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey)"
        " VALUES ($1, $2)",
        {db::Value(user_key), db::Value(key)}, nullptr, Marn_Generic::adExecuteNoRecords);
  }
  tx.commit();
}

std::set<std::string> items_with_directives() {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT DISTINCT btrim(fuse_msch_fkey) AS k FROM VOQ_Function_Security"
      " WHERE fuse_msch_fkey IS NOT NULL");
  std::set<std::string> keys;
  for (; !rs.EOF_(); rs.MoveNext()) keys.insert(vb::UCase(trimmed(rs, "k")));
  return keys;
}

std::vector<CopyDestination> copy_destinations() {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT cuse_pkey, cuse_desc FROM VOQ_User WHERE cuse_pkey <> $1 AND cuse_stat = 0"
      " ORDER BY cuse_desc, cuse_pkey",
      {db::Value(kInternalUserKey)});
  std::vector<CopyDestination> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, "cuse_pkey"), rs.Fields("cuse_desc").Value().text_or_empty()});
  return out;
}

}  // namespace security
