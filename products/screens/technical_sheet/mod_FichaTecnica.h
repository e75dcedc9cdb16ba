// mod_FichaTecnica: a product's technical sheet shown as a tree, for every window that shows
// one. Each node's tag is its product key, "|" and the key of the sheet below it (its off-line
// copy when it has one, else its component's own sheet; no braces); a child's key starts "F"
// for a phantom component, "N" for another assembled one and "B" for a raw-or-intermediate
// leaf. Off-line items are pink, on-line ones mint: the first child of the root tells the mode
// of the sheet. Inactive components are bold red.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/ui/tree_view.h"

namespace mod_FichaTecnica {

inline constexpr ui::Color kOfflineColor = 15395071;  // RGB 255, 232, 234
inline constexpr ui::Color kOnlineColor = 14876391;   // RGB 231, 254, 226
inline constexpr ui::Color kInactiveColor = 255;      // red

// Clears and fills the tree for the product (aliases instead of descriptions with `alias`) and
// returns its own sheet key, "" when it has none. A product that does not exist leaves the tree
// as it was and returns "".
std::string Carregar_Arvore(ui::TreeView& tree, const std::string& product_key, bool alias);

// The keys of the inactive products met in the product's structure: the product itself first,
// then the components at every depth in the order of the tree; a product met twice is listed
// twice.
std::vector<std::string> Listar_Inativos(const std::string& product_key);

// Gives every node its picture by whether it has children, is expanded and its key.
void Atualizar_Imagens(ui::TreeView& tree);

// The two parts of a node's tag.
std::string tag_product(const ui::Node& node);
std::string tag_sheet(const ui::Node& node);

// The text of a component node: description or alias in 45, the quantity in 10, the unit in
// 2 and the code.
std::string node_text(const std::string& description, double qty, const std::string& unit,
                      const std::string& code);

}  // namespace mod_FichaTecnica
