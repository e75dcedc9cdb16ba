/*
 * Shows the apportionment profiles in one grid and the items of the selected profile in another,
 * both bound straight from the query results. Selecting a profile reloads the items. An edited
 * percentage passes a check before the cell takes it, is then stored by the item's id, and the
 * footer total is worked out again. An import writes through the store and reloads the items,
 * while export and preview work on the item grid as it stands. Hidden columns carry the ids on
 * which storing and deleting depend.
 */
#include "registers/screens/cost_centre/frmAccount_Perfil.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/app_title.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "registers/cost_centre/apportionment_csv.h"
#include "registers/cost_centre/apportionment_profiles.h"

namespace ap = registers::apportionment;

namespace {

// Two decimals at least and four at most: 12.5 is shown with two, 12.3456 with four.
constexpr const char* kPercentFormat = "#,###,##0.00##";
// Both positions follow the field order of ap::open_items(), since bind() makes column i from
// field i; a change to that query's fields must be matched here.
constexpr int kPercentColumn = 2;
constexpr int kItemIdColumn = 4;

// Binds the rows: one column per field, captioned by its alias, each cell holding the value.
void bind(ui::ReportControl& grid, db::Recordset& rs) {
  // Columns are rebuilt as well as records, so widths, visibility, alignment and editability are
  // lost on each bind and the caller has to set them again.
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  const int count = rs.field_count();
  for (int i = 0; i < count; ++i) grid.Columns().Add(i, rs.Fields(i).Name(), 100);
  // Cells are added in field order, so Item(i) of a record is field i. An empty result leaves the
  // columns in place with no records.
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < count; ++i) record.AddItem(rs.Fields(i).Value());
  }
}

}  // namespace

frmAccount_Perfil::frmAccount_Perfil() : ui::Form("frmAccount_Perfil") {
  SetCaption("Perfis de Centro de Custo");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdImportCSV.SetToolTipText("Importar os percentuais de arquivo tipo CSV");
  cmdImportCSV.Click = [this] { cmdImportCSV_Click(); };
  cmdSelecionar.Click = [this] { cmdSelecionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  rptPerfil.SelectionChanged = [this] { Load_Profile_Items(); };
  // ValueChanging comes before the cell takes the value and can refuse it; ValueChanged comes
  // after and does the storing.
  rptPerfil_Item.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn&,
                                        ui::ReportRecordItem& item, vb::Variant& value,
                                        bool& cancel) { percentage_changing(item, value, cancel); };
  rptPerfil_Item.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn&,
                                       ui::ReportRecordItem& item) {
    percentage_changed(row, item);
  };
  rptPerfil_Item.SetShowFooterRows(true);
  // The columns the items come in, shown before a profile is chosen.
  rptPerfil.Columns().Add(0, "Perfil", 100);
  rptPerfil_Item.Columns().Add(0, "Classificação", 120);
  rptPerfil_Item.Columns().Add(1, "Centro", 240);
  rptPerfil_Item.Columns().Add(2, "Percentual", 90);
  ui::Placement(panRpt).buttons({cmdRptPreview, cmdExportCSV, cmdImportCSV});
  ui::Placement(*this)
      .wide(rptPerfil)
      .wide(rptPerfil_Item)
      .wide(panRpt)
      .buttons({cmdSelecionar, cmdRemover, cmdFechar});
}

void frmAccount_Perfil::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Load_Profiles();
}

std::optional<std::int64_t> frmAccount_Perfil::selected_profile() const {
  // The cast is there only to reach the selection from a const method; nothing is changed through
  // it.
  auto& grid = const_cast<ui::ReportControl&>(rptPerfil);
  if (grid.SelectedRows().Count() == 0) return std::nullopt;
  ui::ReportRecord* record = grid.SelectedRows().Row(0).Record();
  if (record == nullptr) return std::nullopt;
  // Item 1 is the profile id, in the column that Load_Profiles() hides.
  return static_cast<std::int64_t>(record->Item(1).Value().to_long());
}

void frmAccount_Perfil::Load_Profiles() {
  try {
    db::Recordset rs = ap::open_profiles();
    bind(rptPerfil, rs);
    rptPerfil.Columns().Column(0).SetWidth(100);
    // Hidden, not removed: selected_profile() reads the id from it.
    rptPerfil.Columns().Column(1).SetVisible(false);
    rptPerfil.Populate();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmAccount_Perfil.Load_Profiles()");
  }
  Load_Profile_Items();
}

void frmAccount_Perfil::Load_Profile_Items() {
  const auto id = selected_profile();
  if (!id) return;
  try {
    db::Recordset rs = ap::open_items(*id);
    bind(rptPerfil_Item, rs);
    ui::ReportColumns& columns = rptPerfil_Item.Columns();
    const int widths[] = {30, 50, 20};
    for (int i = 0; i < columns.Count(); ++i) {
      ui::ReportColumn& c = columns.Column(i);
      // The first three columns are shown. Later ones stay hidden but keep their cells, among them
      // the item id in column 4 that percentage_changed() needs.
      if (i < 3) c.SetWidth(widths[i]);
      c.SetVisible(i < 3);
      c.SetEditable(i == kPercentColumn);
    }
    columns.Column(kPercentColumn).SetAlignment(ui::vbRightJustify);
    columns.Column(kPercentColumn).SetHeaderAlignment(ui::vbRightJustify);
    rptPerfil_Item.SetAllowEdit(true);
    for (int r = 0; r < rptPerfil_Item.Records().Count(); ++r) {
      ui::ReportRecordItem& item = rptPerfil_Item.Records().Record(r).Item(kPercentColumn);
      // Only the caption is formatted; the cell's value stays as it was read, so no decimals are
      // lost for later use.
      item.SetCaption(vb::Format(item.Value(), kPercentFormat));
    }
    rptPerfil_Item.Populate();
    update_total();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmAccount_Perfil.Load_Profile_Items()");
  }
}

void frmAccount_Perfil::update_total() {
  // The helper keeps nothing between calls: the percentage column is named anew each time and the
  // footer is worked out from the grid's present rows.
  Cls_CodeJock grid;
  grid.AddSubtotal(kPercentColumn, "STANDARD");
  grid.DoSubtotal(rptPerfil_Item);
}

void frmAccount_Perfil::percentage_changing(ui::ReportRecordItem& item, vb::Variant& value,
                                            bool& cancel) {
  const std::string typed = value.text_or_empty();
  // The check yields no value for text that is not an acceptable percentage.
  const auto percentage = ap::percentage_of(typed);
  if (!percentage) {
    ui::MsgBox("O valor preenchido é inválido para este campo.", ui::vbExclamation,
               core::kAppTitle);
    // Returning here leaves the caption untouched, so the refused entry does not show in the cell.
    cancel = true;
    return;
  }
  // The caption has to be set by hand, because the one given at loading would otherwise go on
  // showing the old figure.
  item.SetCaption(vb::Format(vb::CDbl(db::Value(typed)), kPercentFormat));
  // The cell takes the checked percentage in place of the typed text, and percentage_changed()
  // later stores that value.
  value = db::Value(*percentage);
}

void frmAccount_Perfil::percentage_changed(ui::ReportRow& row, ui::ReportRecordItem& item) {
  ui::ReportRecord* record = row.Record();
  if (record == nullptr) return;
  try {
    // The id comes from the hidden column of the edited row's own record, so the right item is
    // stored whatever the order of the rows.
    ap::update_percentage(record->Item(kItemIdColumn).Value().to_long(),
                          item.Value().text_or_empty());
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmAccount_Perfil.rptPerfil_Item_ValueChanged()");
  }
  update_total();
}

void frmAccount_Perfil::cmdRemover_Click() {
  const auto id = selected_profile();
  if (!id) return;
  // Any answer but Yes leaves the profile alone.
  if (ui::MsgBox("Confirma exclusão do perfil?", ui::vbYesNo + ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes) {
    return;
  }
  try {
    ap::delete_profile(*id);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmAccount_Perfil.cmdRemover_Click()");
  }
  Load_Profiles();
}

void frmAccount_Perfil::cmdSelecionar_Click() {
  if (!selected_profile()) {
    ui::MsgBox("Selecione um perfil primeiro.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  sucess_ = true;
  Hide();
}

void frmAccount_Perfil::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

void frmAccount_Perfil::cmdExportCSV_Click() {
  // The right to export is tested before the file dialog opens.
  if (!Cls_CodeJock::MayExport()) return;
  ui::CommonDialog& dialog = cdlDialog();
  dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  dialog.SetInitDir(".");
  dialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // Cleared first, so that an empty title after the dialog closes means that no file was chosen.
  dialog.SetFileName({});
  dialog.ShowSave();
  if (dialog.FileTitle().empty()) return;
  ui::BusyPointer busy;
  std::string path = dialog.FileName();
  Cls_CodeJock grid;
  if (grid.ExportCSV(rptPerfil_Item, path)) {
    ui::MsgBox("Exportação Concluída. O arquivo CSV foi gerado com sucesso!", ui::vbInformation,
               core::kAppTitle);
  }
}

void frmAccount_Perfil::cmdRptPreview_Click() {
  grid_print::print_grid(rptPerfil_Item, "Perfil de Centro de Custo");
}

void frmAccount_Perfil::cmdImportCSV_Click() {
  const auto id = selected_profile();
  if (!id) {
    ui::MsgBox("Selecione um perfil primeiro.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  ui::CommonDialog& dialog = cdlDialog();
  dialog.SetDialogTitle("Indique o arquivo a importar...");
  dialog.SetInitDir(".");
  dialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  dialog.SetFileName({});
  dialog.ShowOpen();
  if (dialog.FileTitle().empty()) return;
  // Measured against the limit of imported files, then read by blocks.
  std::vector<std::vector<std::string>> records;
  try {
    // Reading the file is kept apart from storing, so a file that cannot be read is reported with
    // its own message before any percentage is touched.
    records = ap::read_csv_file(dialog.FileName());
  } catch (const std::exception& e) {
    ui::MsgBox(e.what(), ui::vbExclamation, core::kAppTitle);
    return;
  }
  ap::CsvImport result;
  try {
    // Declared inside the try block, so that the busy pointer ends before any of the message boxes
    // below opens.
    ui::BusyPointer busy;
    result = ap::import_percentages(*id, records);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmAccount_Perfil.cmdImportCSV_Click()");
    return;
  }
  // Above zero it is the line of the file that was refused, and the items are not reloaded because
  // nothing was stored.
  if (result.bad_line > 0) {
    ui::MsgBox("O valor preenchido é inválido para este campo.\n\nLinha " +
                   std::to_string(result.bad_line) + " do arquivo. Nenhum percentual foi alterado.",
               ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Reloaded from the store, so the grid shows the imported percentages and their total before the
  // message appears.
  Load_Profile_Items();
  // Only a count of 1 takes the singular: 0 gives "0 percentuais atualizados."
  ui::MsgBox("Importação Concluída. " + std::to_string(result.updated) +
                 (result.updated == 1 ? " percentual atualizado." : " percentuais atualizados."),
             ui::vbInformation, core::kAppTitle);
}
