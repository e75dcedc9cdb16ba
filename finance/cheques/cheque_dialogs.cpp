#include "finance/cheques/cheque_dialogs.h"

#include "core/session/session_context.h"

namespace finance::cheques {
namespace {

struct DialogsState {
  NewChequeDialog new_cheque;
  PreDatedChequesDialog predated;
};

}  // namespace

NewChequeDialog& new_cheque_dialog() { return Session().State<DialogsState>().new_cheque; }
PreDatedChequesDialog& predated_cheques_dialog() {
  return Session().State<DialogsState>().predated;
}

}  // namespace finance::cheques
