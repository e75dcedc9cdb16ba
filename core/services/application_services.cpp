#include "core/services/application_services.h"

#include "platform/ui/list_view.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/report_control.h"
#include "platform/vb/application_context.h"

namespace core {
namespace {

// The services registered, in the application context: they outlive a session.
struct Registered {
  MainWindowServices* main_window = nullptr;
  SecurityServices* security = nullptr;
};

Registered& registered() { return Application().State<Registered>(); }

}  // namespace

MainWindowServices* main_window() { return registered().main_window; }

namespace {

template <class Grid>
void give_main_watermark(Grid& grid, int alignment) {
  if (MainWindowServices* main = main_window())
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      grid.SetWatermark(logo->Picture(), 20, alignment);
}

}  // namespace

void set_main_watermark(ui::ReportControl& grid, int alignment) {
  give_main_watermark(grid, alignment);
}

void set_main_watermark(ui::ListView& list, int alignment) { give_main_watermark(list, alignment); }
void register_main_window(MainWindowServices* services) { registered().main_window = services; }
SecurityServices* security() { return registered().security; }
void register_security(SecurityServices* services) { registered().security = services; }

}  // namespace core
