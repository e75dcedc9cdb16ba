/*
 * Builds product texts from their parts without touching the database. The dimension text is made
 * first and then handed to the composer as one of its parts.
 */
#include "products/descriptions/quenda_composition.h"

#include <cmath>

#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace products::descriptions {
namespace {

// The text built so far, trimmed, a blank and the part.
void append(std::string& text, const std::string& part) {
  // An empty part still adds the blank, and the next call trims it off, so skipped parts leave no
  // double blanks.
  text = vb::Trim(text) + " " + vb::Trim(part);
}

std::string measure_text(double value) { return vb::CStr(vb::Variant(value)); }

}  // namespace

std::optional<std::string> quenda_dimension_text(double changed, double width, double depth,
                                                 double height) {
  // For example, 0.004 becomes 0.4 and is cut to 0, which gives nullopt.
  if (std::trunc(changed * 100) == 0) return std::nullopt;  // cut to two decimals
  const std::string w = width > 0 ? " x " + measure_text(width) : "";
  const std::string d = depth > 0 ? " x " + measure_text(depth) : "";
  const std::string h = height > 0 ? " x " + measure_text(height) + " H" : "";
  // Each measure brings its own " x ", so the first one is cut off here: " x 80 x 45" becomes "80
  // x 45".
  std::string text = vb::Trim(vb::Mid(vb::Trim(w + d + h), 2));
  if (w.empty() && !d.empty() && !h.empty()) text = "Ø " + text;
  return text;
}

QuendaTexts quenda_compose(const std::string& type, const std::string& name,
                           const std::string& dimensions, const std::string& finish,
                           const std::string& extra) {
  std::string description = type;
  for (const std::string* part : {&name, &dimensions, &finish}) append(description, *part);
  // Copied before the cut to 120, so the technical text keeps its full length.
  std::string technical = description;
  append(technical, extra);
  return {vb::Left(vb::Trim(description), 120), technical};
}

}  // namespace products::descriptions
