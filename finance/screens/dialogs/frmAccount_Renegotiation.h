// frmAccount_Renegotiation, "Renegociação de Títulos": replaces open titles of one nature and
// one party by new instalments. The user lays the instalments out (an equal split or lines
// typed one by one, due days or dates, documents, descriptions), the cash-flow account,
// portfolio position, payment type and, for payables, the cost-centre shares; "&Renegociar"
// creates the new titles, links each to every old one and settles every old title for its
// whole net value, all in one transaction, after every question has been answered.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

class frmAccount_Renegotiation : public ui::Form {
 public:
  frmAccount_Renegotiation();

  // Grid columns.
  static constexpr int kDocument = 0, kDescription = 1, kDays = 2, kDue = 3, kShare = 4, kValue = 5;

  void Natureza(int nature);
  void Add_Account(const std::string& key);

  void cmdMostrar_Click();
  void cmdBranco_Click();
  void cmdRenegociar_Click();
  void cmdAccount_Browse_Click();
  // Opens the cell editor on the grid's current cell.
  void edit_cell();
  // The index of the first entry equal to the text, -1 when none.
  static int FindInList(const std::vector<std::string>& list, const std::string& text);

  ui::Label lblSacado{this, "lblSacado", "Sacado"};
  ui::Panel panSacado{this, "panSacado"};
  ui::Frame fraMovimentos{this, "fraMovimentos", "Configuração de Movimentos"};
  ui::TextBox txtMofi_Baix_Code{this, "txtMofi_Baix_Code"};
  ui::Panel panMofi_Baix_Desc{this, "panMofi_Baix_Desc"};
  ui::TextBox txtMofi_Emis_Code{this, "txtMofi_Emis_Code"};
  ui::Panel panMofi_Emis_Desc{this, "panMofi_Emis_Desc"};
  ui::TabControl tabParcelas{this, "tabParcelas", 2};
  ui::OptionButton optIguais{this, "optIguais", "Parcelas iguais"};
  ui::TextBox txtParcelas{this, "txtParcelas"};
  ui::OptionButton optCustom{this, "optCustom", "Parcelas definidas manualmente"};
  ui::CommandButton cmdMostrar{this, "cmdMostrar", "&Gerar Conforme Especificado"};
  ui::CommandButton cmdBranco{this, "cmdBranco", "&Gerar Nova Linha em Branco"};
  ui::FlexGrid flgAccount{this, "flgAccount", 1, 6};
  ui::TextBox TxtCell{this, "TxtCell"};
  ui::Panel panLiquido{this, "panLiquido"};
  ui::Panel panRenegociado{this, "panRenegociado"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::TextBox txtCafl_Code{this, "txtCafl_Code"};
  ui::Panel panCafl_Desc{this, "panCafl_Desc"};
  ui::ComboBox cboPosition{this, "cboPosition"};
  ui::ComboBox cboPayment{this, "cboPayment"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::CommandButton cmdAccount_Browse{this, "cmdAccount_Browse", "Ratear"};
  ui::CommandButton cmdRenegociar{this, "cmdRenegociar", "&Renegociar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void SetupGrid();
  void RefreshTotals();
  void LoadCostCentres();
  void append_line(const std::string& text, vb::Currency share, vb::Currency value);
  void TxtCell_KeyPress(int& key);
  bool commit_cell();
  void txtParcelas_Validate(bool& cancel);
  bool lines_pass();
  bool post();

  int natureza_ = 2;
  std::vector<std::string> keys_;
  std::vector<vb::Currency> values_;
  vb::Currency total_;
  std::string party_;
  std::string site_;
  int editing_col_ = -1;
};
