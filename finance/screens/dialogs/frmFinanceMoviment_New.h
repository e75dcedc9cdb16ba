// frmFinanceMoviment_New, "Movimentações Financeiras": one movement of one financial code on one
// payable or receivable title: a full or partial settlement, a reversal, an interest, fine or
// discount entry. It shows the title, derives the amount from a percentage of the net value or
// from a final value, and posts on "&Movimentar" (frmFinanceMoviment_New_Lancar.cpp): it asks
// every question first (excess, bank movement) and then posts everything in one transaction.
#pragma once

#include <string>

#include "finance/dialogs/movement_dialog_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

class frmFinanceMoviment_New : public ui::Form {
 public:
  frmFinanceMoviment_New();

  void Titulo_Pkey(const std::string& key) { titulo_ = key; }
  void Natureza(int n) { natureza_ = n; }
  void Valor(vb::Currency v) { valor_ = v; }
  void Observacao(const std::string& o) { observacao_ = o; }
  void VoqLoad();

  ui::Frame fraTitulo{this, "fraTitulo", "Título Movimentado"};
  ui::Panel panNatureza{this, "panNatureza"};
  ui::Label lblSacado_Label{this, "lblSacado_Label", "Sacado:"};
  ui::Panel panSacado_Cod{this, "panSacado_Cod"};
  ui::Panel panSacado_Desc{this, "panSacado_Desc"};
  ui::Panel panDocumento{this, "panDocumento"};
  ui::Panel panValorEmissao{this, "panValorEmissao"};
  ui::Panel panValorAcrescimo{this, "panValorAcrescimo"};
  ui::Panel panValorDesconto{this, "panValorDesconto"};
  ui::Panel panValorLiquido{this, "panValorLiquido"};
  ui::Panel panVencimento{this, "panVencimento"};

  ui::Frame fraMovimento{this, "fraMovimento", "Dados do Movimento"};
  ui::CodeDescription perMofi{this, "perMofi"};
  ui::DatePicker dtpDataMovimento{this, "dtpDataMovimento"};
  ui::ComboBox cboPayment{this, "cboPayment"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CheckBox chkRecibo{this, "chkRecibo", "Emitir recibo do valor movimentado"};

  ui::Frame fraValor{this, "fraValor", "Valor da Movimentado"};
  ui::NumericEdit txtValor_Movimentado{this, "txtValor_Movimentado"};
  ui::NumericEdit txtPerc_Liquido{this, "txtPerc_Liquido"};
  ui::NumericEdit txtValor_Final{this, "txtValor_Final"};
  ui::CommandButton cmdCalc{this, "cmdCalc", "Calculadora do Windows"};

  ui::CommandButton cmdLancar{this, "cmdLancar", "&Movimentar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void perMofi_Search(std::string& Key, bool& Found, int Mode);
  void cmdLancar_Click();
  void cmdCancelar_Click();
  void cmdCalc_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  struct Posting;  // the command's decisions, see frmFinanceMoviment_New_Lancar.cpp
  void derive_from_percentage();
  void derive_from_final();
  void derive_from_amount();
  vb::Currency net() const;
  vb::Currency moved() const;
  std::string code_key() const;
  std::string payment_key() const;
  bool checks_pass(finance::dialogs::CodeFlags& flags);
  bool choose_amounts(const finance::dialogs::CodeFlags& flags, Posting& p);
  bool post(const finance::dialogs::CodeFlags& flags, Posting& p);
  void receipt(const Posting& p);

  std::string titulo_;
  int natureza_ = 0;
  vb::Currency valor_;
  std::string observacao_;
};
