// frmOS_Report, "Relatório de Ordem de Serviço": the installation's service-order report
// templates, narrowed by branch, customers, period, type, status, responsible, number,
// preferred suppliers and closing state, and previewed. Typed texts enter the selection
// formula only as quoted literals.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"

namespace services {

class frmOS_Report : public ui::Form {
 public:
  frmOS_Report();

  // The filters as a selection formula, ending in a blank; "" without any. The supplier
  // filter marks the products' preferred suppliers first.
  std::string Montar_Formula_Selecao();

  void cboType_Click();
  void cboOrdem_Click();
  void cboOS_Tipo_Click();
  void dtpInicio_Click();
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::PersistCombo perCliente{this, "perCliente"};
  ui::OptionButton optAbertura{this, "optAbertura", "Abertura"};
  ui::OptionButton optEncerramento{this, "optEncerramento", "Encerramento"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::ComboBox cboOS_Tipo{this, "cboOS_Tipo"};
  ui::ComboBox cboOS_Status{this, "cboOS_Status"};
  ui::ComboBox cboOS_Responsavel{this, "cboOS_Responsavel"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::PersistCombo perFornecedor{this, "perFornecedor"};
  ui::Frame fraEncerramento{this, "fraEncerramento", "Encerramento"};
  ui::OptionButton optEncerramento_Todos{this, "optEncerramento_Todos", "Ambas"};
  ui::OptionButton optEncerramento_Sim{this, "optEncerramento_Sim", "Apenas Encerradas"};
  ui::OptionButton optEncerramento_Nao{this, "optEncerramento_Nao", "Apenas Nâo Encerradas"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void wire();
  void customer_search(std::string& key, bool& found, int mode);
  void supplier_search(std::string& key, bool& found, int mode);
  void fill_report_types();
};

}  // namespace services
