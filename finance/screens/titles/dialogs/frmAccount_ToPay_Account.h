// frmAccount_ToPay_Account, "Rateio por Centro de Custo": spreads an amount over cost centres as
// a list of percentages. The caller fills the list, gives the amount, shows the dialog and, when
// Sucess is true, reads the rows back (text, percentage, key); a confirmed list always totals
// exactly 100 %. A list can be saved as a named profile and a saved profile loaded into it.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/vb/currency.h"

class frmAccount_ToPay_Account : public ui::Form {
 public:
  frmAccount_ToPay_Account();

  bool Sucess() const { return sucess_; }
  // The amount to spread; 0 for callers that give percentages only. On an empty list the
  // whole amount and 100 % go into the entry fields.
  void SetValorRatear(double amount);

  // Appends a share as the callers fill the list: text, percentage "Standard", key.
  void add_row(const std::string& text, const std::string& percentage, const std::string& key);

  ui::ListView lvwAccount{this, "lvwAccount"};
  ui::Panel panCentroCusto{this, "panCentroCusto"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::NumericEdit txtParticipacao{this, "txtParticipacao"};
  ui::Label lblPercent{this, "lblPercent", "%"};
  ui::Label lblValor{this, "lblLabel", "Valor:"};
  ui::NumericEdit txtValor{this, "txtValor"};
  ui::Panel panTotal{this, "panTotal"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdSalvar_Perfil{this, "cmdSalvar_Perfil", "&Salvar Perfil"};
  ui::CommandButton cmdCarregar_Perfil{this, "cmdCarregar_Perfil", "&Carregar Perfil Salvo"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Adicionar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdBrowse_Click();
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdSalvar_Click();
  void cmdSalvar_Perfil_Click();
  void cmdCarregar_Perfil_Click();

  // The total percentage of the rows, summed with two decimals at each step.
  double TotalDistributed() const;
  // The position (from 1) of the first row of that key, 0 when none.
  int FindCostCentre(const std::string& key) const;

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void percentage_typed();
  void value_typed();
  // 100 minus the total into the percentage field, its value following, and the total shown.
  void after_list_change();
  void show_total(bool fixed_decimals);

  vb::Currency valor_ratear_;
  bool sucess_ = false;
  bool following_ = false;
  bool total_shown_ = false;
};
