/*
 * Edits the references that tie one outgoing item to the source items whose quantity it takes.
 * VoqLoad sets the item's key, product and quantity and fills the grid, so it has to run before
 * the buttons are of use. A search keeps the key of the inbound item it found and shows what is
 * pending; adding reads that state back, checks it and hands it to add_reference. Adding, FIFO
 * filling and removal each reload through VoqLoad.
 */
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item_Referencia.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "invoicing/screens/subforms/subform_grid.h"
#include "invoicing/screens/subforms/subform_selection.h"
#include "invoicing/subforms/subform_messages.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace subforms;

namespace {

// Zero-based positions in rptReferencia. They have to match the order of the AddItem calls in
// fill_grid, where the quantity is the fifth item added and the key the sixth.
constexpr int kQtyColumn = 4;
constexpr int kKeyColumn = 5;
constexpr int kPartyCodeWidth = 6;

std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }

// A shown amount read back as the screens do: through SqlNumber with 2 decimals.
vb::Currency read_back(const db::Value& shown) {
  // Input that does not parse becomes zero, which cmdAdicionar_Click then refuses, either as a
  // missing quantity or as an exceeded pending amount.
  return vb::Currency::parse(Marn_Generic::SqlNumber(shown, 2)).value_or(vb::Currency());
}

void warn_box(const char* text) { warn(text); }

}  // namespace

frm_ConsultaNotaFiscal_Item_Referencia::frm_ConsultaNotaFiscal_Item_Referencia()
    : ui::Form("frm_ConsultaNotaFiscal_Item_Referencia") {
  SetCaption("Remessas x Retornos x Itens Referenciados");
  tabNF.SetTabCaption(0, "Nota Fiscal Própria");
  tabNF.SetTabCaption(1, "Nota Fiscal de Terceiros");
  perDist.SetCodeWidth(kPartyCodeWidth);
  perDist.SetZeroFill(true);
  optFornecedor.SetValue(true);
  // Own documents are only shown and removed here: their search is not offered.
  cboSerie.SetEnabled(false);
  txtSaida_Docu_Numb.SetEnabled(false);
  cmdBuscar_Nossa.SetEnabled(false);
  tabNF.SetTab(1);

  ui::Placement own(tabNF, 0);
  own.row()
      .field("Série Interna:", cboSerie)
      .field("Nº Nota Fiscal:", txtSaida_Docu_Numb)
      .field(cmdBuscar_Nossa);
  ui::Placement others(tabNF, 1);
  others.row().field(lblEmitente).field(optFornecedor).field(optCliente).field(perDist);
  others.row().field("Série:", txtType).field("Nº:", txtCode).field(cmdBuscar_Terceiros);
  ui::Placement source(fraItem);
  source.row()
      .field("Quantidade:", panQtde)
      .field("Pendente:", panQtde_Pendente)
      .field("Referenciar:", txtQtde);
  ui::Placement form(*this);
  form.row().field("Item:", panProduto).field("Quantidade:", panQtde_Origem);
  form.wide(tabNF);
  form.row()
      .field("Destinatário:", panCust_Desc)
      .field("Emissão:", panEmissao)
      .field("Total da Nota:", panTotal);
  form.wide(fraItem);
  form.buttons({cmdAdicionar, cmdRemover, cmdFifo});
  form.wide(rptReferencia);
  form.buttons({cmdFechar});

  set_columns(rptReferencia, {{"Origem", 15, ui::vbCenter},
                              {"Documento", 15, ui::vbCenter},
                              {"Emissão", 15, ui::vbCenter},
                              {"Emitente/Destinatário", 40, ui::vbLeftJustify},
                              {"Quantidade", 15, ui::vbRightJustify}});
  // The record key travels in an invisible column, so that cmdRemover_Click can take it from the
  // selected row.
  rptReferencia.Columns().Add(kKeyColumn, "fddp_pkey", 0).SetVisible(false);
  rptReferencia.SetAllowEdit(false);

  perDist.Search = [this](std::string& key, bool& found, int mode) {
    perDist_Search(key, found, mode);
  };
  // A found source belongs to the criteria it was searched with. Changing the party, tab, number
  // or series clears it, and a new search is needed before adding.
  perDist.Change = [this] { Limpar_Origem(); };
  tabNF.TabClick = [this](int) { Limpar_Origem(); };
  txtCode.Change = [this] { Limpar_Origem(); };
  txtType.Change = [this] { Limpar_Origem(); };
  txtCode.LostFocus = [this] { txtCode_LostFocus(); };
  cmdBuscar_Terceiros.Click = [this] { cmdBuscar_Terceiros_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdFifo.Click = [this] { cmdFifo_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdFechar.SetCancel(true);
}

void frm_ConsultaNotaFiscal_Item_Referencia::Form_Load() {
  Voq_Proc::CenterForm(*this);
  set_watermark(rptReferencia);
}

// The handlers reload with VoqLoad(sFiot_Pkey), so the parameter may refer to the member itself.
// Self-assignment leaves the string intact, but clearing the member before this copy would lose
// the key.
void frm_ConsultaNotaFiscal_Item_Referencia::VoqLoad(const std::string& fiot_pkey) {
  sFiot_Pkey = fiot_pkey;
  // Without an item the product is empty and the quantity zero, so the item check in
  // cmdAdicionar_Click refuses every positive quantity.
  const std::optional<ReferencedItem> item = referenced_item(fiot_pkey);
  sProd_Pkey = item ? item->product : "";
  dQtde_Item = item ? item->qty : vb::Currency();
  panProduto.SetCaption(item ? item->heading : "");
  panQtde_Origem.SetCaption(standard(dQtde_Item));
  fill_grid();
}

void frm_ConsultaNotaFiscal_Item_Referencia::fill_grid() {
  rptReferencia.Records().DeleteAll();
  for (const Reference& r : references_of(sFiot_Pkey)) {
    ui::ReportRecord& rec = rptReferencia.Records().Add();
    rec.AddItem(r.origin);
    rec.AddItem(r.document);
    if (r.date)
      rec.AddItem(*r.date).SetCaption(vb::Format(db::Value(*r.date), "dd/mm/yyyy"));
    else
      rec.AddItem(db::Value::null()).SetCaption("");
    rec.AddItem(r.party);
    rec.AddItem(r.qty).SetCaption(standard(r.qty));
    rec.AddItem(r.key);
  }
  Cls_CodeJock totals;
  totals.AddSubtotal(kQtyColumn, "Standard");
  totals.DoSubtotal(rptReferencia);
  rptReferencia.Populate();
}

void frm_ConsultaNotaFiscal_Item_Referencia::Limpar_Origem() {
  sOrigem_Fiit_Pkey.clear();
  sOrigem_Fiot_Pkey.clear();
  for (ui::Panel* p : {&panCust_Desc, &panEmissao, &panTotal, &panQtde, &panQtde_Pendente})
    p->SetCaption("");
  txtQtde.SetValue(0);
}

// Serves both party kinds by switching table and field names. A cancelled picker leaves code,
// description and key alone. A typed code is resolved for customers in every mode but the
// picker's, for suppliers only in kLookupCode. What found reports depends solely on the
// description being non-empty.
void frm_ConsultaNotaFiscal_Item_Referencia::perDist_Search(std::string& key, bool& found,
                                                            int mode) {
  const bool customer = optCliente.Value();
  if (customer || optFornecedor.Value()) {
    const char* table = customer ? "customer" : "distributor";
    const char* key_field = customer ? "cust_pkey" : "dist_pkey";
    const char* code_field = customer ? "cust_code" : "dist_code";
    const char* desc_field = customer ? "cust_desc" : "dist_alia";
    if (mode == ui::kLookupSearch) {
      Cls_Search search;
      std::string chosen;
      if (customer) {
        search.Customer.ShowSearch(false);
        chosen = search.Customer.CustomerKey();
      } else {
        search.Distributor.ShowSearch();
        chosen = search.Distributor.DistributorKey();
      }
      if (!chosen.empty()) {
        perDist.SetCode(
            Marn_Generic::LookupValue(code_field, table, key_field, chosen).text_or_empty());
        perDist.SetDescription(
            Marn_Generic::LookupValue(desc_field, table, key_field, chosen).text_or_empty());
        key = chosen;
      }
    } else if (customer || mode == ui::kLookupCode) {
      // The key is the company code followed by the padded code, so 42 is looked up as the company
      // code plus 000042. The key is handed back even when no description turns up.
      perDist.SetCode(Voq_Proc::ZeroFill(perDist.Code(), kPartyCodeWidth));
      const std::string typed_key = Session().CompanyCode + perDist.Code();
      perDist.SetDescription(
          Marn_Generic::LookupValue(desc_field, table, key_field, typed_key).text_or_empty());
      key = typed_key;
    }
  }
  found = !perDist.Description().empty();
  Limpar_Origem();
}

void frm_ConsultaNotaFiscal_Item_Referencia::txtCode_LostFocus() {
  // Pads the number to ten places, so 123 becomes 0000000123.
  txtCode.SetText(Voq_Proc::ZeroFill(txtCode.Text(), 10));
}

void frm_ConsultaNotaFiscal_Item_Referencia::cmdBuscar_Terceiros_Click() {
  const std::string number = txtCode.Text();
  if (vb::Trim(number).empty() || !Voq_Proc::IsNumber(db::Value(number))) {
    warn_box(kInvalidNumber);
    return;
  }
  std::optional<InboundSource> found;
  {
    Marn_Generic::BusyWork busy("");
    InboundSearch search{sProd_Pkey, number, txtType.Text(), "", optCliente.Value()};
    // The party narrows the search only if it has a description; otherwise the party key stays
    // empty.
    if (!perDist.Description().empty()) search.party_key = Session().CompanyCode + perDist.Code();
    found = find_inbound(search);
  }
  if (!found) {
    warn_box(kSourceNotFound);
    return;
  }
  sOrigem_Fiit_Pkey = found->fiit_pkey;
  sOrigem_Fiot_Pkey.clear();
  panCust_Desc.SetCaption(optCliente.Value() ? found->customer : found->supplier);
  panEmissao.SetCaption(found->date ? vb::Format(db::Value(*found->date), "dd/mm/yyyy") : "");
  panTotal.SetCaption(vb::Format(db::Value(found->total), "Currency"));
  panQtde.SetCaption(standard(found->qty));
  // With 100 on the inbound item and 30 already referenced, 70 is pending and offered as the
  // quantity. That may exceed the outgoing item's quantity, which is checked only on adding.
  const vb::Currency pending = found->qty - found->referenced;
  panQtde_Pendente.SetCaption(standard(pending));
  txtQtde.SetValue(pending.to_double());
}

void frm_ConsultaNotaFiscal_Item_Referencia::cmdAdicionar_Click() {
  // The typed and the displayed figure both pass through read_back, so they are compared at the
  // same two decimals. With 70 pending and an item of 50, entering 70 passes the pending check but
  // fails the item check; 50 passes both.
  const vb::Currency qty = read_back(db::Value(txtQtde.Value()));
  if (sOrigem_Fiit_Pkey.empty() && sOrigem_Fiot_Pkey.empty()) return warn_box(kNoSource);
  if (qty <= vb::Currency()) return warn_box(kNoQuantity);
  if (read_back(db::Value(panQtde_Pendente.Caption())) < qty) return warn_box(kOverSourcePending);
  if (qty > dQtde_Item) return warn_box(kOverItemQuantity);
  bool written = false;
  {
    Marn_Generic::BusyWork busy("Aguarde...");
    written = add_reference(sFiot_Pkey, sOrigem_Fiit_Pkey, sOrigem_Fiot_Pkey, qty);
  }
  // Another workstation took part of the pending quantity since the document was found.
  if (!written) return warn_box(kOverSourcePending);
  // The source is cleared after the reload because its displayed pending quantity is now out of
  // date; another reference needs a new search.
  VoqLoad(sFiot_Pkey);
  Limpar_Origem();
}

void frm_ConsultaNotaFiscal_Item_Referencia::cmdFifo_Click() {
  // Works from the item alone, whatever document the search fields show; the reload then displays
  // the references as they now stand.
  fifo_fill(sFiot_Pkey, sProd_Pkey, dQtde_Item);
  VoqLoad(sFiot_Pkey);
}

void frm_ConsultaNotaFiscal_Item_Referencia::cmdRemover_Click() {
  const std::string key = selected_key(rptReferencia, kKeyColumn);
  // An empty key means there is no row to remove, and the order of the tests keeps the
  // confirmation from appearing in that case.
  if (key.empty() || !confirm("Confirme remoção da referência?")) return;
  remove_reference(key);
  VoqLoad(sFiot_Pkey);
}

void frm_ConsultaNotaFiscal_Item_Referencia::cmdFechar_Click() { Unload(); }

}  // namespace invoicing
