#include "invoicing/screens/series/frmFiscal_Series_Maint.h"

#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "invoicing/screens/series/frmFiscal_Series.h"
#include "invoicing/series/series_store.h"
#include "platform/db/error.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_row.h"
#include "shell/control_panel/control_panel_store.h"

namespace invoicing {

namespace {

enum Column : int { kNome, kSerie, kModelo, kAtivo, kPadrao, kKey };
constexpr int kTaskIconQuestion = 5;

}  // namespace

frmFiscal_Series_Maint::frmFiscal_Series_Maint() : ui::Form("frmFiscal_Series_Maint") {
  SetCaption(" Séries de Notas Fiscais");
  struct ColumnDef {
    int index;
    const char* caption;
    int width;
  };
  static constexpr ColumnDef kColumns[] = {{kNome, "Nome", 50},
                                           {kSerie, "Série", 15},
                                           {kModelo, "Modelo", 15},
                                           {kAtivo, "Ativo", 10},
                                           {kPadrao, "Padrão", 10}};
  for (const ColumnDef& c : kColumns) rptSeries.Columns().Add(c.index, c.caption, c.width * 10);
  rptSeries.Columns().Add(kKey, "seri_pkey", 0, false).SetVisible(false);
  ui::Placement(*this).wide(rptSeries).buttons({cmdNovo, cmdExcluir, cmdFechar});
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  rptSeries.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) {
    rptSeries_RowDblClick();
  };
}

void frmFiscal_Series_Maint::Form_Load() {
  Voq_Proc::CenterForm(*this);
  RefreshList();
  core::set_main_watermark(rptSeries);
}

void frmFiscal_Series_Maint::RefreshList() {
  rptSeries.Records().DeleteAll();
  for (const series::SeriesRow& s : series::series_rows()) {
    ui::ReportRecord& r = rptSeries.Records().Add();
    for (const std::string* text : {&s.name, &s.serie, &s.modelo, &s.ativo, &s.padrao, &s.key})
      r.AddItem(*text);
  }
  rptSeries.Populate();
}

std::string frmFiscal_Series_Maint::selected_key() {
  if (rptSeries.SelectedRows().Count() == 0) return {};
  ui::ReportRecord* record = rptSeries.SelectedRows().Row(0).Record();
  return record == nullptr ? std::string() : record->Item(kKey).Value().text_or_empty();
}

bool frmFiscal_Series_Maint::allowed() {
  if (series::may_keep_series()) return true;
  ui::MsgBox(kSeriesNoRight, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  return false;
}

void frmFiscal_Series_Maint::edit(const std::string& key) {
  {
    frmFiscal_Series editor;  // a fresh editor for each opening
    editor.Load();
    if (!key.empty()) editor.VoqLoad(key);
    editor.ShowModal();
    if (editor.loaded()) editor.Unload();
  }
  RefreshList();
}

void frmFiscal_Series_Maint::cmdNovo_Click() {
  if (allowed()) edit("");
}

void frmFiscal_Series_Maint::rptSeries_RowDblClick() {
  const std::string key = selected_key();
  if (!key.empty() && allowed()) edit(key);
}

void frmFiscal_Series_Maint::cmdExcluir_Click() {
  const std::string key = selected_key();
  if (key.empty() || !allowed()) return;
  if (Voq_Proc::ShowTaskDialog(&tskDialog, "Confirmação de Exclusão", kSeriesDeleteQuestion, "",
                               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                               kTaskIconQuestion,
                               Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  try {
    series::delete_series(key);
  } catch (const std::exception& e) {
    const auto* db_error = dynamic_cast<const db::Error*>(&e);
    Voq_Proc::ShowTaskDialog(&tskDialog, "Impossível Excluir",
                             std::string(kSeriesDeleteRefused) + "\r\n\r\n" +
                                 (db_error ? db_error->server_message() : e.what()),
                             "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconError, Voq_Proc::kTaskIconInformation);
    return;
  }
  RefreshList();
}

void frmFiscal_Series_Maint::cmdFechar_Click() { Unload(); }

void install_series_list() {
  shell::set_control_panel_action("SERIES_FISCAIS", [] {
    frmFiscal_Series_Maint form;
    form.ShowModal();
    if (form.loaded()) form.Unload();
  });
}

}  // namespace invoicing
