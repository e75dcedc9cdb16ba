/*
 * Links the returned items of an inbound document to the outgoing items they came from, for
 * remittances and sales alike, through two base forms that take the kind as a parameter.
 * open_return_links shows the dialog, Vincular opens a search for one row, and the choice comes
 * back in the search form's Selecionado_ fields. Links live only in grid cells until cmdSave_Click
 * finds one in every row and passes them to the store together. Grid records are matched to items_
 * and candidates_ by index, so both must be filled in the same order.
 */
#include "purchasing/screens/inbound/dialogs/frm_Fiscal_Document_In_Retorno.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace purchasing::inbound {

namespace rd = dialogs;

namespace {

// Shows at least two decimals and at most six: 2.5 appears with two, 2.123456 with all six.
constexpr const char* kQtyMask = "#,###,##0.00####";

int message(const std::string& text, int buttons) {
  return ui::MsgBox(text, buttons, core::kAppTitle);
}

struct Col {
  int index;
  const char* caption;
  int width;
  int align;
  // False for the columns that hold keys for the code and are not meant for the user.
  bool shown;
};
void add_columns(ui::ReportControl& grid, std::initializer_list<Col> columns) {
  for (const Col& c : columns) {
    ui::ReportColumn& column = grid.Columns().Add(c.index, c.caption, c.width);
    // An align of -1 leaves the control's own alignment in place.
    if (c.align >= 0) {
      column.SetAlignment(c.align);
      column.SetHeaderAlignment(c.align);
    }
    column.SetVisible(c.shown);
  }
}

// The numeric value stays in the cell, and the mask affects the caption alone.
ui::ReportRecordItem& add_quantity(ui::ReportRecord& r, double value) {
  ui::ReportRecordItem& item = r.AddItem(vb::Variant(value));
  item.SetCaption(vb::Format(vb::Variant(value), kQtyMask));
  return item;
}

}  // namespace

// --- the search ---

ReturnSearchForm::ReturnSearchForm(const char* name, rd::ReturnKind kind)
    : ui::Form(name), kind_(kind) {
  SetCaption("Localizar Remessa");
  ui::Placement(*this).wide(panProduto).wide(rptItens).buttons({cmdSave, cmdFechar});
  add_columns(rptItens, {{kEmissao, "Emissão", 25, ui::vbCenter, true},
                         {kNota, "Nota", 25, ui::vbCenter, true},
                         {kQtde, "Qtde", 25, ui::vbRightJustify, true},
                         {kPendente, "Qtde Pendente", 25, ui::vbRightJustify, true},
                         {kFiotId, "fiot_id", 0, -1, false},
                         {kKardex, "kard_pkey", 0, -1, false}});
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  // A double click takes the same path as the button, including its check of the selection.
  rptItens.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdSave_Click(); };
}

void ReturnSearchForm::VoqLoad(const rd::ReturnParty& party, const std::string& product) {
  db::Connection& conn = Session().Connection();
  const auto [code, desc] = rd::product_code_description(conn, product);
  panProduto.SetCaption("[" + code + "] - [" + desc + "]");
  // Kept in a member because cmdSave_Click goes back from the selected record to its candidate by
  // index; the records below are therefore added in this order, one for each candidate.
  candidates_ = rd::return_candidates(conn, kind_, party, product);
  rptItens.Records().DeleteAll();
  for (const rd::ReturnCandidate& c : candidates_) {
    ui::ReportRecord& r = rptItens.Records().Add();
    r.AddItem(vb::Variant(c.date));
    r.AddItem(vb::Variant(c.number));
    add_quantity(r, c.quantity);
    add_quantity(r, c.pending);
    r.AddItem(vb::Variant(c.fiot_id));
    r.AddItem(vb::Variant(c.kardex));
  }
  rptItens.Populate();
}

void ReturnSearchForm::cmdSave_Click() {
  const ui::ReportRecord* r =
      rptItens.SelectedRows().Count() > 0 ? rptItens.SelectedRows().Row(0).Record() : nullptr;
  // The tests run in this order so that the index is known to be within candidates_ before it is
  // used. A candidate without a fiot_id is refused like a missing selection, as there would be
  // nothing to link to.
  if (r == nullptr || r->Index() >= static_cast<int>(candidates_.size()) ||
      candidates_[r->Index()].fiot_id.empty()) {
    message("Selecione ou efetue duplo clique sobre um item primeiro.", ui::vbExclamation);
    return;
  }
  const rd::ReturnCandidate& c = candidates_[r->Index()];
  Selecionado_Fiot_ID = c.fiot_id;
  // Brought to two decimals because Vincular compares it with the returned quantity treated the
  // same way.
  Selecionado_Qtde = rd::two_decimals(c.pending);
  Selecionado_Numero_Nota = c.number;
  Selecionado_Emissao_Nota = c.date;
  Selecionado_Remessa_Kard_Pkey = c.kardex;
  // The form is hidden and not unloaded, since Vincular still reads these fields after ShowModal
  // returns.
  Sucess = true;
  Hide();
}

void ReturnSearchForm::cmdFechar_Click() {
  Sucess = false;
  Hide();
}

// --- the dialog ---

ReturnLinkForm::ReturnLinkForm(const char* name, rd::ReturnKind kind, const char* caption,
                               const char* number_caption, const char* confirmation)
    : ui::Form(name), kind_(kind), confirmation_(confirmation) {
  SetCaption(caption);
  ui::Placement(*this).wide(rptItens).buttons({cmdSave, cmdFechar});
  // Both kinds share these columns; only the heading of the document number differs, and it comes
  // from the derived form.
  add_columns(rptItens, {{kCodigo, "Código", 10, -1, true},
                         {kProduto, "Produto", 25, -1, true},
                         {kUN, "UN", 5, ui::vbCenter, true},
                         {kQtde, "Qtde", 15, ui::vbRightJustify, true},
                         {kReferenciar, "Referenciar", 15, -1, true},
                         {kNF, number_caption, 15, ui::vbCenter, true},
                         {kEmissao, "Emissão", 15, ui::vbCenter, true},
                         {kFiotId, "fiot_id", 0, -1, false},
                         {kFiitKard, "fiit_kard_fkey", 0, -1, false},
                         {kOutgoingKard, "kard_pkey", 0, -1, false},
                         {kFiitId, "fiit_id", 0, -1, false},
                         {kProdFkey, "fiit_prod_fkey", 0, -1, false}});
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  rptItens.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn&,
                                      ui::ReportRecordItem&) {
    // A row without a record has no item behind it, so its button press is ignored.
    if (row.Record() != nullptr) Vincular(row.Record()->Index());
  };
}

void ReturnLinkForm::VoqLoad(const std::string& fiin_pkey) {
  db::Connection& conn = Session().Connection();
  fiin_pkey_ = fiin_pkey;
  party_ = rd::return_party(conn, kind_, fiin_pkey);
  items_ = rd::returned_items(conn, kind_, fiin_pkey);
  rptItens.Records().DeleteAll();
  for (const rd::ReturnedItem& i : items_) {
    ui::ReportRecord& r = rptItens.Records().Add();
    r.AddItem(vb::Variant(i.code));
    r.AddItem(vb::Variant(i.description));
    r.AddItem(vb::Variant(i.unit));
    add_quantity(r, i.quantity);
    r.AddItem(vb::Variant(std::string())).SetButtonCaption("Vincular");
    // Cells are added by position, so the ones not yet known need empty placeholders to keep the
    // later keys in their columns. Vincular fills them in, and an empty kFiotId is what
    // cmdSave_Click takes as not linked.
    for (int k = kNF; k <= kFiotId; ++k) r.AddItem(vb::Variant(std::string()));
    r.AddItem(vb::Variant(i.entry_kardex));
    r.AddItem(vb::Variant(std::string()));
    r.AddItem(vb::Variant(i.fiit_id));
    r.AddItem(vb::Variant(i.product));
  }
  rptItens.Populate();
}

void ReturnLinkForm::Vincular(int row) {
  if (row < 0 || row >= rptItens.Records().Count()) return;
  ui::ReportRecord& r = rptItens.Records().Record(row);
  // The derived form supplies a newly loaded search, so no selection from an earlier row can be
  // taken for this one.
  ReturnSearchForm& search = new_search();
  search.VoqLoad(party_, items_[row].product);
  search.ShowModal();
  if (!search.Sucess) return;
  // The chosen item must cover the whole returned quantity: 10.00 pending against 10.00 returned
  // passes, 9.99 does not. The 1e-9 absorbs rounding noise in the doubles. On refusal the row
  // keeps whatever link it had.
  if (search.Selecionado_Qtde + 1e-9 < rd::two_decimals(items_[row].quantity)) {
    message(kBelowQuantity, ui::vbExclamation);
    return;
  }
  // Only the grid changes here, so choosing again for the same row simply replaces its link.
  r.Item(kNF).SetValue(vb::Variant(search.Selecionado_Numero_Nota));
  r.Item(kEmissao).SetValue(vb::Variant(search.Selecionado_Emissao_Nota));
  r.Item(kFiotId).SetValue(vb::Variant(search.Selecionado_Fiot_ID));
  r.Item(kOutgoingKard).SetValue(vb::Variant(search.Selecionado_Remessa_Kard_Pkey));
  rptItens.Populate();
}

// All or nothing: the first row without a link stops the save before the confirmation, and the
// store receives the complete list in one call.
void ReturnLinkForm::cmdSave_Click() {
  std::vector<rd::ReturnLink> links;
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptItens.Records().Record(i);
    const std::string fiot = vb::Trim(r.Item(kFiotId).Value().text_or_empty());
    if (fiot.empty()) {
      message(kNotLinked, ui::vbExclamation);
      return;
    }
    // Record i and items_[i] describe the same item, because VoqLoad added one record for each
    // item in order.
    links.push_back({items_[i], fiot, vb::Trim(r.Item(kOutgoingKard).Value().text_or_empty()),
                     vb::Trim(r.Item(kNF).Value().text_or_empty())});
  }
  if (message(confirmation_, ui::vbQuestion + ui::vbYesNo) != ui::vbYes) return;
  rd::ReturnSaveResult result;
  {
    ui::BusyPointer busy;
    result = rd::save_return_links(kind_, fiin_pkey_, party_, links);
  }
  // On failure the dialog stays open with its links still in the grid, ready for another attempt.
  if (!result.ok) {
    message(result.message, ui::vbExclamation);
    return;
  }
  Unload();
}

frm_Fiscal_Document_In_Retorno_Remessa::frm_Fiscal_Document_In_Retorno_Remessa()
    : ReturnLinkForm("frm_Fiscal_Document_In_Retorno_Remessa", rd::ReturnKind::Remittance, kCaption,
                     "NF Remessa", "Confirma registro de retorno?") {}

ReturnSearchForm& frm_Fiscal_Document_In_Retorno_Remessa::new_search() {
  // The last search was only hidden, so it is unloaded first to make get supply a new form. The
  // registry keeps that form, and the reference returned is good until the next unload.
  Forms().unload<frm_Fiscal_Document_In_Retorno_Remessa_Search>();
  auto& search = Forms().get<frm_Fiscal_Document_In_Retorno_Remessa_Search>();
  search.Load();
  return search;
}

frm_Fiscal_Document_In_Retorno_Venda::frm_Fiscal_Document_In_Retorno_Venda()
    : ReturnLinkForm("frm_Fiscal_Document_In_Retorno_Venda", rd::ReturnKind::Sale, kCaption,
                     "NF Venda", "Confirma vinculação?") {}

ReturnSearchForm& frm_Fiscal_Document_In_Retorno_Venda::new_search() {
  // Same replacement of the previous search as in the remittance dialog, with the sale search
  // form.
  Forms().unload<frm_Fiscal_Document_In_Retorno_Venda_Search>();
  auto& search = Forms().get<frm_Fiscal_Document_In_Retorno_Venda_Search>();
  search.Load();
  return search;
}

namespace {
template <class Dialog>
void open_dialog(const std::string& fiin_pkey) {
  // Unloading before and after the modal call means that each opening starts from a new form and
  // leaves none behind in the registry.
  Forms().unload<Dialog>();
  auto& dialog = Forms().get<Dialog>();
  dialog.Load();
  dialog.VoqLoad(fiin_pkey);
  dialog.ShowModal();
  Forms().unload<Dialog>();
}
}  // namespace

void open_return_links(rd::ReturnKind kind, const std::string& fiin_pkey) {
  // Any kind other than Remittance opens the sale dialog, so a further kind would need its own
  // branch here.
  if (kind == rd::ReturnKind::Remittance)
    open_dialog<frm_Fiscal_Document_In_Retorno_Remessa>(fiin_pkey);
  else
    open_dialog<frm_Fiscal_Document_In_Retorno_Venda>(fiin_pkey);
}

// Runs the same query that fills the sale dialog, so true means that the dialog would open with at
// least one row.
bool has_unlinked_sales_returns(const std::string& fiin_pkey) {
  return !rd::returned_items(Session().Connection(), rd::ReturnKind::Sale, fiin_pkey).empty();
}

}  // namespace purchasing::inbound
