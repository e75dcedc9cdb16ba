// A local stand-in server written in Python for a test: Debian's python3 runs the script with
// its arguments, its standard error silenced, and the first line it prints is the port it
// listens on. The process is ended when the object goes. Beside it, the key and certificate a
// TLS stand-in serves on 127.0.0.1.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace voq::test {

// Writes into `dir` a new key with a self-signed certificate for 127.0.0.1: "server.pem" (key
// and certificate, for the server) and "server.crt" (the certificate alone, for a client to
// trust). Returns the server's file.
inline std::string make_loopback_certificate(const std::filesystem::path& dir) {
  const std::string pem = (dir / "server.pem").string();
  const std::string crt = (dir / "server.crt").string();
  const std::string cmd =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
      " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
      pem + "' -out '" + crt + "' >/dev/null 2>&1 && cat '" + crt + "' >> '" + pem + "'";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl could not make a key");
  return pem;
}

class PythonServer {
 public:
  // Starts the script; throws `failure` when it prints no port within ten seconds.
  PythonServer(const char* script, const std::vector<std::string>& args,
               const std::string& failure) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    std::vector<char*> argv = {const_cast<char*>("python3"), const_cast<char*>("-c"),
                               const_cast<char*>(script)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      // Debian's interpreter, where the Debian packages install their modules.
      execv("/usr/bin/python3", argv.data());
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
    if (port_ <= 0) {
      stop();
      throw std::runtime_error(failure);
    }
  }
  ~PythonServer() { stop(); }
  PythonServer(const PythonServer&) = delete;
  PythonServer& operator=(const PythonServer&) = delete;

  int port() const { return port_; }

 private:
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace voq::test
