#include "finance/finance_commands.h"

#include "finance/receivables/document_receivables.h"

namespace finance {

void add_finance_commands(shell::CommandRegistry& /*registry*/) { install_document_receivables(); }

}  // namespace finance
