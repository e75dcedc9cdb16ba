// The screen shared by the credit-grant form and its reversal: one title of a supplier or
// customer settled (or its grant reversed) through a company account and the party's credit
// account, in one transaction. The two forms differ only in directions, movement types, the
// upper limit of the value and their texts.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

namespace finance::settlement {

class CreditGrantForm : public ui::Form {
 public:
  // 1 payable, 2 receivable; its first setting loads the form.
  void Natureza(long natureza);
  void AddAccount(const std::string& key);
  bool Sucess = false;

  void cmdBaixar_Click();
  void cmdFechar_Click();

  ui::Label lblTitulo{this, "lblTitulo"};
  ui::Label lblNatureza{this, "lblNatureza"};
  ui::Label lblSacado_Cedente{this, "lblSacado_Cedente"};
  ui::Label lblDocumento{this, "lblDocumento"};
  ui::Label lblVencimento{this, "lblVencimento"};
  ui::Panel panValorPendente{this, "panValorPendente"};
  ui::DatePicker dtpData_Baixa{this, "dtpData_Baixa"};
  ui::TextBox txtValor{this, "txtValor"};
  ui::ComboBox cboBank_Account{this, "cboBank_Account"};
  ui::ComboBox cboHistorico{this, "cboHistorico"};
  ui::TextBox txtHistorico{this, "txtHistorico"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::CommandButton cmdBaixar{this, "cmdBaixar", "Movimentar"};

  std::string m_Titulo_Pkey, m_Cust_Pkey, m_Dist_Pkey;
  long m_Natureza = 0;
  vb::Currency m_Valor_Liquido;
  vb::Currency m_Credito_Pendente;  // reversal only
  // Grant: settlement and credit types; reversal: plain and credit reversal types.
  std::string m_Mofi_Baixa, m_Mofi_Credito;

 protected:
  CreditGrantForm(std::string name, bool reversal);
  void Form_Load() override;

 private:
  struct Posting;
  void lay_out();
  void Carregar_Contas_Bancarias();
  void cboHistorico_Click();
  bool checks_pass(Posting& p);
  bool post(const Posting& p);

  const bool reversal_;
  bool loaded_ = false;
};

}  // namespace finance::settlement

// Settles one title by granting its value as credit to its supplier or customer.
class frmFinance_Baixa_Credito : public finance::settlement::CreditGrantForm {
 public:
  frmFinance_Baixa_Credito();
};

// Reverses, wholly or in part, the credit granted on one title.
class frmFinance_Baixa_Credito_Estorno : public finance::settlement::CreditGrantForm {
 public:
  frmFinance_Baixa_Credito_Estorno();
};
