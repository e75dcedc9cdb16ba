// frmPedVenda_Balcao_Troca, "Registro de Troca": goods a customer brings back at the counter.
// The operator finds the earlier sale's fiscal document by its internal series and number or by
// the serial of one of its goods, enters what comes back of each batch or serial row, chooses
// the customer, the return movement type and the return series, and saves: VoqSave issues the
// return document (header, extension row tied to the counter order, one item and one stock
// entry per returned row, its taxes) in one transaction. What earlier returns took back of a
// row is never returned again. The closing dialog reads Devolucao_Fiou_Pkey afterwards.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "sales/counter_sale/exchange_store.h"

namespace sales::counter_sale {

class frmPedVenda_Balcao_Troca : public ui::Form {
 public:
  frmPedVenda_Balcao_Troca();

  enum Column : int {
    kCodigo = 0,
    kDescricao = 1,
    kSerie = 2,
    kQtde = 3,
    kUnitario = 4,
    kDevolvido = 5,
    kFiotFkey = 6,
    kAlmxFkey = 7,
    kCusto = 8
  };

  ui::Frame grpLabel{this, "grpLabel", "Nota Fiscal Devolvida"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtSaida_Docu_Numb{this, "txtSaida_Docu_Numb"};
  ui::TextBox txtNumero_Serie{this, "txtNumero_Serie"};
  ui::CommandButton cmdBuscar_Nossa{this, "cmdBuscar_Nossa", "&Localizar Nota Fiscal"};
  ui::Panel panDocumento{this, "panDocumento"};
  ui::TextBox panCust_Desc{this, "panCust_Desc"};  // read only, as wide as a name
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panTotal{this, "panTotal"};
  ui::TextBox panChave{this, "panChave"};  // read only, as wide as an access key
  ui::Panel panModelo{this, "panModelo"};
  ui::Panel panUF_Destino{this, "panUF_Destino"};
  ui::Frame GroupBox1{this, "GroupBox1", "Dados da Devolução"};
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::ComboBox cboSerie_Devolucao{this, "cboSerie_Devolucao"};
  ui::CodeDescription perCliente{this, "perCliente"};
  ui::CommandButton cmdNovo_Cliente{this, "cmdNovo_Cliente", "Novo Cliente"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::Panel panTotal_Devolvido{this, "panTotal_Devolvido"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // Inputs, set before the screen is shown.
  std::string Filial;
  std::string Vivi_Pkey;

  bool Success() const { return success_; }
  const std::string& Devolucao_Fiou_Pkey() const { return devolucao_; }
  double Total_Devolvido() const { return total_; }
  const std::string& Saida_Fiou_Pkey() const { return saida_; }

  // Issues the return document from the screen; true once it is committed.
  bool VoqSave();

  void cmdBuscar_Nossa_Click();
  void cmdSave_Click();
  void cmdDetalhes_Click();
  void cmdNovo_Cliente_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  struct Row {
    exchange::SoldRow sold;
    double devolvido = 0;
  };
  void Carregar_Itens();
  void Localizar_Numero_Serie(const std::string& serial);
  void Calcular_Total_Devolvido();
  void render();
  void rptItens_ValueChanging(int line, vb::Variant& value, bool& cancel);
  void perCliente_Search(std::string& key, bool& found, int mode);
  void show_document(const exchange::SoldDocument& d);
  // The refusal of a returned quantity above what the sale still has of its row; empty when
  // every row fits (read under the sold document's lock).
  std::string over_returned() const;

  std::vector<Row> rows_;
  std::string saida_;
  std::string saida_sell_;
  double total_ = 0;
  bool success_ = false;
  std::string devolucao_;
};

}  // namespace sales::counter_sale
