// frmLotes_M2_Entrada ("Geração de Números de Lote"): how many square-metre pieces to number,
// of what length and width, with their total. Shown modally by the lot entry form; the caller
// reads the values and whether they were confirmed.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"

namespace stock::lots {

class frmLotes_M2_Entrada : public ui::Form {
 public:
  frmLotes_M2_Entrada();

  ui::NumericEdit txtPecas{this, "txtPecas", 0};
  ui::NumericEdit txtComprimento{this, "txtComprimento", 2};
  ui::NumericEdit txtLargura{this, "txtLargura", 2};
  ui::NumericEdit txtTotal{this, "txtTotal", 4};
  ui::CommandButton cmdConfirmar{this, "cmdConfirmar", "&Confirmar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  double Total() const { return total_; }
  int Pecas() const { return pecas_; }
  double Comprimento() const { return comprimento_; }
  double Largura() const { return largura_; }
  bool Confirmado() const { return confirmado_; }

  void cmdConfirmar_Click();

 private:
  void recompute();

  double total_ = 0, comprimento_ = 0, largura_ = 0;
  int pecas_ = 0;
  bool confirmado_ = false;
};

}  // namespace stock::lots
