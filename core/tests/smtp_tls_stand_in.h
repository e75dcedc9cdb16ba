// A local SMTP server over TLS for the tests of the mail the program sends itself: Debian's
// python3 started on a free port of 127.0.0.1 with a fresh self-signed certificate for that
// address, either speaking TLS from the first byte (as on port 465) or offering STARTTLS (as on
// 587). It offers AUTH PLAIN only once the connection is secured, as real servers do, and
// records each mail (login, envelope, whether it came over TLS, the message) in a file the
// test reads. The server ends and its folder is removed when the object goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/python_server.h"

namespace voq::test {

class SmtpTlsStandIn {
 public:
  enum class Mode { Ssl, StartTls };
  struct Mail {
    std::string login;  // "user:password", decoded
    std::string from;
    std::string to;  // the recipients, joined by ","
    bool tls = false;
    std::string data;  // headers and body, as sent
  };

  explicit SmtpTlsStandIn(Mode mode) {
    char pattern[] = "/tmp/voq-smtp-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    const std::string pem = make_loopback_certificate(dir_);
    certificate_ = (dir_ / "server.crt").string();
    server_ = std::make_unique<PythonServer>(
        kScript,
        std::vector<std::string>{mode == Mode::Ssl ? "ssl" : "starttls", pem,
                                 (dir_ / "mails.txt").string()},
        "the SMTP stand-in did not start");
  }
  ~SmtpTlsStandIn() {
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  SmtpTlsStandIn(const SmtpTlsStandIn&) = delete;
  SmtpTlsStandIn& operator=(const SmtpTlsStandIn&) = delete;

  int port() const { return server_->port(); }
  // The server's certificate (PEM) for a client to trust.
  const std::string& certificate() const { return certificate_; }

  // The mails received so far: one record of five fields per mail, each field on its own line
  // with its line breaks written as "\n".
  std::vector<Mail> mails() const {
    std::vector<Mail> out;
    std::ifstream in(dir_ / "mails.txt");
    std::string login, from, to, tls, data;
    while (std::getline(in, login) && std::getline(in, from) && std::getline(in, to) &&
           std::getline(in, tls) && std::getline(in, data)) {
      std::string text;
      for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '\\' && i + 1 < data.size() && data[i + 1] == 'n') {
          text += "\r\n";
          ++i;
        } else {
          text += data[i];
        }
      }
      out.push_back({login, from, to, tls == "1", text});
    }
    return out;
  }

 private:
  static constexpr const char* kScript = R"(
import base64, socket, ssl, sys
mode, pem, log = sys.argv[1:4]
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(pem)
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(4)
print(listener.getsockname()[1], flush=True)

def address(cmd):
    return cmd[cmd.find("<") + 1:cmd.find(">")]

def session(conn):
    secure = False
    if mode == "ssl":
        conn = context.wrap_socket(conn, server_side=True)
        secure = True
    reader = conn.makefile("rb")
    def say(text):
        conn.sendall((text + "\r\n").encode())
    login, sender, to = "", "", []
    say("220 stand-in ESMTP")
    while True:
        raw = reader.readline()
        if not raw:
            return
        cmd = raw.decode("utf-8", "replace").rstrip("\r\n")
        verb = cmd[:4].upper()
        if verb in ("EHLO", "HELO"):
            lines = ["stand-in"]
            if mode == "starttls" and not secure:
                lines.append("STARTTLS")
            if secure:
                lines.append("AUTH PLAIN")
            for i, line in enumerate(lines):
                say(("250 " if i == len(lines) - 1 else "250-") + line)
        elif cmd.upper() == "STARTTLS" and mode == "starttls" and not secure:
            say("220 2.0.0 Ready to start TLS")
            conn = context.wrap_socket(conn, server_side=True)
            reader = conn.makefile("rb")
            secure = True
        elif cmd.upper().startswith("AUTH PLAIN"):
            if not secure:
                say("538 5.7.11 Encryption required")
                continue
            credentials = cmd[11:].strip()
            if not credentials:
                say("334 ")
                credentials = reader.readline().decode().strip()
            parts = base64.b64decode(credentials).split(b"\0")
            login = parts[1].decode() + ":" + parts[2].decode()
            say("235 2.7.0 Authentication successful")
        elif verb == "MAIL":
            sender = address(cmd)
            say("250 OK")
        elif verb == "RCPT":
            to.append(address(cmd))
            say("250 OK")
        elif verb == "DATA":
            say("354 End data with <CR><LF>.<CR><LF>")
            data = []
            while True:
                line = reader.readline().decode("utf-8", "replace").rstrip("\r\n")
                if line == ".":
                    break
                data.append(line)
            with open(log, "a") as out:
                out.write("\n".join([login, sender, ",".join(to), "1" if secure else "0",
                                     "\\n".join(data)]) + "\n")
            say("250 OK queued")
        elif verb == "QUIT":
            say("221 Bye")
            return
        else:
            say("250 OK")

while True:
    conn, _ = listener.accept()
    try:
        session(conn)
    except (ssl.SSLError, OSError):
        pass
    finally:
        conn.close()
)";

  std::filesystem::path dir_;
  std::string certificate_;
  std::unique_ptr<PythonServer> server_;
};

}  // namespace voq::test
