// frmAccount_PaymType: the register of payment types, on the record-form machinery. It keeps
// the six kinds exclusive, enables the card and pre-dated cheque kinds by the usage chosen and
// suggests an income cash-flow account; its SQL is PaymentTypeStore's.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/finance/payment_type_store.h"

namespace registers {

class frmAccount_PaymType : public forms::MasterForm {
 public:
  frmAccount_PaymType();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtSigla{this, "txtSigla"};
  ui::TextBox txtCompensacao{this, "txtCompensacao"};
  ui::CheckBox chkEmbutirCompensacao{this, "chkEmbutirCompensacao",
                                     "Embutir compensação no vencimento do título"};
  ui::Frame fraTaxa{this, "fraTaxa", "Cálculo de taxa na emissão do título"};
  ui::NumericEdit txtPercentual{this, "txtPercentual", 4};
  ui::ComboBox cboMovimentType{this, "cboMovimentType"};
  ui::ComboBox cboTipoUso{this, "cboTipoUso"};
  ui::CodeDescription perCashFlow{this, "perCashFlow"};
  ui::CheckBox chkCartao{this, "chkCartao", "É Cartão (Crédito ou Débito)"};
  ui::CheckBox chkDinheiro{this, "chkDinheiro", "É Dinheiro"};
  ui::CheckBox chkCobr_Bancaria{this, "chkCobr_Bancaria",
                                "É Cobrança Bancária (Permite envio via CNAB 400)"};
  ui::CheckBox chkCarteira{this, "chkCarteira", "É Carteira"};
  ui::CheckBox chkCheque_AV{this, "chkCheque_AV", "É Cheque à Vista"};
  ui::CheckBox chkChequePre{
      this, "chkChequePre",
      "É Cheque Pré-Datado (Tela para cadastro de cheque será habilitada no caixa)"};
  ui::OptionButton optParcela_Ambos{this, "optParcela_Ambos", "Ambos"};
  ui::OptionButton optParcela_Receber{this, "optParcela_Receber", "A Receber"};
  ui::OptionButton optParcela_Pagar{this, "optParcela_Pagar", "A Pagar"};
  ui::CheckBox chkInativo{this, "chkInativo", "Tipo de Pagamento Inativo"};
  ui::CheckBox chkPermitido_Consumidor{this, "chkPermitido_Consumidor",
                                       "Permitido uso com cliente 000000-CONSUMIDOR"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void ReportSortFields() override;
  void cmdClose_Click() override;

  void cboTipoUso_Click();
  void perCashFlow_Lookup(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void kind_clicked(ui::CheckBox& box);
  void show_kind(PaymentKind kind);
  PaymentKind chosen_kind() const;
  ui::CheckBox& box_of(PaymentKind kind);

  PaymentTypeStore store_;
  bool setting_kind_ = false;  // the boxes are being set from code: clicks change nothing
};

}  // namespace registers
