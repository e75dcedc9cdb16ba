// The keyboard rules of a form: Tab moves the focus; Enter clicks a focused button or else the
// Default button (unless the control keeps Enter) and Esc the Cancel button, before any key
// event; otherwise KeyDown, KeyPress for characters and KeyUp, each to the form first when it
// previews keys, then to the active control, which then reacts (typing, caret keys).
#include "platform/ui/command_button.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/host.h"
#include "platform/ui/utf8.h"

namespace ui {
namespace {

int ascii_of_key(int key_code) {
  switch (key_code) {
    case vbKeyReturn:
    case vbKeyEscape:
    case vbKeyBack:
    case vbKeyTab:
    case vbKeySpace:
      return key_code;
    default:
      return 0;
  }
}

struct Stroke {
  int key_code;
  int shift;
};

// The key that types a character on a keyboard (0: none that KeyDown would report).
Stroke stroke_of(char32_t ch) {
  if (ch >= U'a' && ch <= U'z') return {static_cast<int>(ch - U'a' + 'A'), 0};
  if (ch >= U'A' && ch <= U'Z') return {static_cast<int>(ch), vbShiftMask};
  if (ch >= U'0' && ch <= U'9') return {static_cast<int>(ch), 0};
  switch (ch) {
    case U' ':
      return {vbKeySpace, 0};
    case U'\r':
    case U'\n':
      return {vbKeyReturn, 0};
    case U'\t':
      return {vbKeyTab, 0};
    case U'\b':
      return {vbKeyBack, 0};
    case 27:
      return {vbKeyEscape, 0};
    default:
      return {0, 0};
  }
}

}  // namespace

void Form::user_key(int key_code, int shift) {
  if (host_ == nullptr || !host_->accepts_input(*this)) {
    throw UserActionError("cannot send keys to " + name_ + ": not shown or behind a modal window");
  }
  run_event([&] { process_key(key_code, shift, ascii_of_key(key_code)); });
}

void Form::user_type(std::string_view text) {
  if (host_ == nullptr || !host_->accepts_input(*this)) {
    throw UserActionError("cannot type into " + name_ + ": not shown or behind a modal window");
  }
  const std::u32string chars = utf8::decode(text);
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t ch = chars[i];
    if (ch == U'\n' && i > 0 && chars[i - 1] == U'\r') continue;  // one Enter for "\r\n"
    const Stroke stroke = stroke_of(ch);
    const int ascii = stroke.key_code == vbKeyReturn ? vbKeyReturn : static_cast<int>(ch);
    run_event([&] { process_key(stroke.key_code, stroke.shift, ascii); });
    if (!loaded_ || !visible_) break;
  }
}

void Form::process_key(int key_code, int shift, int key_ascii) {
  Control* c = active_control_;
  if (key_code == vbKeyTab && (shift & (vbCtrlMask | vbAltMask)) == 0) {
    focus_next((shift & vbShiftMask) == 0);
    return;
  }
  if (key_code == vbKeyReturn && shift == 0) {
    if (c != nullptr && c->kind() == ControlKind::CommandButton) {
      c->raise(c->Click);
      return;
    }
    if (c == nullptr || !c->wants_enter()) {
      if (CommandButton* button = default_button(false)) {
        button->raise(button->Click);
        return;
      }
    }
  }
  if (key_code == vbKeyEscape && shift == 0) {
    if (CommandButton* button = default_button(true)) {
      button->raise(button->Click);
      return;
    }
  }

  Busy busy(*this);
  if (key_code != 0) {
    int key = key_code;
    if (key_preview_ || c == nullptr) Form_KeyDown(key, shift);
    if (key != 0 && c != nullptr && loaded_) c->raise(c->KeyDown, key, shift);
    if (key != 0 && c != nullptr && loaded_) c->key_down_default(key, shift);
  }
  if (key_ascii != 0 && loaded_) {
    int ascii = key_ascii;
    if (key_preview_ || c == nullptr) Form_KeyPress(ascii);
    if (ascii != 0 && c != nullptr && loaded_) c->raise(c->KeyPress, ascii);
    if (ascii != 0 && c != nullptr && loaded_) c->key_press_default(ascii);
  }
  if (key_code != 0 && loaded_) {
    int key = key_code;
    if (key_preview_ || c == nullptr) Form_KeyUp(key, shift);
    if (key != 0 && c != nullptr && loaded_) c->raise(c->KeyUp, key, shift);
  }
}

}  // namespace ui
