// The custom paint colours of the tinting module: a colour is a product of its own, made from a
// base and colorants dosed in pulses of the tinting machine (one pulse is 0.000154 of the
// colorant's unit), whose technical sheet lists the base (quantity 1) and each colorant.
//
// What it promises:
//   - a colour is created whole or not at all: the product, its sheet, the sheet's items, the
//     base's fiscal histories and the product's sheet link in one transaction;
//   - its key ("##" and 14 digits) and bar code ("SCPC" and 7 digits) come from the core's
//     numbering inside that transaction, so two workstations never make the same colour key;
//   - its prices and costs are 0; the fiscal columns come from the tinting module's template
//     product (the tinting product of the greatest key).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace products::self_color {

inline constexpr double kPulse = 0.000154;

struct Colorant {
  std::string key, code, description;
};

struct ColorantLine {
  std::string key;
  long pulses = 0;
};

// A sheet as the dialog loads it: its colorants (with whole pulses) and its base's bar code.
struct LoadedSheet {
  struct Line {
    std::string key, code, description;
    double pulses = 0;
  };
  std::vector<Line> colorants;
  std::string base_code;
};

// The active colorants, by description.
std::vector<Colorant> colorants(db::Connection& conn);
// The colorant or base product of the key or bar code; nullopt when there is none.
std::optional<Colorant> product_by_key(db::Connection& conn, const std::string& key);
std::optional<Colorant> product_by_code(db::Connection& conn, const std::string& bar_code);
LoadedSheet load_sheet(db::Connection& conn, const std::string& sheet_key);

struct NewColour {
  std::string description;
  std::string base_key;
  std::vector<ColorantLine> colorants;
  std::string user;
};

// Creates the colour (see the file comment) and returns its product key; nullopt, with nothing
// written, when the module has no template product.
std::optional<std::string> create(db::Connection& conn, const NewColour& colour);

}  // namespace products::self_color
