// The branch choice's reads: how many branches (sites) there are and whether a user may
// switch branches, with the user's default branch.
#pragma once

#include <string>

#include "platform/db/value.h"

namespace shell::branch {

// The number of rows of Site.
long count_sites();

// A user's branch settings; `found` is false when the user has no row.
struct UserBranch {
  bool found = false;
  db::Value may_switch;        // cuse_alternar_filial
  std::string default_branch;  // cuse_filial_default
};

UserBranch branch_of_user(const std::string& user_key);

}  // namespace shell::branch
