// OptionButton: one choice of a group, the option buttons sharing a container (or the form).
// Setting Value true clears the others of the group and fires Click.
#pragma once

#include "platform/ui/control.h"

namespace ui {

class OptionButton : public Control {
 public:
  OptionButton(Form* form, std::string name, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Value() const { return value_; }
  void SetValue(bool value);

  // The focus moves here and the option is chosen (no Click when it already was).
  void user_click();

 private:
  std::string caption_;
  bool value_ = false;
};

}  // namespace ui
