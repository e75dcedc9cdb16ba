// The seller scope of the sales information centre and its analysis windows: a user holding
// "MOSTRAR TODOS VENDEDORES" sees every seller's sales; any other user only his own seller's
// (the seller whose key is his employee key), and a user without a seller nothing at all.
// The seller combos list "<TODOS>" and the sellers of the scope; "<TODOS>" restricts to the
// own seller when the scope is one seller, so no choice shows another seller's documents.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"

namespace analytics::sales_centre {

inline constexpr const char* kSellerRightsForm = "frmEstatistica_Fat";
inline constexpr const char* kRightsMenu = "mnuSellHistorico";
inline constexpr const char* kAllEntry = "<TODOS>";

struct SellerScope {
  bool all = false;
  std::string own_key;  // the one seller of the scope; "" with all or none
  bool none() const { return !all && own_key.empty(); }
};

// Decides the scope of the session's user.
SellerScope decide_seller_scope();
// A right of the information centre's windows: the function asked with the window's form
// name and the centre's menu name, for the current user.
bool has_right(const char* function, const char* form);

// Fills the combo with "<TODOS>" and one entry a seller of the scope ("the key without its
// first five characters - alias", the whole key kept with the entry); "<TODOS>" is selected.
void fill_sellers(ui::ComboBox& combo, const SellerScope& scope);
// The seller a query is restricted to by the combo's choice: the chosen seller's key, the own
// seller for "<TODOS>" in a one-seller scope, else "" (no restriction).
std::string seller_filter(const ui::ComboBox& combo, const SellerScope& scope);

// The user without a scope is told once why the window shows nothing.
inline constexpr const char* kNoScopeMessage =
    "ATENÇÃO! Você não possui direitos de visualizar movimentação de todos os vendedores, e "
    "como também não está cadastrado como um vendedor, perderá o acesso a este módulo. Solicite "
    "acesso ao Administrador ou então habilite-se como um vendedor.";

}  // namespace analytics::sales_centre
