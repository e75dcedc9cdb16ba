// What the user form adds to the menu rights of a user: the security directives (every
// protected function, with the menu item it is bound to, marked when the user holds it),
// writing a user's directives, the marking of the tree's leaf items that have directives,
// and the choice of the user a copy of the rights goes to. Statements run on the session's
// connection inside whatever transaction is open there; errors reach the caller.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace security {

// Columns of the directives list.
inline constexpr int kDirectiveName = 0;
inline constexpr int kDirectiveDescription = 1;
inline constexpr int kDirectiveGroup = 2;
inline constexpr int kDirectiveForm = 3;
inline constexpr int kDirectiveKey = 4;

// Group names of the functions bound to no menu item.
inline constexpr const char* kCollectorGroup = "[VoqMarn® 5.0 - Módulo Coletor]";
inline constexpr const char* kProductGroup = "[VoqMarn® 5.0]";

// The internal user: never offered as the destination of a copy.
inline constexpr const char* kInternalUserKey = "0000000000";

struct Directive {
  std::string function_name;
  std::string description;
  std::string group;  // the menu item's name, or the collector's or the product's group
  std::string form_name;
  std::string key;
  bool held = false;  // the user holds it
};
// Every protected function, `held` when `user_key` holds it, by group, name and key.
std::vector<Directive> directives_of(std::string_view user_key);
// Replaces the user's grants by one per key.
void write_directives(std::string_view user_key, const std::vector<std::string>& function_keys);

// The menu items that have at least one protected function bound to them, by trimmed key.
std::set<std::string> items_with_directives();

struct CopyDestination {
  std::string key;
  std::string name;  // cuse_desc
};
// The active users other than the internal one, by name.
std::vector<CopyDestination> copy_destinations();

}  // namespace security
