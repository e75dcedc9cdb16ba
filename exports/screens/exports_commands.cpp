#include "exports/screens/exports_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "exports/entries/entry_files.h"
#include "exports/screens/assessment/frmApuracao.h"
#include "exports/screens/fiscal_book/frmLivro_Fiscal_Item.h"
#include "exports/screens/invoices/frm_FileAccountant.h"
#include "exports/screens/nfp/frmNFP.h"
#include "platform/ui/form_registry.h"

namespace exports {

void add_exports_commands(shell::CommandRegistry& registry) {
  // The tax assessment screen: one instance, shown modeless.
  registry.add("CALL_Fiscal_Impostos", [] { Forms().get<assessment::frmApuracao>().Show(); });
  // The Nota Fiscal Paulista file screen: one instance, shown modeless.
  registry.add("CALL_Fiscal_NFPaulista", [] { Forms().get<nfp::frmNFP>().Show(); });
  // The accounting-file export dialog: one instance, shown modeless.
  registry.add("CALL_Fiscal_Contador", [] { Forms().get<invoices::frm_FileAccountant>().Show(); });
}

void install_exports_services() {
  fiscal_book::install_fiscal_book_dialog();
  // The bank statement's accounting-entry files.
  entries::install_entry_files();
}

}  // namespace exports
