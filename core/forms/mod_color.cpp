#include "core/forms/mod_color.h"

#include "core/text/mod_shared_text.h"

namespace mod_Color {

void SplitRGB(std::int32_t colour, int& red, int& green, int& blue) {
  red = mod_Shared::GetColorR(colour);
  green = mod_Shared::GetColorG(colour);
  blue = mod_Shared::GetColorB(colour);
}

}  // namespace mod_Color
