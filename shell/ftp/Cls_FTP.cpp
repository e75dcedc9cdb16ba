#include "shell/ftp/Cls_FTP.h"

#include <exception>

namespace {

// Runs one step on the component; any error it raises becomes the False result, its text kept.
template <class F>
bool attempt(std::string& last_error, F&& step) {
  try {
    step();
    last_error.clear();
    return true;
  } catch (const std::exception& e) {
    last_error = e.what();
    return false;
  }
}

}  // namespace

bool Cls_FTP::Connect(FtpControl& control) {
  return attempt(last_error_, [&] { control.connect(address_, user_, pass_); });
}

void Cls_FTP::Disconnect(FtpControl& control) { control.disconnect(); }

bool Cls_FTP::ChDir_Ftp(FtpControl& control, const std::string& path) {
  return attempt(last_error_, [&] { control.change_directory(path); });
}

bool Cls_FTP::SendFile(FtpControl& control, std::string& folder, const std::string& file_name) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  if (!ChDir_Ftp(control, folder_out_)) return false;
  return attempt(last_error_, [&] { control.upload(folder + file_name, file_name); });
}
