// frmProduct_Mount_In: "Entrada por Montagem", which makes a quantity of an assembled product in
// stock: the components its sheet lists (phantom components replaced by their own), times the
// quantity, are issued and the product entered in the main warehouse, all or nothing. A negative
// quantity undoes an earlier assembly. With "Permitir alterar..." ticked the sizes, quantities
// and unit costs of the list may be changed for this entry.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/edit_flex.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"
#include "production/screens/confection/entry_form_parts.h"

namespace production::confection {

class frmProduct_Mount_In : public ui::Form {
 public:
  frmProduct_Mount_In();

  ui::Label lblHelp{this, "lblHelp"};
  ui::TextBox txtProd_Code{this, "txtProd_Code"};
  ui::Label panProd_Desc{this, "panProd_Desc"};
  ui::TextBox txtQtde{this, "txtQtde"};
  ui::Label panUnidade{this, "panUnidade"};
  ui::CheckBox chkFree{this, "chkFree", "Permitir alterar o custo e quantidades da montagem"};
  ui::EditFlex Grid{this, "Grid", 1, 8};
  ui::Frame Frame1{this, "Frame1", "Tipos de Movimento para Entrada e Saída"};
  ui::Label panSaida_Code{this, "panSaida_Code"};
  ui::Label panSaida_Desc{this, "panSaida_Desc"};
  ui::Label panEntrada_Code{this, "panEntrada_Code"};
  ui::Label panEntrada_Desc{this, "panEntrada_Desc"};
  ui::TextBox txtDocu_Number{this, "txtDocu_Number"};
  ui::CommandButton cmdForw{this, "cmdForw", "&Movimentar"};
  ui::CommandButton cmdBack{this, "cmdBack", "&Cancelar"};

  void txtProd_Code_Change();
  void txtQtde_LostFocus();
  void chkFree_Click();
  void cmdForw_Click();
  // Enter (search false) or F3 (true) in the product code.
  void look_up(bool search);

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  EntryTypeCaptions type_captions() {
    return {panEntrada_Code, panEntrada_Desc, panSaida_Code, panSaida_Desc};
  }
  void Carregar_Insumos(double quantity);
  void Recalcular_Linha(int row);
  void Grid_ValidateCell(int row, int col, std::string& text, bool& accept);

  std::string product_;
};

// The main window's command: the shared instance, modally.
void show_assembly_entry();

}  // namespace production::confection
