// The session members of Cls_Trevandolio: the list of databases and the session row.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/data/marn_generic_data.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/interop/mod_api.h"
#include "core/mail/email.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "platform/db/embedded_database.h"
#include "platform/vb/strings.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSetupFileName = "SETUP.VOQ";
constexpr const char* kModulo = "VOQMAR";

// The connector's list, registered for the session (a fresh session has none).
struct ConnectorSource {
  ConnectorConnectionList source;
};

ConnectorConnectionList& connector_source() { return Session().State<ConnectorSource>().source; }

// The session object of this session (a fresh session has none yet).
struct CurrentObject {
  std::unique_ptr<Cls_Trevandolio> object;
};

std::unique_ptr<Cls_Trevandolio>& current_object() {
  return Session().State<CurrentObject>().object;
}

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The session number when it is one, as the statements bind it.
std::optional<long long> session_number() {
  const std::string id = vb::Trim(Session().SessionId);
  if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoll(id);
}

}  // namespace

Cls_Trevandolio::Cls_Trevandolio() { Carregar_Conexoes(); }

namespace {

// The databases of the list's text and the numbers of the lines skipped for having fewer than
// five fields (a truncated file, a stray line): one bad line must not hide the others.
vb::CollectionOf<clsDatabase> read_list(std::string_view text, std::vector<int>& skipped) {
  vb::CollectionOf<clsDatabase> list;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (vb::Trim(line).empty()) continue;
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    while (fields.size() < 4) {
      const std::size_t bar = line.find('|', from);
      if (bar == std::string_view::npos) break;
      fields.push_back(line.substr(from, bar - from));
      from = bar + 1;
    }
    if (fields.size() < 4) {
      skipped.push_back(number);
      continue;
    }
    fields.push_back(line.substr(from));  // the password keeps any further "|"
    clsDatabase d;
    d.Nome = vb::Trim(fields[0]);
    d.Servidor = vb::Trim(fields[1]);
    d.BancoDados = vb::Trim(fields[2]);
    d.Usuario = vb::Trim(fields[3]);
    d.Senha = std::string(fields[4]);
    list.Add(std::move(d));
  }
  return list;
}

}  // namespace

vb::CollectionOf<clsDatabase> Cls_Trevandolio::Ler_Conexoes(std::string_view text,
                                                            int* linha_invalida) {
  std::vector<int> skipped;
  vb::CollectionOf<clsDatabase> list = read_list(text, skipped);
  if (linha_invalida) *linha_invalida = skipped.empty() ? 0 : skipped.front();
  return list;
}

std::string skipped_connection_lines_message(const std::vector<int>& numbers) {
  if (numbers.empty()) return {};
  if (numbers.size() == 1) {
    return "A linha " + std::to_string(numbers.front()) + " do arquivo " + kSetupFileName +
           " está incompleta e foi ignorada.";
  }
  std::string list;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) list += (i + 1 == numbers.size()) ? " e " : ", ";
    list += std::to_string(numbers[i]);
  }
  return "As linhas " + list + " do arquivo " + kSetupFileName +
         " estão incompletas e foram ignoradas.";
}

std::string Cls_Trevandolio::connection_list_file() {
  std::error_code ec;
  const fs::path beside = mod_API::program_folder() / kSetupFileName;
  if (fs::is_regular_file(beside, ec)) return beside.string();
  const fs::path own = db::user_setup_file();
  if (fs::is_regular_file(own, ec)) return own.string();
  return {};
}

void Cls_Trevandolio::set_connector_connection_list(ConnectorConnectionList source) {
  connector_source() = std::move(source);
}

void Cls_Trevandolio::Carregar_Conexoes() {
  databases_ = {};
  linha_invalida_ = 0;
  std::vector<int>& skipped = Session().State<SkippedConnectionLines>().numbers;
  skipped.clear();
  std::optional<std::string> text;
  const std::string file = connection_list_file();
  if (!file.empty()) {
    text = read_file(file);
  } else if (connector_source()) {
    try {
      text = connector_source()();
    } catch (const std::exception&) {
      text.reset();  // the login says there is no database to choose
    }
  }
  if (!text) return;
  databases_ = read_list(*text, skipped);
  if (!skipped.empty()) linha_invalida_ = skipped.front();
}

long long Cls_Trevandolio::Iniciar_Sessao() {
  const SessionContext& s = Session();
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "INSERT INTO VOQ_Sessao (sessa_cuse_fkey, sessa_logon_inicio, sessa_ultima_atividade, "
      "sessa_logon_fim, sessa_comp_name, sessa_modulo, sessa_build) "
      "VALUES ($1, GETDATE(), GETDATE(), NULL, $2, $3, $4) RETURNING sessa_id",
      {db::Value(s.UserKey), db::Value(s.Computer), db::Value(kModulo), db::Value(s.BuildText)});
  return rs.Fields("sessa_id").Value().as_integer();
}

void Cls_Trevandolio::Atualizar_Sessao() {
  const auto id = session_number();
  if (!id) return;
  Marn_Generic::ExecuteSQL(
      "UPDATE VOQ_Sessao SET sessa_ultima_atividade = GETDATE() "
      "WHERE sessa_id = $1",
      {db::Value(*id)}, nullptr, Marn_Generic::adExecuteNoRecords);
}

void Cls_Trevandolio::Encerrar_Sessao() {
  const auto id = session_number();
  if (!id) return;
  Marn_Generic::ExecuteSQL(
      "UPDATE VOQ_Sessao SET sessa_ultima_atividade = GETDATE(), "
      "sessa_logon_fim = GETDATE() WHERE sessa_id = $1",
      {db::Value(*id)}, nullptr, Marn_Generic::adExecuteNoRecords);
  // The staged orders of the session go with it; their tables may not be installed.
  db::Connection& c = Session().Connection();
  const db::Value params[] = {db::Value(*id)};
  c.execute_ignoring_error("DELETE FROM Interceptacao_Fluxo_Sell_Order WHERE iflx_sessa_id = $1",
                           params);
  c.execute_ignoring_error(
      "DELETE FROM Interceptacao_Fluxo_Sell_Order_Iten WHERE iflx_sessa_id = $1", params);
}

std::string Cls_Trevandolio::MakeWhere_PersistenciaCombo(
    std::span<const PersistenciaCombo* const> combos) const {
  std::string where;
  for (const PersistenciaCombo* combo : combos) {
    if (!combo) continue;
    const std::vector<std::string> keys = combo->chosen_keys();
    if (keys.empty()) continue;
    where += combo->FieldPkey() + " IN (";
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i) where += ", ";
      where += "'" + mod_General_Trevandolio::SqlQuote(keys[i]) + "'";
    }
    where += ") AND ";
  }
  return where;
}

Cls_Trevandolio* session_object() { return current_object().get(); }

void set_session_object(std::unique_ptr<Cls_Trevandolio> object) {
  current_object() = std::move(object);
}

void Cls_Trevandolio::Enviar_SMS(std::string& sNumero, std::string_view sMensagem) const {
  core::Enviar_SMS(sNumero, sMensagem);
}
