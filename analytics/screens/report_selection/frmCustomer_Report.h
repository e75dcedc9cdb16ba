// frmCustomer_Report, "Relatório de Cliente": the lists, cards, envelopes and contract prices
// of the customer register, narrowed by customers, sellers, lines of business, status,
// government flag, city, a period of registration or change, the kind of person and the
// customer type. The two contract-price models of some installations print a work table
// rebuilt for the customers chosen.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"

namespace analytics::report_selection {

class frmCustomer_Report : public ui::Form {
 public:
  frmCustomer_Report();

  // The filters in order: customers, sellers, lines of business, status, government flag,
  // city, period, natural persons, legal entities, customer type.
  void Habilitar_Filtros(bool customer, bool seller, bool segment, bool status, bool government,
                         bool city, bool period, bool people, bool company, bool type);
  // The record selection formula over the report table `table` (the form passes "customer").
  std::string Build_Selection_Formula(const std::string& table);
  // The text that describes the status, government and period filters for the template.
  std::string status_formula() const;

  void cboType_Click();
  void cboOrdem_Click();
  void dtpBegin_Change();
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  // The base name of the chosen report; "" for none.
  std::string chosen_report() const;

  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::PersistCombo perCliente{this, "perCliente"};
  ui::PersistCombo perVendedor{this, "perVendedor"};
  ui::PersistCombo perSegmentos{this, "perSegmentos"};
  ui::Frame fraOutros{this, "fraOutros", "Outros"};
  ui::ComboBox cboStatus{this, "cboStatus"};
  ui::ComboBox cboComp_Type{this, "cboComp_Type"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::OptionButton optAlterados{this, "optAlterados", "Alterados"};
  ui::OptionButton optCadastrados{this, "optCadastrados", "Cadastrados"};
  ui::DatePicker dtpBegin{this, "dtpBegin"};
  ui::DatePicker dtpEnd{this, "dtpEnd"};
  ui::Frame fraExibir{this, "fraExibir", "Exibir Apenas"};
  ui::CheckBox chkPeople{this, "chkPeople", "Pessoa Física"};
  ui::CheckBox chkCompany{this, "chkCompany", "Pessoa Jurídica"};
  ui::ComboBox cboTipoCliente{this, "cboTipoCliente"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  bool contract_price_model() const;
};

}  // namespace analytics::report_selection
