// The message board's reads: the board texts of the user's groups and the due CRM reminders
// addressed to the user's employee that were marked for the board, with their senders.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace analytics::start_panel {

struct BoardEntry {
  bool group = false;   // a group's fixed text, else a reminder
  std::string from;     // "GRUPO [name]" or the sender's name
  std::string subject;  // "Mensagem fixa para o Grupo" or the event's subject
  std::string data;     // the group's text, or the reminder's key
};

// The groups' texts first (by group name), then the reminders by event start and number.
std::vector<BoardEntry> board_entries(const std::string& user_key);
// The memo of the user's reminder (trimmed); nothing when it is not the user's or is gone.
std::optional<std::string> reminder_memo(const std::string& alert_key, const std::string& user_key);

}  // namespace analytics::start_panel
