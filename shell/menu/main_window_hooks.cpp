#include "shell/menu/main_window_hooks.h"

#include "core/session/session_context.h"

namespace shell {

MainWindowHooks& main_window_hooks() { return Session().State<MainWindowHooks>(); }

}  // namespace shell
