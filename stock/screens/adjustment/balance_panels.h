// The balance figures the adjustment and transfer screens show for a product in a warehouse:
// available, reserved and physical quantity there, and the product's quantity in production
// and on purchase order (the last two over every warehouse).
#pragma once

#include <string>

namespace ui {
class Panel;
}

namespace stock {

struct BalancePanels {
  ui::Panel* moment = nullptr;  // the date and time of the reading
  ui::Panel* available = nullptr;
  ui::Panel* reserved = nullptr;
  ui::Panel* physical = nullptr;
  ui::Panel* in_production = nullptr;
  ui::Panel* on_order = nullptr;

  void clear() const;
  // Reads and shows the figures; the quantities in the warehouse in `stock_format`.
  void show(const std::string& product, const std::string& warehouse,
            const std::string& stock_format) const;
};

}  // namespace stock
