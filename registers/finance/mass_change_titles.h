// The mass change of marked titles: the cost-centre lines the dialog keeps (a fixed text layout
// that the title console reads), the changes chosen, and their application to the marked
// receivable or payable titles in one transaction that reports what it changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace registers::mass_change {

constexpr int kPayables = 1;
constexpr int kReceivables = 2;

// One cost-centre line: the caption shown, the percentage as a "." number with two decimals,
// and the cost centre's key (at most ten characters).
struct Line {
  std::string caption;
  std::string percentage;
  std::string centre_key;
};

// The line text: the caption fitted to 35 characters, " | ", the percentage in the "Standard"
// format right-aligned in 10 characters, "%", 200 blanks, the percentage again, 200 blanks and
// the key.
std::string line_text(const std::string& caption, double percentage, const std::string& key);
// A line text read back: the caption (first 35 characters, trimmed), the percentage
// (characters 200 to 299) and the key (last ten characters).
Line read_line(const std::string& text);

// An entry of a choice list: its key and its name, both trimmed.
struct Entry {
  std::string key;
  std::string name;
};
// The title positions, by name and key.
std::vector<Entry> load_positions();
// The payment types, by name and key.
std::vector<Entry> load_payment_types();

// Names and codes read by key; "" when not found.
std::string bank_code(const std::string& key);
std::string bank_desc(const std::string& key);
std::string cash_flow_code(const std::string& key);
std::string cash_flow_desc(const std::string& key);
// The name of the cash-flow class of `key` when its nature (cafl_natu) is `nature`.
std::string cash_flow_desc(const std::string& key, const std::string& nature);

// The changes chosen; an unset member is left as it is. An empty key or date clears it.
struct Changes {
  std::optional<std::string> position;
  std::optional<std::string> payment_type;
  std::optional<std::string> cash_flow;
  std::optional<std::string> bank;
  std::optional<std::string> settlement_bank;
  std::optional<vb::DateTime> issue_date;
  std::optional<vb::DateTime> due_date;
  std::optional<std::optional<vb::DateTime>> position_date;
  // Payables only: the apportionment that replaces each title's own.
  std::optional<std::vector<Line>> cost_centres;
};

struct Applied {
  int titles = 0;              // titles whose data changed
  int apportionment_rows = 0;  // cost-centre rows written
};

// Writes the changes into every title of `keys` (payables for kPayables, receivables
// otherwise) in one transaction: all titles change or none. Raises what the server refuses
// (among them two lines of one cost centre and the same whole percentage, whose row keys
// meet), with nothing written.
Applied apply(const Changes& changes, int nature, const std::vector<std::string>& keys);

// What apply changed, for the user: "N título(s) alterado(s)." and, when written, the count of
// cost-centre rows.
std::string applied_text(const Applied& applied);

}  // namespace registers::mass_change
