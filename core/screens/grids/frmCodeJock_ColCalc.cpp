/*
 * Offers a tick list of the columns a grid can have calculated and returns the chosen ones as
 * numbers. Choose runs the whole exchange: it starts a new dialog, lets the caller register
 * columns through Add_Column, fills the list and shows it modally. The buttons and the close box
 * only record the outcome and hide the form, because the ticks are read from its rows after the
 * modal call returns and before the form is unloaded. Items 3 and 4 of each row are hidden and
 * carry the column's index and distinguisher, on which the ticking rules and the result depend.
 */
#include "core/screens/grids/frmCodeJock_ColCalc.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kInstruction = "Calcular Colunas";
// The product browser's ABC curve entry, and the columns it goes with.
constexpr const char* kProductBrowser = "frmProduct_Maintenance";
constexpr int kAbcEntry = -1;

void notice(ui::TaskDialog& dialog, const char* content) {
  Voq_Proc::ShowTaskDialog(&dialog, kInstruction, content, "", Voq_Proc::kMessageTitle,
                           Voq_Proc::kTaskDialogFooter, 1, 1, 3);
}

}  // namespace

frmCodeJock_ColCalc::frmCodeJock_ColCalc() : ui::Form("frmCodeJock_ColCalc") {
  SetCaption(" Calcular e Preencher Colunas Especiais");
  ui::Placement rows(*this);
  rows.wide(rptColunas).buttons({cmdAplicar, cmdSair});
  rptColunas.SetAllowEdit(true);
  cmdAplicar.Click = [this] { cmdAplicar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  rptColunas.ItemCheck = [this](ui::ReportRow& row, ui::ReportRecordItem& item) {
    rptColunas_ItemCheck(row, item);
  };
}

void frmCodeJock_ColCalc::Form_Load() {
  Voq_Proc::CenterForm(*this);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptColunas.SetWatermark(logo->Picture(), 20, 2);
  }
  rptColunas.SetColumnStyle(4);
}

// A column the grid does not have is skipped silently. Columns must be added before Fill_Report,
// which builds the rows from this list.
void frmCodeJock_ColCalc::Add_Column(ui::ReportControl& objReport, short iColuna,
                                     std::string sColumnDesc, short iDiferenciador) {
  const ui::ReportColumn* column = objReport.Columns().Find(iColuna);
  if (column == nullptr) return;
  offered_.push_back({iColuna, column->Caption(), std::move(sColumnDesc), iDiferenciador});
}

std::optional<std::vector<int>> frmCodeJock_ColCalc::Choose(
    const std::string& form_name, const std::function<void(frmCodeJock_ColCalc&)>& offer) {
  // Unloading first keeps columns, ticks or an outcome from an earlier use out of this one.
  Forms().unload<frmCodeJock_ColCalc>();
  frmCodeJock_ColCalc& dialog = Forms().get<frmCodeJock_ColCalc>();
  dialog.Load();
  dialog.FormName(form_name);
  offer(dialog);
  // Stays empty both when there was nothing to offer and when the user left without applying, so
  // the caller cannot tell the two apart.
  std::optional<std::vector<int>> chosen;
  if (dialog.Fill_Report()) {
    dialog.ShowModal();
    if (dialog.Sucess()) chosen = dialog.Get_Columns_Selected();
  }
  Forms().unload<frmCodeJock_ColCalc>();
  return chosen;
}

bool frmCodeJock_ColCalc::Fill_Report() {
  if (offered_.empty()) {
    notice(tskDialog, "Não há colunas disponíveis para cálculo e preenchimento");
    return false;
  }
  rptColunas.Records().DeleteAll();
  rptColunas.Columns().DeleteAll();
  rptColunas.SetShowGroupBox(false);
  struct ColumnLook {
    const char* caption;
    int width;
  } looks[] = {{"", 25}, {"Coluna", 140}, {"Descrição", 490}, {"", 0}, {"", 0}};
  for (int i = 0; i < 5; ++i) {
    ui::ReportColumn& c = rptColunas.Columns().Add(i, looks[i].caption, looks[i].width, false);
    // The constructor lets the whole list be edited; this narrows it to the tick column.
    c.SetEditable(i == 0);
    if (i >= 3) c.SetVisible(false);
  }
  for (const Cls_CodeJock_ColCalc& column : offered_) {
    Cls_CodeJock_Report row;
    row.AddItem(0, "");
    row.AddItem(1, column.ColumnName);
    row.AddItem(2, column.ColumnDesc);
    row.AddItem(3, static_cast<int>(column.ColumnIndex));
    row.AddItem(4, static_cast<int>(column.ColumnDiferenciador));
    row.UpdateItem(rptColunas, nullptr);
  }
  // The checkboxes go onto the records themselves, so this runs after UpdateItem has put the rows
  // into the list.
  for (int i = 0; i < rptColunas.Records().Count(); ++i) {
    ui::ReportRecordItem& tick = rptColunas.Records().Record(i).Item(0);
    tick.SetHasCheckbox(true);
    tick.SetChecked(false);
  }
  rptColunas.Redraw();
  return true;
}

void frmCodeJock_ColCalc::cmdAplicar_Click() {
  bool ticked = false;
  for (int i = 0; i < rptColunas.Records().Count() && !ticked; ++i) {
    ticked = rptColunas.Records().Record(i).Item(0).Checked();
  }
  if (!ticked) {
    notice(tskDialog, "Selecione ao menos uma coluna a ser calculada.");
    return;
  }
  // Set before hiding, because hiding ends the modal wait and Choose then reads the outcome.
  Sucess_ = true;
  Hide();
}

void frmCodeJock_ColCalc::cmdSair_Click() {
  Sucess_ = false;
  Hide();
}

// Only the close box is held back; other ways of unloading go through, which Choose needs to
// remove the form afterwards.
void frmCodeJock_ColCalc::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // The close box chooses nothing; the dialog hides so the caller reads Sucess as false.
  if (UnloadMode == ui::vbFormControlMenu) {
    Cancel = 1;
    cmdSair_Click();
  }
}

// A distinguisher other than 0 takes the place of the index: index 12 with distinguisher 0 returns
// 12, with -1 it returns -1. Rows without a record are skipped.
std::vector<int> frmCodeJock_ColCalc::Get_Columns_Selected() {
  std::vector<int> chosen;
  for (ui::ReportRow* row : rptColunas.Rows()) {
    ui::ReportRecord* r = row->Record();
    if (r == nullptr || !r->Item(0).Checked()) continue;
    const int distinguisher = static_cast<int>(r->Item(4).Value().to_long());
    chosen.push_back(distinguisher == 0 ? static_cast<int>(r->Item(3).Value().to_long())
                                        : distinguisher);
  }
  // The offered columns are replaced by the choice: the dialog cannot be filled again.
  offered_.clear();
  return chosen;
}

// Sets the tick on each record whose hidden item holds the value; when no such column was offered,
// nothing changes.
void frmCodeJock_ColCalc::tick_where(int item, int value, bool ticked) {
  for (int i = 0; i < rptColunas.Records().Count(); ++i) {
    ui::ReportRecord& r = rptColunas.Records().Record(i);
    if (r.Item(item).Value().to_long() == value) r.Item(0).SetChecked(ticked);
  }
}

void frmCodeJock_ColCalc::rptColunas_ItemCheck(ui::ReportRow& Row, ui::ReportRecordItem& Item) {
  // These dependencies apply to the product browser alone, compared without regard to case, and
  // only to clicks in the tick column.
  if (vb::UCase(FormName_) != vb::UCase(kProductBrowser) || Item.Index() != 0) return;
  ui::ReportRecord& r = *Row.Record();
  const long index = r.Item(3).Value().to_long();
  const long distinguisher = r.Item(4).Value().to_long();
  if (Item.Checked() && distinguisher == kAbcEntry) {
    // The ABC curve on the last inbound cost needs that cost and the stock valued at it, and
    // excludes the stock valued at the average cost.
    tick_where(3, 43, true);
    tick_where(3, 47, true);
    tick_where(3, 48, false);
    tick_where(3, 46, false);
  } else if (!Item.Checked() && index == 47) {
    // The ABC entry cannot stand without column 47, so clearing that column clears the entry too.
    // Clearing the entry itself leaves the columns it ticked as they are.
    tick_where(4, kAbcEntry, false);
  }
  rptColunas.Redraw();
}
