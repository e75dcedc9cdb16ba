// The requisition console's grid: the query with the filters, the columns and how each record
// is dressed (formats, status captions, overdue dates, the supervision picture).
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/text/records_found.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/requisitions/frmProduct_Requisition_Maint.h"
#include "registers/screens/common/browser_tools.h"

namespace purchasing {

namespace rs = requisition_store;
namespace bt = registers::browser_tools;

namespace {

// The two positions the shared grid helpers need: where the mark sits and where the row's key is.
// They must agree with the pair that remove_selected passes to key_of.
constexpr bt::GridKeys kKeys{frmProduct_Requisition_Maint::kMark,
                             frmProduct_Requisition_Maint::kKey};

// Caption, shown by default, alignment, relative width; in the query's column order.
const std::vector<registers::party::GridColumn>& columns() {
  constexpr int C = ui::vbCenter, R = ui::vbRightJustify, D = -1;
  // The order is a contract. The class constants and the plain numbers in dress() are positions in
  // this list, counted from 0: "Situação" is the eleventh entry, hence kStatus = 10. An entry
  // inserted in the middle shifts every position after it, and the query has to change with it.
  // The list is static, so it is built on first use and then shared.
  static const std::vector<registers::party::GridColumn> list = {
      {"S", true, D, 2},
      {"P", true, D, 2},
      {"Documento", true, C, 9},
      {"Lote", true, C, 9},
      {"Emissão", true, C, 8},
      {"Código", true, D, 10},
      {"Descrição", true, D, 24},
      {"Qtde", true, R, 8},
      {"Data Esperada", true, C, 8},
      {"Cotacoes", true, C, 6},
      {"Situação", true, D, 14},
      {"PC Comprador", false, D, 10},
      {"Data Compra", false, C, 10},
      {"PC Fornecedor Fant", false, D, 10},
      {"Pedido Compra", false, C, 10},
      {"UN", false, C, 4},
      {"PV Cliente Fant", false, D, 10},
      {"PV Preço Venda", false, R, 10},
      {"Mínimo", false, R, 10},
      {"Máximo", false, R, 10},
      {"Observações", false, D, 0},
      {"Produto Fantasia", false, D, 10},
      {"Saldo Disponível", false, R, 10},
      {"Saldo Físico", false, R, 10},
      {"Saldo Empenhado", false, R, 10},
      {"Localização", false, D, 10},
      {"PV Cliente Rzs", false, D, 10},
      {"PC Fornecedor Rzs", false, D, 10},
      {"Data Supervisão", false, C, 10},
      {"PC Entrega Prevista", false, C, 10},
      {"Usuário Requisitor", false, D, 10},
      {"Fornecedor Preferencial", false, D, 10},
      {"Preço Última Compra", false, R, 10},
      {"Data Última Compra", false, C, 10},
      {"requ_prod_fkey", false, D, 0},
      {"requ_pkey", false, D, 0},
  };
  return list;
}

// The display format of an item; the value stays as it is. An empty cell stays empty.
void show_as(ui::ReportRecord& record, int item, const char* mask) {
  ui::ReportRecordItem& it = record.Item(item);
  const db::Value& v = it.Value();
  // Null, empty and zero-length text are three different states of a value, and each would
  // otherwise reach Format.
  if (v.is_null() || v.is_empty() || (v.kind() == vb::Variant::Kind::Text && v.as_text().empty()))
    return;
  // Only the caption changes, so code that reads Value() still gets the number or date. A quantity
  // of 1234.5 is shown with three decimals and remains 1234.5 underneath.
  it.SetCaption(vb::Format(v, mask));
}

}  // namespace

// Runs the query first, then fills, configures and draws the grid. The order counts: a saved
// layout is applied to columns that already exist, the hidden keys are enforced after it, and
// Populate comes once everything is set.
void frmProduct_Requisition_Maint::cmdRefreshGrid_Click() {
  ui::BusyPointer busy;
  ui::DoEvents();
  db::Recordset result;
  try {
    // The query finishes before the grid is touched, so on an error the method returns with the
    // previous rows still in place.
    result = rs::open_console(Session().Connection(), Build_Where_Clause());
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmProduct_Requisition_Maint.cmdRefreshGrid_Click()");
    return;
  }
  // Read once, from the server: every row is compared with the same day, whatever the
  // workstation's clock says.
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  bt::fill_grid(rptRequisicao, columns(), result, kKeys,
                {.each_record = [this, &today](ui::ReportRecord& r) { dress(r, today); }});
  rptRequisicao.SetAllowEdit(true);
  for (int i = 0; i < rptRequisicao.Columns().Count(); ++i) {
    ui::ReportColumn& c = rptRequisicao.Columns().Column(i);
    // Editing is switched on for the whole grid above and narrowed here to two columns, the mark
    // and the purchase order. An edit of the latter goes through the ValueChanging handler set in
    // the constructor.
    c.SetEditable(c.ItemIndex() == kMark || c.ItemIndex() == kBuyOrder);
    // These two narrow columns show a check box and a picture, so they lose their caption and
    // cannot be resized, sorted or grouped.
    if (c.ItemIndex() == kMark || c.ItemIndex() == kSupervised) {
      c.SetCaption("");
      c.SetResizable(false);
      c.SetSortable(false);
      c.SetGroupable(false);
    }
  }
  Cls_CodeJock().Load_Layout(*this, rptRequisicao, "");
  // Hidden keys stay hidden whatever a saved layout says.
  rptRequisicao.Columns().Find(kProduct)->SetVisible(false);
  rptRequisicao.Columns().Find(kKey)->SetVisible(false);
  Cls_CodeJock().Destacar_Colunas_Editaveis(rptRequisicao, kMark, false, false);
  // The button handler is a toggle, hence the test: called while the results are visible, it would
  // hide them.
  if (!fraResultado.Visible()) cmdMaisFiltros_Click();
  rptRequisicao.SetIcons(&imgColumn);
  rptRequisicao.Populate();
  Habilitar_Botoes();
  if (stdStatus.PanelCount() == 0) stdStatus.AddPanel();
  // Panels are counted from 1. The line above adds one if there is none, so this index exists.
  stdStatus.Panel(1).SetText(
      Voq_Proc::LocatedText(requisition_count(), {"requisição", "requisições", true}));
}

// Called by fill_grid for each record. It sets captions, colours and icons and leaves the values
// alone, since other methods read the status, the number and the key from them.
void frmProduct_Requisition_Maint::dress(ui::ReportRecord& r, const vb::DateTime& today) {
  const std::string memo = r.Item(kMemo).Value().text_or_empty();
  // The memo column is hidden by default; its text appears as the preview line below the row once
  // chkPreviewMode_Pedido is ticked.
  if (!memo.empty()) r.SetPreviewText(memo);
  ui::ReportRecordItem& status = r.Item(kStatus);
  const db::Value sv = status.Value();
  if (!sv.is_null() && sv.is_number()) status.SetCaption(rs::status_caption(sv.to_long()));
  for (int i : {4, 8, 12, 29, 33}) show_as(r, i, "dd/MM/yyyy");
  show_as(r, kQuantity, "##,###,##0.000");
  show_as(r, 9, "0");
  for (int i : {18, 19, 22, 23, 24}) show_as(r, i, "Standard");
  for (int i : {17, 32}) show_as(r, i, "Currency");
  ui::ReportRecordItem& supervised_on = r.Item(kSupervisedOn);
  const db::Value so = supervised_on.Value();
  // A supervision date of 1 January 1900 stands for no date, just like a value that is not a date
  // at all; both show "N/A".
  const bool none =
      so.kind() != vb::Variant::Kind::Date || vb::Format(so, "yyyy-MM-dd") == "1900-01-01";
  supervised_on.SetCaption(none ? "N/A" : vb::Format(so, "dd/MM/yyyy HH:mm"));
  ui::ReportRecordItem& expected = r.Item(kExpected);
  // Overdue starts the day after the expected date. Expected on 10 March and seen on 11 March, the
  // difference is 1 and the cell turns red and bold; on 10 March itself it is 0 and the cell stays
  // plain.
  if (expected.Value().kind() == vb::Variant::Kind::Date &&
      vb::DateDiff("d", expected.Value().as_date().date_part(), today) > 0) {
    expected.SetForeColor(ui::RGB(255, 0, 0));
    expected.SetBold(true);
  }
  ui::ReportRecordItem& flag = r.Item(kSupervised);
  const bool supervised = flag.Value().is_number() && flag.Value().to_long() != 0;
  // The blank caption hides the raw flag so that the picture stands alone; an icon index of -1
  // shows none.
  flag.SetCaption("");
  flag.SetIcon(supervised ? imgColumn.IndexOf("Supervisao") : -1);
}

void frmProduct_Requisition_Maint::chkPreviewMode_Pedido_Click() {
  rptRequisicao.SetPreviewMode(chkPreviewMode_Pedido.Value() == ui::vbChecked);
  // The preview lines take part in the row layout, so the rows are built again after the switch.
  rptRequisicao.Populate();
}

void frmProduct_Requisition_Maint::cmdField_Click() {
  frmFieldChooser::ShowFor(*this, rptRequisicao);
}

std::string frmProduct_Requisition_Maint::selected_key() const {
  return bt::selected_key(rptRequisicao, kKeys);
}

std::vector<ui::ReportRecord*> frmProduct_Requisition_Maint::marked_records() const {
  // The pointers refer to records owned by the grid. They are good until the next refresh or
  // removal, so callers should finish with them or copy the values before either.
  std::vector<ui::ReportRecord*> out;
  for (ui::ReportRow* row : bt::data_rows(rptRequisicao))
    if (row->Record() && row->Record()->Item(kMark).Checked()) out.push_back(row->Record());
  return out;
}

int frmProduct_Requisition_Maint::requisition_count() const {
  // Counts the same rows that marked_records walks through, so the total in the status bar and the
  // marks rest on one definition of a requisition row.
  return static_cast<int>(bt::data_rows(rptRequisicao).size());
}

// The 0 here and in cmdDesmarcar_Click equals kMark, the item whose check marked_records reads.
void frmProduct_Requisition_Maint::cmdMarcar_Click() { Cls_CodeJock().Marcar(rptRequisicao, 0); }
void frmProduct_Requisition_Maint::cmdDesmarcar_Click() {
  Cls_CodeJock().Desmarcar(rptRequisicao, 0);
}
void frmProduct_Requisition_Maint::cmdExpand_Click() { bt::expand_groups(rptRequisicao); }
void frmProduct_Requisition_Maint::cmdCollapse_Click() { bt::collapse_groups(rptRequisicao); }

}  // namespace purchasing
