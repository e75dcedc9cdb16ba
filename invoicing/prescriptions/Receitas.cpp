#include "invoicing/prescriptions/Receitas.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/app_title.h"
#include "platform/vb/interaction.h"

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
    vb::MsgBox(kNoArt, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return false;
  }
  return true;
}

}  // namespace invoicing::prescriptions
