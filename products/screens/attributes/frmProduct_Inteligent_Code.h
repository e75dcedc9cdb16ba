// frmProduct_Inteligent_Code, "Definição de estrutura para Código Inteligente de Produto
// Composto": the attribute groups in their order, the attribute definitions with their code
// size, the attributes of each group in their order and the values of each attribute, which
// can be deactivated, reactivated and renamed with an audit event. Every change is written at
// once through the structure store, after the user's right for it is checked.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "products/codes/code_rights.h"

namespace products::attributes {

class frmProduct_Inteligent_Code : public ui::Form {
 public:
  frmProduct_Inteligent_Code();

  ui::TabControl tabZevaduzize{this, "tabZevaduzize", 3};
  ui::TextBox txtGroup_Name{this, "txtGroup_Name"};
  ui::ListView lvwGrupos{this, "lvwGrupos"};
  ui::CommandButton cmdGroup_UP{this, "cmdGroup_UP", "Subir"};
  ui::CommandButton cmdGroup_Down{this, "cmdGroup_Down", "Descer"};
  ui::TextBox txtAtt_Name{this, "txtAtt_Name"};
  ui::NumericEdit txtAtt_Size{this, "txtAtt_Size", 0};
  ui::ListView lvwAtributos{this, "lvwAtributos"};
  ui::CommandButton cmdTestar_Codigo{this, "cmdTestar_Codigo", "Testar Atributos"};
  ui::ComboBox cboGrupos{this, "cboGrupos", ui::vbComboDropdownList};
  ui::ListView lvwAtt_Disponivel{this, "lvwAtt_Disponivel"};
  ui::ListView lvwAtt_Adicionado{this, "lvwAtt_Adicionado"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::CommandButton cmdAtt_UP{this, "cmdAtt_UP", "Subir"};
  ui::CommandButton cmdAtt_Down{this, "cmdAtt_Down", "Descer"};
  ui::ComboBox cboAtributos{this, "cboAtributos", ui::vbComboDropdownList};
  ui::Label lblTamanho{this, "lblTamanho", "Tamanho:"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::TextBox txtValor{this, "txtValor"};
  ui::ListView lvwValues{this, "lvwValues"};
  ui::CommandButton cmdRenomear_Atributo{this, "cmdRenomear_Atributo", "Renomear"};
  ui::CommandButton cmdAtivar_Atributo{this, "cmdAtivar_Atributo", "Ativar / Inativar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Sair"};

  void tabZevaduzize_Click();
  void txtGroup_Name_Enter();
  void lvwGrupos_DblClick();
  void cmdGroup_Move(bool up);
  void txtAtt_Name_Enter();
  void txtAtt_Size_Enter();
  void lvwAtributos_DblClick();
  void cmdTestar_Codigo_Click();
  void cboGrupos_Click();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdAtt_Move(bool up);
  void cboAtributos_Click();
  void txtCodigo_Enter();
  void txtValor_Enter();
  void lvwValues_DblClick();
  void cmdAtivar_Atributo_Click();
  void cmdRenomear_Atributo_Click();

  // The group and the attribute chosen in the tabs' boxes, read back from the entry.
  std::string chosen_group() const;
  std::string chosen_attribute() const;
  int chosen_code_size() const;

 protected:
  void Form_Load() override;

 private:
  void Load_Groups(const std::string& select_key);
  void Load_Attributes();
  void Load_Values(const std::string& attribute);
  void Load_Added_Attributes(const std::string& group, const std::string& select_key);
  void Load_Available_Attributes(const std::string& group);
  void Load_Group_Attributes(const std::string& group);
  bool may_change(codes::Change change);
};

void show_intelligent_code_editor();

}  // namespace products::attributes
