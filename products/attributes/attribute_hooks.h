// What the intelligent-code structure reaches in areas built after it: the attribute-driven
// technical sheet of production, which "Testar Atributos" opens to try the structure.
// Installed by the program's start.
#pragma once

#include <functional>

namespace products::attributes {

// Opens the attribute-driven technical sheet to try the attributes (nothing is saved).
using AttributeTest = std::function<void()>;
AttributeTest& attribute_test();

}  // namespace products::attributes
