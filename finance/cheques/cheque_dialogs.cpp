#include "finance/cheques/cheque_dialogs.h"

#include "core/session_context.h"

namespace finance::cheques {
namespace {

struct DialogsState {
  NewChequeDialog new_cheque;
};

}  // namespace

NewChequeDialog& new_cheque_dialog() { return Session().State<DialogsState>().new_cheque; }

}  // namespace finance::cheques
