// frmHistoricos_Fiscais_Listagem: the list print of the fiscal history register. Print on the
// register hands it the table; the register fills the sort choices, each entry a caption
// padded with blanks and followed by its column. Printing lists every history (code, name and
// text) in the order chosen, through the grid printer; a second or third choice equal to an
// earlier one is dropped, and a choice whose previous list has none is hidden.
#pragma once

#include <string>
#include <vector>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

class frmHistoricos_Fiscais_Listagem : public ui::Form, public forms::TableReportForm {
 public:
  frmHistoricos_Fiscais_Listagem();

  ui::ComboBox cboOrd1{this, "cboOrd1"};
  ui::ComboBox cboOrd2{this, "cboOrd2"};
  ui::ComboBox cboOrd3{this, "cboOrd3"};
  ui::ReportControl rptListagem{this, "rptListagem"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "&Imprimir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // The columns chosen, in order, each once; only columns the sort lists offer.
  std::vector<std::string> sort_columns() const;
  // Fills the grid with the histories in the chosen order.
  void fill_listing();
  void cmdImprimir_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void show_choices();
};
