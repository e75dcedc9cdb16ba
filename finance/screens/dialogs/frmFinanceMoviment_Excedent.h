// frmFinanceMoviment_Excedent: where the part of a receivable's settlement above its net value
// goes: a credit to the customer, change out of the cash account, ignored, a fine title, or an
// interest increase before the settlement. It only offers and checks the choice; the caller
// reads Sucess and the controls of the hidden dialog, then posts.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"

class frmFinanceMoviment_Excedent : public ui::Form {
 public:
  frmFinanceMoviment_Excedent();

  bool Sucess() const { return sucess_; }

  ui::Label lblExplicacao{this, "lblExplicacao",
                          "O valor movimentado excede o Valor Líquido do Título. Indique abaixo o "
                          "destino do valor excedente, dentro das opções disponibilizadas pelo "
                          "sistema."};
  ui::Frame fraDiferenca{this, "fraDiferenca", "Diferença"};
  ui::Panel panDiferenca{this, "panDiferenca"};
  ui::Frame fraOpcoes{this, "fraOpcoes", "Destino do Valor Excedente"};
  ui::OptionButton optCredito{this, "optCredito", "Lançar Diferença como CRÉDITO AO CLIENTE"};
  ui::OptionButton optTroco{this, "optTroco", "Lançar Diferença como TROCO DA CONTA CAIXA"};
  ui::ComboBox cboBank_Account{this, "cboBank_Account"};
  ui::OptionButton optJaLancado{
      this, "optJaLancado",
      "IGNORAR DIFERENÇA - A mesma já foi acertada manualmente de alguma forma."};
  ui::OptionButton optMulta{this, "optMulta",
                            "Lançar como TÍTULO DE MULTA e baixar com MESMO COD. MOVIMENTO"};
  ui::OptionButton optJuros{this, "optJuros",
                            "Realizar AUMENTO POR JUROS e em seguida baixar o Título"};
  ui::ComboBox cboJuros{this, "cboJuros"};
  ui::Label lblHelp{this, "lblHelp"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Confirmar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdOk_Click();
  void cmdCancelar_Click();
  // The key of the chosen cash account (the entry's last 30 characters, trimmed).
  std::string chosen_account() const;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void help(const char* explanation);
  bool sucess_ = false;
};
