// frmSearch_Projeto: picks a project by its start period, its number, part of its customer's
// alias or part of its name; the newest projects first. Every activation searches again with
// the filters as they are. Callers show it modally and read Success and Proj_Pkey. Typed texts
// are bound as parameters; a failing search is reported once through the shared error handler.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

class frmSearch_Projeto : public ui::Form {
 public:
  frmSearch_Projeto();

  bool Success = false;   // closed with "&Selecionar" on a listed project
  std::string Proj_Pkey;  // the chosen project's number

  void cmdLP_RefreshGrid_Click();

  ui::Frame fraPeriodo{this, "fraPeriodo", "Período de Início"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::Frame fraFiltros{this, "fraFiltros", "Outros Filtros"};
  ui::NumericEdit txtID{this, "txtID", 0};
  ui::TextBox txtCliente{this, "txtCliente"};
  ui::TextBox txtNome{this, "txtNome"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Buscar"};
  ui::ReportControl rptProjetos{this, "rptProjetos"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Selecionar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void cmdOk_Click();

  bool searching_ = false;  // a search (and any message it shows) is under way
};
