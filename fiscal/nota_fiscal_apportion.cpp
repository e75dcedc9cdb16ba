#include "fiscal/nota_fiscal_apportion.h"

#include "fiscal/item_tax_decimal.h"

namespace fiscal::nf {

std::vector<vb::Currency> apportion(const std::vector<vb::Currency>& values, vb::Currency base,
                                    vb::Currency amount) {
  const vb::Currency zero;
  std::vector<vb::Currency> shares(values.size(), zero);
  if (values.empty() || amount <= zero || base <= zero) return shares;
  if (values.size() == 1) {
    shares[0] = amount;
    return shares;
  }
  // Exact decimal: value x amount / base keeps ten decimals before the two-place rounding, so a
  // share that is exactly a half cent always goes up, which a double ratio cannot promise.
  const TaxDecimal total(base);
  vb::Currency given;
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    shares[i] = (TaxDecimal(values[i]) * TaxDecimal(amount) / total).round2().to_currency();
    given += shares[i];
  }
  shares.back() = amount - given;
  return shares;
}

std::vector<vb::Currency> apportion(const std::vector<vb::Currency>& values, vb::Currency amount) {
  vb::Currency base;
  for (const auto& v : values) base += v;
  return apportion(values, base, amount);
}

}  // namespace fiscal::nf
