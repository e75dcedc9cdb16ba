/*
 * Prepares the invoice of one service order or of a group of them, on top of the shared selection
 * form. VoqLoad_Faturamento proposes the header from the first order and lists the items that
 * match the chosen option. Each click on an option runs it again, which is why the key and the
 * list are kept in the form. At the end complete_request adds the invoice's own data to the
 * request, working out the orders by the same rule as the load.
 */
#include "services/screens/billing/frmOS_Faturamento.h"

#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace services::billing {

namespace {

constexpr OsSelectionForm::Texts kTexts{
    "Faturar", "A quantidade informada supera a quantidade pendente. Confirma?",
    "Ao menos 1 produto precisa ser marcado para faturamento.", "Gerar Faturamento",
    "GERAR FATURAMENTO"};

}  // namespace

frmOS_Faturamento::frmOS_Faturamento() : OsSelectionForm("frmOS_Faturamento", kTexts) {
  SetCaption("Nota Fiscal de Faturamento");
  perInstallmenting.SetCodeWidth(4);
  perInstallmenting.Search = [this](std::string& k, bool& f, int m) {
    perInstallmenting_Search(k, f, m);
  };
  ui::Placement(*this)
      .field("Tipo de Movimento:", cboTipoMovimento)
      .field("Série:", cboSerie)
      .field("Destinatário:", perCliente)
      .field("Cond Pagto.:", perInstallmenting)
      .wide(fraSelecionar)
      .wide(rptProdutos)
      .buttons({cmdMarcar, cmdSalvar, cmdFechar});
  ui::Placement(fraSelecionar)
      .row()
      .field(optSel_Produto)
      .field(optSel_Servico)
      .field(optSel_Conjugado);
  // Set before the Click handlers are attached, so this default cannot start a load while there is
  // no order yet.
  optSel_Produto.SetValue(true);
  for (ui::OptionButton* o : {&optSel_Produto, &optSel_Servico, &optSel_Conjugado})
    o->Click = [this] { VoqLoad_Faturamento(key_); };
}

void frmOS_Faturamento::Form_Load() { fill_header_lists(true); }

Selection frmOS_Faturamento::selection() const {
  if (optSel_Servico.Value()) return Selection::Services;
  if (optSel_Conjugado.Value()) return Selection::Both;
  return Selection::Goods;
}

void frmOS_Faturamento::VoqLoad_Faturamento(const std::string& key,
                                            const std::optional<std::vector<std::string>>& list) {
  if (!loaded()) Load();
  key_ = key;
  // The option buttons reload without passing a list, so the stored one has to serve them.
  if (list && !list_) list_ = list;
  const bool grouped = key_.empty();
  const std::vector<std::string> orders = grouped && list_ ? *list_ : std::vector{key_};
  if (orders.empty()) return;
  const Selection s = selection();
  if (const std::optional<BillingHeader> h = billing_header(orders.front())) {
    set_recipient(h->customer);
    // The stored terms key starts with the company code, while the field shows only the rest: Mid
    // from position 3 turns "010005" into "0005". perInstallmenting_Search puts the company code
    // back.
    perInstallmenting.SetCode(h->terms.empty() ? std::string() : vb::Mid(h->terms, 3));
    if (!h->terms.empty())
      perInstallmenting.RaiseLookup(ui::kLookupCode);
    else
      perInstallmenting.SetDescription("");
    // A joint invoice of goods and services takes the movement type and series of the goods.
    const bool services = s == Selection::Services;
    select_movement(services ? h->services_moty : h->goods_moty);
    select_series(services ? h->services_series : h->goods_series);
  }
  if (grouped)
    show_rows(invoice_items_grouped(orders, s), "Qtde", false);
  else
    show_rows(invoice_items(key_, s), "Pendente", false);
}

void frmOS_Faturamento::perInstallmenting_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "installmenting";
    search.SearchField = "tall_desc";
    search.ReturnField = "tall_pkey";
    // When the search is given up, the field keeps its terms, and found tells whether it had any.
    if (!search.ShowSearch("", false) || vb::Trim(search.GenericPkey()).empty()) {
      found = !perInstallmenting.Description().empty();
      return;
    }
    key = vb::Trim(search.GenericPkey());
    perInstallmenting.SetCode(vb::Mid(key, 3));
  } else {
    key = Session().CompanyCode + vb::Trim(perInstallmenting.Code());
  }
  // Both modes end here: the description decides whether the key counts as found.
  perInstallmenting.SetDescription(terms_description(key));
  found = !perInstallmenting.Description().empty();
}

void frmOS_Faturamento::complete_request(FillRequest& request) {
  request.invoicing = true;
  request.selection = selection();
  request.grouped = key_.empty();
  request.orders = request.grouped && list_ ? *list_ : std::vector{key_};
  // The code is passed on only when a description confirms it, so a code that was typed but not
  // found does not reach the document.
  if (!perInstallmenting.Description().empty())
    request.terms_code = vb::Trim(perInstallmenting.Code());
}

}  // namespace services::billing
