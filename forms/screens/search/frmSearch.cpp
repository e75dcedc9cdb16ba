#include "forms/screens/search/frmSearch.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/text/records_found.h"
#include "platform/db/error.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace {

// The header of a shown column by the end of its name.
std::string header_of(const std::string& column) {
  const std::string end = vb::UCase(vb::Right(column, 5));
  if (end == "_ALIA" || end == "_DESC") return "Descrição ou Nome";
  if (end == "_PKEY" || end == "_CODE") return "Código";
  return "Resultado";
}

}  // namespace

frmSearch::frmSearch() : ui::Form("frmSearch") {
  SetCaption(" Busca Simples");
  SetKeyPreview(true);
  txtSearch.SetMaxLength(100);
  ui::Placement(panLabel).row().field(lblSearch, txtSearch).field(cmdLP_RefreshGrid);
  ui::Placement(panRpt).wide(rptSearch);
  ui::Placement form(*this);
  form.wide(panLabel).wide(panRpt).field(lblRegistro).buttons({cmdClose});
  rptSearch.SetAllowColumnSort(true);
  lblRegistro.SetCaption("0 registros encontrados...");

  cmdLP_RefreshGrid.Click = [this] { cmdLP_RefreshGrid_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  txtSearch.KeyDown = [this](int& KeyCode, int Shift) { txtSearch_KeyDown(KeyCode, Shift); };
  rptSearch.KeyDown = [this](int& KeyCode, int Shift) { rptSearch_KeyDown(KeyCode, Shift); };
  rptSearch.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdClose_Click(); };
  rptSearch.SelectionChanged = [this] { core::SearchReturnValue() = selected_value(); };
}

void frmSearch::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Marn_Generic::BusyWork busy("Preparando Pesquisa");
  bDefaultEscHandler = false;
  lblRegistro.SetCaption("0 registros encontrados...");
  SetCaption(" Busca Simples: " + Marn_Generic::GetTableInfo(sTable, "user_name"));
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) {
      rptSearch.SetWatermark(logo->Picture(), 20, 2);
    }
  }
}

void frmSearch::Form_Activate() { Voq_Proc::SafeSetFocus(&txtSearch); }

void frmSearch::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode != ui::vbKeyEscape) return;
  KeyCode = 0;  // handled here, not again by the control
  HandleEsc();
}

std::string frmSearch::AcertasComplement(const std::string& sTexto) {
  std::string out;
  for (char ch : sTexto) {
    if (ch == '[' || ch == '\'' || ch == '+') {
      out += ' ';
    } else if (ch == ']') {
      out += ',';
    } else {
      out += ch;
    }
  }
  return vb::Trim(out);
}

forms::search::simple::SimpleSearchRequest frmSearch::search_request() const {
  forms::search::simple::SimpleSearchRequest request;
  request.table = sTable;
  request.field = sField;
  request.first_column =
      vb::Trim(sField_Specific_ToSearch).empty() ? sField : sField_Specific_ToSearch;
  if (!vb::Trim(sComplement).empty()) request.complement = AcertasComplement(sComplement) + " ";
  request.return_field = sReturnField;
  request.where = sWhereClause;
  return request;
}

std::string frmSearch::search_statement() const {
  return forms::search::simple::simple_search_statement(search_request());
}

void frmSearch::cmdLP_RefreshGrid_Click() {
  db::Recordset rs;
  try {
    rs = forms::search::simple::find_rows(search_request(), txtSearch.Text());
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmSearch.cmdLP_RefreshGrid_Click()");
    return;
  }
  rptSearch.Records().DeleteAll();
  rptSearch.Columns().DeleteAll();
  const int count = rs.field_count();
  for (int i = 0; i < count; ++i) {
    ui::ReportColumn& column = rptSearch.Columns().Add(i, header_of(rs.Fields(i).Name()), 150);
    if (i == count - 1) column.SetVisible(false);
  }
  long rows = 0;
  for (; !rs.EOF_(); rs.MoveNext(), ++rows) {
    ui::ReportRecord& record = rptSearch.Records().Add();
    for (int i = 0; i < count; ++i) record.AddItem(rs.Fields(i).Value());
  }
  rptSearch.Populate();
  lblRegistro.SetCaption(Voq_Proc::RecordsFoundText(rows));
}

std::string frmSearch::selected_value() {
  ui::ReportRow* row = rptSearch.FocusedRow();
  if (!row || !row->Record() || row->Record()->ItemCount() == 0) return {};
  const ui::ReportRecord& record = *row->Record();
  return record.Item(record.ItemCount() - 1).Value().text_or_empty();
}

void frmSearch::cmdClose_Click() {
  core::SearchReturnValue() = selected_value();
  Unload();
}

void frmSearch::HandleEsc() {
  if (ActiveControl() == &txtSearch) {
    core::SearchReturnValue().clear();
    Unload();
  } else {
    Voq_Proc::SafeSetFocus(&txtSearch);
  }
}

void frmSearch::txtSearch_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == ui::vbKeyReturn) {
    cmdLP_RefreshGrid_Click();
  } else if (KeyCode == ui::vbKeyDown && ActiveControl() == &txtSearch) {
    Voq_Proc::SafeSetFocus(&rptSearch);
  }
}

void frmSearch::rptSearch_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == ui::vbKeyReturn) cmdClose_Click();
}
