// frmBuyer_Account_Close_Type, "Método de Fechamento dos Produtos": whether equal products of
// the vouchers billed together become one invoice line with their quantities summed, or every
// voucher item a line of its own (preselected).
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"

namespace sales::vouchers {

class frmBuyer_Account_Close_Type : public ui::Form {
 public:
  frmBuyer_Account_Close_Type();

  ui::Frame fraMetodo{this, "fraMetodo", "Método de fechamento"};
  ui::OptionButton optJuntar_Produtos_Sim{
      this, "optJuntar_Produtos_Sim",
      "JUNTAR produtos iguais somando as quantidades, mantendo apenas um item por produto."};
  ui::OptionButton optJuntar_Produtos_Nao{
      this, "optJuntar_Produtos_Nao",
      "NÃO JUNTAR produtos iguais, mantendo cada item do vale como um item na nota fiscal, "
      "repetindo o produto se necessário."};
  ui::CommandButton cmdConfirmar{this, "cmdConfirmar", "&Confirmar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  bool Sucesso() const { return success_; }
  bool Juntar_Produto() const { return join_; }
  void cmdConfirmar_Click();

 private:
  bool success_ = false, join_ = false;
};

}  // namespace sales::vouchers
