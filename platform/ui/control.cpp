/*
 * Holds the state that every kind of control shares and turns changes to it into notices, focus
 * moves and events. Most setters store the value first and then call changed(), which runs the
 * kind's own hook before the observers; those that can put a control out of reach also have the
 * form repair its focus. The user actions check first that the user could act, then do their work
 * inside run_event, moving the focus before they raise events. Tab order and active control live
 * in the form, so both are read from there.
 */
#include "platform/ui/control.h"

#include <algorithm>

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/host.h"
#include "platform/vb/error.h"

namespace ui {

// The switch has no default, so a compiler that warns of unhandled enumerators can point at a kind
// added without a name. A value outside the enumeration ends at "Control".
const char* kind_name(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return "Label";
    case ControlKind::TextBox:
      return "TextBox";
    case ControlKind::CommandButton:
      return "CommandButton";
    case ControlKind::CheckBox:
      return "CheckBox";
    case ControlKind::OptionButton:
      return "OptionButton";
    case ControlKind::ComboBox:
      return "ComboBox";
    case ControlKind::ListBox:
      return "ListBox";
    case ControlKind::Frame:
      return "Frame";
    case ControlKind::Panel:
      return "Panel";
    case ControlKind::TabControl:
      return "TabControl";
    case ControlKind::PictureBox:
      return "PictureBox";
    case ControlKind::Image:
      return "Image";
    case ControlKind::Timer:
      return "Timer";
    case ControlKind::DatePicker:
      return "DatePicker";
    case ControlKind::DateRange:
      return "DateRange";
    case ControlKind::NumericEdit:
      return "NumericEdit";
    case ControlKind::MaskedEdit:
      return "MaskedEdit";
    case ControlKind::ProgressBar:
      return "ProgressBar";
    case ControlKind::StatusBar:
      return "StatusBar";
    case ControlKind::Toolbar:
      return "Toolbar";
    case ControlKind::Menu:
      return "Menu";
    case ControlKind::CommandBars:
      return "CommandBars";
    case ControlKind::TreeView:
      return "TreeView";
    case ControlKind::ListView:
      return "ListView";
    case ControlKind::FlexGrid:
      return "FlexGrid";
    case ControlKind::EditFlex:
      return "EditFlex";
    case ControlKind::ReportControl:
      return "ReportControl";
    case ControlKind::Chart:
      return "Chart";
    case ControlKind::ImageList:
      return "ImageList";
    case ControlKind::CodeDescription:
      return "CodeDescription";
    case ControlKind::PersistCombo:
      return "PersistCombo";
    case ControlKind::TaskDialog:
      return "TaskDialog";
    case ControlKind::TaskPanel:
      return "TaskPanel";
    case ControlKind::CommonDialog:
      return "CommonDialog";
    case ControlKind::FieldChooser:
      return "FieldChooser";
    case ControlKind::Calendar:
      return "Calendar";
  }
  return "Control";
}

// A count, not a flag, because events nest: a slot that sets off another event takes busy_ from 1
// to 2, and the form stays busy until the outer scope closes. The destructor also runs when a slot
// throws.
Control::BusyScope::BusyScope(Form* f) : form(f) { ++form->busy_; }
Control::BusyScope::~BusyScope() { --form->busy_; }

// The form must outlive the control, whose destructor unregisters through the same pointer. During
// registration the derived part is not built yet, so a virtual call made there reaches Control's
// own version.
Control::Control(Form* form, std::string name, ControlKind kind)
    : form_(form), name_(std::move(name)), kind_(kind) {
  form_->register_control(*this);
}

Control::~Control() { form_->unregister_control(*this); }

// The flag is stored before both calls, so the observers and repair_focus already see the new
// state. Setting the same value again does nothing.
void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  changed(Prop::Enabled);
  notify_state_changed();
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  changed(Prop::Visible);
  notify_state_changed();
}

void Control::SetTag(std::string tag) {
  tag_ = std::move(tag);
  changed(Prop::Tag);
}

// Searched for on each call instead of stored, so it cannot go stale when other controls move. A
// control missing from an order of 5 gets 5.
int Control::TabIndex() const {
  const auto& order = form_->tab_order_;
  return static_cast<int>(std::find(order.begin(), order.end(), this) - order.begin());
}

void Control::SetTabIndex(int index) { form_->set_tab_index(*this, index); }

// Travels under the TabIndex notice, so an observer has to reread the tab stop on it too.
void Control::SetTabStop(bool tab_stop) {
  tab_stop_ = tab_stop;
  changed(Prop::TabIndex);
}

void Control::SetToolTipText(std::string text) {
  tool_tip_ = std::move(text);
  changed(Prop::ToolTipText);
}

void Control::SetForeColor(Color color) {
  fore_color_ = color;
  changed(Prop::Colors);
}

void Control::SetBackColor(Color color) {
  back_color_ = color;
  changed(Prop::Colors);
}

// The font setters share the Colors notice with the two colours; an observer of it rereads the
// font as well.
void Control::SetFontBold(bool bold) {
  font_bold_ = bold;
  changed(Prop::Colors);
}

void Control::SetFontStrikethru(bool struck) {
  font_strikethru_ = struck;
  changed(Prop::Colors);
}

void Control::SetFontName(std::string name) {
  font_name_ = std::move(name);
  changed(Prop::Colors);
}

// Both refusals come before anything is written, so a refused call leaves the old container in
// place. A null container means the form itself.
void Control::SetContainer(Control* container, int page) {
  if (container != nullptr && (!container->is_container() || &container->form() != form_)) {
    throw vb::RuntimeError(vb::kInvalidProcedureCall, "Invalid procedure call or argument");
  }
  // Refuses a cycle. With frame A inside frame B, putting B into A walks from A to B, meets this
  // and throws. Without the check, the loops in shown() and usable() would never end.
  for (Control* c = container; c != nullptr; c = c->container_) {
    if (c == this) {
      throw vb::RuntimeError(vb::kInvalidProcedureCall, "Invalid procedure call or argument");
    }
  }
  container_ = container;
  container_page_ = page;
  changed(Prop::Container);
  notify_state_changed();
}

void Control::set_layout(LayoutHint hint) {
  layout_ = std::move(hint);
  changed(Prop::Layout);
}

namespace {

void refuse_negative(int measure) {
  if (measure < 0) throw vb::RuntimeError(380, "Invalid property value");
}

}  // namespace

// Goes through Move, so setting one coordinate fixes both: the top keeps its present value and
// host_placed no longer changes it.
void Control::SetLeft(int left) { Move(left, top_); }

void Control::SetTop(int top) { Move(left_, top); }

void Control::SetWidth(int width) {
  refuse_negative(width);
  width_ = width;
  sized_width_ = true;
  changed(Prop::Geometry);
}

void Control::SetHeight(int height) {
  refuse_negative(height);
  height_ = height;
  sized_height_ = true;
  changed(Prop::Geometry);
}

// One Geometry notice covers the whole move. Move(100, 200, 3000) fixes place and width, while the
// height, -1 by default, stays open to the Host's reports.
void Control::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  placed_ = true;
  if (width >= 0) {
    width_ = width;
    sized_width_ = true;
  }
  if (height >= 0) {
    height_ = height;
    sized_height_ = true;
  }
  changed(Prop::Geometry);
}

// Sends no Geometry notice, since this is the Host's own report coming in. After SetWidth(3000)
// alone, a report of 0, 0, 2400, 300 updates left, top and height and leaves the width at 3000.
void Control::host_placed(int left, int top, int width, int height) {
  if (!placed_) {
    left_ = left;
    top_ = top;
  }
  if (!sized_width_) width_ = width;
  if (!sized_height_) height_ = height;
}

// Runs outside run_event, so the error reaches the calling code. A move stopped by Validate is not
// reported here.
void Control::SetFocus() {
  if (!can_take_focus()) {
    throw vb::RuntimeError(vb::kInvalidProcedureCall, "Invalid procedure call or argument");
  }
  form_->move_focus(this, true);
}

// shown() looks only at the control and its containers, so the form's own visibility is tested
// separately.
bool Control::can_take_focus() const {
  return focusable() && form_->Visible() && form_->Enabled() && shown() && usable();
}

bool Control::has_focus() const { return form_->active_control_ == this; }

// child trails one step behind c, because a container is asked about the page its direct child
// sits on. For a text box in a frame on page 2 of a tab control, the tab control is asked about
// the frame's 2, not the text box's own page.
bool Control::shown() const {
  if (!visible_) return false;
  const Control* child = this;
  for (const Control* c = container_; c != nullptr; child = c, c = c->container_) {
    if (!c->visible_ || !c->page_shown(child->container_page_)) return false;
  }
  return true;
}

bool Control::usable() const {
  if (!enabled_ || !form_->Enabled()) return false;
  for (const Control* c = container_; c != nullptr; c = c->container_) {
    if (!c->enabled_) return false;
  }
  return true;
}

bool Control::page_shown(int) const { return true; }

void Control::key_down_default(int, int) {}
void Control::key_press_default(int) {}

void Control::notify_state_changed() { form_->repair_focus(); }

// The checks stand before run_event so that their errors reach the caller; inside, they would go
// to the error handler. The result stays false when the event fails or does not run.
bool Control::user_focus() {
  require_usable("focus");
  if (!focusable()) throw UserActionError(name_ + " cannot take the focus");
  bool moved = false;
  run_event([&] { moved = form_->move_focus(this, true); });
  return moved;
}

void Control::user_double_click() {
  require_usable("double-click");
  run_event([&] {
    // A kind that takes no focus still gets its events; a focus kept by the other control drops
    // both.
    if (focusable() && !form_->move_focus(this, true)) return;
    raise(Click);
    raise(DblClick);
  });
}

void Control::user_right_click() {
  require_usable("right-click");
  run_event([&] {
    if (focusable() && !form_->move_focus(this, true)) return;
    raise(MouseDown, vbRightButton, 0, 0, 0);
    raise(MouseUp, vbRightButton, 0, 0, 0);
  });
}

void Control::add_observer(ControlObserver* observer) { observers_.push_back(observer); }

void Control::remove_observer(ControlObserver* observer) { std::erase(observers_, observer); }

void Control::changed(Prop what) {
  property_changed(what);
  if (observers_.empty()) return;
  // The usual single observer (the control's window) is told without copying the list: a grid
  // tells it of every cell it fills. Nothing reads the list after the call, so the observer may
  // leave it meanwhile.
  if (observers_.size() == 1) {
    observers_.front()->control_changed(*this, what);
    return;
  }
  // Copied because an observer may add or remove observers while being told. One removed during
  // the round is still called, so it has to live until the round ends.
  const auto observers = observers_;
  for (ControlObserver* observer : observers) observer->control_changed(*this, what);
}

// The first failing test gives the message, from the form inwards to the control. Without a Host
// the modal test is skipped.
void Control::require_usable(std::string_view action) const {
  const std::string who = form_->Name() + "." + name_;
  if (!form_->loaded() || !form_->Visible()) {
    throw UserActionError("cannot " + std::string(action) + " " + who + ": the form is not shown");
  }
  const Host* h = current_host();
  if (h != nullptr && !h->accepts_input(*form_)) {
    throw UserActionError("cannot " + std::string(action) + " " + who +
                          ": another window is in front (modal)");
  }
  if (!shown()) throw UserActionError("cannot " + std::string(action) + " " + who + ": hidden");
  if (!usable()) {
    throw UserActionError("cannot " + std::string(action) + " " + who + ": disabled");
  }
}

// A kind that takes no focus counts as success, so the caller's action goes on.
bool Control::take_user_focus() {
  if (!focusable()) return true;
  return form_->move_focus(this, true);
}

}  // namespace ui
