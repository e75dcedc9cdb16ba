// The system's font settings read on a thread of their own while the toolkit comes up. The
// first window's text waits for them otherwise: fontconfig reads its settings files and font
// lists, a few milliseconds of a start, which the toolkit's own reading then finds done.
#pragma once

#include <thread>

namespace ui_qt {

class FontsReadAhead {
 public:
  FontsReadAhead();
  ~FontsReadAhead();  // waits for the reading, done long before
  FontsReadAhead(const FontsReadAhead&) = delete;
  FontsReadAhead& operator=(const FontsReadAhead&) = delete;

 private:
  std::thread reader_;
};

}  // namespace ui_qt
