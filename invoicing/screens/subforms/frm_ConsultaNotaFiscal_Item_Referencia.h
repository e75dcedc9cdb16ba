// frm_ConsultaNotaFiscal_Item_Referencia, "Remessas x Retornos x Itens Referenciados": the
// references of one outgoing item to the earlier items whose quantity it takes. An inbound
// document of the item's product is found by number (and issuer and series when given); a
// quantity up to what it leaves pending is referenced; "FIFO/PEPS" spreads the item's quantity
// over the oldest inbound items still pending; a reference can be removed.
#pragma once

#include <string>

#include "invoicing/subforms/reference_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace invoicing {

inline constexpr const char* kInvalidNumber = "O número da nota fiscal é inválido.";
inline constexpr const char* kSourceNotFound =
    "A nota fiscal não foi encontrada contendo o mesmo produto selecionado na nota de origem. "
    "Confirme se os dados foram digitados corretamente.";
inline constexpr const char* kNoSource = "Selecione um documento de origem primeiro.";
inline constexpr const char* kNoQuantity = "Informe a quantidade referenciada primeiro.";
inline constexpr const char* kOverSourcePending =
    "A quantidade referenciada não pode superar a quantidade pendente.";
inline constexpr const char* kOverItemQuantity =
    "A quantidade referenciada não pode superar a quantidade do item da nota de destino.";

class frm_ConsultaNotaFiscal_Item_Referencia : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_Item_Referencia();

  void VoqLoad(const std::string& fiot_pkey);

  ui::Panel panProduto{this, "panProduto"};
  ui::Panel panQtde_Origem{this, "panQtde_Origem"};
  ui::TabControl tabNF{this, "tabNF", 2};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtSaida_Docu_Numb{this, "txtSaida_Docu_Numb"};
  ui::CommandButton cmdBuscar_Nossa{this, "cmdBuscar_Nossa", "&Localizar Documento"};
  ui::Label lblEmitente{this, "lblEmitente", "Emitente:"};
  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  ui::CodeDescription perDist{this, "perDist"};
  ui::TextBox txtType{this, "txtType"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::CommandButton cmdBuscar_Terceiros{this, "cmdBuscar_Terceiros", "&Localizar Documento"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panTotal{this, "panTotal"};
  ui::Frame fraItem{this, "fraItem", "Item de Origem"};
  ui::Panel panQtde{this, "panQtde"};
  ui::Panel panQtde_Pendente{this, "panQtde_Pendente"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdFifo{this, "cmdFifo", "Preenchimento Automático Método FIFO/PEPS"};
  ui::ReportControl rptReferencia{this, "rptReferencia"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdBuscar_Terceiros_Click();
  void cmdAdicionar_Click();
  void cmdFifo_Click();
  void cmdRemover_Click();
  void cmdFechar_Click();
  void perDist_Search(std::string& key, bool& found, int mode);
  void txtCode_LostFocus();

 protected:
  void Form_Load() override;

 private:
  void fill_grid();
  void Limpar_Origem();

  std::string sFiot_Pkey, sProd_Pkey, sOrigem_Fiit_Pkey, sOrigem_Fiot_Pkey;
  vb::Currency dQtde_Item;
};

}  // namespace invoicing
