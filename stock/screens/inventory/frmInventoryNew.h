// frmInventoryNew ("Novo Processo de Inventário"): opens a new inventory process of one
// warehouse, with its start date, the cost proposed while counting and whether it counts by
// lot. Shown modally by the inventory console, which reloads its list afterwards.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"

namespace stock {

class frmInventoryNew : public ui::Form {
 public:
  frmInventoryNew();

  ui::TextBox txtDesc{this, "txtDesc"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::Frame Frame1{this, "Frame1", "Sugerir da Digitação dos Saldos"};
  ui::OptionButton optCusto_Medio{this, "optCusto_Medio", "Valorização pelo Custo Médio Atual"};
  ui::OptionButton optCusto_Reposicao{this, "optCusto_Reposicao",
                                      "Valorização pelo Custo de Reposição Atual"};
  ui::CheckBox chkInventario_Lote{this, "chkInventario_Lote",
                                  "Inventário será realizado por Lote, Corrida ou Número de Série"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  void cmdSalvar_Click();
  // The key of the process the last save created; "" before.
  const std::string& created_key() const { return created_; }

 protected:
  void Form_Load() override;

 private:
  std::string created_;
};

}  // namespace stock
