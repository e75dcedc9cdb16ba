#include "core/screens/grids/frmCodeJock_SubTotal.h"

#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"

frmCodeJock_SubTotal::frmCodeJock_SubTotal() : ui::Form("frmCodeJock_SubTotal") {
  SetCaption(" SubTotalizar Agrupamentos");
  ui::Placement rows(*this);
  rows.wide(rptColunas).buttons({cmdAplicar, cmdSair});
  rptColunas.SetAllowEdit(true);
  prepare_columns();
  cmdAplicar.Click = [this] { cmdAplicar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

void frmCodeJock_SubTotal::prepare_columns() {
  rptColunas.Records().DeleteAll();
  rptColunas.Columns().DeleteAll();
  struct ColumnLook {
    const char* caption;
    int width;
    int alignment;
    bool editable;
  } looks[] = {{"S", 25, ui::vbCenter, true},
               {"Coluna", 250, ui::vbLeftJustify, false},
               {"Operação", 80, ui::vbCenter, false},
               {"", 0, ui::vbCenter, false},
               {"", 0, ui::vbCenter, false}};
  int index = 0;
  for (const ColumnLook& s : looks) {
    ui::ReportColumn& c = rptColunas.Columns().Add(index, s.caption, s.width, false);
    c.SetAlignment(s.alignment);
    c.SetEditable(s.editable);
    if (index == 2) c.SetHeaderAlignment(ui::vbCenter);
    if (index >= 3) c.SetVisible(false);
    ++index;
  }
  rptColunas.Populate();
}

void frmCodeJock_SubTotal::Form_Load() {
  Voq_Proc::CenterForm(*this);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptColunas.SetWatermark(logo->Picture(), 20, 2);
  }
  rptColunas.SetColumnStyle(4);
  Sucess_ = false;
}

void frmCodeJock_SubTotal::cmdAplicar_Click() {
  bool ticked = false;
  for (int i = 0; i < rptColunas.Records().Count() && !ticked; ++i) {
    ticked = rptColunas.Records().Record(i).Item(0).Checked();
  }
  if (!ticked) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Totalizar Agrupamentos",
                             "Selecione ao menos uma operação de subtotal.", "",
                             Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, 1, 1, 3);
    return;
  }
  Sucess_ = true;
  Hide();
}

void frmCodeJock_SubTotal::cmdSair_Click() {
  Sucess_ = false;
  Hide();
}

void frmCodeJock_SubTotal::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // The close box applies nothing; the dialog hides so its caller can still read it.
  if (UnloadMode == ui::vbFormControlMenu) {
    Cancel = 1;
    cmdSair_Click();
  }
}
