/*
 * Opens the NFS-e screen that belongs to a workbench command and returns false for an unknown key;
 * the remittance screens hold the caller until they are closed.
 */
#include "invoicing/screens/nfse/nfse_screens.h"

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_NFSE_Dizoroda.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_NFSE_Vinhedo.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_RPS.h"
#include "platform/ui/form_registry.h"

namespace invoicing::nfse {
namespace {

template <class F>
void show_modal() {
  // Unloading first discards any leftover instance, so the form starts fresh; unloading afterwards
  // drops its state.
  Forms().unload<F>();
  F& form = Forms().get<F>();
  form.ShowModal();
  Forms().unload<F>();
}

}  // namespace

bool open_nfse_command(const std::string& key) {
  if (key == "NFES_Envio_RPS") {
    Forms().get<frmFaturamento_Envio_RPS>().Show();
  } else if (key == "NFES_Envio_NFSE_Vinhedo") {
    show_modal<frmFaturamento_Envio_NFSE_Vinhedo>();
  } else if (key == "NFES_Envio_NFSE_Dizoroda") {
    show_modal<frmFaturamento_Envio_NFSE_Dizoroda>();
  } else {
    return false;
  }
  return true;
}

}  // namespace invoicing::nfse
