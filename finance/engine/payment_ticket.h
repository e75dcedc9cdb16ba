// The payment receipt that the title builders' Show_Ticket opens. The receipt form lives with
// the finance dialogs, above the engine, and installs its opener in the session.
#pragma once

#include <functional>
#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance {

struct PaymentTicket {
  int Natureza = 2;  // 1 payable, 2 receivable
  std::string Dist_Pkey;
  std::string RazaoSocial;
  vb::DateTime Data_Recibo;
  vb::Currency Valor;
  std::string Observacao;
  std::string Topa_Pkey;
  std::string Tore_Pkey;
};

using TicketOpener = std::function<void(const PaymentTicket&)>;

// The session's opener (empty until the dialogs install theirs).
TicketOpener& ticket_opener();

// Shows the receipt; raises, in Portuguese, when no opener is installed.
void show_ticket(const PaymentTicket& ticket);

}  // namespace finance
