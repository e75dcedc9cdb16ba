// Taking items over from other documents: the referencing dialog's referenced rows become rows
// of the item list, each taxed alone by the invoice model when the items are recalculated, or
// carrying the source's rates with bases and values for the quantity taken otherwise. A row
// taken from a note keeps its source item, so the save records what it returns and the source
// cannot be taken twice.
#include "core/data/marn_generic_sql.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/manual_dialogs/reference/reference_store.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;
using Money = vb::Currency;

namespace {

// A cell holds a value for calculation and a caption for display. These helpers set both together,
// so the two cannot drift apart.
void set_money(ItemRow& row, int c, Money v) { set_cell(row, c, v, currency(v)); }
// The amount passes through Currency first, which keeps four decimals, so the stored value and its
// caption come from the same figure.
void set_money(ItemRow& row, int c, double v) { set_money(row, c, Money::from_double(v)); }
void set_rate(ItemRow& row, int c, double v) { set_cell(row, c, v, rate_text(v)); }
void set_text(ItemRow& row, int c, const std::string& v) { set_cell(row, c, v, v); }

// Two decimals as the "Standard" format rounds them (halves away from zero).
double standard_round(double v) { return frmManual_Document::number_of(standard(v)); }

// What every row of one take-over shares.
struct TakeOver {
  std::string moty, recipient, branch, state, country;
  // recalculate chooses between the model's taxes and the source's rates in set_taxes();
  // devolution allows the CFOP to be replaced through return_cfops.
  bool final_consumer = false, moves_stock = false, devolution = false, recalculate = false;
  // When false, the order number and order item cells are left as item_row() made them.
  bool order_references = true;
  bool pis_on_net = false;  // "ERP_NOT_ICMS_BASE_PIS_COFINS": PIS/COFINS without the ICMS
  // Both maps are searched with upper-cased keys, so whatever fills them must use upper case too.
  std::map<std::string, reference::ProductPrice> prices;
  std::map<std::string, std::string> return_cfops;
};

// The source item alone in an unsaved document of this header, calculated.
std::shared_ptr<fiscal::Cls_NotaFiscal_Item> calculated_item(const TakeOver& t,
                                                             const ReferencedLine& l) {
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(t.moty);
  doc.Estado_Destino(t.state);
  doc.Pais_Destino(t.country);
  // The item is shared, so it outlives the local document and can be handed back with its results.
  auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  item->Prod_Pkey(l.product);
  // The source's rates go in before the calculation. The two tax situation codes are left blank
  // instead of being taken from the source line, and the row later reads what the item holds
  // afterwards.
  item->ICMS_Aliquota(Money::from_double(l.icms));
  item->ICMS_BaseCalculo_Aliquota(Money::from_double(l.icms_base));
  item->IPI_Aliquota(Money::from_double(l.ipi));
  item->ISS_Aliquota(Money());
  item->Quantidade(Money::from_double(l.quantity));
  item->Unitario(l.unit_price);
  item->Situacao_Tributaria_A("");
  item->Situacao_Tributaria_B("");
  doc.Add_Item(item);
  try {
    doc.CalculateBuffer(true, t.final_consumer, t.recipient, Money(), true, t.branch);
  } catch (const vb::RuntimeError& e) {
    // An unknown movement type leaves the item with the source's rates.
    if (e.number() != fiscal::Cls_NotaFiscal::kErroTipoMovimento) throw;
  }
  return item;
}

// Cells 8 to 14 and 24 to 32: the invoice model's, or the source's carried over.
void set_taxes(ItemRow& row, const TakeOver& t, const ReferencedLine& l,
               fiscal::Cls_NotaFiscal_Item& i) {
  // The PIS and COFINS figures come from the model in both modes; without recalculation, the last
  // block below may replace their bases and values, but not their rates.
  set_rate(row, kPIS, i.PIS_Aliquota().to_double());
  set_rate(row, kCOFINS, i.COFINS_Aliquota().to_double());
  set_money(row, kValorBCPIS, i.PIS_Valor_Base());
  set_money(row, kValorPIS, i.PIS_Valor());
  set_money(row, kValorBCCOFINS, i.COFINS_Valor_Base());
  set_money(row, kValorCOFINS, i.COFINS_Valor());
  if (t.recalculate) {
    set_rate(row, kICMS, i.ICMS_Aliquota().to_double());
    set_rate(row, kBC, i.ICMS_BaseCalculo_Aliquota().to_double());
    set_money(row, kValorBCICMS, i.ICMS_Valor_Base());
    set_money(row, kValorICMS, i.ICMS_Valor());
    set_rate(row, kIPI, i.IPI_Aliquota().to_double());
    set_money(row, kValorBCIPI, i.IPI_Valor_Base());
    set_money(row, kValorIPI, i.IPI_Valor());
    set_text(row, kSTB, i.Situacao_Tributaria_B());
    set_rate(row, kMVA, i.IVA_Aliquota().to_double());
    set_money(row, kBaseST, i.ICMS_Valor_Base_Subst_Tributaria());
    set_money(row, kValorST, i.ICMS_Valor_Subst_Tributaria());
    return;
  }
  // Take 3 units at 50.00 with an ICMS base of 80% and a rate of 18%: the value is 150.00, the
  // base 120.00 and the ICMS 21.60. The two roundings differ on exact halves: vb::Round goes to
  // the even digit, standard_round() away from zero.
  const double value = l.quantity * l.unit_price;
  const double icms_base = vb::Round(l.icms_base * value / 100, 2);
  const double icms = standard_round(icms_base * l.icms / 100);
  set_rate(row, kICMS, l.icms);
  set_rate(row, kBC, l.icms_base);
  set_money(row, kValorBCICMS, icms_base);
  set_money(row, kValorICMS, icms);
  set_rate(row, kIPI, l.ipi);
  // Without a positive rate both the IPI base and value are zero. At 10% the 150.00 above gives a
  // base of 150.00 and an IPI of 15.00.
  set_money(row, kValorBCIPI, l.ipi > 0 ? value : 0.0);
  set_money(row, kValorIPI, l.ipi > 0 ? standard_round(value * l.ipi / 100) : 0.0);
  set_text(row, kSTB, l.cst);
  set_rate(row, kMVA, l.iva);
  // The substitution base and value are copied as the line gives them, not worked out from the
  // quantity here.
  set_money(row, kBaseST, l.st_base);
  set_money(row, kValorST, l.st_value);
  // A zero PIS base from the model means there is nothing to reduce, so both contributions stay as
  // they are. Otherwise, continuing the example, the base is 150.00 - 21.60 = 128.40; a PIS rate
  // of 1.65% gives 2.12 and a COFINS rate of 7.6% gives 9.76.
  if (t.pis_on_net && i.PIS_Valor_Base().to_double() > 0) {
    const double base = value - icms;
    set_money(row, kValorBCPIS, base);
    set_money(row, kValorBCCOFINS, base);
    set_money(row, kValorPIS, Voq_Proc::RoundValue(i.PIS_Aliquota().to_double() * base / 100, 2));
    set_money(row, kValorCOFINS,
              Voq_Proc::RoundValue(i.COFINS_Aliquota().to_double() * base / 100, 2));
  }
}

// The model's item is calculated first because the row needs its CFOP and situation codes even
// when the source's rates are kept. item_row() then lays out the basic cells, and the tax cells
// are written over them.
ItemRow taken_over_row(const TakeOver& t, const ReferencedLine& l) {
  const std::shared_ptr<fiscal::Cls_NotaFiscal_Item> i = calculated_item(t, l);
  const auto price = t.prices.find(vb::UCase(l.product));
  ItemLine line;
  line.product = l.product;
  line.code = l.code;
  line.description = l.description;
  line.unit = l.unit;
  line.quantity = l.quantity;
  line.unit_price = l.unit_price;
  line.moves_stock = t.moves_stock;
  line.pending = l.quantity;
  // The model's CFOP is the default. On a return it gives way to the one mapped from the source's
  // CFOP, and it stays when no mapping is found.
  line.cfop = i->CFOP();
  if (t.devolution)
    if (const auto r = t.return_cfops.find(vb::UCase(l.cfop)); r != t.return_cfops.end())
      line.cfop = r->second;
  if (price != t.prices.end()) {
    line.ncm = price->second.ncm;
    // The price is brought to two decimals as text and read back with Val, which knows only the
    // point as decimal separator.
    line.list_price = vb::Val(Marn_Generic::SqlNumber(db::Value(price->second.sell_price), 2));
  }
  // An outgoing source item is the item this row returns: its open quantity counts the row.
  line.remittance_item = l.fiot_key;
  ItemRow row = item_row(line);
  set_taxes(row, t, l, *i);
  set_rate(row, kISS, i->ISS_Aliquota().to_double());
  set_text(row, kSTA, i->Situacao_Tributaria_A());
  set_text(row, kCSOSN, vb::Trim(i->CSOSN()));
  set_text(row, kCSTIPI, i->CST_IPI());
  set_text(row, kCENQIPI, i->CENQ_IPI());
  set_text(row, kCSTPIS, i->CST_PIS());
  set_text(row, kCSTCOFINS, i->CST_COFINS());
  // These cells are written as explicit zeros, so they hold a number and a caption instead of
  // being empty.
  for (int c : {kIIBC, kIIDA, kIIIOF, kIIValor, kIIAduaneiro, kISSQNFonte, kPISFonte, kCOFINSFonte,
                kCSLLFonte, kICMSDeson, kIBSCBSvBC, kIBSCBSvUF, kIBSCBSvMun, kIBSCBSvCBS})
    set_money(row, c, Money());
  for (int c : {kPISFontePerc, kCOFINSFontePerc, kCSLLFontePerc}) set_cell(row, c, 0.0, "0%");
  for (int c : {kIBSCBSpUF, kIBSCBSpMun, kIBSCBSpCBS}) set_rate(row, c, 0);
  if (t.order_references) {
    set_text(row, kDocAtendido, l.order_ref);
    set_text(row, kItemPed, l.order_item);
  }
  if (!l.rqd_key.empty()) set_text(row, kRqdKey, l.rqd_key);
  // A line without a source item in a note gets no reference. Otherwise the reference carries the
  // quantity taken, which may be less than the source's.
  if (!l.fiit_key.empty() || !l.fiot_key.empty())
    row.objects.references = std::make_shared<std::vector<Cls_Referencia>>(
        std::vector<Cls_Referencia>{{l.fiit_key, l.fiot_key, l.quantity}});
  return row;
}

}  // namespace

void frmManual_Document::take_over_references(bool order_references) {
  // The movement type, recipient and branch are read from the header below, so it must be valid
  // before the dialog opens.
  if (!HeaderValidation()) return;
  ManualDocumentDialogs& dialogs = manual_document_dialogs();
  if (!dialogs.reference) return exclaim(kDialogNotAvailable);
  TakeOver t;
  t.moty = moviment_type_key();
  t.recipient = recipient_key();
  // For a supplier the flag is false without a look-up; an unknown customer counts as an empty
  // Party.
  t.final_consumer =
      !optFornecedor.Value() && customer(t.recipient).value_or(Party{}).final_consumer;
  const std::optional<MovementType> before = movement_type(t.moty);
  t.moves_stock = before && before->movi_esto;
  const std::optional<ReferenceResult> result =
      dialogs.reference(*this, optRecalcular_Itens_NAO.Value());
  // A cancelled dialog ends here, before the item list or the selected tab has changed.
  if (!result) return;
  TabNota.SetTab(2);
  const std::optional<MovementType> m = movement_type(t.moty);
  t.devolution = m && (m->devo || m->devo_compra);
  // The recalculation choice and the delivery place are read after the dialog has closed, so their
  // state at that moment is what counts.
  t.recalculate = optRecalcular_Itens_SIM.Value();
  t.order_references = order_references;
  t.branch = branch_code();
  t.state = cboDeli_Stat.Text();
  t.country = vb::Trim(txtDeli_Country.Text());
  t.pis_on_net = Marn_Generic::GetSetting("ERP_NOT_ICMS_BASE_PIS_COFINS") == "1";
  // The products and CFOPs are gathered into sets first, so one call fetches each distinct one,
  // whatever the number of lines.
  std::set<std::string> products, classifications;
  for (const ReferencedLine& l : result->lines) {
    products.insert(l.product);
    if (!l.cfop.empty()) classifications.insert(l.cfop);
  }
  t.prices = reference::product_prices(products);
  if (t.devolution) t.return_cfops = reference::return_cfops(classifications);
  for (const ReferencedLine& l : result->lines) {
    // Lines with no quantity taken produce no row.
    if (l.quantity <= 0) continue;
    add_item_row(taken_over_row(t, l));
    // A report's row changes through its report, not through the item dialog.
    if (!l.rqd_key.empty()) cmdAlter_Item.SetEnabled(false);
  }
  // Lines that come from reports move the document to the quarantine warehouse, if one is
  // configured and listed. Only the combo's key is trimmed and upper-cased here, so the configured
  // key must already be in that form; without a match the selection stays.
  if (!result->rqd_keys.empty()) {
    const std::string quarantine = reference::quarantine_warehouse();
    if (!quarantine.empty())
      for (int i = 0; i < cboAlmoxarifado.ListCount(); ++i)
        if (vb::UCase(vb::Trim(ui::key_of(cboAlmoxarifado, i))) == quarantine) {
          cboAlmoxarifado.SetListIndex(i);
          break;
        }
  }
  // Formatting and totals run once, after the last row is in.
  Formata_Itens();
  CalculaTotais(true);
}

namespace manual {

// Builds a row through the same path as a take-over, always with the model's taxes. The devolution
// flag stays off, so the CFOP is the model's, and pis_on_net is not needed because set_taxes()
// returns before using it.
ItemRow model_row(const ModelRowHeader& h, const ReferencedLine& l, const std::string& ncm,
                  double sell_price, std::vector<Cls_Referencia> references) {
  TakeOver t;
  t.moty = h.moty;
  t.recipient = h.recipient;
  t.branch = h.branch;
  t.state = h.state;
  t.country = h.country;
  t.final_consumer = h.final_consumer;
  t.moves_stock = h.moves_stock;
  t.recalculate = true;
  t.order_references = false;
  // The key is upper-cased to match the search in taken_over_row(), which would otherwise miss the
  // NCM and price.
  t.prices[vb::UCase(l.product)] = {ncm, sell_price};
  ItemRow row = taken_over_row(t, l);
  // taken_over_row() set the whole quantity as pending, and this row has none pending. The
  // caller's references likewise replace whatever was derived from the line.
  set_cell(row, kPendingReturn, 0.0, "0");
  row.objects.references = std::make_shared<std::vector<Cls_Referencia>>(std::move(references));
  return row;
}

}  // namespace manual

}  // namespace invoicing
