/*
 * Opens the settlement desk and the credit grant forms modally, each on a renewed instance that is
 * unloaded afterwards, and returns whether something was posted.
 */
#include "finance/screens/settlement_desk/settlement_entries.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/settlement_desk/credit_grant_form.h"
#include "finance/screens/settlement_desk/frmFinance_Baixa.h"
#include "platform/ui/form_registry.h"

namespace finance::settlement {

bool open_settlement_desk(int nature, const std::vector<std::string>& keys) {
  frmFinance_Baixa& desk = Forms().renew<frmFinance_Baixa>();
  desk.SetNatureza(nature);
  // Only the first key is passed with true; three keys give true, false, false.
  for (std::size_t i = 0; i < keys.size(); ++i) desk.AddAccount(keys[i], i == 0);
  desk.ShowModal();
  // Read before the unload, because desk refers to the instance that the unload removes.
  const bool posted = desk.Sucess();
  Forms().unload<frmFinance_Baixa>();
  return posted;
}

namespace {
// Works for any form with Natureza, AddAccount, ShowModal and a Sucess field.
template <class F>
bool open_grant(int nature, const std::string& key) {
  Forms().unload<F>();
  F& form = Forms().renew<F>();
  form.Natureza(nature);
  form.AddAccount(key);
  form.ShowModal();
  const bool posted = form.Sucess;
  Forms().unload<F>();
  return posted;
}
}  // namespace

bool open_credit_grant(int nature, const std::string& key, bool reversal) {
  return reversal ? open_grant<frmFinance_Baixa_Credito_Estorno>(nature, key)
                  : open_grant<frmFinance_Baixa_Credito>(nature, key);
}

}  // namespace finance::settlement
