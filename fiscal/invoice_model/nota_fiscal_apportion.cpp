#include "fiscal/invoice_model/nota_fiscal_apportion.h"

#include <algorithm>
#include <numeric>

namespace fiscal::nf {
namespace {

using Money = vb::Currency;

// A cent as a decimal, and a value cut towards zero to whole cents.
const TaxDecimal kCent = TaxDecimal(Money::from_raw(100));
TaxDecimal cut_to_cent(TaxDecimal v) {
  const TaxDecimal rounded = v.round2();
  return rounded > v ? rounded - kCent : rounded;
}

// Each share cut to the cent, the cents left over one by one to the largest remainders (ties to
// the later item), over the values weighed against their own sum.
std::vector<Money> largest_remainder(const std::vector<TaxDecimal>& values, Money amount) {
  std::vector<Money> shares(values.size());
  TaxDecimal total;
  for (const TaxDecimal& v : values) total += std::max(v, TaxDecimal());
  if (total <= TaxDecimal()) {
    shares.back() = amount;
    return shares;
  }
  std::vector<TaxDecimal> remainders(values.size());
  TaxDecimal given;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const TaxDecimal exact = std::max(values[i], TaxDecimal()) * TaxDecimal(amount) / total;
    const TaxDecimal cut = cut_to_cent(exact);
    shares[i] = cut.to_currency();
    remainders[i] = exact - cut;
    given += cut;
  }
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return remainders[a] != remainders[b] ? remainders[a] > remainders[b] : a > b;
  });
  TaxDecimal left = TaxDecimal(amount) - given;
  for (std::size_t k = 0; left >= kCent; k = (k + 1) % order.size(), left -= kCent)
    shares[order[k]] += Money::from_raw(100);
  // A fraction of a cent in the amount itself stays with the last item.
  shares.back() += left.to_currency();
  return shares;
}

}  // namespace

std::vector<Money> apportion(const std::vector<TaxDecimal>& values, Money base, Money amount) {
  const Money zero;
  std::vector<Money> shares(values.size(), zero);
  if (values.empty() || amount <= zero || base <= zero) return shares;
  if (values.size() == 1) {
    shares[0] = amount;
    return shares;
  }
  // Exact decimal: value x amount / base keeps ten decimals before the two-place rounding, so a
  // share that is exactly a half cent always goes up, which a double ratio cannot promise.
  const TaxDecimal total(base);
  Money given;
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    shares[i] = (values[i] * TaxDecimal(amount) / total).round2().to_currency();
    given += shares[i];
  }
  shares.back() = amount - given;
  const bool within =
      std::all_of(shares.begin(), shares.end(), [&](Money s) { return s >= zero && s <= amount; });
  return within ? shares : largest_remainder(values, amount);
}

std::vector<Money> apportion(const std::vector<Money>& values, Money base, Money amount) {
  std::vector<TaxDecimal> exact(values.begin(), values.end());
  return apportion(exact, base, amount);
}

std::vector<Money> apportion(const std::vector<Money>& values, Money amount) {
  Money base;
  for (const auto& v : values) base += v;
  return apportion(values, base, amount);
}

}  // namespace fiscal::nf
