// Cls_Trevandolio: the session object of the running program. It holds what the session read
// at start-up and answers the questions every area asks of the session. So far: the allowed
// posting periods — the finance module's period (row "FINANCEIRO" of `Periodos_Permitidos`,
// read by Atualizar_Periodos and kept until read again) and the lock date of a bank account.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/session/clsDatabase.h"
#include "platform/vb/collection.h"
#include "platform/vb/datetime.h"

// The posting-period dialog (`frmPeriodo_Lancamento`), built by the area that owns the form
// and registered with Cls_Trevandolio::set_posting_period_dialog at start-up.
class PostingPeriodDialog {
 public:
  virtual ~PostingPeriodDialog() = default;
  // Chooses the module in the dialog's module list, by its caption ("Financeiro").
  virtual void select_module(std::string_view caption) = 0;
  // Shows the dialog modally; returns when it closes.
  virtual void show_modal() = 0;
  // Unloads the dialog's form.
  virtual void unload() = 0;
};

// Makes a freshly loaded dialog.
using PostingPeriodDialogFactory = std::function<std::unique_ptr<PostingPeriodDialog>()>;

// A persisted multi-choice picker as MakeWhere_PersistenciaCombo reads it: the column its
// choices filter and the keys chosen, in the order they were chosen.
class PersistenciaCombo {
 public:
  virtual ~PersistenciaCombo() = default;
  virtual std::string FieldPkey() const = 0;
  virtual std::vector<std::string> chosen_keys() const = 0;
};

// Where the connection list comes from when no "SETUP.VOQ" is there: the connector's answer,
// or nothing (no value) when it cannot be asked.
using ConnectorConnectionList = std::function<std::optional<std::string>()>;

class Cls_Trevandolio {
 public:
  // Reads the list of databases (Carregar_Conexoes) once, here.
  Cls_Trevandolio();
  // For callers that hand the list over themselves (the tests of other members).
  struct NoConnections {};
  explicit Cls_Trevandolio(NoConnections) {}

  // Module numbers of the posting periods.
  enum Modulo : int { kModuloFinanceiro = 0 };

  // True when `Modulo` is the finance module and `dData` (date and time) lies in its allowed
  // period, both bounds included; False for any other module.
  bool Eh_Periodo_Permitido(int Modulo, vb::DateTime dData) const;

  // True when `dData` falls after the lock day of the bank account (`Bank_Account`
  // `bacc_data_conciliacao`, closed up to 23:59:59 of that day); an account without a lock
  // day, or not found, lets every date pass. Read on the global connection.
  bool Eh_Periodo_Permitido_ContaCorrente(std::string_view sBacc_Pkey, vb::DateTime dData) const;

  // "Período Permitido: dd/MM/yyyy a dd/MM/yyyy" for the finance module; empty for any other.
  std::string Pegar_Texto_Periodo_Permitido(int Modulo) const;

  // Opens the posting-period dialog anew (with "Financeiro" chosen for the finance module),
  // modally, unloads it when it closes and reads the periods again, as the dialog may have
  // changed them. Does nothing when no dialog is registered.
  void Alterar_Periodo_Permitido(int Modulo);

  // Reads the allowed periods from `Periodos_Permitidos` on the global connection: the bounds
  // of the row whose `perpr_id` is "FINANCEIRO" (any letter case). Without that row the
  // finance period is empty (the zero date for both bounds), so no finance date is allowed.
  void Atualizar_Periodos();

  vb::DateTime Financeiro_Periodo_Inicial() const { return financeiro_inicio_; }
  vb::DateTime Financeiro_Periodo_Final() const { return financeiro_fim_; }

  // The dialog Alterar_Periodo_Permitido opens; an empty factory unregisters it.
  static void set_posting_period_dialog(PostingPeriodDialogFactory factory);

  // --- The session -------------------------------------------------------------------------

  // The configured databases (first element 1), in the order of the list; empty when nothing
  // could be read. Read once, when the object is created.
  const vb::CollectionOf<clsDatabase>& Databases() const { return databases_; }
  // The line number (1 = the first) of the first line with fewer than five fields, which the
  // reading skipped; 0 when every line was whole.
  int Linha_Invalida_Conexoes() const { return linha_invalida_; }

  // Fills Databases from "SETUP.VOQ" in the program's folder, else the user's own
  // (connection_list_file()), else the connector's answer; empty when none can be read.
  void Carregar_Conexoes();
  // The list as it is read from its text: one database a non-blank line, five fields split at
  // "|" (description, server, database, user, password; text past a fifth "|" stays part of
  // the password); a line with fewer fields is skipped and the first such line's number goes
  // to `linha_invalida` (else 0).
  static vb::CollectionOf<clsDatabase> Ler_Conexoes(std::string_view text,
                                                    int* linha_invalida = nullptr);
  // The file Carregar_Conexoes reads; empty when there is none.
  static std::string connection_list_file();
  // The connector's list, used when no file is there; an empty function unregisters it.
  static void set_connector_connection_list(ConnectorConnectionList source);

  // Opens the session row of the logged-in user (`VOQ_Sessao`: user, workstation, module
  // "VOQMAR", build, log-on start and last activity now) and returns its number.
  long long Iniciar_Sessao();
  // Stamps the last activity of the session row (Session().SessionId).
  void Atualizar_Sessao();
  // Closes the session row (last activity and log-on end at the server's time) and deletes
  // the session's staged order rows, whose errors are ignored; does nothing when the session
  // number is empty or not numeric.
  void Encerrar_Sessao();

  // For each picker with a choice, in order: FieldPkey " IN ('k1', 'k2') AND "; the keys are
  // quoted with their single quotes doubled. Empty when no picker holds a choice.
  std::string MakeWhere_PersistenciaCombo(std::span<const PersistenciaCombo* const> combos) const;

  // Queues a text message to a phone number (core::Enviar_SMS, which tells the rules).
  void Enviar_SMS(std::string& sNumero, std::string_view sMensagem) const;

 private:
  vb::CollectionOf<clsDatabase> databases_;
  int linha_invalida_ = 0;

  vb::DateTime financeiro_inicio_;
  vb::DateTime financeiro_fim_;
};

// The session object of the running program, created anew by each start; null before the
// first start and after the program closed the session.
Cls_Trevandolio* session_object();
void set_session_object(std::unique_ptr<Cls_Trevandolio> object);
