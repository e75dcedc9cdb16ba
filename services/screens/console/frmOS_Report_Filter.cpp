/*
 * Runs a dialog made of two pick lists and one agent lookup. Form_Load fills the source combos
 * from the store, and the add and remove buttons move rows, together with their keys, into and out
 * of the chosen combos. OK only hides the form, so the controls keep their contents, and
 * chosen_keys turns a chosen combo into a plain list of keys.
 */
#include "services/screens/console/frmOS_Report_Filter.h"

#include "core/data/marn_generic_data.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "services/console/os_print_store.h"

namespace services {

namespace {

// Appends the full list's choice to the chosen list, selects it, and clears the choice.
void add_choice(ui::ComboBox& all, ui::ComboBox& chosen) {
  const int i = all.ListIndex();
  if (i < 0) return;
  // The key travels with the text, since chosen_keys later reads only keys. add_keyed's result
  // serves as the row to select.
  chosen.SetListIndex(ui::add_keyed(chosen, all.List(i), ui::key_of(all, i)));
  // With the choice cleared, a second click on the add button stops at the test above until
  // another row is picked.
  all.SetListIndex(-1);
}

void remove_choice(ui::ComboBox& chosen) {
  const int i = chosen.ListIndex();
  if (i < 0) return;
  chosen.RemoveItem(i);
  // Selects the last remaining row, so repeated clicks empty the list from its end. Once the list
  // is empty the index is -1, meaning no selection, and the next click does nothing.
  chosen.SetListIndex(chosen.ListCount() - 1);
}

}  // namespace

frmOS_Report_Filter::frmOS_Report_Filter() : ui::Form("frmOS_Report_Filter") {
  SetCaption("Filtros");
  perAgente.SetCodeWidth(10);
  ui::Placement(fraAgente).field(perAgente);
  ui::Placement(fraAtividade)
      .row()
      .field(cboAtividade)
      .field(cmdAtiv_Add)
      .done()
      .row()
      .field(cboAtividade_Sel)
      .field(cmdAtiv_Remove);
  ui::Placement(fraDepartamento)
      .row()
      .field(cboDepartamento)
      .field(cmdDept_Add)
      .done()
      .row()
      .field(cboDepartamento_Sel)
      .field(cmdDept_Remove);
  ui::Placement form(*this);
  form.wide(fraAgente).wide(fraAtividade).wide(fraDepartamento).buttons({cmdOk});
  cmdAtiv_Add.Click = [this] { cmdAtiv_Add_Click(); };
  cmdAtiv_Remove.Click = [this] { cmdAtiv_Remove_Click(); };
  cmdDept_Add.Click = [this] { cmdDept_Add_Click(); };
  cmdDept_Remove.Click = [this] { cmdDept_Remove_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  perAgente.Search = [this](std::string& key, bool& found, int mode) {
    perAgente_Search(key, found, mode);
  };
}

void frmOS_Report_Filter::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (const auto& [name, key] : console::activities()) ui::add_keyed(cboAtividade, name, key);
  for (const auto& [name, key] : console::departments()) ui::add_keyed(cboDepartamento, name, key);
}

// Static and given the combo, so it serves both chosen lists. An empty list gives an empty vector.
std::vector<std::string> frmOS_Report_Filter::chosen_keys(const ui::ComboBox& chosen) {
  std::vector<std::string> keys;
  for (int i = 0; i < chosen.ListCount(); ++i) keys.push_back(vb::Trim(ui::key_of(chosen, i)));
  return keys;
}

void frmOS_Report_Filter::cmdAtiv_Add_Click() { add_choice(cboAtividade, cboAtividade_Sel); }
void frmOS_Report_Filter::cmdAtiv_Remove_Click() { remove_choice(cboAtividade_Sel); }
void frmOS_Report_Filter::cmdDept_Add_Click() { add_choice(cboDepartamento, cboDepartamento_Sel); }
void frmOS_Report_Filter::cmdDept_Remove_Click() { remove_choice(cboDepartamento_Sel); }
// Hides rather than unloads, because the chosen lists are read from the form's controls
// afterwards.
void frmOS_Report_Filter::cmdOk_Click() { Hide(); }

void frmOS_Report_Filter::perAgente_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Extin_Tipo_Agente_Extintor";
    search.ReturnField = "tage_pkey";
    search.SearchField = "tage_desc";
    // A cancelled search or a blank key returns before key, found or the field is touched.
    if (!search.ShowSearch("", false) || vb::Trim(search.GenericPkey()).empty()) return;
    key = vb::Trim(search.GenericPkey());
    perAgente.SetCode(key);
  } else {
    // The typed code is itself the key here, with no company code in front, unlike the lookups in
    // frmOS_Report.
    key = vb::Trim(perAgente.Code());
  }
  perAgente.SetDescription(vb::Trim(
      Marn_Generic::LookupValue("tage_desc", "Extin_Tipo_Agente_Extintor", "tage_pkey", key)
          .text_or_empty()));
  // An agent without a description counts as not found.
  found = !perAgente.Description().empty();
}

}  // namespace services
