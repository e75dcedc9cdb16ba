#include "forms/form_commands.h"

#include "forms/export/frmExport.h"
#include "forms/search/frmSearch_City.h"
#include "shell/control_panel_store.h"

namespace forms {

// The control panel's "Exportar" opens the table export wizard and "Municípios" the list of the
// IBGE municipalities, modally, a fresh one each time.
void add_commands(shell::CommandRegistry&) {
  shell::set_control_panel_action("MUNICIPIOS", [] {
    frmSearch_City form;
    form.ShowModal();
    if (form.loaded()) form.Unload();
  });
  shell::set_control_panel_action("EXPORTAR", [] {
    frmExport form;
    form.ShowModal();
    if (form.loaded()) form.Unload();
  });
}

}  // namespace forms
