/*
 * Lists one customer's delivery addresses and returns the id of the row picked. VoqLoad builds the
 * statement, rebuilds the grid's columns and rows from the recordset and hides the last column,
 * which holds the id; cmdSave_Click later reads that hidden cell. The search button and Enter call
 * VoqLoad with an empty key and so rely on the customer_key_ stored by the caller's first call.
 * Both ways out only hide the form, and Success tells them apart.
 */
#include "forms/screens/search/frmSearch_Enderecos_Cliente.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "forms/screens/search/list_search_frame.h"
#include "forms/screens/search/search_grid.h"
#include "forms/search/customer_address_search.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"

namespace {

struct Mode {
  const char* label;
  const char* column;
};
// The keys are SQL column references, quoted because of the spaces, accents and slash in the
// names. They must match the column names of the subquery X exactly.
constexpr Mode kModes[] = {
    {"Buscar Por: Nome do Local", "X.\"Nome do Local\""},
    {"Buscar Por: CNPJ/CPF/DOC EX", "X.\"CNPJ/CPF\""},
    {"Buscar Por: Logradouro", "X.\"Endereço\""},
    {"Buscar Por: Número", "X.\"Numero\""},
    {"Buscar Por: Cidade", "X.\"Cidade\""},
    {"Buscar Por: UF", "X.\"UF\""},
};

}  // namespace

frmSearch_Enderecos_Cliente::frmSearch_Enderecos_Cliente()
    : ui::Form("frmSearch_Enderecos_Cliente") {
  SetCaption("Endereços de Entrega");
  ui::Placement form(*this);
  form.row().field(cboBuscar).field(txtBuscar).field(cmdBuscar);
  form.wide(rptEndereco).buttons({cmdSave, cmdSair});
  cmdBuscar.Click = [this] { VoqLoad({}); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  // Clend_ID is left as it was, so the caller must test Success before reading it.
  cmdSair.Click = [this] {
    Success = false;
    Hide();
  };
  txtBuscar.KeyDown = [this](int& KeyCode, int) {
    if (KeyCode == ui::vbKeyReturn) VoqLoad({});
  };
  rptEndereco.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdSave_Click(); };
}

void frmSearch_Enderecos_Cliente::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboBuscar.Clear();
  for (const Mode& mode : kModes) ui::add_keyed(cboBuscar, mode.label, mode.column);
  cboBuscar.SetListIndex(0);
  rptEndereco.SetColumnStyle(4);
}

void frmSearch_Enderecos_Cliente::Form_Activate() {
  try {
    // Failing to take the focus is harmless here, so the exception is swallowed and the dialog
    // stays open.
    Voq_Proc::SafeSetFocus(&txtBuscar);
  } catch (const std::exception&) {
  }
}

void frmSearch_Enderecos_Cliente::VoqLoad(const std::string& customer_key) {
  // Once a key is stored, later arguments are ignored, so one form object serves one customer.
  if (customer_key_.empty()) customer_key_ = customer_key;
  const std::string column = ui::selected_key(cboBuscar);
  std::vector<db::Value> params;
  // Without a selected entry, as when the combo is not yet filled, the first mode's column is
  // used.
  const std::string sql = forms::search::customer_address_statement(
      customer_key_, column.empty() ? kModes[0].column : column, txtBuscar.Text(), params);
  db::Recordset rs;
  if (!forms::search::open_search(sql, params, rs, "frmSearch_Enderecos_Cliente.VoqLoad()")) {
    return;
  }
  // The old list is cleared only after the query has opened, so a failed search leaves it on
  // screen.
  rptEndereco.Records().DeleteAll();
  rptEndereco.Columns().DeleteAll();
  const int widths[] = {20, 14, 28, 9, 20, 9};
  const int count = rs.field_count();
  for (int i = 0; i < count; ++i) {
    ui::ReportColumn& column_of = rptEndereco.Columns().Add(i, rs.Fields(i).Name(), 10);
    // Only the first six columns have a set width; any further one keeps the 10 given to Add.
    if (i < 6) column_of.SetWidth(widths[i]);
    if (i == 5) {
      column_of.SetAlignment(ui::vbRightJustify);
      column_of.SetHeaderAlignment(ui::vbRightJustify);
    }
    // With seven columns, index 6 is hidden. The cell still exists in each record, which is how
    // the id travels with its row.
    if (i == count - 1) column_of.SetVisible(false);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptEndereco.Records().Add();
    for (int i = 0; i < count; ++i) record.AddItem(rs.Fields(i).Value());
  }
  rptEndereco.Populate();
  rptEndereco.Redraw();
}

void frmSearch_Enderecos_Cliente::cmdSave_Click() {
  std::string id;
  ui::ReportSelectedRows& selected = rptEndereco.SelectedRows();
  // A selected row wins; without one the focused row counts. A group row, or no row at all, leaves
  // id empty, which brings up the message and keeps the dialog open.
  ui::ReportRow* row = selected.Count() > 0 ? &selected.Row(0) : rptEndereco.FocusedRow();
  if (row && !row->GroupRow() && row->Record() && row->Record()->ItemCount() > 0) {
    const ui::ReportRecord& record = *row->Record();
    id = record.Item(record.ItemCount() - 1).Value().text_or_empty();
  }
  if (id.empty()) {
    ui::MsgBox("Selecione um dos endereços primeiro.", ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  Clend_ID = id;
  Success = true;
  Hide();
}
