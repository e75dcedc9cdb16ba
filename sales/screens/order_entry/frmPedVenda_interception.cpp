// The installation's order-flow procedure around saving: the document shown is staged (header
// and every line) under a new run tag, the procedure named by the point's setting is called
// with the tag, and its events become warnings shown or pending entries of the save.
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/interception_store.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "security/rights/Cls_Security.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

// Lets a procedure named in the settings look at a document around its save, or at a single line
// before it is added. Both entry points take the same steps: a new tag, the session's staging
// cleared, header and lines staged, then the procedure called and its events read back by that
// tag. The order matters, as the procedure is given nothing but the tag. An empty setting turns
// the point off, and an exception is shown to the user and returned as false.
const char* point_setting(long type, bool before_save) {
  if (type == 1)
    return before_save ? "ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_BUDGET"
                       : "ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_BUDGET_DEPOIS";
  return before_save ? "ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER"
                     : "ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_DEPOIS";
}

}  // namespace

// The document's header as the interception sees it; the stored number only when asked.
std::vector<oe::StagedColumn> frmPedVenda::staged_header(const std::string& tag, bool with_number) {
  const std::string h = lTipoDocumento == 1 ? "iflx_sebu" : "iflx_vivi";
  // The run columns must stay first: Interceptar_Fluxo_Item copies positions 0 and 1 of this list
  // into its line.
  std::vector<oe::StagedColumn> header = oe::run_columns(tag, Session().SessionId);
  const std::string key = CurrentKey();
  // A document not yet saved has no key, so both the key and the number are left out.
  if (!key.empty()) {
    header.push_back({h + "_pkey", db::Value(key)});
    if (with_number) header.push_back({h + "_id", db::Value(oe::stored_id(lTipoDocumento, key))});
  }
  header.push_back({h + "_site", db::Value(site_code())});
  header.push_back({h + "_regi_date", db::Value(dtpEmissao.Date())});
  header.push_back({h + "_moty_fkey", db::Value(movement_key())});
  header.push_back({h + "_cust_fkey", db::Value(customer_key())});
  header.push_back({h + "_valu", db::Value(read_number(panTotal_Pedido.Caption()))});
  header.push_back({h + "_sell_fkey", db::Value(seller_key(perSeller_1))});
  // Optional lookups are staged only when their description is filled, so a code that was not
  // resolved is never sent as a key.
  if (!perSeller_2.Description().empty())
    header.push_back({h + "_sell2_fkey", db::Value(seller_key(perSeller_2))});
  if (!perCarrier.Description().empty())
    header.push_back({h + "_carr_fkey", db::Value(Session().CompanyCode + perCarrier.Code())});
  header.push_back({h + "_carr_paid", db::Value(freight_payer())});
  header.push_back({h + "_seri", db::Value(vb::Left(cboSerie.Text(), 1))});
  if (!perInstallmenting.Description().empty())
    header.push_back(
        {h + "_tall_fkey", db::Value(Session().CompanyCode + perInstallmenting.Code())});
  // Index 0 counts as no choice here and for the channel. The key is cut from the last ten
  // characters of the entry's text.
  if (cboTipoPedido.ListIndex() > 0)
    header.push_back({h + "_sopo_fkey", db::Value(vb::Trim(vb::Right(cboTipoPedido.Text(), 10)))});
  header.push_back({h + "_desp_acce", db::Value(read_number(txtDespAcess.Text()))});
  header.push_back({h + "_disc_valo", db::Value(read_number(txtValor_Desconto.Text()))});
  header.push_back({h + "_carr_valo", db::Value(read_number(txtFrete.Text()))});
  if (cboCanal.ListIndex() > 0)
    header.push_back({h + "_cana_fkey", db::Value(vb::Left(cboCanal.Text(), 3))});
  // Unlike the two lists above, the first currency is a real choice, so index 0 is staged too.
  if (cboMonetary.ListIndex() >= 0)
    header.push_back({h + "_mone_fkey", db::Value(vb::Left(cboMonetary.Text(), 3))});
  return header;
}

// Every line of the grid, in the order shown, staged under the tag.
void frmPedVenda::stage_lines(const std::string& tag) {
  const bool budget = lTipoDocumento == 1;
  const std::string i = budget ? "iflx_sebi" : "iflx_seli";
  const std::string key = CurrentKey();
  const std::vector<ui::ReportRecord*> lines = item_rows_in_order();
  for (size_t n = 0; n < lines.size(); ++n) {
    const ui::ReportRecord& r = *lines[n];
    std::vector<oe::StagedColumn> item = oe::run_columns(tag, Session().SessionId);
    // Only lines already stored carry a key; for a new line the column is omitted.
    const std::string line_key = text(r, item_col::ItemKey);
    if (!line_key.empty()) item.push_back({i + "_pkey", db::Value(line_key)});
    if (!key.empty()) item.push_back({i + "_vivi_fkey", db::Value(key)});
    item.push_back({i + "_prod_fkey", db::Value(vb::Trim(text(r, item_col::ProdKey)))});
    // Positions count from 1 in the order shown, so the third row is staged as 3 whatever its
    // place among the records.
    item.push_back({i + "_orde", db::Value(static_cast<int>(n) + 1)});
    item.push_back({i + "_qty", db::Value(number(r, item_col::Qtde))});
    item.push_back({i + "_orig_pric", db::Value(number(r, item_col::PrecoLista))});
    item.push_back({i + "_unit_pric", db::Value(number(r, item_col::Unitario))});
    item.push_back({i + "_perc_ipi", db::Value(number(r, item_col::IPI))});
    item.push_back({i + "_prod_sell_price", db::Value(number(r, item_col::PrecoLista))});
    const vb::Variant& delivery = value(r, item_col::Entrega);
    // A budget states delivery as a number of days, an order as a date. An order line without a
    // valid date gets neither date column.
    if (budget) {
      item.push_back({i + "_deli_days", db::Value(static_cast<int>(number(r, item_col::Entrega)))});
    } else if (vb::IsDate(delivery)) {
      item.push_back({i + "_deli_date", db::Value(vb::CDate(delivery))});
      item.push_back({i + "_entrega_fabrica", db::Value(vb::CDate(delivery))});
    }
    item.push_back({i + "_cust_invo", db::Value(text(r, item_col::PedCliente))});
    item.push_back({i + "_pric_list", db::Value(text(r, item_col::ListaPreco))});
    item.push_back({i + "_fator_liquidez", db::Value(0.0)});
    item.push_back({i + "_preco_moeda_estrangeira", db::Value(number(r, item_col::PrecoMoeda))});
    item.push_back({i + "_cotacao_moeda", db::Value(number(r, item_col::Cotacao))});
    item.push_back({i + "_almx_fkey", db::Value(text(r, item_col::AlmxKey))});
    item.push_back({i + "_num_item_pc", db::Value(text(r, item_col::ItemPC))});
    // The twenty spare values sit in consecutive grid columns starting at Joke01. An empty or null
    // cell is staged as 0.
    for (int s = 0; s < 20; ++s) {
      const vb::Variant& spare = value(r, item_col::Joke01 + s);
      item.push_back({oe::spare_column(i, s),
                      db::Value(spare.is_empty() || spare.is_null() ? 0.0 : spare.to_double())});
    }
    oe::stage_item(lTipoDocumento, item);
  }
}

// Calls the procedure and hands its events on: warnings shown, the others pending.
void frmPedVenda::run_interception(const std::string& procedure, const std::string& tag,
                                   Cls_Security& security) {
  oe::call_interception(procedure, tag);
  for (const oe::FlowEvent& e : oe::flow_events(tag)) {
    // Type "0" is only shown and holds nothing back. Type "1" becomes a pending entry of level 1,
    // and every other type one of level 2.
    if (e.tipo == "0")
      ui::MsgBox(e.descricao, ui::vbOKOnly | ui::vbExclamation, kTitle);
    else
      security.AddPendencia(e.descricao, e.tipo == "1" ? 1 : 2, e.diretiva);
  }
}

// True means the point is off, does not apply to this document type, or ran to its end; false
// means an exception stopped it. Refusals by the procedure do not show in the result: they are
// left as pending entries in the caller's security object.
bool frmPedVenda::Interceptar_Fluxo_Documento(Cls_Security& security, bool before_save) {
  if (lTipoDocumento != 1 && lTipoDocumento != 2) return true;
  const std::string procedure =
      Marn_Generic::GetSetting(point_setting(lTipoDocumento, before_save));
  if (procedure.empty()) return true;
  const std::string i = lTipoDocumento == 1 ? "iflx_sebi" : "iflx_seli";
  try {
    const std::string tag = oe::new_run_tag();
    // Clearing goes by session, not by tag, so rows from this session's earlier runs are removed
    // before the new ones are staged.
    oe::clear_staging(lTipoDocumento, Session().SessionId);
    const std::vector<oe::StagedColumn> header = staged_header(tag, true);
    // Header and lines are staged before the call, since the procedure can only work on what is
    // already there.
    oe::stage_header(lTipoDocumento, header);
    stage_lines(tag);
    run_interception(procedure, tag, security);
  } catch (const std::exception& e) {
    interception_failed(procedure, e);
    return false;
  }
  return true;
}

// Reports the failure with the procedure's name and the error text; both callers then return
// false.
void frmPedVenda::interception_failed(const std::string& procedure, const std::exception& e) {
  ui::MsgBox("Não foi possível executar o procedimento de interceptação de fluxo " + procedure +
                 "\r\n\r\n" + e.what(),
             ui::vbOKOnly | ui::vbCritical, kTitle);
}

// The line about to be added, offered to the installation's procedure: it may warn, refuse the
// line or change its prices, which are taken back into the entry fields.
bool frmPedVenda::Interceptar_Fluxo_Item() {
  // Works like the document version, but stages the entry fields as one line and settles the
  // pending entries at once, with its own security object. False means the line was refused or the
  // run failed.
  if (lTipoDocumento != 1 && lTipoDocumento != 2) return true;
  const bool budget = lTipoDocumento == 1;
  const std::string procedure =
      Marn_Generic::GetSetting(budget ? "ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_BUDGET_ITEN"
                                      : "ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_ITEN");
  if (procedure.empty()) return true;
  const std::string i = budget ? "iflx_sebi" : "iflx_seli";
  try {
    const std::string tag = oe::new_run_tag();
    oe::clear_staging(lTipoDocumento, Session().SessionId);
    std::vector<oe::StagedColumn> header = staged_header(tag, false);
    // The line must carry the same tag and session as its header, so it takes over the header's
    // first two columns.
    std::vector<oe::StagedColumn> item = {header[0], header[1]};
    oe::stage_header(lTipoDocumento, header);
    if (!CurrentKey().empty()) item.push_back({i + "_vivi_fkey", db::Value(CurrentKey())});
    item.push_back({i + "_prod_fkey", db::Value(oe::product_key_of_code(perProduto.Code()))});
    // The line is not in the grid yet, so it takes the next position: with three rows present it
    // is staged as 4.
    item.push_back({i + "_orde", db::Value(rptItens.Records().Count() + 1)});
    item.push_back({i + "_qty", db::Value(read_number(txtQty.Text()))});
    item.push_back({i + "_orig_pric", db::Value(read_number(panProd_Price.Caption()))});
    item.push_back({i + "_unit_pric", db::Value(read_number(txtProd_SellPrice.Text()))});
    item.push_back({i + "_perc_ipi", db::Value(0)});
    item.push_back({i + "_prod_sell_price", db::Value(read_number(panProd_Price.Caption()))});
    item.push_back({i + "_pric_list", db::Value(std::string("0"))});
    // With no warehouse selected the index is negative, and an empty key is staged instead of
    // asking the list for an entry.
    const int w = cboAlmoxarifado.ListIndex();
    item.push_back(
        {i + "_almx_fkey", db::Value(w < 0 ? std::string() : cboAlmoxarifado.ItemKey(w))});
    for (int n = 0; n < 20; ++n)
      item.push_back({oe::spare_column(i, n), db::Value(dJoke_Numeric[n])});
    oe::stage_item(lTipoDocumento, item);
    Cls_Security security;
    run_interception(procedure, tag, security);
    // Returning here skips the prices below, so a refused line leaves the entry fields as the user
    // typed them.
    if (security.CountPendencias() > 0) {
      std::string event;
      if (!security.VerifyPendencias("", "", "", event, false, "")) return false;
    }
    // The prices are read back from the staged line by its tag, so whatever the procedure wrote
    // there takes effect: the first goes to the list price panel, the second to the selling price.
    if (const auto prices = oe::staged_item_prices(lTipoDocumento, tag)) {
      // This format does not cut to two decimals, so a price such as 12.3456 comes back whole.
      panProd_Price.SetCaption(vb::Format(prices->first, "General Number"));
      txtProd_SellPrice.SetText(vb::Format(prices->second, "General Number"));
      // The handler is called directly so that what normally follows leaving the price field also
      // happens for a price set by the procedure.
      txtProd_SellPrice_LostFocus();
    }
  } catch (const std::exception& e) {
    interception_failed(procedure, e);
    return false;
  }
  return true;
}

}  // namespace sales
