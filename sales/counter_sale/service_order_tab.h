// What the counter asks of the areas built after sales. Its service-order position asks of the
// service-order area, built after sales: the console's grid filled under the position's filter, its
// responsible employees per branch, and its command bar with the dispatch of its commands. The
// service-order area installs them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace ui {
class CommandBarControl;
class CommandBars;
class ComboBox;
class Form;
class ImageList;
class ReportControl;
}  // namespace ui

namespace sales::counter_sale {

// One condition of the filter, each "?" standing for the next of its values.
using ServiceOrderCondition = std::pair<std::string, std::vector<db::Value>>;

struct ServiceOrderTabServices {
  // Fills the grid with the service orders every condition lets through; the rows listed.
  std::function<long(ui::ReportControl& grid, ui::Form& host,
                     const std::vector<ServiceOrderCondition>& conditions)>
      refresh;
  // The responsible employees of the branch chosen in `branch` ("<TODOS>": every one).
  std::function<void(ui::ComboBox& responsible, const ui::ComboBox& branch)> responsibles;
  // The console's command bar, under the console's rights, without its exit command.
  std::function<void(ui::ImageList& large, ui::ImageList& small, ui::CommandBars& bars)>
      command_bars;
  // Runs a command of that bar on the grid's current or ticked service orders.
  std::function<void(ui::CommandBarControl& command, ui::ReportControl& grid, ui::Form& host)>
      execute;
  // A new service order on its own form, modally; the counter is left as it was.
  std::function<void()> new_service_order;
};

ServiceOrderTabServices& service_order_tab_services();

// The counter's prints of an order (kind 1) or a budget (kind 2) by the invoicing area's slip
// printers: the 50-column text receipt sent to this workstation's slip port (true when it
// reached the port), and the till-roll print of the maintenance bar (its report, or the text
// slip on the port the user confirms, telling how it went).
struct CounterReceiptServices {
  std::function<bool(int kind, const std::string& key)> text_receipt;
  std::function<void(int kind, const std::string& key)> tape;
};

CounterReceiptServices& counter_receipt_services();

}  // namespace sales::counter_sale
