// frmEstatistica_Compra, "Central de Informações e Consultas": the buyers' information centre,
// one shared modeless window. Its product and supplier tabs list products and suppliers with
// filters and open their records, attributes and analyses; its purchases tab shows the
// purchases against the returns to suppliers of a period as a grid and a chart; its
// consultation tab lists stock balances with their cost. Each tab shows only under its right;
// the window's one change to the data, a product's inactivation, asks the right to change
// products.
#pragma once

#include <string>

#include "analytics/purchasing/purchase_centre_store.h"
#include "platform/ui/chart.h"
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
#include "platform/ui/menu.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "purchasing/supplier_rating/purchase_analysis_store.h"
#include "stock/screens/queries/Cls_Grafics_Qry_Estoque.h"

namespace analytics::purchase_centre {

inline constexpr const char* kCentreForm = "frmEstatistica_Compra";
inline constexpr const char* kCentreMenu = "mnuStockEst";
inline constexpr const char* kDisabled = "Desabilitado!";
inline constexpr const char* kConfirmInactivation =
    "O produto não estará mais disponível para venda. Confirma inatividade?";
inline constexpr const char* kKardexObsolete =
    "Esta função se tornou obsoleta. Para consultar a Ficha Kardex, utilize a opção existente no "
    "menu Estoque.";

// The filters live in the controls themselves. On the purchases and consultation tabs each refresh
// or chart reads them afresh through PurchasesPeriod or MontaWhere_Consulta, so no second copy has
// to be kept in step. The controls are members built with this window as their owner, in the order
// declared here, so a control that refers to another must come after it. Apart from them the
// object keeps two plain values, a sort column and a sort direction.
class frmEstatistica_Compra : public ui::Form {
 public:
  frmEstatistica_Compra();

  // The values are page positions of tabAnalise, used as such when the pages are laid out. A new
  // or moved page needs its value changed here and the page count given to tabAnalise kept equal
  // to the number of values, now four.
  enum Tab { kTabProduto = 0, kTabFornecedor = 1, kTabCompras = 2, kTabConsultas = 3 };
  // Columns of lvwProduct by position; the last holds the product key.
  static constexpr int kProductKeyColumn = 24;
  // Sits directly before the key column. Both numbers are fixed positions, so inserting a column
  // of lvwProduct ahead of them means raising both, or the status and the key would be read from
  // the wrong cells.
  static constexpr int kStatusColumn = 23;

  ui::TabControl tabAnalise{this, "tabAnalise", 4};
  ui::Panel panNoAccess{this, "panNoAccess"};
  ui::Label lblNoAccess{this, "lblNoAccess",
                        "Você não possui nenhum acesso aos recursos desta Tela"};

  // Tab 0: products.
  ui::Frame fraProduto{this, "fraProduto", "Filtros"};
  ui::OptionButton optProd_Produto{this, "optProd_Produto", "Produto Específico"};
  ui::OptionButton optProd_Fabricante{this, "optProd_Fabricante", "Fabricante Específico"};
  ui::PersistCombo perProdutos{this, "perProdutos"};
  ui::OptionButton optProd_Referencia_Cliente{this, "optProd_Referencia_Cliente", "Ref Cliente"};
  ui::TextBox txtRef_Cliente{this, "txtRef_Cliente"};
  ui::OptionButton optProd_Codigo{this, "optProd_Codigo", "Código"};
  ui::TextBox txtProd_Code_Inicial{this, "txtProd_Code_Inicial"};
  ui::TextBox txtProd_Code_Final{this, "txtProd_Code_Final"};
  ui::OptionButton optProd_Descricao{this, "optProd_Descricao", "Descrição"};
  ui::TextBox txtProd_Descricao{this, "txtProd_Descricao"};
  ui::Frame fraAtributos{this, "fraAtributos", "Atributos"};
  ui::CheckBox chkAttIn{this, "chkAttIn", "Trazer os que POSSUEM atributos."};
  ui::CheckBox chkAttNotIn{this, "chkAttNotIn", "Trazer os que NÃO POSSUEM atributos."};
  ui::CheckBox chkAttMark{this, "chkAttMark", "Marcar produtos que possuam atributos."};
  ui::CommandButton cmdProduct_Refresh{this, "cmdProduct_Refresh", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar_0{this, "cmdLimpar_0", "&Limpar Filtros"};
  ui::Toolbar tbrProduct{this, "tbrProduct"};
  ui::ListView lvwProduct{this, "lvwProduct"};
  ui::Label lblProd_Qtde{this, "lblProd_Qtde", "0 Produtos encontrados..."};
  ui::Menu mnuProduct_Atributos{this, "mnuProduct_Atributos", "Atributos"};
  // The parent menu is passed by address and is declared above, so it is already built when this
  // entry and the next one attach to it.
  ui::Menu mnuProduct_Atributos_Atributos{this, "mnuProduct_Atributos_Atributos",
                                          "Atributos do Produto", &mnuProduct_Atributos};
  ui::Menu mnuProduct_Atributos_Equipamentos{this, "mnuProduct_Atributos_Equipamentos",
                                             "Equipamentos que Usam o Produto",
                                             &mnuProduct_Atributos};

  // Tab 1: suppliers.
  ui::Frame fraFornecedor{this, "fraFornecedor", "Filtros"};
  ui::OptionButton optDist_Fornecedor{this, "optDist_Fornecedor", "Fornecedor Específico"};
  ui::PersistCombo perDistributor{this, "perDistributor"};
  ui::OptionButton optDist_Fantasia{this, "optDist_Fantasia", "Fantasia"};
  ui::TextBox txtDist_Fantasia{this, "txtDist_Fantasia"};
  ui::OptionButton optDist_Nome{this, "optDist_Nome", "Razão S."};
  ui::TextBox txtDist_Nome{this, "txtDist_Nome"};
  ui::CommandButton cmdDist_Refresh{this, "cmdDist_Refresh", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar_1{this, "cmdLimpar_1", "&Limpar Filtros"};
  ui::Toolbar tbrDistributor{this, "tbrDistributor"};
  ui::ListView lvwDistributor{this, "lvwDistributor"};
  ui::Label lblDist_Qtde{this, "lblDist_Qtde", "0 Fornecedores encontrados..."};

  // Tab 2: purchases against returns, as a grid and a chart.
  ui::TabControl tabCompras{this, "tabCompras", 2};
  // The position of the chosen entry, not its text, tells the query how to group: 0 by day, 1 by
  // month, 2 by year. The entries must therefore keep that order.
  ui::ComboBox cboCompras_TipoAnalise{this, "cboCompras_TipoAnalise"};
  // This period serves both inner pages: the grid, the chart and the two printed headings read the
  // same pair of dates. With this date cleared, PurchasesPeriod ignores the final date as well.
  ui::DatePicker dtpCompras_EmissaoInicio{this, "dtpCompras_EmissaoInicio"};
  ui::DatePicker dtpCompras_EmissaoFinal{this, "dtpCompras_EmissaoFinal"};
  ui::CommandButton cmdCompras_RefreshGrid{this, "cmdCompras_RefreshGrid", "Atualizar"};
  ui::CommandButton cmdPrintGrid_Compras{this, "cmdPrintGrid_Compras", "Imprimir"};
  ui::FlexGrid flxCompras_Grid{this, "flxCompras_Grid"};
  // The chart has its own kind of analysis, independent of the grid's list, so the two can show
  // different groupings of the same period. The order is again day, month, year.
  ui::ComboBox cboCompras_TipoAnalise_Graph{this, "cboCompras_TipoAnalise_Graph"};
  // Each entry has to begin with its number within the first two characters, because the click
  // handler reads the chart type from the text and not from the position.
  ui::ComboBox cboCompras_Layout_Graph{this, "cboCompras_Layout_Graph"};
  ui::Panel sspLegenda_Compras{this, "sspLegenda_Compras"};
  // A legend swatch made of two block characters; its text colour is what shows the colour of the
  // series. The two swatches below work the same way.
  ui::Label shpCor_Comprado{this, "shpCor_Comprado", "■■"};
  // Serves as legend and as switch: MontaGrafico_Compras passes the state of the three boxes on,
  // and they tell the chart which series to show.
  ui::CheckBox chkCompras_Comprado{this, "chkCompras_Comprado", "Comprado"};
  ui::Label shpCor_Devolvido{this, "shpCor_Devolvido", "■■"};
  ui::CheckBox chkCompras_Devolvido{this, "chkCompras_Devolvido", "Devolvido"};
  ui::Label shpCor_Total{this, "shpCor_Total", "■■"};
  ui::CheckBox chkCompras_Total{this, "chkCompras_Total", "Total"};
  ui::Chart mscCompras_Graphic{this, "mscCompras_Graphic"};
  ui::CommandButton cmdCompras_PrintGraphic{this, "cmdCompras_PrintGraphic", "Imprimir"};

  // Tab 3: stock balances.
  ui::Frame fraTipoProdutos{this, "fraTipoProdutos", "Tipo Produto"};
  // Holds a list, not a single choice: a product matches when its type is any of the entries, and
  // an empty list sets no limit. The family and manufacturer fields follow the same rule, and the
  // three combine with AND.
  ui::PersistCombo perCons_TipoProdutos{this, "perCons_TipoProdutos"};
  ui::Frame fraFamilias{this, "fraFamilias", "Família"};
  ui::PersistCombo perCons_Familias{this, "perCons_Familias"};
  ui::Frame fraFabricantes{this, "fraFabricantes", "Fabricante"};
  ui::PersistCombo perCons_Fabricantes{this, "perCons_Fabricantes"};
  // The keys "1" and "2" choose the layout of the balance grid, and the visible text becomes the
  // title of the printout.
  ui::ComboBox cboCons_TipoConsulta{this, "cboCons_TipoConsulta"};
  ui::Frame fraTipo{this, "fraTipo", "Tipo"};
  ui::OptionButton optCons_Ativos{this, "optCons_Ativos", "Ativos"};
  ui::OptionButton optCons_Inativos{this, "optCons_Inativos", "Inativos"};
  // Sets no condition of its own. MontaWhere_Consulta tests the other two buttons, and with
  // neither of them set it leaves the product's status out of the query.
  ui::OptionButton optCons_Ambos{this, "optCons_Ambos", "Ambos"};
  // The key of each entry is a comparison operator that goes into the SQL as it stands, and an
  // empty key means no test. cboCusto is built the same way.
  ui::ComboBox cboSaldo{this, "cboSaldo"};
  ui::ComboBox cboCusto{this, "cboCusto"};
  ui::Frame fraOutros{this, "fraOutros", "Outros"};
  // Leaving this box and the next one unticked is itself a filter: it keeps products that are
  // neither assembled nor made up, rather than showing all of them.
  ui::CheckBox chkCons_Montados{this, "chkCons_Montados", "Montados"};
  ui::CheckBox chkCons_Confeccionados{this, "chkCons_Confeccionados", "Confeccionados"};
  ui::Frame fraOrdem{this, "fraOrdem", "Ordem"};
  // The keys are column names that become the sort clause of the balance query, so they must match
  // what that query knows.
  ui::ComboBox cboCons_Ordem{this, "cboCons_Ordem"};
  ui::OptionButton optCons_Crescente{this, "optCons_Crescente", "Crescente"};
  ui::OptionButton optCons_Decrescente{this, "optCons_Decrescente", "Decrescente"};
  ui::CommandButton cmdCons_AtualizarGrid{this, "cmdCons_AtualizarGrid", "Atualizar"};
  ui::CommandButton cmdCons_Imprimir{this, "cmdCons_Imprimir", "Imprimir"};
  ui::FlexGrid flxCons_Grid{this, "flxCons_Grid"};

  void tabAnalise_Click(int previous);
  void cmdLimpar_Click(int index);
  void cmdProduct_Refresh_Click();
  void cmdDist_Refresh_Click();
  void optProd_Produto_Click();
  void optProd_Fabricante_Click();
  void lvwProduct_ColumnClick(int column);
  void tbrProduct_ButtonClick(const std::string& key);
  void tbrProduct_ButtonMenuClick(const std::string& key);
  void tbrDistributor_ButtonClick(const std::string& key);
  // The look-up of a pick field: mode 0 the search dialog, 1 the typed code.
  void perProdutos_FindItem(std::string& Key, bool& Found, int Mode);
  void perDistributor_FindItem(std::string& Key, bool& Found, int Mode);
  void perCons_TipoProdutos_FindItem(std::string& Key, bool& Found, int Mode);
  void perCons_Familias_FindItem(std::string& Key, bool& Found, int Mode);
  void perCons_Fabricantes_FindItem(std::string& Key, bool& Found, int Mode);
  void cmdCompras_RefreshGrid_Click();
  void MontaGrafico_Compras();
  void cboCompras_Layout_Graph_Click();
  void cmdCompras_PrintGraphic_Click();
  void cmdPrintGrid_Compras_Click();
  void cmdCons_AtualizarGrid_Click();
  void cmdCons_Imprimir_Click();

  // The filters as they stand.
  ProductFilter MontaWhere_Produto() const;
  SupplierFilter MontaWhere_Fornecedor() const;
  // The one place where the two date pickers become a filter, used by the grid and the chart so
  // that both cover the same period.
  purchasing::purchase_analysis::PeriodFilter PurchasesPeriod() const;
  // Returns the condition together with its numbered parameters, and writes the sort clause into
  // order. Both have to reach the same query, since the $1, $2 in the text count positions in the
  // parameter list.
  stock::BalanceFilter MontaWhere_Consulta(std::string& order) const;
  // The key of the selected row; "" with none.
  std::string SelectedProduct() const;
  std::string SelectedSupplier() const;

 protected:
  void Form_Load() override;

 private:
  void set_up_lists();
  void place_product_tab();
  void place_supplier_tab();
  void place_purchases_tab();
  void place_consultation_tab();
  // Loads the fixed lists of the purchases and consultation tabs and their starting choices. Each
  // list is cleared first, so a second call does not double the entries.
  void fill_choices();
  void apply_rights();
  // Brings the tab back to today's date and runs the grid query at once, so a period chosen
  // earlier does not survive a new entry.
  void enter_purchases_tab();
  // Resets part of the filters and runs no query; the grid waits for its refresh button.
  void enter_consultation_tab();
  void inactivate_selected();
  void open_supplier(const std::string& key, bool for_new, bool to_edit);
  // Shared by the printouts of both grids. The button is the one that started the printing, and it
  // stays disabled until the call ends.
  void print_flex(ui::FlexGrid& grid, ui::CommandButton& button, const std::string& title,
                  const std::string& line);
  // Starts at -1, which is no column's position, so the first column compared with it counts as
  // different.
  int sort_column_ = -1;
  bool sort_descending_ = false;
};

void show_purchase_centre();

}  // namespace analytics::purchase_centre
