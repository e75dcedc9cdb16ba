// frmRQD_Maintenance: the console of the quality (non-conformity) reports: the reports of a
// period, narrowed by a text, with their origin, product, quantity and non-conformity. A report
// is opened read only; a new one is raised on an inbound document chosen in a search.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "production/quality_reports/quality_report_store.h"

namespace production {

class frmRQD_Maintenance : public ui::Form {
 public:
  frmRQD_Maintenance();

  void cmdPesquisar_Click();
  void cmdVisualizar_Click();
  void cmdNovo_Click();
  // The key of the report on the focused row; empty when none is.
  std::string SelectedKey() const;

  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::TextBox txtFiltro{this, "txtFiltro"};
  ui::CommandButton cmdPesquisar{this, "cmdPesquisar", "&Pesquisar"};
  ui::ReportControl rptRQD{this, "rptRQD"};
  ui::Label lblTotal{this, "lblTotal"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Novo RQD"};
  ui::CommandButton cmdVisualizar{this, "cmdVisualizar", "&Visualizar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  std::vector<quality_reports::Listed> rows_;
};

}  // namespace production
