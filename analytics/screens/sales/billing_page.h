// The billing page of the information centre and of the two analysis windows: the period,
// seller and customer filters, the analysis grid and the billing chart with their prints. The
// information centre offers every analysis, a product family and the "Analisar" button; the
// product window the product's billing from its items and by line of business; the customer
// window the customer's billing by period and its sellers' performance. Each refresh creates
// its own chart classes; the page reads the database only.
#pragma once

#include <functional>
#include <string>

#include "analytics/screens/sales/Cls_Grafics_Qry_Faturamento.h"
#include "platform/ui/chart.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/toolbar.h"

namespace analytics::sales_centre {

class BillingPage {
 public:
  enum class Owner { Centre, Product, Customer };
  struct Context {
    Owner owner = Owner::Centre;
    const char* rights_form = "frmEstatistica_Fat";
    std::function<std::string()> key;     // the analysed product or customer; "" in the centre
    std::function<std::string()> seller;  // the seller of the seller combo by the scope's rule
  };

  BillingPage(ui::Form* form, Context context, ui::ComboBox& seller_combo);

  ui::TabControl tabFaturamento;
  ui::ComboBox cboFat_TipoAnalise;
  ui::ComboBox cboOrdem_Fat;
  ui::FlexGrid flxFat_Grid;
  ui::CommandButton cmdFat_RefreshGrid;
  ui::CommandButton cmdFat_PrintGrid;
  ui::CommandButton cmdLimpar_Faturamento;
  ui::Frame fraFat_Emissao;
  ui::DatePicker dtpFat_EmissaoInicio;
  ui::DatePicker dtpFat_EmissaoFinal;
  ui::Frame fraFat_Vendedor;
  ui::OptionButton optVendedorDaNota;
  ui::OptionButton optVendedorDoCliente;
  ui::Frame fraFat_Cliente;
  ui::PersistCombo perFat_Clientes;
  ui::CodeDescription perFamily;
  ui::Toolbar tbrFat_Toolbar;
  ui::ComboBox cboFat_TipoAnalise_Graph;
  ui::ComboBox cboFat_Layout_Graph;
  ui::Chart mscFat_Graphic;
  ui::Frame panLegenda;
  ui::CheckBox chkFat_Vendido;
  ui::CheckBox chkFat_Devolvido;
  ui::CheckBox chkFat_Total;
  ui::CheckBox chkShowLegend;
  ui::CheckBox chkGraph_Suprimir;
  ui::CommandButton cmdPrintGraphFat;

  // The window's start-up of the page; `print_grid` and `print_chart` are the rights.
  void set_up(bool print_grid, bool print_chart);
  // Entering the page: today's period (the centre), the first entries (the windows), the
  // grid filled.
  void enter();
  void place(ui::TabControl& parent, int page);

  void cboFat_TipoAnalise_Click();
  void cmdFat_RefreshGrid_Click();
  void RefreshBillingChart();
  void cboFat_TipoAnalise_Graph_Click();
  void cboFat_Layout_Graph_Click();
  void tbrFat_Toolbar_ButtonClick(const std::string& key);
  void cmdFat_PrintGrid_Click();
  void cmdPrintGraphFat_Click();
  void cmdLimpar_Faturamento_Click();
  void perFat_Clientes_FindItem(std::string& Key, bool& Found, int Mode);
  void perFamily_FindItem(std::string& Key, bool& Found, int Mode);

  BillingFilter Filter() const;
  // The first and last day of a synthetic grid's line: its day, month or year.
  static bool LinePeriod(const std::string& heading, const std::string& cell, vb::DateTime& first,
                         vb::DateTime& last);

  inline static constexpr const char* kFilteredAudit =
      "Está opção só é disponível sem filtros de cliente e/ou de família!";

 private:
  std::string caption() const { return cboFat_TipoAnalise.Text(); }
  std::string day(const ui::DatePicker& picker) const;

  Context context_;
  ui::ComboBox& seller_combo_;
  std::string printed_name_;
};

}  // namespace analytics::sales_centre
