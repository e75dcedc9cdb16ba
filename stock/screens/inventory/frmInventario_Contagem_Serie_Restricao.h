// frmInventario_Contagem_Serie_Restricao ("Filtros de Inventário"): the product families (of
// one level) a serial count is limited to, chosen once, when the count's reading type is
// chosen. The counting screen disables the code range and the manufacturer, shows the dialog
// modally, reads its members when Success and unloads it.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"
#include "stock/inventory/serial_count_store.h"

namespace stock {

class frmInventario_Contagem_Serie_Restricao : public ui::Form {
 public:
  frmInventario_Contagem_Serie_Restricao();

  ui::Frame fraCodigo{this, "fraCodigo", "Intervalo de Código de Produto"};
  ui::TextBox txtCodigo_De{this, "txtCodigo_De"};
  ui::TextBox txtCodigo_Ate{this, "txtCodigo_Ate"};
  ui::Frame fraFamilia{this, "fraFamilia", "Família de Produtos"};
  ui::OptionButton optFam1{this, "optFam1", "Nível 1"};
  ui::OptionButton optFam2{this, "optFam2", "Nível 2"};
  ui::OptionButton optFam3{this, "optFam3", "Nível 3"};
  ui::PersistCombo perFamily{this, "perFamily"};
  ui::Frame fraFabricante{this, "fraFabricante", "Fabricante (Marca) Específico"};
  ui::PersistCombo perFabricante{this, "perFabricante"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  bool Success() const { return success_; }
  // The selected family level (1 to 3), 0 with none selected.
  int level() const;
  // What was chosen, the families under the level selected when saving.
  inventory::serial::RestrictionChoice choice() const;

  void perFamily_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;

 private:
  bool success_ = false;
};

}  // namespace stock
