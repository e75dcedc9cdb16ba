// What a network library failure means, in Portuguese, for the messages of the programs' own
// connections (the mail server, the tax authority's services): the codes of libcurl that a user
// can act on named plainly, the rest by their number, never the library's English text.
#pragma once

#include <string>

namespace core {

// `code` is the CURLcode of the failed transfer; `where` names what was reached ("127.0.0.1 na
// porta 25", an address). A clause starting in lower case, for the caller's sentence.
std::string connection_failure(int code, const std::string& where);

}  // namespace core
