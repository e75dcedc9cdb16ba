// Cls_FTP: the address, user, password and two remote folders of one FTP place, and the four
// steps the transfer of table packages takes with them on the FTP component that the caller
// passes in on every call: connect, change the remote directory, upload one file, disconnect.
// It keeps no connection of its own.
//
// The values are write-only: none can be read back, and the password is written nowhere but
// into the component. A failed step is reported by a False result only, never by a message;
// last_error gives the caller the reason in Portuguese, to show if it wishes.
#pragma once

#include <string>

#include "shell/ftp/ftp_control.h"

class Cls_FTP {
 public:
  bool Connect(FtpControl& control);
  void Disconnect(FtpControl& control);
  // Changes into FTP_Folder_Out and uploads the file `folder` + `file_name` under its bare name.
  // A folder not ending in "/" gets one, in the caller's variable as well.
  bool SendFile(FtpControl& control, std::string& folder, const std::string& file_name);

  void FTP_Address(std::string value) { address_ = std::move(value); }
  bool ChDir_Ftp(FtpControl& control, const std::string& path);
  // The folder the packages are fetched from; kept for the caller, read by no member here.
  void FTP_Folder_In(std::string value) { folder_in_ = std::move(value); }
  void FTP_Folder_Out(std::string value) { folder_out_ = std::move(value); }
  void FTP_Pass(std::string value) { pass_ = std::move(value); }
  void FTP_User(std::string value) { user_ = std::move(value); }

  // Why the last of Connect, ChDir_Ftp and SendFile returned False; empty after one that
  // returned True.
  const std::string& last_error() const { return last_error_; }

 private:
  std::string address_;
  std::string user_;
  std::string pass_;
  std::string folder_in_;
  std::string folder_out_;
  std::string last_error_;
};
