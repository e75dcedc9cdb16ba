// The focus rules of a form: tab order, Validate before the focus leaves, LostFocus then
// GotFocus, and moving on when the focused control is disabled or hidden.
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"

namespace ui {
namespace {

// Whether the control could still hold the focus, the form's own state aside.
bool still_focusable(const Control& c) {
  if (!c.focusable() || !c.shown() || !c.Enabled()) return false;
  // A disabled container at any depth rules out the controls inside it.
  for (const Control* p = c.Container(); p != nullptr; p = p->Container()) {
    if (!p->Enabled()) return false;
  }
  return true;
}

}  // namespace

// Returns whether `to` holds the focus at the end. Handlers run at several points and may move the
// focus themselves; active_control_ is compared after each, and the newer move wins.
bool Form::move_focus(Control* to, bool validate) {
  if (to == active_control_) return true;
  Control* from = active_control_;
  if (from != nullptr) {
    from->leaving_focus();
    if (active_control_ != from) return active_control_ == to;  // a handler moved it
    // The target decides whether Validate runs, so a control with CausesValidation off can be
    // reached despite invalid input.
    if (validate && to != nullptr && to->CausesValidation()) {
      bool cancel = false;
      from->raise(from->Validate, cancel);
      if (cancel) return false;
      if (active_control_ != from) return active_control_ == to;
    }
  }
  // Tested after the handlers above, since they may have disabled or hidden the target.
  if (to != nullptr && !to->can_take_focus()) return false;
  active_control_ = to;
  notify_focus(from, to);
  if (from != nullptr) from->raise(from->LostFocus);
  if (to != nullptr && active_control_ == to) to->raise(to->GotFocus);
  return active_control_ == to;
}

Control* Form::next_control(const Control* from, bool forward) const {
  const int n = static_cast<int>(tab_order_.size());
  if (n == 0) return nullptr;
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (tab_order_[i] == from) start = i;
  }
  // With four controls and no `from`, forward starts at 3 and steps to 0, backward starts at 0 and
  // steps to 3. Adding n keeps the backward index from going negative.
  if (start < 0) start = forward ? n - 1 : 0;  // so that the first step lands on an end
  for (int step = 1; step <= n; ++step) {
    const int i = forward ? (start + step) % n : (start - step + n) % n;
    Control* c = tab_order_[i];
    if (c != from && c->TabStop() && c->can_take_focus()) return c;
  }
  return nullptr;
}

bool Form::focus_next(bool forward) {
  Control* next = next_control(active_control_, forward);
  return next != nullptr && move_focus(next, true);
}

void Form::focus_first() {
  Control* first = next_control(nullptr, true);
  if (first != nullptr) move_focus(first, false);
}

void Form::repair_focus() {
  Control* current = active_control_;
  if (current == nullptr || still_focusable(*current)) return;
  Control* next = visible_ ? next_control(current, true) : nullptr;
  if (next != nullptr) {
    // Validate is skipped: a cancel would hold the focus on a control that can no longer have it.
    move_focus(next, false);
    return;
  }
  active_control_ = nullptr;
  notify_focus(current, nullptr);
  if (visible_) current->raise(current->LostFocus);
}

void Form::set_default_button(CommandButton* button, bool cancel_button) {
  CommandButton*& slot = cancel_button ? cancel_button_ : default_button_;
  CommandButton* previous = slot;
  slot = button;
  // Setting the same button again must not clear its own flag. A null button just empties the slot
  // and resets the previous holder.
  if (previous != nullptr && previous != button) {
    if (cancel_button) {
      previous->cancel_ = false;
    } else {
      previous->default_ = false;
    }
    previous->changed(Prop::Style);
  }
}

// A hidden or unusable button gives null but keeps its slot, so it answers again once it is shown
// and usable.
CommandButton* Form::default_button(bool cancel_button) const {
  CommandButton* button = cancel_button ? cancel_button_ : default_button_;
  if (button == nullptr || !button->shown() || !button->usable()) return nullptr;
  return button;
}

}  // namespace ui
