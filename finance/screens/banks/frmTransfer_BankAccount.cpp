#include "finance/screens/banks/frmTransfer_BankAccount.h"

#include <tuple>

#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "finance/screens/banks/Cls_Bank_Account.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::banks {

frmTransfer_BankAccount::frmTransfer_BankAccount()
    : ui::Form("frmTransfer_BankAccount"),
      fields_(perDeb_Bank, perDeb_Account, perDeb_CashFlow, perCred_Bank, perCred_Account,
              perCred_CashFlow) {
  SetCaption("Transferência de Valores entre C/C");
  SetKeyPreview(true);
  txtDesc_Hist.SetMaxLength(255);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement form(*this);
  form.wide(lblHelp).wide(fraContaDebito).wide(fraContaCreditada).wide(fraDataValor);
  for (auto [frame, bank, account, cash_flow] :
       {std::tuple{&fraContaDebito, &perDeb_Bank, &perDeb_Account, &perDeb_CashFlow},
        std::tuple{&fraContaCreditada, &perCred_Bank, &perCred_Account, &perCred_CashFlow}}) {
    ui::Placement(*frame)
        .field("Banco", *bank)
        .field("Conta Corrente", *account)
        .field("Fluxo de Caixa", *cash_flow);
  }
  ui::Placement(fraDataValor)
      .row()
      .field("Data para o Movimento", dtpData)
      .field("Valor", txtValor)
      .done()
      .field("Histórico", txtDesc_Hist);
  form.buttons({cmdOk, cmdFechar});
}

void frmTransfer_BankAccount::Form_Load() {
  if (!vb::Trim(CurrentKey).empty()) {
    CarregaTransferencia();
  } else {
    dtpData.SetValue(vb::Date());
  }
  const bool is_new = vb::Trim(CurrentKey).empty() && IsEditing;
  for (ui::Control* c : std::initializer_list<ui::Control*>{&perDeb_Account, &perCred_Account})
    c->SetEnabled(!is_new && IsEditing);
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&perDeb_Bank, &perDeb_CashFlow, &perCred_Bank,
                                           &perCred_CashFlow, &txtValor, &txtDesc_Hist, &dtpData})
    c->SetEnabled(IsEditing);
  cmdOk.SetVisible(IsEditing);
}

void frmTransfer_BankAccount::CarregaTransferencia() {
  if (vb::Trim(CurrentKey).empty()) return;
  const std::optional<TransferView> v = store_.view(CurrentKey);
  if (!v) return;
  fields_.show(v->debit, v->credit);
  txtValor.SetValue(v->value.to_double());
  txtDesc_Hist.SetText(v->history);
  dtpData.SetValue(v->date);
}

bool frmTransfer_BankAccount::ValidaTransferencia() {
  std::string message = "Os seguintes erros foram encontrados:";
  const std::string before = message;
  const std::pair<const ui::CodeDescription*, const char*> required[] = {
      {&perCred_Account, " - Conta (Crédito)"},
      {&perCred_CashFlow, " - Conta Fluxo de Caixa (Crédito)"},
      {&perDeb_Account, " - Conta (Débito)"},
      {&perDeb_CashFlow, " - Conta Fluxo de Caixa (Débito)"}};
  for (const auto& [field, line] : required)
    if (!TransferFields::loaded(*field)) message += std::string("\n") + line;
  if (vb::Trim(txtDesc_Hist.Text()).empty()) message += "\n - Histórico";
  if (txtValor.Value() <= 0) message += "\n - Valor";
  if (TransferFields::loaded(perDeb_Account) && TransferFields::loaded(perCred_Account) &&
      vb::UCase(perDeb_Account.Key()) == vb::UCase(perCred_Account.Key()))
    message += "\n - A conta de destino deve ser diferente da conta de origem.";
  if (message == before) return true;
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  return false;
}

void frmTransfer_BankAccount::cmdOk_Click() {
  if (!ValidaTransferencia()) return;
  const vb::DateTime date = dtpData.Date().date_part();
  const vb::Currency value = vb::Currency::from_double(txtValor.Value());
  Cls_Bank_Account engine;
  bool saved = false;
  try {
    if (vb::Trim(CurrentKey).empty()) {
      saved = engine.InsertAccountTransfer(perDeb_CashFlow.Key(), perDeb_Account.Key(),
                                           perCred_CashFlow.Key(), perCred_Account.Key(), date,
                                           txtDesc_Hist.Text(), value, CurrentKey);
    } else {
      saved = engine.UpdateAccountTransfer(CurrentKey, perDeb_CashFlow.Key(), perDeb_Account.Key(),
                                           perCred_CashFlow.Key(), perCred_Account.Key(), date,
                                           txtDesc_Hist.Text(), value);
    }
  } catch (const std::exception& e) {
    ui::MsgBox(std::string("Não foi possível realizar a operação\n") + e.what(),
               ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
    return;
  }
  if (saved) {
    Unload();
    return;
  }
  ui::MsgBox("Não foi possível realizar a operação\n", ui::vbOKOnly | ui::vbCritical,
             core::kAppTitle);
}

void frmTransfer_BankAccount::Form_KeyDown(int& KeyCode, int) {
  ui::Control* active = ActiveControl();
  if (KeyCode == ui::vbKeyReturn) {
    const std::pair<ui::CodeDescription*, ui::Control*> chain[] = {
        {&perDeb_Bank, &perDeb_Account},       {&perDeb_Account, &perDeb_CashFlow},
        {&perDeb_CashFlow, &perCred_Bank},     {&perCred_Bank, &perCred_Account},
        {&perCred_Account, &perCred_CashFlow}, {&perCred_CashFlow, &txtValor}};
    for (const auto& [field, next] : chain) {
      if (active != field) continue;
      field->RaiseLookup(ui::kLookupCode);
      if (TransferFields::loaded(*field)) Voq_Proc::SafeSetFocus(next);
      KeyCode = 0;
      return;
    }
    if (active == &txtValor) Voq_Proc::SafeSetFocus(&txtDesc_Hist);
    if (active == &txtDesc_Hist) Voq_Proc::SafeSetFocus(&dtpData);
    if (active == &dtpData) Voq_Proc::SafeSetFocus(&cmdOk);
  } else if (KeyCode == ui::vbKeyEscape) {
    if (active == &perDeb_Bank) {
      Unload();
    } else {
      if (auto* field = dynamic_cast<ui::CodeDescription*>(active)) field->SetKey("");
      Marn_Generic::MoveFocus(*this, active, 1, true);
    }
    KeyCode = 0;
  }
}

}  // namespace finance::banks
