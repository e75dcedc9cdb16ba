#include "forms/screens/search/grouped_tree.h"

#include "core/data/marn_generic_error.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace forms::search {

void fill_grouped_tree(ui::TreeView& tree, const GroupedTree& source) {
  ui::Node& root = tree.Add(nullptr, ui::tvwLast, "ROOT", source.root_text, "Root_Node");
  root.SetExpanded(true);
  db::Recordset rs;
  try {
    rs = source.load();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, source.source);
    return;
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value group = rs.Fields(0).Value();
    const std::string group_key = "G" + group.text_or_empty();
    ui::Node* group_node = tree.Find(group_key);
    if (!group_node) {
      const db::Value desc = rs.Fields(1).Value();
      const std::string text =
          group.is_null() || desc.is_null() ? "<NÃO AGRUPADO>" : vb::Trim(desc.text_or_empty());
      group_node = &tree.Add(&root, ui::tvwChild, group_key, text, "BOpenFolder");
      group_node->SetExpanded(true);
    }
    const std::string member_key = "C" + core::text_of(rs, 2);
    if (tree.Find(member_key)) continue;
    tree.Add(group_node, ui::tvwChild, member_key, core::text_of(rs, 3), "Folha");
  }
}

void bind_folder_pictures(ui::TreeView& tree) {
  tree.Expand = [](ui::Node& node) {
    if (node.Parent()) node.SetImage("BOpenFolder");
  };
  tree.Collapse = [](ui::Node& node) {
    if (node.Parent()) node.SetImage("BClosedFolder");
  };
}

}  // namespace forms::search
