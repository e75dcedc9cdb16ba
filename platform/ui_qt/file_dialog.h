// The file open and save dialogs: the forms' filter text ("Arquivos CSV (*.csv)|*.csv|
// Todos (*.*)|*.*", description and patterns by pairs, patterns split by ";") read into Qt's
// name filters, the 1-based filter index, the initial folder and file, the default extension
// and the overwrite prompt (cdlOFNOverwritePrompt) and file-must-exist (cdlOFNFileMustExist)
// flags.
#pragma once

#include <QFileIconProvider>
#include <QStringList>
#include <optional>
#include <string>

#include "platform/ui/host.h"

class QWidget;

namespace ui_qt {

constexpr int cdlOFNOverwritePrompt = 0x2;
constexpr int cdlOFNFileMustExist = 0x1000;

// The entry kinds the dialog's list shows ("Pasta", "Arquivo PDF"), in Portuguese.
class PortugueseFileKinds : public QFileIconProvider {
 public:
  QString type(const QFileInfo& info) const override;
};

// One Qt name filter per pair, "Description (*.a *.b)".
QStringList name_filters(const std::string& filter);

std::optional<std::string> show_file_dialog(QWidget* parent, const ui::FileDialogRequest& request);

}  // namespace ui_qt
