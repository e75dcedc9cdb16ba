/*
 * Shows a billing group in two grids, its documents and its receivables, and opens either kind of
 * row in a separate modal form. VoqLoad fills the documents, adds their subtotal and then calls
 * Carregar_Duplicatas for the receivables. Every row carries its database key in a hidden last
 * column. A press on a row's button goes through pressed_key, which turns it into that key or into
 * an empty string that the handlers ignore.
 */
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Grupo.h"

#include <memory>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"
#include "invoicing/screens/subforms/subform_grid.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/subforms/group_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace subforms;

namespace {

// Both key positions count from zero and equal the number of visible columns in their grid: three
// for documents, four for receivables. A new visible column moves the key along.
constexpr int kDocumentKey = 3;
constexpr int kReceivableKey = 4;
// pressed_key compares against the upper-case form of this caption, so the two texts must change
// together.
constexpr const char* kDetail = "Detalhar";

std::string money(vb::Currency v) { return vb::Format(db::Value(v), "Currency"); }

// The hidden key of the row whose "Detalhar" was pressed; empty for any other button.
std::string pressed_key(ui::ReportRow& row, ui::ReportRecordItem& item, int key_column) {
  // A row can come without a record, and reading its item would then go through a null pointer.
  if (vb::UCase(item.ButtonCaption()) != "DETALHAR" || row.Record() == nullptr) return "";
  // A missing or blank key also ends as an empty string, so the callers need only one test.
  return vb::Trim(row.Record()->Item(key_column).Value().text_or_empty());
}

}  // namespace

frm_ConsultaNotaFiscal_Grupo::frm_ConsultaNotaFiscal_Grupo()
    : ui::Form("frm_ConsultaNotaFiscal_Grupo") {
  SetCaption("Grupo de Faturamento");
  ui::Placement(fraNotas).wide(rptNotas);
  ui::Placement(fraDuplicatas).wide(rptDuplicatas);
  ui::Placement form(*this);
  form.field("Documento:", panDocumento);
  form.wide(fraNotas).wide(fraDuplicatas);
  form.buttons({cmdFechar});
  // The visible widths add up to 100 in each grid, here 50 + 20 + 30 and below 35 + 21 + 22 + 22.
  // The hidden key columns take 0.
  set_columns(rptNotas, {{"Documento", 50, ui::vbCenter},
                         {"Série", 20, ui::vbLeftJustify},
                         {"Total", 30, ui::vbRightJustify}});
  rptNotas.Columns().Add(kDocumentKey, "Fiou_Pkey", 0, false).SetVisible(false);
  rptNotas.SetAllowEdit(false);
  set_columns(rptDuplicatas, {{"Documento", 35, ui::vbCenter},
                              {"Vencimento", 21, ui::vbCenter},
                              {"Valor Emissão", 22, ui::vbRightJustify},
                              {"Valor Líquido", 22, ui::vbRightJustify}});
  rptDuplicatas.Columns().Add(kReceivableKey, "tore_pkey", 0, false).SetVisible(false);
  rptDuplicatas.SetAllowEdit(false);
  rptNotas.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn&,
                                      ui::ReportRecordItem& item) {
    const std::string key = pressed_key(row, item, kDocumentKey);
    if (!key.empty()) open_document(key);
  };
  rptDuplicatas.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn&,
                                           ui::ReportRecordItem& item) {
    const std::string key = pressed_key(row, item, kReceivableKey);
    if (!key.empty()) open_receivable(key);
  };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdFechar.SetCancel(true);
}

void frm_ConsultaNotaFiscal_Grupo::Form_Load() {
  Voq_Proc::CenterForm(*this);
  set_watermark(rptNotas);
  set_watermark(rptDuplicatas);
}

// The items are added in column order, with the key last to land on kDocumentKey. Clearing the
// records first lets the same form be loaded again for another group.
void frm_ConsultaNotaFiscal_Grupo::VoqLoad(const std::string& group_key) {
  panDocumento.SetCaption(group_document_number(group_key));
  rptNotas.Records().DeleteAll();
  for (const GroupDocument& d : group_documents(group_key)) {
    ui::ReportRecord& rec = rptNotas.Records().Add();
    rec.AddItem(d.number).SetButtonCaption(kDetail);
    rec.AddItem(d.series);
    // The amount itself goes into the item and the currency text only into its caption.
    rec.AddItem(d.total).SetCaption(money(d.total));
    rec.AddItem(d.key);
  }
  Cls_CodeJock totals;
  // Column 2, counted from zero, is "Total". The subtotal is made once all documents are in the
  // grid and before Populate displays it.
  totals.AddSubtotal(2, "Currency");
  totals.DoSubtotal(rptNotas);
  rptNotas.Populate();
  Carregar_Duplicatas(group_key);
}

void frm_ConsultaNotaFiscal_Grupo::Carregar_Duplicatas(const std::string& group_key) {
  rptDuplicatas.Records().DeleteAll();
  for (const GroupReceivable& r : group_receivables(group_key)) {
    ui::ReportRecord& rec = rptDuplicatas.Records().Add();
    rec.AddItem(r.number).SetButtonCaption(kDetail);
    // A receivable without an original due date gets a blank cell; dereferencing the empty
    // optional would be undefined.
    rec.AddItem(r.original_due ? vb::Format(db::Value(*r.original_due), "dd/mm/yyyy") : "");
    rec.AddItem(r.value).SetCaption(money(r.value));
    rec.AddItem(r.net).SetCaption(money(r.net));
    rec.AddItem(r.key);
  }
  rptDuplicatas.Populate();
}

// A viewer of its own, read-only, so that the one this group was opened from stays as it is.
void frm_ConsultaNotaFiscal_Grupo::open_document(const std::string& fiou_pkey) {
  auto viewer = std::make_unique<viewer::frm_ConsultaNotaFiscal>();
  {
    // The inner block ends the busy pointer before ShowModal; otherwise it would last for as long
    // as the viewer is open.
    ui::BusyPointer busy;
    viewer->Load();
    // Set before the document is loaded, so the viewer is already read-only when it fills.
    viewer->SetDocumentChange(false);
    viewer->CarregaNotaFiscal(fiou_pkey);
  }
  viewer->ShowModal();
  // The user may have closed the viewer in a way that unloaded it, so it is unloaded here only if
  // still loaded.
  if (viewer->loaded()) viewer->Unload();
}

// A receivable form of its own, read-only: the group may have been opened from the shared one,
// which must stay as it is beneath.
void frm_ConsultaNotaFiscal_Grupo::open_receivable(const std::string& tore_pkey) {
  auto title = std::make_unique<frmAccount_ToReceive_New>();
  title->Load();
  // VoqLoad takes no argument, so the key and the read-only state must be set before it runs.
  title->SetCurrentKey(tore_pkey);
  title->SetUpdatable(false);
  title->VoqLoad();
  title->ShowModal();
  if (title->loaded()) title->Unload();
}

void frm_ConsultaNotaFiscal_Grupo::cmdFechar_Click() { Unload(); }

}  // namespace invoicing
