/*
 * Two picture holders that store a picture's name and a display setting and report each
 * assignment, even of an equal value, to the observer. Nothing is loaded here.
 */
#include "platform/ui/picture_box.h"

#include "platform/ui/dispatch.h"

namespace ui {

PictureBox::PictureBox(Form* form, std::string name, std::string picture)
    : Control(form, std::move(name), ControlKind::PictureBox), picture_(std::move(picture)) {}

void PictureBox::SetPicture(std::string picture) {
  picture_ = std::move(picture);
  changed(Prop::Picture);
}

void PictureBox::SetScrolls(bool scrolls) {
  scrolls_ = scrolls;
  changed(Prop::Style);
}

// Checks that the box is usable before the event starts, then raises Click without asking for the
// focus.
void PictureBox::user_click() {
  require_usable("click");
  run_event([&] { raise(Click); });
}

Image::Image(Form* form, std::string name, std::string picture)
    : Control(form, std::move(name), ControlKind::Image), picture_(std::move(picture)) {}

void Image::SetPicture(std::string picture) {
  picture_ = std::move(picture);
  changed(Prop::Picture);
}

void Image::SetStretch(bool stretch) {
  stretch_ = stretch;
  changed(Prop::Style);
}

void Image::user_click() {
  require_usable("click");
  run_event([&] { raise(Click); });
}

}  // namespace ui
