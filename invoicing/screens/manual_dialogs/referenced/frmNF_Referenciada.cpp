/*
 * Gathers what a new referenced note needs: recipient, movement type, series, price source and,
 * when its opener lists items, the quantity to release from each. The constructor lays out the
 * controls, creates the grid columns and wires the events; loading the form then fills the combos.
 * VoqLoad_Fiit builds the rows by position, so it depends on the column order set up in
 * create_columns. Confirming validates the header fields and hides the form with the success flag
 * set; cancelling hides it with the flag cleared. Hiding keeps the controls alive, so the opener
 * can read them until it unloads the form.
 */
#include "invoicing/screens/manual_dialogs/referenced/frmNF_Referenciada.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "invoicing/manual_dialogs/referenced/referenced_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

namespace {

// Shows at least two decimals and up to four, so 2.5 gains a trailing zero while 2.125 keeps its
// third decimal.
constexpr const char* kQuantityFormat = "#,###,##0.00##";
constexpr ui::Color kEditableCell = 0xE0E0E0;  // RGB(224, 224, 224)
constexpr int kBlocking = 2;
constexpr int kCustomerCodeWidth = 6;
// The grid's widths are relative; the control takes them in hundredths of its units.
constexpr int kWidthUnit = 100;

void warn(std::string_view text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Value and caption are separate: comparisons and the note's generation read the value, while the
// user sees the caption. Both must change together.
void set_quantity(ui::ReportRecordItem& item, double value) {
  item.SetValue(value);
  item.SetCaption(vb::Format(value, kQuantityFormat));
}

}  // namespace

frmNF_Referenciada::frmNF_Referenciada() : ui::Form("frmNF_Referenciada") {
  SetCaption("Gerar Nota Fiscal Referenciada");
  perCliente.SetCodeWidth(kCustomerCodeWidth);
  perCliente.SetZeroFill(true);
  ui::Placement form(*this);
  form.field("Destinatário:", perCliente);
  form.row().field("Tipo de Movimento:", cboTipoMovimento).field("Série:", cboSerie);
  form.wide(fraOrigem).wide(rptProdutos).buttons({cmdOk, cmdFechar});
  ui::Placement origin(fraOrigem);
  origin.row().field(optUnitario_CP).field(optUnitario_PV1).field(optUnitario_PV2);
  origin.row().field(optUnitario_PV3).field(optUnitario_PV4).field(optUnitario_Origem);
  create_columns();
  perCliente.Search = [this](std::string& k, bool& f, int m) { perCliente_Search(k, f, m); };
  rptProdutos.ValueChanging = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem& i,
                                     vb::Variant& v, bool& cancel) {
    rptProdutos_ValueChanging(r, c, i, v, cancel);
  };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdFechar.SetCancel(true);
}

void frmNF_Referenciada::create_columns() {
  const struct {
    const char* caption;
    int alignment, width;
  } columns[] = {{"Nota", ui::vbCenter, 10},
                 {"Código", ui::vbLeftJustify, 15},
                 {"Produto", ui::vbLeftJustify, 30},
                 {"UN", ui::vbCenter, 5},
                 {"Qtde Nota", ui::vbRightJustify, 10},
                 {"Qtde Ref", ui::vbRightJustify, 10},
                 {"Pendente", ui::vbRightJustify, 10},
                 {"Liberar", ui::vbRightJustify, 10}};
  rptProdutos.Columns().DeleteAll();
  int index = 0;
  for (const auto& c : columns) {
    ui::ReportColumn& column = rptProdutos.Columns().Add(index++, c.caption, c.width * kWidthUnit);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    // index has already advanced past the column just added, so index - 1 is its own position; of
    // the visible columns only kLiberar accepts typing.
    column.SetEditable(index - 1 == kLiberar);
  }
  // These take item indexes 8 to 11 and must keep the order of kFiitPkey to kUnitPric, because
  // rows are filled and read by position.
  for (const char* hidden : {"fiit_pkey", "fiit_prod_fkey", "fiin_almx_fkey", "fiit_unit_pric"})
    rptProdutos.Columns().Add(index++, hidden, 0, false).SetVisible(false);
  rptProdutos.SetAllowEdit(true);
}

void frmNF_Referenciada::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboTipoMovimento.Clear();
  // The blank entry takes index 0, which is why cmdOk_Click asks for an index above zero here but
  // accepts index 0 for the series.
  cboTipoMovimento.AddItem("");
  for (const referenced::MovementEntry& m : referenced::note_movement_types())
    cboTipoMovimento.AddItem(m.code + " - " + vb::UCase(m.description));
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, "");
  if (cboSerie.ListCount() == 1) cboSerie.SetListIndex(0);
  core::set_main_watermark(rptProdutos);
}

std::string frmNF_Referenciada::Cust_Pkey() const {
  return Session().CompanyCode + vb::Trim(perCliente.Code());
}

std::string frmNF_Referenciada::Moty_Pkey() const {
  // Entries read "code - DESCRIPTION", so the first four characters give the code; this relies on
  // codes being four characters long. With the blank entry chosen the result is the company code
  // alone.
  return Session().CompanyCode + vb::Left(cboTipoMovimento.Text(), 4);
}

std::string frmNF_Referenciada::Seri_Pkey() const {
  // The series key sits in the last ten characters of the entry's text, padded with blanks that
  // the trim removes.
  return vb::Trim(vb::Right(cboSerie.Text(), 10));
}

// Replaces the grid's rows with the open items. The AddItem calls must follow the order of the
// Column enum, since every later read goes by item index.
void frmNF_Referenciada::VoqLoad_Fiit(const std::vector<std::string>& objCol_Fiit) {
  rptProdutos.Records().DeleteAll();
  for (const referenced::OpenItem& i : referenced::open_items(objCol_Fiit)) {
    ui::ReportRecord& r = rptProdutos.Records().Add();
    for (const std::string& text : {i.note, i.bar_code, i.description, i.unit})
      r.AddItem(text).SetCaption(text);
    // With 10 on the note and 4 already referenced, the four quantity cells become 10, 4, 6 and 6:
    // the release starts at the full pending amount.
    const double pending = i.quantity - i.referenced;
    for (double quantity : {i.quantity, i.referenced, pending, pending})
      set_quantity(r.AddItem(quantity), quantity);
    r.Item(kLiberar).SetBackColor(kEditableCell);
    for (const std::string& text : {i.fiit_pkey, i.product, i.warehouse})
      r.AddItem(text).SetCaption(text);
    r.AddItem(i.unit_price);
  }
  rptProdutos.Populate();
}

void frmNF_Referenciada::rptProdutos_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                                   ui::ReportRecordItem& item, vb::Variant& value,
                                                   bool& cancel) {
  // Other columns and rows without a record, such as group rows, pass through unchecked.
  if (column.ItemIndex() != kLiberar || row.Record() == nullptr) return;
  if (!Voq_Proc::IsNumber(value)) {
    warn("A quantidade informada é invalida.");
    cancel = true;
    return;
  }
  // Cutting to two decimals comes before the comparison, so the quantity checked is exactly the
  // one stored.
  const double typed = vb::truncate_to(vb::Val(Marn_Generic::SqlNumber(value, 2)), 2);
  if (typed > row.Record()->Item(kPendente).Value().to_double()) {
    warn("A quantidade liberada não pode superar a quantidade pendente.");
    cancel = true;
    return;
  }
  // value is a reference the grid stores after this handler, so the cut number replaces what was
  // typed; the caption needs its own update.
  value = typed;
  item.SetCaption(vb::Format(typed, kQuantityFormat));
}

void frmNF_Referenciada::perCliente_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(false);
    key = vb::Trim(search.CustomerKey());
    // Leaving the search without a choice returns before the description or found is touched.
    if (key.empty()) return;
  } else {
    // A typed code is padded to six digits before it joins the key, so 42 is looked up as 000042.
    perCliente.SetCode(Voq_Proc::ZeroFill(vb::Trim(perCliente.Code()), kCustomerCodeWidth));
    key = Session().CompanyCode + perCliente.Code();
  }
  const std::optional<referenced::PartyName> customer = referenced::customer_name(key, true);
  if (customer && mode == ui::kLookupSearch) perCliente.SetCode(customer->code);
  perCliente.SetDescription(customer ? customer->name : std::string());
  // A customer with an empty name counts as not found. cmdOk_Click relies on the same sign, taking
  // a filled description as proof that the code was resolved.
  found = !perCliente.Description().empty();
}

// Collects every unmet requirement before reporting, so the user sees them together; the form
// hides only when the list is empty.
void frmNF_Referenciada::cmdOk_Click() {
  Cls_Security security;
  // The empty first entry is no movement type: a note cannot be built on the company code.
  if (cboTipoMovimento.ListIndex() <= 0 || vb::Trim(cboTipoMovimento.Text()).empty())
    security.AddPendencia("O campo Tipo de Movimento não foi preenchido.", kBlocking);
  if (cboSerie.ListIndex() < 0)
    security.AddPendencia("O campo Série não foi preenchido.", kBlocking);
  if (perCliente.Description().empty())
    security.AddPendencia("O campo Destinatário não foi preenchido.", kBlocking);
  bool priced = false;
  for (const ui::OptionButton* o : {&optUnitario_CP, &optUnitario_PV1, &optUnitario_PV2,
                                    &optUnitario_PV3, &optUnitario_PV4, &optUnitario_Origem})
    priced = priced || o->Value();
  if (!priced)
    security.AddPendencia("Indique a composição do valor unitário na nota fiscal referenciada.",
                          kBlocking);
  if (security.CountPendencias() == 0) {
    sucess_ = true;
    Hide();
    return;
  }
  std::string event;
  security.VerifyPendencias("", "", "", event);
}

void frmNF_Referenciada::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace invoicing
