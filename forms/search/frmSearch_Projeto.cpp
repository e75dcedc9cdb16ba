#include "forms/search/frmSearch_Projeto.h"

#include <cmath>
#include <vector>

#include "core/marn_generic_data.h"
#include "core/marn_generic_error.h"
#include "core/voq_proc_forms.h"
#include "forms/search/list_search_frame.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

frmSearch_Projeto::frmSearch_Projeto() : ui::Form("frmSearch_Projeto") {
  SetCaption(" Localizar Projeto");
  ui::Placement(fraPeriodo).field(dtrPeriodo);
  ui::Placement(fraFiltros)
      .field("ID Específico:", txtID)
      .field("Cliente Parcial:", txtCliente)
      .field("Nome Parcial:", txtNome);
  ui::Placement form(*this);
  form.row().field(fraPeriodo).field(fraFiltros).field(cmdLP_RefreshGrid);
  form.wide(rptProjetos).buttons({cmdOk, cmdFechar});
  cmdLP_RefreshGrid.SetToolTipText("Efetua a busca dos registros");

  cmdLP_RefreshGrid.Click = [this] { cmdLP_RefreshGrid_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] {
    Success = false;
    Hide();
  };
  for (ui::Control* field :
       {static_cast<ui::Control*>(&txtID), static_cast<ui::Control*>(&txtCliente),
        static_cast<ui::Control*>(&txtNome)}) {
    field->KeyDown = [this](int& KeyCode, int) {
      if (KeyCode == ui::vbKeyReturn) cmdLP_RefreshGrid_Click();
    };
  }
  rptProjetos.KeyDown = [this](int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) cmdOk_Click();
  };
  rptProjetos.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdOk_Click(); };
}

void frmSearch_Projeto::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtrPeriodo.SetStartDate(std::nullopt);  // no period until the user sets one
  rptProjetos.SetColumnStyle(4);
}

void frmSearch_Projeto::Form_Activate() {
  // A window of the search's own (its error message) coming and going is no new activation.
  if (searching_) return;
  cmdLP_RefreshGrid_Click();
}

void frmSearch_Projeto::cmdLP_RefreshGrid_Click() {
  if (searching_) return;
  searching_ = true;
  std::vector<db::Value> params;
  std::string conditions;
  const auto add = [&](const std::string& condition) {
    conditions += (conditions.empty() ? " WHERE " : " AND ") + condition;
  };
  if (dtrPeriodo.StartDate()) {
    const vb::DateTime start = *dtrPeriodo.StartDate();
    const vb::DateTime end = dtrPeriodo.EndDate().value_or(start);
    params.emplace_back(vb::Format(vb::Variant(start), "yyyy-mm-dd") + " 00:00:00");
    params.emplace_back(vb::Format(vb::Variant(end), "yyyy-mm-dd") + " 23:59:59");
    add("proj_data_inicio BETWEEN $1::timestamp AND $2::timestamp");
  }
  // The number with its decimals cut to two, written with a point whatever the locale.
  const long long cents = static_cast<long long>(std::trunc(txtID.Value() * 100));
  if (cents > 0) {
    const std::string fraction = std::to_string(100 + cents % 100).substr(1);
    params.emplace_back(std::to_string(cents / 100) + "." + fraction);
    add("proj_pkey = $" + std::to_string(params.size()) + "::numeric");
  }
  const std::string customer = vb::Trim(txtCliente.Text());
  if (!customer.empty()) {
    params.emplace_back("%" + forms::search::like_prefix(customer) + "%");
    add(forms::search::unaccent_like("cust_alia", static_cast<int>(params.size())));
  }
  const std::string name = vb::Trim(txtNome.Text());
  if (!name.empty()) {
    params.emplace_back("%" + forms::search::like_prefix(name) + "%");
    add(forms::search::unaccent_like("proj_nome", static_cast<int>(params.size())));
  }
  const std::string sql =
      "SELECT proj_pkey AS \"ID\", CAST(proj_data_inicio AS DATE) AS \"Inicio\","
      " proj_nome AS \"Nome\", RTRIM(LTRIM(cust_alia)) AS \"cliente\""
      " FROM Projetos LEFT JOIN Customer ON proj_cust_fkey = cust_pkey" +
      conditions + " ORDER BY proj_data_inicio DESC NULLS LAST, proj_pkey DESC";
  rptProjetos.Records().DeleteAll();
  rptProjetos.Columns().DeleteAll();
  try {
    db::Recordset rs = Marn_Generic::ExecuteSQL(sql, params);
    const int widths[] = {10, 20, 35, 35};
    for (int i = 0; i < rs.field_count(); ++i) {
      rptProjetos.Columns().Add(i, rs.Fields(i).Name(), i < 4 ? widths[i] : 10);
    }
    for (; !rs.EOF_(); rs.MoveNext()) {
      ui::ReportRecord& record = rptProjetos.Records().Add();
      for (int i = 0; i < rs.field_count(); ++i) record.AddItem(rs.Fields(i).Value());
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmSearch_Projeto.cmdLP_RefreshGrid_Click()");
  }
  rptProjetos.Populate();
  searching_ = false;
}

void frmSearch_Projeto::cmdOk_Click() {
  ui::ReportSelectedRows& selected = rptProjetos.SelectedRows();
  ui::ReportRow* row = selected.Count() > 0 ? &selected.Row(0) : rptProjetos.FocusedRow();
  if (!row || row->GroupRow() || !row->Record() || row->Record()->ItemCount() == 0) {
    // An empty choice is no project: the dialog stays open for another search or "&Fechar".
    ui::MsgBox("Selecione um projeto primeiro.", ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  Proj_Pkey = vb::Trim(row->Record()->Item(0).Value().text_or_empty());
  Success = true;
  Hide();
}
