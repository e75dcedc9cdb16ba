/*
 * Drives the screen that ties certificates to the lots of an inbound document. A search fills the
 * item grid, and the focused item then decides which certificates and addresses are loaded below
 * it. Adding, removing and editing an RRI go through the certificates store, after which the
 * affected lists are read again from it. The grids' hidden columns hold the keys those calls need,
 * so column order is shared between the constructor, the row filling and the ItemColumn enum.
 */
#include "invoicing/screens/certificates/frmCertificados.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "invoicing/certificates/certificates_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_row.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

// Shows at least two and at most four decimals: 12.5 gets two, 12.1234 keeps all four.
constexpr const char* kQuantityFormat = "#,###,##0.00##";

void warn(const char* text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle); }

// Columns are numbered from 0 in list order. A width is multiplied by 8, so 16 becomes 128, and a
// width of 0 hides the column while it keeps its index, which is how row keys are carried out of
// sight.
void add_columns(ui::ReportControl& grid,
                 std::initializer_list<std::tuple<const char*, int, int>> columns) {
  int i = 0;
  for (const auto& [caption, width, alignment] : columns) {
    ui::ReportColumn& c = grid.Columns().Add(i++, caption, width * 8);
    c.SetAlignment(alignment);
    c.SetEditable(false);
    if (width == 0) c.SetVisible(false);
  }
}

}  // namespace

frmCertificados::frmCertificados() : ui::Form("frmCertificados") {
  SetCaption("Registro de Certificados");
  // The order must match ItemColumn, since cells are later read by those indexes. The last four
  // columns have width 0 and are hidden.
  add_columns(rptFiin, {{"Código", 16, ui::vbLeftJustify},
                        {"Produto", 39, ui::vbLeftJustify},
                        {"UN", 4, ui::vbCenter},
                        {"Qtde Nota", 9, ui::vbRightJustify},
                        {"Lote", 14, ui::vbCenter},
                        {"Qtde Lote", 9, ui::vbRightJustify},
                        {"N° RRI", 9, ui::vbCenter},
                        {"fiit_unit_cust", 0, ui::vbLeftJustify},
                        {"fiit_pkey", 0, ui::vbLeftJustify},
                        {"fiit_prod_fkey", 0, ui::vbLeftJustify},
                        {"fiin_almx_fkey", 0, ui::vbLeftJustify}});
  // add_columns switches editing off for each column, so the RRI column has to be opened again
  // after it.
  rptFiin.Columns().Find(kRRI)->SetEditable(true);
  rptFiin.SetAllowEdit(true);
  add_columns(rptCertificados, {{"N° Certificado", 40, ui::vbLeftJustify},
                                {"Qtde", 20, ui::vbRightJustify},
                                {"Endereço ou Referência", 40, ui::vbLeftJustify},
                                {"crtt_pkey", 0, ui::vbLeftJustify}});
  rptCertificados.Columns().Find(1)->SetHeaderAlignment(ui::vbRightJustify);
  add_columns(rptEnderecos, {{"Endereço ou Referência", 60, ui::vbLeftJustify}});
  perDist.SetZeroFill(true);
  perDist.SetCodeWidth(6);
  optFornecedor.SetValue(true);
  txtType.SetMaxLength(5);
  txtCode.SetMaxLength(10);
  txtCertificado.SetMaxLength(40);
  txtEndereco.SetMaxLength(80);
  ui::Placement(grpEnderecos).wide(rptEnderecos);
  ui::Placement(*this)
      .row()
      .field(optFornecedor)
      .field(optCliente)
      .done()
      .field("Emitente:", perDist)
      .row()
      .field("Série:", txtType)
      .field("Número:", txtCode)
      .field("Filial:", cboFilial)
      .done()
      .row()
      .field("Exibir apenas o Produto:", perProduto)
      .field(cmdBuscar)
      .field("Último RRI Lançado N°:", panRRI)
      .done()
      .wide(rptFiin)
      .row()
      .field("N° do Certificado:", txtCertificado)
      .field("Qtde:", txtQtde)
      .done()
      .row()
      .field("Endereço ou Referência:", txtEndereco)
      .field(cmdAdicionar)
      .field(cmdRemover)
      .done()
      .row()
      .field(rptCertificados)
      .field(grpEnderecos)
      .done()
      .buttons({cmdFechar});
  cmdBuscar.Click = [this] { cmdBuscar_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  rptFiin.SelectionChanged = [this] { rptFiin_SelectionChanged(); };
  // Only the edited cell is passed on; rri_edited reaches the rest of the row through the cell's
  // record.
  rptFiin.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item) {
    rri_edited(item);
  };
  perDist.Search = [this](std::string& k, bool& f, int m) { perDist_Search(k, f, m); };
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
}

void frmCertificados::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillBranchCombo(cboFilial, false);
  // The database name is upper-cased before the comparison, so its letter case does not affect the
  // flag.
  panRRI.SetCaption(certificates::highest_rri(vb::UCase(Session().Database) == "RUVO"));
}

// Serves both the picker and a typed code. The picker returns a full key, from which the code
// shown is looked up; a typed code is turned into a key by putting the company code in front, so
// "000123" under company "01" gives "01000123". The issuer counts as found only when a description
// was obtained.
void frmCertificados::perDist_Search(std::string& key, bool& found, int mode) {
  const bool customer = optCliente.Value();
  std::string chosen;
  if (mode == ui::kLookupSearch) {
    if (customer) {
      Cls_Search_Customer search;
      search.ShowSearch(false);
      chosen = search.CustomerKey();
    } else {
      Cls_Search_Distributor search;
      search.ShowSearch();
      chosen = search.DistributorKey();
    }
    // Closing the picker without a choice leaves the field, key and found as they were.
    if (chosen.empty()) return;
  } else {
    chosen = Session().CompanyCode + perDist.Code();
  }
  const std::optional<certificates::Party> p = certificates::issuer(customer, chosen);
  if (mode == ui::kLookupSearch && p) perDist.SetCode(p->code);
  perDist.SetDescription(p ? p->name : "");
  key = chosen;
  found = !perDist.Description().empty();
  // Focus moves on to the series only for a found issuer; otherwise the user stays on the code to
  // correct it.
  if (found) txtType.SetFocus();
}

// Works like the issuer lookup, except that a typed code is resolved by the store and the key
// comes from the record found. An unknown code therefore empties the key as well as the
// description.
void frmCertificados::perProduto_Search(std::string& key, bool& found, int mode) {
  std::optional<certificates::Party> p;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, true, true, false, true);
    search.ShowSearch(false, false, false, false);
    if (search.ProductKey().empty()) return;
    p = certificates::product_by_key(search.ProductKey());
    if (p) perProduto.SetCode(p->code);
  } else {
    p = certificates::product_by_code(vb::Trim(perProduto.Code()));
  }
  perProduto.SetDescription(p ? p->name : "");
  key = p ? p->key : "";
  found = !perProduto.Description().empty();
}

// Checks the issuer, series and number in that order and stops at the first one missing. The
// issuer is judged by its description, which perDist_Search fills only when the lookup succeeds.
// It also runs after an RRI edit, so it must work from what the form holds at that moment.
void frmCertificados::cmdBuscar_Click() {
  if (perDist.Description().empty()) return warn(kCertNoIssuer);
  if (vb::Trim(txtType.Text()).empty()) return warn(kCertNoSeries);
  if (vb::Trim(txtCode.Text()).empty()) return warn(kCertNoNumber);
  const ui::BusyPointer busy;
  certificates::InboundSearch s;
  s.issuer_is_customer = optCliente.Value();
  // Built the same way as for a typed code in perDist_Search; the two must stay alike or the
  // search would look for another issuer.
  s.issuer_key = Session().CompanyCode + perDist.Code();
  s.series = vb::Trim(txtType.Text());
  s.number = vb::Trim(txtCode.Text());
  s.branch = mod_Shared::BranchCodeOf(cboFilial);
  // The product is an optional filter, applied only when a description shows it was found. Its key
  // is looked up again from the code, with the field's own key as the fallback.
  if (!perProduto.Description().empty()) {
    const auto p = certificates::product_by_code(vb::Trim(perProduto.Code()));
    s.product_key = p ? p->key : perProduto.Key();
  }
  rptFiin.Records().DeleteAll();
  for (const certificates::InboundItem& i : certificates::inbound_items(s)) {
    // Cells are added in ItemColumn order; a cell added or moved here needs the same change in the
    // enum and in the constructor's column list.
    ui::ReportRecord& r = rptFiin.Records().Add();
    r.AddItem(i.code);
    r.AddItem(i.description);
    r.AddItem(i.unit);
    // The cell keeps the number as its value; the caption only changes how it is shown.
    r.AddItem(i.qty).SetCaption(vb::Format(i.qty, kQuantityFormat));
    r.AddItem(i.lot);
    r.AddItem(i.lot_qty).SetCaption(vb::Format(i.lot_qty, kQuantityFormat));
    r.AddItem(i.rri).SetEditable(true);
    for (const std::string* text : {&i.unit_cost, &i.fiit_pkey, &i.prod_fkey, &i.almx_fkey})
      r.AddItem(*text).SetEditable(false);
    for (int c : {kCodigo, kProduto, kUN, kQtdeNota, kLote, kQtdeLote})
      r.Item(c).SetEditable(false);
  }
  rptFiin.Populate();
  // The certificate and address lists still belong to the previous search, so they are loaded for
  // the row now focused.
  rptFiin_SelectionChanged();
}

// Gives null when no row is focused, and passes on whatever the row's Record() gives, so callers
// test for null. The record belongs to the grid and must not be kept across a new search, which
// deletes the records.
ui::ReportRecord* frmCertificados::selected_item() const {
  ui::ReportRow* row = rptFiin.FocusedRow();
  return row == nullptr ? nullptr : row->Record();
}

void frmCertificados::rptFiin_SelectionChanged() {
  ui::ReportRecord* r = selected_item();
  if (r == nullptr || r->Item(kFiitPkey).Value().text_or_empty().empty()) return;
  const std::string lot = vb::Trim(r->Item(kLote).Value().text_or_empty());
  const bool has_lot = !lot.empty();
  // Certificates are stored against a lot, so an item without one can neither receive nor lose
  // any, and both lists are emptied for it.
  cmdAdicionar.SetEnabled(has_lot);
  cmdRemover.SetEnabled(has_lot);
  if (has_lot) {
    Carrega_Certificados(r->Item(kFiitPkey).Value().text_or_empty(), lot);
    Carrega_Enderecos(lot, r->Item(kProdFkey).Value().text_or_empty());
  } else {
    rptCertificados.Records().DeleteAll();
    rptCertificados.Populate();
    rptEnderecos.Records().DeleteAll();
    rptEnderecos.Populate();
  }
}

// Rebuilds the list for one item and lot and adds up the quantities on the way. Lines of 10 and
// 2.5 give a bold footer of 12.50.
void frmCertificados::Carrega_Certificados(const std::string& fiit_pkey, const std::string& lot) {
  rptCertificados.Records().DeleteAll();
  vb::Currency total;
  for (const certificates::Certificate& c : certificates::certificates(fiit_pkey, lot)) {
    ui::ReportRecord& r = rptCertificados.Records().Add();
    r.AddItem(c.number);
    r.AddItem(c.qty).SetCaption(vb::Format(c.qty, kQuantityFormat));
    r.AddItem(c.address);
    r.AddItem(c.key);
    total += c.qty;
  }
  // Footer records are kept apart from the ordinary ones, so they are cleared separately;
  // otherwise each reload would add another total row.
  rptCertificados.FooterRecords().DeleteAll();
  ui::ReportRecord& footer = rptCertificados.FooterRecords().Add();
  footer.AddItem("");
  footer.AddItem(total).SetCaption(vb::Format(total, kQuantityFormat));
  footer.Item(1).SetBold(true);
  footer.AddItem("");
  footer.AddItem("");
  rptCertificados.SetShowFooterRows(true);
  rptCertificados.Populate();
}

void frmCertificados::Carrega_Enderecos(const std::string& lot, const std::string&) {
  rptEnderecos.Records().DeleteAll();
  for (const std::string& a : certificates::addresses(lot)) rptEnderecos.Records().Add().AddItem(a);
  rptEnderecos.Populate();
}

// Checks the item, the number and the quantity, then leaves the lot limit to add_certificate,
// which reports OverLot when the quantity does not fit. The input fields are cleared only after
// success, so a refused entry can be corrected without typing it again.
void frmCertificados::cmdAdicionar_Click() {
  ui::ReportRecord* r = selected_item();
  if (r == nullptr || r->Item(kFiitPkey).Value().text_or_empty().empty()) return warn(kCertNoItem);
  const std::string number = vb::Trim(txtCertificado.Text());
  if (number.empty()) return warn(kCertNoCertificate);
  const vb::Currency qty = vb::Currency::from_double(txtQtde.Value());
  // Zero is refused as well as negative quantities.
  if (qty <= vb::Currency()) return warn(kCertBadQuantity);
  const std::string item = r->Item(kFiitPkey).Value().text_or_empty();
  const std::string lot = vb::Trim(r->Item(kLote).Value().text_or_empty());
  certificates::AddResult added = certificates::AddResult::OverLot;
  try {
    added = certificates::add_certificate(item, r->Item(kProdFkey).Value().text_or_empty(), lot,
                                          number, qty, vb::Trim(txtEndereco.Text()));
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCertificados.cmdAdicionar_Click()");
    return;
  }
  if (added == certificates::AddResult::OverLot) return warn(kCertOverLot);
  txtCertificado.SetText("");
  txtEndereco.SetText("");
  txtQtde.SetValue(0);
  Carrega_Certificados(item, lot);
}

// Acts on the focused certificate row, not on the item. Column 3 is the hidden crtt_pkey, and a
// row without it is ignored before the user is asked to confirm.
void frmCertificados::cmdRemover_Click() {
  ui::ReportRow* row = rptCertificados.FocusedRow();
  ui::ReportRecord* r = row == nullptr ? nullptr : row->Record();
  if (r == nullptr || r->Item(3).Value().text_or_empty().empty()) return;
  if (ui::MsgBox(kCertConfirmRemove, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  try {
    certificates::remove_certificate(r->Item(3).Value().text_or_empty());
  } catch (const std::exception&) {
    // The removal is left as it stands and the lists are read again.
  }
  // Reads both lists again through the item's selection handler, so the screen shows what the
  // store holds whether or not the removal succeeded.
  rptFiin_SelectionChanged();
}

// Runs for an edit in the item grid and reacts only to the RRI column. The text is trimmed and cut
// to 20 characters, and the cell is rewritten so that it shows exactly what is stored. An emptied
// cell skips the rewrite, but its empty text is still passed to set_rri.
void frmCertificados::rri_edited(ui::ReportRecordItem& item) {
  if (item.Index() != kRRI) return;
  std::string text = vb::Trim(item.Value().text_or_empty());
  if (!text.empty()) {
    text = vb::Left(text, 20);
    item.SetValue(text);
    item.SetCaption(text);
  }
  try {
    certificates::set_rri(item.Record().Item(kFiitPkey).Value().text_or_empty(), text);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCertificados.rptFiin_ValueChanged()");
    // Leaving here skips the new search, so the typed text stays in the cell after a failure.
    return;
  }
  // The search deletes and rebuilds the item records, including the one that owns item, so nothing
  // may use item after this call.
  cmdBuscar_Click();
}

}  // namespace invoicing
