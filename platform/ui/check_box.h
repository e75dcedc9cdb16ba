// CheckBox: Value vbUnchecked (0), vbChecked (1) or vbGrayed (2); Click follows every change of
// Value, from code or from the user.
#pragma once

#include "platform/ui/control.h"

namespace ui {

class CheckBox : public Control {
 public:
  CheckBox(Form* form, std::string name, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int Value() const { return value_; }
  void SetValue(int value);  // 0, 1 or 2; other values raise run-time error 380

  // The focus moves here, then the value turns: unchecked to checked, else to unchecked.
  void user_click();
  void key_press_default(int key_ascii) override;  // space clicks

 private:
  std::string caption_;
  int value_ = vbUnchecked;
};

}  // namespace ui
