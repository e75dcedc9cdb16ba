#include "forms/search/frmSearch_City.h"

#include "core/marn_generic_data.h"
#include "core/voq_proc_forms_results.h"
#include "forms/search/search_grid.h"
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
  db::Recordset states = Marn_Generic::ExecuteSQL(
      "SELECT stap_desc, stap_alia, stap_ibge_code FROM State_Province"
      " WHERE stap_alia <> 'EX' AND stap_coun_fkey = '01001' ORDER BY stap_desc");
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
  std::vector<db::Value> params{db::Value(forms::search::like_prefix(txtSearch.Text()) + "%")};
  std::string sql =
      "SELECT city_ibge_code AS \"Cód IBGE\", city_desc AS \"Município\", stap_desc AS \"UF\","
      " city_uf_ibge_code AS \"UF IBGE\" FROM Cities"
      " INNER JOIN State_Province ON city_uf_ibge_code = stap_ibge_code WHERE " +
      forms::search::unaccent_like("city_desc", 1);
  if (!sWhereClause.empty()) sql += " AND " + sWhereClause;
  if (cboUF.ListIndex() > 0) {
    params.emplace_back(ui::selected_key(cboUF));
    sql += " AND city_uf_ibge_code = $2";
  }
  sql += " ORDER BY city_desc, city_ibge_code";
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
  lblRegistro.SetCaption(std::to_string(rptSearch.Rows().Count()) + " municípios encontrados...");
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
    CityUF_Sigla =
        vb::Trim(Marn_Generic::LookupValue("city_uf", "Cities", "city_ibge_code", db::Value(code))
                     .text_or_empty());
  }
  Unload();
}
