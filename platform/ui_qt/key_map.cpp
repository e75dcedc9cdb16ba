#include "platform/ui_qt/key_map.h"

#include "platform/ui/constants.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {

int shift_mask(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= ui::vbShiftMask;
  if (modifiers & Qt::ControlModifier) mask |= ui::vbCtrlMask;
  if (modifiers & Qt::AltModifier) mask |= ui::vbAltMask;
  return mask;
}

int key_code_of(int qt_key) {
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return '0' + (qt_key - Qt::Key_0);
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return ui::vbKeyF1 + (qt_key - Qt::Key_F1);
  switch (qt_key) {
    case Qt::Key_Backspace:
      return ui::vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return ui::vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ui::vbKeyReturn;
    case Qt::Key_Escape:
      return ui::vbKeyEscape;
    case Qt::Key_Space:
      return ui::vbKeySpace;
    case Qt::Key_PageUp:
      return ui::vbKeyPageUp;
    case Qt::Key_PageDown:
      return ui::vbKeyPageDown;
    case Qt::Key_End:
      return ui::vbKeyEnd;
    case Qt::Key_Home:
      return ui::vbKeyHome;
    case Qt::Key_Left:
      return ui::vbKeyLeft;
    case Qt::Key_Up:
      return ui::vbKeyUp;
    case Qt::Key_Right:
      return ui::vbKeyRight;
    case Qt::Key_Down:
      return ui::vbKeyDown;
    case Qt::Key_Insert:
      return ui::vbKeyInsert;
    case Qt::Key_Delete:
      return ui::vbKeyDelete;
    default:
      return 0;
  }
}

KeyStroke translate_key(const QKeyEvent& event) {
  KeyStroke stroke;
  const Qt::KeyboardModifiers mods = event.modifiers();
  const bool command = (mods & (Qt::ControlModifier | Qt::AltModifier)) != 0;
  const QString text = event.text();
  // Printable characters are typed; control characters (Enter, Tab, Backspace, Esc) are keys.
  const bool printable = !text.isEmpty() && text.at(0).isPrint();
  if (printable && !command) {
    stroke.kind = KeyStroke::Kind::Text;
    stroke.text = from_q(text);
    return stroke;
  }
  const int code = key_code_of(event.key());
  if (code == 0) return stroke;
  stroke.kind = KeyStroke::Kind::Key;
  stroke.key_code = code;
  stroke.shift = shift_mask(mods);
  if (event.key() == Qt::Key_Backtab) stroke.shift |= ui::vbShiftMask;
  return stroke;
}

}  // namespace ui_qt
