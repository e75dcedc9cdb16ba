// frmFinance_Baixa_Topa, "Baixa Sem Movimentação Bancária - Contrapartida a Pagar": the amounts
// of a receivable settlement booked as counterpart payables, one per cash-flow account marked
// for it. The grid is the dialog's whole state; both buttons only hide it, and the desk reads
// back whatever the grid holds.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/vb/currency.h"

class frmFinance_Baixa_Topa : public ui::Form {
 public:
  // Grid columns.
  static constexpr int kGroup = 0, kAccount = 1, kValue = 2, kKey = 3;

  frmFinance_Baixa_Topa();

  // Puts each amount back on the row of its account; accounts no longer offered are dropped.
  void VoqLoad(const std::vector<std::string>& objCol_Cafl_Pkey,
               const std::vector<vb::Currency>& objCol_Valor);
  // The rows with an amount above zero, in grid order, and the total of every row.
  void Pegar_Retorno(std::vector<std::string>& objCol_Cafl_Pkey,
                     std::vector<vb::Currency>& objCol_Valor, vb::Currency& dTotal);

  ui::ReportControl rptTopa{this, "rptTopa"};
  ui::Panel panTotal{this, "panTotal"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Lançar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void Carregar_Contas();
  void set_amount(ui::ReportRecord& record, vb::Currency value);
  vb::Currency Calcular_Total();
  void show_total();
};
