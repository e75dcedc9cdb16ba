// frmRequisition_Add: "Requisições em Lote", lines of requisitions (a registered product or a
// free-text item, a quantity, a delivery date, a memo) that share the branch, the batch text,
// the project, the general memo, the production order and the cost-centre shares, and become
// one requisition each when saved, all in one transaction.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace purchasing {

class frmRequisition_Add : public ui::Form {
 public:
  frmRequisition_Add();

  // Appends a line: a registered product (nothing when the key matches none) or, with a blank
  // key, a free-text item.
  void Add_Item(const std::string& product, vb::Currency quantity, vb::DateTime arrival,
                const std::string& memo, const std::string& free_text);
  // The production order every requisition of the batch serves.
  void set_Pror_Pkey(const std::string& key) { pror_pkey_ = key; }
  int line_count() const { return grdItens.Rows() - 1; }
  // The project every requisition of the batch is given (the user may still choose another).
  void set_Projeto(const std::string& key, const std::string& caption) {
    panProjeto.SetCaption(caption);
    panProjeto.SetTag(key);
    project_ = key;
  }
  const std::string& Projeto() const { return project_; }

  void optItem_Click();
  void cmdAdd_Click();
  void cmdRemover_Click();
  void cmdDuplicar_Click();
  void cmdLP_RefreshGrid_Click();
  void cmdAccount_Browse_Click();
  void cmdSave_Click();
  void cmdCancel_Click();
  // In-place editing of the current cell.
  void open_cell_editor();
  void TxtCell_KeyDown(int& key);

  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::Panel panProjeto{this, "panProjeto"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Buscar"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::CommandButton cmdAccount_Browse{this, "cmdAccount_Browse", "Ratear"};
  ui::Frame fraItem{this, "fraItem", "Item Requisitado"};
  ui::OptionButton optItem_Cadastrado{this, "optItem_Cadastrado", "Item Cadastrado"};
  ui::OptionButton optItem_Livre{this, "optItem_Livre", "Requisição Livre (Item sem cadastro)"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::TextBox txtProduto_Livre{this, "txtProduto_Livre"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::DatePicker dtpChegada{this, "dtpChegada"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdDuplicar{this, "cmdDuplicar", "Duplicar Item"};
  ui::FlexGrid grdItens{this, "grdItens", 1, 7};
  ui::TextBox TxtCell{this, "TxtCell"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  std::string project_;  // the tag of panProjeto

 protected:
  void Form_Load() override;

 private:
  std::string pror_pkey_;
  int editing_col_ = -1;
};

}  // namespace purchasing
