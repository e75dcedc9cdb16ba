/*
 * Shows the hourglass for the object's lifetime, then restores the earlier pointer if the same
 * host is still current.
 */
#include "platform/ui/busy_pointer.h"

#include "platform/ui/constants.h"
#include "platform/ui/host.h"

namespace ui {

BusyPointer::BusyPointer() : host_(current_host()) {
  if (host_ == nullptr) return;
  saved_ = host_->mouse_pointer();
  host_->set_mouse_pointer(vbHourglass);
}

BusyPointer::~BusyPointer() {
  if (host_ != nullptr && current_host() == host_) host_->set_mouse_pointer(saved_);
}

}  // namespace ui
