/*
 * Turns marked inbound items into rows of an outgoing manual document. It runs the referenced-note
 * dialog, copies the choices and the released quantities out of it, and unloads it before touching
 * the document form. The recipient's place and the product prices are then read once for all rows.
 * Each released item is merged into the document's row for its product, so a row may carry several
 * references, and the totals are computed after the last row. Cancelling the dialog ends the work
 * before any document is opened.
 */
#include "invoicing/screens/manual_dialogs/referenced/inbound_referenced_note.h"

#include <cmath>
#include <map>
#include <set>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/console/console_store.h"
#include "invoicing/manual_dialogs/reference/reference_store.h"
#include "invoicing/screens/manual_dialogs/referenced/frmNF_Referenciada.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"

namespace invoicing::referenced {

namespace {

using purchasing::inbound::browse::MarkedInboundItem;
using Column = frmNF_Referenciada::Column;

// A quantity or price as the generation takes it: cut (not rounded) to two decimals.
double two_decimals(double v) {
  // The small nudge offsets binary error: 0.29 * 100 comes out just under 29, and a bare floor
  // would give 0.28. Negative values use ceil so that they too are cut toward zero.
  const double cents = v < 0 ? std::ceil(v * 100 - 1e-7) : std::floor(v * 100 + 1e-7);
  return cents / 100;
}
double cell_number(const ui::ReportRecord& r, int column) {
  const vb::Variant& v = r.Item(column).Value();
  return v.is_null() || v.is_empty() ? 0 : two_decimals(v.to_double());
}
std::string cell_text(const ui::ReportRecord& r, int column) {
  return r.Item(column).Value().text_or_empty();
}

// The price source the dialog chose, in the order its options are examined.
enum class PriceSource { Replacement, List1, List2, List3, List4, Origin };
PriceSource price_source(const frmNF_Referenciada& d) {
  if (d.optUnitario_CP.Value()) return PriceSource::Replacement;
  if (d.optUnitario_PV1.Value()) return PriceSource::List1;
  if (d.optUnitario_PV2.Value()) return PriceSource::List2;
  if (d.optUnitario_PV3.Value()) return PriceSource::List3;
  if (d.optUnitario_PV4.Value()) return PriceSource::List4;
  // Reached when none of the five register options is set; the dialog does not confirm without an
  // option, so the origin price is the one left.
  return PriceSource::Origin;
}
double register_price(PriceSource s, const reference::ProductPrice& p) {
  switch (s) {
    case PriceSource::Replacement:
      return p.buy_price;
    case PriceSource::List1:
      return p.sell_price;
    case PriceSource::List2:
      return p.sell_price2;
    case PriceSource::List3:
      return p.sell_price3;
    case PriceSource::List4:
      return p.sell_price4;
    // The generation takes the origin price from the released row instead of calling this
    // function, so this case has no register price to return.
    case PriceSource::Origin:
      break;
  }
  return 0;
}

// One released dialog row.
struct Released {
  std::string fiit, product;
  double quantity = 0, origin_price = 0;
};

// The manual document to fill: a fresh one, or the open one whose unsaved data the user keeps.
frmManual_Document& manual_document() {
  if (auto* open = Forms().find<frmManual_Document>(); open && open->loaded()) {
    // When the user declines to close the open document, the new rows are added to it and merge
    // with its existing ones.
    if (!open->confirm_close()) return *open;
  }
  Forms().unload<frmManual_Document>();
  frmManual_Document& f = Forms().get<frmManual_Document>();
  // Loading fills the combos and defaults, which must exist before set_header searches them for
  // the movement type and series.
  f.Load();
  return f;
}

// Localizar_Produto_Nota: the index of the document's row of the product, -1 when none.
int product_row(frmManual_Document& f, const std::string& product) {
  for (int i = 0; i < f.rptItens.Records().Count(); ++i)
    if (vb::Trim(cell_text(f.rptItens.Records().Record(i), manual::kProdPkey)) == product) return i;
  return -1;
}

void set_header(frmManual_Document& f, const std::string& customer, const std::string& moty,
                const std::string& series) {
  f.optCliente.SetValue(true);
  // Drops the company code that Cust_Pkey put in front, taken as two characters: 01000042 becomes
  // 000042. The min keeps substr from throwing on a shorter key.
  f.perCliente.SetCode(customer.substr(std::min<std::size_t>(2, customer.size())));
  // Runs the lookup as for a typed code, filling in the recipient's description, which the items
  // page's validation requires.
  f.perCliente.RaiseLookup(ui::kLookupCode);
  f.optRecalcular_Itens_SIM.SetValue(true);
  // Closes the recalculation choices and the item commands to the user, so the rows stay as they
  // were released.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &f.optRecalcular_Itens_NAO, &f.optRecalcular_Itens_SIM, &f.chkAuto_CalculaTotais,
           &f.cmdAdd_Item, &f.cmdAlter_Item, &f.cmdAlter_Remove, &f.cmdExplodir})
    c->SetEnabled(false);
  const std::string company = Session().CompanyCode;
  int type = -1;
  for (int i = 0; i < f.cboTipoMovimento.ListCount() && type < 0; ++i)
    if (company + vb::Left(f.cboTipoMovimento.List(i), 4) == moty) type = i;
  // type stays -1 when no entry matches, which leaves the combo without a selection; the series
  // below works the same way.
  f.cboTipoMovimento.SetListIndex(type);
  int serie = -1;
  for (int i = 0; i < f.cboSerie.ListCount() && serie < 0; ++i)
    if (vb::Trim(vb::Right(f.cboSerie.List(i), 10)) == series) serie = i;
  f.cboSerie.SetListIndex(serie);
  f.TabNota.SetTab(2);
}

}  // namespace

void generate_inbound_referenced_note(const std::vector<MarkedInboundItem>& items) {
  std::vector<std::string> keys;
  // Holds pointers into items, which outlives the map. Keys are upper-cased here and at the
  // lookup, so case differences do not matter.
  std::map<std::string, const MarkedInboundItem*> shown;
  for (const MarkedInboundItem& m : items) {
    keys.push_back(m.fiit_pkey);
    shown[vb::UCase(m.fiit_pkey)] = &m;
  }
  // Discards any earlier instance, so neither its success flag nor its rows carry over.
  Forms().unload<frmNF_Referenciada>();
  frmNF_Referenciada& dialog = Forms().get<frmNF_Referenciada>();
  dialog.Load();
  dialog.VoqLoad_Fiit(keys);
  dialog.ShowModal();
  // loaded() is tested first because a dialog that was unloaded while shown has no choices left to
  // read.
  if (!dialog.loaded() || !dialog.Sucess()) {
    Forms().unload<frmNF_Referenciada>();
    return;
  }
  const PriceSource source = price_source(dialog);
  const std::string customer = dialog.Cust_Pkey();
  const std::string moty = dialog.Moty_Pkey();
  const std::string series = dialog.Seri_Pkey();
  std::vector<Released> released;
  std::set<std::string> products;
  for (const ui::ReportRow* row : dialog.rptProdutos.Rows()) {
    const ui::ReportRecord* r = row->Record();
    if (r == nullptr) continue;
    Released line{vb::Trim(cell_text(*r, Column::kFiitPkey)),
                  vb::Trim(cell_text(*r, Column::kProdFkey)), cell_number(*r, Column::kLiberar),
                  cell_number(*r, Column::kUnitPric)};
    // Rows released at zero or less add nothing to the document.
    if (!(line.quantity > 0)) continue;
    products.insert(line.product);
    released.push_back(line);
  }
  // Everything needed has been copied into local values by now; no reference into the dialog may
  // be used after this.
  Forms().unload<frmNF_Referenciada>();

  const ui::BusyPointer busy;
  ui::DoEvents();
  // The facts every row shares, read once.
  const console::CustomerPlace place = console::customer_place(customer);
  manual::ModelRowHeader header;
  header.moty = moty;
  header.recipient = customer;
  header.state = place.state;
  header.country = place.country;
  header.final_consumer = place.final_consumer;
  header.moves_stock = console::moves_stock(moty);
  const std::map<std::string, reference::ProductPrice> prices = reference::product_prices(products);

  frmManual_Document& f = manual_document();
  set_header(f, customer, moty, series);
  header.branch = f.branch_code();
  for (const Released& r : released) {
    const auto price = prices.find(vb::UCase(r.product));
    const reference::ProductPrice p =
        price == prices.end() ? reference::ProductPrice{} : price->second;
    // Quantity and value are summed separately. An existing row of 5 at 10.00 joined by 3 at 12.00
    // gives 8 and 86.00, hence a unit price of 10.75.
    double quantity = r.quantity;
    double value =
        r.quantity *
        (source == PriceSource::Origin ? r.origin_price : two_decimals(register_price(source, p)));
    std::vector<manual::Cls_Referencia> references;
    // All the referenced items of one product end in one row, which moves to the end.
    if (const int at = product_row(f, r.product); at >= 0) {
      const ui::ReportRecord& old = f.rptItens.Records().Record(at);
      const double old_quantity = cell_number(old, manual::kQtde);
      quantity += old_quantity;
      // The old unit price is read without cutting, because a merged price can have more decimals:
      // 10.00 over 3 units, cut to 3.33, would lose a cent.
      value += old_quantity * old.Item(manual::kUnitario).Value().to_double();
      // The references are copied before RemoveAt, since old refers to the record about to be
      // removed.
      if (const auto& refs = f.objects_of(old).references) references = *refs;
      f.rptItens.Records().RemoveAt(at);
      f.rptItens.Populate();
    }
    // Each reference keeps its own item's quantity, not the merged row's.
    references.push_back({r.fiit, "", r.quantity});
    manual::ReferencedLine l;
    // A merged row shows the code, description and unit of the item added last; an item missing
    // from the map leaves them blank.
    if (const auto m = shown.find(vb::UCase(r.fiit)); m != shown.end()) {
      l.code = m->second->code;
      l.description = m->second->description;
      l.unit = m->second->unit;
    }
    l.product = r.product;
    l.quantity = quantity;
    // A merged row is priced at what its items cost together, so that its total is theirs.
    l.unit_price = quantity > 0 ? value / quantity : 0;
    f.add_item_row(manual::model_row(header, l, p.ncm, p.sell_price, std::move(references)));
  }
  f.Formata_Itens();
  f.CalculaTotais(true);
  f.rptItens.SetEnabled(false);
  f.Show();
}

}  // namespace invoicing::referenced
