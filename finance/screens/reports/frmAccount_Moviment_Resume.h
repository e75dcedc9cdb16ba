// frmAccount_Moviment_Resume, "Resumo de Movimentações Financeiras": the movements recorded on
// payables or receivables under the user's filters, one row each with its title, code, value
// and bank statement; rows marked in the first column are added up beside the totals of all,
// settlement and reversal movements. It only reads.
#pragma once

#include "platform/ui/check_box.h"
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
#include "platform/ui/toolbar.h"

namespace finance::reports {

// Declared by name alone: enough for the return type of Montar_Filtro, but a caller needs the full
// definition.
struct MovementFilter;

// The controls and handlers are public, so code outside the form can set filters and call the same
// methods that the click events call. cmdRefreshGrid_Click expects a loaded form, as Form_Load
// fills the combo boxes whose keys go into the filter.
class frmAccount_Moviment_Resume : public ui::Form {
 public:
  // Column indexes in flgAccount, which must move together with the column list in
  // Configurar_Grid. kTitle and kMovement lie in zero-width columns, so the keys travel with the
  // rows without being shown.
  static constexpr int kSel = 0, kValor = 7, kTitle = 11, kMovement = 12;

  frmAccount_Moviment_Resume();

  // Reads the controls without changing them; filters not in use stay at their defaults or empty.
  MovementFilter Montar_Filtro() const;
  void cmdRefreshGrid_Click();
  // Takes the cell as arguments, so a mark can be toggled without moving the grid's current cell.
  void flgAccount_Click(int row, int col);
  void Atualiza_Marcados();
  void tbrTitulos_ButtonClick(const std::string& key);
  void cmdLimpar_Click();

  ui::Frame fraSacadoCedente{this, "fraSacadoCedente", "Cedente (Fornecedor)"};
  ui::PersistCombo perCustDist{this, "perCustDist"};
  ui::Frame fraMovimentos{this, "fraMovimentos", "Movimentos"};
  ui::PersistCombo perMofi{this, "perMofi"};
  ui::CommandButton cmdCarregarQuitacao{this, "cmdCarregarQuitacao", "Trazer os de Quitação"};
  ui::CommandButton cmdCarregarEstorno{this, "cmdCarregarEstorno", "Trazer os de Estorno"};
  ui::Frame fraCafl{this, "fraCafl", "Contas Fluxo de Caixa"};
  ui::PersistCombo perCafl{this, "perCafl"};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza"};
  ui::OptionButton optPagar{this, "optPagar", "A Pagar"};
  ui::OptionButton optReceber{this, "optReceber", "A Receber"};
  ui::Frame fraData{this, "fraData", "Data Movimento"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::Frame fraFaixa{this, "fraFaixa"};
  ui::CheckBox chkFaixa{this, "chkFaixa", "Faixa de Valor"};
  // The middle of the value range; txtVariacao is the distance allowed to either side.
  ui::NumericEdit txtValorEspecifico{this, "txtValorEspecifico"};
  ui::NumericEdit txtVariacao{this, "txtVariacao"};
  ui::ComboBox cboAccount_Position{this, "cboAccount_Position"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optASC{this, "optASC", "Crescente"};
  ui::OptionButton optDESC{this, "optDESC", "Decrescente"};
  ui::CommandButton cmdMoreFilters{this, "cmdMoreFilters", "Mais Filtros >>"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::Toolbar tbrTitulos{this, "tbrTitulos"};
  // Starts with the header row and 13 columns, the same size Configurar_Grid sets again.
  ui::FlexGrid flgAccount{this, "flgAccount", 1, 13};
  ui::Frame fraDocumento{this, "fraDocumento", "Documento Específico"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::Frame fraConta{this, "fraConta", "Baixados na Conta Corrente Específica"};
  ui::ComboBox cboBank_Account{this, "cboBank_Account"};
  ui::Panel panMarcado{this, "panMarcado"};
  ui::Panel panTotalQuitacao{this, "panTotalQuitacao"};
  ui::Panel panTotalEstorno{this, "panTotalEstorno"};
  ui::Panel panTotal{this, "panTotal"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void Configurar_Grid();
  void nature_changed();
  void party_search(std::string& key, bool& found, int mode);
  void code_search(std::string& key, bool& found, int mode);
  // Both references are results: key is replaced by the picked or composed one, and found tells
  // whether a description came back for it.
  void cash_flow_search(std::string& key, bool& found, int mode);
  void load_codes(bool reversals);
  void Exibir_Grid(bool shown);
};

}  // namespace finance::reports
