// frmCustomer_Maintenance: the customer browser "Manutenção de Clientes". A filter panel
// (customer picker, person kind, status, type, names, sellers and, behind "Mais Filtros",
// region, line of business, carrier, payment term, phones, ABC classes, documents, dates and
// closing period) makes the condition of one grid query; the grid lists the customers with a
// marking box, and the command bar acts on the selected customer (card, delete, documents,
// CRM) or on the marked ones (mass change, recurring event). The grid's buttons preview,
// choose columns, group, export, mark and fill the last-sale columns. Filters, the grid query
// and the last-sale look-up live in customer_browser_query; the windows of later areas are
// opened through customer_browser_hooks.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "registers/customer/customer_browser_hooks.h"
#include "registers/customer/customer_browser_query.h"
#include "registers/screens/party/party_browser_controls.h"

namespace registers {

class frmCustomer_Maintenance : public ui::Form {
 public:
  frmCustomer_Maintenance();

  static constexpr const char* kCaption = "Manutenção de Clientes";

  // ---- Filter panel (frmCustomer_Maintenance.cpp) ----
  // The panel as filter values.
  customer_browser::Filters filters() const;
  // The condition of the panel and its parameters.
  customer_browser::Where MakeWhere() const { return customer_browser::make_where(filters()); }
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void perCustomer_Search(std::string& key, bool& found, int mode);

  // ---- Grid (frmCustomer_Maintenance_grid.cpp) ----
  void cmdRefreshGrid_Click();
  void cmdField_Click();
  void cmdField_Calc_Click();
  void CalculateColumns(const std::vector<int>& columns);
  // The key and trade name of the selected customer; empty without one.
  std::string selected_key() const;
  std::string selected_trade_name() const;
  // The keys of the marked data rows, in grid order.
  std::vector<std::string> marked_keys() const;
  // The data rows of the grid.
  int customer_count() const;

  // ---- Commands (frmCustomer_Maintenance_commands.cpp) ----
  void CommandBars_Execute(ui::CommandBarControl& control);
  void cmdRptPreview_Click();
  void cmdCollapse_Click();
  void cmdExpand_Click();
  void cmdExportCSV_Click();
  void cmdMarcar_Click();
  void cmdDesmarcar_Click();
  // The bar's control with numeric id `id` (the first one with it).
  ui::CommandBarControl* bar_control(int id);

  // Filter panel.
  ui::Frame fraCliente{this, "fraCliente", "Cliente Específico"};
  ui::PersistCombo perCustomer{this, "perCustomer"};
  party::BrowserPersonFilter person{this, "Cliente Pessoa"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::Frame fraTipoCliente{this, "fraTipoCliente", "Tipo de Cliente"};
  ui::ComboBox cboTipoCliente{this, "cboTipoCliente"};
  party::BrowserNameFilters names{this};
  ui::Frame fraVendedor{this, "fraVendedor", "Vendedor Específico"};
  ui::ComboBox cboVendedor_Primeiro{this, "cboVendedor_Primeiro"};
  ui::ComboBox cboVendedor_Segundo{this, "cboVendedor_Segundo"};
  ui::Frame fraBotoes{this, "fraBotoes"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};

  // Further filters, in the place of the grid.
  ui::Frame fraMaisFiltros{this, "fraMaisFiltros"};
  ui::Frame fraOutros{this, "fraOutros", "Outros Filtros Diversos"};
  ui::ComboBox cboRegiao{this, "cboRegiao"};
  ui::ComboBox cboRamo{this, "cboRamo"};
  ui::ComboBox cboTransportadora{this, "cboTransportadora"};
  ui::ComboBox cboCondicaoPagto{this, "cboCondicaoPagto"};
  ui::TextBox txtTelefone{this, "txtTelefone"};
  ui::ComboBox cboParcial_Telefone{this, "cboParcial_Telefone"};
  ui::TextBox txtFAX{this, "txtFAX"};
  ui::ComboBox cboParcial_FAX{this, "cboParcial_FAX"};
  ui::TextBox txtCelular{this, "txtCelular"};
  ui::ComboBox cboParcial_Celular{this, "cboParcial_Celular"};
  ui::ComboBox cboABC{this, "cboABC"};
  ui::ComboBox cboPotencial_ABC{this, "cboPotencial_ABC"};
  ui::Frame fraDocumento{this, "fraDocumento", "N° Documento Específico"};
  ui::MaskedEdit txtCPF{this, "txtCPF"};
  ui::MaskedEdit txtCNPJ{this, "txtCNPJ"};
  ui::TextBox txtIE{this, "txtIE"};
  ui::TextBox txtRG{this, "txtRG"};
  ui::TextBox txtIM{this, "txtIM"};
  ui::TextBox txtIP{this, "txtIP"};
  ui::Frame fraCadastrados{this, "fraCadastrados", "Cadastrados Em"};
  ui::DateRange drgCadastrados{this, "drgCadastrados"};
  ui::Frame fraAlterados{this, "fraAlterados", "Alterados Em"};
  ui::DateRange drgAlterados{this, "drgAlterados"};
  ui::Frame fraPeriodicidade{this, "fraPeriodicidade", "Periodicidade de Fechamento"};
  ui::ComboBox cboPeriodicidade{this, "cboPeriodicidade"};

  // Grid area.
  party::BrowserGridButtons grid{this};
  ui::CommandButton cmdField_Calc{this, "cmdField_Calc", "Calcular"};
  ui::ReportControl rptCustomer{this, "rptCustomer"};
  party::BrowserFoot foot{this};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload(int& Cancel) override;

 private:
  void layout_panel();
  void fill_lists();
  void reset_dates();
  void set_count(int count);
  void CreateCommandBar();
  void open_card(const std::string& key, bool edit);
  void open_console(customer_browser::Console console, const std::string& caption);
  void OpenMassChange();
  void ApplyRecurringEvent();
  bool DeleteCustomer(const std::string& key);
  void OpenCRMEvent(const std::string& key);
  int task(const std::string& instruction, const std::string& content, const std::string& details,
           int buttons, int icon);

  int shown_count_ = 0;  // customers listed by the last refresh or calculation
};

}  // namespace registers
