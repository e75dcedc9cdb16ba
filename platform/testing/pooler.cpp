/*
 * Runs a PgBouncer process as a child of the test. The constructor writes the user list and the
 * ini file, hands the folder to the server's account when there is one, forks, and polls the admin
 * console until it answers. From then on params() directs clients to the chosen port and show()
 * reads figures from the same console. The port and the process id are the state these steps
 * share, and the destructor uses the id to stop and reap the child.
 */
#include "platform/testing/pooler.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/db/cluster.h"

namespace voq::test {
namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "/usr/sbin/pgbouncer";

// A loopback port nobody listens on now.
int free_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves port 0, which makes the kernel pick a free port at bind; getsockname
  // then reads back which one.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("nenhuma porta livre para o pooler");
  }
  ::close(fd);
  return ntohs(a.sin_port);
}

// The timeout, in seconds, keeps one attempt from hanging on a pooler that accepts but does not
// answer.
std::string conninfo(int port, const std::string& database) {
  return fmt::format("host=127.0.0.1 port={} dbname={} user=voq connect_timeout=5", port, database);
}

}  // namespace

bool Pooler::available() { return fs::exists(kProgram); }

Pooler::Pooler(const fs::path& cluster_socket_dir, const fs::path& folder,
               const PoolerSettings& settings)
    : folder_(folder), port_(free_port()) {
  fs::create_directories(folder_);
  {
    // Trust mode asks for no password, but PgBouncer still wants the user listed here.
    std::ofstream users(folder_ / "users.txt", std::ios::trunc);
    users << "\"voq\" \"\"\n";
  }
  // What every server session of the pool is set to once: the limits and text forms the
  // program's own connections send at start-up when they reach the server directly.
  const std::string session_sets =
      "SET lock_timeout = 20000; SET idle_in_transaction_session_timeout = 900000;"
      " SET client_connection_check_interval = 10000; SET intervalstyle = postgres;"
      " SET bytea_output = hex; SET extra_float_digits = 1; SET lc_monetary = C;"
      " SET client_min_messages = warning";
  const std::string account = db::LocalCluster::server_account();
  {
    std::ofstream ini(folder_ / "pgbouncer.ini", std::ios::trunc);
    // connect_query stands in single quotes, so a quote inside session_sets would have to be
    // doubled. The pool size also caps max_db_connections, so a database gets no more server
    // sessions than that, whatever the number of users.
    ini << "[databases]\n"
        << fmt::format("* = host={} connect_query='{}'\n", cluster_socket_dir.string(),
                       session_sets)
        << "[pgbouncer]\n"
        << "listen_addr = 127.0.0.1\n"
        << fmt::format("listen_port = {}\n", port_) << "unix_socket_dir =\n"
        << "auth_type = trust\n"
        << fmt::format("auth_file = {}\n", (folder_ / "users.txt").string())
        << "admin_users = voq\nstats_users = voq\n"
        << fmt::format("pool_mode = {}\n", settings.pool_mode)
        << fmt::format("default_pool_size = {}\n", settings.pool_size)
        << fmt::format("max_client_conn = {}\n", settings.max_client_conn)
        << fmt::format("max_db_connections = {}\n", settings.pool_size)
        << fmt::format("logfile = {}\n", (folder_ / "pgbouncer.log").string())
        << "log_connections = 0\nlog_disconnections = 0\n";
    // PgBouncer refuses to run as root: it changes to the server's account.
    if (!account.empty()) ini << fmt::format("user = {}\n", account);
  }
  if (!account.empty()) {
    // After changing account PgBouncer must still read its files and write its log here. An
    // account unknown to the system leaves the ownership as it is.
    if (const passwd* pw = ::getpwnam(account.c_str())) {
      for (const auto& e : fs::recursive_directory_iterator(folder_))
        (void)::chown(e.path().c_str(), pw->pw_uid, pw->pw_gid);
      (void)::chown(folder_.c_str(), pw->pw_uid, pw->pw_gid);
    }
  }
  const std::string ini = (folder_ / "pgbouncer.ini").string();
  // Without the -d option PgBouncer stays in the foreground, so this id is the pooler's own and
  // can be signalled and waited for.
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork falhou");
  if (pid_ == 0) {
    ::execl(kProgram, kProgram, "-q", ini.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Ready once it answers its admin console.
  for (int tries = 0; tries < 100; ++tries) {
    PGconn* c = PQconnectdb(conninfo(port_, "pgbouncer").c_str());
    const bool ok = PQstatus(c) == CONNECTION_OK;
    PQfinish(c);
    if (ok) return;
    int status = 0;
    // WNOHANG gives 0 while the child runs and its id once it has ended, which includes a failed
    // exec (status 127).
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("o pgbouncer terminou ao iniciar; veja " +
                               (folder_ / "pgbouncer.log").string());
    }
    // When connections are refused at once, 100 tries 50 ms apart give the pooler about five
    // seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error("o pgbouncer não respondeu na porta " + std::to_string(port_));
}

Pooler::~Pooler() {
  if (pid_ > 0) {
    ::kill(pid_, SIGINT);  // safe shutdown: waits for the transactions under way
    // Blocks until the process has gone, so its port and log are no longer in use afterwards.
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

db::ConnectionParams Pooler::params(const std::string& database) const {
  db::ConnectionParams p{fmt::format("127.0.0.1:{}", port_), database, "voq", ""};
  p.pooled = true;
  return p;
}

// Returns a header line and then the rows, tab between columns: columns a and b with one row 1, 2
// give "a\tb\n1\t2\n". An unreachable console gives an empty string, and a refused command just a
// newline, as its result has no columns.
std::string Pooler::show(const std::string& what) const {
  PGconn* c = PQconnectdb(conninfo(port_, "pgbouncer").c_str());
  std::string out;
  if (PQstatus(c) == CONNECTION_OK) {
    PGresult* r = PQexec(c, ("SHOW " + what).c_str());
    for (int col = 0; col < PQnfields(r); ++col)
      out += (col ? "\t" : "") + std::string(PQfname(r, col));
    out += "\n";
    for (int row = 0; row < PQntuples(r); ++row) {
      for (int col = 0; col < PQnfields(r); ++col)
        out += (col ? "\t" : "") + std::string(PQgetvalue(r, row, col));
      out += "\n";
    }
    PQclear(r);
  }
  PQfinish(c);
  return out;
}

}  // namespace voq::test
