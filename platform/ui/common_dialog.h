// CommonDialog: the file open and save dialogs and the colour dialog. ShowOpen and ShowSave ask
// the Host; the path chosen lands in FileName. ShowColor opens on Color and leaves the colour
// chosen there. When the user cancels, FileName is left as it was and, with
// CancelError on, run-time error 32755 is raised, which the callers trap to tell a cancel.
#pragma once

#include "platform/ui/control.h"

namespace ui {

constexpr long kCancelSelected = 32755;

class CommonDialog : public Control {
 public:
  CommonDialog(Form* form, std::string name);

  const std::string& DialogTitle() const { return title_; }
  void SetDialogTitle(std::string title) { title_ = std::move(title); }
  const std::string& Filter() const { return filter_; }
  void SetFilter(std::string filter) { filter_ = std::move(filter); }
  int FilterIndex() const { return filter_index_; }
  void SetFilterIndex(int index) { filter_index_ = index; }
  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string name) { file_name_ = std::move(name); }
  // The file's name without its folder.
  std::string FileTitle() const;
  const std::string& InitDir() const { return init_dir_; }
  void SetInitDir(std::string dir) { init_dir_ = std::move(dir); }
  const std::string& DefaultExt() const { return default_ext_; }
  void SetDefaultExt(std::string ext) { default_ext_ = std::move(ext); }
  int Flags() const { return flags_; }
  void SetFlags(int flags) { flags_ = flags; }
  bool CancelError() const { return cancel_error_; }
  void SetCancelError(bool raise) { cancel_error_ = raise; }

  // True when a file was chosen.
  bool ShowOpen();
  bool ShowSave();
  // True when a colour was chosen.
  bool ShowColor();
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool focusable() const override { return false; }

 private:
  bool show(bool save);

  std::string title_;
  std::string filter_;
  int filter_index_ = 1;
  std::string file_name_;
  std::string init_dir_;
  std::string default_ext_;
  int flags_ = 0;
  bool cancel_error_ = false;
  Color color_ = 0;
};

}  // namespace ui
