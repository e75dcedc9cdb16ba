// A real FTP server on loopback for the FTP tests: pyftpdlib (Debian's python3-pyftpdlib)
// started as the current user on a free port, serving a fresh temporary folder, with a user
// who may write and one who may only read; optionally requiring TLS, with a self-signed
// certificate. The server ends and the folder is removed when the object goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/python_server.h"

namespace voq::test {

struct FtpTestServerOptions {
  bool tls = false;  // require TLS on both channels, with a self-signed certificate
};

class FtpTestServer {
 public:
  static constexpr const char* kUser = "envio";
  static constexpr const char* kPassword = "S3nh@ de teste";
  static constexpr const char* kReadOnlyUser = "leitor";

  explicit FtpTestServer(FtpTestServerOptions options = {}) {
    char pattern[] = "/tmp/voq-ftp-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    std::filesystem::create_directories(root());
    std::string cert;
    if (options.tls) {
      cert = make_loopback_certificate(dir_);
      certificate_ = (dir_ / "server.crt").string();
    }
    server_ = std::make_unique<PythonServer>(
        kScript, std::vector<std::string>{root().string(), kUser, kPassword, kReadOnlyUser, cert},
        "the FTP test server did not start (is python3-pyftpdlib installed?)");
  }
  ~FtpTestServer() {
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  // "127.0.0.1:port", as an FTP place's address.
  std::string address() const { return "127.0.0.1:" + std::to_string(server_->port()); }
  // The server's certificate (PEM) for a client to trust; empty without TLS.
  const std::string& certificate() const { return certificate_; }
  // The folder the server serves as "/".
  std::filesystem::path root() const { return dir_ / "root"; }
  // A folder of the test's own, outside what the server serves.
  std::filesystem::path local() const {
    std::filesystem::create_directories(dir_ / "local");
    return dir_ / "local";
  }

  static std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // Every file under the served folder, as paths relative to it.
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root()))
      if (e.is_regular_file()) out.push_back(e.path().lexically_relative(root()).string());
    return out;
  }

 private:
  static constexpr const char* kScript = R"(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
root, user, password, reader, cert = sys.argv[1:6]
logging.disable(logging.CRITICAL)
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm="elradfmwMT")
auth.add_user(reader, password, root, perm="elr")
handler = FTPHandler
if cert:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
    class DataChannel(TLS_DTPHandler):
        # Lets a client secure the data connection before it sends the transfer command, as
        # libcurl does; the stock handler closes a data connection read before that command.
        def readable(self):
            if self._ssl_accepting or self._ssl_want_read:
                return True
            if not self.receive and not self._initialized:
                return False
            return super().readable()
    handler = TLS_FTPHandler
    handler.certfile = cert
    handler.tls_control_required = True
    handler.tls_data_required = True
    handler.dtp_handler = DataChannel
handler.authorizer = auth
handler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)";

  std::filesystem::path dir_;
  std::string certificate_;
  std::unique_ptr<PythonServer> server_;
};

}  // namespace voq::test
