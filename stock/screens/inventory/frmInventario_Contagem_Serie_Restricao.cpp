/*
 * Lays out the filter dialog and turns its fields into a RestrictionChoice. Both buttons only set
 * the success flag and hide the form, so the controls keep their contents for level() and choice()
 * until the caller unloads it. The family level steers the search and the description lookup
 * alike, so no family can be found until a level is selected.
 */
#include "stock/screens/inventory/frmInventario_Contagem_Serie_Restricao.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "stock/screens/inventory/frmInventory_Zerar_N_Contados.h"

namespace stock {

frmInventario_Contagem_Serie_Restricao::frmInventario_Contagem_Serie_Restricao()
    : ui::Form("frmInventario_Contagem_Serie_Restricao") {
  SetCaption("Filtros de Inventário");
  ui::Placement(fraCodigo).row().field("De:", txtCodigo_De).field("Até:", txtCodigo_Ate);
  ui::Placement(fraFamilia)
      .row()
      .field(optFam1)
      .field(optFam2)
      .field(optFam3)
      .done()
      .wide(perFamily);
  ui::Placement(fraFabricante).wide(perFabricante);
  ui::Placement(*this)
      .wide(fraCodigo)
      .wide(fraFamilia)
      .wide(fraFabricante)
      .buttons({cmdSalvar, cmdCancelar});
  perFamily.SetCodeWidth(6);
  perFabricante.SetCodeWidth(4);
  perFamily.Search = [this](std::string& key, bool& found, int mode) {
    perFamily_Search(key, found, mode);
  };
  perFabricante.Search = [this](std::string& key, bool& found, int mode) {
    manufacturer_lookup(perFabricante, key, found, mode);
  };
  cmdSalvar.Click = [this] {
    success_ = true;
    Hide();
  };
  cmdCancelar.Click = [this] {
    success_ = false;
    Hide();
  };
}

void frmInventario_Contagem_Serie_Restricao::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Closing the dialog without saving must read as no choice, hence the reset at load.
  success_ = false;
  optFam3.SetValue(true);
}

int frmInventario_Contagem_Serie_Restricao::level() const {
  if (optFam1.Value()) return 1;
  if (optFam2.Value()) return 2;
  if (optFam3.Value()) return 3;
  return 0;
}

inventory::serial::RestrictionChoice frmInventario_Contagem_Serie_Restricao::choice() const {
  inventory::serial::RestrictionChoice c;
  c.level = level();
  // Family keys are passed on only together with a level; code range and manufacturers do not
  // depend on it.
  if (c.level)
    for (const ui::PersistEntry& e : perFamily.entries()) c.families.push_back(e.key);
  c.code_from = txtCodigo_De.Text();
  c.code_to = txtCodigo_Ate.Text();
  for (const ui::PersistEntry& e : perFabricante.entries()) c.manufacturers.push_back(e.key);
  return c;
}

void frmInventario_Contagem_Serie_Restricao::perFamily_Search(std::string& key, bool& found,
                                                              int mode) {
  const int lvl = level();
  if (!lvl) return;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Family search;
    if (!search.ShowSearch(lvl)) {
      found = false;
      return;
    }
    key = search.FamilyKey();
    // The field shows the key without its first two characters, so "01ABC" appears as "ABC"; the
    // typed path below puts the company code back in front.
    perFamily.SetCode(key.size() > 2 ? key.substr(2) : std::string());
  } else {
    key = Session().CompanyCode + vb::Trim(perFamily.Code());
  }
  perFamily.SetDescription(inventory::serial::family_description(Session().Connection(), lvl, key));
  // An empty description means the family does not exist at this level, so the key is dropped too.
  if (perFamily.Description().empty()) key.clear();
  found = !perFamily.Description().empty();
}

}  // namespace stock
