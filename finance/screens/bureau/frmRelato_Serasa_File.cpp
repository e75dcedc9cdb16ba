/*
 * Turns the choices made in the dialog into one run of the Relato file writer. The opener adds the
 * title keys and sets the period before showing the form; cmdGerar_Click copies them, with the
 * periodicity and the kind of remittance, into a new Cls_Relato_Serasa whose callbacks move the
 * two progress bars. The target folder is held in the caption of panPath, filled from the user's
 * setting at load and saved again by cmdAbrir_Click. The form closes itself only after a file was
 * written.
 */
#include "finance/screens/bureau/frmRelato_Serasa_File.h"

#include <filesystem>

#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/settings/user_settings.h"
#include "finance/bureau/Cls_Relato_Serasa.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::bureau {
namespace {

constexpr const char* kSection = "TREVANDOLIO";
constexpr const char* kPathKey = "RELATO_SERASA_PATH";

// The folder a user starts from when none is kept: the home folder.
std::string home_folder() {
  // An unset or empty HOME gives the root folder, so the result is never empty.
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) : std::string("/");
}

// Adds the slash only where it is missing: "/tmp" becomes "/tmp/", "/tmp/" stays as it is and an
// empty text becomes "/".
std::string with_separator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

frmRelato_Serasa_File::frmRelato_Serasa_File() : ui::Form("frmRelato_Serasa_File") {
  SetCaption("Geração de Arquivo - Relato Serasa");
  // The longest help text, so that the frame holds each of them.
  lblHelp.SetCaption(
      "Enviar entre os dias 1 e 10 de cada mês remessa com período (de/até) "
      "referente ao mês anterior.");
  ui::Placement form(*this);
  form.wide(fraMovimento)
      .wide(fraRemessa)
      .field(chkTempo_Relacionamento)
      .wide(fraLocal)
      .wide(fraProgresso);
  form.buttons({cmdGerar, cmdFechar});
  ui::Placement(fraMovimento)
      .row()
      .field(optDiario)
      .field(optSemanal)
      .field(optQuinzenal)
      .field(optMensal)
      .done()
      .wide(lblHelp);
  ui::Placement(fraRemessa).row().field(optRemessa_Normal).field(optRemessa_Correcao);
  ui::Placement(fraLocal).row().field(panPath).field(cmdAbrir);
  ui::Placement(fraProgresso).field("Atual:", panStatus_Atual).field("Total:", panStatus_Total);
  // The four option handlers only swap the help text; the choice itself is read from the buttons
  // by periodicity() at generation.
  optDiario.Click = [this] {
    lblHelp.SetCaption(
        "Enviar remessa até três dias ÚTEIS após a data \"até\" da última remessa processada.");
  };
  optSemanal.Click = [this] {
    lblHelp.SetCaption(
        "Enviar até 10 dias CORRIDOS após a data \"até\" da última remessa "
        "processada.");
  };
  optQuinzenal.Click = [this] {
    lblHelp.SetCaption("Enviar até 18 CORRIDOS após a data \"até\" da última remessa processada.");
  };
  optMensal.Click = [this] {
    lblHelp.SetCaption(
        "Enviar entre os dias 1 e 10 de cada mês remessa com período (de/até) "
        "referente ao mês anterior.");
  };
  cmdAbrir.Click = [this] { cmdAbrir_Click(); };
  cmdGerar.Click = [this] { cmdGerar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
}

void frmRelato_Serasa_File::Form_Load() {
  Voq_Proc::CenterForm(*this);
  std::string folder = vb::Trim(core::GetUserSetting(core::kUserSettingsApp, kSection, kPathKey));
  std::error_code ec;
  // With the error_code overload a failed check does not throw, so a kept folder that has gone or
  // cannot be reached is replaced by the home folder, just like an empty setting.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) folder = home_folder();
  optSemanal.SetValue(true);
  // Called explicitly to show the weekly help text in place of the longest one, which the
  // constructor set for the layout.
  optSemanal.Click();
  optRemessa_Normal.SetValue(true);
  panPath.SetCaption(with_separator(folder));
}

// The codes do not follow the order of the buttons: fortnightly is 4 and monthly is 3. Weekly, the
// default at load, is the 2 left when none of the others is set.
long frmRelato_Serasa_File::periodicity() const {
  if (optDiario.Value()) return 1;
  if (optQuinzenal.Value()) return 4;
  if (optMensal.Value()) return 3;
  return 2;
}

void frmRelato_Serasa_File::cmdAbrir_Click() {
  Cls_Dialog dialog;
  const bool chosen = dialog.ShowPath();
  panPath.SetCaption(chosen && !dialog.Path().empty() ? dialog.Path() : home_folder());
  // Saves the caption as shown, so the next load starts from this folder; Form_Load adds the
  // closing slash if it is missing.
  core::SaveUserSetting(core::kUserSettingsApp, kSection, kPathKey, panPath.Caption());
}

void frmRelato_Serasa_File::cmdGerar_Click() {
  Cls_Security security;
  // This right works as a denial: the user who holds it is the one turned away.
  if (security.HasFunctionAcess("BLOQUEAR ENVIO RELATO SERASA")) {
    ui::MsgBox("Acesso Negado. Seu usuário não possui permissão para gerar o arquivo de relato.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  Cls_Relato_Serasa writer;
  writer.Data_Inicial(first_);
  writer.Data_Final(last_);
  writer.Periodicidade_Serasa(periodicity());
  writer.Tipo_Remessa_Serasa(optRemessa_Correcao.Value() ? 1 : 0);
  // Both callbacks capture the form; the writer is local to this method, so they do not outlive
  // it.
  writer.StatusAtual = [this](double& p) { panStatus_Atual.SetValue(p); };
  writer.StatusTotal = [this](double& p) { panStatus_Total.SetValue(p); };
  if (ui::MsgBox("Confirma geração do arquivo?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  // The keys are handed over only after the confirmation. Answering No, or a failed generation,
  // leaves the form open with keys_ intact, so the user can change the options and try again with
  // a new writer.
  for (const std::string& key : keys_) writer.Add(key);
  std::string path = panPath.Caption(), file;
  if (!writer.GerarArquivo(path, file, chkTempo_Relacionamento.Value() == 1)) {
    ui::MsgBox("O arquivo de relato não foi gerado.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  ui::MsgBox("Arquivo " + file + " gerado com sucesso na pasta " + panPath.Caption(),
             ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  Unload();
}

}  // namespace finance::bureau
