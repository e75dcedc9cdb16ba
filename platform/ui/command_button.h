// CommandButton: a push button. The form's Default button is clicked by Enter and its Cancel
// button by Esc, wherever the focus is (Enter stays with a focused button or multi-line box).
#pragma once

#include "platform/ui/control.h"

namespace ui {

class CommandButton : public Control {
 public:
  CommandButton(Form* form, std::string name, std::string caption = {});
  ~CommandButton() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // Setting either on one button clears it on the form's other buttons.
  bool Default() const { return default_; }
  void SetDefault(bool is_default);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool is_cancel);
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string picture);

  // A mouse click: the focus moves to the button (Validate may keep it away: then no Click),
  // then Click.
  void user_click();

  void key_press_default(int key_ascii) override;     // space clicks
  bool wants_enter() const override { return true; }  // Enter clicks the focused button

 private:
  friend class Form;
  std::string caption_;
  bool default_ = false;
  bool cancel_ = false;
  std::string picture_;
};

}  // namespace ui
