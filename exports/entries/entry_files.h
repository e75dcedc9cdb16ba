// The bank statement's accounting-entry files through the entry writer of each package: what
// the program installs as core::accounting_entry_files().write.
#pragma once

#include <string>

#include "core/services/accounting_entry_files.h"

namespace exports::entries {

// Writes the request's file with its package's writer; the full path of the file.
std::string write_entry_file(const core::AccountingEntryFileRequest& request);

void install_entry_files();

}  // namespace exports::entries
