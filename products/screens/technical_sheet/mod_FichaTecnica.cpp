#include "products/screens/technical_sheet/mod_FichaTecnica.h"

#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/technical_sheet/sheet_store.h"

namespace mod_FichaTecnica {

namespace ts = products::technical_sheet;

namespace {

std::string tag_part(const ui::Node& node, bool sheet) {
  const std::string tag = node.Tag().text_or_empty();
  const std::size_t bar = tag.find('|');
  if (bar == std::string::npos) return sheet ? std::string() : tag;
  return sheet ? tag.substr(bar + 1) : tag.substr(0, bar);
}

}  // namespace

std::string tag_product(const ui::Node& node) { return tag_part(node, false); }
std::string tag_sheet(const ui::Node& node) { return tag_part(node, true); }

std::string node_text(const std::string& description, double qty, const std::string& unit,
                      const std::string& code) {
  return Voq_Proc::PadText(description, 45, 1) + " " +
         Voq_Proc::PadText(vb::Format(db::Value(qty), "#0.00000#####"), 10, 2) + "  " +
         Voq_Proc::PadText(unit, 2, 1) + " [" + code + "]";
}

std::string Carregar_Arvore(ui::TreeView& tree, const std::string& product_key, bool alias) {
  ui::BusyPointer busy;
  db::Connection& conn = Session().Connection();
  const std::optional<ts::ProductHead> p = ts::product(conn, product_key);
  if (!p) return {};
  tree.SetEnabled(true);
  tree.Clear();
  ui::Node& root =
      tree.Add(nullptr, ui::tvwLast, {}, p->code + " - " + (alias ? p->alias : p->description));
  root.SetTag(db::Value(p->key + "|" + ts::bare_key(p->sheet)));
  root.SetExpanded(true);
  std::vector<ui::Node*> nodes;
  for (const ts::StructureNode& n : ts::structure(conn, p->key)) {
    const ts::Item& it = n.item;
    ui::Node* parent = n.parent < 0 ? &root : nodes[static_cast<std::size_t>(n.parent)];
    // Nodes are added at the end, so the next node's index is known before it is made; keys
    // carry it and stay unique per tree.
    const std::string index = std::to_string(tree.Count() + 1);
    std::string key;
    if (it.component_phantom)
      key = (*it.component_phantom ? "F" : "N") + index;
    else if (it.raw_intermediate)
      key = "B" + index;
    nodes.push_back(
        &tree.Add(parent, ui::tvwChild, key,
                  node_text(alias ? it.alias : it.description, it.qty, it.unit, it.code)));
    ui::Node& made = *nodes.back();
    made.SetTag(db::Value(it.component + "|" + ts::bare_key(it.followed_sheet())));
    made.SetBackColor(it.offline.empty() ? kOnlineColor : kOfflineColor);
    if (it.type != "2") {
      made.SetBold(true);
      made.SetForeColor(kInactiveColor);
    }
  }
  tree.SetSelectedItem(&root);
  Atualizar_Imagens(tree);
  return p->sheet;
}

void Atualizar_Imagens(ui::TreeView& tree) {
  if (tree.Count() == 0) return;
  tree.Item(1).SetImage("Root");
  for (int i = 2; i <= tree.Count(); ++i) {
    ui::Node& n = tree.Item(i);
    const bool phantom = !n.Key().empty() && n.Key()[0] == 'F';
    if (n.Children() > 0)
      n.SetImage(n.Expanded() ? (phantom ? "Open_Fantasma" : "Open")
                              : (phantom ? "Closed_Fantasma" : "Closed"));
    else
      n.SetImage(!n.Key().empty() && n.Key()[0] == 'B' ? "Bruto_Intermediario" : "Folha");
  }
}

std::vector<std::string> Listar_Inativos(const std::string& product_key) {
  ui::BusyPointer busy;
  std::vector<std::string> out;
  db::Connection& conn = Session().Connection();
  const std::optional<ts::ProductHead> p = ts::product(conn, product_key);
  if (!p) return out;
  if (p->inactive()) out.push_back(p->key);
  for (const ts::StructureNode& n : ts::structure(conn, p->key))
    if (n.item.type == "4") out.push_back(n.item.component);
  return out;
}

}  // namespace mod_FichaTecnica
