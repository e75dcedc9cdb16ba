// frmProduct_Composicao_Descricao_QUENDA, "Composição de Descrição": a custom-made product's
// description and technical description composed from its type, name, dimensions, finish and
// additional information, with the names and designers of the installation's product guide
// for the chosen supplier and type. It writes nothing: the caller takes its fields.
#pragma once

#include <array>
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"

namespace products::descriptions {

class frmProduct_Composicao_Descricao_QUENDA : public ui::Form {
 public:
  frmProduct_Composicao_Descricao_QUENDA();

  void VoqLoad(const std::string& product_key);
  const std::string& CurrentKey() const { return current_key_; }
  void ShowFactory(bool show) { show_factory_ = show; }
  bool Sucess() const { return sucess_; }
  bool uses_guide() const { return usa_guia_; }
  bool ValuesValidation();
  void cmdClose_Click();
  void cmdCancelar_Click();

  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::TextBox txtReferencia_Fornecedor{this, "txtReferencia_Fornecedor"};
  ui::ComboBox cboTipo_Produto{this, "cboTipo_Produto", ui::vbComboDropdownList};
  ui::ComboBox cboNome_Produto{this, "cboNome_Produto", ui::vbComboDropdown};
  ui::TextBox txtAcabamento{this, "txtAcabamento"};
  std::array<ui::NumericEdit, 3> txtCubagem{
      {{this, "txtCubagem", 2}, {this, "txtCubagem", 2}, {this, "txtCubagem", 2}}};
  ui::TextBox txtDimensoes{this, "txtDimensoes"};
  ui::ComboBox cboDesigner{this, "cboDesigner", ui::vbComboDropdown};
  ui::TextBox txtInfo_Adiconal{this, "txtInfo_Adiconal"};
  ui::TextBox txtDesc_Prod{this, "txtDesc_Prod"};
  ui::TextBox txtDescricaoTecnica{this, "txtDescricaoTecnica"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  void perFornecedor_Search(std::string& key, bool& found, int mode);
  void cboTipo_Produto_Click();
  void Montar_Descricao();
  void txtCubagem_Change(int index);

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void Carregar_Tipos_Produto(const std::string& supplier_key);
  std::string type_key() const;
  std::string type_name() const;

  std::string current_key_;
  bool sucess_ = false;
  bool show_factory_ = false;
  bool usa_guia_ = false;
};

}  // namespace products::descriptions
