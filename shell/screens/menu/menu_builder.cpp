/*
 * Fills the command bars from the flat menu and toolbar tables. Menu rows are first grouped by
 * their parent's classification, then a recursive walk from the top rows adds pop-ups and buttons.
 * The toolbars follow, in two passes over their own table. Both parts gather the rows whose
 * command does not exist into one list for the caller. The controls carry their key and command
 * with them, and command_of reads the two back.
 */
#include "shell/screens/menu/menu_builder.h"

#include <map>

#include "platform/ui/command_bars.h"
#include "platform/ui/image_list.h"
#include "platform/vb/strings.h"

namespace shell {
namespace {

constexpr int kTopLength = 4;
constexpr int kLevelLength = 5;
constexpr int kStyleCaptionAndDescription = 5;

// A well-formed classification: 4 characters, then 5 per level.
bool well_formed(const std::string& cls) {
  // Lengths 4, 9 and 14 pass; 7 fails, since (7 - 4) % 5 is 3.
  const long n = vb::Len(cls);
  return n >= kTopLength && (n - kTopLength) % kLevelLength == 0;
}

// Needs a classification of at least 9 characters, so the constructor calls it for well-formed
// rows below the top: 14 characters give the 9 of the parent.
std::string parent_of(const std::string& cls) { return vb::Left(cls, vb::Len(cls) - kLevelLength); }

int icon_of(ui::ImageList* list, const std::string& name, int none) {
  if (name.empty() || list == nullptr) return none;
  const int index = list->IndexOf(name);
  // Index 0 means not found; the control's icon id is the number in the image's tag, not its index
  // in the list.
  if (index == 0) return none;  // an icon the list does not have: the control goes without
  const vb::Variant& tag = list->Item(index).tag;
  return tag.is_number() ? static_cast<int>(tag.to_long()) : none;
}

class MenuBuild {
 public:
  MenuBuild(const MenuTables& tables, const MenuBuildOptions& options)
      : rows_(tables.menu), tables_(tables), options_(options) {
    for (size_t i = 0; i < rows_.size(); ++i) {
      const std::string& cls = rows_[i].classification;
      if (!well_formed(cls)) continue;
      // The empty key holds the top rows and cannot clash with a parent, whose classification has
      // at least 4 characters. A row with a missing parent is filed under a key that build_level
      // is not asked for.
      children_[vb::Len(cls) == kTopLength ? std::string() : parent_of(cls)].push_back(i);
    }
  }

  void build(ui::CommandBarControls& menu_bar) {
    auto top = children_.find(std::string());
    if (top == children_.end()) return;
    for (size_t i : top->second) {
      const MenuRow& row = rows_[i];
      ui::CommandBarControl& popup = menu_bar.Add(ui::xtpControlPopup, row.id, row.caption);
      describe(popup, row);
      build_level(popup.Controls(), row.classification);
    }
  }

  std::vector<SkippedRow> skipped;

 private:
  // Rows are in byte order, so the first row after this one's run of equal classifications
  // starts with it exactly when the row has any row below it.
  bool has_rows_below(size_t i) const {
    // Equal classifications are passed over first, so duplicates do not count as rows below each
    // other. The byte order of the rows is what lets one comparison decide.
    const std::string& cls = rows_[i].classification;
    size_t j = i + 1;
    while (j < rows_.size() && rows_[j].classification == cls) ++j;
    return j < rows_.size() && rows_[j].classification.starts_with(cls);
  }

  void describe(ui::CommandBarControl& c, const MenuRow& row) {
    c.SetParameter(row.command);
    c.SetDescriptionText(row.description);
    c.SetTag(vb::Variant(row.key));
    c.SetEnabled(tables_.enabled(row.key));
  }

  // Adds the rows directly below prefix, in table order. Each recursion works with a prefix 5
  // characters longer, so it ends at the deepest row.
  void build_level(ui::CommandBarControls& controls, const std::string& prefix) {
    auto level = children_.find(prefix);
    if (level == children_.end()) return;
    for (size_t i : level->second) {
      const MenuRow& row = rows_[i];
      if (has_rows_below(i)) {
        ui::CommandBarControl& popup = controls.Add(ui::xtpControlPopup, row.id, row.caption);
        popup.SetStyle(ui::xtpButtonAutomatic);
        popup.SetIconId(icon_of(options_.icons_16, row.icon, -1));
        describe(popup, row);
        build_level(popup.Controls(), row.classification);
        continue;
      }
      // An empty command is kept, and so is every command when no command_exists is given. Pop-ups
      // have been handled above and are not checked.
      if (!row.command.empty() && options_.command_exists &&
          !options_.command_exists(row.command)) {
        skipped.push_back({row.key, row.command});
        continue;
      }
      ui::CommandBarControl& button = controls.Add(ui::xtpControlButton, row.id, row.caption);
      button.SetBeginGroup(row.group_before);
      button.SetStyle(row.show_description ? kStyleCaptionAndDescription
                                           : ui::xtpButtonIconAndCaption);
      button.SetIconId(icon_of(options_.icons_16, row.icon, 0));
      describe(button, row);
    }
  }

  const std::vector<MenuRow>& rows_;
  const MenuTables& tables_;
  const MenuBuildOptions& options_;
  std::map<std::string, std::vector<size_t>> children_;
};

void build_toolbars(ui::CommandBars& bars, const MenuTables& tables,
                    const MenuBuildOptions& options, std::vector<SkippedRow>& skipped) {
  std::map<std::string, std::vector<const ToolbarRow*>> buttons;
  for (const ToolbarRow& row : tables.toolbars) {
    // The key is the bar's 4 characters plus the one after them: "0001.0002" is filed under
    // "0001.", which the second pass looks up as the bar's classification plus ".".
    if (vb::Len(row.classification) > kTopLength)
      buttons[vb::Left(row.classification, kTopLength + 1)].push_back(&row);
  }
  int position = 0;
  const ui::CommandBar* previous = nullptr;
  for (const ToolbarRow& row : tables.toolbars) {
    if (vb::Len(row.classification) != kTopLength) continue;
    ++position;
    ui::CommandBar& bar = bars.Add(row.name, ui::xtpBarTop);
    // The toolbars stand side by side on one line, in the tables' order.
    if (previous != nullptr) bars.DockRightOf(bar, *previous);
    previous = &bar;
    if (row.icon_size > 0) bar.SetIconSize(row.icon_size, row.icon_size);
    // Any size other than 16, including an unset 0, takes its icons from the 32 list.
    ui::ImageList* icons = row.icon_size == 16 ? options.icons_16 : options.icons_32;
    auto it = buttons.find(row.classification + ".");
    if (it == buttons.end()) continue;
    int count = 0;
    for (const ToolbarRow* b : it->second) {
      if (!b->command.empty() && options.command_exists && !options.command_exists(b->command)) {
        skipped.push_back({b->key, b->command});
        continue;
      }
      // Counted after the check above, so a row left out uses up no number. The third button of
      // the second toolbar gets id 2 * 100 + 3 = 203.
      ++count;
      ui::CommandBarControl& button =
          bar.Controls().Add(ui::xtpControlButton, position * 100 + count, b->name);
      button.SetDescriptionText(b->description);
      // The key goes before the "|" here, while a menu control keeps it in its Tag; command_of
      // relies on this difference.
      button.SetParameter(b->key + "|" + b->command);
      button.SetStyle(ui::xtpButtonIcon);
      button.SetIconId(icon_of(icons, b->icon, 0));
      button.SetEnabled(tables.enabled(b->key));
    }
  }
}

}  // namespace

std::vector<SkippedRow> build_command_bars(ui::CommandBars& bars, const MenuTables& tables,
                                           const MenuBuildOptions& options) {
  bars.DeleteAll();
  bars.ActiveMenuBar().SetTitle(kMenuBarTitle);
  MenuBuild menu(tables, options);
  menu.build(bars.ActiveMenuBar().Controls());
  std::vector<SkippedRow> skipped = std::move(menu.skipped);
  build_toolbars(bars, tables, options, skipped);
  return skipped;
}

ControlCommand command_of(const ui::CommandBarControl& control) {
  const std::string& parameter = control.Parameter();
  // The split is at the first "|": "K1| Open|x" gives key "K1" and command "Open|x". Without a "|"
  // the control is read as a menu control.
  const std::size_t bar = parameter.find('|');
  if (bar == std::string::npos) {
    const vb::Variant& tag = control.Tag();
    return {tag.is_null() || tag.is_empty() ? std::string() : vb::Trim(tag.text_or_empty()),
            vb::Trim(parameter)};
  }
  return {vb::Trim(parameter.substr(0, bar)), vb::Trim(parameter.substr(bar + 1))};
}

}  // namespace shell
