// clsDatabase: one database the workstation may sign in to, as one line of the connection list
// ("SETUP.VOQ": description|server|database|user|password) gives it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

class clsDatabase {
 public:
  std::string Nome;  // the description shown in the login's list
  // "host", "host:port" or a socket folder; "pooler:" before it when the database is reached
  // through a connection pooler in transaction mode (PgBouncer), as db::ConnectionParams says.
  std::string Servidor;
  std::string BancoDados;  // the database name on the server
  std::string Usuario;     // the server login
  std::string Senha;       // its password

  // The parameters a db::Connection opens this database with.
  db::ConnectionParams params() const {
    db::ConnectionParams p{Servidor, BancoDados, Usuario, Senha};
    constexpr std::string_view kPooler = "pooler:";
    if (p.server.size() > kPooler.size()) {
      std::string head = p.server.substr(0, kPooler.size());
      for (char& c : head) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      if (head == kPooler) {
        p.server.erase(0, kPooler.size());
        p.pooled = true;
      }
    }
    return p;
  }
};

// The lines of the connection list that its last reading skipped for having fewer than five
// fields, numbered from 1; a session value, so that the start can name them to the user.
struct SkippedConnectionLines {
  std::vector<int> numbers;
};

// "A linha 2 do arquivo SETUP.VOQ está incompleta e foi ignorada.", or for several lines
// "As linhas 2 e 5 do arquivo SETUP.VOQ estão incompletas e foram ignoradas."; empty for none.
std::string skipped_connection_lines_message(const std::vector<int>& numbers);
