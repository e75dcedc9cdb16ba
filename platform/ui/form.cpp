/*
 * Carries a form through loading, showing, hiding and unloading, and passes its changes on to
 * observers, the Host and the registry. Show loads first and, when modal, stays inside the Host's
 * run_modal; unload asks the handlers for consent and then lets finish_unload take the form off
 * the desktop. Handlers can show, hide or unload the form themselves, so loaded_ and visible_ are
 * set before handlers run and read again afterwards.
 */
#include "platform/ui/form.h"

#include <algorithm>

#include "platform/ui/command_button.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"
#include "platform/ui/utf8.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

// Holds a bool true for a scope, also when it is left by a return or an exception. It ends with
// false, not the earlier value, so it must not be nested on one flag; unload returns early when
// in_unload_ is already set.
struct Flag {
  explicit Flag(bool& f) : flag(f) { flag = true; }
  ~Flag() { flag = false; }
  bool& flag;
};

// Called after loaded_ has changed, so that a timer asking its form sees the new state.
void notify_timers(const std::vector<Control*>& controls) {
  for (Control* c : controls) {
    if (c->kind() == ControlKind::Timer) static_cast<Timer*>(c)->notify_running();
  }
}

}  // namespace

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() {
  // Done here because members are destroyed in reverse order: observers_ would go before added_,
  // while unregister_control needs it.
  added_.clear();
  // Controls are gone by now; the Host only forgets the window.
  if (host_ != nullptr) host_->remove_form(*this);
}

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  notify(FormProp::Caption);
}

void Form::SetTag(std::string tag) {
  tag_ = std::move(tag);
  notify(FormProp::Tag);
}

void Form::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  notify(FormProp::Enabled);
}

void Form::SetKeyPreview(bool preview) {
  key_preview_ = preview;
  notify(FormProp::KeyPreview);
}

void Form::SetWindowState(int state) {
  if (state < vbNormal || state > vbMaximized) {
    throw vb::RuntimeError(380, "Invalid property value");
  }
  window_state_ = state;
  notify(FormProp::WindowState);
}

void Form::SetBackColor(Color color) {
  back_color_ = color;
  // Colour and picture share one notice, so an observer has to read both again.
  notify(FormProp::Picture);
}

void Form::SetPicture(std::string picture) {
  picture_ = std::move(picture);
  notify(FormProp::Picture);
}

void Form::SetVisible(bool visible) {
  if (visible) {
    Show();
  } else {
    Hide();
  }
}

void Form::Load() {
  if (loaded_) return;
  Host& h = host();
  // Set before Form_Load runs, so that a Load or Show called from that handler does not load the
  // form a second time.
  loaded_ = true;
  h.add_form(*this);
  notify_timers(controls_);
  Busy busy(*this);
  // A load that fails part-way must not leave the hourglass it set on.
  const int pointer = h.mouse_pointer();
  try {
    Form_Load();
  } catch (...) {
    if (h.mouse_pointer() != pointer) h.set_mouse_pointer(pointer);
    throw;
  }
}

void Form::Show(int modal) {
  Load();
  if (!loaded_) return;  // Form_Load unloaded it again
  if (modal != vbModal) {
    if (visible_) {
      host_->activate(*this);
      return;
    }
    visible_ = true;
    host_->form_became_visible(*this);
    // A handler may already have hidden the form or placed the focus, so both are tested again.
    if (visible_ && active_control_ == nullptr) focus_first();
    return;
  }
  if (visible_) throw vb::RuntimeError(400, "Form already displayed; can't show modally");
  // Lives until the function ends, so busy() is true for as long as the modal form is up.
  Busy busy(*this);
  modal_ = true;
  visible_ = true;
  detail::enter_modal();
  try {
    host_->form_became_visible(*this);
    if (visible_ && active_control_ == nullptr) focus_first();
    if (visible_) host().run_modal(*this);
  } catch (...) {
    detail::leave_modal();
    modal_ = false;
    throw;
  }
  detail::leave_modal();
  modal_ = false;
  // If the program ended while the form was up, the exception unwinds the code that was waiting
  // for Show instead of letting it continue.
  if (current_host() != nullptr && current_host()->ending()) throw EndProgram();
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (host_ != nullptr) host_->form_became_hidden(*this);
  if (registry_ != nullptr && loaded_ && !in_unload_) registry_->form_hidden(*this);
}

// A form that is not loaded counts as unloaded and gives true; a nested call during an unload
// gives false. For an MDI main window, all children are queried before the first is unloaded, so a
// refusal in that round leaves them all loaded. A refusal in a child's Form_Unload keeps the main
// window, but children handled before it are already gone.
bool Form::unload(int unload_mode) {
  if (!loaded_ || in_unload_) return !loaded_;
  Flag unloading(in_unload_);
  Busy busy(*this);
  int cancel = 0;
  Form_QueryUnload(cancel, unload_mode);
  if (cancel != 0) return false;
  if (mdi_form_ && host_ != nullptr) {
    // The children are asked first and unloaded before the main window's own Form_Unload.
    std::vector<Form*> children;
    // Collected into a separate list because finish_unload takes each child off the Host.
    for (Form* f : host_->forms()) {
      if (f->mdi_child_ && f != this) children.push_back(f);
    }
    for (Form* child : children) {
      Busy child_busy(*child);
      int child_cancel = 0;
      child->Form_QueryUnload(child_cancel, vbFormMDIForm);
      if (child_cancel != 0) return false;
    }
    for (Form* child : children) {
      // The handler of an earlier child may have unloaded this one.
      if (!child->loaded_) continue;
      Busy child_busy(*child);
      int child_cancel = 0;
      child->Form_Unload(child_cancel);
      if (child_cancel != 0) return false;
      child->finish_unload();
    }
  }
  cancel = 0;
  Form_Unload(cancel);
  if (cancel != 0) return false;
  finish_unload();
  return true;
}

// Runs once consent is given and cannot be cancelled. Observers hear that the focus is gone, but
// LostFocus is not raised. The callers' Busy and Flag objects still write to the form afterwards,
// so it must outlive this call.
void Form::finish_unload() {
  Control* had_focus = active_control_;
  active_control_ = nullptr;
  if (had_focus != nullptr) notify_focus(had_focus, nullptr);
  {
    // Hidden as part of the unload (an MDI child unloaded with its main window comes here
    // outside its own unload): the registry hears of the unload, not of a hide.
    const bool was_unloading = in_unload_;
    in_unload_ = true;
    Hide();
    in_unload_ = was_unloading;
  }
  loaded_ = false;
  notify_timers(controls_);
  if (host_ != nullptr) host_->remove_form(*this);
  if (registry_ != nullptr) registry_->form_unloaded(*this);
}

Control* Form::control(std::string_view name, int index) const {
  for (Control* c : controls_) {
    if (utf8::iequals(c->Name(), name) && (index < 0 || c->Index() == index)) return c;
  }
  return nullptr;
}

// Works only for controls made by add_control; one that is a member of the form raises an error.
// The erase destroys the control, so the caller's reference is dead afterwards.
void Form::remove_control(Control& control) {
  auto it = std::find_if(added_.begin(), added_.end(),
                         [&](const auto& owned) { return owned.get() == &control; });
  if (it == added_.end()) {
    throw vb::RuntimeError(vb::kInvalidProcedureCall, "Invalid procedure call or argument");
  }
  added_.erase(it);
}

Form* Form::ActiveForm() const {
  return mdi_form_ && host_ != nullptr ? host_->active_child() : nullptr;
}

void Form::PopupMenu(Menu& menu) {
  Menu* chosen = host().popup_menu(*this, menu);
  if (chosen != nullptr) chosen->user_click(&menu);
}

void Form::user_close() {
  if (host_ == nullptr || !host_->accepts_input(*this)) {
    throw UserActionError("cannot close " + name_ + ": not shown or behind a modal window");
  }
  // When a handler cancels, the result is dropped and the form simply stays open.
  run_event([&] { unload(vbFormControlMenu); });
}

void Form::user_activate() {
  if (host_ == nullptr || !host_->accepts_input(*this)) {
    throw UserActionError("cannot activate " + name_ + ": not shown or behind a modal window");
  }
  run_event([&] { host_->activate(*this); });
}

void Form::Move(int left, int top, int width, int height) {
  if (width < 0 || height < 0) throw vb::RuntimeError(380, "Invalid property value");
  // Records the request only; width_ and height_ wait for host_resized.
  normal_bounds_ = Bounds{left, top, width, height};
  notify(FormProp::Placement);
}

void Form::host_resized(int width, int height) {
  width_ = width;
  height_ = height;
  notify(FormProp::Size);
  if (!loaded_) return;
  run_event([&] {
    Busy busy(*this);
    Form_Resize();
  });
}

// The state comes from the Host, so no WindowState notice is sent back, unlike in SetWindowState.
void Form::host_window_state(int state) {
  if (state == window_state_) return;
  window_state_ = state;
  if (!loaded_) return;
  run_event([&] {
    Busy busy(*this);
    Form_Resize();
  });
}

void Form::activated() {
  Busy busy(*this);
  Form_Activate();
}

void Form::deactivated() {
  Busy busy(*this);
  Form_Deactivate();
}

void Form::add_observer(FormObserver* observer) { observers_.push_back(observer); }

void Form::remove_observer(FormObserver* observer) { std::erase(observers_, observer); }

void Form::register_control(Control& control) {
  controls_.push_back(&control);
  tab_order_.push_back(&control);
}

// Clears each pointer the form holds to the control, so that none is left dangling. The control is
// going away, so its LostFocus is not raised.
void Form::unregister_control(Control& control) {
  std::erase(controls_, &control);
  std::erase(tab_order_, &control);
  if (active_control_ == &control) {
    active_control_ = nullptr;
    notify_focus(&control, nullptr);
  }
  if (default_button_ == &control) default_button_ = nullptr;
  if (cancel_button_ == &control) cancel_button_ = nullptr;
  // Iterates over a copy because an observer may add or remove observers while being called; one
  // removed during the round is still called.
  const auto observers = observers_;
  for (FormObserver* o : observers) o->control_removed(*this, control);
}

void Form::announce_added(Control& control) {
  const auto observers = observers_;
  for (FormObserver* o : observers) o->control_added(*this, control);
}

// The control is taken out first, so the index is its final place: of four controls, the first
// moved to 2 ends up third. An index of 9 is clamped to 3, the last place.
void Form::set_tab_index(Control& control, int index) {
  std::erase(tab_order_, &control);
  index = std::clamp(index, 0, static_cast<int>(tab_order_.size()));
  tab_order_.insert(tab_order_.begin() + index, &control);
  control.changed(Prop::TabIndex);
}

void Form::notify(FormProp what) {
  const auto observers = observers_;
  for (FormObserver* o : observers) o->form_changed(*this, what);
}

void Form::notify_focus(Control* from, Control* to) {
  const auto observers = observers_;
  for (FormObserver* o : observers) o->focus_changed(*this, from, to);
}

}  // namespace ui
