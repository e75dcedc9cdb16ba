// The seven standard commands of the record forms' toolbars, in their order of creation, and
// which of them a form shows.
#pragma once

#include <array>

namespace forms {

struct StandardCommand {
  const char* key;      // the key the machinery finds the button by ("BNew")
  const char* caption;  // the text shown ("Novo")
  int id;               // the command-bar control's id
};

inline constexpr std::array<StandardCommand, 7> kStandardCommands{{
    {"BNew", "Novo", 10},
    {"BEdit", "Editar", 20},
    {"BSave", "Salvar", 30},
    {"BExclude", "Excluir", 40},
    {"BUndo", "Desfazer", 50},
    {"BFind", "Localizar", 60},
    {"BPrint", "Imprimir", 70},
}};

// Which standard buttons a form shows.
struct StandardButtons {
  bool New = true;
  bool Edit = true;
  bool Save = true;
  bool Delete = true;
  bool Undo = true;
  bool Find = true;
  bool Print = true;
};

}  // namespace forms
