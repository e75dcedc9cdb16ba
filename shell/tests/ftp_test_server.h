// A real FTP server on loopback for the FTP tests: pyftpdlib (Debian's python3-pyftpdlib)
// started as the current user on a free port, serving a fresh temporary folder, with a user
// who may write and one who may only read; optionally requiring TLS, with a self-signed
// certificate. The server ends and the folder is removed when the object goes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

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
      cert = make_certificate();
      certificate_ = (dir_ / "server.crt").string();
    }
    start(cert);
  }
  ~FtpTestServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  // "127.0.0.1:port", as an FTP place's address.
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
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

  // Writes the key and a certificate for 127.0.0.1 into one PEM file for the server, the
  // certificate alone beside it for a client to trust; returns the server's file.
  std::string make_certificate() const {
    const std::string pem = (dir_ / "server.pem").string();
    const std::string crt = (dir_ / "server.crt").string();
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        pem + "' -out '" + crt + "' >/dev/null 2>&1 && cat '" + crt + "' >> '" + pem + "'";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl could not make a key");
    return pem;
  }

  void start(const std::string& cert) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const std::string root_text = root().string();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      // Debian's interpreter, where the Debian package installs the server.
      execl("/usr/bin/python3", "python3", "-c", kScript, root_text.c_str(), kUser, kPassword,
            kReadOnlyUser, cert.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
      char buf[64];
      const ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    port_ = std::atoi(line.c_str());
    if (port_ <= 0)
      throw std::runtime_error(
          "the FTP test server did not start (is python3-pyftpdlib installed?)");
  }

  std::filesystem::path dir_;
  std::string certificate_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace voq::test
