#include "shell/commands/registers_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/interop/mod_api.h"
#include "core/session/session_context.h"
#include "core/session/session_pass.h"
#include "platform/vb/application_context.h"

namespace shell {

namespace {

struct RegistersCommand {
  const char* command;
  const char* table;
};

constexpr RegistersCommand kRegisters[] = {
    {"CALL_Cadastro_Cargos", "cargos"},     {"CALL_Cadastro_Deptos", "departamentos"},
    {"CALL_Cadastro_F1", "familias1"},      {"CALL_Cadastro_F2", "familias2"},
    {"CALL_Cadastro_F3", "familias3"},      {"CALL_Cadastro_Fabricante", "fabricantes"},
    {"CALL_Cadastro_Unidades", "unidades"}, {"CALL_Cadastro_Tipo_Produto", "tipos_produto"},
    {"CALL_Cadastro_Regioes", "regioes"},   {"CALL_Cadastro_Ramos", "ramos"},
};

constexpr const char* kProgram = "cadastros_sim";

bool runnable(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

// One registers window this program started. A thread of its own waits for it and collects
// it the moment it ends, so that a closed window never lingers as a zombie process while this
// program runs; a window still open when this program ends is ended with it. The thread only
// collects under the lock after seeing the end, so a signal sent under the lock always reaches
// this window's own process group, never one that took its number after it.
class RegistersWindow {
 public:
  explicit RegistersWindow(std::unique_ptr<mod_API::ChildProcess> child)
      : child_(std::move(child)), collector_([this] { collect(); }) {}
  RegistersWindow(const RegistersWindow&) = delete;
  RegistersWindow& operator=(const RegistersWindow&) = delete;
  ~RegistersWindow() {
    if (!signal_unless_ended(SIGTERM)) {
      std::unique_lock lock(mutex_);
      if (!ended_changed_.wait_for(lock, kGrace, [this] { return ended_; })) {
        lock.unlock();
        signal_unless_ended(SIGKILL);
      }
    }
    collector_.join();
  }

  bool ended() {
    std::lock_guard lock(mutex_);
    return ended_;
  }

 private:
  static constexpr std::chrono::seconds kGrace{2};

  void collect() {
    siginfo_t info{};
    int r;
    do {
      r = ::waitid(P_PID, static_cast<id_t>(child_->pid()), &info, WEXITED | WNOWAIT);
    } while (r < 0 && errno == EINTR);
    std::lock_guard lock(mutex_);
    child_->wait_blocking(std::chrono::milliseconds(0));
    ended_ = true;
    ended_changed_.notify_all();
  }
  // Sends `signal` to the window's process group; true when it had already ended.
  bool signal_unless_ended(int signal) {
    std::lock_guard lock(mutex_);
    if (ended_) return true;
    ::kill(-child_->pid(), signal);
    ::kill(child_->pid(), signal);
    return false;
  }

  std::unique_ptr<mod_API::ChildProcess> child_;
  std::mutex mutex_;
  std::condition_variable ended_changed_;
  bool ended_ = false;
  std::thread collector_;
};

// The registers windows this program started; those that ended are forgotten at each start.
struct RegistersWindows {
  std::vector<std::unique_ptr<RegistersWindow>> running;
  void forget_ended() {
    std::erase_if(running, [](const auto& w) { return w->ended(); });
  }
};

}  // namespace

const char* registers_table_of(std::string_view command) {
  for (const RegistersCommand& r : kRegisters)
    if (command == r.command) return r.table;
  return nullptr;
}

std::optional<std::filesystem::path> find_registers_program(const std::filesystem::path& folder) {
  for (const std::filesystem::path& candidate :
       {folder / kProgram, folder.parent_path() / "tools" / kProgram / kProgram}) {
    if (runnable(candidate)) return candidate;
  }
  return std::nullopt;
}

namespace {

bool start_beside(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  mod_API::ChildProcess::Options options;
  options.environment = env;
  try {
    auto window =
        std::make_unique<RegistersWindow>(std::make_unique<mod_API::ChildProcess>(argv, options));
    RegistersWindows& windows = Application().State<RegistersWindows>();
    windows.forget_ended();
    windows.running.push_back(std::move(window));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

struct RegistersProgramState {
  RegistersProgram program{[] { return find_registers_program(mod_API::program_folder()); },
                           start_beside};
};

}  // namespace

RegistersProgram& registers_program() { return Session().State<RegistersProgramState>().program; }

bool open_registers_program(const std::string& table) {
  const RegistersProgram& registers = registers_program();
  const std::optional<std::filesystem::path> program = registers.find();
  if (!program) return false;
  SessionContext& session = Session();
  db::Connection& conn = session.Connection();
  const std::string pass = core::issue_session_pass(conn, session.UserKey);
  const std::vector<std::string> env = {
      std::string(core::kSessionPassVariable) + "=" + pass,
      std::string(core::kSessionDatabaseVariable) + "=" + session.Database};
  if (registers.start({program->string(), table}, env)) return true;
  (void)core::redeem_session_pass(conn, pass);  // not left good for anyone else
  return false;
}

}  // namespace shell
