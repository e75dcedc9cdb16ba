// frmSearch_City: the search of Brazilian municipalities by the start of their name (accent-
// and case-blind), within one state or all. The chosen city's IBGE code goes to the shared
// search result; its name, state name and state abbreviation stay readable after the dialog
// has unloaded itself. sWhereClause is a condition written by the calling program.
#pragma once

#include <string>

#include "forms/screens/search/list_search_frame.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

class frmSearch_City : public ui::Form {
 public:
  frmSearch_City();

  std::string sWhereClause;  // extra condition joined with AND; empty for none
  std::string sWHERE_UF;     // two-letter state to preselect; empty for all
  bool bDefaultEscHandler = false;
  std::string CityName;
  std::string CityUF;        // the state's name
  std::string CityUF_Sigla;  // the state's abbreviation

  void HandleEsc() { frame_.HandleEsc(); }
  void cmdLP_RefreshGrid_Click();

  ui::Label lblSearch{this, "lblSearch", "Município:"};
  ui::TextBox txtSearch{this, "txtSearch"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Buscar"};
  ui::Frame fraUF{this, "fraUF", "Exibir Municípios da UF"};
  ui::ComboBox cboUF{this, "cboUF"};
  ui::ReportControl rptSearch{this, "rptSearch"};
  ui::Label lblRegistro{this, "lblRegistro"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Visualizar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void cmdClose_Click();

  forms::search::ListSearchFrame frame_;
};
