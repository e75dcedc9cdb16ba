// frmAccount_Repeatable, "Lançamento de Títulos Consecutivos": creates or edits one repeatable
// title template (a payable or receivable issued again every month): the party, description
// and document number (with placeholders), banks, cash-flow class, position, payment type, the
// issue-day and due-day rules, the value, the branch and the cost-centre split. A save checks
// everything at once, writes the template whole and hides the form with `Success` set.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"

namespace finance::recurring {

// An opener loads the form, calls VoqLoad when editing, shows it, and then reads Success() and
// CurrentKey(); the form only hides itself, so both stay readable. The constructor's handlers
// capture `this`, so the object must stay at one address while its controls live.
class frmAccount_Repeatable : public ui::Form {
 public:
  frmAccount_Repeatable();

  // Call after the form is loaded. A key that finds no template leaves the form as it was.
  void VoqLoad(const std::string& key);
  bool Success() const { return success_; }
  // Empty for a new template until its first save, then the key the store returned.
  const std::string& CurrentKey() const { return key_; }

  ui::Frame fraNatureza{this, "fraNatureza", "Natureza"};
  ui::OptionButton optPagar{this, "optPagar", "A Pagar"};
  ui::OptionButton optReceber{this, "optReceber", "A Receber"};
  ui::Label lblSacado_Cedente{this, "lblSacado_Cedente", "Identificação do Cedente:"};
  // Shows the code without its company prefix. An empty description means the code was not found,
  // and this holds for the other lookup fields too.
  ui::CodeDescription perSacado_Cedente{this, "perSacado_Cedente"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhes"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::CodeDescription perBanco{this, "perBanco"};
  ui::CodeDescription perBancoBaixa{this, "perBancoBaixa"};
  // Each line is one share of the split in text form, parsed again on save; selecting a line has
  // no effect on what is stored.
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::CommandButton cmdAccount_Browse{this, "cmdAccount_Browse", "Ratear"};
  ui::CodeDescription perFluxoCaixa{this, "perFluxoCaixa"};
  ui::ComboBox cboPayment{this, "cboPayment"};
  ui::ComboBox cboPosition{this, "cboPosition"};
  ui::NumericEdit txtValor{this, "txtValor"};
  ui::Frame fraEmissao{this, "fraEmissao", "Data da Emissão do Título"};
  ui::OptionButton optEmissao_MesmoDia{this, "optEmissao_MesmoDia",
                                       "Usar o mesmo dia em que o título for gerado"};
  ui::OptionButton optEmissao_Dia_Fixo{this, "optEmissao_Dia_Fixo", "Dia fixo no mês (corrido):"};
  // 0 stands for the day of generation, so it is valid only while the fixed-day option is off.
  ui::NumericEdit txtEmissao_Dias{this, "txtEmissao_Dias", 0};
  ui::Frame fraVencimento{this, "fraVencimento", "Data de Vencimento do Título"};
  ui::NumericEdit txtVencimento_Dias{this, "txtVencimento_Dias", 0};
  ui::OptionButton optVencimento_Diretos{this, "optVencimento_Diretos", "Diretos"};
  ui::OptionButton optVencimento_Uteis{this, "optVencimento_Uteis", "Úteis"};
  // Has meaning only with optVencimento_Diretos and is stored as false otherwise.
  ui::CheckBox chkVencimento_Dia_Util{
      this, "chkVencimento_Dia_Util",
      "Caso o vencimento caia em fim de semana, jogar para próximo dia útil"};
  ui::Frame GroupBox1{this, "GroupBox1", "Fórmulas para uso nos campos de Descrição e Documento"};
  ui::Label lblFormulas{this, "lblFormulas"};
  // Supplies the template's site. The cash-flow key takes its site from the session instead.
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sair"};

  void cmdSalvar_Click();
  void cmdDetalhes_Click();
  void cmdAccount_Browse_Click();

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void lay_out();
  void nature_changed();
  // The three searches share one contract: `key` receives the full key, `found` tells whether it
  // has a name, and a cancelled search changes neither.
  void party_search(std::string& key, bool& found, int mode);
  void bank_search(ui::CodeDescription& field, std::string& key, bool& found, int mode);
  void cash_flow_search(std::string& key, bool& found, int mode);
  bool day_valid(ui::NumericEdit& field);
  // The single test of the nature; optReceber is never read, so it must remain the opposite of
  // optPagar.
  bool payable() const { return optPagar.Value(); }

  // Empty means a new template, which also selects the right that the save checks.
  std::string key_;
  bool success_ = false;
  // True only while VoqLoad fills the controls, to silence the weekend warning.
  bool loading_ = false;
};

}  // namespace finance::recurring
