// frmBudget_Report, "Relatório de Orçamentos": one budget printed by its number, or the lists
// of the budgets issued and lost in a period, narrowed by branch, customers, sellers,
// products, position, revision, number, competitor and loss reason.
#pragma once

#include <string>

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

// Which filters a budget report takes, in the order of Habilitar_Filtros.
struct BudgetFilters {
  // Ten switches whose defaults leave the customer, seller, product, position, date, revision and
  // number filters on, and the competitor and loss reason filters off. All are bool, so a
  // positional initializer with a value missing or swapped still compiles and sets the wrong
  // filters; setting the members by name avoids that.
  bool customer = true, seller = true, product = true, position = true, issue_date = true,
       delivery_date = true, revision = true, number = true, competitor = false,
       loss_reason = false;
};
// Hands the switches back by value, so a caller can change its copy without affecting another
// caller's.
BudgetFilters budget_filters_of(const std::string& value);

// The controls are members built with `this` in the order they are declared, after the ui::Form
// base and before the constructor's body, so the body can use any of them.
class frmBudget_Report : public ui::Form {
 public:
  frmBudget_Report();

  // This is a character pointer, so compare it through std::string or by content; == between two
  // such pointers compares addresses. The accented letter also makes a match depend on both sides
  // having the same encoding.
  static constexpr const char* kSingleBudget = "ORÇAMENTO MODELO 1";

  // Takes the whole set by const reference, so a temporary BudgetFilters can be passed and the
  // caller's set stays as it was.
  void Habilitar_Filtros(const BudgetFilters& on);
  std::string Montar_Filtro();

  void cboType_Click();
  void cboOrdem_Click();
  void dtpEmissaoInicio_Click();
  void txtOrcamento_LostFocus();
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::PersistCombo perCliente{this, "perCliente"};
  ui::PersistCombo perVendedor{this, "perVendedor"};
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::Frame fraRevisao{this, "fraRevisao", "Filtro por Revisão"};
  ui::OptionButton optRevisao_Todos{this, "optRevisao_Todos", "Exibir Todos"};
  ui::OptionButton optRevisao_Revisados{this, "optRevisao_Revisados", "Exibir Apenas os Revisados"};
  ui::OptionButton optRevisao_UltimaRevisao{this, "optRevisao_UltimaRevisao",
                                            "Exigir Apenas a Última Revisão"};
  ui::Frame fraData{this, "fraData", "Período"};
  ui::OptionButton optEmissao{this, "optEmissao", "Emissão"};
  ui::OptionButton optEntrega{this, "optEntrega", "Entrega"};
  ui::DatePicker dtpEmissaoInicio{this, "dtpEmissaoInicio"};
  ui::DatePicker dtpEmissaoFinal{this, "dtpEmissaoFinal"};
  ui::ComboBox cboPosition{this, "cboPosition"};
  ui::TextBox txtOrcamento{this, "txtOrcamento"};
  ui::ComboBox cboConcorrente{this, "cboConcorrente"};
  ui::ComboBox cboMotivo_Perda{this, "cboMotivo_Perda"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  std::string chosen_value() const;
  void print_single_budget();
};

}  // namespace analytics::report_selection
