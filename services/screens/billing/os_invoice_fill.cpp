/*
 * Turns the rows marked on a selection form into a filled manual fiscal document and shows it.
 * fill_manual_document opens a fresh document, sets the recipient and header, splits each row into
 * shares linked to order items, has the invoice model tax each share in a temporary document, and
 * adds the result as an item row. Discount and totals follow once all rows are in. Nothing is
 * saved here: for a remittance, the change of the orders is left with the document as a step of
 * its save.
 */
#include "services/screens/billing/os_invoice_fill.h"

#include <initializer_list>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/manual_document/manual_document_save_variant.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace services::billing {

namespace {

using invoicing::frmManual_Document;
using invoicing::ItemRow;
namespace manual = invoicing::manual;

// These three helpers write a cell's value together with the text shown for it, and differ only in
// the format of that text.
void money(ItemRow& row, int column, vb::Currency v) {
  manual::set_cell(row, column, v, manual::currency(v));
}
void rate(ItemRow& row, int column, vb::Currency v) {
  manual::set_cell(row, column, v, manual::rate_text(v.to_double()));
}
void text(ItemRow& row, int column, const std::string& v) { manual::set_cell(row, column, v, v); }

// The manual document form opened anew; null when an unsaved one is kept by the user.
frmManual_Document* fresh_document() {
  if (auto* open = Forms().find<frmManual_Document>(); open && open->loaded()) {
    // The user is asked before anything is unloaded; a refusal leaves the open document untouched
    // and ends the fill with Kept.
    if (!open->confirm_close()) return nullptr;
  }
  Forms().unload<frmManual_Document>();
  frmManual_Document& f = Forms().get<frmManual_Document>();
  f.Load();
  return &f;
}

// The item the invoice model taxes for the row alone.
std::shared_ptr<fiscal::Cls_NotaFiscal_Item> taxed_item(
    const FillRequest& q, const FillRow& r, double quantity, const std::string& moty_pkey,
    const Recipient& to, const std::string& cust_pkey, const std::string& origin) {
  // A temporary document with this one item, so the computed taxes do not depend on the other
  // rows. Movement type and destination are set before the item is created and calculated.
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(moty_pkey);
  doc.Estado_Destino(to.state);
  doc.Pais_Destino(to.country);
  auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  item->Prod_Pkey(r.row.prod_pkey);
  item->ICMS_Aliquota({});
  item->ICMS_BaseCalculo_Aliquota({});
  item->IPI_Aliquota({});
  item->ISS_Aliquota({});
  item->Quantidade(vb::Currency::from_double(quantity));
  item->Unitario(r.price.to_double());
  // Only an invoice passes the product's origin on; a remittance leaves this code empty.
  item->Situacao_Tributaria_A(q.invoicing ? origin : std::string());
  item->Situacao_Tributaria_B("");
  doc.Add_Item(item);
  doc.CalculateBuffer(true, to.final_consumer, cust_pkey, {}, true, Session().BranchCode);
  // Items count from 1, and this is the only one added. The shared pointer keeps it alive after
  // the local document is gone.
  return doc.Item(1);
}

}  // namespace

ItemRow fill_item_row(const FillRow& r, const std::string& osit_pkey, const std::string& oser_pkey,
                      bool moves_stock, const fiscal::Cls_NotaFiscal_Item& taxed_const,
                      double list_price) {
  // The item's getters compute on demand.
  auto& t = const_cast<fiscal::Cls_NotaFiscal_Item&>(taxed_const);
  manual::ItemLine line;
  line.product = r.row.prod_pkey;
  line.code = r.row.code;
  line.description = r.row.description;
  line.unit = r.row.unit;
  line.ncm = r.row.ncm;
  line.cfop = t.CFOP();
  line.quantity = r.quantity;
  line.unit_price = r.price.to_double();
  line.list_price = list_price;
  line.moves_stock = moves_stock;
  ItemRow row = manual::item_row(line);
  // Multiplied as currency and not as double, so the total keeps to the fixed decimals of that
  // type: 2.5 units at 10.00 give 25.00.
  const vb::Currency total = vb::Currency::from_double(r.quantity) * r.price;
  money(row, manual::kTotal, total);
  rate(row, manual::kICMS, t.ICMS_Aliquota());
  rate(row, manual::kBC, t.ICMS_BaseCalculo_Aliquota());
  money(row, manual::kValorBCICMS, t.ICMS_Valor_Base());
  money(row, manual::kValorICMS, t.ICMS_Valor());
  rate(row, manual::kIPI, t.IPI_Aliquota());
  money(row, manual::kValorBCIPI, t.IPI_Valor_Base());
  money(row, manual::kValorIPI, t.IPI_Valor());
  rate(row, manual::kISS, t.ISS_Aliquota());
  text(row, manual::kSTA, t.Situacao_Tributaria_A());
  text(row, manual::kSTB, t.Situacao_Tributaria_B());
  text(row, manual::kCSOSN, t.CSOSN());
  text(row, manual::kCSTIPI, t.CST_IPI());
  text(row, manual::kCSTPIS, t.CST_PIS());
  text(row, manual::kCSTCOFINS, t.CST_COFINS());
  rate(row, manual::kPIS, t.PIS_Aliquota());
  money(row, manual::kValorBCPIS, t.PIS_Valor_Base());
  money(row, manual::kValorPIS, t.PIS_Valor());
  rate(row, manual::kCOFINS, t.COFINS_Aliquota());
  money(row, manual::kValorBCCOFINS, t.COFINS_Valor_Base());
  money(row, manual::kValorCOFINS, t.COFINS_Valor());
  rate(row, manual::kMVA, t.IVA_Aliquota());
  money(row, manual::kBaseST, t.ICMS_Valor_Base_Subst_Tributaria());
  money(row, manual::kValorST, t.ICMS_Valor_Subst_Tributaria());
  // The row has no figures for these columns, so they get an explicit zero, and the ones below
  // their matching defaults.
  for (int c :
       {manual::kIIBC, manual::kIIDA, manual::kIIIOF, manual::kIIValor, manual::kIIAduaneiro,
        manual::kISSQNFonte, manual::kPISFonte, manual::kCOFINSFonte, manual::kCSLLFonte})
    money(row, c, {});
  manual::set_cell(row, manual::kDI, vb::Variant(), "NÃO");
  for (int c : {manual::kPISFontePerc, manual::kCOFINSFontePerc, manual::kCSLLFontePerc})
    manual::set_cell(row, c, 0.0, "0%");
  manual::set_cell(row, manual::kListPrice, list_price, vb::Format(vb::Variant(list_price), ""));
  // This key and the order key below link the saved item to the order item it bills; for a row
  // without an item of its own they come from shares_of.
  text(row, manual::kOsitKey, osit_pkey);
  manual::set_cell(row, manual::kPendingReturn, 0.0, "0");
  manual::set_cell(row, manual::kReferences, vb::Variant(), ".");
  text(row, manual::kOserKey, oser_pkey);
  return row;
}

std::vector<RowShare> shares_of(const FillRequest& q, const FillRow& r) {
  // Only a grouped invoice row without an item key is spread; any other row already names its item
  // and stays whole.
  if (!(q.invoicing && q.grouped) || !r.row.osit_pkey.empty())
    return {{r.row.osit_pkey, r.row.oser_pkey, r.quantity}};
  const std::vector<ItemShare> items = product_items(q.orders, r.row.prod_pkey, q.selection);
  // Without items to spread over, the quantity is kept in one share that has no item link.
  if (items.empty()) return {{"", r.row.oser_pkey, r.quantity}};
  std::vector<RowShare> out;
  double rest = r.quantity;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool last = i + 1 == items.size();
    // With 4, 3 and 1 pending, a quantity of 10 gives 4, 3 and 3: the last item takes the rest
    // even beyond its pending 1. A quantity of 5 gives 4 and 1 and stops there. A negative pending
    // counts as zero, and the shares add up to the row's quantity.
    const double take = last ? rest : std::min(rest, std::max(items[i].pending, 0.0));
    // Items with nothing to take are skipped, except the last when no share exists yet, so even a
    // quantity of zero returns one share.
    if (take <= 0 && !(last && out.empty())) continue;
    out.push_back({items[i].osit_pkey, items[i].oser_pkey, take});
    rest -= take;
    if (rest <= 0) break;
  }
  return out;
}

// The steps depend on each other: the recipient must be accepted before rows are added, and the
// rows and discount must be in place before the totals are calculated.
FillResult fill_manual_document(const FillRequest& q) {
  frmManual_Document* form = nullptr;
  {
    // The inner block ends the busy pointer before the form is shown.
    ui::BusyPointer busy;
    const std::string company = Session().CompanyCode;
    const std::string moty_pkey = company + q.moty_code;
    const std::string cust_pkey = company + q.recipient_code;
    const bool stock = moves_stock(moty_pkey);
    const Recipient to = recipient(cust_pkey);
    form = fresh_document();
    if (form == nullptr) return FillResult::Kept;
    frmManual_Document& f = *form;
    f.optCliente.SetValue(true);
    f.perCliente.SetCode(q.recipient_code);
    // Setting the code is not enough; the lookup resolves the customer, and the empty description
    // checked next is how a refusal shows.
    f.perCliente.RaiseLookup(ui::kLookupCode);
    // The document refuses a customer it may not bill (its message said why): nothing goes
    // on with a document of no recipient.
    if (vb::Trim(f.perCliente.Description()).empty()) {
      Forms().unload<frmManual_Document>();
      return FillResult::RecipientRefused;
    }
    // Recalculation is switched on before its options are disabled. With the controls below
    // disabled, the user cannot add, change or remove rows through them.
    f.optRecalcular_Itens_SIM.SetValue(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &f.optRecalcular_Itens_NAO, &f.optRecalcular_Itens_SIM, &f.chkAuto_CalculaTotais,
             &f.cmdAdd_Item, &f.cmdAlter_Item, &f.cmdAlter_Remove, &f.cmdExplodir})
      c->SetEnabled(false);
    for (int i = 0; i < f.cboTipoMovimento.ListCount(); ++i) {
      // An entry begins with the four-character movement code. When none matches, the document
      // keeps the selection it had.
      if (vb::Left(f.cboTipoMovimento.List(i), 4) == q.moty_code) {
        f.cboTipoMovimento.SetListIndex(i);
        break;
      }
    }
    for (int i = 0; i < f.cboSerie.ListCount(); ++i) {
      // The series key sits in the last ten characters of the entry, padded, hence the trim before
      // comparing.
      if (vb::Trim(vb::Right(f.cboSerie.List(i), 10)) == q.series_key) {
        f.cboSerie.SetListIndex(i);
        break;
      }
    }
    f.TabNota.SetTab(2);
    for (const FillRow& r : q.rows) {
      const ProductFiscal p = product_fiscal(r.row.prod_pkey);
      const double list_price = Marn_Generic::SqlNumberValue(db::Value(p.sell_price), 2);
      for (const RowShare& s : shares_of(q, r)) {
        // Each share is taxed on its own quantity, so a row split into 4 and 1 gives two item
        // rows, each with its own bases and values.
        FillRow part = r;
        part.quantity = s.quantity;
        const auto taxed = taxed_item(q, part, s.quantity, moty_pkey, to, cust_pkey, p.origin);
        f.add_item_row(fill_item_row(part, s.osit_pkey, s.oser_pkey, stock, *taxed, list_price));
      }
    }
    f.Formata_Itens();
    if (q.invoicing) f.txtDisc_Valo.SetValue(orders_discount(q.orders, q.selection).to_double());
    f.CalculaTotais(true);
    // Without a code the document's own terms stay as they are.
    if (q.invoicing && !q.terms_code.empty()) {
      f.perInstallmenting.SetCode(q.terms_code);
      f.perInstallmenting.RaiseLookup(ui::kLookupCode);
    }
    if (!q.invoicing && (!q.new_type.empty() || !q.new_status.empty())) {
      // Runs after this function has returned, so the orders, type and status are captured by copy
      // and not through the request reference. If the orders cannot be updated, the exception
      // refuses the save with its message.
      f.save_step = [orders = q.orders, type = q.new_type, status = q.new_status] {
        if (!apply_remittance(orders, type, status))
          throw manual::SaveRefusal{
              "Uma das ordens de serviço da remessa não existe mais; a nota fiscal não foi "
              "gravada.",
              {}};
      };
    }
  }
  form->Show();
  // Filled means shown to the user, not saved.
  return FillResult::Filled;
}

}  // namespace services::billing
