#include "security/pending/PendingDialog.h"

#include <stdexcept>
#include <utility>

#include "core/session/session_context.h"

namespace security {
namespace {

// The registered factory, held by the session so that a fresh session starts with none.
struct PendingDialogRegistration {
  PendingDialogFactory factory;
};

PendingDialogFactory& factory() { return Session().State<PendingDialogRegistration>().factory; }

}  // namespace

PendingDialogFactory set_pending_dialog_factory(PendingDialogFactory f) {
  return std::exchange(factory(), std::move(f));
}

std::unique_ptr<PendingDialog> make_pending_dialog() {
  if (!factory()) throw std::logic_error("no pending authorisation dialog is registered");
  std::unique_ptr<PendingDialog> dialog = factory()();
  if (!dialog) throw std::logic_error("the pending authorisation dialog factory gave nothing");
  return dialog;
}

}  // namespace security
