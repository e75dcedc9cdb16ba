#include "forms/screens/search/frmSearch_Projeto.h"

#include <vector>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "forms/screens/search/list_search_frame.h"
#include "forms/search/project_search_store.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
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
  forms::search::project::ProjectSearchRequest request;
  request.start = dtrPeriodo.StartDate();
  if (request.start) request.end = dtrPeriodo.EndDate();
  request.id = txtID.Value();
  request.customer = txtCliente.Text();
  request.name = txtNome.Text();
  rptProjetos.Records().DeleteAll();
  rptProjetos.Columns().DeleteAll();
  try {
    db::Recordset rs = forms::search::project::find_projects(request);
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
