#include "platform/ui_qt/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/ui/file_filter.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {

QStringList name_filters(const std::string& filter) {
  QStringList out;
  const QStringList parts = to_q(filter).split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      patterns << p.trimmed();
    }
    // Qt reads the patterns from the last parenthesis: the description's own, if it shows
    // them, gives way to the real ones.
    static const QRegularExpression trailing(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    description.remove(trailing);
    if (description.isEmpty()) description = patterns.join(QLatin1Char(' '));
    out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out;
}

// The kind of each entry the list's "Tipo" column shows, in Portuguese whatever Qt's own
// translation lacks ("Folder", "txt File").
QString PortugueseFileKinds::type(const QFileInfo& info) const {
  if (info.isDir()) return QStringLiteral("Pasta");
  if (info.suffix().isEmpty()) return QStringLiteral("Arquivo");
  return QStringLiteral("Arquivo ") + info.suffix().toUpper();
}

std::optional<std::string> show_file_dialog(QWidget* parent, const ui::FileDialogRequest& request) {
  QFileDialog dialog(parent, to_q(request.title));
  PortugueseFileKinds kinds;
  dialog.setIconProvider(&kinds);
  // Qt's own dialog, so that its labels are the program's Portuguese ones on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (request.folder) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
  } else if (request.save) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     (request.flags & cdlOFNOverwritePrompt) == 0);
  } else {
    dialog.setFileMode((request.flags & cdlOFNFileMustExist) != 0 ? QFileDialog::ExistingFile
                                                                  : QFileDialog::AnyFile);
  }
  dialog.setLabelText(QFileDialog::Accept, request.save     ? QStringLiteral("Salvar")
                                           : request.folder ? QStringLiteral("Escolher")
                                                            : QStringLiteral("Abrir"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
  const QStringList filters = name_filters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = request.filter_index - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  }
  if (!request.initial_dir.empty()) dialog.setDirectory(to_q(request.initial_dir));
  if (!request.file_name.empty()) dialog.selectFile(to_q(request.file_name));
  if (!request.default_ext.empty()) {
    QString ext = to_q(request.default_ext);
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const std::string chosen = from_q(dialog.selectedFiles().front());
  // A save takes the extension of the type chosen in "Tipo:", whatever the name typed ends in.
  if (!request.save || request.folder) return chosen;
  return ui::name_for_filter(
      request.filter, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1, chosen);
}

}  // namespace ui_qt
