// frmSeller_Comission_Fiscal_Document, "Comissão sobre Faturamento": the commission sellers earn
// on the items of a period's sales and return documents. Its filters choose the movement types,
// the period, the series, the seller (the customer's or the document's) and the rate source; a
// run fills the workstation's work lines, which the user reviews by document or by item, whose
// rates the user adjusts in the grid, and which the reports print.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "finance/commissions/invoice_commission_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

class Cls_Crystal;

namespace finance::commissions {

// A review grid column: caption, width in characters of the form's font, alignment.
struct GridColumn {
  const char* caption;
  int characters, alignment;
};

class frmSeller_Comission_Fiscal_Document : public ui::Form {
 public:
  static constexpr const char* kFormName = "frmSeller_Comission_Fiscal_Document";

  frmSeller_Comission_Fiscal_Document();

  void cmdProcessar_Click();
  void cmdPrint_Click();
  void prepare_report(Cls_Crystal& report);
  InvoiceRun run_inputs() const;
  // The current layout: 1 by document, 2 by item, 0 none.
  int layout() const;
  // The grid's columns of the layout: base, rate, value and key.
  struct Columns {
    int base, rate, value, key;
  };
  Columns columns() const;

  ui::TabControl tabComis{this, "tabComis", 3};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::Frame fraVenda{this, "fraVenda", "Movimentos de Venda"};
  ui::TextBox txtMotyVenda_Cod{this, "txtMotyVenda_Cod"};
  ui::TextBox txtMotyVenda_Desc{this, "txtMotyVenda_Desc"};
  ui::ComboBox cboMotyVenda{this, "cboMotyVenda"};
  ui::CommandButton cmdRemoveCred{this, "cmdRemoveCred", ">>"};
  ui::Frame fraDevolucao{this, "fraDevolucao", "Movimentos de Devolução de Venda"};
  ui::TextBox txtMotyDevolucao_Cod{this, "txtMotyDevolucao_Cod"};
  ui::TextBox txtMotyDevolucao_Desc{this, "txtMotyDevolucao_Desc"};
  ui::ComboBox cboMotyDevolucao{this, "cboMotyDevolucao"};
  ui::CommandButton cmdRemoveDeb{this, "cmdRemoveDeb", ">>"};
  ui::Frame fraSeries{this, "fraSeries", "Série das Notas de Saída"};
  ui::ListView lvwFiscalSeries{this, "lvwFiscalSeries"};
  ui::Frame fraVendedores{this, "fraVendedores", "Vendedores Comissionados"};
  ui::OptionButton optAtrelado_Cliente{this, "optAtrelado_Cliente", "Atrelados ao Cliente da Nota"};
  ui::OptionButton optAtrelado_NotaFiscal{this, "optAtrelado_NotaFiscal",
                                          "Atrelados à Nota Fiscal"};
  ui::Frame fraVendedor{this, "fraVendedor", ""};
  ui::OptionButton optVendedor1{this, "optVendedor1", "Vendedor 1"};
  ui::OptionButton optVendedor2{this, "optVendedor2", "Vendedor 2"};
  ui::Frame fraAliquota{this, "fraAliquota", "Origem da Alíquota"};
  ui::OptionButton optAliq_Cliente{this, "optAliq_Cliente", "Do Cadastro de Clientes"};
  ui::OptionButton optAliq_Nota{this, "optAliq_Nota", "Lançado no Item da Nota"};
  ui::OptionButton optAliq_Custom{this, "optAliq_Custom", "Geral Específica"};
  ui::TextBox txtAliquota{this, "txtAliquota"};
  ui::Label lblPercent{this, "lblPercent", "%"};
  ui::OptionButton optAliq_Vendedor{this, "optAliq_Vendedor", "Do Cadastro de Vendedores"};
  ui::OptionButton optAliq_Produto{this, "optAliq_Produto", "Do Cadastro do Produto"};

  ui::ComboBox cboVendedor{this, "cboVendedor"};
  ui::ComboBox cboLayout{this, "cboLayout"};
  ui::FlexGrid flgComis{this, "flgComis", 1, 8};
  ui::TextBox TxtCell{this, "TxtCell"};
  ui::Label panTotal_Nota{this, "panTotal_Nota"};
  ui::Label panTotalBase{this, "panTotalBase"};
  ui::Label panTotalComissao{this, "panTotalComissao"};

  ui::ComboBox cboVendedorRPT{this, "cboVendedorRPT"};
  ui::Frame fraSaida{this, "fraSaida", "Saída"};
  ui::ComboBox cboType{this, "cboType"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir"};

  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void lay_out();
  void Show_Result_Tabs(bool visible);
  void Fill_Seller_Combos();
  void refresh_result();
  void Fill_Grid_By_Invoice();
  void Fill_Grid_By_Item();
  void fill_grid(std::initializer_list<GridColumn> header, const std::vector<InvoiceLine>& lines,
                 const std::function<std::vector<std::string>(const InvoiceLine&)>& cells);
  void Refresh_Grid_Totals();
  void tab_clicked();
  void search_type(ui::TextBox& code, ui::TextBox& description, const char* direction);
  void type_code_entered(ui::TextBox& code, ui::TextBox& description, const char* direction);
  void type_description_entered(ui::TextBox& code, ui::TextBox& description, ui::ComboBox& list);
  void remove_type(ui::ComboBox& list);
  void open_rate_editor();
  void TxtCell_KeyPress(int& KeyAscii);
  void rate_entered();
  std::string grid_seller() const;
};

}  // namespace finance::commissions
