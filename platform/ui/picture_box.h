// PictureBox and Image: a picture (a file path or the name of a picture the program ships),
// shown on the form. A picture box also holds controls and can take the focus; an image cannot.
#pragma once

#include "platform/ui/control.h"

namespace ui {

class PictureBox : public Control {
 public:
  PictureBox(Form* form, std::string name, std::string picture = {});

  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string picture);
  // A scrolling box: the controls code placed on it (Move) may reach below or right of its
  // edges, and scroll bars bring them into view.
  bool Scrolls() const { return scrolls_; }
  void SetScrolls(bool scrolls);

  void user_click();
  bool is_container() const override { return true; }
  bool focusable() const override { return false; }

 private:
  std::string picture_;
  bool scrolls_ = false;
};

class Image : public Control {
 public:
  Image(Form* form, std::string name, std::string picture = {});

  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string picture);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);

  void user_click();
  bool focusable() const override { return false; }

 private:
  std::string picture_;
  bool stretch_ = false;
};

}  // namespace ui
