// Cls_Dialog: the folder browser. ShowPath asks the desktop for a folder; Path then holds the
// folder chosen, always ending with "/", or nothing when the user cancelled.
// cdlDialog: the main window's file dialog, one for the session, that the forms share to
// choose the files they export (title, initial folder, filter, open or save, the chosen
// file's path and name).
#pragma once

#include <string>

#include "platform/ui/common_dialog.h"

class Cls_Dialog {
 public:
  // Shows the folder browser modally, starting at `Path` when one was chosen before; true
  // when the user confirmed a folder.
  bool ShowPath();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The session's one shared file dialog. Its settings stay from one use to the next, since
// callers rely on the folder and filter of the last use: a caller sets what it needs before
// ShowOpen or ShowSave.
ui::CommonDialog& cdlDialog();
