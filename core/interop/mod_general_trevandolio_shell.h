// mod_General_Trevandolio.ShellStart: opens a document, a folder or a web address with the
// desktop's default application (xdg-open). The address reaches the opener as one argument,
// never through a shell, so "&", quotes or "$(...)" in it are only text.
#pragma once

#include <string_view>

namespace mod_General_Trevandolio {

// Starts the opener for `address` and returns without waiting; failures are ignored (a
// missing opener, an empty address). The opener is collected when it ends.
void ShellStart(std::string_view address);

// True for an address the browser may be given as a web page: it starts with "http://" or
// "https://" (any letter case) and holds no blank, quote or line break; a file, a folder or a
// program is never one.
bool IsWebAddress(std::string_view address);

}  // namespace mod_General_Trevandolio
