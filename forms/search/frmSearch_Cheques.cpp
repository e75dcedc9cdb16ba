#include "forms/search/frmSearch_Cheques.h"

#include <cmath>

#include "core/marn_generic_data.h"
#include "core/marn_generic_error.h"
#include "core/marn_generic_server_date.h"
#include "core/marn_generic_work.h"
#include "core/voq_proc_forms.h"
#include "forms/search/cheque_custody.h"
#include "forms/search/picker_grid.h"
#include "forms/search/tree_picker_frame.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

enum ChequeColumn { kTick, kBanco, kAgencia, kNumero, kSacado, kCredito, kValor, kSaldo, kKey };

// An amount cut (never rounded) to cents, as exact decimal text for a numeric parameter.
std::string cents_text(double value) {
  const double nudge = value < 0 ? -1e-7 : 1e-7;
  const long long cents = static_cast<long long>(std::trunc(value * 100 + nudge));
  const long long whole = std::llabs(cents);
  return std::string(cents < 0 ? "-" : "") + std::to_string(whole / 100) + "." +
         (whole % 100 < 10 ? "0" : "") + std::to_string(whole % 100);
}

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
  Condition w;
  std::vector<std::string> parts;
  auto param = [&w](db::Value value) {
    w.params.push_back(std::move(value));
    return "$" + std::to_string(w.params.size());
  };
  auto contains = [&](const ui::TextBox& box, const char* column) {
    if (vb::Trim(box.Text()).empty()) return;
    w.params.emplace_back(forms::search::contains_pattern(box.Text()));
    parts.push_back(forms::search::contains_filter(column, static_cast<int>(w.params.size())));
  };
  auto whole_days = [&](const ui::DatePicker& from, const ui::DatePicker& to, const char* column) {
    if (!from.Value()) return;
    const vb::DateTime begin = from.Value()->date_part();
    const vb::DateTime end = to.Value() ? to.Value()->date_part() : begin;
    const std::string b = param(begin);
    const std::string e = param(vb::DateAdd("s", 86399, end));
    parts.push_back(std::string(column) + " BETWEEN " + b + " AND " + e);
  };
  contains(txtSacado, "chec_sacado");
  whole_days(dtpCredito_Inicio, dtpCredito_Fim, "chec_cred_date");
  contains(txtAgencia, "chec_agenc");
  contains(txtNumero, "chec_docu_numb");
  const std::string value = cents_text(txtValor.Value());
  const std::string tolerance = cents_text(txtValor_Variacao.Value());
  if (std::stod(value) > 0) {
    if (std::stod(tolerance) > 0) {
      const std::string v = param(value);
      const std::string t = param(tolerance);
      parts.push_back("chec_valo BETWEEN " + v + "::numeric - " + t + "::numeric AND " + v +
                      "::numeric + " + t + "::numeric");
    } else {
      parts.push_back("chec_valo = " + param(value) + "::numeric");
    }
  }
  whole_days(dtpEmissao_Inicio, dtpEmissao_Fim, "chec_regi_date");
  for (const std::string& part : parts) w.sql += (w.sql.empty() ? "" : " AND ") + part;
  return w;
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
  Marn_Generic::BeginWork("Pesquisando...");
  cmdLP_RefreshGrid.SetEnabled(false);
  rptCheque.SetEnabled(false);
  const std::string limit = ui::selected_key(cboTop);
  std::string listed =
      "SELECT '' AS \"S\", bank_desc AS \"Banco\", chec_agenc AS \"Agência\","
      " chec_docu_numb AS \"N° Cheque\", RTRIM(LTRIM(chec_sacado)) AS \"Sacado\","
      " chec_cred_date AS \"Data Crédito\", chec_valo AS \"Valor\", chec_pkey"
      " FROM Checks AS Chec_Principal INNER JOIN Bank ON chec_bank_fkey = bank_pkey"
      " WHERE " +
      w.sql + " ORDER BY chec_cred_date, chec_pkey";
  if (!limit.empty() && limit != "-1") listed += " LIMIT " + limit;  // a key of the combo
  const std::string sql =
      "SELECT \"S\", \"Banco\", \"Agência\", \"N° Cheque\", \"Sacado\", \"Data Crédito\","
      " \"Valor\", " +
      forms::search::custody_balance_sql("listed.chec_pkey") +
      " AS \"Saldo Custodia\", chec_pkey FROM (" + listed +
      ") AS listed ORDER BY \"Data Crédito\", chec_pkey";
  try {
    db::Recordset rs = Marn_Generic::ExecuteSQL(sql, w.params);
    forms::search::bind_rows(rptCheque, rs);
    fill_grid();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmSearch_Cheques.cmdLP_RefreshGrid_Click()");
  }
  lblQtde.SetCaption(std::to_string(rptCheque.Rows().Count()) + " Cheque(s) encontrado(s)...");
  Marn_Generic::EndWork();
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
