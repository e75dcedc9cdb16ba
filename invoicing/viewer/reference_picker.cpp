#include "invoicing/viewer/reference_picker.h"

#include "core/session/session_context.h"

namespace invoicing::viewer {
namespace {

struct PickerState {
  ReferencePicker picker;
};

}  // namespace

void set_reference_picker(ReferencePicker picker) {
  Session().State<PickerState>().picker = std::move(picker);
}

const ReferencePicker& reference_picker() { return Session().State<PickerState>().picker; }
ReferencePicker& reference_picker_slot() { return Session().State<PickerState>().picker; }

}  // namespace invoicing::viewer
