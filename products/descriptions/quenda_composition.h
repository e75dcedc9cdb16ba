// The composition of a custom-made product's texts in the installation of the Quenda firm: the
// dimension text from width, depth and height ("80 x 45 x 75 H", "Ø 60 x 75 H" for a round
// piece), and the description and technical description from the type, name, dimensions,
// finish and additional information. Shared by the description composer of the product card
// and the custom-made product of the direct sale.
#pragma once

#include <optional>
#include <string>

namespace products::descriptions {

// The text of the three measures; nullopt when `changed` (the measure just edited, cut to two
// decimals) is zero, so that the text stays as it was.
std::optional<std::string> quenda_dimension_text(double changed, double width, double depth,
                                                 double height);

struct QuendaTexts {
  std::string description;  // at most 120 characters
  std::string technical;    // never cut; a blank ends it when there is no additional text
};
QuendaTexts quenda_compose(const std::string& type, const std::string& name,
                           const std::string& dimensions, const std::string& finish,
                           const std::string& extra);

}  // namespace products::descriptions
