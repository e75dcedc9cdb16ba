// A local SMTP server for the tests of the mail the program sends itself: it listens on a free
// port of 127.0.0.1, offers AUTH PLAIN, records the login, the envelope and the message of
// each mail, and refuses the recipients it is told to.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace voq::test {

class SmtpStandIn {
 public:
  struct Mail {
    std::string login;  // "user:password", decoded
    std::string from;
    std::vector<std::string> to;
    std::string data;  // headers and body, as sent
  };

  explicit SmtpStandIn(std::set<std::string> refused = {}) : refused_(std::move(refused)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 4);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~SmtpStandIn() {
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }

  int port() const { return port_; }
  std::vector<Mail> mails() const {
    std::lock_guard lock(mutex_);
    return mails_;
  }

  static std::string decode64(const std::string& in) {
    static const std::string digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : in) {
      const std::size_t v = digits.find(c);
      if (v == std::string::npos) continue;
      bits = (bits << 6) | static_cast<unsigned>(v);
      count += 6;
      if (count >= 8) {
        count -= 8;
        out += static_cast<char>((bits >> count) & 0xFF);
      }
    }
    return out;
  }

 private:
  void serve() {
    while (!stop_) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      session(client);
      close(client);
    }
  }

  void session(int client) {
    std::string buffer;
    auto line = [&]() -> std::optional<std::string> {
      for (;;) {
        const std::size_t end = buffer.find("\r\n");
        if (end != std::string::npos) {
          std::string one = buffer.substr(0, end);
          buffer.erase(0, end + 2);
          return one;
        }
        char chunk[4096];
        const ssize_t n = recv(client, chunk, sizeof chunk, 0);
        if (n <= 0) return std::nullopt;
        buffer.append(chunk, static_cast<std::size_t>(n));
      }
    };
    auto say = [&](const std::string& text) {
      const std::string out = text + "\r\n";
      send(client, out.data(), out.size(), MSG_NOSIGNAL);
    };
    Mail mail;
    say("220 stand-in ESMTP");
    while (auto cmd = line()) {
      const std::string verb = cmd->substr(0, 4);
      if (verb == "EHLO" || verb == "HELO") {
        say("250-stand-in");
        say("250 AUTH PLAIN");
      } else if (cmd->rfind("AUTH PLAIN", 0) == 0) {
        std::string credentials = cmd->size() > 11 ? cmd->substr(11) : std::string();
        if (credentials.empty()) {
          say("334 ");
          credentials = line().value_or("");
        }
        std::string decoded = decode64(credentials);
        if (!decoded.empty() && decoded[0] == '\0') decoded.erase(0, 1);
        const std::size_t nul = decoded.find('\0');
        if (nul != std::string::npos) decoded[nul] = ':';
        mail.login = decoded;
        say("235 2.7.0 Authentication successful");
      } else if (verb == "MAIL") {
        mail.from = address(*cmd);
        say("250 OK");
      } else if (verb == "RCPT") {
        const std::string to = address(*cmd);
        if (refused_.count(to)) {
          say("550 5.1.1 Caixa postal inexistente: " + to);
        } else {
          mail.to.push_back(to);
          say("250 OK");
        }
      } else if (verb == "DATA") {
        say("354 End data with <CR><LF>.<CR><LF>");
        while (auto data = line()) {
          if (*data == ".") break;
          mail.data += *data + "\r\n";
        }
        {
          std::lock_guard lock(mutex_);
          mails_.push_back(mail);
        }
        say("250 OK queued");
      } else if (verb == "QUIT") {
        say("221 Bye");
        return;
      } else {
        say("250 OK");
      }
    }
  }

  static std::string address(const std::string& cmd) {
    const std::size_t open = cmd.find('<'), close = cmd.find('>');
    if (open == std::string::npos || close == std::string::npos) return {};
    return cmd.substr(open + 1, close - open - 1);
  }

  std::set<std::string> refused_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Mail> mails_;
};

}  // namespace voq::test
