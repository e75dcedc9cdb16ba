// frmProduct_Compose: "CONFECÇÃO de Produtos", the wizard that defines a confected product
// (a base product cut to a width and a length, joined with a splice type, and further items
// laid along it) and saves it as a product of its own with its sheet, cost and sale prices.
// Mode 1 creates a product, mode 3 alters one found on the start page. Shown modally through
// its shared instance; the caller reads Sucess and CurrentKey (the sheet written).
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "production/confection/confection_store.h"
#include "production/screens/confection/composed_product_form.h"

namespace production::confection {

class frmProduct_Compose : public ComposedProductForm {
 public:
  frmProduct_Compose();

  const std::string& Prbc_Pkey() const { return prbc_pkey_; }

  void VoqLoad(const std::string& sheet, const std::string& older);
  void LimpaCampos() override;
  void cmdLocalizar_Click();
  void AtualizaTotalProduto() {}

  // The wizard.

  // Base page.
  ui::Label lblAjudaBase{this, "lblAjudaBase"};
  ui::TextBox txtProd_Code_Base{this, "txtProd_Code_Base"};
  ui::Label panProd_Desc_Base0{this, "panProd_Desc_Base0"};
  ui::Frame fraQuantitativos{this, "fraQuantitativos", "Dados Quantitativos"};
  ui::Label lblQtdeBase{this, "lblQtdeBase", "Quantidade"};
  ui::Label lblComprimento{this, "lblComprimento", "Comprimento"};
  ui::Label lblEmenda{this, "lblEmenda", "Emenda"};
  ui::Label lblLargura{this, "lblLargura", "Largura"};
  ui::TextBox txtQtdeBase{this, "txtQtdeBase"};
  ui::Label panQtdeBase{this, "panQtdeBase", "1,00"};
  ui::TextBox txtComprimento{this, "txtComprimento"};
  ui::Label panComprimento{this, "panComprimento", "N/A"};
  ui::TextBox txtComprimento_Emenda{this, "txtComprimento_Emenda"};
  ui::Label panComprimento_Emenda{this, "panComprimento_Emenda", "N/A"};
  ui::TextBox txtLargura{this, "txtLargura"};
  ui::Label panLargura{this, "panLargura", "N/A"};
  ui::Label panUnit_BaseCode{this, "panUnit_BaseCode"};
  ui::Label panUnit_BaseDesc{this, "panUnit_BaseDesc"};
  ui::ComboBox cboTipo_Emenda{this, "cboTipo_Emenda"};
  ui::Label panTipo_Emenda{this, "panTipo_Emenda"};
  ui::Frame fraCustoBase{this, "fraCustoBase", "Custo do Produto Base"};
  ui::Label panQtdeTotal{this, "panQtdeTotal"};
  ui::Label panCustoBaseUnitario{this, "panCustoBaseUnitario"};
  ui::Label panCustoBase0{this, "panCustoBase0"};

  // Composition page.
  ui::Label panProd_Desc_Base1{this, "panProd_Desc_Base1"};
  ui::Label panCustoBase1{this, "panCustoBase1"};
  ui::TextBox txtProd_Code{this, "txtProd_Code"};
  ui::Label panProd_Desc{this, "panProd_Desc"};
  ui::Frame fraOrientacao{this, "fraOrientacao", "Orientação"};
  ui::OptionButton optComprimento{this, "optComprimento", "Comprimento"};
  ui::OptionButton optLargura{this, "optLargura", "Largura"};
  ui::OptionButton optNenhuma{this, "optNenhuma", "Nenhuma"};
  ui::CheckBox chkCentro{this, "chkCentro", "Centro a Centro (¢¢) ?"};
  ui::TextBox txtCentro{this, "txtCentro"};
  ui::Frame fraQtde{this, "fraQtde", "Dados Quantitativos"};
  ui::TextBox txtQtde{this, "txtQtde"};
  ui::Label panQtde{this, "panQtde"};
  ui::TextBox txtTamanho{this, "txtTamanho"};
  ui::Label panTamanho{this, "panTamanho", "Tamanho [m]"};
  ui::TextBox txtCustoUnitario{this, "txtCustoUnitario"};
  ui::TextBox txtObservacao{this, "txtObservacao"};
  ui::Label panCustoTotal{this, "panCustoTotal"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Inserir"};
  ui::CommandButton cmdUpdate{this, "cmdUpdate", "&Alterar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::ListView lvwItens{this, "lvwItens"};
  ui::Label lblQtde{this, "lblQtde", "0 Iten(s) lançados..."};
  ui::Label panCustoItens0{this, "panCustoItens0"};

  // Costs and prices page: the base cost beside the shared figures.
  ui::Label panCustoBase2{this, "panCustoBase2"};
  // Notes page: the technical description below the shared notes.
  ui::Frame fraDescricaoTecnica{
      this, "fraDescricaoTecnica",
      "Descrição Técnica (Posição de Guia | Posição da Talisca | Comprimento e Largura da "
      "Talisca | Espassamento da Talisca)"};
  ui::TextBox txtDescricao_Tecnica_Pt{this, "txtDescricao_Tecnica_Pt"};

  // Base and composition pages.
  void base_product_found(const ProductInfo& p);
  void item_product_found(const ProductInfo& p);
  void cboTipo_Emenda_Click();
  void txtProd_Code_Base_Change();
  void txtProd_Code_Change();
  void base_box_LostFocus(ui::TextBox& box);
  void item_box_LostFocus(ui::TextBox& box);
  void txtCentro_LostFocus();
  void chkCentro_Click();
  void orientation_Click(char which);
  void cmdAdd_Click();
  void cmdUpdate_Click();
  void cmdRemove_Click();
  void CalculaCustoBase();
  void CalculaCustoItem();
  void AtualizaTotalItens();
  void LimpaCamposItem(bool include_code);
  bool look_up(ui::Control* field, bool search) override;

 protected:
  void Form_Load() override;
  vb::Currency base_cost() override;

 private:
  void layout();
  void layout_items();
  void wire();
  bool base_page_passes();
  void product_page_defaults();
  bool notes_page_passes();
  void finish() override;
  void load_chosen(const ui::ListItem& row) override;
  ui::Control& first_field() override;
  void forward_own_page() override;
  bool VoqSave() override;
  Confection gathered();
  void apply_unit_rule(const std::string& unit);
  void add_line(const Line& line);

  std::string prbc_pkey_;
  std::string older_;        // older composition being altered
  std::string pattern_key_;  // the loaded sheet's code schema, kept when none is chosen
  bool line_taken_back_ = false;
};

// The main window's command: a fresh instance in mode 1, shown modally, then unloaded.
void show_confection();

}  // namespace production::confection
