// frmGeneric_Report: the generic list window, one report grid rptGeneric. The caller sets the
// caption, binds a recordset to the grid (one column per field, captioned with its name, one
// row per record), may size or hide columns, shows the window modally and reads the selected
// rows. With HideOnClose the close button, the close box and a double click on a row only hide
// the window, so that the caller can still read the grid; otherwise they unload it.
#pragma once

#include "platform/db/recordset.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

class frmGeneric_Report : public ui::Form {
 public:
  frmGeneric_Report();

  void HideOnClose(bool hide) { hide_on_close_ = hide; }
  bool HideOnClose() const { return hide_on_close_; }
  // The grid's data manager: the recordset's fields and records replace the grid's columns and
  // rows. The recordset's own position is left as it was.
  void BindRecordset(const db::Recordset& records);

  ui::ReportControl rptGeneric{this, "rptGeneric"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "Imprimir Listagem"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdFechar_Click();
  void cmdImprimir_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void close_window();

  bool hide_on_close_ = false;
};
