/*
 * Connects the label form to the rest of the program, as a registered command and as a modal call
 * with a prepared product list.
 */
#include "products/labels/label_commands.h"

#include "platform/ui/form_registry.h"
#include "products/labels/frmEtiquetas_New.h"

namespace products::labels {

void add_label_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Estoque_Etiquetas", [] { show_label_form(); });
}

void show_labels_for(const std::vector<std::pair<std::string, double>>& products,
                     const std::string& warehouse) {
  if (products.empty()) return;
  // An instance left open earlier is dropped first, so its contents don't mix with this list.
  Forms().unload<frmEtiquetas_New>();
  frmEtiquetas_New& f = Forms().renew<frmEtiquetas_New>();
  f.Load();
  f.Almx_Pkey(warehouse);
  for (const auto& [key, quantity] : products) f.Add_Product(key, "", quantity);
  f.ShowModal();
  Forms().unload<frmEtiquetas_New>();
}

}  // namespace products::labels
