/*
 * Lets the user spread a document's items and batches over one volume and hands the result to the
 * store. rows_ is the state the methods share: VoqLoad fills it, fill_grid draws it,
 * rptDetail_ValueChanging writes each accepted quantity into it, and cmdSalvar_Click reads it
 * instead of the grid. A grid record's index doubles as the index into rows_, so the two must keep
 * the same order. A successful save sets saved_ and only hides the form, which leaves Saved()
 * readable for the caller.
 */
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Volumes_Det.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "invoicing/screens/subforms/subform_grid.h"
#include "invoicing/subforms/subform_messages.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace subforms;

namespace {

// These positions must follow both the column table in the constructor and the order of the
// AddItem calls in fill_grid; moving a column means changing all three.
struct col {
  static constexpr int Codigo = 0, Produto = 1, UN = 2, Pendente = 3, Lote = 4, Volume = 5;
};
constexpr ui::Color kLightGrey = 0xE0E0E0;

}  // namespace

frm_ConsultaNotaFiscal_Volumes_Det::frm_ConsultaNotaFiscal_Volumes_Det()
    : ui::Form("frm_ConsultaNotaFiscal_Volumes_Det") {
  SetCaption("Volume");
  txtDesc.SetMaxLength(60);
  txtMemo.SetMaxLength(120);
  ui::Placement form(*this);
  form.field("Descrição:", txtDesc).field("Observações:", txtMemo);
  form.wide(rptDetail);
  form.buttons({cmdSalvar, cmdFechar});
  set_columns(rptDetail, {{"Codigo", 20, ui::vbLeftJustify},
                          {"Produto", 30, ui::vbLeftJustify},
                          {"UN", 5, ui::vbCenter},
                          {"Qtde Pendente", 15, ui::vbRightJustify},
                          {"Lote", 15, ui::vbCenter},
                          {"Qtde Volume", 15, ui::vbRightJustify, true}});
  rptDetail.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                   ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    rptDetail_ValueChanging(row, column, value, cancel);
  };
  // The taken quantity is shown formatted, also when it reads as the old one.
  rptDetail.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem& item) {
    // ValueChanging has already stored the accepted quantity in rows_, so the caption is formatted
    // from there and not from the typed text.
    if (column.ItemIndex() != col::Volume || row.Record() == nullptr) return;
    item.SetCaption(qty_text(rows_.at(static_cast<size_t>(row.Record()->Index())).in_volume));
  };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdFechar.SetCancel(true);
}

void frm_ConsultaNotaFiscal_Volumes_Det::Form_Load() {
  Voq_Proc::CenterForm(*this);
  set_watermark(rptDetail);
}

void frm_ConsultaNotaFiscal_Volumes_Det::VoqLoad(const std::string& fiou_pkey,
                                                 const std::string& fiov_pkey) {
  fiou_pkey_ = fiou_pkey;
  fiov_pkey_ = fiov_pkey;
  rows_ = content_rows(fiou_pkey, fiov_pkey);
  if (!fiov_pkey.empty())
    if (const std::optional<Volume> v = volume(fiov_pkey)) txtMemo.SetText(vb::Trim(v->memo));
  fill_grid();
}

void frm_ConsultaNotaFiscal_Volumes_Det::fill_grid() {
  // Records are rebuilt in the order of rows_, which is what makes Record()->Index() a valid
  // position in it for the two change handlers.
  rptDetail.Records().DeleteAll();
  for (const ContentRow& r : rows_) {
    ui::ReportRecord& rec = rptDetail.Records().Add();
    rec.AddItem(r.code);
    rec.AddItem(r.product);
    rec.AddItem(r.unit);
    rec.AddItem(r.pending).SetCaption(qty_text(r.pending));
    rec.AddItem(r.batch);
    ui::ReportRecordItem& qty = rec.AddItem(r.in_volume);
    qty.SetCaption(qty_text(r.in_volume));
    qty.SetBackColor(kLightGrey);
  }
  rptDetail.Populate();
}

// A typed quantity is read as the program reads numbers (the right-most mark is the decimal
// one); it may not exceed what the row leaves free. Zero and negatives are taken and not saved.
void frm_ConsultaNotaFiscal_Volumes_Det::rptDetail_ValueChanging(ui::ReportRow& row,
                                                                 ui::ReportColumn& column,
                                                                 vb::Variant& value, bool& cancel) {
  ui::ReportRecord* rec = row.Record();
  if (column.ItemIndex() != col::Volume || rec == nullptr) return;
  // With 10 pending, "10,5" is read as 10.50 and refused further down; text that gives no number
  // leaves qty empty and is refused at once.
  const std::optional<std::string> n = Marn_Generic::sql_number_text(
      db::Value(vb::Trim(value.text_or_empty())), 2, Marn_Generic::DecimalsRule::Regional);
  const std::optional<vb::Currency> qty = n ? vb::Currency::parse(*n) : std::nullopt;
  if (!qty) {
    warn(kInvalidQuantity);
    cancel = true;
    return;
  }
  ContentRow& r = rows_.at(static_cast<size_t>(rec->Index()));
  // Equality passes: with 10 pending, 10 may be typed and 10.01 may not. Both refusals return
  // before rows_ is touched, so the earlier quantity stands.
  if (*qty > r.pending) {
    warn(kOverPending);
    cancel = true;
    return;
  }
  r.in_volume = *qty;
  value = *qty;
}

void frm_ConsultaNotaFiscal_Volumes_Det::cmdSalvar_Click() {
  std::vector<ContentLine> lines;
  // Rows holding 0, -1 and 5 give one line, the 5; when no row is above zero the save stops before
  // the store is called.
  for (const ContentRow& r : rows_)
    if (r.in_volume > vb::Currency())
      lines.push_back({r.item_key, r.batch, r.product, r.in_volume});
  if (lines.empty()) {
    warn(kNoContents);
    return;
  }
  const std::string desc = vb::Trim(txtDesc.Text());
  if (desc.empty()) {
    warn(kNoDescription);
    return;
  }
  const ContentsSaved saved =
      save_contents(fiou_pkey_, fiov_pkey_, desc, vb::Trim(txtMemo.Text()), lines);
  if (saved.refused) {
    // Another volume took part of the quantity meanwhile: show what is free now.
    warn(kOverPending);
    // Only the pending figures are renewed, matched by item and batch, so what the user typed
    // survives the refusal. A row without a match keeps its old figure, and a quantity now above
    // the new one stays until it is edited. The dialog remains open.
    const std::vector<ContentRow> fresh = content_rows(fiou_pkey_, fiov_pkey_);
    for (ContentRow& r : rows_)
      for (const ContentRow& f : fresh)
        if (f.item_key == r.item_key && f.batch == r.batch) r.pending = f.pending;
    fill_grid();
    return;
  }
  // The key returned by the store replaces the one given to VoqLoad, which was empty for a new
  // volume.
  fiov_pkey_ = saved.volume_key;
  saved_ = true;
  Hide();
}

void frm_ConsultaNotaFiscal_Volumes_Det::cmdFechar_Click() { Hide(); }

}  // namespace invoicing
