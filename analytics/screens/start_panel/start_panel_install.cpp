/*
 * Gives the main window's start_panel and message_board hooks one lambda each; a window opens when
 * its hook is called, not during installation.
 */
#include "analytics/screens/start_panel/start_panel_install.h"

#include "analytics/screens/start_panel/frmResumo.h"
#include "analytics/screens/start_panel/frmResumo_Mensagens.h"
#include "core/services/hook_registry.h"
#include "shell/menu/main_window_hooks.h"

namespace analytics::start_panel {

void install_start_panel() {
  shell::MainWindowHooks& main = shell::main_window_hooks();
  core::services::install(main.start_panel, [] { show_start_panel(); });
  core::services::install(main.message_board, [] { show_message_board(); });
}

}  // namespace analytics::start_panel
