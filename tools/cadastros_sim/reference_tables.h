// The registers that the suite's other program keeps and this one's menu sends there: job
// positions, departments, the three product family levels, manufacturers, units of measure,
// product types, sales regions and lines of business. Each is described once: its table, how a
// typed code becomes its key, the columns of the code, description and parent, and the data
// that keeps a row from being deleted.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "registers/common/finance_register_support.h"
#include "registers/simple/simple_register_store.h"

namespace cadastros_sim {

struct ReferenceTable {
  const char* name;         // the name typed on the command line ("fabricantes")
  const char* form_name;    // the record form's name, under which its rights are kept
  const char* caption;      // the window's caption
  const char* table;        // the table, as its owner's schema names it
  const char* alias;        // the column prefix
  const char* key_column;   // "fact_pkey"
  const char* code_column;  // the code as typed, or null when the key alone holds it
  const char* desc_column;  // the description
  const char* ente_column;  // the company code, or null
  const char* site_column;  // the site code, or null
  registers::KeyScope scope;
  int code_width;   // zero-filled to this width (0: kept as typed)
  int desc_length;  // the most characters of the description
  // The level above (families 2 and 3): its register and the column holding its key.
  const char* parent_name = nullptr;
  const char* parent_column = nullptr;
  std::vector<registers::KeyReference> references = {};
  // The product families: a level's code is the code of the level above followed by its own
  // characters, of this many; the code column holds those own characters, as the family tree
  // reads them. 0 for the other registers.
  int level_code_width = 0;
};

std::span<const ReferenceTable> reference_tables();
// The table of that name (case-blind), or null.
const ReferenceTable* find_table(std::string_view name);

}  // namespace cadastros_sim
