#include "shell/screens/transfer/transfer_controls.h"

#include "core/clock/marn_generic_server_date.h"
#include "platform/ui/desktop.h"
#include "platform/ui/list_box.h"
#include "platform/ui/progress_bar.h"
#include "platform/vb/convert.h"

namespace shell::transfer {

void add_plain_status(ui::ListBox& list, const std::string& text) {
  list.AddItem(text);
  list.SetListIndex(list.NewIndex());
  ui::DoEvents();
}

void Adicionar_Status(ui::ListBox& list, const std::string& text) {
  add_plain_status(list, vb::CStr(vb::Variant(Marn_Generic::GetServerDate())) + text);
}

void BarProgress::set_max(double max) { bar_.SetMax(max); }
void BarProgress::set_value(double value) { bar_.SetValue(value); }

}  // namespace shell::transfer
