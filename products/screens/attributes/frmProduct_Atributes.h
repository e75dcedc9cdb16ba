// frmProduct_Atributes, "Definição de Atributos de Produtos e Valores": one product's value
// for each of a list of attribute definitions, taken one by one or as a group's definitions in
// their order. Save rewrites the product's whole list in one transaction; the form keeps the
// key of each row's chosen value beside its grid row.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/edit_flex.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"

namespace products::attributes {

class frmProduct_Atributes : public ui::Form {
 public:
  frmProduct_Atributes();

  void CurrentKey(const std::string& key) { key_ = key; }
  void GridFormat();

  ui::Panel panProd_Code{this, "panProd_Code"};
  ui::Panel panProd_Desc{this, "panProd_Desc"};
  ui::ComboBox cboGrupo_Atributos{this, "cboGrupo_Atributos", ui::vbComboDropdownList};
  ui::CommandButton cmdGroup_Add{this, "cmdGroup_Add", "&Definir"};
  ui::ComboBox cboAtributos{this, "cboAtributos", ui::vbComboDropdownList};
  ui::CommandButton cmdAdd_Att{this, "cmdAdd_Att", "&Adicionar"};
  ui::EditFlex voqGrid{this, "voqGrid", 1, 3};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::CommandButton cmdClean{this, "cmdClean", "&Limpar"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdAdd_Att_Click();
  void cmdGroup_Add_Click();
  void cmdRemove_Click();
  void cmdClean_Click() { GridFormat(); }
  void cmdSalvar_Click();
  void cmdCancelar_Click();
  // The value list of the row's definition, offered when its value cell is entered.
  void offer_values(int row);

  // The key of the value chosen on the row (row 1 is the first data row).
  const std::string& value_key(int row) const { return value_keys_[static_cast<std::size_t>(row)]; }

 protected:
  void Form_Load() override;

 private:
  void add_row(const std::string& name, const std::string& definition, const std::string& text,
               const std::string& value);

  std::string key_;
  std::vector<std::string> value_keys_{""};  // one per grid row, the header's included
};

// Opens the form on the product, modally.
void show_product_attributes(const std::string& product_key);

}  // namespace products::attributes
