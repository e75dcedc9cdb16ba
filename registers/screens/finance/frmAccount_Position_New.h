// frmAccount_Position_New: "Alteração de Dados em Lote - Títulos Marcados", the choice of the
// changes the title console writes into every marked title: position, payment type, cash-flow
// class, carrying and settlement banks, issue and due dates, date of entry into the position
// and, for payables, the cost-centre apportionment. It checks the choices and writes nothing;
// Alterar (confirmed) sets Sucess and hides it, Cancelar hides it with Sucess false.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "registers/finance/mass_change_titles.h"

// The cost-centre apportionment dialog of title entry, as the mass change uses it: it edits the
// lines (caption, percentage, key) of an amount and answers whether the user saved them. The
// area that owns that dialog registers it in the session; until then the button says so.
struct ApportionmentEditor {
  std::function<bool(std::vector<registers::mass_change::Line>& lines, double amount)> edit;
};

class frmAccount_Position_New : public ui::Form {
 public:
  frmAccount_Position_New();

  ui::CheckBox chkPosicao{this, "chkPosicao", "Carteira:"};
  ui::ComboBox cboAccount_Position{this, "cboAccount_Position"};
  ui::CheckBox chkData_Carteira{this, "chkData_Carteira", "Entrada na Carteira:"};
  ui::DatePicker dtpData_Carteira{this, "dtpData_Carteira"};
  ui::CheckBox chkTipoPagto{this, "chkTipoPagto", "Tipo de Pagamento:"};
  ui::ComboBox cboTipoPagamento{this, "cboTipoPagamento"};
  ui::CheckBox chkFluxo_Caixa{this, "chkFluxo_Caixa", "Fluxo de Caixa:"};
  ui::CodeDescription perCash_Flow{this, "perCash_Flow"};
  ui::CheckBox chkBank{this, "chkBank", "Banco Portador:"};
  ui::CodeDescription perBank{this, "perBank"};
  ui::CheckBox chkBancoBaixa{this, "chkBancoBaixa", "Banco da Baixa:"};
  ui::CodeDescription perBancoBaixa{this, "perBancoBaixa"};
  ui::CheckBox chkEmissao{this, "chkEmissao", "Data da Emissão:"};
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::CheckBox chkVencimento{this, "chkVencimento", "Data do Venvimento:"};
  ui::DatePicker dtpVencimento{this, "dtpVencimento"};
  ui::CheckBox chkCentro_Custo{this, "chkCentro_Custo", "Centro de Custo:"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::CommandButton cmdAccount_Browse{this, "cmdAccount_Browse", "Ratear"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Alterar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  // 1 payables (cash-flow classes of nature "D"), 2 receivables (nature "I", and no
  // cost-centre change).
  void SetNatureza(int nature);
  int Natureza() const { return natureza_; }
  bool Sucess() const { return sucess_; }
  std::string Acpo_Pkey() const;
  std::string Acpa_Pkey() const;
  std::string Bank_Pkey() const;
  std::string BancoBaixa_Pkey() const;
  std::string Cafl_Pkey() const;

  // Edits the cost-centre lines of the list through the apportionment dialog.
  void Change_Account(ui::ComboBox& list, double amount);

  // The changes the ticked boxes choose, as the console applies them.
  registers::mass_change::Changes Changes() const;

  void cmdSalvar_Click();
  void cmdCancelar_Click();
  void perBank_Lookup(std::string& Key, bool& Found, int Mode);
  void perBancoBaixa_Lookup(std::string& Key, bool& Found, int Mode);
  void perCash_Flow_Lookup(std::string& Key, bool& Found, int Mode);

 protected:
  void Form_Load() override;

 private:
  std::string bank_key(const ui::CodeDescription& field) const;

  int natureza_ = 0;
  bool sucess_ = false;
};
