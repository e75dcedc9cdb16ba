// What the start panel installs for the main window: its start-panel command and the message
// board it shows at the first activation after login.
#pragma once

namespace analytics::start_panel {

void install_start_panel();

}  // namespace analytics::start_panel
