// How the other areas open the CRM event form: each opening uses a fresh form, shown modally,
// and answers whether an event was saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace crm {

// What an opening presets besides the binding.
struct EventPresets {
  std::optional<std::string> place;
  std::optional<vb::DateTime> start, end;  // both, or neither
  bool recurring = false;
};

// A new free event (the main window's command, free events of the consoles).
bool open_new_event(const EventPresets& presets = {});
// The events of a document or party in `mode` (2 service order ... 11 receivable): the history
// of the bound key beside the event; a blank key opens a new free event. A mode below 1 is
// refused with the form's message.
bool open_document_events(int mode, const std::string& key);
// A new event bound to the key in `mode`, without the history.
bool open_document_event(int mode, const std::string& key, const EventPresets& presets = {});
// One event for several purchase orders at once.
bool open_buy_orders_event(const std::vector<std::string>& buy_order_keys);
// A new free event recording a warehouse transfer: its protocol as the memo, subject and memo
// read-only, the reminder fixed on its first choice after none, the moment `now` as start and
// end, and the form's close, print and entity choice disabled.
bool open_transfer_protocol_event(const std::string& protocol, vb::DateTime now);
// A saved event.
bool open_saved_event(int mode, const std::string& event_key, bool recurring = false);

}  // namespace crm
