// frm_DirectSell_QUENDA, "Geração de Produto Descartável": the custom-made product form of one
// installation, opened in place of the direct-sale form there. The product is described through
// the supplier's product guide (type, name, line, designer), its measures, finish and additional
// information, from which the form composes the description and the technical description; its
// two pictures sit on the form, copied to the screen's size by the connector program. The
// movement type and order position of the calling document decide whether the cost, the sale
// price or both are asked. "&Salvar" checks, asks and saves in one transaction.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace sales::direct_sale {

class frm_DirectSell_QUENDA : public ui::Form {
 public:
  frm_DirectSell_QUENDA();
  ~frm_DirectSell_QUENDA() override;

  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::ComboBox cboTipo_Produto{this, "cboTipo_Produto"};
  ui::ComboBox cboNome_Produto{this, "cboNome_Produto"};
  ui::TextBox txtAcabamento{this, "txtAcabamento"};
  std::array<ui::NumericEdit, 3> txtCubagem{
      {{this, "txtCubagem", 2}, {this, "txtCubagem", 2}, {this, "txtCubagem", 2}}};
  ui::TextBox txtDimensoes{this, "txtDimensoes"};
  ui::ComboBox cboDesigner{this, "cboDesigner"};
  ui::TextBox txtInfo_Adiconal{this, "txtInfo_Adiconal"};
  ui::TextBox txtReferencia_Fornecedor{this, "txtReferencia_Fornecedor"};
  ui::ComboBox cboUnidade{this, "cboUnidade"};
  ui::ComboBox cboLinhaProduto{this, "cboLinhaProduto"};
  ui::Label lblPreco{this, "lblPreco", "Preço de Venda:"};
  ui::NumericEdit txtSell_Pric{this, "txtSell_Pric", 4};
  ui::Label lblCusto{this, "lblCusto", "Custo do Produto:"};
  ui::NumericEdit txtCusto{this, "txtCusto", 4};
  ui::TextBox txtDesc_Prod{this, "txtDesc_Prod"};
  ui::TextBox txtDescricaoTecnica{this, "txtDescricaoTecnica"};
  ui::TabControl tabDescartavel{this, "tabDescartavel", 2};
  // Tab "Foto do Produto": the small (0) and the large (1) picture.
  std::array<ui::Frame, 2> panImage{
      {{this, "panImage", "Foto Pequena"}, {this, "panImage", "Foto Grande"}}};
  std::array<ui::CheckBox, 2> chkFoto_Redimensionar{
      {{this, "chkFoto_Redimensionar", " Redimensionar para caber na tela"},
       {this, "chkFoto_Redimensionar", " Redimensionar para caber na tela"}}};
  std::array<ui::Image, 2> imgFoto{{{this, "imgFoto"}, {this, "imgFoto"}}};
  std::array<ui::CommandButton, 2> cmdFoto_Abrir{
      {{this, "cmdFoto_Abrir", "&Abrir..."}, {this, "cmdFoto_Abrir", "A&brir..."}}};
  std::array<ui::CommandButton, 2> cmdFoto_Novo{
      {{this, "cmdFoto_Novo", "&Limpar"}, {this, "cmdFoto_Novo", "Lim&par"}}};
  std::array<ui::Label, 2> lblFoto_Dimensao{
      {{this, "lblFoto_Dimensao", "Dimensões: 0 x 0 Pixels"},
       {this, "lblFoto_Dimensao", "Dimensões: 0 x 0 Pixels"}}};
  // Tab "Parâmetros Fiscais".
  ui::NumericEdit txtAliquota_ICMS{this, "txtAliquota_ICMS", 2};
  ui::ComboBox cboSituacao_Trib_A{this, "cboSituacao_Trib_A"};
  ui::NumericEdit txtBase_ICMS{this, "txtBase_ICMS", 2};
  ui::ComboBox cboSituacao_Trib_B{this, "cboSituacao_Trib_B"};
  ui::NumericEdit txtAliquota_IPI{this, "txtAliquota_IPI", 2};
  ui::ComboBox cboCST_IPI{this, "cboCST_IPI"};
  ui::NumericEdit txtAliquota_PIS{this, "txtAliquota_PIS", 2};
  ui::ComboBox cboCST_PIS{this, "cboCST_PIS"};
  ui::NumericEdit txtAliquota_COFINS{this, "txtAliquota_COFINS", 2};
  ui::ComboBox cboCST_COFINS{this, "cboCST_COFINS"};
  ui::NumericEdit txtTax3_Rate{this, "txtTax3_Rate", 2};
  ui::MaskedEdit mskClass_Fiscal{this, "mskClass_Fiscal", "####.##.##"};
  ui::ComboBox cboHistorico{this, "cboHistorico"};
  ui::ComboBox cboHistorico_Usar{this, "cboHistorico_Usar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  // Loads a saved product; `bAlteracao_Descricao` when the caller only changes the description
  // of a product that may lie outside the custom-made family.
  void VoqLoad(const std::string& key, bool bAlteracao_Descricao);
  const std::string& CurrentKey() const { return current_key_; }
  // "0072" fixes the supplier and asks the cost instead of the price; position "003" asks both.
  void Moty_Pkey(const std::string& key);
  void Sopo_Pkey(const std::string& key);
  void ShowFactory(bool show) { show_factory_ = show; }
  bool Sucess() const { return success_; }

  bool ValuesValidation();
  bool VoqSave();
  void cmdClose_Click();
  void cmdCancelar_Click();

  // The product guide and the composer of the descriptions.
  void LoadProductTypes(const std::string& supplier);
  void cboTipo_Produto_Click();
  void cboNome_Produto_Click();
  void ComposeDescription();
  // A measure changed: the dimension text is built from the three.
  void txtCubagem_Change(int index);
  void perFornecedor_Search(std::string& key, bool& found, int mode);
  void cmdFoto_Abrir_Click(int index);
  void cmdFoto_Novo_Click(int index);
  void chkFoto_Redimensionar_Click(int index);
  // A copy of the picture at the screen's size, written by the connector program into the
  // temporary folder; empty when it could not be asked for.
  std::string ResizePicture(const std::string& path, std::string& failure);
  bool guide_mode() const { return guide_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void SetDefaultValues();
  void load_pictures(const std::string& key);
  std::string supplier_key() const;
  std::string type_key() const;
  std::string type_name() const;

  std::string current_key_, moty_, sopo_;
  bool success_ = false;
  bool show_factory_ = false;
  bool guide_ = false;
  bool loading_ = false;
  bool searched_ = false;  // a look-up just loaded the types; its closing change keeps them
  std::vector<std::string> temp_files_;
};

}  // namespace sales::direct_sale
