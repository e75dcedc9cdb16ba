// The settings editor's store: it writes the editor's keys and rewrites its two per-report
// lists (attached files, forced printers) in one transaction, so that a failure leaves every
// setting as it was. Each key is written as the row valid for all branches through the core's
// SaveSetting; a value that does not fit the key's type letter is refused, naming the key,
// before anything is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// One key as the editor saves it.
struct SettingValue {
  std::string key;
  std::string type;  // "S" text, "N" number
  std::string value;
  std::string description;
  std::string fallback;  // written instead of a blank value when not blank itself
};

// One row of a per-report list: the report's file name and the attached file or printer.
struct ReportListRow {
  std::string report;
  std::string value;
};

// A per-report list: the marker that joins a report's name and the row's position in its keys,
// and the description its rows are written with.
struct ReportList {
  std::string_view marker;
  std::string_view description;
};
inline constexpr ReportList kAttachmentList{"_ANXO_",
                                            "ANEXO PRÉ-CONFIGURADO PARA ENVIO DE E-MAIL DE RPT"};
inline constexpr ReportList kPrinterList{"_PRNT_",
                                         "IMPRESSORA PRÉ-CONFIGURADA PARA USO COM RPT ESPECÍFICO"};

// Every row whose key holds the marker (its underscores taken literally), of any branch,
// ordered by value: the report is the key's part before the marker's first occurrence,
// upper-cased.
std::vector<ReportListRow> load_report_list(const ReportList& list);

// The value refused for the key's type letter, as the message the user sees; empty when the
// value fits ("S" any text; "N" blank or a number with an optional sign and one decimal mark).
std::string setting_type_fault(const SettingValue& setting);

// Writes every key, then for each list deletes its rows of every branch and writes the rows
// given as report + marker + position (from 0), all in one transaction. A value that does not
// fit its type raises vb::RuntimeError with the message above and writes nothing.
struct SettingsSave {
  std::vector<SettingValue> settings;
  std::vector<ReportListRow> attachments;
  std::vector<ReportListRow> printers;
};
void save_settings(const SettingsSave& save);

}  // namespace shell
