// frmManutencao_Caixa, "Manutenção de Movimentos de Caixa": the cash-desk openings of a branch
// and period. For one opening, or for the whole period, it shows the cash account's extract and
// its summary by payment type, and the sale invoices issued then, each with its items,
// receivables (with their rebates) and the exchange documents of its sales orders. It prints
// the cash mirror and the rebate sales report and opens the invoice, the receivable and the
// redefinition of an invoice's receivables; all writing is done by those forms. The tab of
// invoices needs the function right "LIBERA ABA FATURAMENTO".
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/vb/datetime.h"

namespace sales::cash_desk {

class frmManutencao_Caixa : public ui::Form {
 public:
  frmManutencao_Caixa();

  static constexpr const char* kWholePeriod = "<TODO PERÍODO>";
  enum Tab : int { kContaCorrente = 0, kFaturamento = 1 };

  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::ComboBox cboCaixa{this, "cboCaixa"};
  ui::Panel panOperador{this, "panOperador"};
  ui::Panel panData_Abertura{this, "panData_Abertura"};
  ui::Panel panSaldo_Inicial{this, "panSaldo_Inicial"};
  ui::Panel panData_Fechamento{this, "panData_Fechamento"};
  ui::Panel panSaldo_Final{this, "panSaldo_Final"};
  ui::Panel panOperador_Fechamento{this, "panOperador_Fechamento"};
  ui::CommandButton cmdEspelho{this, "cmdEspelho", "Imprimir Espelho Modelo 1"};
  ui::CommandButton cmdEspelho_Mod2{this, "cmdEspelho_Mod2", "Imprimir Espelho Modelo 2"};
  ui::TabControl tabManutencao_Caixa{this, "tabManutencao_Caixa", 2};
  ui::ReportControl rptExtrato{this, "rptExtrato"};
  ui::ReportControl rptResumo{this, "rptResumo"};
  ui::ComboBox cboVendedor{this, "cboVendedor"};
  ui::ReportControl rptFaturamento{this, "rptFaturamento"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::ReportControl rptDuplicatas{this, "rptDuplicatas"};
  ui::ReportControl rptTroca{this, "rptTroca"};
  ui::CommandButton cmdNota_Detalhe{this, "cmdNota_Detalhe", "Detalhes"};
  ui::CommandButton cmdTitulo_Detalhe{this, "cmdTitulo_Detalhe", "Detalhes"};
  ui::CommandButton cmdRedefinir_Venda{this, "cmdRedefinir_Venda", "Redefinir"};
  ui::CommandButton cmdResumo{this, "cmdResumo", "Relatórios"};

  void cboCaixa_Click();
  void rptFaturamento_SelectionChanged();
  // The commands of the buttons: the cash mirror of the chosen opening in two models, the
  // selected invoice and receivable in their forms, the redefinition of the invoice's
  // receivables settled into the opening's cash account, and the rebate sales report.
  void cmdEspelho_Click();
  void cmdEspelho_Mod2_Click();
  void cmdNota_Detalhe_Click();
  void cmdTitulo_Detalhe_Click();
  void cmdRedefinir_Venda_Click();
  void cmdResumo_Click();
  // The chosen opening's key; empty for the whole period or no choice.
  std::string chosen_opening() const;
  // The period the grids cover, as the last refresh worked it out: [from, to).
  vb::DateTime period_from() const { return from_; }
  vb::DateTime period_to() const { return to_; }

 protected:
  void Form_Load() override;

 private:
  std::string branch() const;
  void Carregar_Caixas();
  void Carregar_Vendedores();
  void Carregar_Movimento(const std::string& key);
  void Carregar_Extrato(const std::string& account);
  void Carregar_Resumo(const std::string& account);
  void Carregar_Faturamento();

  bool bCarregando = false;
  vb::DateTime from_, to_;
};

}  // namespace sales::cash_desk
