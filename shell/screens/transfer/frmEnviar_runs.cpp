// The console's three runs. Each reads the configuration on a connection of its own to the
// session's database and works in every other database on the catalog switch's connection;
// both close when the run ends, whatever it met, and the session's connection is left alone.
#include <filesystem>
#include <memory>

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "shell/screens/transfer/frmEnviar.h"
#include "shell/screens/transfer/transfer_controls.h"
#include "shell/transfer/Cls_Transfer.h"
#include "shell/transfer/catalog_switch.h"
#include "shell/transfer/table_package.h"
#include "shell/transfer/transfer_config.h"

namespace fs = std::filesystem;
using namespace shell::transfer;

namespace {

// Moves packages of rows with one Cls_Transfer per run, which needs its key set before Export or
// Import and its accepted tables before Import. Sending exports each source into the work folder,
// uploads the package to its destinations and stamps the rows only if no upload failed. Receiving
// empties that folder, downloads a box into it and lets Arquivo_Mais_Antigo pick the packages by
// the time in their names. The local run imports its own export directly and then deletes it. All
// three share work_folder, the progress bar and the status list, so they cannot overlap.
db::ConnectionParams session_params() { return Session().Connection().params(); }

std::unique_ptr<db::Connection> configuration_connection() {
  const db::ConnectionParams p = session_params();
  return open_catalog(p, p.database);
}

void delete_file(const std::string& path) {
  // The error_code form does not throw, and the code is dropped: a file that cannot be deleted
  // does not stop the run.
  std::error_code ec;
  fs::remove(path, ec);
}

// The time stamp of a package name: characters 5 to 19, "ddMMyyyy_hhmmss".
std::optional<vb::DateTime> stamp_of(const std::string& name) {
  // Guarantees that the 15 characters taken from index 4 exist.
  if (name.size() < 19) return std::nullopt;
  const std::string s = name.substr(4, 15);
  if (s[8] != '_') return std::nullopt;
  // Checked before std::stoi, which would throw on a part without digits. The cast is needed
  // because isdigit is undefined for negative char values, as accented letters can give.
  for (size_t i = 0; i < s.size(); ++i)
    if (i != 8 && !std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
  const auto n = [&](size_t at, size_t len) { return std::stoi(s.substr(at, len)); };
  // For "05032024_140709" the parts are year 2024, month 03, day 05, then 14, 07 and 09 from
  // behind the underscore.
  return vb::DateTime::try_from_parts(n(4, 4), n(2, 2), n(0, 2), n(9, 2), n(11, 2), n(13, 2));
}

}  // namespace

// A search for the minimum in which limit is first the ceiling and then the best stamp so far. The
// order depends on the names, not on the file times of the disk. An unreadable folder, or one
// without a usable name, gives "".
std::string frmEnviar::Arquivo_Mais_Antigo(const std::string& folder) {
  const vb::DateTime now = Marn_Generic::GetServerDate();
  // One day of tolerance for senders whose clocks run ahead: at noon on the 10th, a stamp of 11:59
  // on the 11th still counts, while one of noon or later is passed over.
  vb::DateTime limit = vb::DateTime::from_micros(now.micros() + vb::DateTime::kMicrosPerDay);
  std::string result;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file(ec) || vb::UCase(e.path().extension().string()) != ".VOQ") continue;
    const auto stamp = stamp_of(name);
    // The comparison is strict, so of two equal stamps the one met first is kept.
    if (stamp && *stamp < limit) {
      limit = *stamp;
      result = name;
    }
  }
  return result;
}

void frmEnviar::Enviar_Dados(int days) {
  // Held in an optional so that the busy pointer can be released before the closing message, not
  // only at the end of the method.
  std::optional<ui::BusyPointer> busy(std::in_place);
  ui::DoEvents();
  Cls_Transfer transfer;
  BarProgress bar(pgbProgress);
  ListStatus list(lstStatus);
  transfer.Path(work_folder);
  status(" - Procurando novos dados para exportação...");
  const auto config = configuration_connection();
  CatalogSwitch catalog(session_params());
  for (const SendSource& source : send_sources(*config)) {
    // Only this source is skipped; those after it are still exported.
    if (source.package_key.empty()) {
      status(" - A origem " + source.key +
             " não tem chave de transferência configurada: os seus dados não foram enviados.");
      continue;
    }
    status(" - Conectando-se em " + vb::UCase(source.database));
    catalog.Desconectar();
    catalog.Conectar_Catalogo(source.database);
    std::string name;
    double length = 0;
    transfer.Key(source.package_key);
    // name and length are filled in by Export. An empty name means there was nothing to export,
    // and length becomes the bar's maximum for the upload.
    transfer.Export(catalog.connection(), source.key, name, length, &bar, &list, days);
    if (name.empty()) {
      status(" - Não existem dados novos para exportar.");
      pgbProgress.SetValue(0);
      continue;
    }
    // One failure is enough to clear this. If the first of two destinations takes the package and
    // the second refuses it, the rows stay unstamped.
    bool delivered = true;
    for (const shell::FtpPlace& place : send_destinations(*config, source.key)) {
      status(" - Conectando-se ao servidor FTP...");
      // The bar goes back to zero before its maximum changes, so an old value never stands above a
      // smaller new maximum.
      pgbProgress.SetValue(0);
      pgbProgress.SetMax(length);
      Cls_FTP ftp;
      give_place(ftp, place);
      ftp.FTP_Folder_Out(place.folder);
      if (!ftp.Connect(voqFTP)) {
        Adicionar_Resposta_FTP(ftp.last_error());
        status(" - Não conseguiu conectar ao destino FTP...");
        ui::MsgBox(kFtpConnectWarning, ui::vbExclamation, Voq_Proc::kMessageTitle);
        delivered = false;
        // Leaves only the destinations of this source; the run continues with the next source.
        break;
      }
      status(" - Transmitindo dados através da internet...");
      std::string folder = transfer.work_folder();
      const bool sent = ftp.SendFile(voqFTP, folder, name);
      if (!sent)
        Adicionar_Resposta_FTP(ftp.last_error());
      else
        status(" - Desconectando do servidor FTP...");
      // The session is closed after a failed upload too, so the next source connects afresh.
      ftp.Disconnect(voqFTP);
      if (!sent) {
        delivered = false;
        break;
      }
    }
    if (delivered) {
      // Needs the catalog still connected to the source's database, which is why nothing in the
      // upload loop switches it.
      transfer.Update_Data_Transfered(catalog.connection(), source.key, &bar);
      status(" - Dados transmitidos com sucesso.");
    } else {
      status(" - Dados não transmitidos.");
    }
    pgbProgress.SetValue(0);
  }
  catalog.Desconectar();
  busy.reset();
  ui::Screen::SetMousePointer(ui::vbDefault);
  ui::MsgBox(kSendDone, ui::vbInformation, Voq_Proc::kMessageTitle);
}

void frmEnviar::Receber_Dados() {
  Cls_Transfer transfer;
  BarProgress bar(pgbProgress);
  ListStatus list(lstStatus);
  Cls_FTP ftp;
  std::optional<ui::BusyPointer> busy(std::in_place);
  ui::DoEvents();
  const auto config = configuration_connection();
  CatalogSwitch catalog(session_params());
  {
    std::error_code ec;
    // Arquivo_Mais_Antigo looks at the whole folder, so a package left from an earlier run would
    // otherwise be imported under the key and tables of the wrong box.
    for (const auto& e : fs::directory_iterator(work_folder, ec)) fs::remove(e.path(), ec);
    fs::create_directories(work_folder, ec);
  }
  bool outcome = false;
  int errors = 0;
  for (const ReceiveBox& box : receive_boxes(*config)) {
    // Packages of this box are checked under its key and may write only the tables it names.
    transfer.Key(box.package_key);
    transfer.Accept(box.tables);
    give_place(ftp, box.place);
    ftp.FTP_Folder_In(box.place.folder);
    status(" - Conectando-se ao servidor FTP: " + box.place.address);
    if (!ftp.Connect(voqFTP)) {
      Adicionar_Resposta_FTP(ftp.last_error());
      status(" - Não foi possível conectar...");
      // A failed connection ends the run for all remaining boxes, whereas a folder that cannot be
      // entered, or an empty box, skips just that box.
      break;
    }
    status(" - Acessando a Caixa de Entrada: " + box.place.folder);
    if (!ftp.ChDir_Ftp(voqFTP, box.place.folder)) {
      Adicionar_Resposta_FTP(ftp.last_error());
      status(" - Desconectando do servidor FTP...");
      ftp.Disconnect(voqFTP);
      continue;
    }
    status(" - Procurando arquivos para importação...");
    blank_status();
    // A fresh list for each box, filled by listing_line; without it the files of the previous box
    // would be requested again.
    listing_.emplace();
    for (const std::string& line : voqFTP.list()) listing_line(line);
    blank_status();
    if (listing_->empty()) {
      // With nothing shown between them, the last two items are the blank lines put around the
      // listing. The index is worked out again for the second call because the list has shrunk.
      lstStatus.RemoveItem(lstStatus.ListCount() - 1);
      lstStatus.RemoveItem(lstStatus.ListCount() - 1);
      status(" - Nenhum arquivo encontrado.");
      status(" - Desconectando do servidor FTP...");
      ftp.Disconnect(voqFTP);
      listing_.reset();
      continue;
    }
    for (const Cls_Files& entry : *listing_) {
      pgbProgress.SetValue(0);
      // The extra 1 keeps the maximum above zero for an empty file: size 0 gives 1, size 500 gives
      // 501.
      pgbProgress.SetMax(entry.Tamanho + 1);
      status(" - Baixando arquivo " + entry.Nome);
      // A failed download is logged and the next file is tried, since the import below works from
      // what is in the folder and not from the listing.
      try {
        voqFTP.download(entry.Nome, work_folder + entry.Nome);
      } catch (const FtpError& e) {
        Adicionar_Resposta_FTP(e.what());
      }
    }
    listing_.reset();
    // The session is not held open during the imports; each remote deletion below connects again.
    ftp.Disconnect(voqFTP);

    std::string current = Arquivo_Mais_Antigo(work_folder);
    if (current.empty())
      status(" - ERRO: Não foi possível determinar qual era o arquivo mais antigo.");
    while (!current.empty()) {
      // Set anew for each package and cleared by the first database that fails, so after the inner
      // loop it tells whether this package went through.
      outcome = true;
      for (const std::string& database : box_destinations(*config, box.key)) {
        status(" - Conectando-se em " + vb::UCase(database));
        catalog.Conectar_Catalogo(database);
        status(" - Importando arquivo " + current);
        transfer.Path(work_folder);
        pgbProgress.SetValue(0);
        // errors is handed to every import of the run and tested apart from outcome, so its
        // warning can appear along with either closing message.
        if (!transfer.Import(catalog.connection(), work_folder + current, &bar, &list, errors)) {
          outcome = false;
          break;
        }
      }
      catalog.Desconectar();
      if (!outcome) {
        status(" - Falha ao importar o Arquivo " + current + ".");
        status(" - Excluindo o arquivo local " + current + "...");
        // Only the local copy goes. The remote file stays in the box, so a later run can download
        // it again.
        delete_file(work_folder + current);
        break;
      }
      status(" - Arquivo " + current + " importado com sucesso.");
      status(" - Excluindo o arquivo local " + current + "...");
      // Must happen before the next search, which would otherwise return the same package again.
      delete_file(work_folder + current);
      status(" - Excluindo o arquivo remoto " + current + "...");
      // Reached only once the package has been imported without a failure. If this connection
      // fails, the remote file stays and the loop moves on to the next package.
      if (ftp.Connect(voqFTP)) {
        if (ftp.ChDir_Ftp(voqFTP, box.place.folder)) {
          try {
            voqFTP.remove(current);
          } catch (const FtpError& e) {
            Adicionar_Resposta_FTP(e.what());
          }
          status(" - Arquivo Excluído.");
        }
        ftp.Disconnect(voqFTP);
      }
      current = Arquivo_Mais_Antigo(work_folder);
    }
    // A failed import also ends the run for the boxes that follow.
    if (!outcome) break;
    status(" - Todos os arquivos desta caixa foram processados.");
    blank_status();
  }
  catalog.Desconectar();
  if (errors > 0) ui::MsgBox(kReceiveErrors, ui::vbExclamation, Voq_Proc::kMessageTitle);
  pgbProgress.SetValue(0);
  busy.reset();
  ui::Screen::SetMousePointer(ui::vbDefault);
  if (outcome)
    ui::MsgBox(kReceiveDone, ui::vbInformation, Voq_Proc::kMessageTitle);
  else
    ui::MsgBox(kReceiveFailed, ui::vbExclamation, Voq_Proc::kMessageTitle);
}

void frmEnviar::Sincronizar_Local(int days) {
  std::optional<ui::BusyPointer> busy(std::in_place);
  ui::DoEvents();
  Cls_Transfer transfer;
  BarProgress bar(pgbProgress);
  ListStatus list(lstStatus);
  transfer.Path(work_folder);
  // Cleared here as well because the retroactive menu command calls this run without clearing the
  // lists first.
  lstStatus.Clear();
  lstStatus_FTP.Clear();
  status(" - Procurando novos dados para SINCRONISMO LOCAL...");
  const auto config = configuration_connection();
  CatalogSwitch catalog(session_params());
  int errors = 0;
  const std::vector<SendSource> sources = local_send_sources(*config);
  if (sources.empty()) status(" - Não há sincronismo local configurado.");
  for (const SendSource& source : sources) {
    status(" - Conectando-se localmente em " + vb::UCase(source.database));
    catalog.Conectar_Catalogo(source.database);
    pgbProgress.SetValue(0);
    std::string name;
    double length = 0;
    // The package never leaves this run: without a configured key, one of the run's own.
    transfer.Key(source.package_key.empty() ? random_package_key() : source.package_key);
    transfer.Export(catalog.connection(), source.key, name, length, &bar, &list, days);
    if (name.empty()) {
      status(" - Não existem dados novos para exportar.");
      continue;
    }
    // Has to follow Export, since it limits the import to the tables that this export reports; it
    // is set again for each source.
    transfer.Accept(transfer.exported_tables());
    for (const std::string& database : local_destinations(*config, source.key)) {
      catalog.Desconectar();
      status(" - Conectando-se localmente em " + vb::UCase(database));
      catalog.Conectar_Catalogo(database);
      status(" - Importando arquivo " + name);
      pgbProgress.SetValue(0);
      // A failed import does not stop the loop: the remaining databases still get the package, and
      // trouble counted in errors is reported once at the end.
      if (transfer.Import(catalog.connection(), transfer.work_folder() + name, &bar, &list, errors))
        status(" - Arquivo " + name + " importado com sucesso.");
    }
    status(" - Todos os arquivos foram processados.");
    status(" - Excluindo localmente o arquivo " + name + "...");
    // Deleted only after the last destination, because every import reads this same file. The
    // local run does not call Update_Data_Transfered, so the stamp for the FTP send is left alone.
    delete_file(transfer.work_folder() + name);
    status(" - Arquivo Excluído.");
  }
  catalog.Desconectar();
  pgbProgress.SetValue(0);
  // Released before the warning, so the message box is not shown under a busy pointer.
  busy.reset();
  if (errors > 0) ui::MsgBox(kLocalErrors, ui::vbExclamation, Voq_Proc::kMessageTitle);
  ui::Screen::SetMousePointer(ui::vbDefault);
}
