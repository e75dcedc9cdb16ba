// frmClassificacao_ABC: ranks every customer by what it was billed in an issue-date period,
// puts each into class A, B or C by the fixed 80/10/10 split of the total billing, shows the
// ranking grouped by class (preview, CSV export, expand and collapse), and on request writes
// each customer's class into its register, all customers in one transaction under the user's
// right to change customers.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace analytics {

inline constexpr const char* kConfirmAbc =
    "Confirma atualização da classificação em todos os clientes?";
inline constexpr const char* kAbcApplied = "Cliente atualizados com sucesso!";
inline constexpr const char* kAbcNothingBilled =
    "Nenhum cliente foi faturado no período: não há classificação a aplicar.";
inline constexpr const char* kAbcReversedPeriod =
    "A data inicial não pode ser superior à data final.";

class frmClassificacao_ABC : public ui::Form {
 public:
  frmClassificacao_ABC();

  // Columns of rptABC.
  enum Column { kCodigo, kFantasia, kFaturamento, kShare, kAbc, kClassificacao, kKey };

  ui::Frame fraPeriodo{this, "fraPeriodo", "Período de Emissão"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::Label lblA{this, "lblA", "a"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::Frame fraMetodo{this, "fraMetodo", "Método"};
  ui::ComboBox cboMetodo{this, "cboMetodo"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};
  ui::CommandButton cmdAplicar{this, "cmdAplicar", "&Aplicar!"};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::ReportControl rptABC{this, "rptABC"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdProcessar_Click();
  void cmdAplicar_Click();
  void cmdRptPreview_Click();
  void cmdExportCSV_Click();
  void cmdExpand_Click();
  void cmdCollapse_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  void show_ranking();
  bool ranked_ = false;
  bool classified_ = false;
};

}  // namespace analytics
