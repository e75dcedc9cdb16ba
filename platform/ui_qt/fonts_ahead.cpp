#include "platform/ui_qt/fonts_ahead.h"

#include <fontconfig/fontconfig.h>

namespace ui_qt {

// fontconfig's default configuration is made once and shared by every thread; the toolkit's
// FcInit finds it made, or waits for it as any second caller does.
FontsReadAhead::FontsReadAhead() : reader_([] { FcInit(); }) {}

FontsReadAhead::~FontsReadAhead() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace ui_qt
