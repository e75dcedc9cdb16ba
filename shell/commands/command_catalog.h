// The one catalogue of the commands the menu and toolbar rows may name, with the function's
// name as the user knows it and what it does in this version: opens its form (the main window
// or an area's command provider gives its handler), says that the function is not available
// yet, or shows its fixed retirement message. The start test checks the catalogue against the
// handlers the program's start registers, both ways.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace shell {

// Form: the command opens its form, through the handler the main window or an area's command
// provider registers. NotYetAvailable: the form is not part of this version; the command says
// the function is not available. Retired: it shows its fixed message whatever the areas
// provide.
enum class CommandKind { Form, NotYetAvailable, Retired };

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
