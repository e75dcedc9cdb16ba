#include "invoicing/prescriptions/Receitas.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"

namespace invoicing::prescriptions {

bool Receitas::Salvar(const std::string& key, const Completion& completion,
                      const std::string& source) {
  SaveResult result = SaveResult::Saved;
  try {
    Marn_Generic::TransactionScope tx(source);
    result = complete(key, completion);
    if (result == SaveResult::Saved) {
      tx.commit();
    } else {
      tx.rollback();
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, source);
    return false;
  }
  if (result == SaveResult::NoArt) {
    ui::MsgBox(kNoArt, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  return true;
}

}  // namespace invoicing::prescriptions
