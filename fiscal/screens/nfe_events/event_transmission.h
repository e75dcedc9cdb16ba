// The one way both event dialogs (cancellation and correction letter) send an event: the
// typed text checked, the event row created, the NF-e module asked to build and send it, and
// the transmitter's folder watched for its return (41 looks, 1,000 ms apart), the answer shown
// in the dialog's return box. Rows the authority refused, or that never got an answer, are
// deleted so that the next attempt takes the same sequence.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace fiscal::nfe_events {

// What tells one dialog from the other.
struct EventKind {
  const char* type;              // event type code
  const char* subject;           // companion-program subject
  const char* confirmation;      // the Yes/No question before sending
  const char* creating;          // first progress text
  const char* sending;           // second progress text
  const char* file_suffix;       // "-ret-env-canc" or "-ret-env-cce"
  const char* timeout_advice;    // the last paragraph of the time-out text
  bool stem_with_sequence;       // the return files carry the event's sequence after the key
  bool failures_in_message_box;  // module failures told in message boxes, not task dialogs
};

enum class EventOutcome {
  NotSent,           // text too short, not confirmed, row not created, module failed
  Accepted,          // answer applied, status not a rejection: the row stays
  Refused,           // answer applied, status a rejection or unknown: the row is deleted
  NotApplicable,     // a return file that could not be applied: the row stays pending
  TransmitterError,  // the transmitter's error file: the row is deleted
  TimedOut,          // no file within the wait: the row is deleted
};

struct EventControls {
  ui::TextBox& text;
  ui::TextBox& ret;
  ui::CommandButton& send;
  ui::CommandButton& close;
  ui::TaskDialog& task_dialog;
};

// Runs the whole transmission for the document; `site` is its branch (transmitter folder).
EventOutcome transmit_event(const EventKind& kind, EventControls controls,
                            const std::string& fiou_pkey, const std::string& access_key,
                            const std::string& site);

// The typed text as the event carries it: trimmed of spaces, each CR LF one blank.
std::string event_text(const std::string& typed);

}  // namespace fiscal::nfe_events
