// The structure tree of the technical-sheet form: descriptions or aliases, the lock display of a
// clicked node, the pictures of opened and closed nodes, collapsing, expanding and searching.
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "products/screens/technical_sheet/mod_FichaTecnica.h"
#include "products/technical_sheet/sheet_store.h"

namespace products::technical_sheet {

namespace {

// Gives an empty key when the product is not found.
std::string own_sheet(const std::string& product_key) {
  const std::optional<ProductHead> p = product(Session().Connection(), product_key);
  return p ? p->sheet : std::string();
}

// The first letter of the node key marks a phantom, so the test does not depend on the picture or
// the text.
bool phantom(const ui::Node& node) { return !node.Key().empty() && node.Key()[0] == 'F'; }

}  // namespace

void frmProduct_FichaTecnica::reload_tree() {
  // Loading the tree also yields the sheet key that the option handlers write to; an empty key
  // makes them stop.
  sPrmo_Pkey = mod_FichaTecnica::Carregar_Arvore(trvFicha, sProd_Pkey, false);
}

void frmProduct_FichaTecnica::reload_tree_keeping_selection() {
  // The position is remembered, not the node, since the reload rebuilds the tree. If lines were
  // added or removed above it, the same index may be another node; an index past the end selects
  // nothing.
  const int at = trvFicha.SelectedItem() ? trvFicha.SelectedItem()->Index() : 1;
  reload_tree();
  if (at >= 1 && at <= trvFicha.Count()) {
    ui::Node& n = trvFicha.Item(at);
    trvFicha.SetSelectedItem(&n);
    n.SetExpanded(true);
    mod_FichaTecnica::Atualizar_Imagens(trvFicha);
  }
}

void frmProduct_FichaTecnica::optTree_Click() {
  if (trvFicha.Count() == 0) return;
  // Only the texts change here, so the returned sheet key is not needed.
  mod_FichaTecnica::Carregar_Arvore(trvFicha, sProd_Pkey, optTree_Fantasia.Value());
}

void frmProduct_FichaTecnica::trvFicha_Click() {
  ui::Node* node = trvFicha.SelectedItem();
  if (node == nullptr) return;
  const std::string node_sheet = own_sheet(mod_FichaTecnica::tag_product(*node));
  // The root has no parent node, so the form's own sheet takes that place in the lock display.
  const std::string parent_sheet = node->Parent() == nullptr
                                       ? sPrmo_Pkey
                                       : own_sheet(mod_FichaTecnica::tag_product(*node->Parent()));
  Atualizar_Cadeado(parent_sheet, node_sheet);
}

void frmProduct_FichaTecnica::trvFicha_Expand(ui::Node& node) {
  // The root keeps its own picture whether open or closed.
  if (node.Index() == 1) return;
  node.SetImage(phantom(node) ? "Open_Fantasma" : "Open");
}

void frmProduct_FichaTecnica::trvFicha_Collapse(ui::Node& node) {
  if (node.Index() == 1) return;
  node.SetImage(phantom(node) ? "Closed_Fantasma" : "Closed");
}

void frmProduct_FichaTecnica::cmdCollapse_Click() {
  trvFicha.SetVisible(false);
  for (int i = 2; i <= trvFicha.Count(); ++i) {
    ui::Node& n = trvFicha.Item(i);
    // Colour and weight are reset too, which removes the marks left by cmdLocalizar_Click.
    n.SetForeColor(0);
    n.SetBold(false);
    if (n.Children() > 0) n.SetExpanded(false);
  }
  mod_FichaTecnica::Atualizar_Imagens(trvFicha);
  trvFicha.SetVisible(true);
}

void frmProduct_FichaTecnica::cmdExpand_Click() {
  trvFicha.SetVisible(false);
  for (int i = 2; i <= trvFicha.Count(); ++i)
    if (trvFicha.Item(i).Children() > 0) trvFicha.Item(i).SetExpanded(true);
  mod_FichaTecnica::Atualizar_Imagens(trvFicha);
  trvFicha.SetVisible(true);
}

void frmProduct_FichaTecnica::cmdLocalizar_Click() {
  const std::string sought = vb::UCase(vb::Trim(txtLocalizar.Text()));
  if (sought.empty()) return;
  // Clears the hits of the previous search before new ones are marked.
  cmdCollapse_Click();
  trvFicha.SetVisible(false);
  for (int i = 2; i <= trvFicha.Count(); ++i) {
    ui::Node& n = trvFicha.Item(i);
    // Every branch is opened, so no hit stays hidden under a closed parent.
    if (n.Children() > 0) n.SetExpanded(true);
    // Matches any part of the text without regard to case: "par" finds "Parafuso".
    if (vb::UCase(n.Text()).find(sought) != std::string::npos) {
      n.SetForeColor(mod_FichaTecnica::kInactiveColor);
      n.SetBold(true);
    }
  }
  mod_FichaTecnica::Atualizar_Imagens(trvFicha);
  trvFicha.SetVisible(true);
}

}  // namespace products::technical_sheet
