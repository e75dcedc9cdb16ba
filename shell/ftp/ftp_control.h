// FtpControl: the FTP component that the transfer form holds and hands to Cls_FTP on every
// call. It keeps one session with one server (over libcurl): connect with host, user and
// password, change the remote directory, upload a local file under a given name, disconnect.
// Each call blocks until the server has answered and raises FtpError, whose text is a message
// in Portuguese for the user, when a step fails.
//
// The session is secured with TLS whenever the server offers it, with the server's
// certificate checked; the password is handed to the library only and never written anywhere.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class FtpError : public std::runtime_error {
 public:
  explicit FtpError(const std::string& message) : std::runtime_error(message) {}
};

struct FtpControlOptions {
  // A PEM file of the certificates that a secure server's certificate must chain to, in place
  // of the system's trusted ones; empty for the system's.
  std::string trusted_certificates;
};

class FtpControl {
 public:
  explicit FtpControl(FtpControlOptions options = {});
  ~FtpControl();
  FtpControl(const FtpControl&) = delete;
  FtpControl& operator=(const FtpControl&) = delete;

  // Logs in to `address` ("host", "host:port" or "[v6 address]:port"); the remote directory is
  // then the user's login folder. A session already open is closed first.
  void connect(std::string_view address, std::string_view user, std::string_view password);
  // Changes the remote directory: a path beginning with "/" is taken from the server's root,
  // any other from the current directory; an empty path keeps the current one. A directory
  // that does not exist leaves the current one as it was.
  void change_directory(std::string_view path);
  // Uploads the local file into the current remote directory under `remote_name`, replacing a
  // file of that name.
  void upload(const std::string& local_file, std::string_view remote_name);
  // The lines of the current remote directory's long listing, in the server's order, without
  // their line ends.
  std::vector<std::string> list();
  // Downloads `remote_name` of the current remote directory into `local_file` (replaced); a
  // failed download leaves no local file.
  void download(std::string_view remote_name, const std::string& local_file);
  // Deletes `remote_name` from the current remote directory.
  void remove(std::string_view remote_name);
  // Ends the session; does nothing when none is open.
  void disconnect() noexcept;

  bool connected() const;

  // The server's replies and the commands sent to it, one text each, as they come; the
  // password command is reported without the password.
  std::function<void(const std::string&)> on_reply;
  // The bytes moved so far by the download or upload in progress.
  std::function<void(long long)> on_progress;
  // The current remote directory as the server writes paths ("" is the login folder).
  std::string current_directory() const;

 private:
  struct Session;
  FtpControlOptions options_;
  std::unique_ptr<Session> session_;
};
