// PartyListReportForm: the list print of the carrier and seller cards. Print on a card hands it
// the card's table; the card fills the sort choices, each entry a caption padded with blanks to
// 50 characters and followed by its column. Printing lists the register's rows in the order
// chosen, through the grid printer. The statement is the report's own: its table, columns and
// condition are fixed here, and only the columns the lists offer can order it.
#pragma once

#include <string>
#include <vector>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

namespace registers {

struct ListReportColumn {
  const char* column;
  const char* caption;
  int width;
};

struct ListReportSource {
  const char* table;                      // read by the statement, whatever sTable holds
  std::vector<ListReportColumn> columns;  // shown, in order
  const char* key;                        // the last order, so equal rows keep one order
};

class PartyListReportForm : public ui::Form, public forms::TableReportForm {
 public:
  PartyListReportForm(std::string name, std::string caption, ListReportSource source);

  ui::ComboBox cboOrd1{this, "cboOrd1"};
  ui::ComboBox cboOrd2{this, "cboOrd2"};
  ui::ComboBox cboOrd3{this, "cboOrd3"};
  ui::ReportControl rptListagem{this, "rptListagem"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "Limpar Cla&ssificação"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "Im&primir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // The columns chosen, in order, each once; only columns the report shows.
  std::vector<std::string> sort_columns() const;
  void fill_listing();
  void cmdLimpar_Click();
  void cmdImprimir_Click();

 protected:
  void Form_Activate() override;

 private:
  void show_choices();
  ListReportSource source_;
};

}  // namespace registers
