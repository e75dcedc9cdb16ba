// Items referenced from other sales orders on the firm's form: each product taken over must
// belong to a product line, the firm's second seller and commission rules being by line; a
// product without one gets the line the user chooses, stored on the product at once.
#include <optional>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/vb/interaction.h"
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
      chosen = choose_product_line(choices, "Informar Linha de Produto",
                                   vb::Trim(l.code) + " - " + vb::Trim(l.description));
      if (!chosen)
        vb::MsgBox("É obrigatório especificar a linha do produto para relacioná-lo no pedido.",
                   vb::vbOKOnly | vb::vbExclamation, kTitle);
    }
    products::set_product_line(conn, l.product_key, *chosen);
  }
}

}  // namespace custom
