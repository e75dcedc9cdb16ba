// MenuRightsTree: the editor in which an administrator grants menu functions to one owner of
// rights (a group or a user). Every item of the menu table is one row of the owner form's
// report grid, nested as the menu is; each row has a box for the function ("H") and, below the
// top level, an item that opens a master-data form also has boxes for "Novo", "Editar",
// "Excluir" and "Imprimir" ("I", "E", "D", "P"). A row's boxes come from that item's own rights
// row only: nothing cascades between levels.
//
// Saving rewrites the owner's `VOQ_Rights` whole: one row per ticked function, its letters in
// the order H, I, E, D, P. The delete and the inserts run in one transaction, so a failure
// leaves the owner's rights as they were. The tree itself never closes the form nor rebuilds
// the main menu: the owner form decides (the group form always, the user form only for the
// session user).
//
// Without an owner (the menu functions overview) no rights are read, every box is unticked and
// rows keep no form name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/image_list.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"

namespace security {

// Positions of the tree's cells.
enum TreeColumn : int {
  kTreeFunction = 0,
  kTreeNew = 1,
  kTreeEdit = 2,
  kTreeDelete = 3,
  kTreePrint = 4,
  kTreeDescription = 5,
  kTreeKey = 6,
};

struct RightsOwner {
  enum class Kind { None, Group, User };
  Kind kind = Kind::None;
  std::string key;  // `cgrp_pkey` or `cuse_pkey`; empty: a new owner, not yet saved
};

// One item of the menu table, as the tree reads it (texts as stored).
struct MenuTreeItem {
  std::string pkey;
  std::string code;  // `msch_classificacao`, trailing blanks dropped
  std::string menu_name;
  std::string description;
  std::string form_name;  // `msch_form_name_cadastro`
};

struct MenuTreeWidths {
  int function = 260;
  int action = 60;
  int description = 200;
  int key = 0;
};

class MenuRightsTree {
 public:
  // `path_panel` may be null (no path shown). The grid's selection changes are taken over.
  MenuRightsTree(ui::ReportControl& rptTree, ui::ImageList& imgList_16,
                 ui::Panel* panCaminho = nullptr, MenuTreeWidths widths = {});

  // The owner form keeps its key here once the owner exists.
  void set_owner(RightsOwner owner) { owner_ = std::move(owner); }
  const RightsOwner& owner() const { return owner_; }
  // The three buttons of the owner forms run Mark_All(true), Mark_All(false) and Expand_Tree.
  void wire_buttons(ui::CommandButton& cmdMarcar, ui::CommandButton& cmdDesmarcar,
                    ui::CommandButton& cmdExpandir);

  void Setup_Tree_Columns();
  // Reads the whole menu and the owner's rights and shows the tree.
  void Load_Tree();
  void Expand_Tree();
  void Mark_All(bool value);
  std::string Build_Path(const ui::ReportRow& row, std::string path) const;
  // Replaces every rights row of the owner by the ticked functions of the tree.
  void Save_Rights();
  // The same for another owner of the same kind of rows (the rights copy of the user form):
  // the tree as shown, unsaved ticks included, becomes that owner's rights.
  void write_rights_for(const RightsOwner& owner);

  // Called for every row added below the top level, once its cells are set: the user form
  // marks there the leaf items that have protected functions bound to them.
  std::function<void(ui::ReportRecord& row, const MenuTreeItem& item, int descendants)>
      ChildRowAdded;

  // The rights tag a row's boxes stand for ("" when its function box is unticked).
  static std::string tag_of(const ui::ReportRecord& row);

 private:
  void Load_Tree_Children(ui::ReportRecord& parent, std::string_view parent_code, int grey);
  void add_row_cells(ui::ReportRecord& row, const MenuTreeItem& item, bool top_level);
  std::string owner_tag(const MenuTreeItem& item) const;
  void insert_right(const RightsOwner& owner, const ui::ReportRecord& row, const std::string& tag);
  void path_to_panel();

  ui::ReportControl& rptTree_;
  ui::ImageList& imgList_16_;
  ui::Panel* panCaminho_;
  MenuTreeWidths widths_;
  RightsOwner owner_;

  // What Load_Tree read: the menu in code order, and the owner's tag per item (first row by
  // key when an owner has several for one item).
  std::vector<MenuTreeItem> items_;
  std::vector<std::string> folded_codes_;  // the items' codes in upper case, for prefixes
  std::vector<std::pair<std::string, std::string>> tags_;
};

}  // namespace security
