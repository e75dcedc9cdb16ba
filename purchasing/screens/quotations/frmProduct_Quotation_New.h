// frmProduct_Quotation_New, "Cotação de Produtos e Serviços": enters a new supplier quotation or
// edits a stored one (VoqLoad), keeping the net price without ICMS in step with the unit price,
// and lists the purchase requisitions the quotation answers; a quotation that answers some
// keeps its product and supplier. Sucess is true when the user saved.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace purchasing::quotations {

class frmProduct_Quotation_New : public ui::Form {
 public:
  frmProduct_Quotation_New();

  ui::Frame fraProduto{this, "fraProduto", "Produto ou Serviço"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::Frame fraFornecedor{this, "fraFornecedor", "Fornecedor Cotado"};
  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::CheckBox chkPreferencial{this, "chkPreferencial",
                               "Este fornecedor é o Preferencial para este produto ou serviço."};
  ui::DatePicker dtpCotacaoData{this, "dtpCotacaoData"};
  ui::NumericEdit txtCotacaoCusto{this, "txtCotacaoCusto", 2};
  ui::NumericEdit txtCotacaoUnitario{this, "txtCotacaoUnitario", 4};
  ui::NumericEdit txtCotacaoIPI{this, "txtCotacaoIPI", 2};
  ui::NumericEdit txtCotacaoICMS{this, "txtCotacaoICMS", 2};
  ui::NumericEdit txtDesconto{this, "txtDesconto", 2};
  ui::NumericEdit txtCotacaoEntrega{this, "txtCotacaoEntrega", 2};
  ui::Label lblDias{this, "lblDias", "Dias"};
  ui::Frame fraRequisicao{this, "fraRequisicao", "Requisições Atentidas por Esta Cotação"};
  ui::ReportControl rptRequisicao{this, "rptRequisicao"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void VoqLoad(const std::string& key);
  bool Sucess() const { return sucess_; }
  const std::string& CurrentKey() const { return key_; }

  void cmdSalvar_Click();
  void cmdCancelar_Click();
  // The net price from the unit price and ICMS (leaving the price or the ICMS field).
  void update_net_price();
  // The unit price grossed up from the net price (leaving the net price field).
  void update_unit_price();
  void perFornecedor_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;

 private:
  void fill_requisitions();
  void required(const std::string& text);

  std::string key_;
  double stored_quantity_ = 0;
  bool sucess_ = false;
};

}  // namespace purchasing::quotations
