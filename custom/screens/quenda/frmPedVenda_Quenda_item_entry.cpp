// Item entry on the firm's form: the entry line's own checks (the reversal product "ESTORNO"
// may take a negative quantity; the customer's item number has three digits at most) and the
// product line every item must belong to. The line is asked before the repeated-item question,
// so that declining it leaves the grid as it was, and it is stored on the product only once
// the document holding the item is saved: an abandoned document leaves the register as it was.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "products/store/product_rule_store.h"

namespace custom {

namespace {
constexpr const char* kReversalCode = "ESTORNO";  // the product of reversal lines
constexpr double kMaxCustomerItem = 999;
}  // namespace

void frmPedVenda_Quenda::installation_item_fields(std::vector<std::string>& invalid) {
  // Matched as typed: " ESTORNO" or "estorno" is not the reversal product.
  if (read_number(txtQty.Text()) < 0 && perProduto.Code() == kReversalCode)
    std::erase(invalid, std::string("Quantidade"));
  if (read_number(txtNumeroItem_PC.Text()) > kMaxCustomerItem)
    invalid.push_back("N° Item PC inválido");
}

std::optional<long> frmPedVenda_Quenda::choose_product_line(
    const std::vector<products::ProductLineChoice>& choices, const std::string& caption,
    const std::string& message) {
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
  dialog.SetCaption(caption);
  dialog.panMessage.SetCaption(message);
  for (const products::ProductLineChoice& c : choices) dialog.cboGeneric.AddItem(c.name);
  dialog.Permitir_Vazio(false);
  dialog.ShowModal();
  const int index = dialog.cboGeneric.ListIndex();
  std::optional<long> chosen;
  if (dialog.Sucess() && index >= 0 && index < static_cast<int>(choices.size()))
    chosen = choices[static_cast<std::size_t>(index)].id;
  Forms().unload<frmGeneric_Combo>();
  return chosen;
}

bool frmPedVenda_Quenda::item_has_line(const std::string& product_key) {
  const std::string key = vb::Trim(product_key);
  if (pending_product_lines_.contains(key)) return true;
  db::Connection& conn = Session().Connection();
  if (products::product_line(conn, key) != 0) return true;
  const std::vector<products::ProductLineChoice> choices = products::product_line_choices(conn);
  if (choices.empty()) return true;  // the firm has no lines: the item goes without one
  const std::optional<long> chosen = choose_product_line(
      choices, "Linha de Produto",
      "O item não possui Linha de Produto definida, sendo obrigatória a sua seleção.");
  if (!chosen) {
    ui::MsgBox("É obrigatório especificar a linha do produto para relacioná-lo no pedido.",
               ui::vbOKOnly | ui::vbExclamation, kTitle);
    return false;
  }
  pending_product_lines_[key] = *chosen;
  return true;
}

quenda::store::ProductLine frmPedVenda_Quenda::line_of(const std::string& product_key) const {
  const auto pending = pending_product_lines_.find(vb::Trim(product_key));
  return quenda::store::product_line(product_key, site_code(),
                                     pending == pending_product_lines_.end() ? 0 : pending->second);
}

// The lines chosen for the items the saved document still holds; a product given a line by
// another workstation meanwhile keeps that one.
void frmPedVenda_Quenda::store_chosen_product_lines() {
  const std::vector<std::string> items = item_products();
  db::Connection& conn = Session().Connection();
  for (const auto& [product, line] : pending_product_lines_) {
    if (std::find(items.begin(), items.end(), product) == items.end()) continue;
    if (products::product_line(conn, product) == 0) products::set_product_line(conn, product, line);
  }
  pending_product_lines_.clear();
}

}  // namespace custom
