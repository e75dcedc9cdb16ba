// The inventory text file of the accounting package: one fixed-width line of 111 characters per
// product with a positive quantity (code, description, NCM digits, group, quantity, unit, unit
// cost, ICMS rate and ICMS per unit), CP1252 with CR LF line ends. A value that does not fit
// its field stops the export before the file is written, instead of losing its digits.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace stock::inventory_lists {

struct ExportItem {
  std::string code, description, ncm, unit;
  double quantity = 0, cost = 0, icms_rate = 0;
};

// The line of one item (without its line end); nullopt when a number does not fit its field.
std::optional<std::string> export_line(const ExportItem& item, const std::string& group);

struct ExportResult {
  int lines = 0;        // lines written
  std::string too_big;  // the code of the first item whose value does not fit (nothing written)
};

// Writes the lines of the items with a positive quantity to `path`, replacing it; nothing is
// written when there is no such item or a value does not fit.
ExportResult write_inventory_text(const std::string& path, const std::vector<ExportItem>& items,
                                  const std::string& group);

}  // namespace stock::inventory_lists
