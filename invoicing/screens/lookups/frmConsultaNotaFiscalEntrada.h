// frmConsultaNotaFiscalEntrada, "Detalhes da Nota Fiscal de Entrada": one inbound fiscal
// document shown read-only: supplier, number, series and dates, classification and movement
// type, totals and taxes, items with their ICMS base, payables and the purchase orders it
// received. From it the supplier's detail and one payable open, read-only. It writes nothing.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/toolbar.h"

namespace invoicing {

// The panels are public members whose captions hold the displayed values; some are read back
// later, so their text is more than decoration.
class frmConsultaNotaFiscalEntrada : public ui::Form {
 public:
  frmConsultaNotaFiscalEntrada();

  // Set this before the form loads, since Form_Load reads it once. It is replaced by the header's
  // own key when the document is found and keeps the given value otherwise.
  std::string CurrentKey;

  // Five pages, addressed in lay_out by the indexes 0 to 4.
  ui::TabControl tabNota{this, "tabNota", 5};
  // "&Geral".
  ui::Panel panDist_Code{this, "panDist_Code"};
  ui::Panel panDist_Desc{this, "panDist_Desc"};
  // Disabled by lay_out and enabled once a header has been loaded.
  ui::CommandButton cmdCust_Detail{this, "cmdCust_Detail", "Detalhes"};
  ui::Panel panCNPJ{this, "panCNPJ"};
  ui::Panel panIE{this, "panIE"};
  ui::Panel panEndereco{this, "panEndereco"};
  ui::Panel panNumero{this, "panNumero"};
  ui::Panel panComplemento{this, "panComplemento"};
  ui::Panel panCep{this, "panCep"};
  ui::Panel panBairro{this, "panBairro"};
  ui::Panel panCidade{this, "panCidade"};
  ui::Panel panUF{this, "panUF"};
  ui::Panel panFone{this, "panFone"};
  ui::Panel panDocu_Numb{this, "panDocu_Numb"};
  ui::Panel panSerie{this, "panSerie"};
  ui::Panel panEmissao{this, "panEmissao"};
  // Takes the header's entered date, not a printing date.
  ui::Panel panImpressao{this, "panImpressao"};
  ui::Panel panTotalNota{this, "panTotalNota"};
  // " Dados &Fiscais e Totais".
  ui::Panel panClas_Code{this, "panClas_Code"};
  ui::Panel panClas_Desc{this, "panClas_Desc"};
  ui::Panel panMoty_Code{this, "panMoty_Code"};
  ui::Panel panMoty_Desc{this, "panMoty_Desc"};
  // Repeats the value of panTotalNota, so the total is visible beside the taxes too.
  ui::Panel panTotalNota_Fiscal{this, "panTotalNota_Fiscal"};
  ui::Frame fraTotais{this, "fraTotais", "Totais e Impostos"};
  // Addressed by index, not by name: a base is followed by its value, and the last four are
  // freight, insurance, products and discount. Reordering them would put amounts under the wrong
  // captions.
  ui::Panel panTotais[12] = {
      {this, "panBaseICMS"},   {this, "panValorICMS"},     {this, "panBaseIPI"},
      {this, "panValorIPI"},   {this, "panBaseISS"},       {this, "panValorISS"},
      {this, "panBaseOutros"}, {this, "panValorOutros"},   {this, "panFrete"},
      {this, "panSeguro"},     {this, "panTotalProdutos"}, {this, "panDesconto"}};
  // " &Itens".
  ui::FlexGrid Grid{this, "Grid", 1, 12};
  ui::Panel panItens{this, "panItens"};
  // Counts item lines, not quantities: one line of 10 units adds 1.
  ui::Panel panItensVendaDireta{this, "panItensVendaDireta"};
  // Comes from the document's header and is not the sum of the grid's lines, so the two can
  // differ.
  ui::Panel panItensTotalProdutos{this, "panItensTotalProdutos"};
  ui::Panel panTotalVendaDireta{this, "panTotalVendaDireta"};
  // " &Cobrança".
  ui::Frame fraCobranca{this, "fraCobranca", "Endereço de Cobrança"};
  // This panel and the next five are filled from the supplier's address, not from a billing
  // address of its own.
  ui::Panel panCob_Endereco{this, "panCob_Endereco"};
  ui::Panel panCob_Complemento{this, "panCob_Complemento"};
  ui::Panel panCob_Cep{this, "panCob_Cep"};
  ui::Panel panCob_Bairro{this, "panCob_Bairro"};
  ui::Panel panCob_Cidade{this, "panCob_Cidade"};
  ui::Panel panCob_UF{this, "panCob_UF"};
  ui::Toolbar tbrDuplicatas{this, "tbrDuplicatas"};
  // Its last column has no width and carries the key of each payable, needed to open the selected
  // one.
  ui::ListView lvwDuplicatas{this, "lvwDuplicatas"};
  // "&Pedidos de Origem".
  ui::ListBox lstPedidos{this, "lstPedidos"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // Can be called again with another key; the list, the grid and the orders are rebuilt each time.
  void CarregaNotaFiscal(const std::string& key);
  void cmdCust_Detail_Click();
  void tbrDuplicatas_ButtonClick();

 protected:
  // Returns to the first page before loading the document named by CurrentKey.
  void Form_Load() override;

 private:
  // Called once, from the constructor, before the button handlers are attached.
  void lay_out();
};

}  // namespace invoicing
