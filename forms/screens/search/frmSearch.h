// frmSearch: the generic search dialog "Busca Simples". Given a table (or a join), the column
// matched and the column returned, it lists the rows whose matched column starts with the typed
// text, accents and case set aside, and leaves the chosen row's return value in
// core::SearchReturnValue() (empty when nothing was chosen). The typed text reaches the server
// as a parameter; table, columns, condition and complement are written by the program.
#pragma once

#include <string>

#include "forms/search/simple_search_store.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

class frmSearch : public ui::Form {
 public:
  frmSearch();

  std::string sTable;                    // table, or table with joins, after FROM
  std::string sField;                    // column matched by the typed text
  std::string sField_Specific_ToSearch;  // when not blank, the first column shown instead
  std::string sReturnField;              // column returned: the last grid column, hidden
  std::string sWhereClause;              // fixed condition joined with AND; empty for none
  std::string sComplement;               // extra grid columns in the bracket form
  bool bDefaultEscHandler = false;

  ui::Panel panLabel{this, "panLabel"};
  ui::Label lblSearch{this, "lblSearch", "Pesquisar"};
  ui::TextBox txtSearch{this, "txtSearch"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Pesquisar"};
  ui::Panel panRpt{this, "panRpt"};
  ui::ReportControl rptSearch{this, "rptSearch"};
  ui::Label lblRegistro{this, "lblRegistro"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Selecionar"};

  // Runs the search with the typed text (all rows for an empty box).
  void cmdLP_RefreshGrid_Click();
  // Esc: from the search box the dialog closes with nothing chosen; elsewhere the focus goes
  // back to the search box.
  void HandleEsc();
  // The bracket form of a complement as a column list: "[" and "'" and "+" become blanks, "]"
  // a comma, the rest is kept, the whole trimmed.
  static std::string AcertasComplement(const std::string& sTexto);

  // The statement the search runs; $1 is the typed text.
  std::string search_statement() const;
  // The search's table, columns and condition, as the store takes them.
  forms::search::simple::SimpleSearchRequest search_request() const;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void cmdClose_Click();
  void txtSearch_KeyDown(int& KeyCode, int Shift);
  void rptSearch_KeyDown(int& KeyCode, int Shift);
  // The selected row's return value, or "".
  std::string selected_value();
};
