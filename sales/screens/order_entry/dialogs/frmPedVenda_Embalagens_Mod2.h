// frmPedVenda_Embalagens_Mod2, "Seleção de Embalagens (Kits de Embalagem)": every packaging kit
// by product type, where the user gives each kit a number of kits or a total of units (the
// units of one kit are the number after the last "-" of its code; a total is rounded down to
// whole kits). Success is true after Select; the caller explodes the kits given a number.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

namespace sales {

// Column indexes of the kit grid.
struct kit_col {
  static constexpr int Tipo = 0, Codigo = 1, Descricao = 2, Quantidade = 3, Total = 4, ProdKey = 5;
};

class frmPedVenda_Embalagens_Mod2 : public ui::Form {
 public:
  frmPedVenda_Embalagens_Mod2();

  bool Success() const { return success_; }

  void cmdSalvar_Click();
  void cmdCancelar_Click();
  void rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column, vb::Variant& new_value,
                              bool& cancel);
  void rptItens_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column);

  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Selecionar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void Load_Kit_Grid();
  void Colour_Rows();

  bool success_ = false;
};

}  // namespace sales
