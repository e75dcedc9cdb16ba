// mod_Color: a colour value taken apart into its red, green and blue components.
#pragma once

#include <cstdint>

namespace mod_Color {

// Red from the lowest byte of the colour, green from the next, blue from the third; each
// 0 to 255. The highest byte (a system-colour flag) is ignored.
void SplitRGB(std::int32_t colour, int& red, int& green, int& blue);

}  // namespace mod_Color
