// frmOP_Report, "Relatórios de Ordens de Produção": picks the report and restricts its orders
// by manufactured products, production-order numbers, sales-order numbers (of the session's
// branch) and a period of issue or forecast date, turned into the report's selection formula.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"

namespace production {

// The controls are public members that hold the user's choices directly, so code that fills them
// before printing has the same effect as the user doing it.
class frmOP_Report : public ui::Form {
 public:
  frmOP_Report();

  // Returns true only if the text was added; add_number uses this to decide whether to empty the
  // box.
  bool Add_Unique_Item(ui::ComboBox& list, const std::string& text);
  // Each flag says whether that filter may be used; false also discards what it holds.
  void Set_Selection_State(bool products, bool sales_orders, bool orders, bool period);
  // Changes no control. The result is empty when nothing restricts the report.
  std::string Build_Selection_Formula();

  void cboType_Click();
  void cmdAddOP_Click();
  void cmdRemoveOP_Click();
  void cmdAddPedido_Click();
  void cmdRemovePedido_Click();
  void cmdClear_Click();
  void cmdPrinter_Click();
  void dtpInicio_Change();

  ui::Frame fraProduto{this, "fraProduto", "Produtos Fabricados"};
  // The formula uses the key of each product in this list, not the code shown to the user.
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::Frame fraOP{this, "fraOP", "Ordem de Produção Específica"};
  ui::TextBox txtOP{this, "txtOP"};
  ui::CommandButton cmdAddOP{this, "cmdAddOP", "+"};
  // Every entry here restricts the report, not just the selected one; the selection only tells the
  // "-" button what to remove. cboPedido works the same way.
  ui::ComboBox cboOP{this, "cboOP"};
  ui::CommandButton cmdRemoveOP{this, "cmdRemoveOP", "-"};
  ui::Frame fraPedido{this, "fraPedido", "Nosso Pedido Específico"};
  ui::TextBox txtPedido{this, "txtPedido"};
  ui::CommandButton cmdAddPedido{this, "cmdAddPedido", "+"};
  ui::ComboBox cboPedido{this, "cboPedido"};
  ui::CommandButton cmdRemovePedido{this, "cmdRemovePedido", "-"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  // This option and optPrevisao decide which date of the order the period is compared with.
  ui::OptionButton optEmissao{this, "optEmissao", "Data de Emissão"};
  ui::OptionButton optPrevisao{this, "optPrevisao", "Data Prevista"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::Frame fraRelatorio{this, "fraRelatorio", ""};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Descendente"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  // Shared by the production-order and sales-order boxes, which differ only in the controls passed
  // in.
  void add_number(ui::TextBox& box, ui::ComboBox& list);
  static void remove_chosen(ui::ComboBox& list);
};

}  // namespace production
