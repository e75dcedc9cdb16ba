// Items referenced from other sales orders on the firm's form: each product taken over must
// belong to a product line, the firm's second seller and commission rules being by line; a
// product without one gets the line the user chooses, stored on the product at once.
#include <optional>
#include <string>
#include <vector>

#include "core/dialogs/frmGeneric_Combo.h"
#include "core/session/session_context.h"
#include "custom/quenda/frmPedVenda_Quenda.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "products/store/product_rule_store.h"

namespace custom {

void frmPedVenda_Quenda::installation_referenced_lines(
    const std::vector<sales::InvoiceImportLine>& lines) {
  db::Connection& conn = Session().Connection();
  std::vector<products::ProductLineChoice> choices;
  bool read = false;
  for (const sales::InvoiceImportLine& l : lines) {
    if (l.quantity <= 0 || products::product_line(conn, l.product_key) != 0) continue;
    if (!read) {
      choices = products::product_line_choices(conn);
      read = true;
    }
    if (choices.empty()) return;  // the firm has no lines: the products go without one
    std::optional<long> chosen;
    while (!chosen) {
      Forms().unload<frmGeneric_Combo>();
      frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
      dialog.SetCaption("Informar Linha de Produto");
      dialog.panMessage.SetCaption(vb::Trim(l.code) + " - " + vb::Trim(l.description));
      for (const products::ProductLineChoice& c : choices) dialog.cboGeneric.AddItem(c.name);
      dialog.Permitir_Vazio(false);
      dialog.ShowModal();
      const int index = dialog.cboGeneric.ListIndex();
      if (dialog.Sucess() && index >= 0 && index < static_cast<int>(choices.size()))
        chosen = choices[static_cast<std::size_t>(index)].id;
      Forms().unload<frmGeneric_Combo>();
      if (!chosen)
        ui::MsgBox("É obrigatório especificar a linha do produto para relacioná-lo no pedido.",
                   ui::vbOKOnly | ui::vbExclamation, kTitle);
    }
    products::set_product_line(conn, l.product_key, *chosen);
  }
}

}  // namespace custom
