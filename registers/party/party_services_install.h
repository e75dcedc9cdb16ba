// Puts the customer and supplier registers' services for the areas built below them into the
// session: the search dialogs' statements (forms/search/party_search_services.h) and the default
// registers the start creates (core/services/default_registers.h). For the program's start and for
// tests.
#pragma once

namespace registers {

void install_party_services();

}  // namespace registers
