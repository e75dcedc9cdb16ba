/*
 * Builds and edits a window's tree of menu bar, toolbars and nested controls, and turns user
 * actions on it into events. Each bar owns a list of controls, each control owns a list of its
 * own, and all of them point back to the one CommandBars, through which structural edits report a
 * change of items. Lookups by id walk down the tree, while the check on a chosen control climbs
 * from it through its parents to the bar. Toolbars are placed by dock position, row and place; a
 * user's move unpacks these into lines, rearranges the lines and numbers them again.
 */
#include "platform/ui/command_bars.h"

#include <algorithm>

#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"

namespace ui {
namespace {
[[noreturn]] void out_of_range() {
  throw vb::RuntimeError(vb::kSubscriptOutOfRange, "Subscript out of range");
}
}  // namespace

// --- CommandBarControls ----------------------------------------------------------------------

CommandBarControls::~CommandBarControls() = default;

CommandBarControl& CommandBarControls::Add(int type, int id, std::string caption, int before,
                                           bool temporary) {
  // The end position is Count() + 1, which is valid here though Item rejects it. With 3 controls,
  // -1 becomes 4 and inserts at the end, 1 inserts in front, and 0 or 5 raises the error before
  // anything is created.
  if (before == -1) before = Count() + 1;
  if (before < 1 || before > Count() + 1) out_of_range();
  std::unique_ptr<CommandBarControl> control(
      new CommandBarControl(bars_, this, type, id, std::move(caption), temporary));
  // The owner is null for a bar's own list, so a top-level control has no parent; that null ends
  // the climb in reachable.
  control->parent_ = owner_;
  // Taken before the pointer is moved into the vector. The control lives on the heap, so the
  // reference stays good when the vector grows or shifts, until the control itself is removed.
  CommandBarControl& ref = *control;
  controls_.insert(controls_.begin() + (before - 1), std::move(control));
  bars_->structure_changed();
  return ref;
}

CommandBarControl& CommandBarControls::Item(int index) {
  if (index < 1 || index > Count()) out_of_range();
  return *controls_[index - 1];
}

void CommandBarControls::Remove(int index) {
  // Called only for its range check, which must come before the erase. Erasing destroys the
  // control together with its nested controls, so references to them end here.
  Item(index);
  controls_.erase(controls_.begin() + (index - 1));
  bars_->structure_changed();
}

void CommandBarControls::DeleteAll() {
  controls_.clear();
  bars_->structure_changed();
}

// --- CommandBarControl -----------------------------------------------------------------------

CommandBarControl::CommandBarControl(CommandBars* bars, CommandBarControls* list, int type, int id,
                                     std::string caption, bool temporary)
    : bars_(bars),
      list_(list),
      type_(type),
      id_(id),
      caption_(std::move(caption)),
      temporary_(temporary),
      children_(new CommandBarControls(bars, this)) {
  // The nested list takes the bar of the list that holds this control, so Bar() answers at any
  // depth without climbing. This relies on a bar setting bar_ on its own list before controls are
  // added to it.
  children_->bar_ = list->bar_;
}

int CommandBarControl::Index() const {
  const auto& all = list_->controls_;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].get() == this) return static_cast<int>(i) + 1;
  }
  return 0;
}

CommandBar* CommandBarControl::Bar() const { return list_->bar_; }

void CommandBarControl::changed() { bars_->structure_changed(); }

void CommandBarControl::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  changed();
}

// Unlike SetCaption, this stores the text without reporting a change; SetTag does the same.
void CommandBarControl::SetParameter(std::string parameter) { parameter_ = std::move(parameter); }

void CommandBarControl::SetTag(vb::Variant tag) { tag_ = std::move(tag); }

void CommandBarControl::SetToolTipText(std::string text) {
  tool_tip_ = std::move(text);
  changed();
}

void CommandBarControl::SetDescriptionText(std::string text) {
  description_ = std::move(text);
  changed();
}

void CommandBarControl::SetIconId(int id) {
  icon_id_ = id;
  changed();
}

void CommandBarControl::SetStyle(int style) {
  style_ = style;
  changed();
}

void CommandBarControl::SetEnabled(bool enabled) {
  // Setting the state it already has reports nothing, so repeated calls cause no change notices.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  changed();
}

void CommandBarControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  changed();
}

void CommandBarControl::SetChecked(bool checked) {
  checked_ = checked;
  changed();
}

void CommandBarControl::SetBeginGroup(bool begin) {
  begin_group_ = begin;
  changed();
}

// --- CommandBar ------------------------------------------------------------------------------

CommandBar::CommandBar(CommandBars* bars, std::string title, int position)
    : bars_(bars), title_(std::move(title)), position_(position), controls_(bars, nullptr) {
  controls_.bar_ = this;
}

void CommandBar::SetTitle(std::string title) {
  title_ = std::move(title);
  bars_->structure_changed();
}

// Gives 0 for the menu bar, which is held apart from bars_.
int CommandBar::Index() const {
  for (size_t i = 0; i < bars_->bars_.size(); ++i) {
    if (bars_->bars_[i].get() == this) return static_cast<int>(i) + 1;
  }
  return 0;
}

void CommandBar::SetPosition(int position) {
  position_ = position;
  bars_->structure_changed();
}

void CommandBar::SetVisible(bool visible) {
  visible_ = visible;
  bars_->structure_changed();
}

void CommandBar::SetIconSize(int width, int height) {
  icon_width_ = width;
  icon_height_ = height;
  bars_->structure_changed();
}

void CommandBar::SetShowTextBelowIcons(bool below) {
  text_below_ = below;
  bars_->structure_changed();
}

void CommandBar::SetDockRow(int row, int place) {
  row_ = std::max(0, row);
  place_ = std::max(0, place);
  bars_->structure_changed();
}

// --- CommandBars -----------------------------------------------------------------------------

CommandBars::CommandBars(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::CommandBars),
      menu_bar_(new CommandBar(this, "Menu Bar", xtpBarTop)) {}

CommandBars::~CommandBars() = default;

CommandBar& CommandBars::Add(std::string title, int position) {
  // One past the highest row in use at this position, so gaps are not filled: rows 0 and 2 give 3.
  // The menu bar is not counted, so the first toolbar at the top gets row 0.
  int row = 0;
  for (const auto& bar : bars_)
    if (bar->position_ == position) row = std::max(row, bar->row_ + 1);
  bars_.push_back(std::unique_ptr<CommandBar>(new CommandBar(this, std::move(title), position)));
  bars_.back()->row_ = row;
  structure_changed();
  return *bars_.back();
}

void CommandBars::DockRightOf(CommandBar& bar, const CommandBar& left) {
  if (&bar == &left) return;
  const int place = left.place_ + 1;
  // Opens a gap at the target place. With left at place 0 and others at 1 and 2, those go to 2 and
  // 3 and bar takes 1. The loop skips bar itself because its placement is overwritten afterwards.
  for (auto& other : bars_) {
    if (other.get() != &bar && other->position_ == left.position_ && other->row_ == left.row_ &&
        other->place_ >= place)
      ++other->place_;
  }
  bar.position_ = left.position_;
  bar.row_ = left.row_;
  bar.place_ = place;
  structure_changed();
}

CommandBar& CommandBars::Item(int index) {
  if (index < 1 || index > Count()) out_of_range();
  return *bars_[index - 1];
}

void CommandBars::DeleteAll() {
  bars_.clear();
  // Clearing the vector directly, rather than through the list's DeleteAll, leaves a single change
  // notice for the whole operation.
  menu_bar_->controls_.controls_.clear();
  structure_changed();
}

namespace {

// Works depth first: a control is tested before its nested controls, and those before its next
// sibling. Disabled and hidden controls are found too.
CommandBarControl* find_in(CommandBarControls& controls, int type, int id) {
  for (int i = 1; i <= controls.Count(); ++i) {
    CommandBarControl& c = controls.Item(i);
    if (c.Id() == id && (type == 0 || c.Type() == type)) return &c;
    if (CommandBarControl* inner = find_in(c.Controls(), type, id)) return inner;
  }
  return nullptr;
}

// Starts at the control itself, so one disabled or hidden pop-up above it blocks everything
// inside.
bool reachable(const CommandBarControl& control) {
  for (const CommandBarControl* c = &control; c != nullptr; c = c->Parent()) {
    if (!c->Enabled() || !c->Visible()) return false;
  }
  const CommandBar* bar = control.Bar();
  return bar == nullptr || bar->Visible();
}

}  // namespace

CommandBarControl* CommandBars::FindControl(int type, int id) {
  if (CommandBarControl* c = find_in(menu_bar_->Controls(), type, id)) return c;
  for (auto& bar : bars_) {
    if (CommandBarControl* c = find_in(bar->Controls(), type, id)) return c;
  }
  return nullptr;
}

void CommandBars::SetIcons(ui::ImageList* icons) {
  icons_.clear();
  if (icons != nullptr) icons_.push_back(icons);
  changed(Prop::Picture);
}

void CommandBars::AddIcons(ui::ImageList* icons) {
  if (icons == nullptr || std::find(icons_.begin(), icons_.end(), icons) != icons_.end()) return;
  icons_.push_back(icons);
  changed(Prop::Picture);
}

void CommandBars::SetVisualTheme(int theme) {
  theme_ = theme;
  changed(Prop::Style);
}

void CommandBars::user_execute(CommandBarControl& control) {
  require_usable("choose a command of");
  if (!reachable(control)) {
    throw UserActionError(Name() + ": the command \"" + control.Caption() +
                          "\" is disabled or hidden");
  }
  // Comes after the reachability check, so choosing a disabled pop-up still raises the error.
  if (control.Type() == xtpControlPopup) return;  // only opens its controls
  run_event([&] { raise(Execute, control); });
}

void CommandBars::user_highlight(CommandBarControl* control) {
  run_event([&] { raise(ControlSelected, control); });
}

void CommandBars::user_show_bar(CommandBar& bar, bool visible) {
  require_usable("show or hide a toolbar of");
  run_event([&] { bar.SetVisible(visible); });
}

std::vector<std::vector<CommandBar*>> CommandBars::lines_of(int position) const {
  std::vector<CommandBar*> bars;
  for (const auto& bar : bars_)
    if (bar->position_ == position) bars.push_back(bar.get());
  // The sort is stable, so bars with equal row and place keep their order in bars_, which is their
  // index order.
  std::stable_sort(bars.begin(), bars.end(), [](const CommandBar* a, const CommandBar* b) {
    return a->row_ != b->row_ ? a->row_ < b->row_ : a->place_ < b->place_;
  });
  std::vector<std::vector<CommandBar*>> lines;
  for (CommandBar* bar : bars) {
    // Rows need not be contiguous, since only a difference from the current line's row starts a
    // new line: rows 0, 2, 2 give two lines.
    if (lines.empty() || lines.back().front()->row_ != bar->row_) lines.emplace_back();
    lines.back().push_back(bar);
  }
  return lines;
}

void CommandBars::set_lines(const std::vector<std::vector<CommandBar*>>& lines) {
  int row = 0;
  for (const auto& line : lines) {
    // An empty line uses up no row, so user_move_bar may leave one behind when a lone bar moves
    // away and the rows still run 0, 1, 2.
    if (line.empty()) continue;
    for (size_t place = 0; place < line.size(); ++place) {
      line[place]->row_ = row;
      line[place]->place_ = static_cast<int>(place);
    }
    ++row;
  }
  structure_changed();
}

void CommandBars::user_move_bar(CommandBar& bar, BarMove move) {
  require_usable("move a toolbar of");
  run_event([&] {
    std::vector<std::vector<CommandBar*>> lines = lines_of(bar.position_);
    size_t at = 0;
    size_t place = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
      auto it = std::find(lines[l].begin(), lines[l].end(), &bar);
      if (it != lines[l].end()) {
        at = l;
        place = static_cast<size_t>(it - lines[l].begin());
      }
    }
    std::vector<CommandBar*>& line = lines[at];
    const bool alone = line.size() == 1;
    switch (move) {
      case BarMove::Left:
        if (place > 0) std::swap(line[place], line[place - 1]);
        break;
      case BarMove::Right:
        if (place + 1 < line.size()) std::swap(line[place], line[place + 1]);
        break;
      case BarMove::LineUp:
        // Sharing its line, it gets a line of its own above; alone, it joins the line above.
        if (at == 0 && alone) break;
        // With lines [A, B] and [C], moving B up gives [B], [A], [C]; moving C up gives [A, B, C]
        // and an emptied line that set_lines drops. A lone bar gets here only when at is at least
        // 1, so at - 1 exists.
        line.erase(line.begin() + static_cast<long>(place));
        if (alone) {
          lines[at - 1].push_back(&bar);
        } else {
          // Inserting can move the lines in memory, so the reference line must not be used after
          // this.
          lines.insert(lines.begin() + static_cast<long>(at), std::vector<CommandBar*>{&bar});
        }
        break;
      case BarMove::LineDown:
        // The same downwards.
        if (at + 1 == lines.size() && alone) break;
        line.erase(line.begin() + static_cast<long>(place));
        if (alone) {
          lines[at + 1].push_back(&bar);
        } else {
          lines.insert(lines.begin() + static_cast<long>(at) + 1, std::vector<CommandBar*>{&bar});
        }
        break;
    }
    set_lines(lines);
  });
}

void CommandBars::user_execute(int id) {
  // If several controls share the id, only the first one found is tried, even when it is disabled
  // and a later one is not.
  CommandBarControl* control = FindControl(0, id);
  if (control == nullptr) throw UserActionError(Name() + " has no command " + std::to_string(id));
  user_execute(*control);
}

}  // namespace ui
