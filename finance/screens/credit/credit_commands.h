// The credit control's openers: the main window's command, the customer card's credit button
// and the order entry's customer credit view. Each opens the window editable only for a user
// who holds the credit right.
#pragma once

#include <string>

namespace shell {
class CommandRegistry;
}

namespace finance::credit {

struct CreditOpening {
  std::string customer_code;  // the customer shown; empty: none chosen
  bool updatable = false;     // asked by the opener; granted only with the credit right
  bool locked = false;        // kept on that customer: no mode or customer switch
};

// Opens the credit control modally as the opener asks.
void open_credit_control(const CreditOpening& opening);

// Registers the main window's command and installs the customer card's and the order entry's
// openers.
void add_credit_commands(shell::CommandRegistry& registry);

}  // namespace finance::credit
