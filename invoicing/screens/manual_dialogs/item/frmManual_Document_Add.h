// frmManual_Document_Add, " Adicionar Produto ou Serviço": one item of a manual fiscal document
// typed with its prices and taxes. It works on the document window that opened it (its header,
// item list and import declarations): the product fill takes rates, codes and CFOP from a
// one-item invoice-model document built from that header, leaving a field recomputes the tax
// values the same way, and the save checks the item, builds its whole row and hands it back to
// the window. The only write is the product register's NCM, asked for and only with the user's
// right to edit products; no transaction is open while the dialog shows anything.
#pragma once

#include <optional>
#include <string>

#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace invoicing {

inline constexpr const char* kItemDialogCaption = " Adicionar Produto ou Serviço";

class frmManual_Document_Add : public ui::Form {
 public:
  frmManual_Document_Add();

  // The document window the dialog reads and answers; set before each use.
  void Opener(frmManual_Document& window);
  frmManual_Document& Opener() const { return *opener_; }
  // True while an existing row is changed.
  void Alteracao(bool value);
  bool Alteracao() const { return alteracao_; }
  // The stock choice of the window's movement type, and whether import data may be typed.
  void Stock_Rules(bool moves_stock, bool choice_enabled);
  void Import_Enabled(bool enabled);
  // Binds (a key) or unbinds (blank) a quality report; a bound report locks the product.
  void RQD(const std::string& key);
  void txtProd_SellPrice_KeyUp(int KeyCode, int Shift);
  void txtQty_Change();
  // Fills the fields from a listed row to change it (the product first, then the row's cells).
  // False when the row's product has no code: the dialog is not to be shown.
  bool Carregar_Linha(const ItemRow& row);
  // The row the last save built; empty once taken, and after a cancel.
  std::optional<ItemRow> Take_Saved_Row();

  // Product and descriptions.
  ui::CodeDescription perItem{this, "perItem"};
  ui::TextBox txtDesc_NF{this, "txtDesc_NF"};
  ui::TextBox txtDesc_Tecn{this, "txtDesc_Tecn"};
  ui::TextBox txtRQD{this, "txtRQD"};

  // Quantity and prices.
  ui::Frame fraPreco{this, "fraPreco", "Quantidade e Preço"};
  ui::ComboBox cboPreco{this, "cboPreco"};
  ui::NumericEdit txtQty{this, "txtQty", 4};
  ui::Panel panProd_Price{this, "panProd_Price"};
  ui::NumericEdit txtDiscount{this, "txtDiscount", 2};
  ui::NumericEdit txtProd_SellPrice{this, "txtProd_SellPrice", 10};
  ui::Panel panTotal{this, "panTotal"};
  ui::CommandButton cmdCusto_Medio{this, "cmdCusto_Medio", "Custo &Médio"};

  // Classification and rates.
  ui::Frame fraClassificacao{this, "fraClassificacao", "Classificação e Alíquotas"};
  ui::MaskedEdit mskClass_Fiscal{this, "mskClass_Fiscal", "####.##.##"};
  ui::TextBox txtCFOP{this, "txtCFOP"};
  ui::ComboBox cboMovimenta_Estoque{this, "cboMovimenta_Estoque"};
  ui::NumericEdit txtICMS{this, "txtICMS", 4};
  ui::NumericEdit txtBaseICMS_Perc{this, "txtBaseICMS_Perc", 4};
  ui::NumericEdit txtIPI{this, "txtIPI", 4};
  ui::NumericEdit txtISS{this, "txtISS", 4};
  ui::NumericEdit txtPIS{this, "txtPIS", 4};
  ui::NumericEdit txtCOFINS{this, "txtCOFINS", 4};

  ui::TabControl tabImpostos{this, "tabImpostos", 3};
  // Page 0: tax situation codes and tax values.
  ui::Frame fraSituacao{this, "fraSituacao", "Situação Tributária"};
  ui::TextBox txtSit_Trib_A{this, "txtSit_Trib_A"};
  ui::CommandButton cmdSearch_Origem{this, "cmdSearch_Origem", "..."};
  ui::TextBox txtSit_Trib{this, "txtSit_Trib"};
  ui::CommandButton cmdSearch_CST_ICMS{this, "cmdSearch_CST_ICMS", "..."};
  ui::TextBox txtCSOSN{this, "txtCSOSN"};
  ui::CommandButton cmdSearch_CSOSN{this, "cmdSearch_CSOSN", "..."};
  ui::TextBox txtCST_IPI{this, "txtCST_IPI"};
  ui::CommandButton cmdSearch_CST_IPI{this, "cmdSearch_CST_IPI", "..."};
  ui::TextBox txtCENQU_IPI{this, "txtCENQU_IPI"};
  ui::CommandButton cmdSearch_cEnqu_IPI{this, "cmdSearch_cEnqu_IPI", "..."};
  ui::TextBox txtCST_PIS{this, "txtCST_PIS"};
  ui::CommandButton cmdSearch_CST_PIS{this, "cmdSearch_CST_PIS", "..."};
  ui::TextBox txtCST_Cofins{this, "txtCST_Cofins"};
  ui::CommandButton cmdSearch_CST_COFINS{this, "cmdSearch_CST_COFINS", "..."};
  ui::Frame fraValores{this, "fraValores", "Valores dos Impostos"};
  ui::NumericEdit txtICMS_Valor_Base{this, "txtICMS_Valor_Base"};
  ui::NumericEdit txtICMS_Valor{this, "txtICMS_Valor"};
  ui::NumericEdit txtIPI_Valor_Base{this, "txtIPI_Valor_Base"};
  ui::NumericEdit txtIPI_Valor{this, "txtIPI_Valor"};
  ui::NumericEdit txtPIS_Valor_Base{this, "txtPIS_Valor_Base"};
  ui::NumericEdit txtPIS_Valor{this, "txtPIS_Valor"};
  ui::NumericEdit txtCOFINS_Valor_Base{this, "txtCOFINS_Valor_Base"};
  ui::NumericEdit txtCOFINS_Valor{this, "txtCOFINS_Valor"};
  ui::NumericEdit txtICMS_Desonerado{this, "txtICMS_Desonerado"};
  // Page 1: ICMS-ST and the sharing between states.
  ui::Frame fraST{this, "fraST", "ICMS-ST"};
  ui::NumericEdit txtST_MVA{this, "txtST_MVA", 4};
  ui::NumericEdit txtST_Base{this, "txtST_Base"};
  ui::NumericEdit txtST_Valor{this, "txtST_Valor"};
  ui::CommandButton cmdICMS_ST{this, "cmdICMS_ST", "Calcular ICMS-ST"};
  ui::Frame fraDIFAL{this, "fraDIFAL", "Partilha do ICMS entre Estados (DIFAL)"};
  ui::NumericEdit txtDIFAL_vBCUFDest{this, "txtDIFAL_vBCUFDest"};
  ui::NumericEdit txtDIFAL_pFCPUFDest{this, "txtDIFAL_pFCPUFDest", 4};
  ui::NumericEdit txtDIFAL_pICMSUFDest{this, "txtDIFAL_pICMSUFDest", 4};
  ui::NumericEdit txtDIFAL_pICMSInter{this, "txtDIFAL_pICMSInter", 4};
  ui::NumericEdit txtDIFAL_pICMSInterPart{this, "txtDIFAL_pICMSInterPart", 4};
  ui::NumericEdit txtDIFAL_vFCPUFDest{this, "txtDIFAL_vFCPUFDest"};
  ui::NumericEdit txtDIFAL_vICMSUFDest{this, "txtDIFAL_vICMSUFDest"};
  ui::NumericEdit txtDIFAL_vICMSUFRemet{this, "txtDIFAL_vICMSUFRemet"};
  // Page 2: import tax and the customer's order.
  ui::Frame fraImportacao{this, "fraImportacao", "Imposto de Importação"};
  ui::NumericEdit txtII_Base_Calculo{this, "txtII_Base_Calculo"};
  ui::NumericEdit txtII_Desp_Aduaneiras{this, "txtII_Desp_Aduaneiras"};
  ui::NumericEdit txtII_IOF{this, "txtII_IOF"};
  ui::NumericEdit txtII_Valor{this, "txtII_Valor"};
  ui::NumericEdit txtII_Valor_Aduaneiro{this, "txtII_Valor_Aduaneiro"};
  ui::CommandButton cmdImportacao{this, "cmdImportacao", "Declaração de Importação (DI)"};
  ui::CommandButton cmdRepositorio{this, "cmdRepositorio", "Repositório TXT"};
  ui::Frame fraB2B{this, "fraB2B", "Pedido do Cliente"};
  ui::TextBox txtPedidoCliente{this, "txtPedidoCliente"};
  ui::TextBox txtNumeroItem_PC{this, "txtNumeroItem_PC"};
  ui::CommandButton cmdB2B_Importar_Ultimo{this, "cmdB2B_Importar_Ultimo", "Copiar do Último Item"};

  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  // Product field events.
  void perItem_Reset();
  void perItem_Search(std::string& key, bool& found, int mode);
  void cboPreco_Click();
  void cmdCusto_Medio_Click();
  void cmdB2B_Importar_Ultimo_Click();
  void txtDiscount_KeyUp();
  // The tax values recomputed from the fields on screen.
  void Calcular_Impostos();

  // Field checks, calculator and code searches.
  void cmdICMS_ST_Click();
  void cmdSearch_Origem_Click();
  void cmdSearch_CST_ICMS_Click();
  void cmdSearch_CSOSN_Click();
  void cmdSearch_CST_IPI_Click();
  void cmdSearch_cEnqu_IPI_Click();
  void cmdSearch_CST_PIS_Click();
  void cmdSearch_CST_COFINS_Click();

  // Checks and saving.
  bool Validar_Item();
  void cmdSalvar_Click();
  void cmdCancelar_Click();
  void Criar_Venda_Direta();

  // Import declarations and the import repository.
  void cmdImportacao_Click();
  void cmdRepositorio_Click();

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void lay_out();
  void lay_out_pages();
  void wire();
  void Preencher_Produto(const std::string& key);
  void range_check(ui::NumericEdit& field, bool recompute);
  void open_code_search(const char* table, const char* search_field, const char* return_field,
                        const char* caption, ui::TextBox& target);
  // The document header's values the invoice model is given.
  std::string customer_key() const;
  bool non_contributor() const;
  // The steps of the save.
  bool Remessa_Beneficiada();
  bool Substituir_Listado();
  ItemRow Montar_Linha();
  void Atualizar_NCM();

  frmManual_Document* opener_ = nullptr;
  bool alteracao_ = false;
  bool moves_stock_ = false;
  bool stock_choice_ = false;
  // The recipient is a final consumer, as the last product fill read it.
  bool final_consumer_ = false;
  // The product the changed row held (empty when adding).
  std::string altered_product_;
  std::optional<ItemRow> saved_row_;
};

}  // namespace invoicing
