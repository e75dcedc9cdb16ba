// What the installations' own routines install at the program's start: the Quenda work tables,
// acceptance and delivery-date dialogs and bar codes of the budget conversion, the Ruvo routing
// rules, the import cost of an invoice and the last kardex cost of the industrialization item.
#pragma once

namespace custom {

void install_specific_services();

}  // namespace custom
