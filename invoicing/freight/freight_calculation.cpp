#include "invoicing/freight/freight_calculation.h"

#include "platform/vb/rounding.h"

namespace invoicing::freight {

namespace {

vb::Currency hundredth_of(vb::Currency percent, vb::Currency value) {
  return percent * value / vb::Currency::from_units(100);
}

// The blocks of `base` started by `weight`: a whole multiple counts exactly, a part starts one.
std::int64_t started_blocks(vb::Currency weight, vb::Currency base) {
  if (weight.raw() <= 0) return 0;
  const std::int64_t whole = weight.raw() / base.raw();
  return weight.raw() % base.raw() == 0 ? whole : whole + 1;
}

}  // namespace

vb::Currency shown(vb::Currency value) { return vb::round_half_away(value, 2); }

std::vector<Line> Calculate_Freight(vb::Currency weight, vb::Currency value, const Region& region,
                                    const std::vector<Band>& bands, const std::vector<Tax>& taxes) {
  std::vector<Line> lines;
  const vb::Currency zero;
  vb::Currency w = weight;
  if (!bands.empty()) {
    const Band* taken = &bands.back();
    for (const Band& b : bands) {
      if (shown(b.final_weight) > w) {
        taken = &b;
        break;
      }
    }
    const vb::Currency final_weight = shown(taken->final_weight);
    w = w >= final_weight ? w - final_weight : zero;
    lines.push_back({"VALOR POR FAIXA DE PESO", shown(taken->value)});
  }
  vb::Currency p = region.excess_price * w;
  if (p < region.minimum) p = region.minimum;
  if (p > zero) lines.push_back({bands.empty() ? "VALOR POR PESO" : "VALOR POR PESO EXCEDENTE", p});
  const vb::Currency adv = hundredth_of(region.adv_percent, value);
  if (adv > zero) lines.push_back({"PERCENTUAL ADV", adv});
  if (region.fixed > zero) lines.push_back({"VALOR FIXO NA REGIÃO", region.fixed});
  for (const Tax& t : taxes) {
    const vb::Currency base = shown(t.base_weight), per_block = shown(t.value_per_block),
                       percent = shown(t.percent), minimum = shown(t.minimum);
    const std::string description = "VALOR POR " + t.name;
    if (base > zero) {
      vb::Currency v = vb::Currency::from_units(started_blocks(weight, base)) * per_block;
      if (v < minimum) v = minimum;
      lines.push_back({description, v});
    }
    if (percent > zero || minimum > zero) {
      vb::Currency v = hundredth_of(percent, value);
      if (v < minimum) v = minimum;
      lines.push_back({description, v});
    }
  }
  return lines;
}

vb::Currency Sum_Total(const std::vector<Line>& lines) {
  vb::Currency total;
  for (const Line& l : lines) total += shown(l.value);
  return total;
}

}  // namespace invoicing::freight
