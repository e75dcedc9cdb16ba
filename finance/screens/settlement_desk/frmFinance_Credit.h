// frmFinance_Credit, "Consulta e Lançamento de Crédito Financeiro": the balance of one customer's
// or supplier's credit account, credited or debited by hand with a history for the statement.
// A credit to a customer may be tied to money really received on a company account, paid with
// listed cheques; then each cheque moves both accounts. The posting is one transaction, and a
// debit is checked again under the credit account's lock so the balance never goes below zero.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

class frmFinance_Credit : public ui::Form {
 public:
  // Cheque grid columns; the last is the hidden key.
  static constexpr int kBank = 0, kAgency = 1, kNumber = 2, kIssuer = 3, kCredit = 4, kValue = 5,
                       kKey = 6;

  frmFinance_Credit();

  void cmdSalvar_Click();
  void cmdFechar_Click();
  void cmdBuscar_Click();
  void cmdNovo_Click();
  void cmdRemover_Cheque_Click();
  // Processes the magnetic line in txtChequeCodBar.
  void Ler_Codigo();

  ui::Frame fraParte{this, "fraParte", "Identificalção do Credor / Devedor"};
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  ui::CodeDescription perCliente{this, "perCliente"};
  ui::Frame fraCredito{this, "fraCredito", "Gerar Crédito / Débito"};
  ui::Label lblSaldo{this, "lblSaldo", "Saldo Credor Atual:"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::OptionButton optCredito{this, "optCredito", "(+) Creditar"};
  ui::OptionButton optDebito{this, "optDebito", "(-) Debitar"};
  ui::TextBox txtValor{this, "txtValor"};
  ui::Label lblSaldoFinal{this, "lblSaldoFinal", "(=) Saldo Credor Final:"};
  ui::Panel panSaldoFinal{this, "panSaldoFinal"};
  ui::TextBox txtHistorico{this, "txtHistorico"};
  ui::Frame grpBanco{this, "grpBanco"};
  ui::CheckBox chkBanco{this, "chkBanco",
                        "Vincular valor creditado a uma entrada (ingresso) real no caixa"};
  ui::ComboBox cboBank_Account{this, "cboBank_Account"};
  ui::Frame fraCheques{this, "fraCheques", "Cheques Relacionados com a Operação de Crédito"};
  ui::ReportControl rptCheque{this, "rptCheque"};
  ui::TextBox txtChequeCodBar{this, "txtChequeCodBar"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "&Localizar e Adicionar Cheque"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "Novo"};
  ui::CommandButton cmdRemover_Cheque{this, "cmdRemover_Cheque", "&Remover"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Lançar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  std::string m_Cust_Pkey, m_Dist_Pkey, m_Bacc_Credito;
  std::vector<std::string> m_Cheques;

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void lay_out();
  void Montar_Colunas_Cheques();
  void perCliente_Search(std::string& key, bool& found, int mode);
  void Carregar_Conta_Credito(const std::string& cust, const std::string& dist);
  void Limpar_Lancamento();
  void party_kind_changed();
  void operation_changed();
  void apply_bank_link();
  void final_balance();
  void Atualizar_Valor_Cheques();
  void add_cheque_rows(const std::vector<std::string>& keys);
  void rebuild_cheques();
  static vb::Currency two(const std::string& text);
  static void show(ui::Panel& panel, vb::Currency value);
  bool post(vb::Currency value, const std::string& history);
};
