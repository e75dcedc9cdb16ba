// Filling one section of a slip: each field with the printer's character check on, starting a
// new line or written into the line the last new-line field started.
#pragma once

#include <string>
#include <string_view>

#include "invoicing/text_print/Cls_PrintNF_Lines.h"

namespace slips {

inline constexpr long kLeft = Cls_PrintNF_Lines::kLeft;
inline constexpr long kCentre = Cls_PrintNF_Lines::kCentre;
inline constexpr long kRight = Cls_PrintNF_Lines::kRight;

class SlipSection {
 public:
  explicit SlipSection(Cls_PrintNF_Lines& lines) : lines_(lines) {}

  // A field that starts a new line; `to` 0 writes the text unchanged from `from`.
  SlipSection& line(int from, int to, long align, std::string_view text, bool wrap = false) {
    lines_.AddField(true, from, text, to, align, 0, wrap, true);
    return *this;
  }
  // A field on the line the last new-line field started.
  SlipSection& same(int from, int to, long align, std::string_view text, bool wrap = false) {
    lines_.AddField(false, from, text, to, align, 0, wrap, true);
    return *this;
  }
  SlipSection& blank(int count = 1) {
    for (int i = 0; i < count; ++i) lines_.NewLine();
    return *this;
  }

 private:
  Cls_PrintNF_Lines& lines_;
};

}  // namespace slips
