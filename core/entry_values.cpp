#include "core/entry_values.h"

#include <cmath>

#include "platform/vb/strings.h"

namespace core {

std::string line_values_refusal(const std::string& line, double quantity, double unit_price,
                                bool negative_allowed) {
  if (negative_allowed && std::isfinite(quantity) && quantity < 0) quantity = -quantity;
  if (!std::isfinite(quantity) || quantity <= 0)
    return "A quantidade do " + line + " deve ser maior que zero.";
  if (!std::isfinite(unit_price) || unit_price < 0)
    return "O preço unitário do " + line + " não pode ser negativo.";
  if (quantity >= kLargestLineValue || unit_price >= kLargestLineValue ||
      quantity * unit_price >= kLargestLineValue)
    return "O valor do " + line +
           " é grande demais: quantidade, preço e total do item devem ficar abaixo de "
           "100.000.000.000.000,00.";
  return {};
}

std::string line_name(int position, const std::string& product) {
  const std::string p = vb::Trim(product);
  if (position > 0) return "item " + std::to_string(position) + (p.empty() ? "" : " (" + p + ")");
  return "item " + p;
}

}  // namespace core
