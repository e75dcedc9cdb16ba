// frmCredit_Discount, "Desconto por Crédito": applies part of a customer's credit as a discount
// on one of its outgoing documents. It shows the customer, the credit available (including what
// the document already uses) and the document total; "&Aplicar Desconto" charges the discount
// and recalculates the document, "&Não Lançar" closes without change.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/vb/currency.h"

namespace invoicing {

inline constexpr const char* kDiscountNotBelowTotal =
    "O desconto não pode ser igual ou superior ao total da nota fiscal.";
inline constexpr const char* kDiscountAboveCredit =
    "O desconto não pode ser superior ao crédito disponível.";
inline constexpr const char* kDiscountInvalid = "O valor especificado não é válido.";
inline constexpr const char* kDiscountRecalcFailed =
    "Não foi possível lançar o crédito devido a erros no recálculo da nota fiscal.";

class frmCredit_Discount : public ui::Form {
 public:
  frmCredit_Discount();

  void VoqLoad(const std::string& fiou_pkey);
  bool Sucess() const { return sucess_; }

  ui::Panel panCliente{this, "panCliente"};
  ui::Panel panCredito{this, "panCredito"};
  ui::Panel panTotal{this, "panTotal"};
  ui::NumericEdit txtDesconto{this, "txtDesconto"};
  ui::CommandButton cmdAplicar{this, "cmdAplicar", "&Aplicar Desconto"};
  ui::CommandButton cmdNaoLancar{this, "cmdNaoLancar", "&Não Lançar"};

  void cmdAplicar_Click();
  void cmdNaoLancar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string fiou_pkey_;
  vb::Currency available_, total_;
  bool sucess_ = false;
};

}  // namespace invoicing
