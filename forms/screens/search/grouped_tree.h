// The trees of groups and their members that the cost-centre and cash-flow pickers show: a root,
// one expanded node per group ("G" + group key; "G" alone, captioned "<NÃO AGRUPADO>", for
// members without a group) and under each its members ("C" + member key). The whole tree comes
// from one recordset whose columns are group key, group description, member key and member
// description, ordered by group then member.
#pragma once

#include <functional>
#include <string>

#include "platform/db/recordset.h"
#include "platform/ui/tree_view.h"

namespace forms::search {

struct GroupedTree {
  std::string root_text;                // "Centro de Custo", "Fluxo de Caixa"
  std::function<db::Recordset()> load;  // reads the four columns above
  std::string source;                   // names the routine for the error handler
};

// Fills `tree` (already empty) from what `load` reads. A failing read is reported through the
// shared error handler and leaves the root alone.
void fill_grouped_tree(ui::TreeView& tree, const GroupedTree& source);

// Open and closed folder pictures for the groups as they expand and collapse (the root keeps
// its own).
void bind_folder_pictures(ui::TreeView& tree);

}  // namespace forms::search
