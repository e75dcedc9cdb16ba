// The nodes of a tree as text for the pickers' tests: one "key text" line per node, depth
// first, each level indented by two blanks.
#pragma once

#include <string>

#include "platform/ui/tree_view.h"

namespace voq::test {

inline void outline_node(const ui::Node& node, int depth, std::string& out) {
  out += std::string(static_cast<size_t>(depth) * 2, ' ') + node.Key() + " " + node.Text() + "\n";
  for (const ui::Node* child : node.child_nodes()) outline_node(*child, depth + 1, out);
}

inline std::string outline(const ui::TreeView& tree) {
  std::string out;
  for (const ui::Node* root : tree.roots()) outline_node(*root, 0, out);
  return out;
}

}  // namespace voq::test
