// frmDistributor_Maintenance: the supplier browser "Manutenção de Fornecedores e Prestadores de
// Serviço". A filter panel (supplier picker, person kind, type, status, names and, behind
// "Mais Filtros", line of business, phones, documents, dates and criticality) makes the
// condition of one grid query; the grid lists the suppliers with a marking box, and the command
// bar acts on the selected supplier (record window, delete, received invoices, CRM) or on the
// marked ones (mass change). Filters and the grid statement live in supplier_browser_query; the
// windows other areas own are opened through supplier_browser_hooks.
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
#include "registers/screens/party/party_browser_controls.h"
#include "registers/supplier/supplier_browser_hooks.h"
#include "registers/supplier/supplier_browser_query.h"

namespace registers {

class frmDistributor_Maintenance : public ui::Form {
 public:
  frmDistributor_Maintenance();

  static constexpr const char* kCaption = "Manutenção de Fornecedores e Prestadores de Serviço";

  // ---- Filter panel (frmDistributor_Maintenance.cpp) ----
  supplier_browser::Filters filters() const;
  // The condition of the panel and its parameters (without WHERE).
  supplier_browser::Where Montar_Filtro() const { return supplier_browser::make_where(filters()); }
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void perDistributor_Search(std::string& key, bool& found, int mode);

  // ---- Grid (frmDistributor_Maintenance_grid.cpp) ----
  void cmdRefreshGrid_Click();
  void cmdField_Click();
  // The key and trade name of the first selected row; empty without one or on a group row.
  std::string selected_key() const;
  std::string selected_trade_name() const;
  // The keys of the marked data rows, in grid order.
  std::vector<std::string> marked_keys() const;
  // The data rows of the grid.
  int supplier_count() const;

  // ---- Commands (frmDistributor_Maintenance_commands.cpp) ----
  void CommandBars_Execute(ui::CommandBarControl& control);
  bool Excluir_Fornecedor(const std::string& key);
  void Abrir_Evento_CRM(const std::string& key);
  void Alterar_Em_Massa();
  void cmdRptPreview_Click();
  void cmdCollapse_Click();
  void cmdExpand_Click();
  void cmdExportCSV_Click();
  void cmdMarcar_Click();
  void cmdDesmarcar_Click();
  // The bar's control with numeric id `id` (the first one with it).
  ui::CommandBarControl* bar_control(int id);

  // Filter panel.
  ui::Frame fraFornecedor{this, "fraFornecedor", "Fornecedor Específico"};
  ui::PersistCombo perDistributor{this, "perDistributor"};
  party::BrowserPersonFilter person{this, "Fornecedor Pessoa"};
  ui::Frame fraTipoFornecedor{this, "fraTipoFornecedor", "Tipo de Fornecedor"};
  ui::ComboBox cboTipoFornecedor{this, "cboTipoFornecedor"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  party::BrowserNameFilters names{this};
  ui::Frame fraBotoes{this, "fraBotoes"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};

  // Further filters, under the grid.
  ui::Frame fraMaisFiltros{this, "fraMaisFiltros"};
  ui::Frame fraOutros{this, "fraOutros", "Outros Filtros Diversos"};
  ui::ComboBox cboRamo{this, "cboRamo"};
  ui::TextBox txtTelefone{this, "txtTelefone"};
  ui::ComboBox cboParcial_Telefone{this, "cboParcial_Telefone"};
  ui::TextBox txtFax{this, "txtFax"};
  ui::ComboBox cboParcial_FAX{this, "cboParcial_FAX"};
  ui::ComboBox cboCriticidade{this, "cboCriticidade"};
  ui::Frame fraDocumento{this, "fraDocumento", "N° Documento Específico"};
  ui::MaskedEdit txtCPF{this, "txtCPF"};
  ui::MaskedEdit txtCNPJ{this, "txtCNPJ"};
  ui::TextBox txtIE{this, "txtIE"};
  ui::TextBox txtRG{this, "txtRG"};
  ui::TextBox txtIM{this, "txtIM"};
  ui::Frame fraCadastrados{this, "fraCadastrados", "Cadastrados Em"};
  ui::DateRange drgCadastrados{this, "drgCadastrados"};
  ui::Frame fraAlterados{this, "fraAlterados"};
  ui::OptionButton optData_Alterado{this, "optData_Alterado", "Alterados Em"};
  ui::OptionButton optData_Certificado{this, "optData_Certificado", "Data Certificado"};
  ui::DateRange drgAlterados{this, "drgAlterados"};

  // Grid area.
  party::BrowserGridButtons grid{this};
  ui::ReportControl rptDistributor{this, "rptDistributor"};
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
  void Criar_CommandBars();
  void open_record(const std::string& key, supplier_browser::RecordMode mode);
  void open_invoices(const std::string& caption);
  int task(const std::string& instruction, const std::string& content, const std::string& details,
           int buttons, int icon);
};

}  // namespace registers
