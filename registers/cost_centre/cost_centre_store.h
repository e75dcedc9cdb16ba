// The SQL of the cost centres (`Account`), their groups (`Account_Group`) and the cost-centre
// tree: loading, saving and deleting a record, reading the tree in one ordered query and
// adding, changing and removing its nodes. Every value enters its statement as a parameter.
// Keys of the rows created here are the session's company code, its site code and the code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace registers::cost_centres {

// The company and site part of every key built here.
std::string key_prefix();
// The code trimmed and filled with "0" on the left to the width.
std::string filled_code(const std::string& code, int width);

struct CostCentre {
  std::string code;
  std::string desc;
  bool is_default = false;
  std::string group_key;  // "" when the cost centre has no group
};

// The cost centre of a new database: "GERAL", the default of every document. Nothing is
// written when a cost centre exists already; true when it was.
bool seed_first_cost_centre(db::Connection& conn);

struct Group {
  std::string code;
  std::string desc;
};

std::optional<CostCentre> load_centre(const std::string& key);
// Inserts the row of `key` with the session's company and site; rows changed.
std::int64_t insert_centre(const std::string& key, const CostCentre& centre);
// Rewrites the row of `current_key` under `new_key`; company and site stay; rows changed.
std::int64_t update_centre(const std::string& current_key, const std::string& new_key,
                           const CostCentre& centre);
// Rows deleted; raises the server's refusal when other rows still refer to the cost centre.
std::int64_t delete_centre(const std::string& key);

std::optional<Group> load_group(const std::string& key);
// The code and the name of the group of `key`, "" when the key is empty or not found.
std::string group_code(const std::string& key);
std::string group_desc(const std::string& key);
// Inserts the group of `key` (current_key empty) or rewrites the group of current_key; both
// write the session's company and site. Rows changed.
std::int64_t save_group(const std::string& current_key, const std::string& key, const Group& group);
// Rows deleted; raises the server's refusal when cost centres still belong to the group.
std::int64_t delete_group(const std::string& key);

// --- The tree --------------------------------------------------------------------------------

// A classified cost centre as the tree shows it, in node order.
struct TreeRow {
  std::string key;
  std::string classification;  // trimmed
  std::string desc;            // trimmed
  bool inactive = false;       // its own mark or that of an ancestor in the tree
  int parent = -1;             // index of its parent in the returned rows; -1 under the root
};

// Every classified cost centre in node order, from one query; nothing is written. The parent
// of a row is the first earlier row whose classification is the text before its last ".". A
// row below an inactive one reads as inactive. With `active_only` the inactive rows are left
// out, and a row whose parent is left out or missing stands under the root.
std::vector<TreeRow> load_tree(bool active_only);

struct TreeNode {
  std::string classification;
  std::string desc;
  std::string short_code;
  bool inactive = false;
};
std::optional<TreeNode> load_node(const std::string& key);

// The classification the next child of `parent` gets ("" for the top level): the number after
// that of the most recently added sibling, 1 when there is none.
std::string next_classification(const std::string& parent);

struct AddedNode {
  std::string key;
  std::string classification;
};
// Adds a cost centre under `parent` in one transaction of three statements: its code (the
// highest all-digit code plus one, "002" for an empty table) taken under the numbering lock,
// then one insert computing its classification and its place at the end of the node order.
AddedNode add_node(const std::string& parent, const std::string& name,
                   const std::string& short_code);

// Rewrites name, short code and inactive mark; marking a cost centre inactive marks its
// descendants too, in the same transaction. Rows of the node changed (0 when it is gone).
std::int64_t update_node(const std::string& key, const std::string& name,
                         const std::string& short_code, bool inactive);

// Deletes the cost centre of the classification and its descendants, all or none; raises the
// server's refusal when other rows still refer to one of them. Rows deleted.
std::int64_t remove_subtree(const std::string& classification);

}  // namespace registers::cost_centres
