// frmQuotation_Report, "Cotações por Fornecedor": prints the quotation requests sent to
// suppliers, as a synthetic or an analytic list, narrowed by suppliers, product, item purpose
// and a period of issue or of the items' delivery, in the report preview. The filters become
// the report's selection formula, every chosen key a quoted literal.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"

namespace purchasing::quotations {

class frmQuotation_Report : public ui::Form {
 public:
  frmQuotation_Report();
  static constexpr const char* kCaption = "Cotações por Fornecedor";

  std::string Build_Selection_Formula() const;
  void cboType_Click();
  void cmdPrinter_Click();
  void cmdClear_Click();

  ui::Frame fraTipo{this, "fraTipo", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Descendente"};
  ui::Frame fraDistribuidor{this, "fraDistribuidor", "Distribuidor"};
  ui::PersistCombo perDistribuidor{this, "perDistribuidor"};
  ui::Frame fraProduto{this, "fraProduto", "Produto Específico"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::Frame fraItens{this, "fraItens", "Cotação com Itens para:"};
  ui::ComboBox cboTipo{this, "cboTipo"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::OptionButton optEmissao{this, "optEmissao", "Emissão"};
  ui::OptionButton optEntrega{this, "optEntrega", "Entrega"};
  ui::DatePicker dtpEmissaoInicio{this, "dtpEmissaoInicio"};
  ui::DatePicker dtpEmissaoFinal{this, "dtpEmissaoFinal"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void Enable_Filters();
  void today();
};

}  // namespace purchasing::quotations
