// frmAccount_Down, "Recebimento em Carteira": receives open receivables at the company's own
// counter. The amount due is split into payment lines (document, value, payment type) that
// must add up to it exactly; in one transaction every line becomes a new receivable linked to
// each old one, lines due today are settled at once (through the workstation's cash account
// when the settlement code moves the bank), the others stay open, and every old title is
// settled with the chosen renegotiation code for its whole net value. Cheques and card data
// are asked before the transaction opens; a failure leaves nothing behind.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/edit_flex.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/vb/currency.h"

class frmAccount_Down : public ui::Form {
 public:
  frmAccount_Down();

  // Grid columns.
  static constexpr int kDocument = 0, kValue = 1, kPayment = 2, kDays = 3, kCheque = 4;

  // Adds one old title; raises -1 "Chave de Account_ToReceive inexistente" when it does not
  // exist.
  void Add_Account(const std::string& key);

  void cmdAdd_Click();
  void cmdReset_Click();
  void cmdRenegociar_Click();
  void cmdCancelar_Click() { Unload(); }

  ui::Label lblBanner{this, "lblBanner", "Recebimento de Título em Carteira"};
  ui::ComboBox cboBaixaOriginal{this, "cboBaixaOriginal"};
  ui::EditFlex voqGrid{this, "voqGrid", 1, 5};
  ui::CheckBox chkRecibo{this, "chkRecibo", "Emitir recibo do valor recebido"};
  ui::Panel panLiquido{this, "panLiquido"};
  ui::Panel panLancado{this, "panLancado"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdReset{this, "cmdReset", "&Limpar"};
  ui::CommandButton cmdRenegociar{this, "cmdRenegociar", "&Receber"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;

 private:
  struct Line;
  void Format_Grid();
  void Refresh_Totals();
  bool checks_pass();
  // The cheque and card data of every line, asked before the transaction; false when the user
  // gave one up or a dialog is missing.
  bool gather(std::vector<Line>& lines);
  bool post(std::vector<Line>& lines, const std::string& settlement, const std::string& cash);

  std::vector<std::string> keys_;
  std::vector<vb::Currency> values_;
  vb::Currency total_;
  std::string base_document_;
  std::string bank_, customer_, cash_flow_, cost_centre_, account_, finance_code_;
};
