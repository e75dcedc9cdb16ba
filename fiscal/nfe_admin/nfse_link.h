// The municipality's page of an authorised NFS-e: the address stored on the document, or the
// one built from its series' template (placeholders "@CODIGO_VERIFICACAO", "@NUMERO_NOTA",
// "@ID_NOTA", "@IM", exact letter case) and then stored, handed to the desktop's browser.
#pragma once

#include <functional>
#include <string>

namespace fiscal {

// What hands an address to the browser; by default the desktop's opener (tests install their
// own). Session state.
struct PageOpener {
  std::function<void(const std::string& address)> open;
};
PageOpener& page_opener();

}  // namespace fiscal
