// frm_GenericReport: the list print of a simple register. The record form's Print hands it
// the register's table; the dialog names the register in its caption, offers up to three sort
// levels and previews the list template named after the table, in the order chosen.
#pragma once

#include <string>
#include <vector>

#include "forms/screens/masterdata/register_reports.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"

namespace analytics::report_selection {

class frm_GenericReport : public ui::Form, public forms::RegisterListReport {
 public:
  frm_GenericReport();

  std::string sFilename;
  bool bDefaultEscHandler = false;
  bool bDefaultF3Search = false;

  void ClearSortFields() override;
  void AddSortField(int level, const std::string& caption, const std::string& column) override;
  void FillCombos() {}
  // Drops a level naming a column of a level above, and hides the levels below an empty one.
  void BuildOrderBy();
  // The columns of the levels chosen, in order.
  std::vector<std::string> sort_columns() const;

  void cmdClearOrderBy_Click();
  void cmdPrint_Click();
  void cmdClose_Click();

  ui::Frame fraOrdem{this, "fraOrdem", "Ordem de Saída"};
  ui::Label lblOrd1{this, "lblOrd1", "Classificar p&or:"};
  ui::ComboBox cboOrd1{this, "cboOrd1"};
  ui::Label lblOrd2{this, "lblOrd2", "Em se&guida por:"};
  ui::ComboBox cboOrd2{this, "cboOrd2"};
  ui::Label lblOrd3{this, "lblOrd3", "E &depois por:"};
  ui::ComboBox cboOrd3{this, "cboOrd3"};
  ui::CommandButton cmdClearOrderBy{this, "cmdClearOrderBy", "Limpar Cla&ssificação"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void show_level(int level, bool visible);
};

}  // namespace analytics::report_selection
