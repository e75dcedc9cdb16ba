/*
 * Lets the user say which uncounted products are to be zeroed and turns that choice into a
 * ZeroFilter; it writes nothing to stock itself. Both closing buttons hide the form instead of
 * unloading it, so sucess_ and the controls read by filter() are still there afterwards. Only
 * cmdProcessar_Click, with one of the two options chosen, sets sucess_ to true.
 */
#include "stock/screens/inventory/frmInventory_Zerar_N_Contados.h"

#include "core/data/recordset_fields.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "stock/inventory/inventory_store.h"

namespace stock {
namespace {

std::string manufacturer_description(const std::string& key) {
  return inventory::manufacturer_description(Session().Connection(), key);
}

}  // namespace

frmInventory_Zerar_N_Contados::frmInventory_Zerar_N_Contados()
    : ui::Form("frmInventory_Zerar_N_Contados") {
  SetCaption(" Zerar os Não Contados");
  ui::Placement(fraTipo)
      .row()
      .field(cboTipo_Produto)
      .field(cmdAdicionar)
      .done()
      .row()
      .field(cboTipo_Produto_Selecionado)
      .field(cmdRemover);
  ui::Placement(fraFabricante).wide(perFabricante);
  ui::Placement(*this)
      .wide(optTodos)
      .wide(optFiltrados)
      .wide(fraTipo)
      .wide(fraFabricante)
      .buttons({cmdProcessar, cmdClose});
  cmdAdicionar.Click = [this] {
    const int i = cboTipo_Produto.ListIndex();
    if (i < 0) return;
    // add_keyed returns the position of the new entry, which is then selected so that the remove
    // button acts on it.
    const int added = ui::add_keyed(cboTipo_Produto_Selecionado, cboTipo_Produto.List(i),
                                    ui::key_of(cboTipo_Produto, i));
    cboTipo_Produto_Selecionado.SetListIndex(added);
  };
  cmdRemover.Click = [this] {
    const int i = cboTipo_Produto_Selecionado.ListIndex();
    if (i < 0) return;
    cboTipo_Produto_Selecionado.RemoveItem(i);
    // Selects the last remaining entry. When the list becomes empty this gives 0 - 1 = -1, no
    // selection, and a further click on remove does nothing.
    cboTipo_Produto_Selecionado.SetListIndex(cboTipo_Produto_Selecionado.ListCount() - 1);
  };
  perFabricante.Search = [this](std::string& key, bool& found, int mode) {
    perFabricante_Search(key, found, mode);
  };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdClose.Click = [this] {
    sucess_ = false;
    Hide();
  };
}

void frmInventory_Zerar_N_Contados::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sucess_ = false;
  // The entry for products without a kind has an empty key, which filter() recognises. Being added
  // first, it also guarantees that index 0 exists for the selection below.
  ui::add_keyed(cboTipo_Produto, kNoKind, "");
  for (const auto& [code, name] : inventory::product_types(Session().Connection()))
    ui::add_keyed(cboTipo_Produto, code + " - " + name, code);
  cboTipo_Produto.SetListIndex(0);
}

// In search mode the key comes from the search window, and cancelling returns with key and found
// untouched. Otherwise the key is built from the typed code: company "01" and code " 25 " give
// "0125". Either way found depends on the manufacturer having a description, so an unknown code is
// reported as not found.
void manufacturer_lookup(ui::LookupField& field, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    search.Generic.Table = "factory";
    search.Generic.SearchField = "fact_desc";
    search.Generic.ReturnField = "fact_pkey";
    if (!search.Generic.ShowSearch("", false)) return;
    key = search.Generic.GenericPkey();
    field.SetCode(inventory::manufacturer_code(Session().Connection(), key));
  } else {
    key = Session().CompanyCode + vb::Trim(field.Code());
  }
  field.SetDescription(manufacturer_description(key));
  found = !field.Description().empty();
}

void frmInventory_Zerar_N_Contados::perFabricante_Search(std::string& key, bool& found, int mode) {
  manufacturer_lookup(perFabricante, key, found, mode);
}

void frmInventory_Zerar_N_Contados::cmdProcessar_Click() {
  if (!optTodos.Value() && !optFiltrados.Value()) {
    ui::MsgBox("Selecione uma das opções primeiro.", ui::vbOKOnly | ui::vbExclamation,
               Voq_Proc::kMessageTitle);
    return;
  }
  // Set before Hide, so that whoever waits for the form to disappear already reads the final
  // answer.
  sucess_ = true;
  Hide();
}

// With optTodos the lists stay empty even if kinds or manufacturers were picked, because they
// apply only to the filtered option.
inventory::ZeroFilter frmInventory_Zerar_N_Contados::filter() const {
  inventory::ZeroFilter f;
  f.filtered = optFiltrados.Value();
  if (!f.filtered) return f;
  for (int i = 0; i < cboTipo_Produto_Selecionado.ListCount(); ++i) {
    const std::string& kind = ui::key_of(cboTipo_Produto_Selecionado, i);
    // An empty key becomes a flag instead of a kind: selecting the no-kind entry and "04" gives
    // without_kind true and kinds holding just "04".
    if (kind.empty())
      f.without_kind = true;
    else
      f.kinds.push_back(kind);
  }
  for (const ui::PersistEntry& e : perFabricante.entries()) f.manufacturers.push_back(e.key);
  return f;
}

}  // namespace stock
