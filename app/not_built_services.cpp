// The stand-ins the program's start installs for the hooks of features this version does not
// have, where the command that reaches them is the user's own: each says which feature is not
// available and answers nothing (no dialog result, nothing changed). Hooks run by the program
// on its own (timers, start-up panels, steps inside a save) stay empty instead, and their
// callers leave the step out; the start test lists both kinds by name. The product browser's
// stand-ins are installed with its other services (product_browser_services.cpp); every other
// feature a user's command reaches through a hook is built, so none is left here.
#include "app/program_services.h"

namespace app {

void install_not_built_services() {}

}  // namespace app
