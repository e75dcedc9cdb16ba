// frmDocument_Out_Return, "Devolução de Venda": takes back goods of an issued sale invoice. The
// user finds the sale by its series and number, marks the items that come back and their
// quantities (never more than was sold and not yet returned), chooses the return movement type
// and how the return note is issued, and may take other goods in exchange. "&Gerar" checks the
// screen, asks for confirmation and then writes the return document, its stock entries, its
// taxes and the exchange in one transaction (VoqSave); nothing is asked while it is open.
#pragma once

#include <string>
#include <vector>

#include "invoicing/returns/return_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

class Cls_Sell_Order;

namespace invoicing {

inline constexpr const char* kReturnSaleNotFound =
    "A Nota Fiscal da venda referente à devolução não foi localizada!";
inline constexpr const char* kReturnDone = "Devolução efetuada com sucesso!";
inline constexpr const char* kReturnFailed = "Não foi possível concluir a operação!";

class frmDocument_Out_Return : public ui::Form {
 public:
  frmDocument_Out_Return();

  // Grid columns.
  enum Column { kSel = 0, kProduto, kQtde, kUnitario, kTotal, kVendido, kProd, kItem };

  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::CommandButton cmdDetail{this, "cmdDetail", "Detalhes NF"};
  ui::CommandButton cmdGerar{this, "cmdGerar", "&Gerar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};
  ui::TabControl tabDevo{this, "tabDevo", 4};

  // Tab 0.
  ui::Frame fraVenda{this, "fraVenda", "Dados da Venda efetuada"};
  ui::Panel panCust_Code{this, "panCust_Code"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panTotalProdutos{this, "panTotalProdutos"};
  ui::Panel panBaseICMS{this, "panBaseICMS"};
  ui::Panel panValorIcms{this, "panValorIcms"};
  ui::Panel panValorIPI{this, "panValorIPI"};
  ui::Panel panFrete{this, "panFrete"};
  ui::Panel panTotalNota{this, "panTotalNota"};
  ui::ComboBox cboMoty_Devo{this, "cboMoty_Devo"};
  ui::Frame fraTipo{this, "fraTipo", "Tipo de Devolução"};
  ui::OptionButton optImprimir{
      this, "optImprimir",
      "Gerar Nota de Devolução para Impressão (Ficará Disponível na Fila de Impressão)"};
  ui::OptionButton optCliente{this, "optCliente", "Nota de Devolução emitida pelo Cliente"};
  ui::TextBox txtCust_Docu_Numb{this, "txtCust_Docu_Numb"};
  ui::DatePicker dtpCust_Date{this, "dtpCust_Date"};
  ui::CheckBox chkTroca{this, "chkTroca",
                        "Haverá Troca de Mercadoria. Gerar Pedido de Venda com itens retirados "
                        "e calcular diferença de saldo a pagar/receber."};
  // Tab 1.
  ui::Label lblItens{this, "lblItens",
                     "Confirme abaixo os produtos que deverão ser devolvidos e, individualmente, "
                     "confirme ou altere as suas quantidades."};
  ui::FlexGrid Grid{this, "Grid", 1, 8};
  ui::TextBox TxtCell{this, "TxtCell"};
  ui::Panel panTotalItens{this, "panTotalItens"};
  ui::Panel panTotalDevolvido_0{this, "panTotalDevolvido"};
  // Tab 2.
  ui::TextBox txtMemo{this, "txtMemo"};
  // Tab 3.
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::ComboBox cboVenda_Serie{this, "cboVenda_Serie"};
  ui::ComboBox cboVendedor{this, "cboVendedor"};
  ui::CodeDescription perProdutos_Saida{this, "perProdutos_Saida"};
  ui::NumericEdit txtQtde_Saida{this, "txtQtde_Saida"};
  ui::NumericEdit txtPreco_Saida{this, "txtPreco_Saida"};
  ui::Panel panTotalSaida{this, "panTotalSaida"};
  ui::CommandButton cmdAdd_Saida{this, "cmdAdd_Saida", "&Adicionar"};
  ui::CommandButton cmdRemove_Saida{this, "cmdRemove_Saida", "&Remover"};
  ui::CommandButton cmdLimpar_Saida{this, "cmdLimpar_Saida", "&Limpar"};
  ui::ListView lvwProduct_Saida{this, "lvwProduct_Saida"};
  ui::Frame fraResumo{this, "fraResumo", "Resumo da Troca"};
  ui::Panel panTotal_Saida_Geral{this, "panTotal_Saida_Geral"};
  ui::Panel panTotalDevolvido_1{this, "panTotalDevolvido"};
  ui::Panel panDiferenca{this, "panDiferenca"};

  // Handlers.
  void txtDocu_Numb_Enter();
  void cmdDetail_Click();
  void cmdGerar_Click();
  void Grid_Click();
  void Grid_OpenEditor();
  void TxtCell_KeyPress(int& KeyAscii);
  void optImprimir_Click();
  void optCliente_Click();
  void chkTroca_Click();
  void perProdutos_Saida_Event(std::string& key, bool& valid, int mode);
  void cmdAdd_Saida_Click();
  void cmdRemove_Saida_Click();
  void cmdLimpar_Saida_Click();

  // The quantity to return of the marked row that stands for the sale item.
  bool GetReturnQuantity(const std::string& item_key, double& quantity) const;
  // Writes the return (and the exchange); true when committed.
  bool VoqSave();

  const std::string& sale_key() const { return sale_key_; }
  vb::Currency returned_total() const { return returned_total_; }
  vb::Currency taken_total() const { return taken_total_; }

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void lay_out();
  void wire();
  void Limpar_Tela();
  void Calcula_Saldo();
  void Calcula_Total_Saida();
  // The exchange order of the goods taken, filled and asked about before VoqSave's transaction
  // (nothing asked inside it); false when refused (shown). Without goods taken, nothing to do.
  bool Preparar_Troca(Cls_Sell_Order& order);
  // The prepared exchange order and the customer credit, inside VoqSave's transaction: false
  // when the order was not saved (its Refusal() says why); `credit_key` the credit recorded,
  // empty when none.
  bool Gerar_Troca(Cls_Sell_Order& order, std::string& credit_key);
  // The checks of "&Gerar"; the first failing message, empty when all pass.
  std::string generation_refusal() const;
  // The refusal of a quantity typed for a returned item, before anything is written; empty
  // when every marked row is within what is left to return.
  std::string quantity_refusal(const std::vector<returns::SaleItem>& items) const;
  static double read_number(const std::string& text);

  std::string sale_key_;
  vb::Currency returned_total_, taken_total_;
};

}  // namespace invoicing
