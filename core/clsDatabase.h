// clsDatabase: one database the workstation may sign in to, as one line of the connection list
// ("SETUP.VOQ": description|server|database|user|password) gives it.
#pragma once

#include <string>

#include "platform/db/connection.h"

class clsDatabase {
 public:
  std::string Nome;        // the description shown in the login's list
  std::string Servidor;    // "host", "host:port" or a socket folder
  std::string BancoDados;  // the database name on the server
  std::string Usuario;     // the server login
  std::string Senha;       // its password

  // The parameters a db::Connection opens this database with.
  db::ConnectionParams params() const { return {Servidor, BancoDados, Usuario, Senha}; }
};
