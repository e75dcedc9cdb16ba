#include "forms/screens/search/frmSearch_City.h"

#include <optional>

#include "core/forms/voq_proc_forms_results.h"
#include "core/text/records_found.h"
#include "forms/screens/search/search_grid.h"
#include "forms/search/city_search_store.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

frmSearch_City::frmSearch_City()
    : ui::Form("frmSearch_City"),
      frame_({*this, txtSearch, rptSearch, &lblRegistro, [this] { cmdLP_RefreshGrid_Click(); },
              [this] { cmdClose_Click(); },
              [this] {
                core::SearchReturnValue().clear();
                Hide();
              }}) {
  SetCaption(" Relação dos Municípios Brasileiros - IBGE");
  SetKeyPreview(true);
  ui::Placement(fraUF).field(cboUF);
  ui::Placement form(*this);
  form.row().field(lblSearch, txtSearch).field(cmdLP_RefreshGrid);
  form.wide(fraUF).wide(rptSearch).field(lblRegistro).buttons({cmdRptPreview, cmdClose});
  cmdLP_RefreshGrid.SetToolTipText("Efetua a busca dos registros");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");

  cmdLP_RefreshGrid.Click = [this] { cmdLP_RefreshGrid_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdRptPreview.Click = [this] { frame_.preview(); };
  cboUF.Click = [this] {
    if (Visible()) cmdLP_RefreshGrid_Click();
  };
}

void frmSearch_City::Form_Load() {
  frame_.begin_set_up(" Relação dos Municípios Brasileiros - IBGE");
  bDefaultEscHandler = false;
  cboUF.Clear();
  ui::add_keyed(cboUF, "<TODAS>", "");
  cboUF.SetListIndex(0);
  db::Recordset states = forms::search::city::load_states();
  for (; !states.EOF_(); states.MoveNext()) {
    ui::add_keyed(cboUF,
                  states.Fields("stap_alia").Value().text_or_empty() + " - " +
                      states.Fields("stap_desc").Value().text_or_empty(),
                  vb::Trim(states.Fields("stap_ibge_code").Value().text_or_empty()));
  }
  if (!sWHERE_UF.empty()) {
    for (int i = 1; i < cboUF.ListCount(); ++i) {
      if (vb::UCase(vb::Left(cboUF.List(i), 2)) == vb::UCase(sWHERE_UF)) {
        cboUF.SetListIndex(i);
        break;
      }
    }
  }
  frame_.end_set_up();
}

void frmSearch_City::Form_Activate() { frame_.focus_search_box(); }

void frmSearch_City::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode != ui::vbKeyEscape) return;
  KeyCode = 0;  // handled here, not again by the control
  HandleEsc();
}

void frmSearch_City::cmdLP_RefreshGrid_Click() {
  std::optional<std::string> uf_code;
  if (cboUF.ListIndex() > 0) uf_code = ui::selected_key(cboUF);
  std::vector<db::Value> params;
  const std::string sql =
      forms::search::city::cities_statement(txtSearch.Text(), sWhereClause, uf_code, params);
  db::Recordset rs;
  if (!forms::search::open_search(sql, params, rs, "frmSearch_City.cmdLP_RefreshGrid_Click()"))
    return;
  frame_.bind(rs);
  const int widths[] = {10, 50, 30, 8};
  for (int i = 0; i < 4; ++i) {
    if (ui::ReportColumn* column = rptSearch.Columns().Find(i)) {
      column->SetWidth(widths[i]);
      column->SetVisible(true);
    }
  }
  rptSearch.Redraw();
  lblRegistro.SetCaption(
      Voq_Proc::FoundText(rptSearch.Rows().Count(), {"município", "municípios"}));
}

void frmSearch_City::cmdClose_Click() {
  ui::ReportSelectedRows& selected = rptSearch.SelectedRows();
  ui::ReportRow* row = selected.Count() > 0 ? &selected.Row(0) : rptSearch.FocusedRow();
  if (!row || row->GroupRow() || !row->Record() || row->Record()->ItemCount() < 3) {
    core::SearchReturnValue().clear();
  } else {
    const ui::ReportRecord& record = *row->Record();
    const std::string code = record.Item(0).Value().text_or_empty();
    core::SearchReturnValue() = code;
    CityName = record.Item(1).Value().text_or_empty();
    CityUF = record.Item(2).Value().text_or_empty();
    CityUF_Sigla = forms::search::city::uf_of_city(code);
  }
  Unload();
}
