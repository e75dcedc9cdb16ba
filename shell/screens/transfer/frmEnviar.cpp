// The console's window, its commands, the FTP listings and test, the component's reports and
// the saving of the logs. The three runs are in frmEnviar_runs.cpp.
#include "shell/screens/transfer/frmEnviar.h"

#include <cmath>
#include <exception>
#include <fstream>

#include "core/clock/marn_generic_server_date.h"
#include "core/interop/mod_api.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "shell/screens/transfer/transfer_controls.h"
#include "shell/transfer/catalog_switch.h"
#include "shell/transfer/transfer_config.h"

namespace shell::transfer {

// Builds the console window and turns its clicks into commands that run one at a time. A toolbar
// or menu click goes through run_command, which locks the controls, runs the command and reports
// an exception. The listings and the connection test load each FTP place into a Cls_FTP with
// give_place, which has to happen before Connect, and drive the shared voqFTP. Its callbacks bring
// server replies to lstStatus_FTP and byte counts to the bar, while the console's own steps go to
// lstStatus. The retroactive commands first turn the typed answer into whole days from 1 to 350,
// or stop after a warning.
std::optional<int> days_from_answer(const std::string& answer) {
  double value = 0;
  try {
    if (vb::Trim(answer).empty()) throw std::invalid_argument("empty");
    value = vb::Variant(answer).to_double();
  } catch (const std::exception&) {
    ui::MsgBox(kDaysInvalid, ui::vbExclamation, Voq_Proc::kMessageTitle);
    return std::nullopt;
  }
  const double rounded = std::nearbyint(value);  // halves to the even neighbour
  // Written as a negation so that NaN is refused too, and tested before the cast so the int always
  // fits. An answer of 0.5 rounds to 0 and is refused; 350.5 rounds to 350 and passes.
  if (!(rounded >= 1 && rounded <= 350)) {
    ui::MsgBox(kDaysRange, ui::vbExclamation, Voq_Proc::kMessageTitle);
    return std::nullopt;
  }
  return static_cast<int>(rounded);
}

}  // namespace shell::transfer

using namespace shell::transfer;

frmEnviar::frmEnviar() : ui::Form("frmEnviar") {
  SetCaption(kConsoleCaption);
  // The closing slash is needed because file paths are made by plain concatenation, as in
  // work_folder + entry.Nome.
  work_folder = (mod_API::program_folder() / "Export").string() + "/";
  struct Button {
    const char* key;
    const char* caption;
    int style;
  };
  // tbrTransf_ButtonClick compares these keys as text, so a key changed here must be changed there
  // as well; an unmatched one only clears the lists.
  const Button buttons[] = {
      {"Caixa_Entrada", "Caixa de Entrada", ui::tbrDefault},
      {"Caixa_Saida", "Caixa de Saída", ui::tbrDefault},
      {"Sep1", "", ui::tbrSeparator},
      {"Receber", "Receber Dados", ui::tbrDefault},
      {"Enviar", "Enviar Dados", ui::tbrDefault},
      {"Sinc_Local", "Sincronizar Local", ui::tbrDefault},
      {"Sep2", "", ui::tbrSeparator},
      {"Testar", "Testar Conexão", ui::tbrDefault},
      {"Sep3", "", ui::tbrSeparator},
      {"Sair", "Sair", ui::tbrDefault},
  };
  for (const Button& b : buttons) tbrTransf.AddButton(-1, b.key, b.caption, b.style);

  ui::Placement(*this).wide(tbrTransf).wide(fraFTP).wide(fraLocal).wide(pgbProgress);
  ui::Placement(fraFTP).buttons({cmdSave_FTP}).wide(lstStatus_FTP);
  ui::Placement(fraLocal).buttons({cmdSave_Local}).wide(lstStatus);

  tbrTransf.ButtonClick = [this](ui::ToolbarButton& b) { tbrTransf_ButtonClick(b); };
  mnuEnviar_Retroativo.Click = [this] { mnuEnviar_Retroativo_Click(); };
  mnuSincronizar_Retroativo.Click = [this] { mnuSincronizar_Retroativo_Click(); };
  // The two prefixes keep the proposed names apart when both lists are saved within the same
  // minute.
  cmdSave_FTP.Click = [this] { Salvar_Log(lstStatus_FTP, "TRANSFER_LOG_FTP_"); };
  cmdSave_Local.Click = [this] { Salvar_Log(lstStatus, "TRANSFER_LOG_LOCAL_"); };
  voqFTP.on_reply = [this](const std::string& text) { server_reply(text); };
  voqFTP.on_progress = [this](long long bytes) { progress(bytes); };
}

// A return inside a command leaves only its lambda, so a refused prompt still reaches the lines
// that reset the bar and enable the controls again.
void frmEnviar::run_command(const std::function<void()>& command) {
  tbrTransf.SetEnabled(false);
  mnuRetroativo.SetEnabled(false);
  try {
    command();
  } catch (const ui::EndProgram&) {
    // Caught ahead of the general handler so that the end of the program travels on instead of
    // being reported as an error.
    throw;
  } catch (const std::exception& e) {
    // The run's own connections are closed by now; the session's was never touched.
    ui::Screen::SetMousePointer(ui::vbDefault);
    // Written to the list as well as the message box, so the error is part of a log saved later.
    status(" - ERRO: " + std::string(e.what()));
    ui::MsgBox(e.what(), ui::vbCritical, Voq_Proc::kMessageTitle);
  }
  pgbProgress.SetValue(0);
  tbrTransf.SetEnabled(true);
  mnuRetroativo.SetEnabled(true);
}

void frmEnviar::tbrTransf_ButtonClick(ui::ToolbarButton& button) {
  const std::string key = button.Key();
  // Closing stays outside run_command, which would go on to use the form's controls after Unload.
  if (key == "Sair") {
    Unload();
    return;
  }
  run_command([&] {
    lstStatus.Clear();
    lstStatus_FTP.Clear();
    pgbProgress.SetValue(0);
    if (key == "Caixa_Entrada") {
      Listar_Caixa_Entrada();
    } else if (key == "Caixa_Saida") {
      Listar_Caixa_Saida();
    } else if (key == "Receber") {
      Receber_Dados();
    } else if (key == "Enviar") {
      // The local run comes first because it clears both lists; in the other order it would wipe
      // the lines of the send run.
      Sincronizar_Local(2);
      Enviar_Dados(2);
    } else if (key == "Sinc_Local") {
      if (ui::MsgBox(kLocalQuestion, ui::vbYesNo + ui::vbQuestion, Voq_Proc::kMessageTitle) ==
          ui::vbYes) {
        Sincronizar_Local(0);
        ui::MsgBox(kLocalDone, ui::vbInformation, Voq_Proc::kMessageTitle);
      }
    } else if (key == "Testar") {
      Testar_Conexao();
    }
  });
}

// The questions are asked inside run_command, so the toolbar is already disabled while they are
// open. Neither this handler nor Enviar_Dados clears the lists, so the new lines follow those of
// the previous command.
void frmEnviar::mnuEnviar_Retroativo_Click() {
  run_command([&] {
    const auto days = days_from_answer(ui::InputBox(kDaysPrompt, kDaysTitle));
    // days_from_answer has already shown its warning, so nothing more is said here.
    if (!days) return;
    if (ui::MsgBox("Confirma envio retroativo?", ui::vbYesNo + ui::vbQuestion,
                   Voq_Proc::kMessageTitle) == ui::vbYes)
      Enviar_Dados(*days);
  });
}

void frmEnviar::mnuSincronizar_Retroativo_Click() {
  run_command([&] {
    const auto days = days_from_answer(ui::InputBox(kDaysPrompt, kDaysTitle));
    if (!days) return;
    if (ui::MsgBox("Confirma sincronismo local retroativo?", ui::vbYesNo + ui::vbQuestion,
                   Voq_Proc::kMessageTitle) == ui::vbYes)
      Sincronizar_Local(*days);
  });
}

void frmEnviar::status(const std::string& text) { Adicionar_Status(lstStatus, text); }
void frmEnviar::blank_status() { add_plain_status(lstStatus, ""); }

void frmEnviar::Adicionar_Resposta_FTP(const std::string& text) {
  lstStatus_FTP.AddItem(text);
  // Selecting the newest line also makes it the list's Text(), which server_reply reads to
  // recognise a repeat.
  lstStatus_FTP.SetListIndex(lstStatus_FTP.NewIndex());
  ui::DoEvents();
}

// Folders are left to the caller, which knows the direction. The kept password is replaced with
// each place, so masked_reply works with the one now in use.
void frmEnviar::give_place(Cls_FTP& ftp, const shell::FtpPlace& place) {
  ftp.FTP_Address(place.address);
  ftp.FTP_User(place.user);
  ftp.FTP_Pass(place.password);
  kept_password_ = place.password;
}

void frmEnviar::listing_line(const std::string& line) {
  const ListingLine read = read_listing_line(line);
  if (read.shown) add_plain_status(lstStatus, *read.shown);
  // Files are collected only while listing_ holds a list; otherwise the line is at most shown.
  if (read.file && listing_) listing_->push_back(*read.file);
}

void frmEnviar::server_reply(const std::string& text) {
  const std::string reply = masked_reply(text, kept_password_);
  // Repeated "OnSend" replies collapse into one line: three in a row add one item, and another
  // reply between them lets a second appear.
  if (reply == "OnSend" && lstStatus_FTP.Text() == "OnSend") return;
  Adicionar_Resposta_FTP(reply);
}

void frmEnviar::progress(long long bytes) {
  // A count above the bar's maximum is ignored: with a maximum of 1000, a report of 1200 leaves
  // the bar where it was.
  if (pgbProgress.Max() >= static_cast<double>(bytes))
    pgbProgress.SetValue(static_cast<double>(bytes));
}

// A failed connection ends the whole listing, while a folder that cannot be entered is only logged
// and the next place follows.
void frmEnviar::list_boxes(const std::vector<shell::FtpPlace>& places, bool inbox) {
  for (const shell::FtpPlace& p : places) {
    Cls_FTP ftp;
    give_place(ftp, p);
    if (inbox)
      ftp.FTP_Folder_In(p.folder);
    else
      ftp.FTP_Folder_Out(p.folder);
    status(" - Conectando-se em: " + p.address);
    if (!ftp.Connect(voqFTP)) {
      Adicionar_Resposta_FTP(ftp.last_error());
      status(" - Não conseguiu conectar...");
      ui::MsgBox(kFtpConnectWarning, ui::vbExclamation, Voq_Proc::kMessageTitle);
      return;
    }
    status((inbox ? " - Arquivos na Caixa de Entrada: " : " - Arquivos na Caixa de Saída: ") +
           p.folder);
    if (ftp.ChDir_Ftp(voqFTP, p.folder)) {
      listing_.emplace();
      blank_status();
      // Caught here so that a listing that breaks off still reaches the Disconnect below.
      try {
        for (const std::string& line : voqFTP.list()) listing_line(line);
      } catch (const FtpError& e) {
        Adicionar_Resposta_FTP(e.what());
      }
      blank_status();
    } else {
      Adicionar_Resposta_FTP(ftp.last_error());
    }
    status(" - Desconectando do servidor FTP...");
    ftp.Disconnect(voqFTP);
  }
}

void frmEnviar::Listar_Caixa_Entrada() {
  lstStatus.Clear();
  lstStatus_FTP.Clear();
  std::vector<shell::FtpPlace> places;
  for (ReceiveBox& b : receive_boxes(Session().Connection())) places.push_back(std::move(b.place));
  list_boxes(places, true);
}

void frmEnviar::Listar_Caixa_Saida() {
  lstStatus.Clear();
  lstStatus_FTP.Clear();
  list_boxes(outbox_places(Session().Connection()), false);
}

// Unlike list_boxes, this goes on to the next place after a failed connection, so one command
// tests them all. The success line needs both the connection and the folder.
void frmEnviar::Testar_Conexao() {
  lstStatus.Clear();
  lstStatus_FTP.Clear();
  for (const shell::FtpPlace& p : all_places(Session().Connection())) {
    Cls_FTP ftp;
    give_place(ftp, p);
    status(" - Conectando-se ao servidor FTP (" + p.address + ")...");
    if (ftp.Connect(voqFTP)) {
      status(" - Entrando na pasta (" + p.folder + "')...");
      const bool entered = ftp.ChDir_Ftp(voqFTP, p.folder);
      if (!entered) Adicionar_Resposta_FTP(ftp.last_error());
      status(" - Desconectando do servidor FTP...");
      ftp.Disconnect(voqFTP);
      if (entered) status(" - Teste de conexão concluído sem erros.");
    } else {
      Adicionar_Resposta_FTP(ftp.last_error());
      status(" - Não foi possível conectar...");
      ftp.Disconnect(voqFTP);
      ui::MsgBox(kFtpConnectWarning, ui::vbExclamation, Voq_Proc::kMessageTitle);
    }
  }
}

void frmEnviar::Salvar_Log(ui::ListBox& list, const std::string& proposed_prefix) {
  dlgSave.SetDialogTitle("Salvar LOG de transferência");
  dlgSave.SetFilter("Arquivos de Log (*.LOG)|*.LOG");
  dlgSave.SetInitDir(mod_API::program_folder().string());
  // In this format "nn" stands for the minutes, as "mm" is already the month.
  dlgSave.SetFileName(proposed_prefix + vb::Format(vb::Variant(vb::Now()), "yyyymmdd_hhnn") +
                      ".LOG");
  // With this off, a cancelled dialog comes back as false from ShowSave instead of as an error.
  dlgSave.SetCancelError(false);
  if (!dlgSave.ShowSave()) return;
  std::ofstream out(dlgSave.FileName(), std::ios::binary | std::ios::trunc);
  for (int i = 0; i < list.ListCount() && out; ++i) out << list.List(i) << "\r\n";
  // Closed before the test because buffered text may fail to be written only at this point.
  out.close();
  if (!out) return;  // a file that could not be written ends it without a message
  ui::MsgBox(kLogSaved, ui::vbInformation, Voq_Proc::kMessageTitle);
}
