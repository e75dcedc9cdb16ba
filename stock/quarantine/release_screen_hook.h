// How the inbound documents and the production orders open the quarantine release screen,
// which is built above them: the screen installs the openers at the program's start; until
// then a call says the function is not available.
#pragma once

#include <functional>
#include <string>

namespace stock {

// The release screen on the inbound document (`fiin_pkey`) or the production order
// (`pror_pkey`) of that key, searched and shown modally.
void open_quarantine_release(const std::string& inbound_document_key);
void open_quarantine_release_of_order(const std::string& production_order_key);
// Installed by the release screen's commands; empty functions uninstall them.
void set_quarantine_release_openers(std::function<void(const std::string&)> inbound,
                                    std::function<void(const std::string&)> production_order);

}  // namespace stock
