/*
 * Holds the images in a vector and converts between its positions from 0 and the callers'
 * positions from 1. Add and Clear report a change of items, and SetImageSize one of style.
 */
#include "platform/ui/image_list.h"

#include "platform/ui/utf8.h"
#include "platform/vb/error.h"

namespace ui {

ImageList::ImageList(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::ImageList) {}

ListImage& ImageList::Add(int index, std::string key, std::string picture) {
  // Only a non-empty key must be unique; several images may go without one.
  if (!key.empty() && IndexOf(key) != 0) {
    throw vb::RuntimeError(35602, "Key is not unique in collection");
  }
  // With three images, -1 becomes 4, the highest position the next check accepts.
  if (index == -1) index = Count() + 1;
  if (index < 1 || index > Count() + 1) throw vb::RuntimeError(35600, "Index out of bounds");
  auto it = images_.insert(images_.begin() + (index - 1),
                           ListImage{std::move(key), std::move(picture), {}});
  changed(Prop::Items);
  // The reference points into the vector, so a later Add or Clear can invalidate it.
  return *it;
}

ListImage& ImageList::Item(int index) {
  if (index < 1 || index > Count()) throw vb::RuntimeError(35600, "Index out of bounds");
  return images_[index - 1];
}

int ImageList::IndexOf(std::string_view key) const {
  for (size_t i = 0; i < images_.size(); ++i) {
    if (utf8::iequals(images_[i].key, key)) return static_cast<int>(i) + 1;
  }
  return 0;
}

void ImageList::Clear() {
  images_.clear();
  changed(Prop::Items);
}

void ImageList::SetImageSize(int width, int height) {
  width_ = width;
  height_ = height;
  changed(Prop::Style);
}

}  // namespace ui
