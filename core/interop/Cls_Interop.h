// Cls_Interop: the exchange with the companion programs of the suite through the message table
// `VOQ_Interop_Messages`. The system writes a REQUEST row, starts the program with the message
// id on its command line, waits for it to end and reads the RESPONSE row the program wrote.
//
// The program is started from an argument list (never through a shell):
//   <program> /server:<server> /db:<database> /user:<login> /voquser:<user key>
//             /sessa_id:<session id> /msgid:<message id>
// and the database password reaches it in its environment, as VOQ_DB_PASSWORD, so that it
// never shows in the list of running programs.
//
// A request is never left unanswered in the table: when the program ends without writing a
// response (it died, could not start, or simply did not answer), the REQUEST row is marked
// `itms_sucess` 0, `itms_returned_name` "SEM_RESPOSTA", with the reason in
// `itms_returned_value`, and the caller gets that reason as its error text.
//
// The other side of the exchange lives here too: answer_connector_message answers one message
// that a companion program sent to this program (its connector mode), through the handlers the
// areas register for their subjects.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Cls_Interop {
 public:
  // The companion programs.
  enum Module : int {
    kModuloNFe = 1,       // the NF-e module, whose path is the setting "NFE_MODULE"
    kModuloConector = 2,  // the connector program "VOQCONECTOR.EXE"
  };

  // Where the connector is looked for: "ZIROK/VOQCONECTOR.EXE" in the folder above this
  // folder, else "VOQCONECTOR.EXE" in it. Defaults to the running program's folder.
  void set_program_folder(std::filesystem::path folder) { program_folder_ = std::move(folder); }
  // The folder every instance without its own takes instead of the running program's folder
  // (empty: back to it); a test stands up an installation's folder with it.
  static void set_default_program_folder(std::filesystem::path folder);

  // Sends one request and waits for the program to end (with `bWait` a blocking wait; without,
  // it polls while the windows keep painting, then pauses 3,000 ms more). True when the
  // RESPONSE row of the message has `itms_sucess` set; otherwise false with `sRet_MsgError`
  // the trimmed returned value of the response, or the reason when there was none.
  // `sRet_MsgID` receives the new message id. A missing program file shows "Falha na
  // Comunicação!" and gives false with the error text untouched; any other module gives false
  // at once. The main window's reminder timer `tmrCRM` is off for the whole call. Errors of the
  // database reach the caller.
  bool Send_Message(int eModule, std::string_view sMessage, std::string& sRet_MsgID,
                    std::string_view sParameter_Name, std::string_view sParameter_Value,
                    std::string& sRet_MsgError, std::string_view sFilial, bool bWait = true);

  // The trimmed `itms_returned_value` of the RESPONSE row of the message; empty when none.
  std::string Get_Simple_Response(std::string_view sMsgID) const;

  // The program file of a module (empty for an unknown module or an empty setting).
  std::filesystem::path ModulePath(int eModule) const;

  // The program that answers `subject`: for the NF-e module, the one "NFE_MODULE" names when
  // it runs here; else the NF-e module program installed with this program ("voqmarn-nfe" in
  // its folder) for the NF-e subjects, whichever module the caller names, and for the NF-e
  // module when "NFE_MODULE" is empty; otherwise ModulePath.
  std::filesystem::path ProgramFor(int eModule, std::string_view subject) const;
  // True when the program answering `subject` is the NF-e module installed with this program,
  // which ends only once the authority answered: its return files are there when the request
  // returns, with no time to wait for a transmitter.
  bool AnswersBeforeReturning(int eModule, std::string_view subject) const;

  // True when the NF-e module of this installation is ours: "voqmarn-nfe" is installed with
  // this program and "NFE_MODULE" names no other module. Its work that needs the program's own
  // report runtime (the DANFE NFC-e) is then done by this program instead of a request.
  bool NfeModuleIsOurs() const;

 private:
  std::filesystem::path program_folder() const;
  // "voqmarn-nfe" in the program's folder when it is there and may be run; else empty.
  std::filesystem::path installed_nfe_module() const;

  std::filesystem::path program_folder_;
};

namespace core {

// One message a companion program sent to this program, as its REQUEST row holds it.
struct ConnectorRequest {
  std::string msg_id;
  std::string subject;
  std::string sended_name;
  std::string sended_value;
  std::string site;
  std::string user_key;
  // Whether a document opened for the request may be changed (the entry's choice).
  bool editable = true;
};

// What this program answers: the RESPONSE row's `itms_sucess`, `itms_returned_name` and
// `itms_returned_value`.
struct ConnectorAnswer {
  bool success = false;
  std::string name;
  std::string value;

  static ConnectorAnswer ok(std::string name, std::string value) {
    return {true, std::move(name), std::move(value)};
  }
  // "ERRO" with the reason.
  static ConnectorAnswer error(std::string reason) { return {false, "ERRO", std::move(reason)}; }
};

using ConnectorHandler = std::function<ConnectorAnswer(const ConnectorRequest&)>;

// The handler of a subject, registered at start-up by the area that answers it; an empty
// handler removes the registration. A handler that raises answers "ERRO" with its text.
void register_connector_handler(std::string_view subject, ConnectorHandler handler);

// The connector mode: reads the REQUEST row of `msg_id` on the global connection, runs the
// handler of its subject and writes the RESPONSE row (committed at once), which it returns.
// An unknown message id or a subject nobody answers is answered "ERRO" with the reason, so
// the program waiting for the answer always gets one.
ConnectorAnswer answer_connector_message(std::string_view msg_id, bool editable = true);

// The budget entry form that the budget subjects ("QUENDA_SEBU_NEW", "QUENDA_SEBU_DETALHES")
// open, built by the sales area and registered with register_quenda_budget_form.
class QuendaBudgetForm {
 public:
  virtual ~QuendaBudgetForm() = default;
  virtual void set_TipoDocumento(int tipo) = 0;
  virtual void set_Updatable(bool updatable) = 0;
  virtual void Load() = 0;
  virtual void set_CurrentKey(const std::string& key) = 0;
  virtual std::string CurrentKey() const = 0;
  virtual void set_StatusOrcamento(int status) = 0;
  virtual void VoqNew() = 0;
  virtual void VoqLoad(const std::string& key) = 0;
  virtual void ShowModal() = 0;
  virtual bool HeaderChange() const = 0;
  virtual void Unload() = 0;
};
using QuendaBudgetFormFactory = std::function<std::unique_ptr<QuendaBudgetForm>()>;
// An empty factory removes the registration; the budget subjects then answer "ERRO".
void register_quenda_budget_form(QuendaBudgetFormFactory factory);

}  // namespace core
