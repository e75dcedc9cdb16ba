// The item being typed: its total while typed, its checks, adding it to the grid (replacing a
// row of the same product when the user says so), copying a row back for editing, the rows a
// conversion adds from item objects, and removing a row under the delivered-quantity rules.
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "purchasing/buy_orders/Cls_Quot_Distributor.h"
#include "purchasing/buy_orders/buy_order_deletion.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "purchasing/screens/buy_orders/buy_order_entry_cells.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "security/rights/Cls_Security.h"

namespace purchasing {

namespace bo = buy_orders;
namespace es = buy_orders::entry;
namespace c = request_col;
using buy_orders::cells::num;
using buy_orders::cells::text;

namespace {

void warn(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// An absent date becomes an empty Variant, so the cell stays blank and the date_cell lambda in
// cmdAlterar_Click reads it back as no date.
vb::Variant date_or_empty(const std::optional<vb::DateTime>& d) {
  return d ? vb::Variant(*d) : vb::Variant();
}

// Item objects mark a missing date with the kBuyOrderNoDate value instead of an optional. It must
// not reach the grid as a real date, so it becomes an empty cell here.
vb::Variant date_of(const vb::DateTime& d) {
  return d == kBuyOrderNoDate ? vb::Variant() : vb::Variant(d);
}

// Two decimals as every typed figure is read.
double two(double value) { return Marn_Generic::SqlNumberValue(vb::Variant(value), 2); }

}  // namespace

// Price and rates are read at two decimals, the quantity at three. IPI goes on first and the
// discount comes off the taxed amount: 10 x 4.00 = 40.00, with 10% IPI 44.00, less 5% 41.80. The
// caption is more than display, because Inclui_Item reads it back as the base of the row's total.
void frmProduct_Request::Calcula_Total_Item() {
  const double p = two(txtUnit_Pric.Value());
  const double q = Marn_Generic::SqlNumberValue(vb::Variant(txtQty.Value()), 3);
  vb::Currency t = vb::Currency::from_double(q * p);
  t = vb::Currency::from_double(t.to_double() * (1 + two(txtTax2.Value()) / 100));
  t = vb::Currency::from_double(t.to_double() * (1 - two(txtDisc_Iten.Value()) / 100));
  panTotalItem.SetCaption(vb::Format(vb::Variant(t), "Standard"));
  // The indicator depends on the unit price, so it is refreshed with each recalculation. That call
  // can show a message and put last year's price back.
  Verifica_Indicador_Preco();
}

void frmProduct_Request::cmdAdd_Item_Click() {
  // Inclui_Item does not repeat the read-only test, so any other caller has to make it first.
  if (bSomenteLeitura) return;
  Inclui_Item();
}

// Works in three stages: collect every problem, settle a row that already has the same product,
// then build the new row and reset the fields. Each early return leaves the typed item in place
// for correction.
void frmProduct_Request::Inclui_Item() {
  db::Connection& conn = Session().Connection();
  const std::string code = vb::Trim(perProduto.Code());
  Cls_Security security;
  // A failed check only adds its message to the list. The checks after it still run, and the list
  // is dealt with once, at VerifyPendencias.
  const auto problem = [&security](const char* text) { security.AddPendencia(text, 2, ""); };
  // The product is looked up only when the control holds a description. The lookup can still come
  // back empty, which is why the later uses test product before reading its unit, alias or key.
  const std::optional<es::Product> product =
      perProduto.Description().empty() ? std::nullopt : es::product_by_code(conn, code);
  if (perProduto.Description().empty()) {
    problem("Nenhum produto não foi selecionado para inclusão no pedido.");
  } else {
    products::Cls_Product p;
    if (!p.Get_Aceita_Qtde_Fracionada_ByCode(code, two(txtQty.Value())))
      problem(
          "A Unidade de Medida deste produto não aceita quantidades fracionadas, somente "
          "inteiros.");
  }
  if (product && product->type == "4")
    problem(
        "O produto selecionado encontra-se em situação cadastral de INATIVO. Para movimentar "
        "este produto solicite ao administrador do sistema a sua alteração cadastral para "
        "ATIVO.");
  // Past the checks the delivery date is therefore present, and it can stand in for a missing
  // supplier date below.
  if (!dtpEntregaItem.Value()) problem("A data de entrega do item não foi preenchida.");
  // The quantity is tested at two decimals, so 0.004 counts as zero and is refused.
  if (!(two(txtQty.Value()) > 0)) problem("A quantidade informada é inválida.");
  // Only a purchase order needs a price above zero; a quotation request may carry an item that has
  // no price yet.
  if (document_mode_ == kPurchaseOrder && !(two(txtUnit_Pric.Value()) > 0))
    problem("O Preço Unitário informado é inválido.");
  if (two(txtDisc_Iten.Value()) < 0) problem("O Desconto informado é inválido.");
  if (cboTipo.ListIndex() < 0) problem("O campo Obs-Tipo não foi preenchido corretamente.");
  if (security.CountPendencias() >= 1) {
    std::string event;
    security.VerifyPendencias("", "", "", event);
    return;
  }
  const std::string key = product ? product->key : std::string();
  int found = -1;
  // Localiza_Item_Grid hands back the position of the matching row in found, which is used only
  // when the user chooses to replace it.
  if (Localiza_Item_Grid(key, found)) {
    const int answer = ui::MsgBox(
        "Este item já foi lançado! Deseja substituí-lo ?\r\n\r\nSIM: O item repetido será "
        "removido e este entrará em seu lugar.\r\n\r\nNÃO: Este item será adicionado mantendo o "
        "que já existe, gerando item repetido.\r\n\r\nCANCELAR: Cancela essa operação sem "
        "realizar nenhuma mudança.\r\n\r\n",
        ui::vbYesNoCancel | ui::vbQuestion, core::kAppTitle);
    if (answer == ui::vbCancel) return;
    if (answer == ui::vbYes) {
      // Remove_Item takes the first selected row and falls back to the focused one only when
      // nothing is selected. Without clearing the selection, it would remove whatever row the user
      // had marked instead of the repeated one.
      rptItens.SelectedRows().DeleteAll();
      rptItens.SetFocusedRow(&rptItens.Rows().Row(found));
      // The user has already answered, so no second question is asked. A refusal, for lack of
      // rights or because of deliveries, also stops the new item from being added. Success
      // includes the case where the old item was only cut down to its delivered quantity.
      if (!Remove_Item(false, false)) return;
    }
  }
  // Quantity and gross price go into their cells as typed; rounding is applied only to the figures
  // derived from them.
  const double qty = txtQty.Value(), price = txtUnit_Pric.Value();
  // The net price as the grid shows it, read back as every typed figure is (regional marks,
  // two decimals).
  const double net = Marn_Generic::SqlNumberValue(
      vb::Variant(vb::Format(vb::Variant(two(price) * (1 - two(txtDisc_Iten.Value()) / 100)),
                             "#,##0.000000")),
      2);
  std::string description = vb::Trim(perProduto.Description());
  // With this setting at "1" the row shows the product's alia text instead of the description from
  // the lookup. The code and the product key stay the same.
  if (vb::Trim(Marn_Generic::GetSetting("BUYO_PROD_ALIA")) == "1" && product)
    description = product->alia;
  const std::optional<vb::DateTime> deli = dtpEntregaItem.Value();
  // Without a supplier date of its own the item takes the delivery date, so both pairs of date
  // columns are filled.
  const std::optional<vb::DateTime> forn =
      dtpEntrega_Fornecedor.Value() ? dtpEntrega_Fornecedor.Value() : deli;
  Cls_CodeJock_Report row;
  // Cells are addressed by column constant, with the value first, then an optional display text
  // and a format. The order of these calls therefore does not decide where a cell appears.
  row.AddItem(c::Codigo, vb::Variant(code));
  row.AddItem(c::Produto, vb::Variant(description));
  row.AddItem(c::Qtde, vb::Variant(qty), "", "#,##0.000#");
  // A new row starts with nothing received or cancelled. cmdAlterar_Click refuses to edit a row
  // once either figure is above zero.
  row.AddItem(c::Recebido, vb::Variant(0.0), "", "#0.000");
  row.AddItem(c::Cancelado, vb::Variant(0.0), "", "#0.000");
  row.AddItem(c::UN, vb::Variant(product ? product->unit : std::string()));
  row.AddItem(c::UnitarioBruto, vb::Variant(price), "", "#,##0.000000");
  row.AddItem(c::Desconto, vb::Variant(txtDisc_Iten.Value()), "", "Standard");
  row.AddItem(c::Unitario, vb::Variant(net), "", "#,##0.000000");
  // The subtotal is at the net price, so the discount is already in it: 12.50 less 10% is 11.25,
  // and 4 units give 45.00.
  row.AddItem(c::SubTotal, vb::Variant(two(qty) * net), "", "Standard");
  row.AddItem(c::NCM, vb::Variant(panNCM.Caption()));
  row.AddItem(c::IPI, vb::Variant(txtTax2.Value()), "", "Standard");
  row.AddItem(c::ICMS, vb::Variant(txtTax1.Value()), "", "Standard");
  row.AddItem(c::RedICMS, vb::Variant(txtTax1_Redu.Value()), "", "Standard");
  row.AddItem(c::MVA, vb::Variant(txtST_MVA.Value()), "", "Standard");
  row.AddItem(c::BaseST, vb::Variant(txtST_Base.Value()), "", "Standard");
  row.AddItem(c::ValorST, vb::Variant(txtST_Valor.Value()), "", "Standard");
  // The row's total is its subtotal with IPI and less its discount, plus its ICMS-ST.
  const double total = Marn_Generic::SqlNumberValue(vb::Variant(panTotalItem.Caption()), 2) +
                       two(txtST_Valor.Value());
  // For 4 units at 12.50 with 10% IPI and 10% discount the caption holds 49.50; an ICMS-ST of 3.20
  // makes the row's total 52.70.
  row.AddItem(c::Total, vb::Variant(vb::Currency::from_double(total)), "", "Currency");
  row.AddItem(c::Entrega, date_or_empty(deli), "", "dd/MM/yyyy");
  // The original dates start equal to the current ones.
  row.AddItem(c::EntregaOriginal, date_or_empty(deli), "", "dd/MM/yyyy");
  row.AddItem(c::EntregaForn, date_or_empty(forn), "", "dd/MM/yyyy");
  row.AddItem(c::EntregaFornOriginal, date_or_empty(forn), "", "dd/MM/yyyy");
  row.AddItem(c::Peso, vb::Variant(txtPeso_Liquido.Value()), "", "#,##0.000###");
  const std::string kind = vb::UCase(cboTipo.Text());
  // These numbers are the cell's value and are turned back into words by cmdAlterar_Click. Any
  // other text gives 0, and the row then gets no Tipo cell at all.
  const int kind_value = kind == "VENDA"         ? 1
                         : kind == "ESTOQUE"     ? 2
                         : kind == "USO INTERNO" ? 3
                                                 : 0;
  if (kind_value != 0) row.AddItem(c::Tipo, vb::Variant(kind_value), cboTipo.Text());
  row.AddItem(c::DocumentoAtendido, vb::Variant(vb::Trim(txtSell_Code.Text())));
  row.AddItem(c::NumParte, vb::Variant(vb::Trim(txtPartNumber.Text())));
  row.AddItem(c::ProdKey, vb::Variant(key));
  // Empty ItemKey and QuotItem mark a row that is not stored yet. Remove_Item relies on this to
  // drop such a row from the grid without deleting anything in the database.
  row.AddItem(c::ItemKey, vb::Variant(std::string()));
  row.AddItem(c::QuotItem, vb::Variant(std::string()));
  // The tag holds the key of the earlier item that last year's price came from, or is empty when
  // none was found. It is kept beside the price so that the comparison can be traced to its
  // source.
  row.AddItem(c::IndicadorRef, vb::Variant(txtPreco_Ano_Anterior.Tag()));
  row.AddItem(c::PrecoInicial, vb::Variant(two(txtPreco_Ano_Anterior.Value())), "", "#,##0.000000");
  row.AddItem(c::Requisicao, vb::Variant(std::string()));
  // The row has to be in the grid before the formatting and the totals run, or the new item would
  // be missing from both.
  row.UpdateItem(rptItens);
  Formata_Grid_Itens(false);
  CalculaTotal();
  // Only these fields are reset. Discount, ICMS, the ST figures, dates, weight and part number are
  // not touched here and carry over to the next item.
  txtQty.SetValue(0);
  txtTax2.SetValue(0);
  txtUnit_Pric.SetValue(0);
  perProduto.SetCode("");
  // The first entry is chosen rather than none, since an index below zero would fail the Obs-Tipo
  // check for the next item.
  cboTipo.SetListIndex(0);
  txtSell_Code.SetText("");
  Voq_Proc::SafeSetFocus(&perProduto);
}

// Copies the row into the entry fields and leaves the row itself in the grid. The change takes
// effect when the item is added again and the user agrees to replace the repeated product.
void frmProduct_Request::cmdAlterar_Click() {
  // The count is tested first because Row(0) is read only when something is selected. A selected
  // row may also have no record behind it.
  if (rptItens.SelectedRows().Count() == 0 || rptItens.SelectedRows().Row(0).Record() == nullptr) {
    warn("Selecione um item primeiro.");
    return;
  }
  const ui::ReportRecord& r = *rptItens.SelectedRows().Row(0).Record();
  const std::string key = vb::Trim(text(r, c::ProdKey));
  if (key.empty()) return;
  if (num(r, c::Recebido) > 0 || num(r, c::Cancelado) > 0) {
    warn("O item já foi total ou parcialmente recebido ou cancelado, impedindo alteração.");
    return;
  }
  const std::optional<es::Product> product = es::product_by_key(Session().Connection(), key);
  perProduto.SetCode(product ? product->code : std::string());
  // Setting the code is followed by an explicit lookup, which has to bring a description before
  // anything else is copied. It runs ahead of the row's figures, so anything it may fill in is
  // overwritten by what the row holds.
  perProduto.RaiseLookup(ui::kLookupCode);
  Voq_Proc::SafeSetFocus(&perProduto);
  if (perProduto.Description().empty()) return;
  txtQty.SetValue(buy_orders::cells::exact(r, c::Qtde));
  // The gross price is copied back, not the net one, because the discount is applied again from
  // its own field. Starting from 11.25 instead of 12.50 would take the 10% off twice.
  txtUnit_Pric.SetValue(buy_orders::cells::exact(r, c::UnitarioBruto));
  txtDisc_Iten.SetValue(num(r, c::Desconto));
  txtTax2.SetValue(num(r, c::IPI));
  txtTax1.SetValue(num(r, c::ICMS));
  txtTax1_Redu.SetValue(num(r, c::RedICMS));
  txtST_MVA.SetValue(num(r, c::MVA));
  txtST_Base.SetValue(num(r, c::BaseST));
  txtST_Valor.SetValue(num(r, c::ValorST));
  // Both empty and Null cells mean no date and are caught before the conversion.
  const auto date_cell = [&r](int col) -> std::optional<vb::DateTime> {
    const vb::Variant& v = r.Item(col).Value();
    if (v.is_empty() || v.is_null()) return std::nullopt;
    return v.to_date();
  };
  dtpEntregaItem.SetValue(date_cell(c::Entrega));
  dtpEntrega_Fornecedor.SetValue(date_cell(c::EntregaForn));
  txtPeso_Liquido.SetValue(buy_orders::cells::exact(r, c::Peso));
  const int kind = static_cast<int>(num(r, c::Tipo));
  // A Tipo outside 1 to 3 leaves the combo's current choice alone.
  if (kind >= 1 && kind <= 3)
    cboTipo.SetText(kind == 1 ? "VENDA" : kind == 2 ? "ESTOQUE" : "USO INTERNO");
  txtSell_Code.SetText(text(r, c::DocumentoAtendido));
  txtPartNumber.SetText(text(r, c::NumParte));
  // The total reads the entry fields, so it can only be computed once all of them are set.
  Calcula_Total_Item();
  Voq_Proc::SafeSetFocus(&txtQty);
}

// Adds a row from an item object without the checks or the question about repeated products that a
// typed item goes through. It does not call CalculaTotal itself.
void frmProduct_Request::Adiciona_Item_Grid(Cls_Buy_Order_Iten& item) {
  db::Connection& conn = Session().Connection();
  // When the product is not found, the row is still added, with blank code, description, unit and
  // NCM.
  const std::optional<es::Product> product = es::product_by_key(conn, item.buoi_prod_fkey);
  const double qty = item.buoi_qty.to_double(), gross = item.buoi_unit_pric.to_double();
  // A final price above zero is taken as the net price; otherwise the gross price serves as both.
  const double net =
      item.buoi_unit_pric_final > vb::Currency() ? item.buoi_unit_pric_final.to_double() : gross;
  Cls_CodeJock_Report row;
  row.AddItem(c::Codigo, vb::Variant(product ? product->code : std::string()));
  row.AddItem(c::Produto, vb::Variant(product ? product->desc : std::string()));
  row.AddItem(c::Qtde, vb::Variant(item.buoi_qty), "", "#0.000");
  row.AddItem(c::Recebido, vb::Variant(0.0), "", "#0.000");
  row.AddItem(c::Cancelado, vb::Variant(0.0), "", "#0.000");
  row.AddItem(c::UN, vb::Variant(product ? product->unit : std::string()));
  row.AddItem(c::UnitarioBruto, vb::Variant(item.buoi_unit_pric), "", "Standard");
  row.AddItem(c::Desconto, vb::Variant(item.buoi_disc_valu), "", "Standard");
  row.AddItem(c::Unitario, vb::Variant(net), "", "Standard");
  // The subtotal is at the net price, and the total takes the discount and ICMS-ST in, as the
  // rows typed in and loaded do.
  const vb::Currency subtotal = vb::Currency::from_double(qty * net);
  row.AddItem(c::SubTotal, vb::Variant(subtotal), "", "Standard");
  row.AddItem(c::NCM, vb::Variant(product ? product->ncm : std::string()));
  row.AddItem(c::IPI, vb::Variant(item.buoi_tax2_valu), "", "Standard");
  row.AddItem(c::ICMS, vb::Variant(item.buoi_tax1_rate), "", "Standard");
  row.AddItem(c::RedICMS, vb::Variant(item.buoi_tax1_redu), "", "Standard");
  row.AddItem(c::MVA, vb::Variant(item.buoi_perc_iva), "", "Standard");
  row.AddItem(c::BaseST, vb::Variant(item.buoi_icms_valor_base_subst_trib), "", "Standard");
  row.AddItem(c::ValorST, vb::Variant(item.buoi_icms_valor_subst_trib), "", "Standard");
  // The discount is already in the net price and must not be taken again. With 4 units at a net
  // 11.25 the subtotal is 45.00, with 10% IPI 49.50, and with 3.20 of ICMS-ST 52.70, the same as
  // for the typed row.
  const vb::Currency total =
      vb::Currency::from_double(subtotal.to_double() *
                                (1 + item.buoi_tax2_valu.to_double() / 100)) +
      item.buoi_icms_valor_subst_trib;
  row.AddItem(c::Total, vb::Variant(total), "", "Currency");
  row.AddItem(c::Entrega, date_of(item.buoi_deli_date), "", "dd/MM/yyyy");
  row.AddItem(c::EntregaOriginal, vb::Variant(item.buoi_orig_deli_date));
  row.AddItem(c::EntregaForn, date_of(item.buoi_data_entrega_forn), "", "dd/MM/yyyy");
  row.AddItem(c::EntregaFornOriginal, date_of(item.buoi_data_entrega_orig_forn), "", "dd/MM/yyyy");
  row.AddItem(c::Peso, vb::Variant(item.buoi_peso_liquido_unitario), "", "#,##0.000###");
  // Any type other than "V" or "I", an empty one included, becomes ESTOQUE, whereas a typed item
  // with an unknown kind gets no Tipo cell.
  const int kind = item.buoi_type == "V" ? 1 : item.buoi_type == "I" ? 3 : 2;
  row.AddItem(c::Tipo, vb::Variant(kind),
              kind == 1   ? "VENDA"
              : kind == 3 ? "USO INTERNO"
                          : "ESTOQUE");
  row.AddItem(c::DocumentoAtendido, vb::Variant(item.buoi_sell_code));
  const std::string sell_number = item.buoi_seli_fkey.empty()
                                      ? std::string()
                                      : es::sell_order_number(conn, item.buoi_seli_fkey);
  // The cell keeps the sales item's key as its value and shows the order number. The other calls
  // pass an empty text when the value itself is to be shown, so a space is passed here when no
  // number is found.
  row.AddItem(c::PVendaAtendido, vb::Variant(item.buoi_seli_fkey),
              sell_number.empty() ? " " : sell_number);
  row.AddItem(c::SCAtendida, vb::Variant(item.buoi_sc_atendida));
  row.AddItem(c::CotacaoAtendida, vb::Variant(item.buoi_proq_id_atendido));
  row.AddItem(c::ProjetoAtendido, vb::Variant(item.buoi_proj_id));
  row.AddItem(c::NumParte, vb::Variant(vb::Trim(item.buoi_part_numb)));
  row.AddItem(c::Observacoes, vb::Variant(item.buoi_memo));
  row.AddItem(c::ProdKey, vb::Variant(item.buoi_prod_fkey));
  row.AddItem(c::ItemKey, vb::Variant(std::string()));
  row.AddItem(c::QuotItem, vb::Variant(std::string()));
  row.AddItem(c::IndicadorRef, vb::Variant(item.buoi_indicador_buoi_fkey));
  row.AddItem(c::PrecoInicial, vb::Variant(two(item.buoi_indicador_unitario.to_double())), "",
              "#,##0.000000");
  row.AddItem(c::Requisicao, vb::Variant(item.Vincular_na_Requisicao));
  row.UpdateItem(rptItens);
  Formata_Grid_Itens();
}

void frmProduct_Request::cmdAlter_Remove_Click() {
  if (bSomenteLeitura) return;
  Remove_Item(false, true);
}

// Returns true once the item was removed or cut down to its delivered quantity, and false when
// nothing was changed. bAsk governs only the confirmation; refusals and warnings appear either
// way. A later save that fails does not turn the result into false.
bool frmProduct_Request::Remove_Item(bool bShowPrint, bool bAsk) {
  ui::ReportRow* selected =
      rptItens.SelectedRows().Count() > 0 ? &rptItens.SelectedRows().Row(0) : rptItens.FocusedRow();
  if (rptItens.Records().Count() == 0 || selected == nullptr || selected->Record() == nullptr)
    return false;
  ui::ReportRecord& rec = *selected->Record();
  if (vb::Trim(text(rec, c::Codigo)).empty()) return false;
  // Each mode has its own key column. An empty key means the row was never stored, so both
  // database branches are skipped and no right is checked.
  const std::string k =
      vb::Trim(text(rec, document_mode_ == kPurchaseOrder ? c::ItemKey : c::QuotItem));
  bool keep_row = false;
  if (!k.empty() && document_mode_ == kPurchaseOrder) {
    if (!bo::may_change_orders(bo::OrderRight::Edit)) {
      warn(bo::kNoEditRightText);
      return false;
    }
    if (bAsk &&
        ui::MsgBox("Confirma a remoção do item? Atenção: O pedido será salvo automaticamente caso "
                   "confirme a remoção. Caso algum saldo tenha sido importado em alguma Nota de "
                   "Entrada, somente o saldo pendente será removido.",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      return false;
    db::Connection& conn = Session().Connection();
    const vb::Currency ordered = vb::Currency::from_double(buy_orders::cells::exact(rec, c::Qtde));
    // The delivered quantity decides the warning before anything is written.
    const vb::Currency shown_delivered = es::delivered_of(conn, k);
    // With 10 ordered and 10 delivered the removal is refused. With 4 delivered, 6 are taken off
    // and the row stays with 4. With none delivered the whole item goes.
    if (shown_delivered > vb::Currency() && ordered <= shown_delivered) {
      warn("Todo o item já foi entregue em Nota Fiscal, não sendo possível a sua remoção.");
      return false;
    }
    if (shown_delivered > vb::Currency() && num(rec, c::Recebido) > 0)
      warn("Este item teve " + vb::Format(vb::Variant(shown_delivered), "") +
           " de sua quantidade já entregue. Somente " +
           vb::Format(vb::Variant(ordered - shown_delivered), "") + " serão removidos.");
    vb::Currency delivered;
    // The store decides again for itself and reports the delivered quantity it used. A delivery
    // entered after the figure above was read can thus still end in a refusal.
    switch (es::remove_item(conn, k, ordered, delivered)) {
      case es::Removal::AllDelivered:
        warn("Todo o item já foi entregue em Nota Fiscal, não sendo possível a sua remoção.");
        return false;
      case es::Removal::InUse:
        warn(bo::kItemInUseText);
        return false;
      case es::Removal::Reduced:
        // The row stays and its quantity becomes the delivered one, so nothing is left pending on
        // it.
        buy_orders::cells::put(rec, c::Qtde, vb::Variant(delivered), "#0.000");
        keep_row = true;
        break;
      // An item that is already gone from the database is treated like one just deleted: its row
      // leaves the grid too.
      case es::Removal::Deleted:
      case es::Removal::Gone:
        break;
    }
  }
  if (!k.empty() && document_mode_ == kQuotationRequest) {
    if (!bo::may_change_requests(bo::OrderRight::Edit)) {
      warn(bo::kNoEditRequestRightText);
      return false;
    }
    if (bAsk && ui::MsgBox("Confirma a remoção do item? Atenção: A solicitação de cotação será "
                           "salva automaticamente caso confirme a remoção.",
                           ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      return false;
    // A request has no delivered-quantity rule; after the right and the question the item is
    // deleted outright.
    quotation_requests::delete_item(Session().Connection(), k);
  }
  if (!keep_row) {
    // The index is the record's place among the records, which can differ from the row's place on
    // screen. It is read first because rec must not be used after RemoveAt.
    const int at = rec.Index();
    rptItens.Records().RemoveAt(at);
    rptItens.Populate();
  }
  // The totals come before the save because VoqSave_SC stores the total it reads from the caption.
  CalculaTotal();
  Formata_Grid_Itens();
  // A document that was never stored has no key, so the removal stays in the window until the user
  // saves.
  if (!current_key_.empty()) {
    // The order is shown as stored afterwards, also when the save failed (the removal itself
    // was written and stays).
    const std::string key = current_key_;
    // VoqSave_SC clears current_key_ when it fails. The copy puts it back so that VoqLoad still
    // knows which document to read.
    if (!VoqSave(bShowPrint)) current_key_ = key;
    VoqLoad();
  }
  return true;
}

}  // namespace purchasing
