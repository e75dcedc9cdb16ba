#include "finance/finance_commands.h"

#include "finance/receivables/document_receivables.h"
#include "finance/receivables/inbound_payables.h"
#include "finance/receivables/sell_order_finance.h"

namespace finance {

void add_finance_commands(shell::CommandRegistry& /*registry*/) {
  install_document_receivables();
  install_inbound_payables();
  install_sell_order_finance();
}

}  // namespace finance
