/*
 * Opens the supplier quotation screens for the rest of the program, by two routes. The product
 * card reaches the entry form through an installed callback: it is shown modally, used once and
 * unloaded, and the answer is whether the user saved. The main window reaches the browse, the
 * request console and the report through named commands, which show shared modeless instances.
 * Installing and registering only store functions, so no form is created until one of them is
 * called.
 */
#include "purchasing/screens/quotations/quotation_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/lookup_field.h"
#include "products/form/product_card_hooks.h"
#include "purchasing/screens/quotations/frmProduct_Quotation_Maint.h"
#include "purchasing/screens/quotations/frmProduct_Quotation_New.h"
#include "purchasing/screens/quotations/frmQuotation_Report.h"
#include "purchasing/screens/quotations/frmSC_Maintenance.h"
#include "shell/commands/command_registry.h"

namespace purchasing::quotations {

bool open_quotation_entry(const std::string& product_code, const std::string& quotation_key) {
  Forms().unload<frmProduct_Quotation_New>();
  frmProduct_Quotation_New& form = Forms().get<frmProduct_Quotation_New>();
  form.Load();
  // A stored quotation wins when both arguments are given, and with both empty the form opens
  // blank.
  if (!quotation_key.empty()) {
    form.VoqLoad(quotation_key);
  } else if (!product_code.empty()) {
    // Setting the code alone does not resolve it, so the lookup is raised as if the code had been
    // typed. The field is disabled only afterwards, which ties the quotation to that product.
    form.perProduto.SetCode(product_code);
    form.perProduto.RaiseLookup(ui::kLookupCode);
    form.perProduto.SetEnabled(false);
  }
  form.ShowModal();
  // Read before the unload, because the answer lives in the form.
  const bool saved = form.Sucess();
  Forms().unload<frmProduct_Quotation_New>();
  return saved;
}

void install_quotation_services() {
  products::product_card::install_quotation_dialog(
      [](const products::product_card::QuotationRequest& request) {
        return open_quotation_entry(request.product_code, request.quotation_key);
      });
}

void add_supplier_quotation_commands(shell::CommandRegistry& registry) {
  // The browse's one shared instance, modeless; its grid stays empty until the first refresh.
  registry.add("CALL_Compras_Cotacoes", [] { Forms().get<frmProduct_Quotation_Maint>().Show(); });
  // Later calls get the same instance, so a console still open comes back with its filters and
  // rows.
  registry.add("CALL_Compras_SC_Cotacoes", [] { Forms().get<frmSC_Maintenance>().Show(); });
  registry.add("CALL_Rpt_Cotacoes_Fornecedor", [] { Forms().get<frmQuotation_Report>().Show(); });
}

}  // namespace purchasing::quotations
