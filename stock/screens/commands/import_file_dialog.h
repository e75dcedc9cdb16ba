// The choice of a file to import into a stock screen's list: the main window's file dialog
// under the filter given, then the confirmation naming the file.
#pragma once

#include <string>

namespace stock {

// The path chosen and confirmed; "" when the user chose none, the file does not exist or the
// import was not confirmed.
std::string choose_import_file(const std::string& filter);

}  // namespace stock
