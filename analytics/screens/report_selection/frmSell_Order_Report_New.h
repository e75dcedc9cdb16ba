// frmSell_Order_Report_New, "Relatório de Pedidos de Venda": the installation's catalogue of
// sales-order reports, the filters each report accepts, the sort of the delivery models and
// the print, which turns the filters into the report's selection formula (typed texts only as
// quoted literals) and previews it.
#pragma once

#include <string>
#include <vector>

#include "forms/screens/reports/report_selection.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"

namespace analytics::report_selection {

// Which of the nine switched filters a report accepts, in the order of Habilitar_Filtros.
struct SellOrderFilters {
  bool customers = false, sellers = false, products = false, movement = false, issue_date = false,
       delivery_date = false, item_type = false, position = false, numbers = false;
};

// The switches of a report file, compared without regard to case; all off for a file that no
// row names (and for the single-order entry's numbers only).
SellOrderFilters sell_order_filters_of(const std::string& file);

class frmSell_Order_Report_New : public ui::Form {
 public:
  frmSell_Order_Report_New();

  static constexpr const char* kSingleOrder = "PEDIDO MODELO 1";

  // The selection formula of the filters, ending in one blank ("" without any); `sql` gets the
  // same conditions on the sales-order tables with bound values. `commission`: the sellers
  // of the commission reports filter their commission lines; `rebate_tag`: the run of the
  // rebate work table the report shows.
  std::string Montar_Filtro(SqlCondition& sql, bool commission, const std::string& rebate_tag);
  void Habilitar_Filtros(const SellOrderFilters& on);

  void cboType_Click();
  void cboOrdem_Click();
  void dtpEmissaoInicio_Click();
  void txtPedido_LostFocus(ui::TextBox& box);
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  // The report file of the chosen entry; "" for none.
  std::string chosen_file() const;

  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::Frame fraData{this, "fraData", "Data"};
  ui::OptionButton optEmissao{this, "optEmissao", "Emissão"};
  ui::OptionButton optEntrega{this, "optEntrega", "Entrega"};
  ui::DatePicker dtpEmissaoInicio{this, "dtpEmissaoInicio"};
  ui::DatePicker dtpEmissaoFinal{this, "dtpEmissaoFinal"};
  ui::PersistCombo perCliente{this, "perCliente"};
  ui::PersistCombo perVendedor{this, "perVendedor"};
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::ComboBox cboMovimentType{this, "cboMovimentType"};
  ui::ComboBox cboTipoPedido{this, "cboTipoPedido"};
  ui::ComboBox cboTipo{this, "cboTipo"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::ComboBox cboCanal{this, "cboCanal"};
  ui::ComboBox cboRamo{this, "cboRamo"};
  ui::TextBox txtPedido_Inicial{this, "txtPedido_Inicial"};
  ui::TextBox txtPedido_Final{this, "txtPedido_Final"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void wire();
  void fill_catalogue();
  void customer_search(std::string& key, bool& found, int mode);
  void seller_search(std::string& key, bool& found, int mode);
  void product_search(std::string& key, bool& found, int mode);
  void print_single_order();
};

}  // namespace analytics::report_selection
