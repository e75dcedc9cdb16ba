// The supplier field of the quotation forms: the supplier search (mode 0), or a typed code
// filled with zeros to the field's width and taken with the company's code (mode 1).
#pragma once

#include <string>

namespace ui {
class LookupField;
}

namespace purchasing::quotations {

void resolve_supplier(ui::LookupField& field, std::string& key, bool& found, int mode);

}  // namespace purchasing::quotations
