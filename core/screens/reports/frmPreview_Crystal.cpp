#include "core/screens/reports/frmPreview_Crystal.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/interop/mod_api.h"
#include "core/mail/smtp_mail.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/frmCrystal_Email.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/vb/application_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// The viewer's zoom choices, in the order of the list.
constexpr const char* kZoomTexts[] = {
    "Largura da página", "Página inteira", "50%", "75%", "100%", "150%", "200%"};
constexpr int kZoomLevels[] = {ui::pvZoomPageWidth, ui::pvZoomWholePage, 50, 75, 100, 150, 200};

// The preview windows open, in the application context: they are the desktop's.
struct PreviewWindows {
  std::vector<std::unique_ptr<frmPreview_Crystal>> list;
};

std::vector<std::unique_ptr<frmPreview_Crystal>>& previews() {
  return Application().State<PreviewWindows>().list;
}

// Starts the program detached (a grandchild of ours, so that nothing waits for it for long)
// from its argument list, and tells whether it took the mail: a program that cannot start, or
// that ends with an error within a few seconds (xdg-email that finds no mail program), did
// not; one that ends well or is still running (a mail client opening) did.
bool start_detached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setsid();
    const pid_t program = fork();
    if (program == 0) {
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    if (program < 0) _exit(1);
    for (int tenth = 0; tenth < 50; ++tenth) {
      int status = 0;
      if (waitpid(program, &status, WNOHANG) == program)
        _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
      usleep(100000);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How the mail client is started, a hook of the session.
struct MailLauncher {
  frmPreview_Crystal::Launcher launch = start_detached;
};

frmPreview_Crystal::Launcher& launcher() { return Session().State<MailLauncher>().launch; }

bool folder_exists(const std::string& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

// Where an export is proposed when the caller named no folder: the user's own folder.
std::string home_folder_slash() {
  const char* home = std::getenv("HOME");
  return home && *home && folder_exists(home) ? std::string(home) + "/" : mod_API::GetTempFolder();
}

std::string extension_of(int& format) {
  switch (format) {
    case reports::kExportWord:
      return ".doc";
    case reports::kExportRtf:
      return ".rtf";
    case reports::kExportExcel:
      return ".xlsx";  // the workbook written is Office Open XML
    case reports::kExportPdf:
      return ".pdf";
    default:
      format = reports::kExportPdf;
      return ".pdf";
  }
}

// Whether an existing file may be written over: opened for update, as the export will.
bool can_replace(const std::string& file) {
  FILE* f = std::fopen(file.c_str(), "r+b");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// Thunderbird's compose text. Its values stand between single quotes with no escape, so a quote
// in a subject or an address would end the value and let the rest name other fields (another
// attachment): quotes leave the addresses, the subject's turn typographic, and the file goes
// as a file URL with its unsafe characters percent-encoded.
std::string compose_text(const std::string& to, const std::string& subject,
                         const std::string& file) {
  std::string addresses;
  for (char c : to) {
    if (c != '\'') addresses += c;
  }
  std::string title;
  for (char c : subject) {
    if (c == '\'') {
      title += "\u2019";
    } else {
      title += c;
    }
  }
  std::string url = "file://";
  for (unsigned char c : std::filesystem::absolute(file).string()) {
    if (std::isalnum(c) ||
        std::string_view("/-_.~").find(static_cast<char>(c)) != std::string_view::npos) {
      url += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      url += hex;
    }
  }
  return "to='" + addresses + "',subject='" + title + "',attachment='" + url + "'";
}

// The program on the PATH, or empty.
std::string on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string all(path);
  for (std::size_t pos = 0; pos <= all.size();) {
    const std::size_t colon = all.find(':', pos);
    const std::string dir = all.substr(pos, colon - pos);
    const std::filesystem::path candidate =
        std::filesystem::path(dir.empty() ? "." : dir) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    if (colon == std::string::npos) break;
    pos = colon + 1;
  }
  return {};
}

}  // namespace

void frmPreview_Crystal::set_launcher(Launcher l) {
  launcher() = l ? std::move(l) : start_detached;
}

frmPreview_Crystal& frmPreview_Crystal::create() {
  auto& list = previews();
  // Windows closed since the last preview go now, never while their own events run.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const auto& p) { return !p->loaded() && !p->busy(); }),
             list.end());
  list.push_back(std::make_unique<frmPreview_Crystal>());
  return *list.back();
}

void frmPreview_Crystal::close_all() {
  auto& list = previews();
  for (auto& p : list) {
    if (p->loaded()) p->Unload();
  }
  list.clear();
}

frmPreview_Crystal::frmPreview_Crystal() : ui::Form("frmPreview_Crystal") {
  set_mdi_child(true);
  SetKeyPreview(true);
  cboZoom.SetStyle(ui::vbComboDropdownList);
  for (const char* zoom : kZoomTexts) cboZoom.AddItem(zoom);
  cboZoom.SetListIndex(0);
  ui::Placement(*this).wide(crxViewer).buttons(
      {cmdFirst, cmdPrevious, cmdNext, cmdLast, cboZoom, cmdSize});
  tbrCrystal_C.AddButton(-1, "Printer_Setup", "Setup");
  tbrCrystal_C.AddButton(-1, "Printer", "Imprimir");
  tbrCrystal_C.AddButton(-1, "Exportar", "Exportar");
  tbrCrystal_C.AddButton(-1, "Email", "E-Mail", ui::tbrDropdown);
  tbrCrystal_C.AddButton(-1, "Sair", "Fechar");
  tbrCrystal_C.SetVisible(false);
  tbrCrystal_C.ButtonClick = [this](ui::ToolbarButton& b) { tbrCrystal_C_ButtonClick(b); };
  auto mail = [this](int format) {
    return [this, format] {
      ensure_file_path();
      int f = format;
      SendMail(f, Report_Filename_);
    };
  };
  mnuEmail_PDF.Click = mail(reports::kExportPdf);
  mnuEmail_RTF.Click = mail(reports::kExportRtf);
  mnuEmail_DOC.Click = mail(reports::kExportWord);
  mnuEmail_XLS.Click = mail(reports::kExportExcel);
  stdStatus.AddPanel(-1, "page");
  stdStatus.AddPanel(-1, "printed").SetAutoSize(ui::sbrSpring);  // where the last print went
  cmdFirst.Click = [this] { show_page(1); };
  cmdPrevious.Click = [this] { show_page(current_page() - 1); };
  cmdNext.Click = [this] { show_page(current_page() + 1); };
  cmdLast.Click = [this] { show_page(page_count()); };
  crxViewer.PageChanged = [this] { page_shown(); };
  cboZoom.Click = [this] {
    const int i = cboZoom.ListIndex();
    if (i >= 0 && i < static_cast<int>(std::size(kZoomLevels))) crxViewer.SetZoom(kZoomLevels[i]);
  };
  tmrResize.Tick = [this] { tmrResize.SetEnabled(false); };
  cmdSize.Click = [this] { cmdSize_Click(); };
}

void frmPreview_Crystal::Export_FileName(std::string value) {
  for (char& c : value) {
    if (std::string_view("\\/:*?\"><|").find(c) != std::string_view::npos) c = ' ';
  }
  Export_FileName_ = std::move(value);
}

void frmPreview_Crystal::FilePath(std::string value) {
  if (!value.empty() && value.back() != '/' && value.back() != '\\') value += "/";
  FilePath_ = std::move(value);
}

void frmPreview_Crystal::Form_Load() {}

void frmPreview_Crystal::Form_Resize() { tmrResize.SetEnabled(true); }

void frmPreview_Crystal::Form_Unload(int& Cancel) {
  (void)Cancel;
  report_.reset();
  crxViewer.SetPages(nullptr);
}

void frmPreview_Crystal::ViewReport() {
  if (!report_) return;
  show_pages(std::make_shared<const reports::RenderedReport>(report_->Render()));
}

void frmPreview_Crystal::set_pages(reports::RenderedReport pages) {
  show_pages(std::make_shared<const reports::RenderedReport>(std::move(pages)));
}

void frmPreview_Crystal::show_pages(std::shared_ptr<const reports::RenderedReport> pages) {
  crxViewer.SetPages(std::move(pages));
  page_shown();
}

void frmPreview_Crystal::set_zoom(int zoom) {
  crxViewer.SetZoom(zoom);
  for (std::size_t i = 0; i < std::size(kZoomLevels); ++i) {
    if (kZoomLevels[i] == crxViewer.Zoom()) cboZoom.SetListIndex(static_cast<int>(i));
  }
}

void frmPreview_Crystal::show_page(int page) {
  crxViewer.ShowPage(page);
  page_shown();
}

void frmPreview_Crystal::page_shown() {
  const int page = current_page();
  stdStatus.Panel(1).SetText(page == 0 ? "Nenhuma página"
                                       : "Página " + std::to_string(page) + " de " +
                                             std::to_string(page_count()));
  cmdFirst.SetEnabled(page > 1);
  cmdPrevious.SetEnabled(page > 1);
  cmdNext.SetEnabled(page < page_count());
  cmdLast.SetEnabled(page < page_count());
}

std::shared_ptr<reports::Printer> frmPreview_Crystal::printer() const {
  if (report_) return report_->printer();
  return printer_ ? printer_ : reports::default_printer();
}

// The pages on the screen go to the file: what the user saw is what is written.
void frmPreview_Crystal::export_to(int format, const std::string& file) const {
  if (const reports::RenderedReport* shown = pages()) {
    reports::export_pages(*shown, format, file);
  } else if (report_) {
    report_->Export(format, file);
  } else {
    throw vb::RuntimeError(91, "Nenhum relatório no visualizador.");
  }
}

// The mail's file goes to the caller's folder, else to the user's temporary folder: the
// program's folder is seldom writable by its users.
// A mail's attachment goes to the caller's folder, or else to the user's private temporary
// folder: never to the shared one, where every user could read it.
void frmPreview_Crystal::ensure_file_path() {
  if (!folder_exists(FilePath_) || FilePath_ == mod_API::GetTempFolder())
    FilePath_ = mod_API::GetPrivateTempFolder();
}

void frmPreview_Crystal::tbrCrystal_C_ButtonClick(ui::ToolbarButton& Button) {
  const std::string& key = Button.Key();
  if (key == "Printer_Setup") {
    print_setup();
  } else if (key == "Printer") {
    print();
  } else if (key == "Exportar") {
    export_report();
  } else if (key == "Email") {
    int format = reports::kExportPdf;
    SendMail(format, Report_Filename_);
  } else if (key == "Sair") {
    Unload();
  }
}

void frmPreview_Crystal::print_setup() {
  const reports::RenderedReport* shown = pages();
  if (!shown) return;
  std::shared_ptr<reports::Printer> chosen =
      Cls_Crystal::printer_setup(*shown, printer(), reports::PrinterChoice::ToSelect);
  if (!chosen) return;
  if (report_) {
    report_->SelectPrinter(chosen);
    ViewReport();
  } else {
    printer_ = chosen;
  }
}

void frmPreview_Crystal::print() {
  const reports::RenderedReport* shown = pages();
  if (!shown) return;
  try {
    const std::shared_ptr<reports::Printer> target = printer();
    target->print(*shown, shown->title.empty() ? Report_Filename_ : shown->title);
    stdStatus.Panel(2).SetText(target->printed_to());
  } catch (const vb::RuntimeError& e) {
    ui::MsgBox(std::string("Não foi possível imprimir o relatório:") + kCrLf + kCrLf + e.what(),
               ui::vbExclamation, Voq_Proc::kMessageTitle);
  }
}

void frmPreview_Crystal::export_report() {
  if (!pages() && !report_) return;
  if (!Cls_CodeJock::MayExport()) return;
  // The caller's folder, unless it is only where mail attachments wait: the user's own then.
  const bool temporary = FilePath_.rfind(mod_API::GetTempFolder(), 0) == 0;
  const std::string proposed =
      (folder_exists(FilePath_) && !temporary ? FilePath_ : home_folder_slash()) +
      (vb::Trim(Export_FileName_).empty() ? "Voq_Export_" + vb::Format(vb::Now(), "ddmmyyyy_hhnn")
                                          : Export_FileName_);
  // The export dialog: the format by the file type chosen.
  ui::FileDialogRequest request;
  request.save = true;
  request.title = "Exportar";
  request.filter = "PDF (*.pdf)|*.pdf|RTF (*.rtf)|*.rtf|Word (*.doc)|*.doc|Excel (*.xlsx)|*.xlsx";
  request.file_name = proposed;
  std::optional<std::string> chosen = ui::host().file_dialog(request);
  if (!chosen) return;
  std::string file = *chosen;
  std::string ext = vb::LCase(std::filesystem::path(file).extension().string());
  const bool sheet = ext == ".xlsx" || ext == ".xls";
  int format = ext == ".rtf"   ? reports::kExportRtf
               : ext == ".doc" ? reports::kExportWord
               : sheet         ? reports::kExportExcel
                               : reports::kExportPdf;
  // A workbook is always .xlsx, whatever name was typed.
  if (ext == ".xls") file += "x";
  if (ext != ".rtf" && ext != ".doc" && !sheet && ext != ".pdf") file += ".pdf";
  // A file there already that may not be replaced (held or protected by another program).
  std::error_code ec;
  if (std::filesystem::exists(file, ec) && !can_replace(file)) {
    ui::MsgBox(
        "Não foi possível substituir o arquivo porque ele está sendo usado por outro programa. "
        "Feche este programa e repita a operação.",
        ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  try {
    export_to(format, file);
  } catch (const std::exception& e) {
    ui::MsgBox(std::string("Não foi possível exportar o arquivo devido ao erro abaixo:") + kCrLf +
               kCrLf + e.what());
  }
}

void frmPreview_Crystal::SendMail(int& format, const std::string& report_name) {
  frmCrystal_Email dialog;
  dialog.Load();
  dialog.Report_Name(report_name);
  const std::string trimmed = vb::Trim(EMail_);
  if (trimmed.empty() || trimmed.back() != ';') EMail_ += "; ";
  dialog.txtDestinatario.SetText(vb::LCase(EMail_));
  dialog.Cust_Pkey(Cust_Pkey_);
  dialog.ShowModal();
  if (!dialog.Success()) {
    dialog.Unload();
    return;
  }
  EMail_ = vb::Trim(dialog.txtDestinatario.Text());
  const long client = dialog.ClienteEmail();
  const std::vector<std::string> extra = dialog.attachment_files();
  dialog.Unload();
  ui::Screen::SetMousePointer(ui::vbHourglass);
  ui::DoEvents();

  const std::string ext = extension_of(format);
  std::string name;
  if (Filename_.empty()) {
    name = "Voq_Export_" + vb::Format(vb::Now(), "ddmmyyyy_hhnnss") + ext;
  } else {
    name = Filename_ + ext;
    for (char& c : name) {
      if (std::string_view("/\\*?<>|").find(c) != std::string_view::npos) c = '_';
    }
  }
  ensure_file_path();
  const std::string file = FilePath_ + name;
  try {
    export_to(format, file);
  } catch (const std::exception& e) {
    ui::Screen::SetMousePointer(ui::vbDefault);
    ui::MsgBox(std::string("Não foi possível gerar arquivo no formato solicitado. Provavelme os "
                           "drivers necessários ao formato estão ausentes nesta instalação. "
                           "Processo de exportação cancelado.") +
                   kCrLf + kCrLf + e.what(),
               ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  if (!hand_to_client(static_cast<int>(client), file, extra)) {
    // Nothing will attach it: the file does not stay behind.
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  ui::Screen::SetMousePointer(ui::vbDefault);
}

// The first two choices are the desktop's mail client: it receives the
// recipients, subject and attachment through xdg-email, the extra attachments only for the
// first choice, as before. Thunderbird is started with its own compose line. A program that
// is missing is named to the user; false then, as nothing was handed over.
bool frmPreview_Crystal::hand_to_client(int client, const std::string& file,
                                        const std::vector<std::string>& extra) {
  if (client == 3) {
    std::string folder = Marn_Generic::GetSetting("MOZILLA_THUNDERBIRD");
    std::string program;
    if (folder.empty()) {
      program = on_path("thunderbird");
      if (program.empty()) program = "thunderbird";
    } else {
      if (folder.back() != '/' && folder.back() != '\\') folder += "/";
      program = folder + "thunderbird";
    }
    if (access(program.c_str(), X_OK) != 0) {
      ui::MsgBox("O programa thunderbird não foi localizado no caminho: " + program + kCrLf +
                     kCrLf +
                     "Verifique se o Mozilla Thunderbird está corretamente instalado e "
                     "configurado para uso com o sistema.",
                 ui::vbExclamation, Voq_Proc::kMessageTitle);
      return false;
    }
    if (launcher()({program, "-compose", compose_text(EMail_, Subject_, file)})) return true;
    return send_by_server(EMail_, Subject_, {file}, {},
                          "Não foi possível abrir o Mozilla Thunderbird.");
  }
  return compose_mail(EMail_, Subject_, {file}, client == 1 ? extra : std::vector<std::string>{});
}

bool frmPreview_Crystal::compose_mail(const std::string& recipients_text,
                                      const std::string& subject,
                                      const std::vector<std::string>& files,
                                      const std::vector<std::string>& extra) {
  if (on_path("xdg-email").empty())
    return send_by_server(recipients_text, subject, files, extra,
                          "Não foi possível abrir o cliente de e-mail: o programa xdg-email "
                          "(pacote xdg-utils) não está instalado neste computador.");
  std::vector<std::string> argv = {"xdg-email", "--utf8"};
  if (!subject.empty()) argv.insert(argv.end(), {"--subject", subject});
  for (const std::string& f : files) argv.insert(argv.end(), {"--attach", f});
  for (const std::string& f : extra) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) argv.insert(argv.end(), {"--attach", f});
  }
  // Recipients are addresses, never options of the mail tool.
  for (std::size_t pos = 0; pos <= recipients_text.size();) {
    const std::size_t semi = recipients_text.find(';', pos);
    const std::string one = vb::Trim(recipients_text.substr(pos, semi - pos));
    if (!one.empty() && one.front() != '-') argv.push_back(one);
    if (semi == std::string::npos) break;
    pos = semi + 1;
  }
  if (launcher()(argv)) return true;
  return send_by_server(recipients_text, subject, files, extra,
                        "Não foi possível abrir o cliente de e-mail: o programa xdg-email não "
                        "encontrou um programa de e-mail configurado neste computador.");
}

// No desktop mail program took the message: the program sends it itself through the branch's
// SMTP server, or says what keeps it from doing so. The generated `files` go right after the
// attempt; the extra attachments are the user's own files and stay.
bool frmPreview_Crystal::send_by_server(const std::string& recipients_text,
                                        const std::string& subject,
                                        const std::vector<std::string>& files,
                                        const std::vector<std::string>& extra,
                                        const std::string& why_not_desktop) {
  db::Connection& conn = Session().Connection();
  const std::string branch = Session().BranchCode;
  const core::SmtpSettings settings = core::smtp_settings(conn, branch);
  if (const auto missing = core::smtp_missing(settings, branch)) {
    ui::MsgBox(why_not_desktop + kCrLf + kCrLf + *missing, ui::vbExclamation,
               Voq_Proc::kMessageTitle);
    return false;
  }
  core::SmtpMessage message;
  message.to = core::mail_addresses(recipients_text);
  message.subject = subject;
  message.attachments = files;
  for (const std::string& f : extra) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) message.attachments.push_back(f);
  }
  std::string names;
  for (const std::string& f : message.attachments)
    names += (names.empty() ? "" : ", ") + std::filesystem::path(f).filename().string();
  if (message.subject.empty()) message.subject = names;
  message.body = "Segue em anexo: " + names + ".\r\n";
  std::optional<std::string> failure;
  {
    ui::Screen::SetMousePointer(ui::vbHourglass);
    failure = core::send_smtp(settings, message);
    ui::Screen::SetMousePointer(ui::vbDefault);
  }
  for (const std::string& f : files) {
    std::error_code ec;
    std::filesystem::remove(f, ec);
  }
  if (failure) {
    ui::MsgBox(why_not_desktop + kCrLf + kCrLf + *failure, ui::vbExclamation,
               Voq_Proc::kMessageTitle);
    return false;
  }
  std::string to;
  for (const std::string& a : message.to) to += (to.empty() ? "" : ", ") + a;
  ui::MsgBox(
      "A mensagem foi enviada para " + to + " pelo servidor de e-mail " + settings.server + ".",
      ui::vbInformation, Voq_Proc::kMessageTitle);
  return true;
}

// The paper sizes, each standing upright and lying, with the report's own chosen; the report
// is laid out again on the one confirmed.
void frmPreview_Crystal::cmdSize_Click() {
  if (!report_) {
    // A listing's pages follow the width of its columns.
    ui::MsgBox("O tamanho da página desta listagem segue a largura das suas colunas.",
               ui::vbInformation, Voq_Proc::kMessageTitle);
    return;
  }
  frmGeneric_Combo dialog;
  dialog.SetCaption("Tamanho da Página");
  dialog.panMessage.SetCaption("Escolha o papel e a orientação da página:");
  dialog.cmdOk.SetCaption("&Aplicar");
  const std::vector<reports::PaperSize>& sizes = reports::paper_sizes();
  for (const reports::PaperSize& paper : sizes) {
    for (bool landscape : {false, true}) {
      dialog.cboGeneric.AddItem(paper.name + (landscape ? " Paisagem" : " Retrato"));
      if (paper.name == report_->paper().name && landscape == report_->landscape())
        dialog.cboGeneric.SetListIndex(dialog.cboGeneric.ListCount() - 1);
    }
  }
  dialog.ShowModal();
  const int chosen = dialog.cboGeneric.ListIndex();
  const bool apply = dialog.Sucess() && chosen >= 0;
  dialog.Unload();
  if (!apply) return;
  report_->SetPaper(sizes[chosen / 2], chosen % 2 == 1);
  const int page = current_page();
  ViewReport();
  show_page(std::min(page, page_count()));
}

// Page Down and Page Up turn the pages, wherever the focus is; Ctrl+Home and Ctrl+End go to
// the first and the last.
void frmPreview_Crystal::Form_KeyDown(int& KeyCode, int Shift) {
  const bool ctrl = (Shift & ui::vbCtrlMask) != 0;
  if (KeyCode == ui::vbKeyPageDown) {
    show_page(current_page() + 1);
  } else if (KeyCode == ui::vbKeyPageUp) {
    show_page(current_page() - 1);
  } else if (ctrl && KeyCode == ui::vbKeyHome) {
    show_page(1);
  } else if (ctrl && KeyCode == ui::vbKeyEnd) {
    show_page(page_count());
  } else {
    return;
  }
  KeyCode = 0;
}
