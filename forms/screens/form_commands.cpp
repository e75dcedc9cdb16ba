#include "forms/screens/form_commands.h"

#include "forms/screens/export/frmExport.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "forms/screens/search/frmSearch_City.h"
#include "shell/commands/command_registry.h"
#include "shell/control_panel/control_panel_store.h"

namespace forms {

// The control panel's "Exportar" opens the table export wizard and "Municípios" the list of the
// IBGE municipalities, modally, a fresh one each time.
void add_commands(shell::CommandRegistry& registry) {
  shell::set_control_panel_action("MUNICIPIOS", [] {
    frmSearch_City form;
    form.ShowModal();
    if (form.loaded()) form.Unload();
  });
  // "Consulta de Produtos": the product search over every kind of product, grade parents and
  // children included, only to look; the product chosen leads nowhere.
  registry.add("CALL_Consultar_Produtos", [] {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, true, true, true, true);
    search.SetFilterEnabled(true, true, true, true, true, true, true);
    search.ShowSearch(false, false, true, true);
  });
  shell::set_control_panel_action("EXPORTAR", [] {
    frmExport form;
    form.ShowModal();
    if (form.loaded()) form.Unload();
  });
}

}  // namespace forms
