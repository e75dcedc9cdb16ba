// frmCloseCash, "Fechamento de Caixa": the back office of the workstation's cash desk. It shows
// who opened the shift and when, the cash account's reconciled statement since then, the day's
// summary per payment type with what is still to be withdrawn, and the gap between the initial
// change and the account's balance at the opening. One of its three pages is shown for the
// job it was opened for: closing the shift (with a transfer of the balance to another account),
// a withdrawal ("Sangria") or a supply ("Suprimento"). Each registration is one transaction
// that checks the balance again under the account's lock.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

namespace sales::cash_desk {

class frmCloseCash : public ui::Form {
 public:
  frmCloseCash();

  enum Page : int { kFechamento = 0, kSangria = 1, kSuprimento = 2 };
  // The summary grid's item indexes.
  enum Column : int { kTipo = 0, kTotal = 1, kPendente = 2, kAcpa = 3 };

  ui::Panel panMensagem{this, "panMensagem"};
  ui::Panel panData_Abertura{this, "panData_Abertura"};
  ui::Panel panUsuario_Abertura{this, "panUsuario_Abertura"};
  ui::ListView flgMovi{this, "flgMovi"};
  ui::Panel panCredito{this, "panCredito"};
  ui::Panel panDebito{this, "panDebito"};
  ui::Panel panConciliado{this, "panConciliado"};
  ui::ReportControl rptResumo{this, "rptResumo"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::Frame grpDiferenca{this, "grpDiferenca", "Troco Inicial"};
  ui::Panel panDiferenca{this, "panDiferenca"};
  ui::Panel panTroco_Inicial{this, "panTroco_Inicial"};
  ui::CommandButton cmdRegistrar_Diferenca{this, "cmdRegistrar_Diferenca", "Registrar"};
  ui::TabControl tabCaixa{this, "tabCaixa", 3};
  // Page 0: the closing.
  ui::CodeDescription perBank{this, "perBank"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::NumericEdit txtValor{this, "txtValor", 2};
  // The two histories are shown, not typed: locked boxes wide enough for them.
  ui::TextBox panHistoricoOrigem{this, "panHistoricoOrigem"};
  ui::TextBox panHistoricoDestino{this, "panHistoricoDestino"};
  ui::CommandButton cmdCloseCash{this, "cmdCloseCash", "&Fechar Caixa"};
  // Page 1: the withdrawal.
  ui::TextBox txtValor_Sangria{this, "txtValor_Sangria"};
  ui::TextBox txtHistorico{this, "txtHistorico"};
  ui::ComboBox cboTipo_Pagamento_Sangria{this, "cboTipo_Pagamento_Sangria"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Registrar Sangria"};
  // Page 2: the supply.
  ui::TextBox txtValor_Suprimento{this, "txtValor_Suprimento"};
  ui::TextBox txtHistorico_Suprimento{this, "txtHistorico_Suprimento"};
  ui::ComboBox cboTipo_Pagamento_Suprimento{this, "cboTipo_Pagamento_Suprimento"};
  ui::CommandButton cmdRegistrar_Suprimento{this, "cmdRegistrar_Suprimento",
                                            "&Registrar Suprimento"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  // Shows the page of the workbench's command ("Fechar_Caixa", "Sangria", "Suprimento") alone,
  // with its banner.
  void Abrir(const std::string& command);

  const std::string& cash_account() const { return account_; }
  vb::Currency current_balance() const { return balance_; }

  void cmdCloseCash_Click();
  void cmdSalvar_Click();
  void cmdRegistrar_Suprimento_Click();
  void cmdRegistrar_Diferenca_Click();
  void cmdRptPreview_Click();
  void cboAccount_Click();

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void Carregar_Extrato();
  void Carregar_Resumo(const std::string& account);
  void Calcular_Diferenca_Troco();
  void perBank_Search(std::string& key, bool& found, int mode);
  void fill_payment_types(ui::ComboBox& list);
  // A withdrawal (nature 2) or a supply (nature 1) of the page's fields; true when posted.
  bool register_movement(bool withdrawal);

  std::string account_;
  vb::Currency balance_;
  std::string bank_key_;
};

}  // namespace sales::cash_desk
