#include "stock/screens/commands/import_file_dialog.h"

#include <filesystem>

#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"

namespace stock {

std::string choose_import_file(const std::string& filter) {
  ui::CommonDialog& dialog = cdlDialog();
  // The shared dialog keeps the name of its last use: a cancel must not import that file.
  dialog.SetFileName("");
  dialog.SetFilter(filter);
  dialog.SetDialogTitle("Selecione o arquivo a ser importado");
  dialog.SetCancelError(false);
  if (!dialog.ShowOpen()) return {};
  const std::string path = dialog.FileName();
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return {};
  if (ui::MsgBox("Confirma a importação do arquivo " + dialog.FileTitle() + " ?",
                 ui::vbYesNo | ui::vbQuestion, Voq_Proc::kMessageTitle) != ui::vbYes)
    return {};
  return path;
}

}  // namespace stock
