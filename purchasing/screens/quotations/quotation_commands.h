// Where the supplier quotations are reached from: the main window's browse and the product
// card's quotation dialog (a new quotation of the card's product, or a stored one), installed
// by the program's start.
#pragma once

#include <string>

namespace purchasing::quotations {

// Shows the entry form modally: a new quotation of the product whose code is given (the field
// filled and disabled) or the stored quotation of the key; true when the user saved.
bool open_quotation_entry(const std::string& product_code, const std::string& quotation_key);

void install_quotation_services();

}  // namespace purchasing::quotations

namespace shell {
class CommandRegistry;
}

namespace purchasing::quotations {

// The main window's commands of the supplier quotation browse, the quotation request console
// and the quotation request report.
void add_supplier_quotation_commands(shell::CommandRegistry& registry);

}  // namespace purchasing::quotations
