#include "forms/screens/search/frmSearch_Cheques.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "forms/screens/search/picker_grid.h"
#include "forms/search/cheque_search_store.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace {

enum ChequeColumn { kTick, kBanco, kAgencia, kNumero, kSacado, kCredito, kValor, kSaldo, kKey };

}  // namespace

frmSearch_Cheques::frmSearch_Cheques() : ui::Form("frmSearch_Cheques") {
  SetCaption("Busca de Cheques");
  dtpCredito_Inicio.SetCheckBox(true);
  dtpEmissao_Inicio.SetCheckBox(true);
  cmdLP_RefreshGrid.SetToolTipText("Efetua a busca dos registros");
  txtSacado.SetMaxLength(60);
  txtAgencia.SetMaxLength(10);
  txtNumero.SetMaxLength(20);

  ui::Placement(fraSacado).field(txtSacado);
  ui::Placement(fraCredito).row().field(dtpCredito_Inicio).field(lblCredito_A, dtpCredito_Fim);
  ui::Placement(fraAgencia).field(txtAgencia);
  ui::Placement(fraNumero).field(txtNumero);
  ui::Placement(fraValor).row().field(txtValor).field(lblVariacao, txtValor_Variacao);
  ui::Placement(fraEmissao).row().field(dtpEmissao_Inicio).field(lblEmissao_A, dtpEmissao_Fim);
  ui::Placement form(*this);
  form.row().field(fraSacado).field(fraCredito);
  form.row().field(fraAgencia).field(fraNumero);
  form.row().field(fraValor).field(fraEmissao);
  form.row().field(cboTop).field(cmdLP_RefreshGrid);
  form.field(chkCustodia);
  form.wide(rptCheque).field(lblQtde).buttons({cmdClose});

  cmdLP_RefreshGrid.Click = [this] { cmdLP_RefreshGrid_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  rptCheque.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdClose_Click(); };
  dtpCredito_Inicio.Change = [this] {
    dtpCredito_Fim.SetEnabled(dtpCredito_Inicio.Value().has_value());
  };
  dtpEmissao_Inicio.Change = [this] {
    dtpEmissao_Fim.SetEnabled(dtpEmissao_Inicio.Value().has_value());
  };
  auto enter_searches = [this](int& KeyCode, int) {
    if (KeyCode != ui::vbKeyReturn) return;
    KeyCode = 0;
    cmdLP_RefreshGrid_Click();
  };
  for (ui::Control* box : std::initializer_list<ui::Control*>{&txtSacado, &txtAgencia, &txtNumero,
                                                              &txtValor, &txtValor_Variacao}) {
    box->KeyDown = enter_searches;
  }
}

void frmSearch_Cheques::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboTop.Clear();
  ui::add_keyed(cboTop, "Limitar Busca: Trazer TODOS", "-1");
  for (const char* rows : {"100", "500", "1000", "2000"}) {
    ui::add_keyed(cboTop, std::string("Limitar Busca: ") + rows + " Registros", rows);
  }
  cboTop.SetListIndex(1);
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpCredito_Inicio.SetValue(today);
  dtpCredito_Fim.SetValue(today);
  dtpCredito_Fim.SetEnabled(true);
  dtpEmissao_Fim.SetValue(today);
  dtpEmissao_Inicio.SetValue(std::nullopt);
  chkCustodia.SetValue(ui::vbChecked);
  Cheq_Pkey.clear();
}

void frmSearch_Cheques::Form_Activate() {
  // Only the opening searches: closing this dialog's own message box activates it again.
  if (searched_on_open_) return;
  searched_on_open_ = true;
  cmdLP_RefreshGrid_Click();
}

frmSearch_Cheques::Condition frmSearch_Cheques::BuildFilterCondition() const {
  forms::search::ChequeFilter filter;
  filter.drawer = txtSacado.Text();
  filter.credit_from = dtpCredito_Inicio.Value();
  filter.credit_to = dtpCredito_Fim.Value();
  filter.branch = txtAgencia.Text();
  filter.number = txtNumero.Text();
  filter.value = txtValor.Value();
  filter.tolerance = txtValor_Variacao.Value();
  filter.issue_from = dtpEmissao_Inicio.Value();
  filter.issue_to = dtpEmissao_Fim.Value();
  return forms::search::cheque_condition(filter);
}

void frmSearch_Cheques::cmdLP_RefreshGrid_Click() {
  if (searching_) return;
  const Condition w = BuildFilterCondition();
  if (w.sql.empty()) {
    ui::MsgBox("Ao menos um filtro deve ser selecionado.", ui::vbExclamation,
               Voq_Proc::kMessageTitle);
    return;
  }
  searching_ = true;
  Marn_Generic::BusyWork busy("Pesquisando...");
  cmdLP_RefreshGrid.SetEnabled(false);
  rptCheque.SetEnabled(false);
  const std::string limit = ui::selected_key(cboTop);
  try {
    db::Recordset rs = forms::search::cheques_with_custody(w, limit);
    forms::search::bind_rows(rptCheque, rs);
    fill_grid();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmSearch_Cheques.cmdLP_RefreshGrid_Click()");
  }
  lblQtde.SetCaption(std::to_string(rptCheque.Rows().Count()) + " Cheque(s) encontrado(s)...");
  busy.end();
  cmdLP_RefreshGrid.SetEnabled(true);
  rptCheque.SetEnabled(true);
  searching_ = false;
}

void frmSearch_Cheques::fill_grid() {
  // Only the tick column takes the user's edits.
  rptCheque.SetAllowEdit(true);
  for (int i = 0; i < rptCheque.Columns().Count(); ++i) {
    rptCheque.Columns().Column(i).SetEditable(i == kTick);
  }
  ui::ReportRecords& records = rptCheque.Records();
  for (int i = records.Count() - 1; i >= 0; --i) {
    ui::ReportRecord& record = records.Record(i);
    if (chkCustodia.Value() == ui::vbChecked && record.Item(kSaldo).Value().to_double() == 0) {
      records.RemoveAt(i);
      continue;
    }
    record.Item(kTick).SetHasCheckbox(true);
    record.Item(kTick).SetChecked(false);
    record.Item(kCredito).SetCaption(vb::Format(record.Item(kCredito).Value(), "dd/mm/yyyy"));
    record.Item(kValor).SetCaption(vb::Format(record.Item(kValor).Value(), "Currency"));
    record.Item(kSaldo).SetCaption(vb::Format(record.Item(kSaldo).Value(), "Currency"));
  }
  rptCheque.Populate();
}

void frmSearch_Cheques::cmdClose_Click() {
  Cheq_Pkey.clear();
  const ui::ReportRows& rows = rptCheque.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* record = rows.Row(i).Record();
    if (!record || !record->Item(kTick).Checked()) continue;
    Cheq_Pkey.push_back(record->Item(kKey).Value().text_or_empty());
  }
  Hide();
}
