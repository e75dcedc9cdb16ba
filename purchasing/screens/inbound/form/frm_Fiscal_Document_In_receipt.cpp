// Receiving purchase orders into the inbound document, through the choice dialog or the
// connector program, and the installments dialog the receipt and the installments command open.
#include <algorithm>

#include "core/data/marn_generic_sql.h"
#include "core/interop/Cls_Interop.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form_store/order_receipt_store.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Request.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_ToPay.h"

namespace purchasing::inbound {

// One order item to receive, as both ways of choosing give it.
struct OrderReceiptLine {
  form_store::OrderItemRow item;
  // Quantity received now, which may be less than the qtde_pedida held in item; the total, the
  // weight and the link to the order are all worked out from it.
  double quantity = 0;
  std::string cfop;
  std::string moty_pkey;
  // Percentage points by which the product's ICMS rate exceeds the order's. Only the dialog path
  // sets it; items from the connector keep 0.
  double rate_difference = 0;
};

namespace {

// A number as the receipt takes it: through SqlNumber with two decimals.
double two_decimals(double value) {
  return vb::Val(Marn_Generic::SqlNumber(vb::Variant(value), 2));
}
// Grid cells arrive as text; this overload sends them through the same conversion as stored
// numbers, so both import paths work on like values.
double two_decimals(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(vb::Variant(text), 2));
}
vb::Currency money(double value) { return vb::Currency::from_double(value); }

// Turns the store's cost shares into the account and percent pairs that installments_from_order
// takes, keeping their order.
std::vector<std::pair<std::string, double>> shares_of(
    const std::vector<form_store::CostShare>& shares) {
  std::vector<std::pair<std::string, double>> out;
  for (const form_store::CostShare& s : shares) out.emplace_back(s.account, s.percent);
  return out;
}

}  // namespace

// More than a lookup: it also runs Verifica_Devolucao_Venda on each call. Both imports therefore
// call it once per receipt and reuse the CFOP for every line, instead of calling it per item.
std::string frm_Fiscal_Document_In::Retorna_CFOP_Emitente(const std::string& moty_pkey) {
  const std::string cfop = form_store::issuer_cfop(optFornecedor.Value(), issuer_key(), moty_pkey);
  Verifica_Devolucao_Venda();
  return cfop;
}

void frm_Fiscal_Document_In::cmdPedido_Click() {
  if (optCliente.Value()) {
    message(
        "A opção de recebimento de pedido só está disponível para emitentes do tipo "
        "FORNECEDOR, e não CLIENTE.",
        ui::vbExclamation);
    return;
  }
  // Only the exact value "1" chooses the connector; any other value, an empty one included, opens
  // the choice dialog.
  if (Marn_Generic::GetSetting("TEMP_ZIROK_RECEBER_PC") == "1")
    Importa_Pedido_Compra_Conector();
  else
    Importa_Pedido_Compra();
}

// With no items the first test already gives true, so the question is skipped. Otherwise only an
// explicit Yes lets the import go on.
bool frm_Fiscal_Document_In::confirm_replacing_items() {
  return item_count() == 0 ||
         message(
             "Já existem itens lançados na nota fiscal. Acionando esta opção, todos eles "
             "serão removidos e devolvidos para o estoque, caso já tenham sido recebidos. "
             "Deseja continuar?",
             ui::vbYesNo + ui::vbQuestion) == ui::vbYes;
}

// Walks from the last row to the first, so that taking a row out does not shift the indexes still
// to be visited: three rows are handled as 2, 1, 0.
void frm_Fiscal_Document_In::remove_all_items() {
  // A saved row whose receipt cannot be undone stays; the import adds after it.
  for (int row = item_count() - 1; row >= 0; --row) Desfaz_Recebimento_Item(row);
}

// Compares trimmed keys and stops at the first match. When no entry matches, both the selection
// and the enabled state stay as they were.
void frm_Fiscal_Document_In::take_order_warehouse(const std::string& almx_pkey) {
  for (int i = 0; i < cboAlmoxarifado.ListCount(); ++i) {
    if (vb::Trim(cboAlmoxarifado.ItemKey(i)) == vb::Trim(almx_pkey)) {
      cboAlmoxarifado.SetListIndex(i);
      // Locked so that the items go to the order's warehouse; Habilitar_Edicao(true) opens the box
      // again for the next document.
      cboAlmoxarifado.SetEnabled(false);
      return;
    }
  }
}

// Common end of both imports. Price, rates and weight come from the order item, while the CST
// codes, NCM and current cost are read from the product at this moment. The totals are left to the
// caller, which computes them once after the last line.
void frm_Fiscal_Document_In::add_received_item(const OrderReceiptLine& line) {
  const form_store::OrderItemRow& o = line.item;
  const form_store::ReceiptProduct product = form_store::receipt_product(o.prod_pkey);
  InboundItemValues item;
  item.codigo = o.codigo;
  item.descricao = o.descricao;
  item.qtde = line.quantity;
  // The link names the order, its item and the quantity taken from it, so the row can be traced
  // back to what it receives.
  item.pedidos.push_back({o.buyo_pkey, o.buoi_pkey, money(line.quantity)});
  item.recebido = 0;
  item.unitario = two_decimals(o.unitario);
  // Uses the received quantity, not the ordered one: 4 received at 12.50 give 50.00 even if the
  // order was for 10.
  item.total = money(item.qtde * item.unitario);
  item.cfop = line.cfop;
  item.peso_liquido_unitario = two_decimals(o.peso_unitario);
  item.cst_a = product.cst_a;
  item.cst_b = product.cst_b;
  item.ncm = product.ncm;
  item.icms_rate = two_decimals(o.icms_rate);
  item.icms_reduction = two_decimals(o.icms_reduction);
  item.ipi_rate = two_decimals(o.ipi_rate);
  // The rate is a percentage of the item total: 200.00 at 10 gives 200 * 10 / 100 = 20.00.
  item.valor_ipi = item.total * money(item.ipi_rate) / money(100);
  // The order item's ICMS-ST in proportion to the quantity received.
  const double ordered = two_decimals(o.qtde_pedida);
  // If 10 were ordered with 30.00 of ICMS-ST and 4 arrive, the row gets 30 / 10 * 4 = 12.00. An
  // ordered quantity of zero gives zero instead of a division by zero.
  item.icms_st =
      ordered == 0 ? vb::Currency() : money(two_decimals(o.icms_st) / ordered * item.qtde);
  item.acrescimo = line.rate_difference;
  item.atualiza_custo = true;
  item.custo_atual = money(two_decimals(product.custo));
  item.produto = o.prod_pkey;
  item.moviment_type = line.moty_pkey;
  // Only fills the ICMS position of the call and is not read afterwards; the row keeps cst_a and
  // cst_b from the product.
  std::string icms;
  Ajusta_CST(line.moty_pkey, o.prod_pkey, item.cst_pis, item.cst_cofins, icms, item.cst_ipi);
  InsertItemOptions options;
  options.pedido_compra = "SIM";
  options.peso_liquido_total = item.qtde * item.peso_liquido_unitario;
  options.dist_pkey = issuer_key();
  Insert_Item(item, options);
}

// Nothing in the document changes until the dialog reports Sucess, so cancelling leaves the
// existing items alone even after the user agreed to replace them.
void frm_Fiscal_Document_In::Importa_Pedido_Compra() {
  if (!confirm_replacing_items()) return;
  frm_Fiscal_Document_In_Request dialog;
  dialog.Load();
  dialog.VoqLoad_BuyOrders(issuer_key(), mvarCurrentKey);
  dialog.ShowModal();
  if (dialog.Sucess) {
    ui::BusyPointer busy;
    const std::string cfop = Retorna_CFOP_Emitente(dialog.Moty_Pkey);
    take_order_warehouse(dialog.Almx_Pkey);
    mvarAcpo_Pkey = dialog.Acpo_Pkey;
    // Read once before the loop because the whole dialog shares one movement type.
    const bool charges_difference =
        form_store::movement_type_charges_rate_difference(dialog.Moty_Pkey);
    // Has to come before the loop below, or the rows just received would be removed with the old
    // ones.
    remove_all_items();
    using R = frm_Fiscal_Document_In_Request;
    // Row 0 holds the grid's headings, so the data starts at 1.
    for (int r = 1; r < dialog.Grid.Rows(); ++r) {
      const double quantity = two_decimals(dialog.Grid.TextMatrix(r, R::kReceber));
      // A row counts only when it is marked and its quantity is above zero; a marked row with 0 is
      // skipped without a message.
      if (dialog.Grid.TextMatrix(r, R::kSel) != "x" || !(quantity > 0)) continue;
      OrderReceiptLine line;
      form_store::OrderItemRow& o = line.item;
      o.codigo = dialog.Grid.TextMatrix(r, R::kCodigo);
      o.descricao = dialog.Grid.TextMatrix(r, R::kProduto);
      o.unitario = two_decimals(dialog.Grid.TextMatrix(r, R::kUnitario));
      o.qtde_pedida = two_decimals(dialog.Grid.TextMatrix(r, R::kQtdePedida));
      o.peso_unitario = two_decimals(dialog.Grid.TextMatrix(r, R::kPesoUnit));
      o.icms_rate = two_decimals(dialog.Grid.TextMatrix(r, R::kIcms));
      o.icms_reduction = two_decimals(dialog.Grid.TextMatrix(r, R::kRedIcms));
      o.ipi_rate = two_decimals(dialog.Grid.TextMatrix(r, R::kIpi));
      o.icms_st = two_decimals(dialog.Grid.TextMatrix(r, R::kIcmsSt));
      o.prod_pkey = dialog.Grid.TextMatrix(r, R::kProdPkey);
      o.buoi_pkey = dialog.Grid.TextMatrix(r, R::kBuoiPkey);
      o.buyo_pkey = dialog.Grid.TextMatrix(r, R::kBuyoPkey);
      line.quantity = quantity;
      line.cfop = cfop;
      line.moty_pkey = dialog.Moty_Pkey;
      // A product rate of 18 against an order rate of 12 gives 6; when the order's rate is the
      // higher one, max keeps the difference at 0 rather than negative.
      if (charges_difference)
        line.rate_difference =
            std::max(0.0, form_store::receipt_product(o.prod_pkey).icms_rate - o.icms_rate);
      add_received_item(line);
    }
    // The order matters: installments_from_order reads the document total from txtFiin_Valu, so it
    // must follow Calcula_Total.
    Atualiza_Rateio();
    Calcula_Total();
    Formata_Itens();
    installments_from_order(dialog.Cafl_Fkey, shares_of(dialog.Centros_Custo), dialog.Tall_Fkey);
  }
  // Stands outside the Sucess test so that a cancelled dialog is unloaded too.
  if (dialog.loaded()) dialog.Unload();
}

// Asks the connector module for the items by message and hands its answer to
// Receber_Resposta_Conector. The document is still untouched when the call fails.
void frm_Fiscal_Document_In::Importa_Pedido_Compra_Conector() {
  if (!confirm_replacing_items()) return;
  Cls_Interop interop;
  std::string msg_id, error;
  const std::string supplier = issuer_key();
  if (!interop.Send_Message(Cls_Interop::kModuloConector, "FIIN_IMPORTAR_PEDIDO", msg_id, "",
                            supplier, error, "", true)) {
    // A failure without error text ends silently; the user sees a message only when there is
    // something to show.
    if (!vb::Trim(error).empty())
      message("Ocorreu um erro durante a chamada:\r\n\r\n" + vb::Trim(error), ui::vbExclamation);
    return;
  }
  Receber_Resposta_Conector(interop.Get_Simple_Response(msg_id));
}

// Checks the whole answer before touching the document: an empty answer, a quantity that is not a
// number or items that are not found all return with the present rows in place.
void frm_Fiscal_Document_In::Receber_Resposta_Conector(const std::string& answer) {
  if (vb::Trim(answer).empty()) {
    message(
        "Ocorreu um erro na chamada ao conector:\r\n\r\nConector foi acionado mas retornou "
        "resultado vazio",
        ui::vbExclamation);
    return;
  }
  // Pairs of order item key and quantity; an empty key ends the list.
  std::vector<std::string> keys, quantities;
  // An answer "A|5|B|3" becomes the pieces A, 5, B, 3, read two at a time as 5 of item A and 3 of
  // item B.
  const std::vector<std::string> pieces = vb::Split(answer, "|");
  for (std::size_t i = 0; i < pieces.size(); i += 2) {
    if (pieces[i].empty()) break;
    // A key at the very end with no piece after it gets an empty quantity, which then goes through
    // the same numeric test.
    const std::string typed = i + 1 < pieces.size() ? vb::Trim(pieces[i + 1]) : "";
    if (!vb::IsNumeric(vb::Variant(typed))) {
      message("Ocorreu um erro na chamada ao conector:\r\n\r\nA quantidade do item [" + pieces[i] +
                  "] não é um número.",
              ui::vbExclamation);
      // One bad quantity refuses the entire answer, so an order is not received in part.
      return;
    }
    // Both lists grow together: the quantity at a position belongs to the key at the same
    // position.
    keys.push_back(vb::Trim(pieces[i]));
    quantities.push_back(Marn_Generic::SqlNumber(vb::Variant(typed), 2));
  }
  const std::vector<form_store::OrderItemRow> rows = form_store::connector_items(keys, quantities);
  if (rows.empty()) {
    message(
        "Ocorreu um erro na chamada ao conector:\r\n\r\nNenhum item de pedido de compra "
        "retornado pelo conector foi localizado.",
        ui::vbExclamation);
    return;
  }
  ui::BusyPointer busy;
  // front() is valid here because an empty result has already returned.
  const form_store::OrderTerms terms = form_store::order_terms(rows.front().buyo_pkey);
  // The first row's order gives the CFOP of every item, the warehouse and the title position;
  // each item keeps its own order's movement type.
  const std::string cfop = Retorna_CFOP_Emitente(rows.front().moty_pkey);
  take_order_warehouse(terms.almx_pkey);
  mvarAcpo_Pkey = terms.acpo_pkey;
  remove_all_items();
  for (const form_store::OrderItemRow& row : rows) {
    OrderReceiptLine line;
    line.item = row;
    line.quantity = two_decimals(row.receber);
    line.cfop = cfop;
    line.moty_pkey = row.moty_pkey;
    add_received_item(line);
  }
  Atualiza_Rateio();
  Calcula_Total();
  Formata_Itens();
  // The cash flow, cost shares and payment term also come from the first row's order, even when
  // the items belong to several orders.
  installments_from_order(terms.cafl_pkey, shares_of(terms.centros_custo), terms.tall_pkey);
}

// The dialog is not shown: it is loaded, filled and confirmed from code. Total, issue date, cash
// flow and accounts are set before the term is chosen, so they are in place when its handlers run.
void frm_Fiscal_Document_In::installments_from_order(
    const std::string& cafl_pkey, const std::vector<std::pair<std::string, double>>& shares,
    const std::string& tall_pkey) {
  // A dialog of its own for each receipt: one whose term matched nothing is dropped, and the
  // user defines the installments with the installments command.
  frm_Fiscal_Document_In_ToPay dialog;
  dialog.set_target(this);
  dialog.Load();
  if (const auto issued = dtpData_Emissao.Value())
    dialog.DataEmissao = vb::DateTime::from_day_number(issued->day_number());
  dialog.SetTotal(vb::Currency::parse(Marn_Generic::SqlNumber(vb::Variant(txtFiin_Valu.Text()), 2))
                      .value_or(vb::Currency()));
  // The order's own cash flow wins; the form's is used only when the order has none.
  dialog.set_cash_flow(!cafl_pkey.empty() ? cafl_pkey : mvarFluxoCaixa_Fkey);
  dialog.select_position(mvarAcpo_Pkey);
  dialog.cboAccount.Clear();
  // Without shares the whole amount goes to the default account at 100 percent; if that setting is
  // blank too, no account is added.
  if (shares.empty()) {
    const std::string fallback = vb::Trim(Marn_Generic::GetSetting("ACCOUNT_DEFAULT_TOPA"));
    if (!fallback.empty()) dialog.add_account(fallback, 100);
  }
  for (const auto& [account_key, percent] : shares) dialog.add_account(account_key, percent);
  for (int i = 0; i < dialog.cboOption.ListCount(); ++i) {
    // Matches on the last six characters of the option's text and of the term key. The test for an
    // empty key keeps an order without a term from matching an option.
    if (vb::Right(dialog.cboOption.List(i), 6) == vb::Right(tall_pkey, 6) && !tall_pkey.empty()) {
      dialog.cboOption.SetListIndex(i);
      dialog.cboOption_Click();
      // Confirms as if the user had pressed OK, and the break then stops at the first matching
      // term so it happens only once.
      dialog.cmdOk_Click();
      break;
    }
  }
  if (dialog.loaded()) dialog.Unload();
}

// Opens the installments dialog on what the form already holds. The existing installments are
// copied in first, then the total, the classification and the accounts, and only then is it shown.
void frm_Fiscal_Document_In::Definir_Duplicatas() {
  const vb::Currency total =
      vb::Currency::parse(Marn_Generic::SqlNumber(vb::Variant(txtFiin_Valu.Text()), 2))
          .value_or(vb::Currency());
  // Zero, negative and unreadable totals all stop here, the last because a failed parse counts as
  // zero.
  if (!(total > vb::Currency())) {
    message("Preencha corretamente o Total da Nota antes de definir as duplicatas!",
            ui::vbExclamation);
    return;
  }
  frm_Fiscal_Document_In_ToPay dialog;
  dialog.set_target(this);
  dialog.Load();
  dialog.txtSequ.SetText(std::to_string(lvwDuplicatas.ItemCount()));
  dialog.mvarSaved = false;
  // Leaves just the heading row; the loop then adds one row per installment, so list entry i lands
  // in grid row i.
  dialog.cefDuplicatas.SetRows(1);
  for (int i = 1; i <= lvwDuplicatas.ItemCount(); ++i) {
    ui::ListItem& entry = lvwDuplicatas.Item(i);
    dialog.cefDuplicatas.SetRows(i + 1);
    // The title number joins document and installment: code 0000000123 and entry 1 give
    // 0000000123/1.
    dialog.cefDuplicatas.SetTextMatrix(i, 0, txtCode.Text() + "/" + entry.Text());
    dialog.cefDuplicatas.SetTextMatrix(i, 1, entry.SubItems(1));
    dialog.cefDuplicatas.SetTextMatrix(
        i, 2,
        vb::Format(vb::Currency::parse(Marn_Generic::SqlNumber(vb::Variant(entry.SubItems(2)), 2))
                       .value_or(vb::Currency()),
                   "STANDARD"));
    // One installment with this column filled is enough to mark the whole set as saved.
    if (!entry.SubItems(3).empty()) dialog.mvarSaved = true;
  }
  dialog.SetTotal(total);
  if (mvarCurrentKey.empty()) {
    if (vb::Trim(mvarFluxoCaixa_Fkey).empty())
      mvarFluxoCaixa_Fkey = vb::Trim(Marn_Generic::GetSetting("CASH_FLOW_DEFAULT_TOPA"));
  } else {
    const form_store::StoredTitleClass stored = form_store::stored_title_class(mvarCurrentKey);
    // For a saved document the stored classification replaces the form's own fields, not just the
    // dialog's, so earlier values in them are lost.
    mvarFluxoCaixa_Fkey = stored.cafl_pkey;
    mvarBanco_Fkey = stored.bank_pkey;
    mvarAcpo_Pkey = stored.acpo_pkey;
  }
  dialog.set_cash_flow(mvarFluxoCaixa_Fkey);
  if (!mvarBanco_Fkey.empty()) dialog.set_bank(mvarBanco_Fkey);
  dialog.select_position(mvarAcpo_Pkey);
  dialog.cboAccount.Clear();
  // Accounts and percentages are parallel lists; an account without a matching percentage is added
  // with 0.
  for (std::size_t i = 0; i < mvarCentroCusto_Acco_Pkey.size(); ++i)
    dialog.add_account(mvarCentroCusto_Acco_Pkey[i],
                       i < mvarCentroCusto_Valor.size() ? mvarCentroCusto_Valor[i] : 0);
  if (const auto issued = dtpData_Emissao.Value())
    dialog.DataEmissao = vb::DateTime::from_day_number(issued->day_number());
  dialog.ShowModal();
  if (dialog.loaded()) dialog.Unload();
}

}  // namespace purchasing::inbound
