// frmOS_Maintenance, "Manutenção de Ordens de Serviço": the service-order console. Its filters
// turn into one clause of bound values (Montar_Filtro), the grid lists the orders they let
// through, and the command bar runs every command on the current or ticked orders. The
// window state and the preview switch are kept per user.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "services/console/os_console_store.h"

namespace services {

// The controls are public members built in declaration order, after the ui::Form base and before
// the constructor's body runs, so that body can already use each of them. Every control receives a
// pointer to the form while the form is still being built. Members are destroyed in reverse order,
// so a control that needs another one at that point has to be declared after it.
class frmOS_Maintenance : public ui::Form {
 public:
  frmOS_Maintenance();

  // The method is const, so it can only read the controls through their const interface; a step
  // that has to adjust a control belongs in one of the handlers.
  services::console::FilterClause Montar_Filtro() const;
  // Adds the closing-date presets and selects "<======== Hoje ========>".
  static void Carregar_Periodos(ui::ComboBox& combo);
  // The preset's dates into the two pickers; today is the workstation's date.
  static void Aplicar_Periodo(const std::string& sPeriodo, ui::DatePicker& dtpInicio,
                              ui::DatePicker& dtpFim);

  // The handlers are public and take no arguments, so code can call one directly to get the effect
  // of an event without raising it. What they act on has to be in place before such a call.
  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void cboOS_Tipo_Click();
  void cboFilial_Click();
  void optCliente_Especifico_Click();
  void optCliente_Parcial_Click();
  void chkNaoExibirEncerrados_Click();
  void chkPreviewMode_Click();
  void txtDocu_Numb_LostFocus();
  void cboFiltro_Encerramento_Click();
  void cmdExportCSV_Click();
  void cmdRptPreview_Click();
  void cmdField_Click();
  void cmdCollapse_Click();
  void cmdExpand_Click();
  // The column chooser lives only while the console is the active window.
  void Form_Activate() override;
  // Counterpart of Form_Activate: a change to what one sets up needs the matching change in the
  // other.
  void Form_Deactivate() override;

  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::ImageList imgList{this, "imgList"};
  ui::ImageList imgList_16{this, "imgList_16"};
  ui::Panel panLabel_Filial{this, "panLabel_Filial"};
  ui::Label lblLabel_Filial{this, "lblLabel_Filial", "Filial Atual:"};
  ui::ComboBox cboFilial{this, "cboFilial"};

  ui::Frame fraProduto{this, "fraProduto", "Produto Específico"};
  // A PersistCombo can hold several keyed entries, as any_of in frmOS_Report.cpp shows by walking
  // through them, so code that reads this field has to cope with none, one or many.
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::Frame fraCliente{this, "fraCliente", ""};
  ui::OptionButton optCliente_Especifico{this, "optCliente_Especifico", "Cliente Específico"};
  ui::OptionButton optCliente_Parcial{this, "optCliente_Parcial", "Cliente Parcial"};
  ui::PersistCombo perCustomer{this, "perCustomer"};
  ui::Label lblCliente_Parcial{this, "lblCliente_Parcial",
                               "Nome, Razão Social ou Fantasia contendo, em qualquer parte:"};
  ui::TextBox txtCliente_Parcial{this, "txtCliente_Parcial"};
  ui::Frame fraDetalhes{this, "fraDetalhes", "Detalhes do Produto"};
  ui::TextBox txtProduto_Serie{this, "txtProduto_Serie"};
  ui::TextBox txtProduto_Lote{this, "txtProduto_Lote"};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza da OS"};
  ui::ComboBox cboOS_Tipo{this, "cboOS_Tipo"};
  ui::ComboBox cboOS_Status{this, "cboOS_Status"};
  ui::Frame fraAbertura{this, "fraAbertura", "Período de Abertura"};
  ui::DateRange drgAbertura{this, "drgAbertura"};
  ui::Frame fraEncerramento{this, "fraEncerramento", "Período de Encerramento"};
  // The closing period has a preset list and two separate pickers where the opening period has a
  // single DateRange, which suits Aplicar_Periodo: it takes one DatePicker for each end. That
  // helper and Carregar_Periodos are static, so they reach no form member except the controls
  // passed to them.
  ui::ComboBox cboFiltro_Encerramento{this, "cboFiltro_Encerramento"};
  ui::DatePicker dtpEncerramento_Inicio{this, "dtpEncerramento_Inicio"};
  ui::DatePicker dtpEncerramento_Fim{this, "dtpEncerramento_Fim"};
  ui::Frame fraDocumento{this, "fraDocumento", "Documento Específico"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  // The caption is negative: a tick leaves orders out, and no tick lets them through. Code that
  // reads the box must keep that sense.
  ui::CheckBox chkNaoExibirEncerrados{this, "chkNaoExibirEncerrados",
                                      "Não exibir OS com data de encerramento"};
  ui::Frame fraResponsavel{this, "fraResponsavel", "Responsável"};
  ui::ComboBox cboResponsavel{this, "cboResponsavel"};
  ui::Frame fraCedente{this, "fraCedente", "Terceiro Executante / Cedente - Contas a Pagar"};
  ui::CodeDescription perCedente{this, "perCedente"};
  ui::Panel panFiltros_Documento{this, "panFiltros_Documento"};
  // The ampersand in a caption marks the access key: Alt+L, Alt+A and Alt+M for these three
  // buttons. No two command buttons here share a letter, so a new caption with an access key needs
  // a different one.
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};

  ui::Frame fraResultado{this, "fraResultado", ""};
  ui::ReportControl rptOS{this, "rptOS"};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CheckBox chkPreviewMode{this, "chkPreviewMode", "Habilitar Pré-Visualização"};

  ui::Frame fraMaisFiltros{this, "fraMaisFiltros", ""};
  ui::Frame fraFornecedor{this, "fraFornecedor", "Fornecedor Preferencial do Produto Objeto da OS"};
  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::Frame fraVeiculo{this, "fraVeiculo", "Dados de Veículo vinculado à OS"};
  ui::TextBox txtDados_Veiculo{this, "txtDados_Veiculo"};
  ui::Frame fraDiagnostico{this, "fraDiagnostico", "Diagnóstico Parcial"};
  ui::TextBox txtDiagnostico{this, "txtDiagnostico"};
  ui::Frame fraContato{this, "fraContato", "Contato na OS"};
  ui::TextBox txtContato{this, "txtContato"};
  ui::Frame fraCRM{this, "fraCRM", "Período do Último Evento CRM"};
  ui::DateRange drgCRM{this, "drgCRM"};

  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::Timer tmrResize{this, "tmrResize"};

 protected:
  void Form_Load() override;
  // Cancel is passed by reference, in the Visual Basic manner: a nonzero value left in it asks for
  // the form to stay open.
  void Form_Unload(int& Cancel) override;
  void Form_Resize() override;

 private:
  void lay_out();
  void wire();
  // The field is a parameter, so one routine can serve more than one lookup on the form. key and
  // found are references, through which results go back to the caller.
  void supplier_search(ui::LookupField& field, std::string& key, bool& found, int mode);
  void show_count();

  // The initialiser gives it a defined value of zero for a read that comes before the first load
  // of the grid.
  long rows_ = 0;
};

}  // namespace services
