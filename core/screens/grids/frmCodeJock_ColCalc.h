// frmCodeJock_ColCalc: the modal dialog " Calcular e Preencher Colunas Especiais" in which the
// user ticks which special columns of a grid screen are to be calculated. The caller offers its
// columns (Add_Column), fills the dialog (Fill_Report: false, after a notice, when none of them
// exists in its grid), shows it and, when Sucess, reads the chosen values once
// (Get_Columns_Selected): per ticked row, in row order, the column index, or the distinguisher
// when the entry has one. The dialog knows nothing of the calculations.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/grids/Cls_CodeJock_ColCalc.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

class frmCodeJock_ColCalc : public ui::Form {
 public:
  frmCodeJock_ColCalc();

  // The calling form's name; only the product browser's ticks have side effects.
  void FormName(std::string name) { FormName_ = std::move(name); }
  // Offers column `iColuna` of the caller's grid; nothing when the grid has no such column.
  void Add_Column(ui::ReportControl& objReport, short iColuna, std::string sColumnDesc,
                  short iDiferenciador = 0);
  bool Fill_Report();
  bool Sucess() const { return Sucess_; }
  std::vector<int> Get_Columns_Selected();

  const std::vector<Cls_CodeJock_ColCalc>& offered() const { return offered_; }

  // The whole use from a grid screen: a fresh shared dialog for `form_name`, the columns that
  // `offer` adds, shown modally and unloaded again; the chosen values, or none when nothing
  // could be offered or the user closed it without confirming.
  static std::optional<std::vector<int>> Choose(
      const std::string& form_name, const std::function<void(frmCodeJock_ColCalc&)>& offer);

  ui::ReportControl rptColunas{this, "rptColunas"};
  ui::CommandButton cmdAplicar{this, "cmdAplicar", "Calcular Colunas"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Fechar Janela"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdAplicar_Click();
  void cmdSair_Click();
  void rptColunas_ItemCheck(ui::ReportRow& Row, ui::ReportRecordItem& Item);

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void tick_where(int item, int value, bool ticked);

  std::string FormName_;
  std::vector<Cls_CodeJock_ColCalc> offered_;
  bool Sucess_ = false;
};
