/*
 * Opens the template form and the run dialog modally on a fresh instance: any instance left loaded
 * is unloaded first, and the one just used is unloaded again afterwards, so no state passes
 * between openings.
 */
#include "finance/screens/recurring/recurring_openers.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/recurring/frmAccount_Repeatable.h"
#include "finance/screens/recurring/frmAccount_Repeatable_Run.h"
#include "platform/ui/form_registry.h"

namespace finance::recurring {

bool open_template(const std::string& prac_pkey) {
  Forms().unload<frmAccount_Repeatable>();
  frmAccount_Repeatable& f = Forms().get<frmAccount_Repeatable>();
  f.Load();
  if (!prac_pkey.empty()) f.VoqLoad(prac_pkey);
  f.ShowModal();
  // Read before the unload below, because f refers to the instance being unloaded.
  const bool saved = f.Success();
  Forms().unload<frmAccount_Repeatable>();
  return saved;
}

void run_templates(const std::vector<std::string>& prac_pkeys) {
  Forms().unload<frmAccount_Repeatable_Run>();
  frmAccount_Repeatable_Run& f = Forms().get<frmAccount_Repeatable_Run>();
  f.Load();
  for (const std::string& key : prac_pkeys) f.Add(key);
  f.ShowModal();
  Forms().unload<frmAccount_Repeatable_Run>();
}

}  // namespace finance::recurring
