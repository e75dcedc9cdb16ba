// The desktop services as the forms call them: MsgBox, InputBox, End, DoEvents, the screen and
// the clipboard, each handed to the current Host. Message boxes return the vbOK, vbYes... values.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/constants.h"

namespace ui {

class Form;

int MsgBox(std::string_view prompt, int buttons = vbOKOnly, std::string_view title = {});
// The text typed, or "" when the user cancelled (callers cannot tell a cancel from no text).
std::string InputBox(std::string_view prompt, std::string_view title = {},
                     std::string_view default_text = {});
// Ends the program: the Host is told and EndProgram unwinds the handlers in progress up to the
// user event (or, outside any event, to the caller: main catches it).
[[noreturn]] void End();
void DoEvents();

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
