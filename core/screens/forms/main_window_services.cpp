/*
 * Holds the pointer to the registered main window and lends that window's logo to lists as a
 * watermark. Registration fills the slot that the other functions read, so until then they find
 * null.
 */
#include "core/screens/forms/main_window_services.h"

#include "platform/ui/list_view.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/report_control.h"
#include "platform/vb/application_context.h"

namespace core {
namespace {

// The main window registered, in the application context: it outlives a session.
struct RegisteredMainWindow {
  MainWindowServices* main_window = nullptr;
};

RegisteredMainWindow& registered() { return Application().State<RegisteredMainWindow>(); }

template <class Grid>
void give_main_watermark(Grid& grid, int alignment) {
  // Without a main window or a logo the grid keeps whatever watermark it had.
  if (MainWindowServices* main = main_window())
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      grid.SetWatermark(logo->Picture(), 20, alignment);
}

}  // namespace

MainWindowServices* main_window() { return registered().main_window; }

void set_main_watermark(ui::ReportControl& grid, int alignment) {
  give_main_watermark(grid, alignment);
}

void set_main_watermark(ui::ListView& list, int alignment) { give_main_watermark(list, alignment); }
// Stores the pointer without taking ownership; passing null clears the registration.
void register_main_window(MainWindowServices* services) { registered().main_window = services; }

}  // namespace core
