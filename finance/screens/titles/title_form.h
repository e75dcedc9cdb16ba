// TitleForm: what the payable-title form and the receivable-title form share. One title is shown,
// created, copied or edited; the caller sets CurrentKey and Updatable and calls VoqLoad with an
// empty key (or VoqNew for a new title), shows the form modally and drops it afterwards. The
// base holds the controls both forms have under the same names, the loading of the columns both
// read, the modes, the look-up fields, the checks and flow of the save button, the movement
// grid with its command bar, and the sales-order and invoice links. Each twin adds its party
// field, its tabs and what only it does; nature 1 is the payable, 2 the receivable.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/screens/forms/unsaved_input.h"
#include "finance/titles/title_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

namespace finance::titles {

// The movement grid's columns that the commands read.
enum MovementColumn : int {
  kColDate = 0,
  kColCode = 1,
  kColDescription = 2,
  kColValue = 3,
  kColSettlement = 4,
  kColStatement = 5,
  kColBank = 6,
  kColAccount = 7,
  kColBatch = 8,
  kColPaymentType = 9,
  kColMemo = 10,
  kColCheques = 11,
  kColRegistered = 12,
  kColKey = 13,
  kColBankHistory = 14
};

// What the invoice association dialog hands back when the user chose a document.
struct InvoiceChoice {
  std::string invoice;  // fiou_pkey
  std::string number;   // the dialog's number field
  std::string series;   // the dialog's series combo text
  vb::Currency total;
};

class TitleForm : public ui::Form {
 public:
  TitleForm(std::string name, int nature);

  int nature() const { return nature_; }

  // Loads the title named by `key`, or by CurrentKey when `key` is empty; false when there is
  // no key or no such title (the screen then keeps what it showed).
  bool VoqLoad(const std::string& key = {});
  // Saves the screen's title without any check; true when stored.
  virtual bool VoqSave() = 0;
  void cmdCopiar_Click();
  void cmdSalvar_Click();
  // Leaving: the receivable closes; the payable hides itself for a caller waiting for its key.
  virtual void cmdSair_Click();

  const std::string& CurrentKey() const { return current_key_; }
  void SetCurrentKey(std::string key) { current_key_ = std::move(key); }
  bool Updatable() const { return updatable_; }
  void SetUpdatable(bool updatable);
  // The held link keys (trimmed, empty when none).
  std::string InvoiceKey;
  std::string SalesOrderKey;

  // Movements.
  void BuildMovementColumns();
  void LoadMovements();
  void BuildMovementCommandBar();
  void CommandBars_Execute(ui::CommandBarControl& control);
  // The bar's command of that key; null when none.
  ui::CommandBarControl* movement_command(const std::string& key);

  // Links.
  void cmdAtrelar_Pedido_Click();
  void cmdAtrelarNF_Click();
  void cmdDetalhes_Click();

  // The invoice association dialog, installed by the dialog's own code: true, with the
  // chosen document, when the user confirmed. While none is installed the link says so.
  std::function<bool(TitleForm& form, InvoiceChoice& choice)> invoice_association;

  // Controls both forms have.
  ui::Label lblFilial{this, "lblFilial", "Filial Atual:"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhes"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::ComboBox cboMofi_Emissao{this, "cboMofi_Emissao"};
  ui::CodeDescription perBanco{this, "perBanco"};
  ui::CodeDescription perFluxoCaixa{this, "perFluxoCaixa"};
  ui::Panel panSequ{this, "panSequ"};
  ui::CommandButton updSequ_Up{this, "updSequ_Up", "+"};
  ui::CommandButton updSequ_Down{this, "updSequ_Down", "-"};
  ui::DatePicker dtpPrin_Date{this, "dtpPrin_Date"};
  ui::DatePicker dtpDue__Date{this, "dtpDue__Date"};
  ui::Label lblVenctoOriginal_Label{this, "lblVenctoOriginal_Label", "Vencimento Original:"};
  ui::Panel panVenctoOriginal{this, "panVenctoOriginal"};
  ui::Frame fraValores{this, "fraValores", "Definição de Valores"};
  ui::TextBox txtValu{this, "txtValu"};
  ui::Panel panDisc_Valu{this, "panDisc_Valu"};
  ui::Panel panOthe_Tax__Valu{this, "panOthe_Tax__Valu"};
  ui::Panel panValu_Liquido{this, "panValu_Liquido"};
  ui::Panel panValu_Quitado{this, "panValu_Quitado"};
  ui::ComboBox cboPosition{this, "cboPosition"};
  ui::ComboBox cboPayment{this, "cboPayment"};
  ui::DatePicker dtpData_Carteira{this, "dtpData_Carteira"};
  ui::CodeDescription perBancoBaixa{this, "perBancoBaixa"};
  ui::CheckBox chkOk{this, "chkOk",
                     "Este Título foi conferido e está Ok (para controle do operador)"};

  ui::Frame fraPedido{this, "fraPedido", "Pedido de Venda Atrelado"};
  ui::CommandButton cmdAtrelar_Pedido{this, "cmdAtrelar_Pedido", "Atrelar"};
  ui::Panel panPedido_Venda_Numero{this, "panPedido_Venda_Numero"};
  ui::Panel panPedido_Venda_Cliente{this, "panPedido_Venda_Cliente"};
  ui::TextBox txtMemo{this, "txtMemo"};

  ui::Panel panNFNumero{this, "panNFNumero"};
  ui::Panel panNFSerie{this, "panNFSerie"};
  ui::Panel panNFTotal{this, "panNFTotal"};
  ui::CommandButton cmdAtrelarNF{this, "cmdAtrelarNF", "&Atrelar"};
  ui::CommandButton cmdDetalhesNF{this, "cmdDetalhesNF", "&Detalhes"};

  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::ReportControl rptMofi{this, "rptMofi"};
  ui::Panel panMemo{this, "panMemo"};

  ui::CommandButton cmdCopiar{this, "cmdCopiar", "Duplicar"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sair"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  // What was typed since the title was opened, loaded or saved; leaving asks before losing it.
  core::UnsavedInput unsaved_{*this};

  // The party field of the twin (perCedente or perSacado).
  virtual ui::CodeDescription& party_field() = 0;
  // The twin's own columns, filled after the common ones.
  virtual void load_own_columns(const TitleRow& row) = 0;
  // The twin's loaders that run once the row is shown (panels, histories, shares).
  virtual void load_panels() = 0;
  // The twin's checks among the save's checks: cost centres (before the cash-flow class) and
  // the electronic payment and duplicate warning (after the value). True when they pass.
  virtual bool check_cost_centres() { return true; }
  virtual bool check_after_value() { return true; }
  // After a successful save and reload: hides the payable form for a waiting caller.
  virtual void after_saved();
  // The message of a save that stored nothing.
  virtual std::string failed_save_message() const {
    return "Ocorreram erros durante tentativa de salvar o título.";
  }
  // What Updatable switches on the twin besides the common controls.
  virtual void set_own_updatable(bool updatable) = 0;
  // The receipt of one settlement (grid row `row`) for its amount on its date.
  virtual void single_receipt(const ui::ReportRecord& row, vb::Currency amount,
                              vb::DateTime date) = 0;
  // The receipt for the sum of the settlements or a typed value.
  virtual void amount_receipt(vb::Currency amount) = 0;

  // The first tab, "Principal", of both forms; the payable adds its cost centres.
  void place_main_tab(ui::TabControl& tabs, const char* party_caption, ui::Control* cost_centres,
                      ui::Control* apportion);
  // The members of the engine's title bag that both forms fill from the screen alike
  // (title_form_bag.h).
  template <class Bag>
  void fill_common_bag(Bag& t) const;
  // Start-up both forms share: centre, command bar, branch list, combos of both.
  void common_start_up();
  // Look-up handlers of the fields both forms have.
  void bank_lookup(ui::CodeDescription& field, std::string& key, bool& found, int mode);
  void cash_flow_lookup(std::string& key, bool& found, int mode);
  // The party field's look-up: a typed code is padded to six and looked up; the search button
  // runs `search`, which hands back the chosen key (true when one was chosen).
  void party_lookup(std::string& key, bool& found, int mode,
                    const std::function<bool(std::string& chosen)>& search);
  // The common steps of VoqNew (key, Updatable, movement commands, original due date).
  void start_new_title();
  // The branch chosen in cboFilial (last ten characters, trimmed).
  std::string branch_code() const;
  // The value field read as the save reads it.
  vb::Currency typed_value() const;
  // Composed keys from the codes on screen; "" for an empty bank.
  std::string company_key(const std::string& code) const;
  std::string bank_key(const ui::CodeDescription& field) const;
  std::string cash_flow_key() const;
  // Key of the chosen item of a combo whose items end with 200 blanks and the key.
  static std::string item_key(const ui::ComboBox& combo, int width);
  // Selects the item whose key (last `width` characters) equals `key`; false when none.
  static bool select_by_key(ui::ComboBox& combo, const std::string& key, int width);
  // Fills a combo with an optional first item and the entries (keys behind 200 blanks).
  static void fill_combo(ui::ComboBox& combo, const std::vector<ListEntry>& entries,
                         const char* first_item, bool keyed);
  static std::string standard(vb::Currency value);
  void warn(const std::string& message);
  void task(const std::string& instruction, const std::string& content);

  int nature_;
  std::string current_key_;
  bool updatable_ = false;

 private:
  bool activated_ = false;
  void fill_common_columns(const TitleRow& row);
  bool run_checks();
  void movement_selection_changed();
  std::string selected_movement() const;
  const ui::ReportRecord* selected_record() const;
  void new_movement();
  void delete_movement(const std::string& key);
  void receipt(const std::string& key);
  void sum_receipt();
  void free_receipt();
  void edit_remark(const std::string& key);
  void sequence_step(int step);
};

}  // namespace finance::titles
