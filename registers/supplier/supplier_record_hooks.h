// The windows of other areas that the supplier record opens on the supplier shown: its contact
// persons and its CRM events. Each owner installs its opener in the session; while none is
// installed the record tells the user the function is not available.
#pragma once

#include <functional>
#include <string>

namespace registers::supplier_record {

enum class Companion { Contacts, CrmEvents };
// Opens the window on the supplier of `key`, modally.
using CompanionOpener = std::function<void(const std::string& key)>;

void install_companion(Companion which, CompanionOpener opener);  // null removes it
// The installed opener; null while none is.
const CompanionOpener* companion(Companion which);

}  // namespace registers::supplier_record
