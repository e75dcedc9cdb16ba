// The users' store: every statement on `VOQ_User` the security forms need (loading and writing
// one user, the look-ups of his login and name, the checks of a name, login or employee already
// taken, inactivation and deletion, the administrators' count) and the employees the user form
// offers. Statements run on the session's connection through the data layer, inside whatever
// transaction is open there; errors reach the caller. Passwords are written only by
// user_password.h, never through this store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace security {

// The user form's values of one `VOQ_User` row, texts trimmed.
struct UserRecord {
  std::string key;  // cuse_pkey
  std::string employee;
  std::string name;
  std::string login;
  std::string memo;
  bool manager = false;  // level 99
  bool inactive = false;
  bool switch_branch = false;
  bool grid_export = false;
  std::string default_branch;  // a branch code, or empty
  bool sales_summary = false;
  bool billing_summary = false;
  bool purchases_summary = false;
  bool production_summary = false;
  bool finance_summary = false;
  std::string good_morning_message;
  std::string good_morning_author;
  bool has_password = false;  // read only: a password is kept
};

// A key and the text shown for it in a list or combo.
struct KeyedName {
  std::string key;
  std::string name;
};

std::optional<UserRecord> load_user(std::string_view user_key);
// Inserts the row (is_new) or updates it, with every column the user form owns; the new row
// takes the session's company and site and its code from the employee key.
void write_user(const UserRecord& user, bool is_new);

enum class UserColumn { Name, Login, Employee };
// Whether a user other than `except_key` already holds `value` in that column.
bool user_value_taken(UserColumn column, std::string_view value, std::string_view except_key);

// The login name of the user (`cuse_alia`, as stored); empty when he has no row.
std::string login_of(std::string_view user_key);
// The name of the user (`cuse_desc`, trimmed); empty when he has no row.
std::string user_name_of(std::string_view user_key);
// Every user by name, for the group form's combo.
std::vector<KeyedName> users_by_name();

// The active user with that login name (compared case-blind), as the session lock reads him.
struct LoginUser {
  std::string key;
  std::string login;
  std::string employee;
};
std::optional<LoginUser> active_user_by_login(std::string_view login);

// Employees by name (the key trimmed), and the name of one.
std::vector<KeyedName> employees_by_name();
std::string employee_name(std::string_view employee_key);

// What the login reads of the user: his employee key (as stored), whether he may switch branches
// and when his password was last changed (Null when never).
std::string employee_of(std::string_view user_key);
bool may_switch_branch(std::string_view user_key);
db::Value password_changed_on(std::string_view user_key);

// Whether the user's password was generated for him and must be changed at his login; the
// change clears it.
bool must_change_password(std::string_view user_key);
void clear_password_change_demand(std::string_view user_key);

void set_user_inactive(std::string_view user_key, bool inactive);
// Deletes the user row; the database refuses it while other rows point to him.
void delete_user(std::string_view user_key);
// The date of the last password change (`cuse_expo_date`) becomes now.
void stamp_password_change(std::string_view user_key);

// Whether the user is an active administrator (manager level) and no other active one exists:
// inactivating or deleting him would leave no one to manage the users.
bool is_last_active_administrator(std::string_view user_key);

// One row of the users and groups panel.
struct PanelRow {
  std::string login;  // a user's login, a group's name
  std::string name;
  bool inactive = false;
  bool is_group = false;
  std::string key;
};
enum class PanelFilter { All, Active, Inactive };
std::vector<PanelRow> users_and_groups(PanelFilter filter);

}  // namespace security
