// frm_Fiscal_Document_In_Item_Grade: "Desdobramento de Grade", the split of one quantity of a
// grade parent over its children. The user types each child's quantity; the dialog keeps what
// is still to distribute and confirms only when nothing is pending. It writes nothing: the
// caller reads the children and quantities after the dialog is hidden.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/edit_flex.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/vb/currency.h"

namespace purchasing::inbound {

class frm_Fiscal_Document_In_Item_Grade : public ui::Form {
 public:
  frm_Fiscal_Document_In_Item_Grade();

  static constexpr const char* kCaption = "Desdobramento de Grade";
  static constexpr const char* kPending =
      "Existe saldo pendente para lançamento, não sendo possível concluir a operação.";
  enum Col : int { kCodigo = 0, kDescricao, kUN, kQuantidade, kPreco, kProdPkey, kColumns };

  // Lists the children of the grade parent and the quantity to distribute; the price of the
  // list given (2 to 10; any other number the sale price).
  void VoqLoad(const std::string& parent_pkey, double quantity, int price_list);
  bool Success() const { return success_; }
  // The children given a quantity above zero, with it (two decimals).
  std::vector<std::pair<std::string, double>> distributed() const;

  void cmdOk_Click();
  void cmdCancelar_Click();

  ui::EditFlex rptProduto{this, "rptProduto", 1, kColumns};
  ui::Panel panQtde_Total{this, "panQtde_Total"};
  ui::Panel panQtde_Pendente{this, "panQtde_Pendente"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 private:
  vb::Currency pending() const;
  void show_totals();
  int message(const std::string& text);

  vb::Currency total_;
  bool success_ = false;
};

// Shows the split of `quantity` of the grade parent (prices of list 1): the children given a
// quantity, nullopt when the user cancelled.
std::optional<std::vector<std::pair<std::string, double>>> split_over_grade(
    const std::string& parent_pkey, double quantity);

}  // namespace purchasing::inbound
