// ImageList: pictures by position (from 1) and by key, for the icons of toolbars, menus, trees,
// lists and grids. Keys compare ignoring letter case.
#pragma once

#include <vector>

#include "platform/ui/control.h"
#include "platform/vb/variant.h"

namespace ui {

struct ListImage {
  std::string key;
  std::string picture;  // a file path or the name of a picture the program ships
  vb::Variant tag;
};

class ImageList : public Control {
 public:
  ImageList(Form* form, std::string name);

  // Adds at `index` (1-based; -1 at the end). A key already used raises run-time error 35602.
  ListImage& Add(int index = -1, std::string key = {}, std::string picture = {});
  int Count() const { return static_cast<int>(images_.size()); }
  ListImage& Item(int index);  // 1-based; run-time error 35600 when out of range
  // The position (from 1) of the image with `key`, or 0 when none.
  int IndexOf(std::string_view key) const;
  void Clear();
  int ImageWidth() const { return width_; }
  int ImageHeight() const { return height_; }
  void SetImageSize(int width, int height);

  bool focusable() const override { return false; }

 private:
  std::vector<ListImage> images_;
  int width_ = 16;
  int height_ = 16;
};

}  // namespace ui
