// The commands the menu and toolbar rows may name, with the function's name as the user knows
// it. The commands whose form is not part of this version yet say so when run; the retired
// ones show their fixed message. The main window registers every one of them and puts its own
// handler in place for the commands it can already carry out.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace shell {

// NotYetAvailable: the command opens a form of an area; until that area's command provider
// gives it a handler, it says the function is not available in this version. Retired: it
// shows its fixed message whatever the areas provide.
enum class CommandKind { NotYetAvailable, Retired };

struct CatalogCommand {
  const char* name;   // `CALL_...`
  const char* title;  // the function, in the user's words
  CommandKind kind;
  const char* retired_text;  // Retired only
  int icon;                  // Retired only: vbInformation or vbExclamation
};

inline constexpr const char* kR1 =
    "Esta função está obsoleta no VoqMarn 5.0, devendo ser acessada através do VoqMarn 6.0 "
    "#ZIROK.";
inline constexpr const char* kR2 = "Esta função foi descontinuada por obsolescência.";
inline constexpr const char* kR3 = "Essa função tornou-se obsoleta e não está mais disponível.";
inline constexpr const char* kR4 = "Função não mais disponível.";

std::span<const CatalogCommand> command_catalog();

// "A função "<title>" não está disponível nesta versão."
std::string not_available_text(std::string_view title);

}  // namespace shell
