/*
 * Stores the borderô before the dialog opens, since the dialog loads its titles by the stored id,
 * and deletes it unless the user confirms.
 */
#include "finance/screens/borderos/Cls_Bordero.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/borderos/bordero_store.h"
#include "finance/screens/borderos/frmBordero_Novo.h"
#include "platform/ui/form_registry.h"

namespace finance::borderos {

bool Cls_Bordero::Gerar_Bordero(std::string& number) {
  const NewBordero b = create_bordero(titles_);
  number = b.number;
  Forms().unload<frmBordero_Novo>();
  frmBordero_Novo& dialog = Forms().get<frmBordero_Novo>();
  dialog.Load();
  dialog.VoqLoad(b.id);
  dialog.ShowModal();
  // Has to be read before the unload below, which discards the dialog.
  const bool confirmed = dialog.Success();
  Forms().unload<frmBordero_Novo>();
  if (!confirmed) delete_bordero(b.id);
  return confirmed;
}

}  // namespace finance::borderos
