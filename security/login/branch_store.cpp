#include "security/login/branch_store.h"

#include "core/data/marn_generic_data.h"

namespace shell::branch {

long count_sites() {
  return Marn_Generic::ExecuteSQL("SELECT COUNT(0) AS Total FROM Site").Fields(0).Value().to_long();
}

UserBranch branch_of_user(const std::string& user_key) {
  db::Recordset user = Marn_Generic::ExecuteSQL(
      "SELECT cuse_alternar_filial, cuse_filial_default FROM VOQ_User WHERE cuse_pkey = $1",
      {db::Value(user_key)});
  UserBranch branch;
  if (user.EOF_()) return branch;
  branch.found = true;
  branch.may_switch = user.Fields(0).Value();
  branch.default_branch = user.Fields(1).Value().text_or_empty();
  return branch;
}

}  // namespace shell::branch
