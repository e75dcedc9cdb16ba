// frmInstallmenting: the register of payment terms on the record-form machinery. Besides the
// term's own fields it edits the instalment plan in a grid (percentages kept within 100, tax
// instalments excluding the tax embed switches) and the maximum product discount per fiscal
// series in a list; InstallmentingStore saves the three tables together.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/finance/installmenting_store.h"

namespace registers {

// The instalments and the series discounts have no copy in a member: the grid and the list hold
// them from load to save, so a change to their columns affects both. The controls are constructed
// in the order declared here, with the form as their parent.
class frmInstallmenting : public forms::MasterForm {
 public:
  frmInstallmenting();

  // Grid columns.
  enum : int { kItem = 0, kDias, kPerc, kTallPkey, kAcrescimo, kIpi, kIcmsSt };

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::CheckBox chkInativo{this, "chkInativo", "Condição Inativa"};
  // Tab numbers count from 0 in the order of the groups below; the layout code and tabTall_Click
  // use these numbers.
  ui::TabControl tabTall{this, "tabTall", 3};
  // Tab "Parcelas".
  ui::FlexGrid Grid{this, "Grid", 1, 7};
  // Shows the number of the instalment about to be entered; show_row_count has to run after rows
  // come or go.
  ui::Label panNumber{this, "panNumber"};
  ui::TextBox txtDays{this, "txtDays"};
  ui::TextBox txtPerc{this, "txtPerc"};
  // Optional: a blank surcharge is stored in the grid as 0.
  ui::TextBox txtIncr{this, "txtIncr"};
  // The three share one name and differ by the index set in the constructor, which decides the tax
  // mark of the new row.
  ui::CommandButton cmdAdd0{this, "cmdAdd", "A&dicionar"};
  ui::CommandButton cmdAdd1{this, "cmdAdd", "A&dicionar IPI"};
  ui::CommandButton cmdAdd2{this, "cmdAdd", "A&dicionar ICMS-ST"};
  ui::CommandButton cmdChange{this, "cmdChange", "&Alterar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::Frame fraDesvio{this, "fraDesvio", "Opções de Desvio"};
  // Stands for having no shift code; the other five options each have one.
  ui::OptionButton optDesvio_Desligado{this, "optDesvio_Desligado",
                                       "Desligado (Dias corridos sem Desvio)"};
  ui::OptionButton optDesvio_ForaSemana_Domingo{this, "optDesvio_ForaSemana_Domingo",
                                                "DFS - Fora Semana (Inicio Domingo)"};
  ui::OptionButton optDesvio_ForaSemana_Segunda{this, "optDesvio_ForaSemana_Segunda",
                                                "DFS - Fora Semana (Inicio Segunda)"};
  ui::OptionButton optDesvio_Decendio{this, "optDesvio_Decendio", "DFD - Fora Decêndio"};
  ui::OptionButton optDesvio_Quinzena{this, "optDesvio_Quinzena", "DFQ - Fora Quinzena"};
  ui::OptionButton optDesvio_Mes{this, "optDesvio_Mes", "DFM - Fora Mês"};
  ui::Frame fraEmbutir{this, "fraEmbutir", "Embutir na 1ª Parcela"};
  // Cleared and locked, together with the ICMS-ST switch, while the plan has a tax instalment. The
  // freight switch is not affected.
  ui::CheckBox chkEmbutir_IPI{this, "chkEmbutir_IPI", "Total do IPI"};
  ui::CheckBox chkEmbutir_ICMSST{this, "chkEmbutir_ICMSST", "Total do ICMS-ST"};
  ui::CheckBox chkEmbutir_Frete{this, "chkEmbutir_Frete", "Valor do Frete"};
  ui::NumericEdit txtAcrescimo_Tabela{this, "txtAcrescimo_Tabela", 2};
  // Tab "Opções".
  ui::TextBox txtDescontoMaximo{this, "txtDescontoMaximo"};
  ui::CheckBox chkPass{this, "chkPass", "Permitir uso somente mediante validação do gerente"};
  ui::TextBox txtSeri{this, "txtSeri"};
  ui::TextBox txtRegi_Date{this, "txtRegi_Date"};
  // These two also share a name; index 0 is saved as 2 and index 1 as 1.
  ui::OptionButton optDays0{this, "optDays", "&Dias Úteis"};
  ui::OptionButton optDays1{this, "optDays", "Dias &Corridos"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::ComboBox cboTipo_Pagamento{this, "cboTipo_Pagamento"};
  // Tab "Desconto Máx no Produto por Série".
  ui::ListView lvwDiscount{this, "lvwDiscount"};
  ui::ComboBox cmbSerie{this, "cmbSerie"};
  // One field serves both adding and editing, and clicking a row fills it with that row's
  // discount.
  ui::NumericEdit cpdnumDesconto{this, "cpdnumDesconto", 2};
  ui::CommandButton cmdAddDiscount{this, "cmdAddDiscount", "A&dicionar"};
  ui::CommandButton cmdEditDiscount{this, "cmdEditDiscount", "&Alterar"};
  ui::CommandButton cmdRemoveDiscount{this, "cmdRemoveDiscount", "&Remover"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void cmdClose_Click() override;

  // The instalment plan's editing.
  bool CalculateIncr();
  // Looks at the grid alone and is meant for the moment after a row has been added.
  bool VerifyGridPercentFull();
  // Returns the message to show, and empty text when nothing is missing, as ValuesValidation does.
  std::string ItensValidation();
  void cmdAdd_Click(int Index);
  void cmdChange_Click();
  void cmdRemove_Click();
  void cmdAddDiscount_Click();
  void cmdEditDiscount_Click();
  void cmdRemoveDiscount_Click();
  void lvwDiscount_Click();
  void tabTall_Click();

  // Whether an entry field's text shows as valid (black) or not (red).
  static bool entry_valid(const std::string& text, bool percentage);

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  // Sets the colour that Form_KeyDown later reads as the validity of the box.
  void colour_entry(ui::TextBox& box, bool percentage);
  void show_row_count();
  // Call this after each change to the rows or their tax marks, otherwise the embed switches can
  // contradict the plan.
  void update_embed_switches();
  void enable_editing(bool enabled);
  // The header row is not counted, so this is 0 for an empty plan.
  int instalments() const { return Grid.Rows() - 1; }
  // Needs at least one instalment and a current row below the header.
  void remove_current_row();

  InstallmentingStore store_;
  // The action VoqBeforeAction saw last, in its original case. ValuesValidation compares it in
  // upper case and resets it to BNEW after a refusal.
  std::string sLastAction;
};

}  // namespace registers
