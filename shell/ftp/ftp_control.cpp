#include "shell/ftp/ftp_control.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

// How long a connection to the server may take before the step fails.
constexpr long kConnectTimeoutSeconds = 30;

enum class Step { Connect, ChangeDirectory, Upload, List, Download, Delete };

struct Address {
  std::string host;
  std::string port;
  bool ipv6 = false;
};

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool is_port(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const long n = std::stol(std::string(s));
  return n >= 1 && n <= 65535;
}

// A host name or address with an optional port, and nothing else: an address never carries a
// user, a path or another scheme into the URL the library is given.
std::optional<Address> parse_address(std::string_view text) {
  text = trim_blanks(text);
  Address a;
  std::string_view rest;
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    a.host = std::string(text.substr(1, close - 1));
    a.ipv6 = true;
    for (char c : a.host)
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
        return std::nullopt;
    rest = text.substr(close + 1);
  } else {
    const size_t colon = text.find(':');
    a.host = std::string(text.substr(0, colon));
    for (char c : a.host)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
        return std::nullopt;
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
  }
  if (a.host.empty()) return std::nullopt;
  if (!rest.empty()) {
    if (rest.front() != ':' || !is_port(rest.substr(1))) return std::nullopt;
    a.port = std::string(rest.substr(1));
  }
  return a;
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

size_t append_to(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

size_t write_to(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

// A remote file name as a command may carry it: one name of the current directory, nothing
// that could end the command line or reach another folder.
void check_remote_name(const std::string& name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\r\n") != std::string::npos)
    throw FtpError(fmt::format("O nome de arquivo \"{}\" não é aceito pelo servidor FTP.", name));
}

std::string failure_text(CURLcode code, Step step, const std::string& host,
                         const std::string& subject) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return fmt::format("O servidor FTP \"{}\" não foi encontrado.", host);
    case CURLE_COULDNT_CONNECT:
      return fmt::format("Não foi possível conectar ao servidor FTP \"{}\".", host);
    case CURLE_OPERATION_TIMEDOUT:
      return fmt::format("O servidor FTP \"{}\" não respondeu a tempo.", host);
    case CURLE_LOGIN_DENIED:
      return fmt::format("O servidor FTP \"{}\" recusou o usuário ou a senha.", host);
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return fmt::format("O arquivo \"{}\" não existe no servidor FTP.", subject);
    case CURLE_QUOTE_ERROR:
      return fmt::format("O servidor FTP recusou a exclusão do arquivo \"{}\".", subject);
    case CURLE_WRITE_ERROR:
      return fmt::format("Não foi possível gravar o arquivo \"{}\" recebido do servidor FTP.",
                         subject);
    case CURLE_REMOTE_ACCESS_DENIED:
      if (step == Step::Download)
        return fmt::format("O servidor FTP recusou o envio do arquivo \"{}\".", subject);
      if (step == Step::Upload)
        return fmt::format("O servidor FTP recusou o envio do arquivo \"{}\".", subject);
      return fmt::format("A pasta \"{}\" não existe no servidor FTP ou não pode ser acessada.",
                         subject);
    case CURLE_UPLOAD_FAILED:
      return fmt::format("O servidor FTP recusou o envio do arquivo \"{}\".", subject);
    case CURLE_REMOTE_DISK_FULL:
      return fmt::format("Não há espaço no servidor FTP para o arquivo \"{}\".", subject);
    case CURLE_PEER_FAILED_VERIFICATION:
      return fmt::format(
          "O certificado do servidor FTP \"{}\" não é confiável; a conexão segura foi recusada.",
          host);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
      return fmt::format("Não foi possível estabelecer a conexão segura com o servidor FTP \"{}\".",
                         host);
    case CURLE_URL_MALFORMAT:
      return step == Step::Upload
                 ? fmt::format("O nome de arquivo \"{}\" não é aceito pelo servidor FTP.", subject)
                 : fmt::format("A pasta \"{}\" não é aceita pelo servidor FTP.", subject);
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
      return fmt::format("Não foi possível abrir a conexão de dados com o servidor FTP \"{}\".",
                         host);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return fmt::format("A conexão com o servidor FTP \"{}\" foi interrompida.", host);
    case CURLE_WEIRD_SERVER_REPLY:
      return fmt::format("O servidor FTP \"{}\" deu uma resposta inesperada.", host);
    default:
      return fmt::format("Falha na comunicação com o servidor FTP \"{}\" (código {}).", host,
                         static_cast<int>(code));
  }
}

}  // namespace

struct FtpControl::Session {
  CURL* curl = nullptr;
  FtpControl* owner = nullptr;
  std::string base_url;  // "ftp://host:port"
  std::string host;      // as the messages name it
  std::vector<std::string> dirs;
  bool absolute = false;

  ~Session() {
    if (curl) curl_easy_cleanup(curl);  // sends QUIT on the open connection
  }

  std::string escaped(const std::string& s) const {
    char* e = curl_easy_escape(curl, s.c_str(), static_cast<int>(s.size()));
    std::string out = e ? e : "";
    curl_free(e);
    return out;
  }

  std::string dir_url(bool abs, const std::vector<std::string>& segments) const {
    // A leading encoded "/" is how the library is told to start from the server's root.
    std::string url = base_url + "/" + (abs ? "%2F" : "");
    for (const std::string& s : segments) url += escaped(s) + "/";
    if (abs && segments.empty()) url += "/";
    return url;
  }

  std::string path_text(bool abs, const std::vector<std::string>& segments) const {
    std::string out = abs ? "/" : "";
    for (size_t i = 0; i < segments.size(); ++i) out += (i ? "/" : "") + segments[i];
    return out;
  }

  static int debug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    auto* s = static_cast<Session*>(self);
    if (!s->owner->on_reply || (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT))
      return 0;
    std::string text(data, size);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (type == CURLINFO_HEADER_OUT && text.rfind("PASS ", 0) == 0) text = "PASS *****";
    s->owner->on_reply(text);
    return 0;
  }

  static int progress(void* self, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    auto* s = static_cast<Session*>(self);
    if (s->owner->on_progress) s->owner->on_progress(static_cast<long long>(down ? down : up));
    return 0;
  }

  void run(const std::string& url, Step step, const std::string& subject) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) throw FtpError(failure_text(code, step, host, subject));
  }
};

FtpControl::FtpControl(FtpControlOptions options) : options_(std::move(options)) {}
FtpControl::~FtpControl() = default;

bool FtpControl::connected() const { return session_ != nullptr; }

std::string FtpControl::current_directory() const {
  return session_ ? session_->path_text(session_->absolute, session_->dirs) : std::string();
}

void FtpControl::connect(std::string_view address, std::string_view user,
                         std::string_view password) {
  disconnect();
  const std::optional<Address> a = parse_address(address);
  if (!a)
    throw FtpError(
        fmt::format("O endereço do servidor FTP \"{}\" não é válido.", trim_blanks(address)));

  auto s = std::make_unique<Session>();
  s->curl = curl_easy_init();
  if (!s->curl) throw FtpError("Não foi possível iniciar o componente de FTP.");
  s->host = a->ipv6 ? "[" + a->host + "]" : a->host;
  s->base_url = "ftp://" + s->host + (a->port.empty() ? "" : ":" + a->port);

  CURL* c = s->curl;
  const std::string user_text(user), password_text(password);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  if (!options_.trusted_certificates.empty()) {
    curl_easy_setopt(c, CURLOPT_CAINFO, options_.trusted_certificates.c_str());
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(c, CURLOPT_USERNAME, user_text.c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, password_text.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
  curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  s->owner = this;
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Session::debug);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, s.get());
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Session::progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, s.get());
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  // Logging in without a transfer: the library keeps the connection for the calls that follow.
  s->run(s->base_url + "/", Step::Connect, {});
  session_ = std::move(s);
}

void FtpControl::change_directory(std::string_view path) {
  if (!session_) throw FtpError("Não há conexão com o servidor FTP.");
  Session& s = *session_;
  bool abs = s.absolute;
  std::vector<std::string> dirs = s.dirs;
  if (!path.empty() && path.front() == '/') {
    abs = true;
    dirs.clear();
  }
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view part = path.substr(start, slash - start);
    if (!part.empty() && part != ".") dirs.emplace_back(part);
    start = slash + 1;
  }
  if (abs == s.absolute && dirs == s.dirs) return;

  curl_easy_setopt(s.curl, CURLOPT_UPLOAD, 0L);
  curl_easy_setopt(s.curl, CURLOPT_NOBODY, 1L);
  s.run(s.dir_url(abs, dirs), Step::ChangeDirectory, std::string(path));
  s.absolute = abs;
  s.dirs = std::move(dirs);
}

void FtpControl::upload(const std::string& local_file, std::string_view remote_name) {
  if (!session_) throw FtpError("Não há conexão com o servidor FTP.");
  Session& s = *session_;
  const std::string name(remote_name);
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
    throw FtpError(fmt::format("O nome de arquivo \"{}\" não é aceito pelo servidor FTP.", name));

  std::error_code ec;
  std::FILE* f = std::filesystem::is_regular_file(local_file, ec)
                     ? std::fopen(local_file.c_str(), "rb")
                     : nullptr;
  if (!f)
    throw FtpError(fmt::format("Não foi possível ler o arquivo \"{}\" para o envio.", local_file));
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);

  curl_easy_setopt(s.curl, CURLOPT_NOBODY, 0L);
  curl_easy_setopt(s.curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(s.curl, CURLOPT_READDATA, f);
  curl_easy_setopt(s.curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  try {
    s.run(s.dir_url(s.absolute, s.dirs) + s.escaped(name), Step::Upload, name);
  } catch (...) {
    curl_easy_setopt(s.curl, CURLOPT_READDATA, nullptr);
    std::fclose(f);
    throw;
  }
  curl_easy_setopt(s.curl, CURLOPT_READDATA, nullptr);
  std::fclose(f);
}

std::vector<std::string> FtpControl::list() {
  if (!session_) throw FtpError("Não há conexão com o servidor FTP.");
  Session& s = *session_;
  std::string text;
  curl_easy_setopt(s.curl, CURLOPT_UPLOAD, 0L);
  curl_easy_setopt(s.curl, CURLOPT_NOBODY, 0L);
  curl_easy_setopt(s.curl, CURLOPT_DIRLISTONLY, 0L);
  curl_easy_setopt(s.curl, CURLOPT_WRITEFUNCTION, append_to);
  curl_easy_setopt(s.curl, CURLOPT_WRITEDATA, &text);
  const auto restore = [&] {
    curl_easy_setopt(s.curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(s.curl, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(s.curl, CURLOPT_NOBODY, 1L);
  };
  try {
    s.run(s.dir_url(s.absolute, s.dirs), Step::List, current_directory());
  } catch (...) {
    restore();
    throw;
  }
  restore();
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

void FtpControl::download(std::string_view remote_name, const std::string& local_file) {
  if (!session_) throw FtpError("Não há conexão com o servidor FTP.");
  Session& s = *session_;
  const std::string name(remote_name);
  check_remote_name(name);
  std::FILE* f = std::fopen(local_file.c_str(), "wb");
  if (!f)
    throw FtpError(fmt::format("Não foi possível gravar o arquivo \"{}\" recebido do servidor FTP.",
                               local_file));
  curl_easy_setopt(s.curl, CURLOPT_UPLOAD, 0L);
  curl_easy_setopt(s.curl, CURLOPT_NOBODY, 0L);
  curl_easy_setopt(s.curl, CURLOPT_WRITEFUNCTION, write_to);
  curl_easy_setopt(s.curl, CURLOPT_WRITEDATA, f);
  std::exception_ptr failure;
  try {
    s.run(s.dir_url(s.absolute, s.dirs) + s.escaped(name), Step::Download, name);
  } catch (...) {
    failure = std::current_exception();
  }
  curl_easy_setopt(s.curl, CURLOPT_WRITEFUNCTION, discard);
  curl_easy_setopt(s.curl, CURLOPT_WRITEDATA, nullptr);
  curl_easy_setopt(s.curl, CURLOPT_NOBODY, 1L);
  const bool closed = std::fclose(f) == 0;
  if (failure || !closed) {
    std::error_code ec;
    std::filesystem::remove(local_file, ec);
    if (failure) std::rethrow_exception(failure);
    throw FtpError(fmt::format("Não foi possível gravar o arquivo \"{}\" recebido do servidor FTP.",
                               local_file));
  }
}

void FtpControl::remove(std::string_view remote_name) {
  if (!session_) throw FtpError("Não há conexão com o servidor FTP.");
  Session& s = *session_;
  const std::string name(remote_name);
  check_remote_name(name);
  curl_slist* commands = curl_slist_append(nullptr, ("DELE " + name).c_str());
  curl_easy_setopt(s.curl, CURLOPT_UPLOAD, 0L);
  curl_easy_setopt(s.curl, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(s.curl, CURLOPT_QUOTE, commands);
  try {
    s.run(s.dir_url(s.absolute, s.dirs), Step::Delete, name);
  } catch (...) {
    curl_easy_setopt(s.curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(commands);
    throw;
  }
  curl_easy_setopt(s.curl, CURLOPT_QUOTE, nullptr);
  curl_slist_free_all(commands);
}

void FtpControl::disconnect() noexcept { session_.reset(); }
