// frmFinanceMoviment_Excedent_Estorno: where the part of a receivable's reversal above what was
// settled on it goes: an interest increase or another chosen code, and whether the reversal's
// bank movement carries it too. The caller reads Sucess and the controls, then posts.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"

class frmFinanceMoviment_Excedent_Estorno : public ui::Form {
 public:
  frmFinanceMoviment_Excedent_Estorno();

  bool Sucess() const { return sucess_; }
  // The reversal code's bank flag: the bank option starts checked and enabled, or cleared and
  // disabled; the lists follow it.
  void Estorno_GeraBanco(bool bank);

  ui::Label lblExplicacao{this, "lblExplicacao",
                          "O valor estornado excede o valor quitado do títuo. Indique o destino do "
                          "valor excedente dentro das opções disponibilizadas pelo sistema."};
  ui::Frame fraDiferenca{this, "fraDiferenca", "Diferença"};
  ui::Panel panDiferenca{this, "panDiferenca"};
  ui::CheckBox chkBank{
      this, "chkBank",
      "ATENÇÃO, o movimento utilizado para o estorno gera movimentação bancária. Marque esta "
      "opção caso você queira que a diferença também seja DEBITADA em conta bancária. Se esta "
      "opção estiver desmarcada, a diferença citada acima não será considerada na movimentação "
      "bancária."};
  ui::Label Label1{this, "Label1",
                   "OBSERVAÇÃO: Se a opção acima estiver marcada, não será possível selecionar um "
                   "movimento que gere movimentação bancária, pois a diferença JÁ será debitada "
                   "em conta bancária. Caso a opção esteja desmarcada, o sistema permitirá "
                   "selecionar qualquer tipo de movimento financeiro."};
  ui::Frame fraOpcoes{this, "fraOpcoes", "Destino do Valor Excedente"};
  ui::OptionButton optJuros{
      this, "optJuros",
      "A diferença é RELATIVA A JUROS bancário. Lançar a diferença como AUMENTO POR JUROS."};
  ui::ComboBox cboJuros{this, "cboJuros"};
  ui::OptionButton optOutro{this, "optOutro",
                            "Lançar a diferença utilizando o movimento especificado abaixo."};
  ui::ComboBox cboMofi{this, "cboMofi"};
  ui::Label lblHelp{this, "lblHelp"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Confirmar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdOk_Click();
  void cmdCancelar_Click();
  void chkBank_Click();

 protected:
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void fill_lists();
  void help(const char* explanation);
  bool sucess_ = false;
};
