#include "products/screens/form/product_form_commands.h"

#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/form_registry.h"
#include "products/screens/form/frmProduct_New.h"

namespace products {

void add_product_form_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Produtos", [] { Forms().get<frmProduct_New>().ShowModal(); });
}

void show_product_card(const std::string& key) {
  auto& card = Forms().get<frmProduct_New>();
  card.VoqLoad(key);
  card.ShowModal();
}

std::string show_new_product_card() {
  core::form_results().Returned_Key.clear();
  auto& card = Forms().get<frmProduct_New>();
  // Another screen offers to register a missing product: the insert right decides, as on the
  // card's own button (the refusal is told by the check).
  if (!mod_Cadastro::CheckFormAccess(card, 0)) return {};
  card.VoqNew();
  card.ShowModal();
  return core::form_results().Returned_Key;
}

}  // namespace products
