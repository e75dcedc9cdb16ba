// frmEnd: the exit confirmation ("Encerrar a Sessão"). Its yes button counts down from six
// seconds, once a second, and answers yes by itself at zero; "Não" answers no. Either hides
// the dialog: the caller shows a fresh instance modally, reads Success and unloads it.
#pragma once

#include "core/session/app_title.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/timer.h"

class frmEnd : public ui::Form {
 public:
  static constexpr int kSegundos = 6;

  frmEnd();

  // True after "Sim" or the end of the countdown; false after "Não" or the close box.
  bool Success() const { return success_; }
  int segundos_restantes() const { return seconds_left_; }

  ui::Label lblTitulo{this, "lblTitulo", core::kAppTitle};
  ui::Label lblCabecalho{this, "lblCabecalho", "Encerrar a Sessão"};
  ui::Label lblPergunta{this, "lblPergunta", "Deseja encerrar a sessão do sistema?"};
  ui::CommandButton cmdSim{this, "cmdSim"};
  ui::CommandButton cmdNao{this, "cmdNao", "Não"};
  ui::Timer tmrContagem{this, "tmrContagem", 1000, false};

  void cmdSim_Click();
  void cmdNao_Click();
  void tmrContagem_Timer();

 protected:
  void Form_Load() override;

 private:
  void show_seconds();

  bool success_ = false;
  int seconds_left_ = kSegundos;
};
