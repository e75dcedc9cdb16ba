// The CSV export of a report grid.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/desktop.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/report_control.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace {

// Shown by MayExport when the right is missing. The adjacent literals are joined into one
// sentence, so each piece but the last keeps its trailing space.
constexpr const char* kNoRight =
    "Acesso Negado. As configurações atuais não permitem que seu perfil de usuario realize "
    "exportações de resultados de consulta.";
// The byte order mark that tells spreadsheet programs the file is UTF-8.
constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

bool may_export() {
  // The right is read afresh on each call, so a change to the user's record counts from the next
  // export.
  const db::Value right = Marn_Generic::LookupValue("cuse_exportacao_grid", "VOQ_User", "cuse_pkey",
                                                    db::Value(Session().UserKey));
  // Access is denied by default: a null or empty right, or one that cannot be read as a boolean,
  // counts as no right.
  if (right.is_null() || right.is_empty()) return false;
  try {
    return right.to_bool();
  } catch (const vb::RuntimeError&) {
    return false;
  }
}

// One field: in double quotes, every double quote doubled; separators and line breaks inside
// stay part of the field.
void append_field(std::string& line, std::string_view text, bool first) {
  // The separator goes before every field but the first, so no line ends in a stray ";". The
  // fields a"b and c;d give "a""b";"c;d".
  if (!first) line += ';';
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// Columns come in the grid's current left-to-right order. The pointers belong to the grid and hold
// only while its columns stay in place.
std::vector<const ui::ReportColumn*> visible_columns(ui::ReportControl& report) {
  std::vector<const ui::ReportColumn*> out;
  for (int i = 0; i < report.Columns().Count(); ++i) {
    const ui::ReportColumn& c = report.Columns().Column(i);
    if (c.Visible()) out.push_back(&c);
  }
  return out;
}

std::string csv_text(ui::ReportControl& report) {
  const std::vector<const ui::ReportColumn*> columns = visible_columns(report);
  // Without a main window there is no progress bar, so each use below tests the pointer first.
  ui::ProgressBar* progress =
      core::main_window() != nullptr ? core::main_window()->progress_bar() : nullptr;
  if (progress != nullptr) progress->SetMax(report.Rows().Count());

  std::string out = kUtf8Bom;
  std::string line;
  for (size_t i = 0; i < columns.size(); ++i) append_field(line, columns[i]->Caption(), i == 0);
  out += line + "\r\n";
  // Header rows, data rows and footer rows follow the caption line in this order. The position
  // restarts for each list, while the bar's maximum is the count of data rows.
  for (const ui::ReportRows* rows : {&report.HeaderRows(), &report.Rows(), &report.FooterRows()}) {
    int position = 0;
    for (ui::ReportRow* row : *rows) {
      if (progress != nullptr) progress->SetValue(position);
      // The screen keeps up without paying a repaint for every row of a long grid.
      if (position % 256 == 0) ui::DoEvents();
      ++position;
      // Group rows are passed over before their record is touched.
      if (row->GroupRow()) continue;
      line.clear();
      for (size_t i = 0; i < columns.size(); ++i) {
        // The cell is found by item index, not by i: hidden or moved columns make the two differ.
        // If the visible columns have item indexes 2 and 0, the line holds item 2, then item 0.
        const ui::ReportRecordItem* cell = row->Record()->find_item(columns[i]->ItemIndex());
        // The value is written, not the caption, so display formats and group subtotal texts stay
        // out of the file. A missing cell becomes an empty field, which keeps later fields under
        // their captions.
        append_field(line, cell != nullptr ? cell->Value().text_or_empty() : std::string(), i == 0);
      }
      out += line + "\r\n";
    }
  }
  return out;
}

// Writes the whole text or, failing, leaves no partial file and raises run-time error 75.
void write_file(const std::string& path, const std::string& text) {
  {
    // Binary mode keeps the CR LF pairs as built; text mode on Windows would turn each into CR CR
    // LF.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
      file.write(text.data(), static_cast<std::streamsize>(text.size()));
      file.close();
      // Tested only after closing, because a full disk may show up just when the buffer is
      // flushed.
      if (file) return;
    }
  }
  // Taken before the removal below, which could overwrite errno.
  const std::string reason = std::strerror(errno);
  std::error_code ec;
  // This overload reports through ec instead of throwing, so a failed removal does not hide the
  // write error.
  std::filesystem::remove(path, ec);
  throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path + " (" + reason + ").");
}

}  // namespace

bool Cls_CodeJock::ExportCSVAsked(ui::ReportControl& objReport) {
  ui::CommonDialog& dialog = cdlDialog();
  dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  dialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  dialog.SetFileName("");
  if (!dialog.ShowSave()) return false;
  std::string path = dialog.FileName();
  if (path.empty()) return false;
  // ExportCSV may append ".csv" to path; the final name stays in this local string and is not
  // handed to the caller.
  ui::BusyPointer busy;
  return ExportCSV(objReport, path);
}

bool Cls_CodeJock::MayExport() {
  if (may_export()) return true;
  ui::MsgBox(kNoRight, ui::vbExclamation + ui::vbOKOnly, Voq_Proc::kMessageTitle);
  return false;
}

bool Cls_CodeJock::ExportCSV(ui::ReportControl& objReport, std::string& sFilePath) {
  if (!MayExport()) return false;
  if (objReport.Rows().Count() == 0) {
    Voq_Proc::ShowTaskDialog(nullptr, "Exportação Cancelada!",
                             "Não há registros a serem exportados.", "", Voq_Proc::kMessageTitle,
                             Voq_Proc::kTaskDialogFooter, 1, 1, 3);
    return false;
  }
  Marn_Generic::BusyWork busy("Gerando arquivo tipo csv...");
  // Done after both refusals, so a refused export leaves the caller's path unchanged. "dados.CSV"
  // is kept, "dados.txt" becomes "dados.txt.csv".
  if (vb::UCase(vb::Right(sFilePath, 4)) != ".CSV") sFilePath += ".csv";
  for (;;) {
    try {
      // The text is built again on every retry, so the file shows the grid as it is at that
      // attempt.
      write_file(sFilePath, csv_text(objReport));
      return true;
    } catch (const std::exception&) {
      // Called inside the catch block, while the exception is still current. Any answer but retry
      // ends the export with false.
      const int answer = Marn_Generic::HandleError(true, false, "Cls_CodeJock.ExportCSV()");
      if (answer == Marn_Generic::kErrorRetry) continue;
      return false;
    }
  }
}
