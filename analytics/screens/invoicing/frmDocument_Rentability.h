// frmDocument_Rentability, "Análise da Rentabilidade de Documento de Venda": for one sales order
// picked by its number, the cost, price and margin of every item under the replacement cost or
// the average stock cost; items whose technical sheet is a phantom one may be exploded into
// their components, costed and priced by choices of their own. Read-only: the grid can be
// previewed, exported to CSV, expanded or collapsed, and a line's product card opened.
#pragma once

#include <set>
#include <string>

#include "platform/db/value.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

namespace analytics::invoicing_reports {

class frmDocument_Rentability : public ui::Form {
 public:
  frmDocument_Rentability();

  // The warehouse whose stock rows give the components' average costs.
  static constexpr const char* kComponentWarehouse = "11111111-1111-1111-1111-111111111111";
  static constexpr const char* kNotFound = "Pedido não Encontrado";
  // The margin text of a price and a cost: "N/A" without a price, else "#0.000%".
  static std::string margin_text(vb::Currency price, double cost);

  void Habilitar_Opcoes();
  void Limpar_Tela();
  void Montar_Grid();
  void txtDocument_KeyPress(int& KeyAscii);
  void cmdProcessar_Click();
  void cmdExportCSV_Click();
  void cmdRptPreview_Click();
  void cmdExpand_Click();
  void cmdCollapse_Click();
  void cmdDetalhes_Click();

  const std::string& document_key() const { return document_key_; }

  ui::Frame fraDocumento{this, "fraDocumento", "Tipo do Documento Analisado"};
  ui::ComboBox cboDocumento{this, "cboDocumento"};
  ui::Frame fraNumero{this, "fraNumero", "Número"};
  ui::TextBox txtDocument{this, "txtDocument"};
  ui::Frame fraDetalhes{this, "fraDetalhes", "Detalhes"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panTotal{this, "panTotal"};
  ui::Panel panCliente{this, "panCliente"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Atualizar Grid"};
  ui::Frame fraCompostos{this, "fraCompostos", "Produtos Compostos - Ficha Técnica"};
  ui::CheckBox chkCompostos{this, "chkCompostos", "Explodir produtos que possuam ficha técnica"};
  ui::CheckBox chkCompostos_Margem{this, "chkCompostos_Margem",
                                   "Calcular margem dos produtos filhos também"};
  ui::Frame fraCusto{this, "fraCusto", "Custo Utilizado na Análise"};
  ui::OptionButton optCusto_Reposicao{this, "optCusto_Reposicao", "Custo de Reposição"};
  ui::OptionButton optCusto_Medio{this, "optCusto_Medio", "Custo Médio"};
  ui::Frame fraFilhos_Reposicao{this, "fraFilhos_Reposicao", "Custo de Reposição dos Filhos"};
  ui::OptionButton optFilhos_Custo_Reposicao_Atual{this, "optFilhos_Custo_Reposicao_Atual",
                                                   "Custo de Reposição Atual"};
  ui::OptionButton optFilhos_Custo_Reposicao_Offline{this, "optFilhos_Custo_Reposicao_Offline",
                                                     "Custo de Reposição OFF-LINE"};
  ui::Frame fraFilhos_Medio{this, "fraFilhos_Medio", "Custo Médio dos Filhos na Ficha Técnica"};
  ui::OptionButton optFilhos_Custo_Medio_Atual{this, "optFilhos_Custo_Medio_Atual",
                                               "Custo Médio Atual"};
  ui::OptionButton optFilhos_Custo_Medio_Retroativo{this, "optFilhos_Custo_Medio_Retroativo",
                                                    "Custo Médio Retroativo"};
  ui::Frame fraData{this, "fraData", ""};
  ui::OptionButton optFilhos_Custo_Medio_Retroativo_Doc{
      this, "optFilhos_Custo_Medio_Retroativo_Doc", "À Época do Documento: dd/MM/yyyy"};
  ui::OptionButton optFilhos_Custo_Medio_Retroativo_Manual{
      this, "optFilhos_Custo_Medio_Retroativo_Manual", "Manual:"};
  ui::DatePicker dtpDate{this, "dtpDate"};
  ui::Frame fraFilhos_Preco{this, "fraFilhos_Preco", "Preço de Venda dos Filhos na Ficha Técnica"};
  ui::OptionButton optFilhos_Preco_OFF{this, "optFilhos_Preco_OFF",
                                       "Utilizar Preço de Venda OFF-LINE (salvo na estrutura)"};
  ui::OptionButton optFilhos_Preco_Lista1{this, "optFilhos_Preco_Lista1",
                                          "Utilizar Preço de Venda Atual da Lista 1"};
  ui::Frame fraResultado{this, "fraResultado", "Resultado"};
  ui::ReportControl rptProd{this, "rptProd"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar Produto"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sair"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  void layout();
  void look_up();
  void Processar_Pedido(const std::string& key);
  // One line for the product and, for an exploded phantom sheet, its components beneath it;
  // `path` holds the sheets crossed, so a sheet that leads back to itself stops there.
  void Adicionar_Produto(const std::string& key, ui::ReportRecord* parent, double quantity,
                         double cost, vb::Currency price, int level, std::set<std::string>& path);
  double component_cost(const std::string& product, const db::Value& stored,
                        const db::Value& replacement);

  std::string document_key_;
  vb::DateTime document_date_;
};

}  // namespace analytics::invoicing_reports
