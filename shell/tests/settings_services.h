// The lists the settings pages read from the stock engine and the movement type register,
// installed as the program installs them.
#pragma once

#include "registers/movement_type/moviment_type_lookups.h"
#include "stock/posting/stock_store.h"

namespace shell_test {

inline void install_settings_lists() {
  stock::install_stock_services();
  registers::install_movement_type_services();
}

}  // namespace shell_test
