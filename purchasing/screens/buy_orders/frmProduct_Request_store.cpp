// A stored purchase order into the window (header, creation, import data, delivery, billing
// branch, project, approvals, cost-centre shares, item rows with their critical marks), and
// the window into one order object saved whole in one transaction.
#include <set>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/store/product_purchase_marks.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "purchasing/screens/buy_orders/buy_order_entry_cells.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/buy_orders/frmProduct_Request_Preco.h"

namespace purchasing {

namespace bo = buy_orders;
namespace es = buy_orders::entry;
namespace c = request_col;
using buy_orders::cells::num;
using buy_orders::cells::text;

namespace {

// Colours are stored blue-green-red, so 0x0000FF is red, not blue.
constexpr ui::Color kRed = 0x0000FF;
constexpr ui::Color kWhite = 0xFFFFFF;

// Both the "no date" marker and a default DateTime become an empty cell, so the grid shows a blank
// instead of a meaningless date. cell_date goes the other way and turns a blank into
// kBuyOrderNoDate, so a default date comes back from the grid as that marker.
vb::Variant date_value(const vb::DateTime& d) {
  return d == kBuyOrderNoDate || d == vb::DateTime() ? vb::Variant() : vb::Variant(d);
}

// The same two "unset" dates leave a date picker without a value. fill_order turns an empty
// forecast picker back into kBuyOrderNoDate.
std::optional<vb::DateTime> picker(const vb::DateTime& d) {
  if (d == kBuyOrderNoDate || d == vb::DateTime()) return std::nullopt;
  return d;
}

// Empty, null and blank cells all count as no date, because a cell the user has cleared may hold
// any of the three. Only other content is converted.
vb::DateTime cell_date(const ui::ReportRecord& rec, int col) {
  const vb::Variant& v = rec.Item(col).Value();
  if (v.is_empty() || v.is_null() || vb::Trim(v.text_or_empty()).empty()) return kBuyOrderNoDate;
  return v.to_date();
}

vb::Currency money(double value) { return vb::Currency::from_double(value); }

// Selects the entry of a keyed list whose key is `key`; `otherwise` when none is.
void select_key(ui::ComboBox& combo, const std::string& key, int otherwise) {
  // Keys are compared trimmed and in upper case. An empty key matches nothing, not even an entry
  // whose own key is empty, and goes straight to the fallback.
  const std::string wanted = vb::UCase(vb::Trim(key));
  for (int i = 0; i < combo.ListCount(); ++i)
    if (!wanted.empty() && vb::UCase(vb::Trim(ui::key_of(combo, i))) == wanted) {
      combo.SetListIndex(i);
      return;
    }
  // A fallback of -1 passes this test even for an empty list and clears the selection, while 0 is
  // applied only when there is an entry to select.
  if (otherwise < combo.ListCount()) combo.SetListIndex(otherwise);
}

// Only 0, 1 and 2 are known statuses. Any other number is shown as an error text in the history
// instead of being passed off as one of them.
const char* approval_text(int status) {
  switch (status) {
    case 0:
      return "PEDIDO REJEITADO";
    case 1:
      return "PEDIDO APROVADO";
    case 2:
      return "AGUARDANDO APROVAÇÃO";
    default:
      return "!!ERRO!!";
  }
}

}  // namespace

// Loads the order under current_key_ and fills the window from the top down: header, approvals and
// cost shares first, then the item grid, whose layout is set up before rows go in and whose totals
// are computed after the last one. It catches nothing itself, so a failed read reaches the caller
// as an exception and not as a false result.
bool frmProduct_Request::Carrega_Pedido() {
  db::Connection& conn = Session().Connection();
  ui::BusyPointer busy;
  // bCarregando stays true for the whole load, and the destructor clears it on every way out,
  // exceptions included. It is set to false, not to its earlier value, so a nested load would end
  // the outer one's flag early.
  struct Loading {
    bool& flag;
    explicit Loading(bool& f) : flag(f) { flag = true; }
    ~Loading() { flag = false; }
  } loading(bCarregando);
  lblLabel_Criacao.SetVisible(true);
  panOwne_Date.SetVisible(true);
  panOwner_Cuse_Fkey.SetVisible(true);
  Cls_Buy_Order order;
  order.Load_BuyOrder(current_key_);
  // fill_order parses this caption back into Tota_Valu, so it has to remain the text of a number.
  panTotal.SetCaption(vb::Format(vb::Variant(order.Tota_Valu), "Standard"));
  for (int i = 0; i < cboFilial.ListCount(); ++i)
    if (mod_Shared::BranchCodeOf(cboFilial, i) == order.Filial()) {
      cboFilial.SetListIndex(i);
      break;
    }
  // The branch is fixed once an order is stored: the save sets Filial only for new orders, so a
  // change made here would not be kept.
  cboFilial.SetEnabled(false);
  panOwne_Date.SetCaption(order.Data_Criacao == kBuyOrderNoDate
                              ? std::string()
                              : vb::Format(vb::Variant(order.Data_Criacao), "dd/MM/yyyy HH:mm"));
  panOwner_Cuse_Fkey.SetCaption(es::user_name(conn, order.Usuario_Criacao));
  // With the setting at "1" the whole document number stands in one box and the suffix controls
  // are hidden. Otherwise the box shows only the digits and the suffix has its own combo: "1234A"
  // appears as 1234A in the first case and as 1234 in the second. Both ways the number is locked,
  // since a stored order keeps it.
  if (vb::Trim(Marn_Generic::GetSetting("BUYO_ALLOW_DOC_EDIT")) == "1") {
    cboSufixo.SetEnabled(false);
    cboSufixo.SetVisible(false);
    lblSufixo.SetVisible(false);
    txtDocu_Numb.SetText(order.Docu_numb);
  } else {
    txtDocu_Numb.SetText(Marn_Generic::OnlyDigits(vb::Variant(order.Docu_numb)));
  }
  txtDocu_Numb.SetLocked(true);
  cboSufixo.SetText(order.Sufixo);
  // Only the day goes to the picker. fill_order adds the server's time of day again when saving.
  dtpEmissao.SetValue(picker(
      vb::DateSerial(order.Regi_Date.year(), order.Regi_Date.month(), order.Regi_Date.day())));
  // Stored keys carry a prefix that the lookups do not show: two characters of company code, or
  // five where the site code follows it. With company "01", "01000123" gives "000123". A key no
  // longer than its prefix gives an empty code instead of an out-of-range substr. fill_order puts
  // the same prefixes back, so both sides must change together.
  const auto code_after = [](const std::string& key, std::size_t skip) {
    return key.size() > skip ? key.substr(skip) : std::string();
  };
  set_lookup_code(perFornecedor, code_after(order.Dist_Fkey, 2));
  cboCont_Name.SetText(order.Cont_Name);
  set_lookup_code(perInstallmenting, code_after(order.Tall_Fkey, 2));
  set_lookup_code(perComprador, code_after(order.Buye_Empl_Fkey, 5));
  set_lookup_code(perCarrier, code_after(order.Carr_Fkey, 2));
  // A stored value other than 0, 1 or 2, such as the -1 that fill_order writes when nothing is
  // chosen, leaves all three options off. The description can be edited only for option 2, and not
  // in a read-only window.
  optTran0.SetValue(order.Tran == 0);
  optTran1.SetValue(order.Tran == 1);
  optTran2.SetValue(order.Tran == 2);
  txtTran_Desc.SetText(order.Tran_Desc);
  txtTran_Desc.SetEnabled(order.Tran == 2 && !bSomenteLeitura);
  txtMemo.SetText(order.Memo);
  // The code comes from the account's own record, not from cutting the key, so an account that is
  // not found leaves the field blank.
  const auto account = es::cash_flow(conn, order.Cafl_Fkey);
  set_lookup_code(perFluxoCaixa, account ? account->code : std::string());
  // An entry has no separate key here: the company code plus the first four characters of its text
  // form it, exactly as fill_order builds it. An entry starting "0076" under company "01" matches
  // "010076". Changing the start of the entry texts would break both directions.
  for (int i = 0; i < cboMoty.ListCount(); ++i)
    if (vb::UCase(Session().CompanyCode + vb::Left(cboMoty.List(i), 4)) ==
        vb::UCase(order.Moty_Pkey)) {
      cboMoty.SetListIndex(i);
      break;
    }
  // The click handler is called directly so that it runs for the loaded value, and it does so
  // before the import fields below are filled.
  chkImpo.SetValue(order.Impo ? 1 : 0);
  chkImpo_Click();
  txtImpo_Agente.SetText(order.Impo_Agen);
  txtImpo_Phon.SetText(order.Impo_Phon);
  txtImpo_FAX.SetText(order.Impo_Fax);
  txtImpo_Mail.SetText(order.Impo_Mail);
  txtImpo_Transp.SetText(order.Impo_Carr);
  select_key(cboImpo_UnidMonetaria, order.Impo_Mone_Fkey, -1);
  if (vb::Trim(order.Impo_Mone_Fkey).empty()) cboImpo_UnidMonetaria.SetListIndex(-1);
  txtReferente.SetText(order.Buyo_jo31);
  txtDeli_Adrr.SetText(order.Deli_Addr);
  txtDeli_Numb.SetText(order.Deli_Numb);
  txtDeli_Comp.SetText(order.Deli_Comp);
  Voq_Proc::SetMaskText(mskDeli_Zip, order.Deli_Zip);
  txtDeli_Neib.SetText(order.Deli_Neib);
  txtDeli_City.SetText(order.Deli_City);
  // The state is compared as written, case included, and without a match the combo keeps its
  // current selection.
  for (int i = 0; i < cboStat.ListCount(); ++i)
    if (cboStat.List(i) == vb::Trim(order.Deli_Stat)) cboStat.SetListIndex(i);
  txtDeli_Coun.SetText(order.Deli_Coun);
  // An unknown or empty warehouse key selects entry 0, which fill_order takes as no choice and
  // does not store. The position and order type combos below follow the same rule.
  select_key(cboAlmoxarifado, order.Almx_Pkey, 0);
  txtFrete.SetValue(order.Frete.to_double());
  txtDespAcess.SetValue(order.Desp_Acess.to_double());
  txtSeguro.SetValue(order.Seguro.to_double());
  txtDesconto.SetValue(order.Desconto.to_double());
  cboImpo_Canal.SetText(order.Impo_canal);
  select_key(cboImpo_Transporte, order.Impo_transporte, 0);
  dtpImpo_Embarque.SetValue(picker(order.Impo_previsao_embarque));
  dtpImpo_Chegada.SetValue(picker(order.Impo_previsao_chegada));
  txtImpo_Memo.SetText(order.Impo_observacoes);
  select_key(cboPosition, code_after(order.Acpo_Fkey, 2), 0);
  select_key(cboTipoPedido, order.Buypo_id, 0);
  chkInspecao.SetValue(order.Inspecao ? 1 : 0);
  chkFrete_Base_IPI.SetValue(order.buyo_frete_bc_ipi ? 1 : 0);
  // The sales order key is kept in a member so that fill_order can write it back unchanged.
  sPedidoVenda = order.Vivi_Pkey;
  // A stored billing branch is what ticks the box. The handler runs before the branch is selected,
  // so the selection made afterwards has the last word.
  chkFaturamento_Filial.SetValue(order.Filial_Faturamento.empty() ? 0 : 1);
  chkFaturamento_Filial_Click();
  if (!order.Filial_Faturamento.empty())
    for (int i = 0; i < cboFilial_Faturamento.ListCount(); ++i)
      if (mod_Shared::BranchCodeOf(cboFilial_Faturamento, i) == order.Filial_Faturamento) {
        cboFilial_Faturamento.SetListIndex(i);
        break;
      }
  // The project number is read only where its tab is visible, the same condition under which
  // VoqSave_PC writes it.
  if (tabPedido.TabVisible(4))
    txt_pcext_numeric_01.SetValue(es::extension_number(conn, current_key_));
  Carrega_Historico_Aprovacao();
  Carrega_Centros_Custo(current_key_);
  Monta_Grid_Itens();

  // The rows' products and sales-order items, read at once for all rows.
  std::vector<std::string> products, sell_items;
  for (const BuyOrderItem& item : order.items()) {
    products.push_back(item->buoi_prod_fkey);
    if (!item->buoi_seli_fkey.empty()) sell_items.push_back(item->buoi_seli_fkey);
  }
  // Both results are searched with upper-cased keys, so a difference in case between an item and
  // its product or sales item does not lose the match.
  const auto product_of = es::products_by_keys(conn, products);
  const auto sell_of = es::sell_items(conn, sell_items);
  for (const BuyOrderItem& item : order.items()) {
    const Cls_Buy_Order_Iten& i = *item;
    const auto p = product_of.find(vb::UCase(i.buoi_prod_fkey));
    // An item whose product is not found still gets its row, with blank code, unit and NCM. The
    // description comes from the item itself and is shown either way.
    const es::Product none;
    const es::Product& prod = p == product_of.end() ? none : p->second;
    const double qty = i.buoi_qty.to_double(), net = i.buoi_unit_pric_final.to_double();
    const double ipi = Marn_Generic::SqlNumberValue(vb::Variant(i.buoi_tax2_valu), 2);
    Cls_CodeJock_Report row;
    row.AddItem(c::Codigo, vb::Variant(prod.code));
    row.AddItem(c::Produto, vb::Variant(vb::Trim(i.buoi_prod_desc)));
    row.AddItem(c::Qtde, vb::Variant(i.buoi_qty), "", "#,##0.000#");
    row.AddItem(c::Recebido, vb::Variant(i.buoi_deli_qty), "", "#0.000#");
    row.AddItem(c::Cancelado, vb::Variant(i.buoi_canc_qty), "", "#0.000#");
    row.AddItem(c::UN, vb::Variant(prod.unit));
    row.AddItem(c::UnitarioBruto, vb::Variant(i.buoi_unit_pric), "", "#,##0.000000");
    row.AddItem(c::Desconto, vb::Variant(i.buoi_disc_valu), "", "Standard");
    row.AddItem(c::Unitario, vb::Variant(i.buoi_unit_pric_final), "", "#,##0.000000");
    // The subtotal uses the net price, after discount and before taxes. For 10 units at 5.00 it is
    // 50.00.
    row.AddItem(c::SubTotal, vb::Variant(money(qty * net)), "", "Standard");
    row.AddItem(c::NCM, vb::Variant(prod.ncm));
    row.AddItem(c::IPI, vb::Variant(i.buoi_tax2_valu), "", "Standard");
    row.AddItem(c::ICMS, vb::Variant(i.buoi_tax1_rate), "", "Standard");
    row.AddItem(c::RedICMS, vb::Variant(i.buoi_tax1_redu), "", "Standard");
    row.AddItem(c::MVA, vb::Variant(i.buoi_perc_iva), "", "Standard");
    row.AddItem(c::BaseST, vb::Variant(i.buoi_icms_valor_base_subst_trib), "", "Standard");
    row.AddItem(c::ValorST, vb::Variant(i.buoi_icms_valor_subst_trib), "", "Standard");
    // buoi_tax2_valu is used as a percentage on the subtotal, and the ST value is added as an
    // amount. A subtotal of 50.00 with 10 % IPI and 2.00 of ST gives 55.00 + 2.00 = 57.00.
    row.AddItem(c::Total,
                vb::Variant(money(qty * net * (1 + ipi / 100)) + i.buoi_icms_valor_subst_trib), "",
                "Standard");
    row.AddItem(c::Entrega, date_value(i.buoi_deli_date), "", "dd/MM/yyyy");
    // Unlike the other dates, this one goes through neither date_value nor a date mask. fill_order
    // takes it back as display text, not through cell_date.
    row.AddItem(c::EntregaOriginal, vb::Variant(i.buoi_orig_deli_date));
    row.AddItem(c::EntregaForn, date_value(i.buoi_data_entrega_forn), "", "dd/MM/yyyy");
    row.AddItem(c::EntregaFornOriginal, date_value(i.buoi_data_entrega_orig_forn), "",
                "dd/MM/yyyy");
    row.AddItem(c::Peso, vb::Variant(i.buoi_peso_liquido_unitario), "", "#,##0.000###");
    // fill_order recognises the kind by this caption, not by the number, so the three captions
    // must stay identical in both places. An unknown type adds no cell content.
    if (i.buoi_type == "V")
      row.AddItem(c::Tipo, vb::Variant(1), "VENDA");
    else if (i.buoi_type == "E")
      row.AddItem(c::Tipo, vb::Variant(2), "ESTOQUE");
    else if (i.buoi_type == "I")
      row.AddItem(c::Tipo, vb::Variant(3), "USO INTERNO");
    row.AddItem(c::DocumentoAtendido, vb::Variant(vb::Trim(i.buoi_sell_code)));
    const auto sell =
        i.buoi_seli_fkey.empty() ? sell_of.end() : sell_of.find(vb::UCase(i.buoi_seli_fkey));
    // The cell's value is the sales item's key and its caption the sales order number. The key is
    // what goes back into buoi_seli_fkey on saving. Without a number the caption is a single
    // space.
    if (!i.buoi_seli_fkey.empty())
      row.AddItem(c::PVendaAtendido, vb::Variant(i.buoi_seli_fkey),
                  sell == sell_of.end() || sell->second.number.empty() ? " " : sell->second.number);
    row.AddItem(c::SCAtendida, vb::Variant(i.buoi_sc_atendida));
    row.AddItem(c::CotacaoAtendida, vb::Variant(i.buoi_proq_id_atendido));
    row.AddItem(c::ProjetoAtendido, vb::Variant(i.buoi_proj_id));
    row.AddItem(c::NumParte, vb::Variant(vb::Trim(i.buoi_part_numb)));
    row.AddItem(c::Observacoes, vb::Variant(i.buoi_memo));
    row.AddItem(c::FreteRat, vb::Variant(i.buoi_frete), "", "#,###,##0.000");
    row.AddItem(c::DespRat, vb::Variant(i.buoi_desp_acess), "", "#,###,##0.000");
    row.AddItem(c::SeguroRat, vb::Variant(i.buoi_seguro), "", "#,###,##0.000");
    row.AddItem(c::DescontoRat, vb::Variant(i.buoi_desconto_rateado), "", "#,###,##0.000");
    // These cells carry the item's and product's keys through the grid to fill_order, which has no
    // other source for them. Dropping ItemKey would save the row without the key that ties it to
    // its stored item.
    row.AddItem(c::ProdKey, vb::Variant(i.buoi_prod_fkey));
    row.AddItem(c::ItemKey, vb::Variant(i.Buoi_Pkey));
    row.AddItem(c::UnitMask, vb::Variant(i.buoi_pumc_fkey));
    row.AddItem(c::QuotItem, vb::Variant(std::string()));
    row.AddItem(c::IndicadorRef, vb::Variant(i.buoi_indicador_buoi_fkey));
    row.AddItem(
        c::PrecoInicial,
        vb::Variant(Marn_Generic::SqlNumberValue(vb::Variant(i.buoi_indicador_unitario), 2)), "",
        "#,##0.000000");
    row.AddItem(c::Requisicao, vb::Variant(std::string()));
    ui::ReportRecord* rec = row.UpdateItem(rptItens);
    // UpdateItem may return no record, hence the null check. A sales item with criticality above
    // zero marks the whole row.
    if (rec != nullptr && sell != sell_of.end() &&
        Marn_Generic::SqlNumberValue(vb::Variant(sell->second.criticality), 2) > 0) {
      // Every cell is coloured first and the sales order cell afterwards. In the opposite order
      // the loop would turn its white text red on a red background.
      for (int k = 0; k < rec->ItemCount(); ++k) rec->Item(k).SetForeColor(kRed);
      rec->Item(c::PVendaAtendido).SetForeColor(kWhite);
      rec->Item(c::PVendaAtendido).SetBackColor(kRed);
      lblMsg_Urgencia.SetVisible(true);
    }
  }
  // Formatting and totals come after the loop because they need all the rows in the grid.
  Formata_Grid_Itens(false);
  CalculaTotal();
  cmdDuplicar.SetEnabled(!bSomenteLeitura);
  return true;
}

// The old records are removed first, so loading again does not repeat the history, and Populate
// comes last to show the finished list.
void frmProduct_Request::Carrega_Historico_Aprovacao() {
  rptAprovacao.Records().DeleteAll();
  for (const es::Approval& a : es::approvals(Session().Connection(), current_key_)) {
    Cls_CodeJock_Report row;
    row.AddItem(0, vb::Variant(a.date), "", "dd/MM/yyyy");
    row.AddItem(1, vb::Variant(std::string(approval_text(a.status))));
    row.AddItem(2, vb::Variant(a.user));
    row.AddItem(3, vb::Variant(a.memo));
    row.UpdateItem(rptAprovacao);
  }
  rptAprovacao.Populate();
}

// Each share is stored as one line of combo text. fill_order parses the same lines back, so the
// combo is the only place the shares live while the window is open, and the two line functions
// must stay in step.
void frmProduct_Request::Carrega_Centros_Custo(const std::string& order_key) {
  cboAccount.Clear();
  const std::vector<es::CostShare> shares = es::cost_shares(Session().Connection(), order_key);
  for (const es::CostShare& s : shares) {
    mod_Shared::AccountShare share;
    // A share with classification "1.02" and description "Vendas" reads "1.02 - Vendas". Without a
    // classification only the description is shown, with no loose dash.
    share.description = s.classification.empty() ? s.desc : s.classification + " - " + s.desc;
    share.percentage = s.percent.to_double();
    share.key = s.key;
    cboAccount.AddItem(mod_Shared::account_share_line(share));
  }
  if (!shares.empty()) cboAccount.SetListIndex(0);
}

// --- Saving ------------------------------------------------------------------------------------

void frmProduct_Request::fill_order(Cls_Buy_Order& o) {
  // Everything is taken from the controls, so a field that Carrega_Pedido fails to show would be
  // lost on the next save. Keys are rebuilt from the short codes by putting back the prefixes cut
  // off on loading.
  const std::string& company = Session().CompanyCode;
  o.Pkey = current_key_;
  o.Sufixo = vb::Trim(cboSufixo.Text());
  o.Dist_Fkey = company + Voq_Proc::ZeroFill(perFornecedor.Code(), 6);
  o.Buye_Empl_Fkey = company + Session().SiteCode + Voq_Proc::ZeroFill(perComprador.Code(), 7);
  const vb::DateTime now = Marn_Generic::GetServerDate();
  const vb::DateTime day = dtpEmissao.Value() ? *dtpEmissao.Value() : now;
  // The day comes from the picker and the time from the server clock: 5 March chosen and saved at
  // 14:30:10 is stored as 5 March 14:30:10. An empty picker takes the server's current day.
  o.Regi_Date = vb::DateTime::from_parts(day.year(), day.month(), day.day(), now.hour(),
                                         now.minute(), now.second());
  o.Cont_Name = vb::Left(cboCont_Name.Text(), 40);
  o.Tota_Valu = money(Marn_Generic::SqlNumberValue(vb::Variant(panTotal.Caption()), 2));
  o.Stat = "2";
  o.Memo = txtMemo.Text();
  // No payment terms must give an empty key, not a bare company code that would point to nothing.
  // The cash flow key below is guarded in the same way.
  o.Tall_Fkey = vb::Trim(perInstallmenting.Code()).empty()
                    ? std::string()
                    : company + vb::Trim(perInstallmenting.Code());
  o.Cond_Paym = perInstallmenting.Description();
  o.Carr_Fkey = company + Voq_Proc::ZeroFill(perCarrier.Code(), 4);
  // -1 records that no option is chosen, which Carrega_Pedido shows again as three options off.
  o.Tran = optTran0.Value() ? 0 : optTran1.Value() ? 1 : optTran2.Value() ? 2 : -1;
  o.Tran_Desc = vb::Trim(txtTran_Desc.Text());
  o.Carr_Desc = perCarrier.Description();
  o.Impo = chkImpo.Value() == 1;
  // The currency is stored only for an import order. The other import fields are written as they
  // stand, whether the box is ticked or not.
  o.Impo_Mone_Fkey = o.Impo && cboImpo_UnidMonetaria.ListIndex() >= 0
                         ? ui::key_of(cboImpo_UnidMonetaria, cboImpo_UnidMonetaria.ListIndex())
                         : std::string();
  o.Impo_Agen = txtImpo_Agente.Text();
  o.Impo_Phon = txtImpo_Phon.Text();
  o.Impo_Fax = txtImpo_FAX.Text();
  o.Impo_Mail = txtImpo_Mail.Text();
  o.Impo_Carr = txtImpo_Transp.Text();
  o.Cafl_Fkey = vb::Trim(perFluxoCaixa.Code()).empty()
                    ? std::string()
                    : company + Session().SiteCode + vb::Trim(perFluxoCaixa.Code());
  o.Moty_Pkey = cboMoty.ListIndex() < 0 ? std::string() : company + vb::Left(cboMoty.Text(), 4);
  o.Buyo_jo31 = vb::Trim(txtReferente.Text());
  o.Deli_Addr = vb::Trim(txtDeli_Adrr.Text());
  o.Deli_Numb = vb::Trim(txtDeli_Numb.Text());
  o.Deli_Comp = vb::Trim(txtDeli_Comp.Text());
  o.Deli_Zip = mskDeli_Zip.Text();
  o.Deli_Neib = vb::Trim(txtDeli_Neib.Text());
  o.Deli_City = vb::Trim(txtDeli_City.Text());
  o.Deli_Stat = cboStat.Text();
  o.Deli_Coun = vb::Trim(txtDeli_Coun.Text());
  // Entry 0 means no choice, so the field is left as the order object has it. The import transport
  // combo differs: there entry 0 is a real choice and only an index below 0 gives an empty key.
  if (cboAlmoxarifado.ListIndex() > 0)
    o.Almx_Pkey = vb::Trim(ui::key_of(cboAlmoxarifado, cboAlmoxarifado.ListIndex()));
  o.Frete = money(txtFrete.Value());
  o.Desp_Acess = money(txtDespAcess.Value());
  o.Seguro = money(txtSeguro.Value());
  o.Desconto = money(txtDesconto.Value());
  o.Impo_canal = vb::Trim(cboImpo_Canal.Text());
  o.Impo_transporte = cboImpo_Transporte.ListIndex() < 0
                          ? std::string()
                          : ui::key_of(cboImpo_Transporte, cboImpo_Transporte.ListIndex());
  // An empty picker is stored as the marker that picker() recognises, so the date comes back empty
  // on the next load.
  o.Impo_previsao_embarque = dtpImpo_Embarque.Value() ? *dtpImpo_Embarque.Value() : kBuyOrderNoDate;
  o.Impo_previsao_chegada = dtpImpo_Chegada.Value() ? *dtpImpo_Chegada.Value() : kBuyOrderNoDate;
  o.Impo_observacoes = vb::Trim(txtImpo_Memo.Text());
  if (cboPosition.ListIndex() > 0)
    o.Acpo_Fkey = company + ui::key_of(cboPosition, cboPosition.ListIndex());
  if (cboTipoPedido.ListIndex() > 0)
    o.Buypo_id = vb::Trim(ui::key_of(cboTipoPedido, cboTipoPedido.ListIndex()));
  o.Inspecao = chkInspecao.Value() == 1;
  o.Vivi_Pkey = sPedidoVenda;
  // A billing branch is stored only when it differs from the order's branch. Ticking the box and
  // choosing that same branch stores nothing, and the box is unticked at the next load.
  if (chkFaturamento_Filial.Value() == 1 && cboFilial_Faturamento.ListIndex() >= 0) {
    const std::string billing = mod_Shared::BranchCodeOf(cboFilial_Faturamento);
    if (billing != branch_code()) o.Filial_Faturamento = billing;
  }
  o.buyo_frete_bc_ipi = chkFrete_Base_IPI.Value() == 1;

  const ui::ReportRows& rows = rptItens.Rows();
  // Items are added in the order of the grid's rows. A row without a record holds no item and is
  // skipped.
  for (int r = 0; r < rows.Count(); ++r) {
    const ui::ReportRecord* rec = rows.Row(r).Record();
    if (rec == nullptr) continue;
    auto item = std::make_shared<Cls_Buy_Order_Iten>();
    Cls_Buy_Order_Iten& i = *item;
    const double qty = buy_orders::cells::exact(*rec, c::Qtde);
    const double gross = buy_orders::cells::exact(*rec, c::UnitarioBruto);
    const double net = buy_orders::cells::exact(*rec, c::Unitario);
    i.Buoi_Pkey = vb::Trim(text(*rec, c::ItemKey));
    i.buoi_prod_fkey = vb::Trim(text(*rec, c::ProdKey));
    i.buoi_unit_pric = money(gross);
    i.buoi_unit_pric_final = money(net);
    i.buoi_qty = money(qty);
    i.buoi_canc_qty = money(buy_orders::cells::exact(*rec, c::Cancelado));
    i.buoi_deli_date = cell_date(*rec, c::Entrega);
    i.buoi_orig_deli_date = rec->Item(c::EntregaOriginal).display_text();
    i.buoi_data_entrega_forn = cell_date(*rec, c::EntregaForn);
    i.buoi_data_entrega_orig_forn = cell_date(*rec, c::EntregaFornOriginal);
    // The item total is at the gross price, before discount. The discount is kept apart in
    // buoi_tota_disc_valu.
    i.buoi_tota_pric = money(gross * qty);
    i.buoi_stat = "4";
    i.buoi_tax2_valu = money(num(*rec, c::IPI));
    i.buoi_tax1_rate = money(num(*rec, c::ICMS));
    i.buoi_tax1_redu = money(num(*rec, c::RedICMS));
    // IPI amount on the net value, rounded to cents: 3 × 3.35 at 5 % is 0.5025, stored as 0.50.
    i.buoi_tota_tax2 =
        money(vb::Round(num(*rec, c::Qtde) * num(*rec, c::Unitario) * num(*rec, c::IPI) / 100, 2));
    i.buoi_disc_valu = money(num(*rec, c::Desconto));
    // The line's discount is the difference between its gross and net totals, not the discount
    // cell times the quantity: 10 units at 6.00 gross and 5.40 net give 60.00 - 54.00 = 6.00.
    i.buoi_tota_disc_valu = money(qty * gross - qty * net);
    i.buoi_perc_iva = money(num(*rec, c::MVA));
    i.buoi_icms_valor_base_subst_trib = money(num(*rec, c::BaseST));
    i.buoi_icms_valor_subst_trib = money(num(*rec, c::ValorST));
    // The caption decides the stored letter, matching what Carrega_Pedido writes. Any other
    // caption, or none, stores an empty type.
    const std::string kind = rec->Item(c::Tipo).display_text();
    i.buoi_type = kind == "VENDA"         ? "V"
                  : kind == "ESTOQUE"     ? "E"
                  : kind == "USO INTERNO" ? "I"
                                          : "";
    i.buoi_deli_qty = money(buy_orders::cells::exact(*rec, c::Recebido));
    i.buoi_sell_code = text(*rec, c::DocumentoAtendido);
    i.buoi_part_numb = text(*rec, c::NumParte);
    i.buoi_prod_desc = text(*rec, c::Produto);
    i.buoi_peso_liquido_unitario = money(buy_orders::cells::exact(*rec, c::Peso));
    i.buoi_pumc_fkey = text(*rec, c::UnitMask);
    i.buoi_memo = vb::Trim(text(*rec, c::Observacoes));
    i.buoi_sc_atendida = vb::Trim(text(*rec, c::SCAtendida));
    i.buoi_proq_id_atendido = vb::Trim(text(*rec, c::CotacaoAtendida));
    i.buoi_seli_fkey = vb::Trim(text(*rec, c::PVendaAtendido));
    i.buoi_proj_id = vb::Trim(text(*rec, c::ProjetoAtendido));
    i.buoi_frete = money(buy_orders::cells::exact(*rec, c::FreteRat));
    i.buoi_desp_acess = money(buy_orders::cells::exact(*rec, c::DespRat));
    i.buoi_seguro = money(buy_orders::cells::exact(*rec, c::SeguroRat));
    i.buoi_desconto_rateado = money(buy_orders::cells::exact(*rec, c::DescontoRat));
    i.buoi_indicador_buoi_fkey = text(*rec, c::IndicadorRef);
    i.buoi_indicador_unitario = money(num(*rec, c::PrecoInicial));
    i.Vincular_na_Requisicao = vb::Trim(text(*rec, c::Requisicao));
    // The pointer is handed over to the order here, so this has to be the last use of item in the
    // loop.
    o.Add_Iten(std::move(item));
  }
  // The key and percentage come out of the text that Carrega_Centros_Custo and its line function
  // produced.
  for (int e = 0; e < cboAccount.ListCount(); ++e) {
    const mod_Shared::AccountShare share = mod_Shared::parse_account_share_line(cboAccount.List(e));
    o.Add_Account(share.key, money(share.percentage));
  }
}

// An empty current_key_ means a new order and decides which right is checked, whether a number is
// needed and which follow-ups run. Refused rights, a missing number, a failed save and an
// exception all return false. The steps after Save_BuyOrder run outside its transaction, so they
// cannot roll the order back.
bool frmProduct_Request::VoqSave_PC() {
  ui::BusyPointer busy;
  const bool is_new = current_key_.empty();
  if (!bo::may_change_orders(is_new ? bo::OrderRight::Insert : bo::OrderRight::Edit)) {
    ui::MsgBox(is_new ? bo::kNoInsertRightText : bo::kNoEditRightText,
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  try {
    Cls_Buy_Order order;
    std::string shown;  // the number of a new order as the screen showed it
    if (is_new) {
      // The number shown is the number stored: the save takes the code reserved for this
      // workstation inside its transaction, or the next free one when it was taken meanwhile.
      const std::string number =
          setting_doc_edit() ? vb::Trim(txtDocu_Numb.Text()) : vb::Trim(shown_number_);
      // A number is demanded only where the user types it. In the other mode an empty one goes on
      // to the save, which finds the number.
      if (setting_doc_edit() && number.empty()) {
        ui::MsgBox("Informe o número do pedido.", ui::vbOKOnly | ui::vbExclamation,
                   core::kAppTitle);
        return false;
      }
      // The suffix becomes part of the number: "1234" and "A" are stored as "1234A".
      order.Docu_numb = number + vb::Trim(cboSufixo.Text());
      // shown stays empty when there was no number on screen, which keeps the message about a
      // changed number from appearing below.
      if (!number.empty()) shown = order.Docu_numb;
      order.Filial(branch_code());
    }
    fill_order(order);
    if (!order.Save_BuyOrder()) {
      if (is_new) current_key_.clear();
      return false;
    }
    // The save has set Pkey, and from here on the window edits this stored order. The reservation
    // and the shown number are used up, so they are cleared before another new order could pick
    // them up.
    current_key_ = order.Pkey;
    sCodigoReservado.clear();
    shown_number_.clear();
    // Another workstation took the number shown (its reservation was lost): the user is told
    // which number the order was stored under, after the save's transaction.
    if (!shown.empty() && vb::UCase(vb::Trim(order.Docu_numb)) != vb::UCase(shown)) {
      txtDocu_Numb.SetText(vb::Trim(order.Docu_numb));
      ui::MsgBox("O número " + shown +
                     " foi utilizado por outra estação de trabalho enquanto este pedido era "
                     "digitado: o pedido foi gravado com o número " +
                     vb::Trim(order.Docu_numb) + ".",
                 ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
    }
    if (tabPedido.TabVisible(4)) {
      // The inner try keeps a failure here from reaching the outer handler, which would report the
      // stored order as not saved.
      try {
        es::save_extension(Session().Connection(), current_key_, txt_pcext_numeric_01.Value());
      } catch (const std::exception&) {
        // The order is saved; its project number is written again at the next save.
      }
    }
    // Runs for one named database only. It needs current_key_ already set, because the price
    // update opens with it.
    if (Session().DatabaseUpper() == "QUENDA_CAMBUI") installation_follow_ups(is_new);
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmProduct_Request.VoqSave_PC()");
    if (is_new) current_key_.clear();
    return false;
  }
}

// The installation's own marks of a saved order: the products of two movement types, the
// placeholders of product codes, and the sales order items a new order was made for. Each runs
// after the order's own transaction and in one of its own.
void frmProduct_Request::installation_follow_ups(bool new_order) {
  db::Connection& conn = Session().Connection();
  std::vector<std::string> products, sell_items;
  const ui::ReportRows& rows = rptItens.Rows();
  // Every row with a record gives its product key, but only rows linked to a sales item give a key
  // for the move at the end.
  for (int r = 0; r < rows.Count(); ++r) {
    const ui::ReportRecord* rec = rows.Row(r).Record();
    if (rec == nullptr) continue;
    products.push_back(vb::Trim(text(*rec, c::ProdKey)));
    const std::string seli = vb::Trim(text(*rec, c::PVendaAtendido));
    if (!seli.empty()) sell_items.push_back(seli);
  }
  // The costs and sale prices of the order's products, from the prices just saved.
  open_price_update(current_key_);
  // The movement key is the company code plus four characters of the entry, so "01" and "0076"
  // make "010076", and the same movement under another company does not match. "010076" gets both
  // product marks, "010071" only the second.
  const std::string movement = Session().CompanyCode + vb::Left(cboMoty.Text(), 4);
  if (movement == "010076") products::purchase_marks::set_family_level3(conn, products, "01460101");
  if (movement == "010076" || movement == "010071")
    products::purchase_marks::send_to_virtual_store(conn, products);
  // The user is asked only when some product still has a placeholder. Cancelling or leaving the
  // box blank changes no codes.
  if (products::purchase_marks::has_code_placeholder(conn, products)) {
    const std::string abbreviation =
        vb::Trim(ui::InputBox("Informe a sigla de fornecedor para o código:", core::kAppTitle));
    if (!abbreviation.empty())
      products::purchase_marks::replace_code_placeholders(
          conn, products, std::to_string(rows.Count()), abbreviation);
  }
  // Sales items move only with a new order, so saving the same order again does not move them a
  // second time.
  if (new_order) es::move_sell_items_to_purchase(conn, sell_items, Session().SessionId);
}

// This must test the same setting in the same way as Carrega_Pedido, since it decides whether the
// number is read from the text box or from shown_number_.
bool frmProduct_Request::setting_doc_edit() const {
  return vb::Trim(Marn_Generic::GetSetting("BUYO_ALLOW_DOC_EDIT")) == "1";
}

}  // namespace purchasing
