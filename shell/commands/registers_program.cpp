#include "shell/commands/registers_program.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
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

// The registers windows this program started, kept so that each is collected once it ends.
struct RegistersWindows {
  std::vector<std::unique_ptr<mod_API::ChildProcess>> running;
  void forget_ended() {
    std::erase_if(running,
                  [](const auto& p) { return p->wait_blocking(std::chrono::milliseconds(1)); });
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
    auto child = std::make_unique<mod_API::ChildProcess>(argv, options);
    RegistersWindows& windows = Application().State<RegistersWindows>();
    windows.forget_ended();
    windows.running.push_back(std::move(child));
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
