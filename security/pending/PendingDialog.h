// PendingDialog: what Cls_Security::VerifyPendencias asks of the pending authorisation dialog
// (frmSecurity_Pendencias), so that the check runs the same with the real dialog and with a
// stand-in. The dialog's form registers itself through set_pending_dialog_factory at start-up;
// VerifyPendencias takes a fresh dialog from the factory for every request it has to show.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "security/pending/Pendencia.h"

class PendingDialog {
 public:
  virtual ~PendingDialog() = default;

  // Some item is not permitted: the authorise button is disabled.
  virtual void block_authorisation() = 0;
  // The event recorded for the request; blank when nothing was recorded.
  virtual void set_Seev_Pkey(const std::string& key) = 0;
  // One row of the list, in the order the items were added.
  virtual void add_item(const Pendencia& item) = 0;
  // The text of the request.
  virtual void set_memo(const std::string& memo) = 0;
  virtual void set_NotCheckSkill(bool not_check_skill) = 0;
  // Shows the dialog modally; returns once it is hidden (authorised, released elsewhere, left).
  virtual void show_modal() = 0;

  virtual bool Autorizado() const = 0;
  virtual void set_Autorizado(bool authorised) = 0;
  virtual std::string ValidateUserPkey() const = 0;
  virtual void set_ValidateUserPkey(const std::string& user_key) = 0;

  virtual void unload() = 0;
};

using PendingDialogFactory = std::function<std::unique_ptr<PendingDialog>()>;

namespace security {

// Replaces the factory (an empty one removes it); returns the one it replaced.
PendingDialogFactory set_pending_dialog_factory(PendingDialogFactory factory);
// A fresh dialog, loaded and not shown; raises std::logic_error when no factory is set.
std::unique_ptr<PendingDialog> make_pending_dialog();

}  // namespace security
