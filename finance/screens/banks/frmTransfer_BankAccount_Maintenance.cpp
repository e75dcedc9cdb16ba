#include "finance/screens/banks/frmTransfer_BankAccount_Maintenance.h"

#include <tuple>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/screens/banks/Cls_Bank_Account.h"
#include "finance/screens/banks/frmTransfer_BankAccount.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

namespace finance::banks {

frmTransfer_BankAccount_Maintenance::frmTransfer_BankAccount_Maintenance()
    : ui::Form("frmTransfer_BankAccount_Maintenance"),
      fields_(perDeb_Bank, perDeb_Account, perDeb_CashFlow, perCred_Bank, perCred_Account,
              perCred_CashFlow) {
  SetCaption("Manutenção de Transferências Entre Contas");
  const std::pair<const char*, const char*> buttons[] = {{"NOVO", "Novo"},
                                                         {"DETALHES", "Detalhes"},
                                                         {"ALTERAR", "Alterar"},
                                                         {"EXCLUIR", "Excluir"},
                                                         {"MOVIMENTAR", "Transferir"}};
  for (const auto& [key, caption] : buttons) tlbTransf.AddButton(-1, key, caption);
  tlbTransf.ButtonClick = [this](ui::ToolbarButton& b) { tlbTransf_ButtonClick(b.Key()); };
  for (ui::DatePicker* d : {&dtpDataInicio, &dtpDataFinal}) {
    d->SetFormat(ui::dtpCustom);
    d->SetCustomFormat("dd/MM/yyyy");
  }
  dtpDataInicio.SetCheckBox(true);
  dtpDataInicio.Change = [this] { dtpDataFinal.SetEnabled(dtpDataInicio.Checked()); };
  cmdAtualizar.Click = [this] { cmdAtualizar_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  lvwTransferencias.SetView(ui::lvwReport);
  lvwTransferencias.SetFullRowSelect(true);
  const std::tuple<const char*, int, int> columns[] = {
      {"Data", 1100, ui::lvwColumnLeft},        {"Banco Debt.", 1800, ui::lvwColumnLeft},
      {"Conta Debt.", 1100, ui::lvwColumnLeft}, {"Fluxo Debt.", 1800, ui::lvwColumnLeft},
      {"Banco Cred.", 1800, ui::lvwColumnLeft}, {"Conta Cred.", 1100, ui::lvwColumnLeft},
      {"Fluxo Cred.", 1800, ui::lvwColumnLeft}, {"Valor", 1300, ui::lvwColumnRight},
      {"Efetuado", 900, ui::lvwColumnCenter},   {"batr_pkey", 0, ui::lvwColumnLeft}};
  for (const auto& [text, width, align] : columns)
    lvwTransferencias.AddColumn(-1, "", text, width, align);
  lblEfetuada.SetForeColor(kDone);
  lblAberta.SetForeColor(kOpen);
  lvwTransferencias.DblClick = [this] { tlbTransf_ButtonClick("DETALHES"); };

  ui::Placement form(*this);
  form.wide(tlbTransf)
      .row()
      .field("Data", dtpDataInicio)
      .field("a", dtpDataFinal)
      .field("Valor", txtValor)
      .field("Transferências", cboTransferencias);
  form.row().field(fraDebito).field(fraCredito);
  for (auto [frame, bank, account, cash_flow] :
       {std::tuple{&fraDebito, &perDeb_Bank, &perDeb_Account, &perDeb_CashFlow},
        std::tuple{&fraCredito, &perCred_Bank, &perCred_Account, &perCred_CashFlow}}) {
    ui::Placement(*frame)
        .field("Banco", *bank)
        .field("Conta Corrente", *account)
        .field("Fluxo de Caixa", *cash_flow);
  }
  form.buttons({cmdAtualizar, cmdLimpar}).wide(lvwTransferencias);
  form.row().field(lblEfetuada).field(lblAberta);
}

void frmTransfer_BankAccount_Maintenance::Form_Load() {
  Voq_Proc::CenterForm(*this);
  perDeb_Account.SetEnabled(false);
  perCred_Account.SetEnabled(false);
  dtpDataInicio.SetValue(vb::Date());
  dtpDataFinal.SetValue(vb::Date());
  cboTransferencias.Clear();
  for (const char* s : {"Todas", "Efetuadas", "Abertas"}) cboTransferencias.AddItem(s);
  cboTransferencias.SetListIndex(0);
}

TransferFilter frmTransfer_BankAccount_Maintenance::filter() const {
  TransferFilter f;
  if (dtpDataInicio.Checked()) {
    f.from = dtpDataInicio.Date();
    f.to = dtpDataFinal.Date();
  }
  if (txtValor.Value() > 0) f.value = vb::Currency::from_double(txtValor.Value());
  f.state = cboTransferencias.ListIndex() < 0 ? 0 : cboTransferencias.ListIndex();
  const auto key = [](const ui::CodeDescription& field) {
    return TransferFields::loaded(field) ? field.Key() : std::string();
  };
  f.debit_bank = key(perDeb_Bank);
  f.debit_account = key(perDeb_Account);
  f.debit_cash_flow = key(perDeb_CashFlow);
  f.credit_bank = key(perCred_Bank);
  f.credit_account = key(perCred_Account);
  f.credit_cash_flow = key(perCred_CashFlow);
  return f;
}

void frmTransfer_BankAccount_Maintenance::cmdAtualizar_Click() {
  lvwTransferencias.ClearItems();
  std::vector<TransferRow> rows;
  try {
    rows = store_.list(filter());
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmTransfer_BankAccount_Maintenance.cmdAtualizar()");
    return;
  }
  for (const TransferRow& r : rows) {
    ui::ListItem& item =
        lvwTransferencias.AddItem(-1, "", vb::Format(db::Value(r.date), "dd/mm/yyyy"));
    const std::string texts[] = {r.debit_bank,
                                 r.debit_account,
                                 r.debit_cash_flow,
                                 r.credit_bank,
                                 r.credit_account,
                                 r.credit_cash_flow,
                                 vb::Format(db::Value(r.value), "Currency"),
                                 r.done ? "Sim" : "Não",
                                 r.key};
    for (int i = 0; i < 9; ++i) item.SetSubItems(i + 1, texts[i]);
    item.SetForeColor(r.done ? kDone : kOpen);
  }
}

void frmTransfer_BankAccount_Maintenance::cmdLimpar_Click() {
  for (ui::CodeDescription* f : {&perDeb_Bank, &perDeb_Account, &perDeb_CashFlow, &perCred_Bank,
                                 &perCred_Account, &perCred_CashFlow})
    f->ClearField();
  dtpDataInicio.SetValue(vb::Date());
  dtpDataFinal.SetValue(vb::Date());
  txtValor.SetValue(0);
  cboTransferencias.SetListIndex(0);
}

std::string frmTransfer_BankAccount_Maintenance::selected_key() const {
  const ui::ListItem* item = lvwTransferencias.SelectedItem();
  return item ? item->SubItems(kKeyColumn) : std::string();
}

void frmTransfer_BankAccount_Maintenance::open_transfer(const std::string& key, bool editing) {
  frmTransfer_BankAccount& f = Forms().renew<frmTransfer_BankAccount>();
  f.CurrentKey = key;
  f.IsEditing = editing;
  f.ShowModal();
  Forms().unload<frmTransfer_BankAccount>();
}

void frmTransfer_BankAccount_Maintenance::tlbTransf_ButtonClick(const std::string& key) {
  const std::string chosen = selected_key();
  if (key == "NOVO") {
    open_transfer("", true);
  } else if (key == "DETALHES" || key == "ALTERAR") {
    if (!chosen.empty()) open_transfer(chosen, key == "ALTERAR");
  } else if (key == "EXCLUIR") {
    if (!chosen.empty() &&
        ui::MsgBox("Tem certeza que deseja excluir o registro?", ui::vbYesNo | ui::vbInformation,
                   core::kAppTitle) == ui::vbYes &&
        Cls_Bank_Account().DeleteAccountTransfer(chosen)) {
      ui::MsgBox("Registro Excluído!", ui::vbOKOnly | ui::vbInformation);
    }
  } else if (key == "MOVIMENTAR") {
    if (!chosen.empty() &&
        ui::MsgBox("Deseja realizar a transferência de valores ?", ui::vbYesNo | ui::vbInformation,
                   core::kAppTitle) == ui::vbYes &&
        Cls_Bank_Account().MakeAccountTransfer(chosen)) {
      ui::MsgBox("Transferência realizada com sucesso!", ui::vbOKOnly | ui::vbInformation);
    }
  }
  cmdAtualizar_Click();
}

}  // namespace finance::banks
