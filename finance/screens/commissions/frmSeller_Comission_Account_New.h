// frmSeller_Comission_Account_New, "Comissão sobre Títulos à Receber": the commission sellers
// earn on what customers paid on receivables in a period. Its filters choose the movement types,
// the period, the mode (the title's customer's seller, the invoice's seller, or the invoice's
// items) and the sellers; a run fills the workstation's work tables, whose movement lines the
// user reviews and deletes, and whose lines the commission reports print.
#pragma once

#include <string>
#include <vector>

#include "finance/commissions/receipt_commission_run.h"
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
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

// A forward declaration is enough, as prepare_report takes the report by reference; it stands
// outside the namespace because the class is global.
class Cls_Crystal;

namespace finance::commissions {

// The controls are public members built with the form as parent, and their order here is their
// order of construction. The three tabs are used by index: 0 for the filters, 1 for the review, 2
// for the reports.
class frmSeller_Comission_Account_New : public ui::Form {
 public:
  // Goes both to ui::Form and to GetReportCustomization, so report customisations are looked up
  // under this name.
  static constexpr const char* kFormName = "frmSeller_Comission_Account_New";
  // Review grid columns; the last is the hidden key.
  static constexpr int kTipo = 0, kSel = 1, kQuitacao = 2, kTitulo = 3, kSacado = 4, kMovimento = 5,
                       kBase = 6, kAliquota = 7, kValor = 8, kPkey = 9;

  frmSeller_Comission_Account_New();

  // Rethrows what the calculation throws, after enabling the button again.
  void cmdProcessar_Click();
  void cmdPrint_Click();
  void cmdRemoveCred_Click();
  void tbrComis_ButtonClick(const std::string& key);
  // The report of the chosen type as it is printed: template, formulas and selection.
  void prepare_report(Cls_Crystal& report);
  // The run the filters ask for.
  ReceiptRun run_inputs() const;

  ui::TabControl tabComis{this, "tabComis", 3};
  ui::Frame fraMovimentos{this, "fraFiltro(3)", "Movimentos Financeiros Comissionados"};
  // Four digits without the company code, which the lookup puts in front.
  ui::TextBox txtMotyCred_Cod{this, "txtMotyCred_Cod"};
  ui::TextBox txtMotyCred_Desc{this, "txtMotyCred_Desc"};
  // The entries carry the full key with their text, and a run takes the whole list, not just the
  // selected entry.
  ui::ComboBox cboMotyCred{this, "cboMotyCred", ui::vbComboDropdownList};
  ui::CommandButton cmdRemoveCred{this, "cmdRemoveCred", ">>"};
  ui::CheckBox chkSimulacao{this, "chkSimulacao",
                            "Considerar somente movimentos de Simulação de Comissão"};
  ui::Frame fraPeriodo{this, "fraFiltro(0)", "Período"};
  ui::OptionButton optApurarQuitacao{this, "optApurarQuitacao",
                                     "Apurar baseado na Quitação do Título"};
  ui::OptionButton optApurarVencimento{this, "optApurarVencimento",
                                       "Apurar baseado no Vencimento do Título"};
  // An empty date is read as today by run_inputs.
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::Frame fraVendedores{this, "fraFiltro(2)", "Vendedores Comissionados"};
  ui::OptionButton optTitulo{this, "optTitulo", "Atrelados ao Sacado do Título"};
  ui::OptionButton optNotaFiscal{this, "optNotaFiscal", "Atrelados à Nota Fiscal"};
  ui::OptionButton optItem_NotaFiscal{this, "optItem_NotaFiscal",
                                      "Atrelados ao Item da Nota Fiscal"};
  ui::Frame fraVendedor{this, "fraVendedor", "Apurar sobre"};
  // Open for choice in Item mode alone, but the value is handed to the run in the other modes too.
  ui::OptionButton optVendedor1{this, "optVendedor1", "Vendedor 1"};
  ui::OptionButton optVendedor2{this, "optVendedor2", "Vendedor 2"};
  ui::OptionButton optVendedor_Todos{this, "optVendedor_Todos", "Ambos"};
  ui::Frame fraSaidas{this, "fraSaidas", "Série das Notas de Saída"};
  ui::ListView lvwSeries{this, "lvwSeries"};
  // Open in Title mode alone, and cleared by mode_changed on leaving it.
  ui::CheckBox chkTodosTitulos{this, "chkTodosTitulos",
                               "Considerar títulos independentes  (sem relação com Nota Fiscal)"};
  ui::Frame fraCliente{this, "fraCliente", "Cliente (Sacado) específico"};
  ui::PersistCombo perCliente{this, "perCliente"};
  ui::Frame fraAliquota{this, "Frame1", "Origem da Alíquota de Comissão"};
  ui::OptionButton optAliquota_CadVend{this, "optAliquota_CadVend", "Do Cadastro do Vendedor"};
  ui::OptionButton optAliquota_ItemNota{this, "optAliquota_ItemNota", "Do Item da Nota"};
  ui::OptionButton optAliquota_CadProduto{
      this, "optAliquota_CadProduto",
      "Do Cadastro do Produto e/ou da Tabela de Alíquotas específicas do Produto por Cliente."};
  ui::OptionButton optAliquota_CadCliente{this, "optAliquota_CadCliente",
                                          "Do Cadastro de Clientes"};

  // Chooses the seller for the review grid; cboVendedorRPT, filled from the same result, chooses
  // independently for the reports.
  ui::ComboBox cboVendedor{this, "cboVendedor", ui::vbComboDropdownList};
  ui::ComboBox cboLayout{this, "cboLayout", ui::vbComboDropdownList};
  ui::Toolbar tbrComis{this, "tbrComis"};
  // Ten columns, to match kTipo to kPkey; the single row is the header.
  ui::FlexGrid flgComis{this, "flgComis", 1, 10};
  ui::Label panTotalBase{this, "panTotalBase"};
  ui::Label panTotalComissao{this, "panTotalComissao"};

  ui::ComboBox cboVendedorRPT{this, "cboVendedorRPT", ui::vbComboDropdownList};
  ui::Frame fraSaida{this, "Frame4", "Saída"};
  // Its entries depend on the mode of the run and carry the template's file name behind the
  // caption.
  ui::ComboBox cboType{this, "cboType", ui::vbComboDropdownList};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir"};

  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void lay_out();
  // Has to run after a change of mode, as it keeps the dependent filters in step.
  void mode_changed();
  void simulation_changed();
  // Affects the tabs from 1 up; the filter tab is left alone.
  void Show_Result_Tabs(bool visible);
  void Fill_Seller_Combos(bool items);
  void Fill_Review_Grid();
  void tab_clicked();
  void type_code_entered();
  void type_description_entered();
  void search_type();
  void perCliente_Search(std::string& key, bool& found, int mode);
  void flgComis_Click();
  // True when the last run started was an item run. It keeps the review grid from being filled and
  // picks the table prepare_report filters on; changing the options after a run does not touch it.
  bool item_mode_run_ = false;
};

}  // namespace finance::commissions
