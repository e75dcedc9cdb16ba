// The entry form's import of items from an invoice the company issued: the invoicing area
// installs the chooser, which shows its reference dialog prepared for a sales order and hands
// back the rows the user gave a quantity; until it is installed the command is not available.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sales {

// One invoice item the user referenced: product code and description (trimmed), ICMS and IPI
// rates (the IPI as the user may have changed it), unit price, the quantity taken, product key.
struct InvoiceImportLine {
  std::string code, description;
  double icms = 0, ipi = 0, unit_price = 0, quantity = 0;
  std::string product_key;
};

// Shows the chooser modally: the referenced rows in the dialog's order, or nullopt when it was
// closed without confirming.
// Installed in the session.
struct InvoiceItemImport {
  std::function<std::optional<std::vector<InvoiceImportLine>>()> choose;
};
InvoiceItemImport& invoice_item_import();

}  // namespace sales
