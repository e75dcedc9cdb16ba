// frmSeller: the seller card ("Vendedores") on the command-bar toolbar. A seller is chosen by
// choosing its employee: an employee who already sells is shown, one who does not yet gets a
// new seller under the employee's key. The card holds the commission rate, discount limit,
// monthly, annual and custom goals, lines of business and the rights and restrictions of the
// sales screens. SellerStore holds its SQL; the seller and its lines of business are saved and
// deleted together.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "registers/seller/seller_store.h"

namespace registers {

// Ties the employee field, the goal fields, the lines grid and the restriction boxes of one seller
// to the master form's load, save and delete cycle. The code typed in the employee field leads to
// a key, the key to a record, and the record fills the controls; saving runs the same way back.
// Three private members keep events from working against this: one remembers whose data is shown,
// one marks a finished load and one stops the goal arithmetic from calling itself. Control arrays
// count from 0, while control names and goal numbers count from 1.
class frmSeller : public forms::MasterForm {
 public:
  frmSeller();

  ui::CommandBars cmbToolbar{this, "cmbToolbar"};
  // The seller has no code of its own: this employee code, behind company and site, forms its key.
  ui::CodeDescription perEmployee{this, "perEmployee"};
  ui::TextBox txtAlia{this, "txtAlia"};
  ui::ComboBox cboTipo{this, "cboTipo"};
  // The dropdown style goes with setting the group as text: VoqLoad and record_of_card use Text(),
  // not an entry's key.
  ui::ComboBox cboGrupo{this, "cboGrupo", ui::vbComboDropdown};
  ui::NumericEdit txtRate{this, "txtRate", 2};
  ui::NumericEdit txtMax_Disc_Rate{this, "txtMax_Disc_Rate", 2};
  ui::CheckBox chkRece{this, "chkRece", "Comissionado"};
  ui::CheckBox chkInativo{this, "chkInativo", "Vendedor Inativo"};
  ui::TabControl TabControl1{this, "TabControl1", 3};
  // "Metas de Venda e Faturamento"
  ui::Frame fraMetas{this, "fraMetas", "Metas de Venda/Faturamento Mensal e Anual"};
  // January is element 0. The constructor creates the controls, so the pointers are set before a
  // handler can use them.
  std::array<std::unique_ptr<ui::NumericEdit>, 12> txtMeta_Mes;
  // Captions only: Calc_Metas rewrites them from the months, and they are not saved.
  std::array<std::unique_ptr<ui::Label>, 4> lblMeta_Trimestre;
  // Entering a figure here overwrites the twelve months; it is not saved itself, only the months
  // are.
  ui::NumericEdit txtMeta_Anual{this, "txtMeta_Anual", 2};
  ui::Frame fraMetasPers{this, "fraMetasPers", "Metas Personalizadas de Venda/Faturamento"};
  // Captions come from the settings rather than the seller, so renaming a goal renames it for
  // every seller's card.
  std::array<std::unique_ptr<ui::Label>, 3> lblMeta_Nome;
  std::array<std::unique_ptr<ui::NumericEdit>, 3> txtMeta;
  ui::Label lblMetaHint{this, "lblMetaHint",
                        "Se seu usuário possuir privilégios de gerente, efetue duplo-clique sobre "
                        "o nome das metas para alterar sua nomenclatura."};
  ui::NumericEdit txtMK_Meta{this, "txtMK_Meta", 2};
  // "Outros"
  ui::Frame fraRamo{this, "fraRamo", "Restrição por Ramo de Atividade"};
  // Holds the seller's lines until the save; adding and removing change only this grid. Column 1
  // is hidden and carries the key.
  ui::ReportControl rptRamo{this, "rptRamo"};
  ui::ComboBox cboRamo{this, "cboRamo"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::TextBox txtPronto{this, "txtPronto"};
  // "Restrições"
  ui::CheckBox chkFreeMetas{this, "chkFreeMetas",
                            "Permitir acesso aos dados de outros vendedores nas consultas de "
                            "Metas de Faturamento e Venda"};
  ui::CheckBox chkFreeMetas_Orc{this, "chkFreeMetas_Orc",
                                "Permitir acesso aos dados de outros vendedores na Manutenção de "
                                "Orçamentos (Fluxo de Vendas)"};
  ui::CheckBox chkFreeMetas_PV{this, "chkFreeMetas_PV",
                               "Permitir acesso aos dados de outros vendedores na Manutenção de "
                               "Pedidos de Venda (Fluxo de Vendas)"};
  ui::CheckBox chkFreeMetas_NF{this, "chkFreeMetas_NF",
                               "Permitir acesso aos dados de outros vendedores na Manutenção de "
                               "Notas Fiscais (Nosso Formulário)"};
  ui::CheckBox chkFreeMetas_Balcao{this, "chkFreeMetas_Balcao",
                                   "Permitir acesso aos dados de outros vendedores na Manutenção "
                                   "de Pedidos de Venda do Frente de Loja"};
  ui::CheckBox chkBalcao_Venda_Livre{this, "chkBalcao_Venda_Livre",
                                     "Permitir emitir pedido em nome de qualquer vendedor nos "
                                     "Pedidos de Venda do Frente de Loja"};
  ui::CheckBox chkFree_Cliente_Visitas{this, "chkFree_Cliente_Visitas",
                                       "Permitir registrar visitas a qualquer cliente no módulo "
                                       "de visitas web"};
  ui::CheckBox chkRestricao_Dias_Orc{this, "chkRestricao_Dias_Orc",
                                     "Restringir número de dias no filtro de data do Fluxo de "
                                     "Vendas (Orçamentos) em:"};
  // Holds -1 and is disabled while its box is unchecked; checking the box puts 30 in it.
  ui::NumericEdit txtRestricao_Dias_Orc{this, "txtRestricao_Dias_Orc", 0};
  ui::CheckBox chkRestricao_Dias_PV{this, "chkRestricao_Dias_PV",
                                    "Restringir número de dias no filtro de data do Fluxo de "
                                    "Vendas (Pedidos de Venda) em:"};
  ui::NumericEdit txtRestricao_Dias_PV{this, "txtRestricao_Dias_PV", 0};
  // Entry 0 means no procedure and is stored as empty text.
  ui::ComboBox cboTSQL{this, "cboTSQL"};
  ui::Label lblTSQLNote{this, "lblTSQLNote",
                        "Esta modalidade permite definir via T-SQL as restrições de visualização "
                        "de dados de outros vendedores. Essas restrições são aplicadas nos "
                        "seguintes locais: Fluxo de Vendas (Orçamentos), Fluxo de Vendas (Pedidos "
                        "de Venda)."};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  // The form contract.
  bool VoqLoad() override;
  // On success a card without a key takes the key it was saved under.
  bool VoqSave() override;
  bool VoqDelete() override;
  // False stops the action; here only an edit without a resolved employee is stopped.
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  bool VoqLoadField() override { return false; }
  // Requires an employee, a trade name and a type, and keeps both percentages between 0 and 100.
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string NewByCodeKey() override;
  // Offers no search of its own; a seller is reached through its employee.
  bool Search(const std::string&) override { return false; }
  void ReportSortFields() override;
  void HandleEsc() override;
  void cmdClose_Click() override;

  // Fills Key and Found for the field and, when no seller key is held, loads the card too.
  void perEmployee_Search(std::string& Key, bool& Found, int Mode);
  // Empties the card when the code differs from shown_code_, and does nothing when it is the same.
  void perEmployee_Change();
  // The annual field's name spreads that goal over the months; another name, or "", sums the
  // months.
  void Calc_Metas(const std::string& control_name);
  // Also called directly wherever the box is set from code, to keep the days field in step.
  void chkRestricao_Dias_Orc_Click();
  void chkRestricao_Dias_PV_Click();
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void lblMeta_Nome_DblClick(int index);  // index 1 to 3

  // The keys of the lines of business in the grid, in order.
  std::vector<std::string> line_keys() const;

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void Load_Metas_Nomes();
  void Load_Ramos(const std::string& key);
  // Leaves the grid's refresh to the caller, so that a whole list needs only one.
  void add_line(const SellerLine& line);
  void show_buttons(bool edit_visible);
  // Shared by both day limits, so the default of 30 and the -1 for none stay the same for quotes
  // and orders.
  void restriction_changed(ui::CheckBox& box, ui::NumericEdit& days);
  int task(const std::string& instruction, const std::string& content, int buttons, int icon);
  // Reads the controls without changing them; the lines of business are not in it and come from
  // line_keys.
  SellerRecord record_of_card() const;

  SellerStore store_;
  bool loaded_ = false;       // VoqLoad ran to its end
  bool calculating_ = false;  // Calc_Metas is writing goal values
  std::string shown_code_;    // the employee code the card's contents belong to
};

}  // namespace registers
