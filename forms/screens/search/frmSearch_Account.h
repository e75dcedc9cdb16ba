// frmSearch_Account: the title search "Localização de Títulos". A tree of the company, the
// parties (suppliers for nature 1, customers for nature 2) that hold titles matching the
// criteria and, under each, their titles by document number; clicking a title shows its main
// data beside the tree and makes it the choice (CurrentKey). "&Cancelar" empties the choice.
// The tree comes from one statement; every typed value and date is bound as a parameter.
#pragma once

#include <string>
#include <vector>

#include "forms/search/title_search_store.h"
#include "platform/db/value.h"
#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tree_view.h"

class frmSearch_Account : public ui::Form {
 public:
  frmSearch_Account();

  int Natureza = 0;        // 1 payables by supplier, 2 receivables by customer
  std::string CurrentKey;  // the title chosen; "" for none

  ui::Frame fraCriterios{this, "fraCriterios", "Critérios"};
  ui::CheckBox chkCust{this, "chkCust", "&Cliente:"};
  ui::TextBox txtCust_Code{this, "txtCust_Code"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::CheckBox chkDate{this, "chkDate", "&Período:"};
  ui::DatePicker dtpBegin{this, "dtpBegin"};
  ui::Label lblAte{this, "lblAte", "até"};
  ui::DatePicker dtpEnd{this, "dtpEnd"};
  ui::OptionButton optTodos{this, "optTodos", "Todos"};
  ui::OptionButton optPendentes{this, "optPendentes", "Pendentes"};
  ui::OptionButton optQuitados{this, "optQuitados", "Quitados"};
  ui::TreeView tvwExplorer{this, "tvwExplorer"};
  ui::ImageList imlExplorer{this, "imlExplorer"};
  ui::ListView lstExplorerDetail{this, "lstExplorerDetail"};
  ui::CommandButton cmdUpgrade{this, "cmdUpgrade", "&Atualizar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

  // Empties the tree and builds it again for the nature.
  void ClearProducts();
  void LoadReceive();
  void LoadTopay();
  // The detail list of a title node.
  void ReceiveDetail(const ui::Node& node);
  void TopayDetail(const ui::Node& node);

  // The condition of the criteria as they stand, its values bound from $1 on.
  using Condition = forms::search::TitleCondition;  // sql "" when no criterion is set
  Condition filter_condition() const;

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  bool payables() const { return Natureza == 1; }
  void load_tree(bool pay);
  void show_detail(const ui::Node& node, bool pay);
  void node_click(ui::Node& node);
  void code_key_down(int& KeyCode, int Shift);
  void search_party();
  void look_up_party(const std::string& party_key);
};
