// frmProduct_Reajuste_Preco_CM: the small dialog in which the user sets up a readjustment of
// the moving average cost: what the cost is adjusted to (the cost of the last inbound
// document) and the stock movement types that post the adjustment, one for entries and one for
// exits. It writes nothing; its caller reads the chosen movement types' keys (ui::selected_key
// of cboEntrada and cboSaida) once Success is true.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/task_dialog.h"

namespace products {

class frmProduct_Reajuste_Preco_CM : public ui::Form {
 public:
  frmProduct_Reajuste_Preco_CM();

  ui::Frame fraAjustar{this, "fraAjustar", "Ajustar para:"};
  ui::OptionButton optCusto_Ultima_Nota{this, "optCusto_Ultima_Nota",
                                        "&Custo da Última Nota Fiscal de Entrada"};
  ui::Frame fraKardex{this, "fraKardex", "Parametrização da Ficha Kardex"};
  ui::Label lblEntrada{this, "lblEntrada"};
  ui::ComboBox cboEntrada{this, "cboEntrada"};
  ui::Label lblSaida{this, "lblSaida"};
  ui::ComboBox cboSaida{this, "cboSaida"};
  ui::Label lblAtencao{this, "lblAtencao"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Confirmar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  // True when the user confirmed a valid choice; false after "&Fechar".
  bool Success() const { return success_; }

  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  bool success_ = false;
};

}  // namespace products
