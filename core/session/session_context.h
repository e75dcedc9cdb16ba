// SessionContext: the values of the signed-in session that every area reads, set at start-up
// and login (company, branch, user, workstation, database, customisation id, session id...),
// and the global connection: the one database connection of the running program, on which
// every statement runs and so one transaction at a time. There is one per process, reached
// through Session(); tests set their own connection and values into it.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/db/connection.h"

struct SessionContext {
  // Keys of registers are composed from these: company + code, company + site + code.
  std::string CompanyCode = "01";  // the enterprise, always "01"
  std::string SiteCode = "001";    // the register site code used inside composed keys
  std::string BranchCode = "001";  // the branch (site) the user works in, chosen at login
  std::string BranchState;         // `site_stat` of that branch, trimmed
  std::string BranchWarehouseKey;  // the branch's default warehouse

  std::string UserKey;  // `cuse_pkey` of `VOQ_User`
  // The password as accepted at login (in the form VoqCripto::comparable keeps it); the
  // database switch logs in again with it. Kept in memory only, never written or shown.
  std::string UserPassword;
  std::string SystemUserKey = "0000000000";  // the internal user, owner of what the system records
  std::string UserLogin;                     // the login name typed, upper-cased
  std::string UserName;                      // shown in captions and memos
  std::string EmployeeKey;  // `cuse_empl_fkey`, trimmed; also the user's seller key
  std::string CashierKey;   // the cash desk bound to the user at login
  std::string SellerKey;
  bool CanSwitchBranch = false;  // `cuse_alternar_filial`

  std::string Computer;         // the workstation: the computer's name or "/PCNAME:[" name "]"
  std::string Server;           // the database server chosen at login
  std::string Database;         // the database name as chosen at login
  std::string CustomizationId;  // `ente_id_customizacao` of company "01", trimmed, upper-cased
  std::string SessionId;        // `sessa_id` of the session's `VOQ_Sessao` row, as text
  long ServerProcessId = 0;     // the server process of the global connection

  std::string BuildText;  // the version text shown in the main window's caption
  bool Silent = false;    // an unattended batch or connector mode runs: nothing asks the user
  bool SimplesNacional = false;        // the branch's `site_icms_simples`
  bool SerialNumberStockMode = false;  // setting "ESTOQUE_MODO_NUM_SERIE" is "1"
  bool TransactionTrace = false;       // setting "ERP_TRACELOG_TRANSACTION" is "1"
  bool StatementTrace = false;         // setting "ERP_TRACELOG_TSQL" is "1"
  std::string ConnectionString;        // of the global connection, as the login built it
  long HighlightColor = 14737632;      // editable grid cells (224, 224, 224)

  // The database name upper-cased, as installation-specific behaviour compares it.
  std::string DatabaseUpper() const;

  // The global connection; raises std::logic_error when none is open.
  db::Connection& Connection() const;
  bool has_connection() const { return connection_ != nullptr; }
  void set_connection(std::unique_ptr<db::Connection> c) { connection_ = std::move(c); }
  std::unique_ptr<db::Connection> release_connection() { return std::move(connection_); }

  // The last statement run, for the error log.
  std::string LastStatement;

  // The session's own state that would otherwise sit in function statics (caches, registered
  // factories, hooks, shared dialogs): one T per session, value-initialised on first use. A
  // fresh SessionContext, as test fixtures assign, starts with none, so no state leaks between
  // tests. What outlives a session (the desktop, the main window, the printers) lives in the
  // application context instead.
  template <class T>
  T& State() {
    std::shared_ptr<void>& slot = states_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  std::unique_ptr<db::Connection> connection_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

// The session of this process.
SessionContext& Session();
