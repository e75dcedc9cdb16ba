#include "finance/dialogs/receipt_entries.h"

#include "core/session/session_context.h"

namespace finance::dialogs {
namespace {

struct EntriesState {
  ChequeEntry cheque;
  CardEntry card;
};

}  // namespace

ChequeEntry& cheque_entry() { return Session().State<EntriesState>().cheque; }
CardEntry& card_entry() { return Session().State<EntriesState>().card; }

}  // namespace finance::dialogs
