// The window in its quotation request mode: a stored request into the header and the grid,
// and the window into one request saved whole in one transaction.
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/Cls_Quot_Distributor.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "purchasing/screens/buy_orders/buy_order_entry_cells.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"

namespace purchasing {

namespace es = buy_orders::entry;
namespace c = request_col;
using buy_orders::cells::exact;
using buy_orders::cells::num;
using buy_orders::cells::text;

namespace {

vb::Currency money(double value) { return vb::Currency::from_double(value); }

}  // namespace

// Returns false when the request cannot be loaded, before any header field or row is changed; only
// the creation fields are hidden by then.
bool frmProduct_Request::Carrega_Solicitacao() {
  db::Connection& conn = Session().Connection();
  ui::BusyPointer busy;
  lblLabel_Criacao.SetVisible(false);
  panOwne_Date.SetVisible(false);
  panOwner_Cuse_Fkey.SetVisible(false);
  Cls_Quot_Distributor q;
  if (!q.Load_Quotation(current_key_)) return false;
  for (int i = 0; i < cboFilial.ListCount(); ++i)
    if (mod_Shared::BranchCodeOf(cboFilial, i) == q.Filial) {
      cboFilial.SetListIndex(i);
      break;
    }
  // The branch of a stored request is fixed, and VoqSave_SC sends a branch only for a new one.
  cboFilial.SetEnabled(false);
  txtDocu_Numb.SetText(q.Docu_numb);
  // A default DateTime stands for no date, and VoqSave_SC writes the same value when the field is
  // empty.
  dtpEmissao.SetValue(q.Regi_Date == vb::DateTime() ? std::nullopt
                                                    : std::optional<vb::DateTime>(q.Regi_Date));
  // Stored keys carry a prefix that the lookup controls do not show: two characters of company, or
  // five where the site code follows it. "01000123" with 2 skipped gives "000123". A key no longer
  // than its prefix gives an empty code.
  const auto after = [](const std::string& key, std::size_t skip) {
    return key.size() > skip ? key.substr(skip) : std::string();
  };
  set_lookup_code(perFornecedor, after(q.Dist_Fkey, 2));
  cboCont_Name.SetText(q.Cont_Name);
  if (!q.Tall_Fkey.empty()) set_lookup_code(perInstallmenting, after(q.Tall_Fkey, 2));
  if (!q.Buye_Empl_Fkey.empty()) set_lookup_code(perComprador, after(q.Buye_Empl_Fkey, 5));
  if (!q.Carr_Fkey.empty()) set_lookup_code(perCarrier, after(q.Carr_Fkey, 2));
  // The stored -1, meaning no choice, matches none of the three and leaves all options off.
  optTran0.SetValue(q.Transporte == 0);
  optTran1.SetValue(q.Transporte == 1);
  optTran2.SetValue(q.Transporte == 2);
  txtTran_Desc.SetText(q.Tran_Desc);
  txtMemo.SetText(q.Memo);
  if (!q.Cafl_Fkey.empty()) {
    const auto account = es::cash_flow(conn, q.Cafl_Fkey);
    // If the account can no longer be found, the code is taken from the key itself, so the field
    // still shows what was stored.
    set_lookup_code(perFluxoCaixa, account ? account->code : after(q.Cafl_Fkey, 5));
  }
  for (int i = 0; i < cboMoty.ListCount() && !q.Moty_Pkey.empty(); ++i)
    if (vb::UCase(Session().CompanyCode + vb::Left(cboMoty.List(i), 4)) == vb::UCase(q.Moty_Pkey)) {
      cboMoty.SetListIndex(i);
      break;
    }
  chkImpo.SetValue(q.Import ? 1 : 0);
  // The handler is called directly, ahead of the import fields, so anything it may do to them is
  // overwritten by the stored values that follow.
  chkImpo_Click();
  txtImpo_Agente.SetText(q.Impo_Agen);
  txtImpo_Phon.SetText(q.Impo_Phon);
  txtImpo_FAX.SetText(q.Impo_Fax);
  txtImpo_Mail.SetText(q.Impo_Mail);
  txtImpo_Transp.SetText(q.Impo_Carr);
  // Clearing the choice first keeps the previous document's currency from staying when the stored
  // one is empty or not in the list.
  cboImpo_UnidMonetaria.SetListIndex(-1);
  for (int i = 0; i < cboImpo_UnidMonetaria.ListCount(); ++i)
    if (!q.Impo_Mone_Fkey.empty() && ui::key_of(cboImpo_UnidMonetaria, i) == q.Impo_Mone_Fkey)
      cboImpo_UnidMonetaria.SetListIndex(i);
  txtReferente.SetText(q.Referente);
  txtDeli_Adrr.SetText(q.Deli_Addr);
  txtDeli_Numb.SetText(q.Deli_Numb);
  txtDeli_Comp.SetText(q.Deli_Comp);
  Voq_Proc::SetMaskText(mskDeli_Zip, q.Deli_Zip);
  txtDeli_Neib.SetText(q.Deli_Neib);
  txtDeli_City.SetText(q.Deli_City);
  for (int i = 0; i < cboStat.ListCount(); ++i)
    if (cboStat.List(i) == q.Deli_Stat) cboStat.SetListIndex(i);
  txtDeli_Coun.SetText(q.Deli_Coun);
  // Entry 0 stands for no warehouse: the search starts at 1, and VoqSave_SC stores a key only for
  // an index above 0.
  cboAlmoxarifado.SetListIndex(0);
  for (int i = 1; i < cboAlmoxarifado.ListCount(); ++i)
    if (vb::UCase(ui::key_of(cboAlmoxarifado, i)) == vb::UCase(q.Almx_Pkey))
      cboAlmoxarifado.SetListIndex(i);
  Monta_Grid_Itens();
  // The products of all rows are fetched in one call instead of one query for each row. The result
  // is searched by upper-case key.
  std::vector<std::string> keys;
  for (const auto& item : q.items()) keys.push_back(item->Prod_Fkey);
  const auto products = es::products_by_keys(conn, keys);
  for (const auto& item : q.items()) {
    const Cls_Quot_Distributor_Iten& i = *item;
    const auto p = products.find(vb::UCase(i.Prod_Fkey));
    // A product that is not found is replaced by an empty one, so the row still appears with blank
    // code, unit and NCM. Its description comes from the request's item.
    const es::Product none;
    const es::Product& prod = p == products.end() ? none : p->second;
    const double ipi = Marn_Generic::SqlNumberValue(vb::Variant(i.Porcentagem_IPI), 2);
    const double discount = Marn_Generic::SqlNumberValue(vb::Variant(i.Porcentagem_Desconto), 2);
    // The IPI goes on before the discount comes off: a subtotal of 200.00 with 10% IPI is 220.00,
    // and less 5% the row's total is 209.00.
    const vb::Currency t1 = money(i.Subtotal.to_double() * (1 + ipi / 100));
    Cls_CodeJock_Report row;
    row.AddItem(c::Codigo, vb::Variant(prod.code));
    row.AddItem(c::Produto, vb::Variant(vb::Trim(i.Produto)));
    row.AddItem(c::Qtde, vb::Variant(i.Qtde), "", "#,##0.000");
    // In a request this column holds the quantity already converted. cmdAlterar_Click therefore
    // refuses such a row for editing, and VoqSave_SC writes the figure back from here.
    row.AddItem(c::Recebido, vb::Variant(i.Qtde_Convertida), "", "#0.000");
    row.AddItem(c::Cancelado, vb::Variant(0.0));
    row.AddItem(c::UN, vb::Variant(prod.unit));
    row.AddItem(c::UnitarioBruto, vb::Variant(i.Preco_Unitario), "", "#,##0.000000");
    row.AddItem(c::Desconto, vb::Variant(i.Porcentagem_Desconto), "", "Standard");
    row.AddItem(c::IPI, vb::Variant(i.Porcentagem_IPI), "", "Standard");
    row.AddItem(c::ICMS, vb::Variant(i.Porcentagem_ICMS), "", "Standard");
    row.AddItem(c::RedICMS, vb::Variant(i.Tax1_Redu), "", "Standard");
    row.AddItem(c::MVA, vb::Variant(i.Perc_IVA), "", "Standard");
    row.AddItem(c::SubTotal, vb::Variant(i.Subtotal), "", "Standard");
    row.AddItem(c::NCM, vb::Variant(prod.ncm));
    row.AddItem(c::BaseST, vb::Variant(i.Icms_valor_base_subst_trib), "", "Standard");
    row.AddItem(c::ValorST, vb::Variant(i.Icms_valor_subst_trib), "", "Standard");
    row.AddItem(c::Total, vb::Variant(money(t1.to_double() * (1 - discount / 100))), "",
                "Standard");
    row.AddItem(c::Entrega, i.Data_Entrega ? vb::Variant(*i.Data_Entrega) : vb::Variant(), "",
                "dd/MM/yyyy");
    row.AddItem(c::Peso, vb::Variant(i.Peso_liquido_unitario), "", "#,##0.000###");
    // The letter becomes a number with a display text. An unknown letter leaves the cell out
    // instead of choosing a kind.
    if (i.Tipo == "V")
      row.AddItem(c::Tipo, vb::Variant(1), "VENDA");
    else if (i.Tipo == "E")
      row.AddItem(c::Tipo, vb::Variant(2), "ESTOQUE");
    else if (i.Tipo == "I")
      row.AddItem(c::Tipo, vb::Variant(3), "USO INTERNO");
    row.AddItem(c::DocumentoAtendido, vb::Variant(i.Pedido_Venda));
    row.AddItem(c::CotacaoAtendida, vb::Variant(i.ID_atendido));
    row.AddItem(c::NumParte, vb::Variant(vb::Trim(i.Numero_Parte)));
    row.AddItem(c::Observacoes, vb::Variant(i.Memo));
    row.AddItem(c::ProdKey, vb::Variant(i.Prod_Fkey));
    row.AddItem(c::UnitMask, vb::Variant(i.Pumc_Fkey));
    // This key marks the row as stored: Remove_Item deletes by it, and the save sends it back with
    // the item.
    row.AddItem(c::QuotItem, vb::Variant(i.Pkey));
    row.AddItem(c::PrecoInicial, vb::Variant(0.0), "", "#,##0.000000");
    row.UpdateItem(rptItens);
  }
  Formata_Grid_Itens(false);
  // The total is computed from the grid, so it has to wait until the last row is in.
  CalculaTotal();
  return true;
}

// Builds a complete request from the window and hands it over in one save. A refusal for lack of
// rights leaves current_key_ as it was, but a failed save or an exception clears it, so a caller
// that still needs the key must keep a copy, as Remove_Item does.
bool frmProduct_Request::VoqSave_SC() {
  ui::BusyPointer busy;
  // An empty key means a new request, which decides both the right that is asked for and whether
  // number and branch are sent.
  const bool is_new = current_key_.empty();
  if (!buy_orders::may_change_requests(is_new ? buy_orders::OrderRight::Insert
                                              : buy_orders::OrderRight::Edit)) {
    ui::MsgBox(is_new ? buy_orders::kNoInsertRequestRightText : buy_orders::kNoEditRequestRightText,
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  try {
    const std::string& company = Session().CompanyCode;
    Cls_Quot_Distributor q;
    q.Pkey = current_key_;
    // For a stored request the number and the branch are left unset in q; only a new one takes
    // them from the window.
    if (is_new) {
      q.Docu_numb = shown_number_;
      q.Filial = branch_code();
    }
    // The supplier code is filled up to six digits behind the company, so 123 becomes "000123".
    // Carrega_Solicitacao cuts the same prefix off again, and the two must stay in step.
    q.Dist_Fkey = company + Voq_Proc::ZeroFill(perFornecedor.Code(), 6);
    q.Buye_Empl_Fkey = company + Session().SiteCode + Voq_Proc::ZeroFill(perComprador.Code(), 7);
    q.Regi_Date = dtpEmissao.Value() ? *dtpEmissao.Value() : vb::DateTime();
    // The contact name is cut to 40 characters.
    q.Cont_Name = vb::Left(cboCont_Name.Text(), 40);
    // The total is read from the caption, not added up from the rows, so CalculaTotal must have
    // run after the last change to the grid.
    q.Tota_Valu = money(Marn_Generic::SqlNumberValue(vb::Variant(panTotal.Caption()), 2));
    q.Memo = txtMemo.Text();
    // A description shows that the lookup found the entry. A code typed without one is not stored;
    // the same rule holds for the carrier and the cash flow below.
    if (!perInstallmenting.Description().empty()) {
      q.Tall_Fkey = company + vb::Trim(perInstallmenting.Code());
      q.Cond_Paym = perInstallmenting.Description();
    }
    if (!perCarrier.Description().empty()) {
      q.Carr_Fkey = company + Voq_Proc::ZeroFill(perCarrier.Code(), 4);
      q.Carr_Desc = perCarrier.Description();
    }
    q.Transporte = optTran0.Value() ? 0 : optTran1.Value() ? 1 : optTran2.Value() ? 2 : -1;
    q.Tran_Desc = vb::Trim(txtTran_Desc.Text());
    q.Import = chkImpo.Value() == 1;
    q.Impo_Agen = txtImpo_Agente.Text();
    q.Impo_Phon = txtImpo_Phon.Text();
    q.Impo_Fax = txtImpo_FAX.Text();
    q.Impo_Mail = txtImpo_Mail.Text();
    q.Impo_Carr = txtImpo_Transp.Text();
    // A currency is stored only for an import, even if one is still chosen in the list.
    if (q.Import && cboImpo_UnidMonetaria.ListIndex() >= 0)
      q.Impo_Mone_Fkey = ui::key_of(cboImpo_UnidMonetaria, cboImpo_UnidMonetaria.ListIndex());
    if (!perFluxoCaixa.Description().empty())
      q.Cafl_Fkey = company + Session().SiteCode + vb::Trim(perFluxoCaixa.Code());
    if (cboMoty.ListIndex() >= 0) q.Moty_Pkey = company + vb::Left(cboMoty.Text(), 4);
    q.Referente = vb::Trim(txtReferente.Text());
    q.Deli_Addr = vb::Trim(txtDeli_Adrr.Text());
    q.Deli_Numb = vb::Trim(txtDeli_Numb.Text());
    q.Deli_Comp = vb::Trim(txtDeli_Comp.Text());
    q.Deli_Zip = mskDeli_Zip.Text();
    q.Deli_Neib = vb::Trim(txtDeli_Neib.Text());
    q.Deli_City = vb::Trim(txtDeli_City.Text());
    q.Deli_Stat = cboStat.Text();
    q.Deli_Coun = vb::Trim(txtDeli_Coun.Text());
    if (cboAlmoxarifado.ListIndex() > 0)
      q.Almx_Pkey = vb::Trim(ui::key_of(cboAlmoxarifado, cboAlmoxarifado.ListIndex()));
    const ui::ReportRows& rows = rptItens.Rows();
    for (int r = 0; r < rows.Count(); ++r) {
      const ui::ReportRecord* rec = rows.Row(r).Record();
      // Rows without a record carry no item and are passed over.
      if (rec == nullptr) continue;
      auto item = std::make_shared<Cls_Quot_Distributor_Iten>();
      Cls_Quot_Distributor_Iten& i = *item;
      i.Pkey = vb::Trim(text(*rec, c::QuotItem));
      i.Prod_Fkey = vb::Trim(text(*rec, c::ProdKey));
      i.Preco_Unitario = money(exact(*rec, c::UnitarioBruto));
      i.Qtde = money(exact(*rec, c::Qtde));
      const vb::Variant& deli = rec->Item(c::Entrega).Value();
      // An empty cell leaves the item's date unset, which the load shows as an empty cell again.
      if (!deli.is_empty() && !deli.is_null()) i.Data_Entrega = deli.to_date();
      const double s = num(*rec, c::SubTotal), p = num(*rec, c::IPI), d = num(*rec, c::Desconto);
      i.Subtotal = money(exact(*rec, c::SubTotal));
      i.Porcentagem_IPI = money(p);
      i.Porcentagem_ICMS = money(num(*rec, c::ICMS));
      i.Tax1_Redu = money(num(*rec, c::RedICMS));
      // With a subtotal of 200.00, 10% IPI and 5% discount, the IPI is 20.00 and the discount 5%
      // of 220.00, that is 11.00. The difference, 209.00, agrees with the total shown when the
      // request is loaded.
      i.Total_IPI = money(s * p / 100);
      i.Porcentagem_Desconto = money(d);
      i.Valor_Desconto = money((s + s * p / 100) * d / 100);
      i.Perc_IVA = money(num(*rec, c::MVA));
      i.Icms_valor_base_subst_trib = money(num(*rec, c::BaseST));
      i.Icms_valor_subst_trib = money(num(*rec, c::ValorST));
      // The kind is taken from the text the cell shows, not from its number, and must match these
      // words exactly, case included. Changing a display text where rows are built would store an
      // empty kind here.
      const std::string kind = rec->Item(c::Tipo).display_text();
      i.Tipo = kind == "VENDA" ? "V" : kind == "ESTOQUE" ? "E" : kind == "USO INTERNO" ? "I" : "";
      i.Qtde_Convertida = money(exact(*rec, c::Recebido));
      i.Pedido_Venda = text(*rec, c::DocumentoAtendido);
      i.Numero_Parte = text(*rec, c::NumParte);
      i.Produto = text(*rec, c::Produto);
      i.Peso_liquido_unitario = money(exact(*rec, c::Peso));
      i.Pumc_Fkey = text(*rec, c::UnitMask);
      i.Memo = vb::Trim(text(*rec, c::Observacoes));
      i.ID_atendido = vb::Trim(text(*rec, c::CotacaoAtendida));
      q.AddIten(std::move(item));
    }
    if (!q.Save_Quotation()) {
      // The key is dropped on failure even when a stored request was being edited.
      current_key_.clear();
      return false;
    }
    // The saved request's key and number are taken over, so the next save of this window counts as
    // an edit and not as another new request.
    current_key_ = q.Pkey;
    txtDocu_Numb.SetText(q.Docu_numb);
    // The number shown in advance belongs to an unsaved request only and has been used by now.
    shown_number_.clear();
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmProduct_Request.VoqSave_SC()");
    current_key_.clear();
    return false;
  }
}

}  // namespace purchasing
