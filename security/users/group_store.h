// The groups' store: the statements on `VOQ_Groups` and on the memberships of
// `VOQ_Users_Groups` that the security forms need: loading and writing a group, its name
// check, its members and a user's groups, adding and removing a member, inactivation and
// deletion. Statements run on the session's connection through the data layer, inside whatever
// transaction is open there; errors reach the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "security/users/user_store.h"

namespace security {

struct GroupRecord {
  std::string key;  // cgrp_pkey
  std::string name;
  std::string description;
  bool inactive = false;
  std::string mural;
};

std::optional<GroupRecord> load_group(std::string_view group_key);
// A new key from the server for a group about to be inserted.
std::string new_group_key();
// Inserts the group (is_new) or updates it; its change date becomes now.
void write_group(const GroupRecord& group, bool is_new);
// Whether a group other than `except_key` (empty: any group) already has that name.
bool group_name_taken(std::string_view name, std::string_view except_key);

// Every group by name, for the user form's combo.
std::vector<KeyedName> groups_by_name();
// The users of a group, by name.
std::vector<KeyedName> group_members(std::string_view group_key);
// The groups of a user, by name.
std::vector<KeyedName> groups_of_user(std::string_view user_key);
void add_member(std::string_view group_key, std::string_view user_key);
void remove_member(std::string_view group_key, std::string_view user_key);

void set_group_inactive(std::string_view group_key, bool inactive);
// Deletes the group row; the database refuses it while other rows point to it.
void delete_group(std::string_view group_key);

}  // namespace security
