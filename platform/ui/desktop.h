// The desktop services as the forms call them: MsgBox, InputBox, End, DoEvents, the screen and
// the clipboard, each handed to the current Host. Message boxes return the vbOK, vbYes... values.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/constants.h"
#include "platform/vb/interaction.h"

namespace ui {

class Form;

// MsgBox, InputBox, End and DoEvents are the runtime's (platform/vb/interaction.h), answered by
// the current Host.
using vb::DoEvents;
using vb::End;
using vb::InputBox;
using vb::MsgBox;

struct Screen {
  static int Width();  // twips
  static int Height();
  static int TwipsPerPixelX();
  static int TwipsPerPixelY();
  static int MousePointer();
  static void SetMousePointer(int pointer);
  static Form* ActiveForm();
};

struct Clipboard {
  static void Clear();
  static void SetText(std::string_view text);
  static std::string GetText();
};

}  // namespace ui
