// frmEnviar: the transfer console, from which a user moves the rows of the configured tables
// between the sites' databases: the send run (export, upload to every FTP destination, then
// stamp), the receive run (download every package of each box, import them oldest first into
// the box's databases, delete each one imported), the local synchronisation (export and import
// straight between databases of this server), the listings of the FTP boxes, the connection
// test, and the saving of either list to a file.
//
// The runs work on connections of their own (catalog_switch.h): the session's connection, on
// which the other open forms work, stays on the session's database whatever a run meets. The
// toolbar and the retroactive menu stay disabled for the whole of a command, which lets the
// window repaint after every line, so that no second command starts inside the first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_box.h"
#include "platform/ui/menu.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/toolbar.h"
#include "shell/ftp/Cls_FTP.h"
#include "shell/ftp/ftp_control.h"
#include "shell/ftp/ftp_place_store.h"
#include "shell/transfer/ftp_listing.h"

namespace shell::transfer {

inline constexpr const char* kConsoleCaption = "Envio e Recebimento de Dados";
inline constexpr const char* kFtpConnectWarning = "Não foi possível conectar-se ao servidor FTP.";
inline constexpr const char* kSendDone =
    "Processo de envio concluído. Leia o histórico para certificar-se de que nenhum problema "
    "ocorreu.";
inline constexpr const char* kReceiveDone =
    "Todos os pacotes de dados disponíveis foram baixados e processados com sucesso!";
inline constexpr const char* kReceiveFailed =
    "Não foi possível receber os dados. Observe o LOG de recebimento para identificar o "
    "problema.";
inline constexpr const char* kReceiveErrors =
    "ATENÇÃO! Erros foram detectados durante a importação. Comunique ao responsável e envie o "
    "LOG para análise";
inline constexpr const char* kLocalErrors =
    "ATENÇÃO! Erros foram detectados durante a importação. Comunique ao responsável e envie o "
    "LOG de Erros para análise";
inline constexpr const char* kLocalQuestion = "Confirma sincronismo local?";
inline constexpr const char* kLocalDone = "Processo de sincronismo local concluído.";
inline constexpr const char* kDaysTitle = "Operação Retroativa";
inline constexpr const char* kDaysPrompt = "Informe o número de dias (Entre 1 e 350):";
inline constexpr const char* kDaysInvalid = "Número de dias inválido.";
inline constexpr const char* kDaysRange = "O número de dias precisa estar entre 1 e 350.";
inline constexpr const char* kLogSaved = "Log salvo com sucesso!";

// The retroactive days typed, or nullopt after the warning the answer deserved.
std::optional<int> days_from_answer(const std::string& answer);

}  // namespace shell::transfer

class frmEnviar : public ui::Form {
 public:
  frmEnviar();

  ui::Toolbar tbrTransf{this, "tbrTransf"};
  ui::Menu mnuRetroativo{this, "mnuRetroativo", "&Retroativo"};
  ui::Menu mnuEnviar_Retroativo{this, "mnuEnviar_Retroativo", "Enviar Retroativo", &mnuRetroativo};
  ui::Menu mnuSincronizar_Retroativo{this, "mnuSincronizar_Retroativo", "Sincronizar Retroativo",
                                     &mnuRetroativo};
  ui::Frame fraFTP{this, "fraFTP", "Resposta do Servidor FTP Remoto"};
  ui::CommandButton cmdSave_FTP{this, "cmdSave_FTP", "Salvar LOG"};
  ui::ListBox lstStatus_FTP{this, "lstStatus_FTP"};
  ui::Frame fraLocal{this, "fraLocal", "Resposta do Servidor Local"};
  ui::CommandButton cmdSave_Local{this, "cmdSave_Local", "Salvar LOG"};
  ui::ListBox lstStatus{this, "lstStatus"};
  ui::ProgressBar pgbProgress{this, "pgbProgress"};
  ui::CommonDialog dlgSave{this, "dlgSave"};

  // The folder packages are written to, downloaded into and read from ("Export" beside the
  // program unless changed), ending with "/".
  std::string work_folder;
  // The FTP component the console drives; its options (trusted certificates) may be set
  // before the first command.
  FtpControl voqFTP;

  void tbrTransf_ButtonClick(ui::ToolbarButton& button);
  void mnuEnviar_Retroativo_Click();
  void mnuSincronizar_Retroativo_Click();

  void Enviar_Dados(int days);
  void Receber_Dados();
  void Sincronizar_Local(int days);
  // The package of the folder with the earliest time stamp before the server's time plus a
  // day, or "".
  std::string Arquivo_Mais_Antigo(const std::string& folder);
  void Salvar_Log(ui::ListBox& list, const std::string& proposed_prefix);

  void Listar_Caixa_Entrada();
  void Listar_Caixa_Saida();
  void Testar_Conexao();
  void Adicionar_Resposta_FTP(const std::string& text);

 private:
  // Runs `command` with the toolbar and menu disabled, the error it raises reported.
  void run_command(const std::function<void()>& command);
  void status(const std::string& text);
  void blank_status();
  void give_place(Cls_FTP& ftp, const shell::FtpPlace& place);
  void listing_line(const std::string& line);
  void server_reply(const std::string& text);
  void progress(long long bytes);
  void list_boxes(const std::vector<shell::FtpPlace>& places, bool inbox);

  std::string kept_password_;
  std::optional<std::vector<shell::transfer::Cls_Files>> listing_;
};
