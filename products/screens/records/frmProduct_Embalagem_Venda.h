// frmProduct_Embalagem_Venda: the sale packagings of one product (how many of its units each
// holds, its measures and cubage). Each addition and removal is written at once; a packaging is
// changed by removing it and adding it again. Opened by the product browser for its selected
// product: load, VoqLoad, show modally.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace products {

class frmProduct_Embalagem_Venda : public ui::Form {
 public:
  frmProduct_Embalagem_Venda();

  void VoqLoad(const std::string& product_key);

  ui::Label panProduto{this, "panProduto"};
  ui::Label panUnidade{this, "panUnidade"};
  ui::ReportControl rptEmbalagens{this, "rptEmbalagens"};
  ui::Frame GroupBox2{this, "GroupBox2", "Conversão"};
  ui::ComboBox cboUnidade{this, "cboUnidade"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::NumericEdit txtFator{this, "txtFator", 4};
  ui::Label lblFator_Nota{this, "lblFator_Nota"};
  ui::Frame grpLabel{this, "grpLabel", "Cubagem"};
  ui::NumericEdit txtCubagem_Altura{this, "txtCubagem_Altura", 2};
  ui::NumericEdit txtCubagem_Largura{this, "txtCubagem_Largura", 2};
  ui::NumericEdit txtCubagem_Coprimento{this, "txtCubagem_Coprimento", 2};
  ui::Label lblCubagem{this, "lblCubagem", "0 M³"};
  ui::CommandButton cmdCotacao_Adicionar{this, "cmdCotacao_Adicionar", "&Adicionar"};
  ui::CommandButton cmdCotacao_Remover{this, "cmdCotacao_Remover", "&Remover"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdCotacao_Adicionar_Click();
  void cmdCotacao_Remover_Click();
  void cmdFechar_Click() { Unload(); }
  void Calculate_Cubagem();

 protected:
  void Form_Load() override;

 private:
  void Load_Embalagens();
  void clear_inputs();

  std::string product_;
};

}  // namespace products
