// The municipalities of the IBGE list that a typed city stands for, so that the registers
// keep a city as the list spells it (what the NF-e then finds with its code).
#pragma once

#include <optional>
#include <string>

namespace core {

struct IbgeCity {
  std::string name;  // as the list spells it
  std::string uf;    // its state's abbreviation
};

// The one municipality a typed name stands for, accents and letter case set aside; `uf`, when
// not empty, is the state it must be in. None when no municipality, or more than one (the same
// name in several states, with no state given), matches.
std::optional<IbgeCity> ibge_city(const std::string& typed, const std::string& uf);

}  // namespace core
