#include "finance/engine/payment_ticket.h"

#include "core/session/session_context.h"
#include "platform/vb/error.h"

namespace finance {
namespace {

struct TicketState {
  TicketOpener opener;
};

}  // namespace

TicketOpener& ticket_opener() { return Session().State<TicketState>().opener; }

void show_ticket(const PaymentTicket& ticket) {
  const TicketOpener& open = ticket_opener();
  if (!open)
    throw vb::RuntimeError(vb::kInvalidProcedureCall, "O recibo de pagamento não está disponível.",
                           "Show_Ticket");
  open(ticket);
}

}  // namespace finance

#include "finance/engine/bank_movement_parameters.h"

namespace finance {
namespace {
struct BankParametersState {
  BankParametersSource source;
  BatchBankSource batch;
};
}  // namespace

BankParametersSource& bank_parameters_source() {
  return Session().State<BankParametersState>().source;
}

BatchBankSource& batch_bank_source() { return Session().State<BankParametersState>().batch; }

}  // namespace finance
