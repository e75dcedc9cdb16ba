// The store of the separation of materials: a component line's figures and its separation
// log, and the recording of new separated totals, one line or many, each with its log row in
// one transaction that locks the lines and finds them as the dialog read them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace production::separation {

struct LineFigures {
  std::string product_caption;  // "[code] - [description]"
  double required = 0, separated = 0;
};
std::optional<LineFigures> line_figures(db::Connection& conn, const std::string& poit_pkey);

struct LogEntry {
  vb::DateTime when;
  std::string user, memo;
  double separated = 0;
};
std::vector<LogEntry> line_log(db::Connection& conn, const std::string& poit_pkey);

struct GroupLine {
  std::string line, code, desc, unit;
  double required = 0, separated = 0;
};
// The order's lines that belong to no programming, by description.
std::vector<GroupLine> order_lines(db::Connection& conn, const std::string& pror_pkey);

struct Entry {
  std::string line;
  double total = 0;
  double read_separated = 0;  // the line's separated total when the dialog read it
  std::string memo;           // empty: "SEPARAÇÃO EM LOTE EM " and the server's time
};
// False, nothing written, when another workstation changed one of the lines' separated
// totals since they were read: the user sees the new figures and records again.
bool record(db::Connection& conn, const std::vector<Entry>& entries, const std::string& user,
            const std::string& source);

}  // namespace production::separation
