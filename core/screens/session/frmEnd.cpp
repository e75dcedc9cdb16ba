/*
 * Asks whether to end the session and answers yes by itself when the time runs out. Form_Load
 * restarts the count, each tick lowers it, and both answers stop the timer before hiding the form.
 */
#include "core/screens/session/frmEnd.h"

#include <string>

#include "platform/ui/placement.h"

frmEnd::frmEnd() : ui::Form("frmEnd") {
  SetCaption("Encerrar a Sessão");
  ui::Placement(*this)
      .wide(lblTitulo)
      .wide(lblCabecalho)
      .wide(lblPergunta)
      .buttons({cmdSim, cmdNao});
  cmdSim.SetDefault(true);
  cmdNao.SetCancel(true);
  cmdSim.Click = [this] { cmdSim_Click(); };
  cmdNao.Click = [this] { cmdNao_Click(); };
  tmrContagem.Tick = [this] { tmrContagem_Timer(); };
  show_seconds();
}

void frmEnd::Form_Load() {
  success_ = false;
  seconds_left_ = kSegundos;
  show_seconds();
  tmrContagem.SetEnabled(true);
}

void frmEnd::show_seconds() {
  cmdSim.SetCaption("Sim (" + std::to_string(seconds_left_) + " seg)");
}

void frmEnd::tmrContagem_Timer() {
  if (seconds_left_ > 0) --seconds_left_;
  show_seconds();
  // Counting from six, the sixth tick reaches zero and takes the same path as a click on yes.
  if (seconds_left_ == 0) cmdSim_Click();
}

void frmEnd::cmdSim_Click() {
  tmrContagem.SetEnabled(false);
  success_ = true;
  Hide();
}

void frmEnd::cmdNao_Click() {
  tmrContagem.SetEnabled(false);
  success_ = false;
  Hide();
}
