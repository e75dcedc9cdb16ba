#include "core/frmEnd.h"

#include <string>

namespace {

using ui::cell;

}  // namespace

frmEnd::frmEnd() : ui::Form("frmEnd") {
  SetCaption("Encerrar a Sessão");
  lblTitulo.set_layout(cell(0, 0, 2));
  lblCabecalho.set_layout(cell(1, 0, 2));
  lblPergunta.set_layout(cell(2, 0, 2));
  cmdSim.set_layout(cell(3, 0));
  cmdNao.set_layout(cell(3, 1));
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
