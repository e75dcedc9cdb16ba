/*
 * Lets the user choose an accounting package, a period, a direction and a folder, and writes the
 * invoice files for that package. cmdMake_File_Click checks the period and the folder, then passes
 * control to one method per layout, chosen by the text in the system list. Those methods read the
 * period, direction and series straight from the controls and rely on the checks already made.
 * Each hands its settings to an exporter object, runs it and reports the result. The chosen folder
 * is kept in the user settings for the next opening.
 */
#include "exports/screens/invoices/frm_FileAccountant.h"

#include <cstdlib>
#include <filesystem>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "exports/common/export_file.h"
#include "exports/invoices/Cls_ExpoNF_Asplan.h"
#include "exports/invoices/Cls_ExpoNF_Contimatic.h"
#include "exports/invoices/Cls_ExpoNF_Contmatic_Alt1.h"
#include "exports/invoices/Cls_ExpoNF_Modulos.h"
#include "exports/invoices/Cls_ExpoNF_Voq.h"
#include "exports/invoices/invoice_export_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace exports::invoices {
namespace {

constexpr const char* kSection = "TREVANDOLIO";
// Form_Load reads the export folder under this key and cmdBrowse_Click writes it, so both must use
// the same name.
constexpr const char* kPathKey = "ACCOUNT_PATH";

void tell(const std::string& text, int icon) { ui::MsgBox(text, icon, core::kAppTitle); }

}  // namespace

frm_FileAccountant::frm_FileAccountant() : ui::Form("frm_FileAccountant") {
  SetCaption("Arquivo Contador");
  panPath.SetAlignment(ui::vbLeftJustify);
  ui::Placement form(*this);
  form.wide(fraSistema);
  form.row().field(fraPeriodo).field(fraTipo);
  form.wide(fraSerie).wide(fraPath).buttons({cmdMake_File, cmdClose});
  ui::Placement(fraSistema).field(cboSistema);
  ui::Placement(fraPeriodo).row().field(dtpBegin).field(lblA, dtpEnd);
  ui::Placement(fraTipo).row().field(optAmbas).field(OptSaida).field(optEntrada);
  ui::Placement(fraSerie).field(cboSerie_Interna);
  ui::Placement(fraPath).wide(panPath).buttons({cmdBrowse});

  cboSistema.Click = [this] { cboSistema_Click(); };
  OptSaida.Click = [this] { OptSaida_Click(); };
  optEntrada.Click = [this] { optEntrada_Click(); };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdMake_File.Click = [this] { cmdMake_File_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
}

void frm_FileAccountant::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillSeriesComboByBranch(cboSerie_Interna, false, "");
  const vb::DateTime today = vb::Date();
  dtpBegin.SetValue(today);
  dtpEnd.SetValue(today);
  // The texts added here are what cmdMake_File_Click later compares to pick the layout. A new
  // entry needs a branch there, or it ends in the message that no file was generated.
  for (const char* target : {kSupersoft, kContimaticG5, kContimaticAlt, kModulos, kAsplan, kNative})
    cboSistema.AddItem(target);
  cboSistema.SetListIndex(0);
  std::string folder = vb::Trim(core::GetUserSetting(core::kUserSettingsApp, kSection, kPathKey));
  // With an error code, is_directory reports a missing or unreachable folder as false instead of
  // throwing, and the default folder is used.
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec))
    folder = default_export_folder();
  // back() needs a text that isn't empty, so this relies on default_export_folder returning a
  // path.
  if (folder.back() != '/') folder += '/';
  panPath.SetCaption(folder);
}

// Only the native layout offers both directions at once. For the others the option is disabled and
// the outgoing one selected, so that "both" can't stay chosen from before.
void frm_FileAccountant::cboSistema_Click() {
  if (vb::UCase(cboSistema.Text()) == vb::UCase(kNative)) {
    optAmbas.SetEnabled(true);
    return;
  }
  optAmbas.SetEnabled(false);
  OptSaida.SetValue(true);
  // Called directly so that the series list is enabled again even if setting the value raises no
  // click.
  OptSaida_Click();
}

// The series choice is open for outgoing invoices and closed for incoming ones.
void frm_FileAccountant::OptSaida_Click() { cboSerie_Interna.SetEnabled(true); }
void frm_FileAccountant::optEntrada_Click() { cboSerie_Interna.SetEnabled(false); }

void frm_FileAccountant::cmdBrowse_Click() {
  Cls_Dialog dialog;
  std::string folder = dialog.ShowPath() ? dialog.Path() : default_export_folder();
  panPath.SetCaption(folder);
  // Saved at once and not when a file is made, so the folder is remembered even if the user then
  // closes the form.
  core::SaveUserSetting(core::kUserSettingsApp, kSection, kPathKey, folder);
}

// Takes the code in front of the first " - " of the selected entry, trimmed and in upper case: "a1
// - Loja" gives "A1". An entry without the separator is used whole, and no selection gives an
// empty text.
std::string frm_FileAccountant::series() const {
  if (cboSerie_Interna.ListIndex() < 0) return {};
  const std::string& entry = cboSerie_Interna.List(cboSerie_Interna.ListIndex());
  const std::size_t dash = entry.find(" - ");
  return vb::UCase(vb::Trim(dash == std::string::npos ? entry : entry.substr(0, dash)));
}

void frm_FileAccountant::native_file(const std::string& folder) {
  Cls_ExpoNF_Voq file;
  file.Path(folder);
  // The dates are optional values; reading them unchecked is valid only because cmdMake_File_Click
  // has refused a missing one. The same holds for the other layout methods.
  file.Data_Inicial(*dtpBegin.Value());
  file.Data_Final(*dtpEnd.Value());
  file.Serie_Interna(series());
  // 1 stands for both directions, 2 for outgoing and 3 for incoming. The Módulos exporter numbers
  // them differently.
  file.Tipo(optAmbas.Value() ? 1 : (OptSaida.Value() ? 2 : 3));
  const std::string path = file.Make_File();
  // Comes before the message, which waits for the user.
  Marn_Generic::EndWork();
  // A period without invoices still leaves a file, so this message names its path.
  if (file.documents() == 0) {
    tell("Não existe movimento neste período\r\n\r\nO arquivo " + path +
             " contém apenas o registro da empresa e o de totais.",
         ui::vbExclamation);
    return;
  }
  tell("Exportação concluída !\r\n\r\nArquivo: " + path + "\r\nNotas: " +
           std::to_string(file.documents()) + "   Itens: " + std::to_string(file.items()),
       ui::vbInformation);
}

void frm_FileAccountant::contimatic_g5(const std::string& folder) {
  db::Connection& conn = Session().Connection();
  // The alias becomes the file name, so without one the export stops before any query for
  // invoices.
  const std::string alias = company_alias(conn, Session().CompanyCode);
  if (alias.empty()) {
    tell(
        "Cadastre o apelido da empresa antes de exportar para o Contimatic G5: ele dá nome ao "
        "arquivo.",
        ui::vbExclamation);
    return;
  }
  const vb::Variant begin(*dtpBegin.Value());
  Cls_ExpoNF_Contimatic file;
  // The extension carries the month of the start date: alias ACME and a period from 5 March give
  // ACME.S03. The end date has no part in it.
  file.sArquivo =
      (std::filesystem::path(folder) / (alias + ".S" + vb::Format(begin, "mm"))).string();
  // Day and month of the start date, so 5 March gives CLI0503.txt.
  file.sArquivoCliente =
      (std::filesystem::path(folder) / ("CLI" + vb::Format(begin, "ddmm") + ".txt")).string();
  file.DataInicial = vb::Format(begin, "dd/mm/yyyy");
  file.DataFinal = vb::Format(vb::Variant(*dtpEnd.Value()), "dd/mm/yyyy");
  file.sLoja = Session().BranchCode;
  db::Recordset invoices = sale_invoices(conn, {*dtpBegin.Value(), *dtpEnd.Value()}, series(),
                                         Session().CompanyCode, Session().BranchCode);
  // Noted before the recordset is handed over, because the exporter may move it to its end. An
  // empty result is passed as a null pointer.
  const bool any = !invoices.EOF_();
  const long written = file.GeraSaida(any ? &invoices : nullptr, series());
  Marn_Generic::EndWork();
  // No invoices at all ends here without a message from this method. The next test is for invoices
  // that were found but gave nothing to write.
  if (!any) return;
  if (written == 0) {
    tell("As notas do período não têm itens: nenhum arquivo foi gerado.", ui::vbExclamation);
    return;
  }
  tell("Exportação concluída !\r\n\r\nArquivos: " + file.sArquivo + " e " + file.sArquivoCliente +
           "\r\nNotas: " + std::to_string(written),
       ui::vbInformation);
}

void frm_FileAccountant::modulos_file(const std::string& folder) {
  Cls_ExpoNF_Modulos file;
  file.Data_Inicial(*dtpBegin.Value());
  file.Data_Final(*dtpEnd.Value());
  file.Serie(series());
  // Here 1 is incoming and 2 outgoing, unlike the numbering in native_file.
  file.Tipo(optEntrada.Value() ? 1 : 2);
  // The start date is part of the name, so exports starting on different days get different files,
  // while the direction doesn't change it.
  const std::string path =
      (std::filesystem::path(folder) /
       ("MODULOS_" + vb::Format(vb::Variant(*dtpBegin.Value()), "ddmmyyyy") + ".TXT"))
          .string();
  const long written = file.MakeFile(path);
  Marn_Generic::EndWork();
  if (written == 0) {
    tell("Não existe movimento neste período", ui::vbExclamation);
    return;
  }
  tell("Exportação concluída !\r\n\r\nArquivo: " + path + "\r\nNotas: " + std::to_string(written),
       ui::vbInformation);
}

// The answer is returned as typed, without a check, so an empty text goes on to the exporter.
std::string frm_FileAccountant::ask(const std::string& prompt, const std::string& proposed) {
  return ui::InputBox(prompt, core::kAppTitle, proposed);
}

void frm_FileAccountant::contimatic_alternative(const std::string& folder) {
  Cls_ExpoNF_Contmatic_Alt1 file;
  file.Path(folder);
  file.Apelido_da_Empresa(
      ask("Entre com o \"Apelido da Empresa\" na contabilidade:", Session().Database));
  file.Data_Inicial(*dtpBegin.Value());
  file.Data_Final(*dtpEnd.Value());
  file.Serie_Interna(series());
  // Needed although choosing this package selects outgoing invoices, because the incoming option
  // stays enabled and can be picked afterwards.
  if (!OptSaida.Value()) {
    tell("O layout Contimatic Alternativa exporta apenas notas de saída: escolha \"Saída\".",
         ui::vbExclamation);
    return;
  }
  file.Serie_Nota_Fiscal(ask("Entre com a Série da Nota Fiscal:", ""));
  file.Especie_Nota_Fiscal(ask("Entre com a Espécie da Nota Fiscal (EX: NFF, NF, etc.):", ""));
  const long written = file.MakeFile_Saida();
  Marn_Generic::EndWork();
  if (written == 0) {
    tell("Não existe movimento neste período", ui::vbExclamation);
    return;
  }
  tell("Exportação concluída !\r\n\r\nArquivo: " + file.file() +
           "\r\nNotas: " + std::to_string(written),
       ui::vbInformation);
}

void frm_FileAccountant::asplan_files(const std::string& folder) {
  Cls_ExpoNF_Asplan file;
  file.Path(folder);
  file.Codigo_da_Empresa(ask("Entre com o Código da Empresa na contabilidade (4 dígitos):", ""));
  file.Data_Inicial(*dtpBegin.Value());
  file.Data_Final(*dtpEnd.Value());
  file.Serie_Interna(series());
  long written = 0;
  // Series and kind of invoice are asked only for outgoing documents; the incoming file is made
  // without them.
  if (OptSaida.Value()) {
    file.Serie_Nota_Fiscal(ask("Entre com a Série da Nota Fiscal:", ""));
    file.Especie_Nota_Fiscal(ask("Entre com a Espécie da Nota Fiscal (EX: NFF, NF, etc.):", ""));
    written = file.MakeFile_Saida();
  } else {
    written = file.MakeFile_Entrada();
  }
  Marn_Generic::EndWork();
  if (written == 0) {
    tell("Não existe movimento neste período", ui::vbExclamation);
    return;
  }
  tell("Exportação concluída !\r\n\r\nArquivo: " + file.document_file() +
           "\r\nNotas: " + std::to_string(written),
       ui::vbInformation);
}

void frm_FileAccountant::cmdMake_File_Click() {
  const std::string folder = panPath.Caption();
  const std::string target = cboSistema.Text();
  // The tests for missing dates come first, so the comparison never reads an empty value. Equal
  // dates pass, which allows a period of one day.
  if (!dtpBegin.Value() || !dtpEnd.Value() || *dtpEnd.Value() < *dtpBegin.Value()) {
    tell("Informe um período válido: a data final não pode ser anterior à inicial.",
         ui::vbExclamation);
    return;
  }
  // The folder is tested with a sample file name, as the real names are only known inside the
  // layout methods.
  if (const auto problem = export_path_problem(std::filesystem::path(folder) / "arquivo.txt")) {
    tell(*problem, ui::vbExclamation);
    return;
  }
  try {
    // Declared inside the try block, so it ends before HandleError runs when an exporter throws.
    ui::BusyPointer busy;
    if (vb::UCase(target) == vb::UCase(kNative)) {
      native_file(folder);
    } else if (target.starts_with("Contimatic - G5")) {
      contimatic_g5(folder);
    } else if (target.starts_with("Contimatic - Al")) {
      contimatic_alternative(folder);
    } else if (target.ends_with("Asplan")) {
      asplan_files(folder);
    } else if (target.starts_with("Módulos")) {
      modulos_file(folder);
    } else {
      // Supersoft: the package is listed, but its file has no layout.
      tell("O formato \"" + target +
               "\" não tem layout de arquivo definido: nenhum arquivo foi gerado.",
           ui::vbExclamation);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frm_FileAccountant.cmdMake_File_Click");
  }
  // Reached after success, after an early return in a layout method and after a handled error, so
  // work left open on those paths is ended here.
  Marn_Generic::EndWork();
}

void frm_FileAccountant::cmdClose_Click() { Unload(); }

}  // namespace exports::invoices
