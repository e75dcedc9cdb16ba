// frmFluxoCaixa_Detail, "Plano de Contas do Fluxo de Caixa": where the payables of one cost
// centre went in a period. The summary tree lists the centre, its cash-flow groups and their
// accounts with totals and shares; the chart page draws the groups of the centre, or the
// accounts of a group, as a pie, ring or bars; the analytic page lists the payable movements
// behind the selected row, from where a payable opens in its form. Both lists print and export
// to CSV. The title console opens a fresh instance, calls VoqLoad and shows it modally.
#pragma once

#include <string>
#include <vector>

#include "finance/cash_flow/cost_centre_flow_store.h"
#include "platform/ui/chart.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"

namespace finance::cash_flow {

class frmFluxoCaixa_Detail : public ui::Form {
 public:
  static constexpr int kPageChart = 0, kPageAnalytic = 1;
  // Columns of the summary tree.
  static constexpr int kLabel = 0, kTotal = 1, kShare = 2, kGroupKey = 3, kAccountKey = 4;
  // Columns of the analytic list.
  static constexpr int kDate = 0, kDue = 1, kSupplier = 2, kCentre = 3, kAccount = 4, kDocument = 5,
                       kDescription = 6, kValue = 7, kGroup = 8, kTitleKey = 9;

  frmFluxoCaixa_Detail();

  void Form_Load() override;
  void VoqLoad(const std::string& centre, const std::string& classification, vb::DateTime from,
               vb::DateTime to, bool settled);
  void Criar_Colunas_Consulta();
  void Carregar_Analitico(const std::string& group, const std::string& account);
  void rptConsultas_SelectionChanged();
  void cboGrupoFluxo_Click();
  void cmdDetalhes_Click();
  void PushButton1_Click();
  void cmdPrint_Anal_Click();
  void cmdExportCSV_Cons_Click();
  void cmdExportCSV_Click();
  void cmdField_Click();

  const CostCentreQuery& query() const { return query_; }

  ui::Panel panToolReport{this, "panToolReport"};
  ui::CommandButton PushButton1{this, "PushButton1", "Imprimir"};
  ui::CommandButton cmdExportCSV_Cons{this, "cmdExportCSV_Cons", "Exportar"};
  ui::CommandButton cmdCollapse_Cons{this, "cmdCollapse_Cons", "Recolher Árvore"};
  ui::CommandButton cmdExpand_Cons{this, "cmdExpand_Cons", "Expandir Árvore"};
  ui::ReportControl rptConsultas{this, "rptConsultas"};
  ui::TabControl tabDados{this, "tabDados", 2};
  ui::Panel panToolChart{this, "panToolChart"};
  ui::Label lblLabel_Grupo{this, "lblLabel_Grupo", "Grupo Analisado:"};
  ui::ComboBox cboGrupoFluxo{this, "cboGrupoFluxo", ui::vbComboDropdownList};
  ui::Label lblLabel_Grafico{this, "lblLabel_Grafico", "Gráfico:"};
  ui::ComboBox cboTipoGrafico{this, "cboTipoGrafico", ui::vbComboDropdownList};
  ui::CommandButton cmdPrint_Chart{this, "cmdPrint_Chart", "Imprimir"};
  ui::Chart chartGrafico{this, "chartGrafico"};
  ui::Panel panToolAnal{this, "panToolAnal"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar Título"};
  ui::CommandButton cmdPrint_Anal{this, "cmdPrint_Anal", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar"};
  ui::CommandButton cmdField{this, "cmdField", "Colunas"};
  ui::ReportControl rptAnalitico{this, "rptAnalitico"};
  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};

 private:
  void layout();
  void add_row(ui::ReportRecords& list, const std::string& label, vb::Currency total,
               const std::string& group, const std::string& account, bool bold, ui::Color colour);
  void set_shares();
  void export_csv(ui::ReportControl& grid);
  void print(ui::ReportControl& grid, const std::string& title);
  // The group-list entry of the keys, -1 when there is none.
  int group_entry(const std::string& keys) const;

  CostCentreQuery query_;
};

// The cost-centre cash flow as the title console opens it: a fresh instance, loaded and shown
// modally; the service the program's start installs for the console.
void show_cost_centre_flow(const std::string& centre, const std::string& classification,
                           vb::DateTime from, vb::DateTime to, bool settled);

}  // namespace finance::cash_flow
