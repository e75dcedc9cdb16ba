// CommandBars: the menu bar and toolbars of a window (and the one-bar toolbars of many forms).
// Bars hold controls (buttons, pop-ups with their own controls, ...), each with an id, caption,
// Parameter text, Tag, icon id and enabled, visible and checked states. Bars and the controls of
// a bar count from 1. Choosing a control fires Execute with it; the control under the pointer
// (or none any more) fires ControlSelected, which windows use for a status text. A toolbar
// stands on a line of its dock: a new one on a line of its own, DockRightOf puts it on the
// line of another, right after it.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/control.h"
#include "platform/vb/variant.h"

namespace ui {

class CommandBar;
class CommandBarControl;
class CommandBars;
class ImageList;

constexpr int xtpControlButton = 1;
constexpr int xtpControlPopup = 2;
constexpr int xtpControlButtonPopup = 3;
constexpr int xtpControlSplitButtonPopup = 4;
constexpr int xtpControlComboBox = 5;
constexpr int xtpControlEdit = 6;
constexpr int xtpControlLabel = 7;

constexpr int xtpButtonAutomatic = 0;
constexpr int xtpButtonCaption = 1;
constexpr int xtpButtonIcon = 2;
constexpr int xtpButtonIconAndCaption = 3;

constexpr int xtpBarTop = 0;
constexpr int xtpBarBottom = 1;
constexpr int xtpBarLeft = 2;
constexpr int xtpBarRight = 3;
constexpr int xtpBarFloating = 4;
constexpr int xtpBarPopup = 5;

// Where the user moves a toolbar: to the line above or below (a line of its own when it shared
// one at the edge), or one place to the left or right on its line.
enum class BarMove { LineUp, LineDown, Left, Right };

// The controls of a bar or of a pop-up control.
class CommandBarControls {
 public:
  CommandBarControls(const CommandBarControls&) = delete;
  CommandBarControls& operator=(const CommandBarControls&) = delete;
  ~CommandBarControls();

  // Adds a control; `before` is the 1-based position to insert at (-1: at the end).
  CommandBarControl& Add(int type, int id, std::string caption, int before = -1,
                         bool temporary = false);
  int Count() const { return static_cast<int>(controls_.size()); }
  CommandBarControl& Item(int index);  // 1-based; run-time error 9 when out of range
  void Remove(int index);
  void DeleteAll();

 private:
  friend class CommandBar;
  friend class CommandBarControl;
  friend class CommandBars;
  CommandBarControls(CommandBars* bars, CommandBarControl* owner) : bars_(bars), owner_(owner) {}

  CommandBars* bars_;
  CommandBarControl* owner_;  // the pop-up holding these, or null for a bar's own
  CommandBar* bar_ = nullptr;
  std::vector<std::unique_ptr<CommandBarControl>> controls_;
};

class CommandBarControl {
 public:
  int Type() const { return type_; }
  int Id() const { return id_; }
  void SetId(int id) { id_ = id; }
  int Index() const;  // 1-based position among its siblings
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // The key text a program keeps on the control (its Parameter property).
  const std::string& Parameter() const { return parameter_; }
  void SetParameter(std::string parameter);
  const vb::Variant& Tag() const { return tag_; }
  void SetTag(vb::Variant tag);
  const std::string& ToolTipText() const { return tool_tip_; }
  void SetToolTipText(std::string text);
  const std::string& DescriptionText() const { return description_; }
  void SetDescriptionText(std::string text);
  int IconId() const { return icon_id_; }
  void SetIconId(int id);
  int Style() const { return style_; }
  void SetStyle(int style);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool BeginGroup() const { return begin_group_; }
  void SetBeginGroup(bool begin);
  bool Temporary() const { return temporary_; }
  // The controls of a pop-up.
  CommandBarControls& Controls() { return *children_; }
  CommandBarControl* Parent() const { return parent_; }
  CommandBar* Bar() const;

 private:
  friend class CommandBarControls;
  CommandBarControl(CommandBars* bars, CommandBarControls* list, int type, int id,
                    std::string caption, bool temporary);
  void changed();

  CommandBars* bars_;
  CommandBarControls* list_;
  CommandBarControl* parent_ = nullptr;
  int type_;
  int id_;
  std::string caption_;
  std::string parameter_;
  vb::Variant tag_;
  std::string tool_tip_;
  std::string description_;
  int icon_id_ = 0;
  int style_ = xtpButtonAutomatic;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  bool begin_group_ = false;
  bool temporary_;
  std::unique_ptr<CommandBarControls> children_;
};

class CommandBar {
 public:
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title);
  int Index() const;  // 1-based
  int Position() const { return position_; }
  void SetPosition(int position);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  int IconWidth() const { return icon_width_; }
  int IconHeight() const { return icon_height_; }
  void SetIconSize(int width, int height);
  bool ShowTextBelowIcons() const { return text_below_; }
  void SetShowTextBelowIcons(bool below);
  // The line of its dock the bar stands on (0 the first) and its place along it: the bars of
  // one line stand in the order of their places, then of their indexes.
  int DockRow() const { return row_; }
  int DockPlace() const { return place_; }
  void SetDockRow(int row, int place = 0);
  CommandBarControls& Controls() { return controls_; }
  CommandBars& bars() const { return *bars_; }

 private:
  friend class CommandBars;
  CommandBar(CommandBars* bars, std::string title, int position);

  CommandBars* bars_;
  std::string title_;
  int position_;
  bool visible_ = true;
  int icon_width_ = 16;
  int icon_height_ = 16;
  bool text_below_ = false;
  int row_ = 0;
  int place_ = 0;
  CommandBarControls controls_;
};

class CommandBars : public Control {
 public:
  CommandBars(Form* form, std::string name);
  ~CommandBars() override;

  // The window's menu bar, always there (not counted among the toolbars).
  CommandBar& ActiveMenuBar() { return *menu_bar_; }
  // A new toolbar, on a new line after the lines of its dock.
  CommandBar& Add(std::string title, int position = xtpBarTop);
  // Docks `bar` on the line of `left`, right after it; the bars after `left` on that line move
  // one place along.
  void DockRightOf(CommandBar& bar, const CommandBar& left);
  int Count() const { return static_cast<int>(bars_.size()); }
  CommandBar& Item(int index);  // 1-based; run-time error 9 when out of range
  // Removes every toolbar and empties the menu bar.
  void DeleteAll();
  // The first control of `type` (0: any) with `id`, in the menu bar then the toolbars,
  // descending into pop-ups; null when none.
  CommandBarControl* FindControl(int type, int id);
  // The icon store: the image lists whose images carry the controls' icon ids in their Tags,
  // looked through in the order they were added. SetIcons makes `icons` the only one.
  ui::ImageList* Icons() const { return icons_.empty() ? nullptr : icons_.front(); }
  const std::vector<ui::ImageList*>& IconLists() const { return icons_; }
  void SetIcons(ui::ImageList* icons);
  void AddIcons(ui::ImageList* icons);
  int VisualTheme() const { return theme_; }
  void SetVisualTheme(int theme);

  std::function<void(CommandBarControl& Control)> Execute;
  // The control the pointer rests on in a menu or toolbar; null when it left them.
  std::function<void(CommandBarControl* Control)> ControlSelected;

  // The user chooses a control: it must be enabled and visible with its bar and pop-ups (else
  // UserActionError); a pop-up only opens. Then Execute. The focus does not move.
  void user_execute(CommandBarControl& control);
  // By id, as FindControl finds it (UserActionError when none).
  void user_execute(int id);
  // The pointer comes to rest on a control (null: it left the menus and toolbars).
  void user_highlight(CommandBarControl* control);
  // The user shows or hides a toolbar, or moves it (from the bars' own menu). A move numbers
  // the lines and places of the bar's dock again from 0.
  void user_show_bar(CommandBar& bar, bool visible);
  void user_move_bar(CommandBar& bar, BarMove move);
  bool focusable() const override { return false; }

 private:
  friend class CommandBar;
  friend class CommandBarControl;
  friend class CommandBarControls;
  void structure_changed() { changed(Prop::Items); }
  // The bars of `position` line by line, each line in the order of its places.
  std::vector<std::vector<CommandBar*>> lines_of(int position) const;
  void set_lines(const std::vector<std::vector<CommandBar*>>& lines);

  std::unique_ptr<CommandBar> menu_bar_;
  std::vector<std::unique_ptr<CommandBar>> bars_;
  std::vector<ui::ImageList*> icons_;
  int theme_ = 0;
};

}  // namespace ui
