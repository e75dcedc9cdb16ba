// frmExtin_Produto_Grade, "Grade de Produtos x Serviços": one extinguisher product and one
// activity turned into the lines they stand for (the extinguisher's recharge product and the
// activity's service product, made in the product register the first time), priced for the
// order's customer; the user may change quantities and prices, and the service order takes the
// lines. Nothing the dialog shows is stored, a changed price included.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

namespace services {

// One line the grade gave, as the service order takes it.
struct GradeLine {
  std::string code, description, product;
  vb::Currency qty, price;
};

class frmExtin_Produto_Grade : public ui::Form {
 public:
  frmExtin_Produto_Grade();

  void SetCust_Pkey(std::string key) { customer_ = std::move(key); }
  bool Success() const { return success_; }
  // The result lines in their order.
  std::vector<GradeLine> lines() const;

  void cmdAtualizar_Click();
  void cmdMais_Click();  // the next page of the search
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdLimpar_Click();
  void cmdSelecionar_Click();
  void cmdFechar_Click();

  ui::Frame fraProduto{this, "fraProduto", "Selecione o Produto (Código / Descrição)"};
  ui::TextBox txtProduto{this, "txtProduto"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::CommandButton cmdAtualizar{this, "cmdAtualizar", "Pesquisar"};
  ui::ReportControl rptProduto{this, "rptProduto"};
  ui::CommandButton cmdMais{this, "cmdMais", "&Mais Produtos"};
  ui::Frame fraAtividade{this, "fraAtividade", "Informe a Atividade"};
  ui::ReportControl rptAtividade{this, "rptAtividade"};
  ui::Label lblResultado{this, "lblResultado", "Produtos e Serviços resultantes da grade"};
  ui::ReportControl rptResultado{this, "rptResultado"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar"};
  ui::CommandButton cmdSelecionar{this, "cmdSelecionar", "&Selecionar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  void set_up_result();
  void add_page(long offset);
  void result_changing(ui::ReportRecordItem& item, int column, vb::Variant& value, bool& cancel);
  std::string customer_;
  bool success_ = false;
  // The search the product grid shows, kept for its next page.
  std::string searched_code_, searched_desc_;
};

// Runs the dialog for the customer (empty: sale prices); the lines chosen, none when the user
// closed it without choosing.
std::vector<GradeLine> choose_extinguisher_grade(const std::string& customer_key);

}  // namespace services
