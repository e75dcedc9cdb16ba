// How a Qt key press reaches the form model: either characters to type (what the key produced,
// when no Ctrl or Alt is held) or a key code with its shift mask as the forms' KeyDown
// receives them. Keys the model has no code for, and lone modifier keys, map to nothing.
#pragma once

#include <QKeyEvent>
#include <string>

namespace ui_qt {

struct KeyStroke {
  enum class Kind { None, Text, Key };
  Kind kind = Kind::None;
  std::string text;  // Kind::Text: UTF-8 characters
  int key_code = 0;  // Kind::Key
  int shift = 0;
};

KeyStroke translate_key(const QKeyEvent& event);

// The shift mask (vbShiftMask, vbCtrlMask, vbAltMask) of Qt's modifiers.
int shift_mask(Qt::KeyboardModifiers modifiers);

// The forms' key code (vbKeyF5, 'A') of a Qt key, 0 when it has none.
int key_code_of(int qt_key);

}  // namespace ui_qt
