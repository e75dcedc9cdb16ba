// frmCheck_Maintenance, "Manutenção de Cheques": lists the registered cheques through filters,
// with each one's custody balance and the party it was passed on to, and registers, opens and
// deletes cheques, and returns a cheque sent back unpaid. The list is a report grid with the
// shared grid tools: print preview, column chooser, collapsing and expanding its groups and CSV
// export, footer totals of the value and the custody balance, and the user's saved layout. One
// instance, shown from the main window's menu; the title console opens it restricted to one
// title's cheques.
#pragma once

#include <string>
#include <vector>

#include "finance/cheques/cheque_register_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/menu.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

class frmCheck_Maintenance : public ui::Form {
 public:
  // Grid columns (item indexes of the grid's records).
  static constexpr int kBanco = 0, kAgencia = 1, kNumero = 2, kSacado = 3, kCredito = 4,
                       kStatus = 5, kValor = 6, kAcerto = 7, kCustodia = 8, kRepassado = 9,
                       kPkey = 10, kStat = 11, kColumns = 12;

  frmCheck_Maintenance();

  // Restricts the list to the cheques of a payable (natureza 1) or receivable (2) title.
  void SetTitulo_Especifico_Pkey(const std::string& key) { titulo_pkey_ = key; }
  void cmdBuscar_Titulo_Click();
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void cmdRefreshGrid_Click();
  void cmdLimpar_Filtros_Click();
  void tbrCheque_ButtonClick(const std::string& key);
  const std::vector<finance::cheques::ConsoleRow>& Rows() const { return rows_; }
  // The print menu's items: "Print_RPT", "Print_CHQ", "Print_COPIA".
  void tbrCheque_ButtonMenuClick(const std::string& key);
  void cmdRptPreview_Click();
  void cmdField_Click();
  void cmdExportCSV_Click();

  ui::Toolbar tbrCheque{this, "tbrCheque"};
  ui::Frame fraPosicao{this, "fraPosicao", "Posição"};
  ui::OptionButton optTodos{this, "optTodos", "Todos"};
  ui::OptionButton optDepositar{this, "optDepositar", "À Depositar"};
  ui::OptionButton optDepositado{this, "optDepositado", "Depositado"};
  ui::OptionButton optCompensado{this, "optCompensado", "Compensado"};
  ui::OptionButton optDevolvido{this, "optDevolvido", "Devolvido"};
  ui::OptionButton optProtestado{this, "optProtestado", "Protestado"};
  ui::Frame fraFiltros{this, "fraFiltros", "Filtros"};
  ui::TextBox txtSacado{this, "txtSacado"};
  ui::TextBox txtAgencia{this, "txtAgencia"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::DatePicker dtpCredito_Inicio{this, "dtpCredito_Inicio"};
  ui::DatePicker dtpCredito_Fim{this, "dtpCredito_Fim"};
  ui::DatePicker dtpEmissao_Inicio{this, "dtpEmissao_Inicio"};
  ui::DatePicker dtpEmissao_Fim{this, "dtpEmissao_Fim"};
  ui::TextBox txtValor{this, "txtValor", "0,00"};
  ui::TextBox txtValor_Variacao{this, "txtValor_Variacao", "0,00"};
  ui::ComboBox cboDia{this, "cboDia", ui::vbComboDropdownList};
  ui::Frame fraTitulo{this, "fraTitulo", "Atrelados a Título Específico"};
  ui::OptionButton optPagar{this, "optPagar", "A Pagar"};
  ui::OptionButton optReceber{this, "optReceber", "À Receber"};
  ui::Panel panSace_Code{this, "panSace_Code"};
  ui::Panel panSace_Desc{this, "panSace_Desc"};
  ui::CommandButton cmdBuscar_Titulo{this, "cmdBuscar_Titulo", "&Buscar"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar"};
  ui::Frame fraSacadoCedente{this, "fraSacadoCedente",
                             "Atrelados a Títulos de um Sacado ou Cedente Específico"};
  ui::OptionButton optTitulos_Receber{this, "optTitulos_Receber", "À Receber"};
  ui::OptionButton optTitulos_Pagar{this, "optTitulos_Pagar", "A Pagar"};
  ui::CodeDescription perSacadoCedente{this, "perSacadoCedente"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};
  ui::CheckBox chkNaoUtilizados_Pagamento{
      this, "chkNaoUtilizados_Pagamento",
      "Exibir somente cheques EM CUSTÓDIA (recebidos via contas a receber e nunca utilizados em "
      "algum pagamento ou transferência)"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar_Filtros{this, "cmdLimpar_Filtros", "&Limpar Filtros"};
  ui::Frame fraResultado{this, "fraResultado", "Resultado"};
  ui::ReportControl rptCheque{this, "rptCheque"};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::Label lblQtde{this, "lblQtde", "0 Cheque(s) encontrado(s)..."};
  ui::Menu mnuImprimir{this, "mnuImprimir", "Imprimir"};
  ui::Menu mnuPrint_RPT{this, "Print_RPT", "Imprimir Listagem Sintética", &mnuImprimir};
  ui::Menu mnuPrint_CHQ{this, "Print_CHQ", "Imprimir em Formulário de Cheque", &mnuImprimir};
  ui::Menu mnuPrint_COPIA{this, "Print_COPIA", "Imprimir Cópia de Cheque", &mnuImprimir};

 protected:
  void Form_Load() override;

 private:
  finance::cheques::ConsoleFilter filter() const;
  // The cheque of the grid's selected row, as the last refresh listed it; none when no row or
  // a group row is selected.
  const finance::cheques::ConsoleRow* selected();
  void define_columns();
  void fill_grid();
  // Returns the cheque; other_account: the user may choose the custody account of the entries.
  void Devolver_Cheque(const std::string& cheque, bool other_account);
  static bool no_custody(vb::Currency custody);
  void perSacadoCedente_Search(std::string& key, bool& found, int mode);
  void Imprimir_Sintetico();
  void Imprimir_Copia_Cheque(const std::string& key);
  void Imprimir_Cheque(const std::string& key);

  std::string titulo_pkey_;
  int titulo_natureza_ = 0;
  std::string party_key_;
  std::vector<finance::cheques::ConsoleRow> rows_;

 public:
  void SetTitulo_Natureza(int natureza) { titulo_natureza_ = natureza; }
};
