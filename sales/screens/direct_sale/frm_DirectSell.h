// frm_DirectSell, "Geração de Produto Descartável": a one-off product created on the spot for
// a sale, purchase, fiscal-document or service line, or such a product changed: its code
// (from a pattern or typed), description, manufacturer, preferred supplier, unit, type, prices
// and tax data, and its small and large pictures (" Foto"). "&Salvar" checks the fields, asks,
// saves and hides the form with Sucess set; "&Fechar" hides it without saving.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace sales::direct_sale {

class frm_DirectSell : public ui::Form {
 public:
  frm_DirectSell();
  ~frm_DirectSell() override;

  ui::Label Label1{this, "Label1"};
  ui::CodeDescription perFabricante{this, "perFabricante"};
  ui::OptionButton optCode_Automatico{this, "optCode_Automatico", "Utilizar o Padrão:"};
  ui::ComboBox cboPadrao{this, "cboPadrao"};
  ui::OptionButton optCode_Manual{this, "optCode_Manual", "Definir Manualmente:"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::TextBox txtDesc_Prod{this, "txtDesc_Prod"};
  ui::TextBox txtDescricaoTecnica{this, "txtDescricaoTecnica"};
  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::TextBox txtReferencia_Fornecedor{this, "txtReferencia_Fornecedor"};
  ui::Frame fraTipo{this, "fraTipo", "Tipo do Item"};
  ui::OptionButton optTipo_ProdutoAcabado{this, "optTipo_ProdutoAcabado", "Produto Acabado"};
  ui::OptionButton optTipo_Servico{this, "optTipo_Servico", "Serviço"};
  ui::ComboBox cboUnidade{this, "cboUnidade"};
  ui::NumericEdit txtSell_Pric{this, "txtSell_Pric", 4};
  ui::NumericEdit txtBuy_Price{this, "txtBuy_Price", 4};
  ui::ComboBox cboSPED_Tipo{this, "cboSPED_Tipo"};
  ui::TabControl tabDescartavel{this, "tabDescartavel", 2};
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
  ui::TextBox txtDimensoes{this, "txtDimensoes"};
  ui::TextBox txtAcabamento{this, "txtAcabamento"};
  ui::ComboBox cboDesigner{this, "cboDesigner"};
  ui::CommandButton cmdFoto{this, "cmdFoto", " Foto"};
  // The holders of the small and the large picture; each Tag is its pending change: empty,
  // the file to store, or "EXCLUIR" to remove the stored picture.
  std::array<ui::Image, 2> imgFoto{{{this, "imgFoto"}, {this, "imgFoto"}}};
  ui::CommandButton cmdClose{this, "cmdClose", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  // Loads a saved product into the form; the code, the pattern, the purchase price and the
  // fiscal history are not shown for it.
  void VoqLoad(const std::string& key);
  void ShowFactory(bool show);
  const std::string& CurrentKey() const { return current_key_; }
  bool Sucess() const { return success_; }

  bool ValuesValidation();
  bool VoqSave();
  void cmdClose_Click();
  void cmdCancelar_Click();
  void cmdFoto_Click();
  void optTipo_ProdutoAcabado_Click();
  void optTipo_Servico_Click();
  void optCode_Automatico_Click();
  void optCode_Manual_Click();
  void cboHistorico_Click();
  void perFabricante_Search(std::string& key, bool& found, int mode);
  void perFornecedor_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;

 private:
  void SetDefaultValues();
  std::string supplier_key() const;
  void load_pictures(const std::string& key);
  void remove_temp_files();

  // Copies of the stored pictures on show, removed with the form.
  std::vector<std::string> temp_files_;

  std::string current_key_;
  bool success_ = false;
  bool show_factory_ = false;
};

}  // namespace sales::direct_sale
