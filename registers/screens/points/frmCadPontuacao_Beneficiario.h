// frmCadPontuacao_Beneficiario: the register of the points programme's beneficiaries
// ("Beneficiários do Sistema de Pontuação") on the classic toolbar. A beneficiary is a
// five-digit code, a name, a CPF (natural person) or a CNPJ (legal person), contact data, a
// free type and, when it is also a customer of the company, the link to that customer.
// BeneficiaryStore holds the SQL.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/points/beneficiary_store.h"

namespace registers {

class frmCadPontuacao_Beneficiario : public forms::MasterForm {
 public:
  frmCadPontuacao_Beneficiario();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtNome{this, "txtNome"};
  ui::OptionButton optFisica{this, "optFisica", "Pessoa Física"};
  ui::OptionButton optJuridica{this, "optJuridica", "Pessoa Jurídica"};
  ui::Panel panCPF{this, "panCPF"};
  ui::MaskedEdit mskCPF{this, "mskCPF", "9##.###.###-##"};
  ui::Panel panCNPJ{this, "panCNPJ"};
  ui::MaskedEdit mskCNPJ{this, "mskCNPJ", "9#.###.###/####-##"};
  ui::TextBox txtEmail{this, "txtEmail"};
  ui::TextBox txtTelefone{this, "txtTelefone"};
  ui::ComboBox cboTipo{this, "cboTipo", ui::vbComboDropdown};
  ui::CodeDescription perCustomer{this, "perCustomer"};
  ui::TextBox txtMemo{this, "txtMemo"};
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
  void cmdClose_Click() override { Unload(); }

  void optFisica_Click();
  void optJuridica_Click();
  void mskCPF_LostFocus();
  void mskCNPJ_LostFocus();
  void perCustomer_Search(std::string& Key, bool& Found, int Mode);

  // The digits typed in a document field.
  static std::string digits_of(const ui::MaskedEdit& field);

 protected:
  void Form_Load() override;

 private:
  void fill_types();
  // The kind, both documents, the type and the customer emptied: New starts from nothing.
  void clear_record_fields();

  BeneficiaryStore store_;
};

}  // namespace registers
