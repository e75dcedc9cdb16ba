// The hooks of every area, declared in the session's hook registry (core/services/) by the
// program's start before it installs them.
#pragma once

namespace app {

void declare_program_hooks();

}  // namespace app
