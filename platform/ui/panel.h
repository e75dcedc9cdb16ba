// Panel: the 3-D caption panel, used as a read-only value display (its Caption) and as a
// container. It never takes the focus.
#pragma once

#include "platform/ui/control.h"

namespace ui {

class Panel : public Control {
 public:
  Panel(Form* form, std::string name, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int Alignment() const { return alignment_; }  // vbLeftJustify, vbRightJustify, vbCenter
  void SetAlignment(int alignment);

  void user_click();
  bool is_container() const override { return true; }
  bool focusable() const override { return false; }

 private:
  std::string caption_;
  int alignment_ = vbCenter;
};

}  // namespace ui
