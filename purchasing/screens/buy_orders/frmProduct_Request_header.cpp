// The header: the look-up fields (supplier, buyer, terms, carrier, cash flow, product), what a
// chosen supplier brings (contacts, default rates, terms, carrier, lead time, memo, freight
// mode), the delivery address of the branch, the small handlers of branch, state, suffix,
// billing branch, import, freight mode and cost centres, and the check before saving.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_CashFlow.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/screens/buy_orders/buy_order_entry_cells.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "security/rights/Cls_Security.h"

namespace purchasing {

namespace es = buy_orders::entry;
namespace c = request_col;

namespace {

// One-button message under the application title. Where a handler here also clears or refocuses a
// field, it shows the message first, so the user reads the reason before the field changes.
void warn(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Read from the session at each call, so a key is composed with the company in force at that
// moment.
std::string company() { return Session().CompanyCode; }

// The code of a composed key: what follows the company code (and the site code when `site`).
std::string code_of(const std::string& key, bool site = false) {
  // With company "01" and site "02", the key "01020000123" loses two characters and gives
  // "020000123", or four with `site` and gives "0000123".
  const std::size_t skip = company().size() + (site ? Session().SiteCode.size() : 0);
  // The length is tested first because substr throws when the start lies past the end; a key no
  // longer than its prefix gives an empty code.
  return key.size() > skip ? vb::Trim(key.substr(skip)) : std::string();
}

// A generic register search: the chosen row's key, or nothing.
std::optional<std::string> generic_search(const char* table, const char* field, const char* key) {
  Cls_Search_Generic search;
  search.Table = table;
  search.SearchField = field;
  search.ReturnField = key;
  // A search closed without a choice and a row without a key both count as nothing chosen, so
  // callers test one optional and return before touching their field.
  if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return std::nullopt;
  return search.GenericPkey();
}

}  // namespace

// --- Look-up fields ------------------------------------------------------------------------

void frmProduct_Request::perFornecedor_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  std::string chosen;
  // In look-up mode the key comes from the search window, otherwise it is composed from the typed
  // code. Both then pass through the same es::supplier read, so a chosen row is checked exactly
  // like a typed one.
  if (mode == ui::kLookupSearch) {
    Cls_Search_Distributor search;
    // Leaving here keeps `key` and `found` as the caller passed them; this handler has changed
    // nothing yet.
    if (!search.ShowSearch()) return;
    chosen = vb::Trim(search.DistributorKey());
    if (chosen.empty()) return;
  } else {
    // The key is the company code followed by the padded code, so the padding comes first: with
    // company "01" and a width of 6, "123" becomes "000123" and the key "01000123".
    perFornecedor.SetCode(Voq_Proc::ZeroFill(perFornecedor.Code(), perFornecedor.CodeWidth()));
    chosen = company() + perFornecedor.Code();
  }
  const std::optional<es::Supplier> s = es::supplier(conn, chosen);
  perFornecedor.SetDescription(s ? s->desc : std::string());
  if (s && mode == ui::kLookupSearch) perFornecedor.SetCode(code_of(s->key));
  // A supplier without a description counts as not found. ValuesValidation relies on the same
  // sign: an empty description there means that no supplier was given.
  found = s.has_value() && !s->desc.empty();
  key = found ? s->key : std::string();
  if (!found) return;
  panDist_Memo.SetCaption(s->memo);
  // Only status "2" may receive orders. `found` and `key` are already set at this point, so the
  // refusal has to take both back; it also returns before contacts and default rates are read, so
  // an inactive supplier brings neither.
  if (s->status != "2") {
    warn(
        "O fornecedor selecionado possui situação cadastral na posição de INATIVO, não sendo "
        "possível emitir pedidos para o mesmo.");
    perFornecedor.ClearField();
    found = false;
    key.clear();
    return;
  }
  // The same key is handed back to the field, which is how perFornecedor_Change recognises this
  // supplier and keeps the contacts and rates loaded by the next two calls.
  supplier_key_ = s->key;
  Carrega_Contatos_Fornecedor(s->key);
  Carrega_Padroes_Fornecedor(s->key);
  cmdDetalhes.SetEnabled(true);
  if (Session().DatabaseUpper() == "QUENDA_CAMBUI") warn_supplier_credits();
}

// That installation tells the buyer what the supplier, as a customer, has to receive.
void frmProduct_Request::warn_supplier_credits() {
  db::Connection& conn = Session().Connection();
  // Supplier and customer are matched by the digits of their CPF/CNPJ, not by key, so without a
  // document there is nothing to search with.
  const std::string digits =
      es::supplier_document_digits(conn, company() + Voq_Proc::ZeroFill(perFornecedor.Code(), 6));
  if (digits.empty()) {
    warn(
        "ATENÇÃO! O fornecedor não possui o campo de CPF/CNPJ preenchidos, impedindo que a "
        "verificação sobre créditos financeiros seja realizada.");
    return;
  }
  vb::Currency sum;
  std::string lines;
  for (const es::Credit& c : es::customer_credits(conn, digits)) {
    sum += c.value;
    lines += "DOCUMENTO: " + c.document +
             " - VALOR: " + vb::Format(vb::Variant(c.value), "Currency") + "\r\n";
  }
  // No credits, or a sum of zero or less, gives no message. Credits of 100.00 and 50.50 give a
  // single message with 150.50 above two document lines.
  if (sum > vb::Currency())
    warn("Atenção, o fornecedor em questão possui " + vb::Format(vb::Variant(sum), "Currency") +
         " em créditos.\r\n\r\n" + lines);
}

// Forgets the supplier together with its contacts, default rates and memo caption. Payment terms,
// carrier, delivery date and freight mode are not reset here.
void frmProduct_Request::perFornecedor_Change() {
  // The field also reports the supplier its look-up just found: that one keeps what it brought.
  if (perFornecedor.Found() && perFornecedor.Key() == supplier_key_) return;
  supplier_key_.clear();
  cboCont_Name.Clear();
  cmdDetalhes.SetEnabled(false);
  dICMS_Padrao = dIPI_Padrao = dDesconto_Padrao = 0;
  panDist_Memo.SetCaption("");
}

// The buyer's key carries the site code after the company code, so both are cut from a chosen key
// and both put before a typed one: company "01", site "02" and "45" typed give "01020000045".
void frmProduct_Request::perComprador_Search(std::string& key, bool& found, int mode) {
  std::string composed;
  if (mode == ui::kLookupSearch) {
    const auto chosen = generic_search("employee", "empl_desc", "empl_pkey");
    if (!chosen) return;
    composed = vb::Trim(*chosen);
    perComprador.SetCode(code_of(composed, true));
  } else {
    perComprador.SetCode(Voq_Proc::ZeroFill(perComprador.Code(), 7));
    composed = company() + Session().SiteCode + perComprador.Code();
  }
  // The description alone decides `found`: an empty one leaves the key empty too. The carrier,
  // terms and cash flow look-ups follow the same rule.
  perComprador.SetDescription(es::employee_desc(Session().Connection(), composed));
  found = !perComprador.Description().empty();
  key = found ? composed : std::string();
}

void frmProduct_Request::perCarrier_Search(std::string& key, bool& found, int mode) {
  std::string composed;
  if (mode == ui::kLookupSearch) {
    const auto chosen = generic_search("carrier", "carr_desc", "carr_pkey");
    if (!chosen) return;
    composed = vb::Trim(*chosen);
    perCarrier.SetCode(code_of(composed));
  } else {
    // Carrier codes are trimmed but not padded with zeros, unlike those of supplier and buyer, and
    // the key has no site code.
    composed = company() + vb::Trim(perCarrier.Code());
  }
  perCarrier.SetDescription(es::carrier_desc(Session().Connection(), composed));
  found = !perCarrier.Description().empty();
  key = found ? composed : std::string();
}

// Takes the same path as perCarrier_Search: company code plus the trimmed, unpadded code, and a
// cancelled search leaves the field as it was.
void frmProduct_Request::perInstallmenting_Search(std::string& key, bool& found, int mode) {
  std::string composed;
  if (mode == ui::kLookupSearch) {
    const auto chosen = generic_search("installmenting", "tall_desc", "tall_pkey");
    if (!chosen) return;
    composed = vb::Trim(*chosen);
    perInstallmenting.SetCode(code_of(composed));
  } else {
    composed = company() + vb::Trim(perInstallmenting.Code());
  }
  perInstallmenting.SetDescription(es::terms_desc(Session().Connection(), composed));
  found = !perInstallmenting.Description().empty();
  key = found ? composed : std::string();
}

void frmProduct_Request::perFluxoCaixa_Search(std::string& key, bool& found, int mode) {
  std::string composed;
  // Stays true for an account picked in the search window, so an inactive one is refused there
  // even while an order is loading; only the composed code gets the exemption below.
  bool active_only = true;
  if (mode == ui::kLookupSearch) {
    Cls_Search_CashFlow search;
    if (!search.ShowSearch(1) || vb::Trim(search.Cafl_Pkey()).empty()) return;
    composed = vb::Trim(search.Cafl_Pkey());
  } else {
    perFluxoCaixa.SetCode(Voq_Proc::ZeroFill(perFluxoCaixa.Code(), perFluxoCaixa.CodeWidth()));
    composed = company() + Session().SiteCode + perFluxoCaixa.Code();
    // A stored order keeps showing an account that became inactive; the check refuses it.
    active_only = !bCarregando;
  }
  const std::optional<es::CashFlow> account = es::cash_flow(Session().Connection(), composed);
  // A missing account and a refused inactive one end alike, with an empty description and no key.
  // While loading, `active_only` is false, so an inactive account is still usable and shows its
  // description.
  const bool usable = account && !(active_only && account->inactive);
  if (usable && mode == ui::kLookupSearch) perFluxoCaixa.SetCode(account->code);
  perFluxoCaixa.SetDescription(usable ? account->desc : std::string());
  found = !perFluxoCaixa.Description().empty();
  key = found ? composed : std::string();
}

void frmProduct_Request::perProduto_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  std::optional<es::Product> product;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, false, true);
    if (!search.ShowSearch(false, false, true, true)) return;
    product = es::product_by_key(conn, vb::Trim(search.ProductKey()));
    if (product) perProduto.SetCode(product->code);
  } else {
    // A typed code is looked up as entered, with no padding or company code; a chosen row is read
    // by key and then writes its own code into the field.
    product = es::product_by_code(conn, perProduto.Code());
  }
  perProduto.SetDescription(product ? product->desc : std::string());
  found = product.has_value() && !product->desc.empty();
  key = found ? product->key : std::string();
  if (!found) return;
  // Set before the calls below and equal to the key handed back, so perProduto_Change keeps the
  // unit, NCM and reference filled here instead of blanking them.
  product_key_ = product->key;
  cboConsulta_Item_Click();
  panUnidade.SetCaption(vb::Trim(product->unit));
  panNCM.SetCaption(product->ncm);
  // The reference belongs to the pair of product and supplier, so it is read for the supplier code
  // standing in the header at this moment.
  panReferencia.SetCaption(
      es::supplier_reference(conn, product->key, company() + perFornecedor.Code()));
  txtPeso_Liquido.SetValue(product->weight);
  Busca_Preco_Ano_Anterior(product->key);
  // A product without an NCM skips the query. The alert only informs: the product stays found and
  // the focus still moves on to the quantity.
  if (!product->ncm.empty() && es::ncm_alert(conn, product->ncm))
    warn("ATENÇÃO! O NCM " + product->ncm +
         " possui alerta indicando estar sujeito à ICMS-ST na compra.");
  Voq_Proc::SafeSetFocus(&txtQty);
}

void frmProduct_Request::perProduto_Change() {
  if (perProduto.Found() && perProduto.Key() == product_key_) return;
  // Cleared before cboConsulta_Item_Click runs, just as perProduto_Search sets it before the same
  // call, so the key is already up to date when that handler starts.
  product_key_.clear();
  cboConsulta_Item_Click();
  panUnidade.SetCaption("");
  panReferencia.SetCaption("");
  panNCM.SetCaption("");
  txtPreco_Ano_Anterior.SetValue(0);
  txtPreco_Ano_Anterior.SetTag("");
  txtPreco_Ano_Anterior.SetBackColor(0xFFDBBF);
  txtPreco_Ano_Anterior.SetReadOnly(true);
  txtIndicador_TAG.SetText("");
}

// --- Supplier defaults and branch address ----------------------------------------------------

void frmProduct_Request::Carrega_Endereco_Filial() {
  const auto a = es::branch_address(Session().Connection(), branch_code());
  // A branch without an address leaves the delivery fields as they are rather than blanking them.
  if (!a) return;
  txtDeli_Adrr.SetText(a->addr);
  txtDeli_City.SetText(a->city);
  txtDeli_Comp.SetText(a->comp);
  txtDeli_Coun.SetText(a->coun);
  txtDeli_Neib.SetText(a->neib);
  txtDeli_Numb.SetText(a->numb);
  cboStat.SetText(a->stat);
  Voq_Proc::SetMaskText(mskDeli_Zip, a->zip);
}

void frmProduct_Request::Carrega_Contatos_Fornecedor(const std::string& dist_pkey) {
  cboCont_Name.Clear();
  for (const std::string& c : es::supplier_contacts(Session().Connection(), dist_pkey))
    cboCont_Name.AddItem(c);
  // The first contact is preselected because ValuesValidation demands one; a supplier without
  // contacts leaves the box empty for the user to deal with.
  if (cboCont_Name.ListCount() > 0) cboCont_Name.SetListIndex(0);
}

void frmProduct_Request::Carrega_Padroes_Fornecedor(const std::string& dist_pkey) {
  const auto d = es::supplier_defaults(Session().Connection(), dist_pkey);
  // Without a defaults record everything stays: rates, terms, carrier, date, memo and freight
  // mode.
  if (!d) return;
  dICMS_Padrao = d->icms;
  dIPI_Padrao = d->ipi;
  dDesconto_Padrao = d->discount;
  // Mid counts from 1, so position 3 drops the two leading characters of the key: "01030" gives
  // "030". A supplier without terms clears the field, so those of the previous supplier do not
  // remain.
  if (!d->terms_key.empty())
    set_lookup_code(perInstallmenting, vb::Mid(d->terms_key, 3));
  else
    perInstallmenting.ClearField();
  if (!d->carrier_key.empty())
    set_lookup_code(perCarrier, vb::Mid(d->carrier_key, 3));
  else
    perCarrier.ClearField();
  // The lead time counts in days from the server's date, not the workstation's: 10 days on 5 March
  // give 15 March. Zero or less leaves the date alone.
  if (d->lead_time > 0)
    dtpEntregaItem.SetValue(
        vb::DateAdd("d", static_cast<long>(d->lead_time), Marn_Generic::GetServerDate()));
  // Unlike terms and carrier, an empty default does not clear the field, so a memo already typed
  // survives.
  if (!d->order_memo.empty()) txtMemo.SetText(d->order_memo);
  if (!d->freight_text.empty()) {
    // Compared in upper case, so "cif" and "CIF" pick the same option. Text other than CIF and FOB
    // goes to the third option as a free description, in its original case.
    const std::string upper = vb::UCase(d->freight_text);
    if (upper == "CIF") {
      optTran0.SetValue(true);
      optTran_Click(0);
    } else if (upper == "FOB") {
      optTran1.SetValue(true);
      optTran_Click(1);
    } else {
      optTran2.SetValue(true);
      // This call empties the description, so the supplier's text has to be written after it; in
      // the reverse order it would be lost.
      optTran_Click(2);
      txtTran_Desc.SetText(d->freight_text);
    }
  }
}

// --- Header handlers -------------------------------------------------------------------------

void frmProduct_Request::optTran_Click(int index) {
  if (index == 0) txtTran_Desc.SetText("CIF");
  if (index == 1) txtTran_Desc.SetText("FOB");
  if (index == 2) txtTran_Desc.SetText("");
  // Only the third option takes free text; the first two fix the description themselves, and a
  // read-only form keeps it closed for all three.
  txtTran_Desc.SetEnabled(index == 2 && !bSomenteLeitura);
  // Carrega_Padroes_Fornecedor calls this handler directly, so the form may not be on screen yet;
  // focus is moved only when it is.
  if (index == 2 && Visible()) Voq_Proc::SafeSetFocus(&txtTran_Desc);
}

void frmProduct_Request::cboFilial_Click() {
  // A selection made while the form is not visible must neither release the reserved number nor
  // start a new document.
  if (!Visible()) return;
  // A branch change numbers the document anew for that branch: the old reservation goes.
  Marn_Generic::ReleaseCode("Buy_Order_Custom", shown_number_);
  VoqNew();
}

void frmProduct_Request::cboStat_Click() {
  // State "EX" empties the country so that the user has to enter one, as ValuesValidation refuses
  // a blank. Choosing another state brings back the country of the session's branch.
  if (cboStat.Text() == "EX") {
    txtDeli_Coun.SetText("");
    return;
  }
  txtDeli_Coun.SetText(es::branch_country(Session().Connection(), Session().BranchCode));
}

void frmProduct_Request::cboSufixo_LostFocus() {
  const std::string suffix = vb::Trim(cboSufixo.Text());
  cboSufixo.SetText(suffix);
  if (vb::Len(suffix) > 5) {
    warn("O sufixo deve possuir no máximo 5 caraceres.");
    Voq_Proc::SafeSetFocus(&cboSufixo);
    return;
  }
  // Each suffix may have its own memo: "ABC" reads the setting ERP_CPRS_SUFX_ABC. A text found
  // there replaces the whole of txtMemo, including a supplier's default; an empty one changes
  // nothing.
  const std::string memo = vb::Trim(Marn_Generic::GetSetting("ERP_CPRS_SUFX_" + suffix));
  if (!memo.empty()) txtMemo.SetText(memo);
}

void frmProduct_Request::chkFaturamento_Filial_Click() {
  if (chkFaturamento_Filial.Value() == 1) {
    // Each tick refills the list and selects its first branch, so code that restores a particular
    // billing branch has to select it after this handler has run.
    mod_Shared::FillBranchCombo(cboFilial_Faturamento, false);
    if (cboFilial_Faturamento.ListCount() > 0) cboFilial_Faturamento.SetListIndex(0);
    cboFilial_Faturamento.SetVisible(true);
    cboFilial_Faturamento.SetEnabled(!bSomenteLeitura);
  } else {
    cboFilial_Faturamento.Clear();
    cboFilial_Faturamento.SetVisible(false);
  }
}

void frmProduct_Request::chkImpo_Click() {
  if (chkImpo.Value() == 1) {
    if (cboImpo_UnidMonetaria.ListCount() == 0) {
      warn("Nenhuma unidade monetária foi cadastrada,o que impossibilita o uso desta opção.");
      // The box is unticked before its value is read again below, so without a currency the import
      // fields end up disabled.
      chkImpo.SetValue(0);
    } else {
      cboImpo_UnidMonetaria.SetListIndex(0);
    }
  } else {
    cboImpo_UnidMonetaria.SetListIndex(-1);
  }
  const bool on = chkImpo.Value() == 1 && !bSomenteLeitura;
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&txtImpo_Agente, &txtImpo_FAX, &txtImpo_Mail,
                                           &txtImpo_Phon, &txtImpo_Transp, &cboImpo_UnidMonetaria})
    c->SetEnabled(on);
}

void frmProduct_Request::cmdAccount_Browse_Click() {
  // The total exists on screen as text, so it is turned into a Currency with two decimals before
  // it is given to the allocation among cost centres.
  mod_Shared::EditAccountAllocation(
      cboAccount,
      vb::Currency::from_double(Marn_Generic::SqlNumberValue(vb::Variant(panTotal.Caption()), 2)));
}

// --- The check before saving -------------------------------------------------------------------

bool frmProduct_Request::ValuesValidation() {
  db::Connection& conn = Session().Connection();
  Cls_Security security;
  // Problems are collected rather than reported one at a time, so one attempt to save shows them
  // all; their count at the end decides the result.
  const auto problem = [&security](const std::string& text) { security.AddPendencia(text, 2, ""); };
  // Terms, carrier, cash flow, movement type, cost centres and the checks on each item are
  // demanded of a purchase order only; the rest applies to every document mode.
  const bool order = document_mode_ == kPurchaseOrder;
  const bool brazil = es::branch_country(conn, Session().SiteCode) == "BRASIL";
  if (rptItens.Records().Count() == 0) problem("É necessário adicionar ao pedido ao menos 1 item");
  if (perFornecedor.Description().empty()) problem("Campo de Fornecedor é obrigatório");
  if (perComprador.Description().empty()) problem("O campo de Comprador é obrigatório");
  if (order) {
    if (perInstallmenting.Description().empty()) problem("A condição de pagamento é obrigatória");
    if (perCarrier.Description().empty()) problem("O campo de Transportadora é obrigatório");
    if (perFluxoCaixa.Description().empty()) {
      problem("O campo de Fluxo de Caixa é obrigatório");
    } else {
      // Read again because perFluxoCaixa_Search accepts an inactive account while a stored order
      // loads. The order can be shown that way, but not saved.
      const auto account =
          es::cash_flow(conn, company() + Session().SiteCode + perFluxoCaixa.Code());
      if (account && account->inactive) problem("A Conta Fluxo de Caixa informada está Inativa");
    }
    if (cboMoty.ListIndex() < 0) problem("O campo de Tipo de Movimento é obrigatório");
    if (cboAccount.ListCount() == 0) problem("Nenhum Centro de Custo foi definido.");
  }
  const auto blank = [](const std::string& s) { return vb::Trim(s).empty(); };
  if (blank(cboCont_Name.Text())) problem("O campo de Contato é obrigatório");
  if (blank(txtDeli_Adrr.Text())) problem("O campo de Endereço de Entrega é obrigatório");
  if (blank(txtDeli_Numb.Text())) problem("O campo de Número de Entrega é obrigatório");
  // The neighbourhood is required only when the branch country is "BRASIL"; the other address
  // fields are required everywhere.
  if (blank(txtDeli_Neib.Text()) && brazil) problem("O campo de Bairro de Entrega é obrigatório");
  if (blank(txtDeli_City.Text())) problem("O campo de Cidade de Entrega é obrigatório");
  if (blank(txtDeli_Coun.Text())) problem("O campo de País de Entrega é obrigatório");
  if (blank(mskDeli_Zip.ClipText())) problem("O campo de CEP de Entrega é obrigatório");
  if (blank(cboStat.Text())) problem("O campo de UF de Entrega é obrigatório");
  // Index 0 is refused along with -1, so the first entry of the list does not count as a
  // warehouse.
  if (cboAlmoxarifado.ListIndex() < 1) problem("O campo Almoxarifado é obrigatório");
  if (order) {
    const ui::ReportRows& rows = rptItens.Rows();
    for (int i = 0; i < rows.Count(); ++i) {
      const ui::ReportRecord* rec = rows.Row(i).Record();
      // Written as a negated "greater than" so that zero, negative and not-a-number prices all
      // fail. Rows that carry no record are passed over.
      if (rec != nullptr && !(buy_orders::cells::num(*rec, c::UnitarioBruto) > 0))
        problem("O item " + vb::Trim(buy_orders::cells::text(*rec, c::Produto)) +
                " está com preço unitário inválido.");
    }
    if (vb::Trim(Marn_Generic::GetSetting("BUYO_FORCE_PV")) == "1") {
      for (int i = 0; i < rows.Count(); ++i) {
        const ui::ReportRecord* rec = rows.Row(i).Record();
        // With the setting on, an item whose type shows VENDA needs PVendaAtendido filled in;
        // items of other types are not held to this.
        if (rec != nullptr && rec->Item(c::Tipo).display_text() == "VENDA" &&
            vb::Trim(buy_orders::cells::text(*rec, c::PVendaAtendido)).empty())
          problem("O item " + vb::Trim(buy_orders::cells::text(*rec, c::Codigo)) +
                  " está citado como sendo itam para VENDA mas não está vinculado a nenhum PV.");
      }
    }
    if (vb::Trim(Marn_Generic::GetSetting("ERP_FIN_CC_SINT_DISABLE")) == "1") {
      for (int i = 0; i < cboAccount.ListCount(); ++i) {
        // The code is taken from the last ten characters of the list text, so whatever fills
        // cboAccount must keep it there. An empty answer means the cost centre may receive a
        // share.
        const std::string label =
            es::synthetic_cost_centre(conn, vb::Trim(vb::Right(cboAccount.List(i), 10)));
        if (!label.empty())
          problem("O Centro de Custo " + label +
                  " é SINTÉTICO e não pode receber rateio. Somente Centros de Custo ANALÍTICO "
                  "podem receber rateio.");
      }
    }
  }
  if (security.CountPendencias() < 1) return true;
  std::string event;
  // Shows the collected problems. Saving is refused whatever happens in this call, since its
  // outcome is not consulted.
  security.VerifyPendencias("", txtDocu_Numb.Text(), "", event);
  return false;
}

void frmProduct_Request::SetLockForm(bool value) {
  lock_form_ = value;
  // Works in one direction: false only stores the flag and does not enable the fields or show the
  // save buttons again.
  if (!value) return;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &perProduto,     &perCarrier,     &cboCont_Name,  &txtDisc_Iten,      &perFornecedor,
           &perComprador,   &txtImpo_Agente, &txtImpo_FAX,   &txtImpo_Mail,      &txtImpo_Phon,
           &txtImpo_Transp, &txtMemo,        &txtPartNumber, &perInstallmenting, &txtQty,
           &txtSell_Code,   &txtTax1,        &txtTax2,       &txtUnit_Pric,      &chkImpo,
           &optTran1,       &optTran0})
    c->SetEnabled(false);
  cmdSave.SetVisible(false);
  cmdSave_Manter.SetVisible(false);
}

}  // namespace purchasing
