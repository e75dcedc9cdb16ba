/*
 * Assigns the print functions to shared hook objects, so that callers depend on the hooks and not
 * on the printing code. Nothing prints during the installation; it takes effect for hook calls
 * made after it, and running it again sets the same functions.
 */
#include "invoicing/screens/printing/printing_install.h"

#include <string>

#include "fiscal/screens/nfe_admin/mail_attachments.h"
#include "forms/reports/fiscal_print_state.h"
#include "invoicing/printing/Mod_NotaFiscalOCX.h"
#include "invoicing/printing/nota_fiscal_print.h"
#include "invoicing/workbench/workbench_hooks.h"

namespace invoicing::printing {

void install_document_printing() {
  WorkbenchPrinting& w = workbench_printing();
  w.Print_DANFE = [](const std::string& key, bool bank_slips, bool prepare_only,
                     const std::string& folder, bool without_fiscal_value) {
    Print_DANFE(key, bank_slips, prepare_only, folder, without_fiscal_value);
  };
  w.Print_RPS = [](const std::string& key, bool bank_slips) { Print_RPS(key, bank_slips); };
  forms::series_layouts().print = Mod_NotaFiscalOCX::print_series;
  // The attachment's copy goes to the document's authorised folder, which the mail prepared.
  fiscal::mail_attachment_makers().export_pdf = [](const std::string& key, const std::string&) {
    bool bank_slips = true;
    // The folder goes in empty because the hook's second argument is not used.
    Print_DANFE(key, bank_slips, true, "", false);
  };
}

}  // namespace invoicing::printing
