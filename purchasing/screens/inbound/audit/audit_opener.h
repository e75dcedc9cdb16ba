// Opens the fiscal audit of one inbound document, as the inbound documents browse does for the
// document chosen in its list: a fresh screen, loaded with the document and shown modally, and
// gone again once closed.
#pragma once

#include <string>

namespace purchasing::audit {

void open_fiscal_audit(const std::string& fiin_pkey);

}  // namespace purchasing::audit
