/*
 * Passes each screen and clipboard call to the Host and keeps nothing, so every read gives the
 * Host's answer at that moment.
 */
#include "platform/ui/desktop.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/host.h"

namespace ui {

int Screen::Width() { return host().screen().width; }
int Screen::Height() { return host().screen().height; }
int Screen::TwipsPerPixelX() { return host().screen().twips_per_pixel_x; }
int Screen::TwipsPerPixelY() { return host().screen().twips_per_pixel_y; }
int Screen::MousePointer() { return host().mouse_pointer(); }
void Screen::SetMousePointer(int pointer) { host().set_mouse_pointer(pointer); }
Form* Screen::ActiveForm() { return host().active_form(); }

void Clipboard::Clear() { host().clear_clipboard(); }
// The text is copied into a string, so the caller's view need not outlast the call.
void Clipboard::SetText(std::string_view text) { host().set_clipboard_text(std::string(text)); }
std::string Clipboard::GetText() { return host().clipboard_text(); }

}  // namespace ui
