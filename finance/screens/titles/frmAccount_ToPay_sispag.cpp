// The payable form's "CNAB - SISPAG" tab: the forms of the chosen payment type, the page of the
// chosen form, the payee's bank, the bar-code reader, the stored row with its history, and the
// payee's bank data kept from the eyes of users without the directive for it.
#include <string>

#include "core/data/marn_generic_sql.h"
#include "core/screens/dialogs/frmLeitura_Codigo_Barra.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/screens/titles/pre_expenses/party_lookups.h"
#include "finance/titles/dialogs/sispag_store.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace {

constexpr int kIdWidth = 10;
constexpr int kTransferPage = 0, kBoletoPage = 1;

bool transfer_form(const std::string& code) {
  for (const char* c : {"01", "02", "03", "05", "06", "07", "10", "11", "32", "41", "43", "60"})
    if (code == c) return true;
  return false;
}

}  // namespace

frmAccount_ToPay::SispagTab::SispagTab(frmAccount_ToPay& f) {
  f.cboSispag_Tipo_Pagamento.Click = [&f] { f.cboSispag_Tipo_Pagamento_Click(); };
  f.cboSispag_Forma_Pagamento.Click = [&f] { f.cboSispag_Forma_Pagamento_Click(); };
  f.perSispag_Favorecido_Banco.Search = [&f](std::string& key, bool& found, int mode) {
    f.perSispag_Favorecido_Banco_Search(key, found, mode);
  };
  f.cmdLer_Barra.Click = [&f] { f.cmdLer_Barra_Click(); };
  f.txtSispag_Descontos.Change = [&f] { f.RefreshSispagPayment(); };
  f.txtSispag_Acrescimos.Change = [&f] { f.RefreshSispagPayment(); };
  f.sispag_load = [&f] { f.LoadSispagData(); };
  // The payee's account and the bar code are banking data: only a user holding the directive
  // sees them. Hidden fields keep their values, so a save never loses what is stored.
  try {
    Cls_Security security;
    f.sispag_bank_data_shown_ =
        security.HasFunctionAcess(finance::titles::kSispagBankDataRight, "frmAccount_ToPay");
  } catch (const std::exception&) {
    f.sispag_bank_data_shown_ = false;
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &f.perSispag_Favorecido_Banco, &f.txtSispag_Favorecido_Agencia,
           &f.txtSispag_Favorecido_Conta_Sem_Dac, &f.txtSispag_Favorecido_Conta_DAC,
           &f.lblSispag_Codigo_Barras, &f.txtSispag_Codigo_Barras, &f.cmdLer_Barra})
    c->SetVisible(f.sispag_bank_data_shown_);
}

void frmAccount_ToPay::sispag_no_form() {
  tabSispag.SetVisible(false);
  perSispag_Favorecido_Banco.ClearField();
  txtSispag_Favorecido_Agencia.SetText("");
  txtSispag_Favorecido_Conta_Sem_Dac.SetText("");
  txtSispag_Favorecido_Conta_DAC.SetText("");
  txtSispag_Codigo_Barras.SetText("");
  if (cboSispag_Finalidade_DOC.ListCount() > 0) cboSispag_Finalidade_DOC.SetListIndex(0);
  if (cboSispag_Finalidade_TED.ListCount() > 0) cboSispag_Finalidade_TED.SetListIndex(0);
}

void frmAccount_ToPay::cboSispag_Tipo_Pagamento_Click() {
  cboSispag_Forma_Pagamento.Clear();
  sispag_no_form();
  if (cboSispag_Tipo_Pagamento.ListIndex() <= 0) return;
  for (const finance::titles::ListEntry& e :
       finance::titles::sispag_forms_of_type(item_key(cboSispag_Tipo_Pagamento, kIdWidth)))
    cboSispag_Forma_Pagamento.AddItem(e.text + vb::Space(200) + e.key);
}

void frmAccount_ToPay::cboSispag_Forma_Pagamento_Click() {
  if (cboSispag_Forma_Pagamento.ListIndex() < 0) {
    sispag_no_form();
    return;
  }
  const std::string code = vb::Left(cboSispag_Forma_Pagamento.Text(), 2);
  const bool transfer = transfer_form(code);
  const bool boleto = code == "30" || code == "31";
  if (!transfer && !boleto) {
    tabSispag.SetVisible(false);
    ui::MsgBox("Forma de pagamento não implementada.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  tabSispag.SetVisible(true);
  tabSispag.SetTabVisible(kTransferPage, transfer);
  tabSispag.SetTabVisible(kBoletoPage, boleto);
  tabSispag.SetTab(transfer ? kTransferPage : kBoletoPage);
}

void frmAccount_ToPay::perSispag_Favorecido_Banco_Search(std::string& key, bool& found, int mode) {
  finance::pre_expenses::bank_lookup(perSispag_Favorecido_Banco, key, found, mode);
}

void frmAccount_ToPay::cmdLer_Barra_Click() {
  Forms().unload<frmLeitura_Codigo_Barra>();
  frmLeitura_Codigo_Barra& reader = Forms().get<frmLeitura_Codigo_Barra>();
  reader.Qtde_Caracteres(44);
  reader.ShowModal();
  if (reader.Success()) txtSispag_Codigo_Barras.SetText(reader.Codigo_Barras());
  Forms().unload<frmLeitura_Codigo_Barra>();
}

void frmAccount_ToPay::LoadSispagData() {
  if (const auto row = finance::titles::stored_sispag_row(current_key_)) {
    if (!row->type_id.empty()) {
      cboSispag_Tipo_Pagamento.SetListIndex(0);
      select_by_key(cboSispag_Tipo_Pagamento, row->type_id, kIdWidth);
    }
    if (!row->form_id.empty()) {
      sispag_no_form();
      select_by_key(cboSispag_Forma_Pagamento, row->form_id, kIdWidth);
    }
    for (auto [combo, id] : {std::pair{&cboSispag_Finalidade_DOC, &row->doc_purpose_id},
                             std::pair{&cboSispag_Finalidade_TED, &row->ted_purpose_id}}) {
      if (id->empty() || combo->ListCount() == 0) continue;
      combo->SetListIndex(0);
      select_by_key(*combo, *id, kIdWidth);
    }
    dtpSispag_Pagamento.SetValue(row->payment_date);
    if (!row->payee_bank.empty()) {
      perSispag_Favorecido_Banco.SetCode(vb::Mid(row->payee_bank, 3));
      perSispag_Favorecido_Banco.RaiseLookup(ui::kLookupCode);
    } else {
      perSispag_Favorecido_Banco.ClearField();
    }
    txtSispag_Favorecido_Agencia.SetText(row->agency);
    txtSispag_Favorecido_Conta_Sem_Dac.SetText(row->account);
    txtSispag_Favorecido_Conta_DAC.SetText(row->account_digit);
    txtSispag_Codigo_Barras.SetText(row->bar_code);
    txtSispag_Descontos.SetValue(row->discounts.to_double());
    txtSispag_Acrescimos.SetValue(row->additions.to_double());
  }
  LoadSispagHistory();
  RefreshSispagPayment();
}

void frmAccount_ToPay::LoadSispagHistory() {
  ui::ReportControl& grid = rptSispag_Movimento;
  grid.Records().DeleteAll();
  if (grid.Columns().Count() == 0) {
    grid.Columns().Add(0, "Data", 20).SetAlignment(ui::vbCenter);
    grid.Columns().Add(1, "Movimento", 15).SetAlignment(ui::vbCenter);
    grid.Columns().Add(2, "Ocorrencia Banco", 65);
    grid.Columns().Add(3, "tpspr_id", 0).SetVisible(false);
  }
  for (const finance::titles::SispagHistoryEntry& e :
       finance::titles::sispag_history(current_key_)) {
    ui::ReportRecord& r = grid.Records().Add();
    r.AddItem(e.when).SetCaption(vb::Format(db::Value(e.when), "dd/MM/yyyy hh:mm"));
    r.AddItem(e.sending ? "Envio" : "Retorno");
    r.AddItem("");
    r.AddItem(e.id);
  }
  grid.Populate();
}

void frmAccount_ToPay::RefreshSispagPayment() {
  const auto title =
      vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(panSispag_Valor_Titulo.Caption()), 2));
  const vb::Currency payment = title.value_or(vb::Currency()) +
                               vb::Currency::from_double(txtSispag_Acrescimos.Value()) -
                               vb::Currency::from_double(txtSispag_Descontos.Value());
  panSispag_Valor_Pagamento.SetCaption(standard(payment));
}
