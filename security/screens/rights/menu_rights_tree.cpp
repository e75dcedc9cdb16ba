/*
 * Edits one owner's menu rights as ticks in a report grid. Loading reads the menu and the owner's
 * tags into lists, nests the items by the prefixes of their codes and turns each tag into ticked
 * boxes. From then on the grid's records hold the working state: marking changes their cells, and
 * saving turns them back into tags without looking at the lists. The owner has to be set before
 * Load_Tree if his present rights are to show.
 */
#include "security/screens/rights/menu_rights_tree.h"

#include <algorithm>
#include <exception>
#include <map>

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace security {
namespace {

// These captions, the rights flags in add_row_cells and the letters in tag_of share one order,
// that of kTreeNew to kTreePrint; changing one alone would store the wrong right.
constexpr const char* kActionCaptions[] = {"Novo", "Editar", "Excluir", "Imprimir"};
// A code has 4 characters at the top and 5 more per level, so lengths run 4, 9, 14;
// Load_Tree_Children finds a parent's children by this.
constexpr int kTopCodeLength = 4;
constexpr int kLevelCodeLength = 5;
constexpr int kFirstGrey = 235;
constexpr int kGreyStep = 20;

// Codes and keys compare as the server's case-blind text columns do.
std::string fold(std::string_view text) { return vb::UCase(text); }

// Kind::None also yields the user column, so callers rule it out before they build SQL with the
// result.
const char* owner_column(RightsOwner::Kind kind) {
  return kind == RightsOwner::Kind::Group ? "voqr_cgrp_fkey" : "voqr_cuse_fkey";
}

}  // namespace

MenuRightsTree::MenuRightsTree(ui::ReportControl& rptTree, ui::ImageList& imgList_16,
                               ui::Panel* panCaminho, MenuTreeWidths widths)
    : rptTree_(rptTree), imgList_16_(imgList_16), panCaminho_(panCaminho), widths_(widths) {
  // The boxes are the user's to tick, in every form the tree stands in.
  rptTree_.SetAllowEdit(true);
  // The handler keeps a pointer to this object, so the tree must not move or die while the grid
  // can still raise the event.
  if (panCaminho_ != nullptr) rptTree_.SelectionChanged = [this] { path_to_panel(); };
}

void MenuRightsTree::wire_buttons(ui::CommandButton& cmdMarcar, ui::CommandButton& cmdDesmarcar,
                                  ui::CommandButton& cmdExpandir) {
  cmdMarcar.Click = [this] { Mark_All(true); };
  cmdDesmarcar.Click = [this] { Mark_All(false); };
  cmdExpandir.Click = [this] { Expand_Tree(); };
}

void MenuRightsTree::Setup_Tree_Columns() {
  rptTree_.Records().DeleteAll();
  rptTree_.Columns().DeleteAll();
  rptTree_.SetIcons(&imgList_16_);
  ui::ReportColumn& function =
      rptTree_.Columns().Add(kTreeFunction, "Função", widths_.function, true);
  function.SetTreeColumn(true);
  for (int c = kTreeNew; c <= kTreePrint; ++c) {
    rptTree_.Columns().Add(c, "", widths_.action, true).SetAlignment(ui::vbCenter);
  }
  rptTree_.Columns().Add(kTreeDescription, "Descrição da Função", widths_.description, true);
  rptTree_.Columns().Add(kTreeKey, "I", widths_.key, true).SetVisible(false);
  rptTree_.Populate();
}

// --- Loading ---------------------------------------------------------------------------------

void MenuRightsTree::Load_Tree() {
  Setup_Tree_Columns();
  items_.clear();
  folded_codes_.clear();
  tags_.clear();
  // The whole menu at once, in code order; the levels are picked from it below.
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT msch_pkey, msch_classificacao, msch_menu_name, msch_description,"
      " msch_form_name_cadastro FROM VOQ_Menu_Schema WHERE msch_classificacao IS NOT NULL"
      " ORDER BY msch_classificacao, msch_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    items_.push_back({core::text_of(rs, "msch_pkey"),
                      vb::RTrim(core::text_of(rs, "msch_classificacao")),
                      core::text_of(rs, "msch_menu_name"), core::text_of(rs, "msch_description"),
                      core::text_of(rs, "msch_form_name_cadastro")});
    folded_codes_.push_back(fold(items_.back().code));
  }
  // An owner not yet saved has no key and so no rows; tags_ stays empty and owner_tag answers ""
  // for each item.
  if (owner_.kind != RightsOwner::Kind::None && !owner_.key.empty()) {
    db::Recordset tags = Marn_Generic::ExecuteSQL(
        std::string("SELECT voqr_msch_fkey, voqr_tag FROM VOQ_Rights WHERE ") +
            owner_column(owner_.kind) + " = $1 ORDER BY voqr_pkey",
        {db::Value(owner_.key)});
    for (; !tags.EOF_(); tags.MoveNext()) {
      tags_.emplace_back(fold(core::text_of(tags, "voqr_msch_fkey")),
                         core::text_of(tags, "voqr_tag"));
    }
  }

  for (const MenuTreeItem& item : items_) {
    // Roots are the codes of exactly four characters. An item with a longer code appears only if
    // its parent one level up is present, since the recursion reaches it from there.
    if (vb::Len(item.code) != kTopCodeLength) continue;
    ui::ReportRecord& row = rptTree_.Records().Add();
    add_row_cells(row, item, true);
    row.Item(kTreeFunction).SetIcon(0);
    Load_Tree_Children(row, item.code, kFirstGrey);
  }
  rptTree_.Populate();
}

// Adds the direct children of one item and recurses into each that has descendants. With parent
// "0100" the child length is 4 + 5 = 9, so "010000001" fits while "01000000100001" waits for the
// next call.
void MenuRightsTree::Load_Tree_Children(ui::ReportRecord& parent, std::string_view parent_code,
                                        int grey) {
  const std::string prefix = fold(parent_code);
  const long child_length = vb::Len(prefix) + kLevelCodeLength;
  // Menus deeper than twelve levels stay at black rather than wrapping round.
  const int shade = std::max(grey, 0);
  for (size_t i = 0; i < items_.size(); ++i) {
    const std::string& code = folded_codes_[i];
    if (vb::Len(code) != child_length || !code.starts_with(prefix)) continue;
    const MenuTreeItem& item = items_[i];
    // Counts every deeper level by prefix, not just the next one; the inequality leaves out the
    // item itself and any duplicate of its code.
    const int descendants = static_cast<int>(std::count_if(
        folded_codes_.begin(), folded_codes_.end(),
        [&](const std::string& other) { return other != code && other.starts_with(code); }));
    ui::ReportRecord& row = parent.Childs().Add();
    add_row_cells(row, item, false);
    // The form name travels with the row until insert_right stores it as voqr_form_name_cadastro;
    // top-level rows are given none.
    if (owner_.kind != RightsOwner::Kind::None) row.SetTag(vb::Trim(item.form_name));
    if (descendants > 0) {
      row.Item(kTreeFunction).SetIcon(0);
      Load_Tree_Children(row, item.code, grey - kGreyStep);
    } else {
      row.Item(kTreeFunction).SetIcon(1);
    }
    for (int c = 0; c < row.ItemCount(); ++c) {
      row.Item(c).SetBackColor(ui::RGB(shade, shade, shade));
    }
    // Runs after the recursion above, so the hook sees an item's descendants before the item
    // itself.
    if (ChildRowAdded) ChildRowAdded(row, item, descendants);
  }
}

void MenuRightsTree::add_row_cells(ui::ReportRecord& row, const MenuTreeItem& item,
                                   bool top_level) {
  FormRights rights = Cls_Security::rights_of_tag(owner_tag(item));
  ui::ReportRecordItem& name = row.AddItem(vb::Trim(item.menu_name));
  name.SetHasCheckbox(true);
  name.SetChecked(rights.Habilitado);
  const bool master_data = !top_level && !vb::Trim(item.form_name).empty();
  const bool action_rights[] = {rights.Inclusao, rights.Edicao, rights.Exclusao, rights.Impressao};
  for (int a = 0; a < 4; ++a) {
    if (master_data) {
      ui::ReportRecordItem& box = row.AddItem(kActionCaptions[a]);
      box.SetHasCheckbox(true);
      box.SetChecked(action_rights[a]);
    } else {
      // Cells are found by position later, so a blank one keeps the description at 5 and the key
      // at 6 where there are no action boxes.
      row.AddItem("");
    }
  }
  row.AddItem(top_level ? item.description : vb::Trim(item.description));
  row.AddItem(vb::Trim(item.pkey));
}

std::string MenuRightsTree::owner_tag(const MenuTreeItem& item) const {
  if (owner_.kind == RightsOwner::Kind::None) return {};
  const std::string key = fold(item.pkey);
  for (const auto& [item_key, tag] : tags_) {
    if (item_key == key) return tag;
  }
  return {};
}

// --- Expanding, marking, path ----------------------------------------------------------------

void MenuRightsTree::Expand_Tree() {
  // Each pass expands one row; children that come into view may be collapsed too, so only a pass
  // that finds nothing left to expand ends the loop.
  bool expanded_one = true;
  while (expanded_one) {
    expanded_one = false;
    for (ui::ReportRow* row : rptTree_.Rows()) {
      if (row->HasChildren() && !row->Expanded()) {
        row->SetExpanded(true);
        expanded_one = true;
        break;  // the row list changed: walk it again from the first row
      }
    }
  }
}

namespace {

// Walks records, not shown rows, so collapsed branches are reached as well. Cells without a box,
// such as the blank action cells, stay as they are.
void mark_records(ui::ReportRecords& records, bool value) {
  for (int i = 0; i < records.Count(); ++i) {
    ui::ReportRecord& record = records.Record(i);
    for (int c = kTreeFunction; c <= kTreePrint && c < record.ItemCount(); ++c) {
      if (record.Item(c).HasCheckbox()) record.Item(c).SetChecked(value);
    }
    mark_records(record.Childs(), value);
  }
}

}  // namespace

void MenuRightsTree::Mark_All(bool value) {
  ui::Screen::SetMousePointer(ui::vbHourglass);
  ui::DoEvents();
  Expand_Tree();
  mark_records(rptTree_.Records(), value);
  rptTree_.Redraw();
  ui::Screen::SetMousePointer(ui::vbDefault);
}

std::string MenuRightsTree::Build_Path(const ui::ReportRow& row, std::string path) const {
  const ui::ReportRecord* record = row.Record();
  const std::string name = record != nullptr && record->ItemCount() > 0
                               ? record->Item(kTreeFunction).display_text()
                               : row.Caption();
  path = name + " \\ " + path;
  if (row.ParentRow() != nullptr) return Build_Path(*row.ParentRow(), std::move(path));
  return path;
}

void MenuRightsTree::path_to_panel() {
  // With nothing selected the panel keeps its last caption.
  if (panCaminho_ == nullptr || rptTree_.SelectedRows().Count() == 0) return;
  panCaminho_->SetCaption(Build_Path(rptTree_.SelectedRows().Row(0), ""));
}

// --- Saving ----------------------------------------------------------------------------------

std::string MenuRightsTree::tag_of(const ui::ReportRecord& row) {
  // The function box governs the rest: unticked, it gives "" even if action boxes are ticked.
  // Ticked together with "Editar" and "Imprimir" it gives "HEP".
  if (row.ItemCount() <= kTreeFunction || !row.Item(kTreeFunction).Checked()) return {};
  std::string tag(kRightEnabled);
  const std::string_view letters[] = {kRightInsert, kRightEdit, kRightDelete, kRightPrint};
  for (int a = 0; a < 4; ++a) {
    const int c = kTreeNew + a;
    if (c < row.ItemCount() && row.Item(c).HasCheckbox() && row.Item(c).Checked())
      tag += letters[a];
  }
  return tag;
}

void MenuRightsTree::Save_Rights() { write_rights_for(owner_); }

namespace {

// Depth first, in code order: the order the tree shows once expanded.
void tree_rows(const ui::ReportRecords& records, std::vector<const ui::ReportRecord*>& out) {
  // The pointers lead into the grid's own records, so the list is good only until records are
  // added or removed.
  for (int i = 0; i < records.Count(); ++i) {
    const ui::ReportRecord& record = records.Record(i);
    out.push_back(&record);
    tree_rows(record.Childs(), out);
  }
}

}  // namespace

void MenuRightsTree::write_rights_for(const RightsOwner& owner) {
  // Has to precede the DELETE: owner_column would take Kind::None for a user, and a new owner has
  // no key to delete or insert under.
  if (owner.kind == RightsOwner::Kind::None || owner.key.empty()) return;
  // Nothing half-written: on any failure the owner keeps the rights he had.
  Marn_Generic::TransactionScope tx("MenuRightsTree.Save_Rights()");
  Marn_Generic::ExecuteSQL(
      std::string("DELETE FROM VOQ_Rights WHERE ") + owner_column(owner.kind) + " = $1",
      {db::Value(owner.key)}, nullptr, Marn_Generic::adExecuteNoRecords);
  Expand_Tree();
  std::vector<const ui::ReportRecord*> rows;
  tree_rows(rptTree_.Records(), rows);
  for (const ui::ReportRecord* row : rows) {
    // An unticked function is stored as the absence of a row; the DELETE above has already taken
    // away its old one.
    const std::string tag = tag_of(*row);
    if (!tag.empty()) insert_right(owner, *row, tag);
  }
  tx.commit();
}

// A row names either a group or a user. The other key is NULL, passed as raw SQL so that it does
// not arrive as the text "NULL"; the same goes for NewId().
void MenuRightsTree::insert_right(const RightsOwner& owner, const ui::ReportRecord& row,
                                  const std::string& tag) {
  const bool group = owner.kind == RightsOwner::Kind::Group;
  Cls_Record rec;
  rec.AddNew("VOQ_Rights");
  rec.Fd("voqr_pkey", db::Value("NewId()"), Cls_Record::kRawSql);
  rec.Fd("voqr_cgrp_fkey", group ? db::Value(owner.key) : db::Value("NULL"),
         group ? Cls_Record::kText : Cls_Record::kRawSql);
  rec.Fd("voqr_cuse_fkey", group ? db::Value("NULL") : db::Value(owner.key),
         group ? Cls_Record::kRawSql : Cls_Record::kText);
  rec.Fd("voqr_modulo", db::Value("VoqMarn"), Cls_Record::kText);
  rec.Fd("voqr_msch_fkey", db::Value(row.Item(kTreeKey).Value().text_or_empty()),
         Cls_Record::kText);
  rec.Fd("voqr_tag", db::Value(tag), Cls_Record::kText);
  rec.Fd("voqr_form_name_cadastro", db::Value(row.Tag().text_or_empty()), Cls_Record::kText);
  rec.CreateSQL();
  Marn_Generic::ExecuteSQL(rec.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
}

}  // namespace security
