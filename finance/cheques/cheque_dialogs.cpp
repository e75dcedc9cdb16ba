/*
 * Keeps the four dialog hooks in one state object held by the session and returns each by
 * reference, so one area assigns the function and another calls it; calling a hook still empty
 * throws std::bad_function_call.
 */
#include "finance/cheques/cheque_dialogs.h"

#include "core/session/session_context.h"

namespace finance::cheques {
namespace {

struct DialogsState {
  NewChequeDialog new_cheque;
  PreDatedChequesDialog predated;
  ClassifiedReceiptDialog classified;
  ChequeTitlesDialog titles;
};

}  // namespace

NewChequeDialog& new_cheque_dialog() { return Session().State<DialogsState>().new_cheque; }
PreDatedChequesDialog& predated_cheques_dialog() {
  return Session().State<DialogsState>().predated;
}

ClassifiedReceiptDialog& classified_receipt_dialog() {
  return Session().State<DialogsState>().classified;
}

ChequeTitlesDialog& cheque_titles_dialog() { return Session().State<DialogsState>().titles; }

}  // namespace finance::cheques
