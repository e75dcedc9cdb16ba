// Frame: a captioned group box that holds other controls; disabling or hiding it disables or
// hides what it holds. Option buttons inside one frame form one group.
#pragma once

#include "platform/ui/control.h"

namespace ui {

class Frame : public Control {
 public:
  Frame(Form* form, std::string name, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  bool is_container() const override { return true; }
  bool focusable() const override { return false; }

 private:
  std::string caption_;
};

}  // namespace ui
