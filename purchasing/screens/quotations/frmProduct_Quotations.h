// frmProduct_Quotations, "Gerar Cotações": unpriced supplier quotations for a list of products
// (those of the requisitions the caller marked): the user relates the suppliers to ask, and
// one quotation per product and supplier is stored, all in one transaction. Afterwards the
// caller reads, for each quotation, its product, its key and a remark naming the supplier.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace purchasing::quotations {

class frmProduct_Quotations : public ui::Form {
 public:
  frmProduct_Quotations();

  // Lists the product with the quantity to quote; a key of no product lists nothing.
  void AddProduct(const std::string& product_key, double quantity);
  bool Success() const { return success_; }
  int Count_Cotacoes() const { return static_cast<int>(quotations_.size()); }
  // The quotation at `position` (from 1): its product, its key and the supplier's remark.
  void Get_Cotacoes(int position, std::string& product_key, std::string& quotation_key,
                    std::string& remark) const;

  void cmdForn_Add_Click();
  void cmdForn_Remove_Click();
  void cmdSalvar_Click();
  void cmdCancelar_Click();

  ui::Frame fraProdutos{this, "fraProdutos", "Produtos e Serviços a serem Cotados:"};
  ui::ReportControl rptProdutos{this, "rptProdutos"};
  ui::Frame fraFornecedores{this, "fraFornecedores", "Fornecedores Cotados:"};
  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::CommandButton cmdForn_Add{this, "cmdForn_Add", "&Adicionar"};
  ui::CommandButton cmdForn_Remove{this, "cmdForn_Remove", "&Remover"};
  ui::ReportControl rptFornecedores{this, "rptFornecedores"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Gerar Cotações"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  struct Generated {
    std::string product, key, remark;
  };
  int task(const std::string& instruction, const std::string& content, int buttons);
  bool success_ = false;
  std::vector<Generated> quotations_;
};

}  // namespace purchasing::quotations
