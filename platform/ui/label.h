// Label: a caption on the form; it never takes the focus.
#pragma once

#include "platform/ui/control.h"

namespace ui {

class Label : public Control {
 public:
  Label(Form* form, std::string name, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int Alignment() const { return alignment_; }  // vbLeftJustify, vbRightJustify, vbCenter
  void SetAlignment(int alignment);

  void user_click();
  bool focusable() const override { return false; }

 private:
  std::string caption_;
  int alignment_ = vbLeftJustify;
};

}  // namespace ui
