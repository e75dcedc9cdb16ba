// frmPedVenda_Preco_Contrato: the customer's contract prices, one row per product priced above
// 0, where the user types a quantity and a delivery date per product. Success is true after a
// confirmed Save; the caller then reads the grid's rows given a quantity above 0.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace sales {

// Column indexes of the dialog's grid.
struct contract_col {
  static constexpr int Codigo = 0, Descricao = 1, UN = 2, Quantidade = 3, Entrega = 4, Preco = 5,
                       ProdKey = 6;
};

class frmPedVenda_Preco_Contrato : public ui::Form {
 public:
  frmPedVenda_Preco_Contrato();

  bool Success() const { return success_; }
  // Fills the caption and the grid with the contract prices of the customer.
  void VoqLoad(const std::string& customer_key);

  void cmdSalvar_Click();
  void cmdFechar_Click();
  void txtLocalizar_Change();
  void rptMateriais_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                  vb::Variant& new_value, bool& cancel);

  ui::TextBox txtLocalizar{this, "txtLocalizar"};
  ui::ReportControl rptMateriais{this, "rptMateriais"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool success_ = false;
};

}  // namespace sales
