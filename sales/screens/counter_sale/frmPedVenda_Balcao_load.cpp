// Opening a saved budget or order at the counter: its header, items and instalments back on the
// document pages, locked when an order may no longer be changed.
#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/order_entry/store/import_store.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "security/rights/Cls_Security.h"

namespace sales::counter_sale {

// Brings a stored budget or order back onto the counter form and serves the commands of the
// document list: invoicing, seller change, notes, delivery date, item preview and CSV export.
// Detalhar_Documento is the way in: it sets the mode, clears the form, has VoqLoad fill it, then
// opens or locks editing. VoqLoad passes the saved items to show_saved_items unless they were
// rebuilt from service orders, and Verificar_Encomenda then reads the finished grid. Mode 1 is an
// order and 0 a budget. The flags mvarBalcao_Carregando and loading_document_ tell event handlers
// and the totals that the form is being filled by code.
void frmPedVenda_Balcao::show_saved_items(const std::vector<LoadedItem>& items, double increase) {
  lvwProdutos.ClearItems();
  // The caption of each price list, looked up once for all the rows.
  std::map<int, std::string> list_texts;
  // Starts from the list's number as text and replaces it with the combo caption when a key
  // matches, so a price list missing from the combo still shows its number. The search runs only
  // when try_emplace really added the entry; later rows with the same list reuse the stored text.
  // Returning a reference is sound because map entries do not move when others are added.
  const auto list_text_of = [&](int list) -> const std::string& {
    auto [at, added] = list_texts.try_emplace(list, std::to_string(list));
    for (int i = 0; added && i < cboDET_Lista_Preco.ListCount(); ++i) {
      if (vb::Trim(cboDET_Lista_Preco.ItemKey(i)) != at->second) continue;
      at->second = cboDET_Lista_Preco.List(i);
      break;
    }
    return at->second;
  };
  // The increase belongs to the payment condition, not to an item, so one text serves the whole
  // grid.
  const std::string increase_text = fmt::format("{}", increase);
  // Most taxes of most items are nothing: that text is written once.
  const std::string zero = standard(0);
  // Hides the function of the same name for the rest of the method, hence the qualified call
  // inside. Negative zero compares equal to 0, so signbit sends it to the real formatter instead
  // of giving it the shared text.
  const auto standard = [&zero](double v) {
    return v == 0 && !std::signbit(v) ? zero : counter_sale::standard(v);
  };
  for (const LoadedItem& l : items) {
    ui::ListItem& r = lvwProdutos.AddItem(-1, {}, l.code);
    set_cell(r, col::Produto, l.description);
    set_cell(r, col::UN, l.unit);
    set_cell(r, col::Qtde, standard(l.qty));
    set_cell(r, col::Unitario, standard(l.unit_price));
    // Discount as a percentage of the list price: list 100 and unit 90 give (1 - 0.9) * 100 = 10.
    // A unit price above the list gives a negative figure, and a list price of zero or less gives
    // 0 instead of a division by zero.
    set_cell(r, col::DesctoPerc,
             percent4(l.list_price > 0 ? (1 - l.unit_price / l.list_price) * 100 : 0));
    set_cell(r, col::SubTotal, standard(l.qty * l.unit_price));
    set_cell(r, col::Fabricante, l.manufacturer);
    set_cell(r, col::ICMS, standard(l.icms));
    set_cell(r, col::Base, standard(l.icms_base));
    set_cell(r, col::IPI, standard(l.ipi));
    // The IPI cell above holds the rate and this one the amount: 5 percent on 2 units at 10.00 is
    // 5 * 2 * 10 / 100 = 1.00.
    set_cell(r, col::ValorIPI, standard(l.ipi * l.qty * l.unit_price / 100));
    set_cell(r, col::STValor, standard(l.st));
    set_cell(r, col::STBase, standard(l.st_base));
    set_cell(r, col::STIVA, standard(l.iva));
    set_cell(r, col::PrecoLista, standard(l.list_price));
    // The discount in money for the whole line: list 100, unit 90 and quantity 3 give 30.
    set_cell(r, col::DesctoConcedido, standard((l.list_price - l.unit_price) * l.qty));
    set_cell(r, col::ListaPreco, list_text_of(l.list));
    set_cell(r, col::CondPagto, increase_text);
    set_cell(r, col::Entrega, l.delivery);
    set_cell(r, col::Faturado, standard(l.billed));
    // Copies the text of whichever price is higher from the row itself, so the PrecoLista and
    // Unitario cells must be written before this line.
    set_cell(r, col::PrecoExcetoOver,
             cell(r, l.list_price > l.unit_price ? col::PrecoLista : col::Unitario));
    set_cell(r, col::ProdPkey, l.product);
    set_cell(r, col::ItemPkey, l.key);
    set_cell(r, col::OserPkey, {});
    set_cell(r, col::KitPai, l.kit_parent);
    set_cell(r, col::KitChave, l.kit_key);
    // The kit quantity means something only on a line tied to a kit; other lines get an empty cell
    // rather than a zero.
    set_cell(r, col::KitPaiQtde, l.kit_key.empty() ? std::string() : fmt::format("{}", l.kit_qty));
    set_cell(r, col::Lote, l.serial);
  }
}

// Fills the form from one stored document, in an order that matters: the branch first, since
// choosing it rebuilds the series and seller lists, then the fields that select from those lists,
// then the items, and last the condition and instalments that depend on the items.
bool frmPedVenda_Balcao::VoqLoad(const std::string& sPkey) {
  panObservacoes.SetCaption({});
  ui::BusyPointer busy;
  const LoadedDocument d =
      load_document(mvarBalcao_Modo_Operacao, sPkey, optLeitura_NumeroSerie.Value());
  // Leaves before loading_document_ is raised and before the header fields are touched, so an
  // unknown key changes little more than the cleared notes caption.
  if (!d.found) return false;
  loading_document_ = true;
  // Whatever stops the load halfway leaves the form working out its totals again.
  struct Loading {
    bool& flag;
    ~Loading() { flag = false; }
  } loading{loading_document_};
  mvarBalcao_Pkey = d.key;
  // The number shown belongs to the saved document and is not a reserved one. cboFilial_Click
  // draws a new number only while this is 1, so 0 keeps the stored number in place.
  mvarBalcao_Numero_Reservado = 0;
  Definir_Numero_Documento(d.number);
  dtpDET_Emissao.SetValue(d.issued);
  // The document's branch (the last entry of its code), chosen once: its series and sellers are
  // listed again only when the branch changes.
  int site = -1;
  // Keys are compared trimmed and without regard to case. With no match the index stays -1 and the
  // branch already chosen is kept.
  for (int i = 0; i < cboFilial.ListCount(); ++i)
    if (vb::LCase(vb::Trim(cboFilial.ItemKey(i))) == vb::LCase(d.site)) site = i;
  // Held up while the branch is selected so that cboFilial_Click refills the series and sellers
  // but stops before its numbering step.
  mvarBalcao_Carregando = true;
  if (site >= 0) cboFilial.SetListIndex(site);
  mvarBalcao_Carregando = false;
  cboFilial.SetEnabled(false);
  select_combo_key(cboDET_Tipo_Movimento, d.movement);
  // The stored series is compared with the first character of each caption, so it matches only
  // when it is a single character. This must follow the branch selection, which refills the list.
  for (int i = 0; i < cboDET_Serie.ListCount(); ++i) {
    if (cboDET_Serie.List(i).substr(0, 1) != d.series) continue;
    cboDET_Serie.SetListIndex(i);
    break;
  }
  mvarBalcao_Sopo_Fkey = d.position;
  txtValidade.SetText(d.validade);
  // Drops the first two characters of the stored key, leaving the code that the lookup field
  // takes: "01000123" becomes "000123". A key of two characters or fewer holds no customer code
  // and is skipped.
  if (d.customer.size() > 2) {
    perDET_Customer.SetCode(d.customer.substr(2));
    // Setting the code is followed by an explicit lookup, as if the code had been typed by the
    // user.
    perDET_Customer.RaiseLookup(ui::kLookupCode);
  }
  txtDET_Despesas_Acessorias.SetText(standard(d.expenses));
  txtDET_Frete.SetText(standard(d.freight));
  txtDET_Desconto_Pedido.SetText(standard(d.discount));
  // Selected after the branch, because Carregar_Vendedores_Filial rebuilds this list and
  // preselects the logged employee, which would replace the document's own seller.
  select_combo_key(cboDET_Vendedor, d.seller);
  cboDET_Vendedor.SetEnabled(false);
  // The carrier key has the same two leading characters as the customer key, and they are dropped
  // in the same way.
  if (d.carrier.size() > 2) {
    perDET_Carrier.SetCode(d.carrier.substr(2));
    perDET_Carrier.RaiseLookup(ui::kLookupCode);
  }
  // D marks freight paid by the recipient and E by the issuer. Another value leaves both options
  // as they were.
  if (d.carr_paid == "D") optCarr_Destinatario.SetValue(true);
  if (d.carr_paid == "E") optCarr_Emitente.SetValue(true);
  txtCarr_Placa.SetText(d.carr_placa);
  // Deselected first, so a state that is not on the list shows as blank instead of keeping the
  // previous choice.
  cboCarr_Placa_UF.SetListIndex(-1);
  for (int i = 0; i < cboCarr_Placa_UF.ListCount(); ++i)
    if (cboCarr_Placa_UF.List(i) == d.carr_placa_uf) cboCarr_Placa_UF.SetListIndex(i);
  txtCarr_Marca.SetText(d.carr_marc);
  txtCarr_Numeros.SetText(d.carr_nume);
  txtCarr_Qtde.SetText(standard(d.carr_qty));
  txtCarr_Especie.SetText(d.carr_espe);
  txtCarr_PesoBruto.SetText(standard(d.peso_brut));
  txtCarr_PesoLiquido.SetText(standard(d.peso_liqu));
  txtLocalRetiradaMercadorias.SetText(d.local_retirada);
  txtContato_Cliente.SetText(d.contato);
  txtPrazoEntrega.SetText(d.prazo);
  txtMemo.SetText(d.memo);
  txtMemo_Interno.SetText(d.memo_interno);
  txtEmbalagem.SetText(d.embalagem);
  txtGarantia.SetText(d.garantia);
  txtReferencia_Cliente.SetText(d.referencia);
  txtDET_Condicao_Personalizada.SetText(d.nome_pgto);
  dtpData_Recebimento.SetValue(d.received);
  // Falls on the first channel before the stored one is looked for; an empty list gets no
  // selection.
  cboCanal.SetListIndex(cboCanal.ListCount() > 0 ? 0 : -1);
  select_combo_key(cboCanal, d.channel);
  mvarBalcao_OS = d.service_orders;
  // Must run before the assignment below, because it also empties professionals_.
  FormataGrid_Profissionais();
  professionals_ = d.professionals;
  show_professionals();

  // An order of service orders names them; one not invoiced yet may be rebuilt from their
  // pending items where the company asks for it (their stock reservations are left alone until
  // it is saved). Service orders with nothing pending leave the saved items.
  bool rebuilt = false;
  // Only orders reload from service orders. The setting is tested before the invoiced check, so
  // the order is not queried when the company has reloading off.
  if (mvarBalcao_Modo_Operacao == 1 && !mvarBalcao_OS.empty()) {
    show_linked_service_orders();
    if (Marn_Generic::GetSetting("ERP_FL_OS_RELOAD") == "1" &&
        !order_entry::order_invoiced_or_settled(mvarBalcao_Pkey))
      rebuilt = Carregar_Itens_OS(std::vector<std::string>(mvarBalcao_OS));
  }
  if (!rebuilt) show_saved_items(d.items, condition_increase(d.condition));
  // Reads product keys and serial numbers from the grid, so it has to wait until the rows are in
  // place.
  Verificar_Encomenda();

  // The payment condition, then the stored instalments against the document's total.
  mvarBalcao_Carregando_Condicao = true;
  if (d.condition.empty()) {
    cboDET_Condicao_Pagamento.SetListIndex(0);
  } else {
    select_combo_key(cboDET_Condicao_Pagamento, d.condition);
  }
  mvarBalcao_Carregando_Condicao = false;
  // The totals, with the stored instalments instead of those of the condition.
  show_stored_instalments(d.instalments);
  // The mode button is left available for a budget and disabled for an order.
  cmdModo.SetEnabled(mvarBalcao_Modo_Operacao == 0);
  return false;
}

// Opens the document picked on the maintenance tab, taking its kind from the option chosen there.
// An order with cancelled items is refused before the form is cleared or loaded.
void frmPedVenda_Balcao::Detalhar_Documento(const std::string& sPkey) {
  const bool order = optMAN_Pedido.Value();
  // Comes before VoqLoad, which uses the current mode to decide what to load and whether service
  // orders apply.
  Definir_Modo_Operacao(order ? 1 : 0);
  if (order && order_has_cancelled_items(sPkey)) {
    ui::MsgBox("Este pedido encontra-se cancelado e não pode ser detalhado.",
               ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  {
    ui::BusyPointer busy;
    Limpar_Campos();
    VoqLoad(sPkey);
  }
  if (order) {
    // One answer drives both the save tab and the locking: an invoiced or settled order can be
    // read but not saved.
    const bool changeable = !order_entry::order_invoiced_or_settled(sPkey);
    tabBalcao.SetTabVisible(kSalvar, changeable);
    Bloquear_Edicao(!changeable);
    // An order with receivables keeps its customer and seller.
    if (changeable && order_receivables(sPkey) > 0) {
      // Placed after Bloquear_Edicao(false), so that the general unlocking does not undo these
      // narrower locks.
      cboDET_Vendedor.SetEnabled(false);
      perDET_Customer.SetEnabled(false);
      cmdCust_Detalhes.SetEnabled(false);
      cmdCust_Detalhes_Simp.SetEnabled(false);
    }
  } else {
    tabBalcao.SetTabVisible(kSalvar, true);
    Bloquear_Edicao(false);
  }
  tabBalcao.SetTabVisible(kDetalhado, true);
  tabBalcao.SetTabVisible(kDadosAdicionais, true);
  tabBalcao.SetTab(kDetalhado);
}

void frmPedVenda_Balcao::cmdMAN_Faturar_Click() {
  if (!optMAN_Pedido.Value()) return;
  const std::string key = selected_document();
  if (key.empty()) return;
  // Stops an order that already has invoiced items before a second invoicing run can start.
  if (order_has_invoiced_items(key)) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Acesso Negado",
                             "O pedido selecionado já se encontra faturado.", "", kTitle,
                             Voq_Proc::kTaskDialogFooter, 1, Voq_Proc::kTaskIconWarning, 0);
    return;
  }
  Faturar_Pedido_Balcao(key);
}

// Returns true once the run has produced a document, even if printing it then fails, because the
// order is invoiced by that point.
bool frmPedVenda_Balcao::Faturar_Pedido_Balcao(const std::string& sPkey) {
  flow::OrderActionServices& services = flow::order_action_services();
  // The invoicing run is a registered service; without one the user is told so and nothing is
  // changed.
  if (!services.invoice_order) {
    core::services::show_not_built("Faturamento do Pedido");
    return false;
  }
  // The invoicing run says itself why it made nothing.
  const flow::InvoicingResult result = services.invoice_order(sPkey);
  if (result.document.empty()) return false;
  // Printing follows here only for a document of series model 2D, the fiscal coupon. Promissory
  // notes are printed after the coupon itself has succeeded.
  if (invoice_series_model(result.document) == "2D") {
    if (fiscal::Cls_NotaFiscal::PrintDocument(result.document, false)) {
      fiscal::Cls_NotaFiscal::Imprimir_Promissorias(result.document);
      ui::MsgBox("Pedido faturado e Cupom Fiscal emitido com sucesso!",
                 ui::vbOKOnly | ui::vbInformation, kTitle);
    } else {
      ui::MsgBox(
          "O pedido foi faturado mas não foi possível emitir o cupom fiscal por problemas "
          "técnicos. Para tentar imprimir novamente este cupom utilize a tela de faturamento.",
          ui::vbOKOnly | ui::vbExclamation, kTitle);
    }
    RefreshGrid_Pedidos({});
  }
  return true;
}

}  // namespace sales::counter_sale

namespace sales::counter_sale {

// Changes the seller of the ticked documents, or of sPkey when none is ticked. Mode 2 means
// budgets and another value means orders, which the store calls translate to 0 and 1.
// Authorization comes first, then the choice of seller, then the confirmation; stopping at one of
// these steps changes nothing.
void frmPedVenda_Balcao::Alterar_Vendedor(int eModo, const std::string& sPkey) {
  Cls_Security security;
  // Editing an order needs this extra permission only where the company setting asks for it; the
  // permission to change the seller is requested in both modes.
  if (eModo == 1 && Marn_Generic::GetSetting("EDIT_VIVI_VALIDATE") == "1")
    security.AddPendencia("Alteração de Pedido requer autorização.", 1, "LIBERA EDIÇÃO DE PEDIDO");
  security.AddPendencia("Alteração de Vendedor requer autorização.", 1, "PERMITE ALTERAR VENDEDOR");
  // The event names the document of the kind listed (a budget by its own number).
  const DocumentIdentity who = document_identity(eModo == 2 ? 0 : 1, sPkey);
  const std::string memo = "Tentativa de Alteração de Pedido de Venda\r\nPedido: " + who.number +
                           "\r\nCliente: " + who.customer;
  std::string event;
  if (!security.VerifyPendencias(memo, who.number, eModo == 1 ? sPkey : std::string(), event, false,
                                 ""))
    return;
  std::vector<std::string> keys = ticked_documents();
  if (keys.empty()) keys.push_back(sPkey);
  Cls_Search_Generic search;
  search.Table = "seller";
  search.SearchField = "sell_alia";
  search.ReturnField = "sell_pkey";
  // Stops both when the search is cancelled and when it closes without a seller key.
  if (!search.ShowSearch("Vendedores", false) || search.GenericPkey().empty()) return;
  if (ui::MsgBox("Confirma Alteração do Vendedor?", ui::vbYesNo | ui::vbQuestion, kTitle) !=
      ui::vbYes)
    return;
  {
    ui::BusyPointer busy;
    // Every document or none: one transaction.
    change_seller(eModo == 2 ? 0 : 1, keys, search.GenericPkey());
  }
  RefreshGrid_Pedidos({});
  ui::MsgBox("Alteração concluída com sucesso!", ui::vbOKOnly | ui::vbInformation, kTitle);
}

}  // namespace sales::counter_sale

namespace sales::counter_sale {

// The product is the row's own text, and the other three columns are the subitems 1 to 3 filled by
// rptPedidos_SelectionChanged. Changing the order here means changing it there.
void frmPedVenda_Balcao::FormataGrid_Itens_Manutencao() {
  rptProd.ClearItems();
  rptProd.ClearColumns();
  rptProd.AddColumn(-1, {}, "Produto", 4000);
  rptProd.AddColumn(-1, {}, "Qtde", 1200, ui::lvwColumnRight);
  rptProd.AddColumn(-1, {}, "Unitário", 1200, ui::lvwColumnRight);
  rptProd.AddColumn(-1, {}, "SubTotal", 1600, ui::lvwColumnRight);
}

// Shows the notes, delivery date and items of the first selected row. It does nothing while the
// form is loading, which avoids queries for selections made by code.
void frmPedVenda_Balcao::rptPedidos_SelectionChanged() {
  if (mvarBalcao_Carregando) return;
  // Cleared before the selection is tested, so an empty selection or a group heading does not keep
  // the items of the previous document.
  FormataGrid_Itens_Manutencao();
  ui::ReportSelectedRows& selected = rptPedidos.SelectedRows();
  if (selected.Count() == 0) return;
  const ui::ReportRecord* r = selected.Row(0).Record();
  // A group heading carries no document.
  if (r == nullptr || r->ItemCount() <= kManPkey) return;
  panMemoInterno.SetCaption(r->Item(kManObsInternas).Value().text_or_empty());
  panMemoCliente.SetCaption(r->Item(kManObsCliente).Value().text_or_empty());
  const std::string key = selected_document();
  if (key.empty()) return;
  const bool order = optMAN_Pedido.Value();
  if (order) {
    // The delivery date is read for orders only: one without a date shows N/A, while a budget
    // shows a blank caption.
    const DocumentNotes n = document_notes(1, key);
    panData_Entrega.SetCaption(n.received ? vb::Format(*n.received, "dd/MM/yyyy")
                                          : std::string("N/A"));
  } else {
    panData_Entrega.SetCaption({});
  }
  // Quantities and prices cut, not rounded, at the cent, as the subtotal of both.
  const auto cut = [](double v) { return vb::truncate_to(v, 2); };
  for (const ListedItem& item : listed_items(order ? 1 : 0, key)) {
    // A quantity of 1.999 becomes 1.99 and a price of 10.999 becomes 10.99; the subtotal is then
    // 1.99 * 10.99 = 21.8701 before formatting, not the product of the stored figures.
    const double q = cut(item.qty), u = cut(item.unit_price);
    ui::ListItem& row = rptProd.AddItem(-1, {}, item.description);
    row.SetSubItems(1, standard(q));
    row.SetSubItems(2, standard(u));
    row.SetSubItems(3, standard(q * u));
  }
}

void frmPedVenda_Balcao::cmdExportCSV_Click() {
  if (Cls_CodeJock().ExportCSVAsked(rptPedidos))
    ui::MsgBox("O arquivo CSV foi gerado com sucesso!", ui::vbOKOnly | ui::vbInformation, kTitle);
}

void frmPedVenda_Balcao::cmdEditar_Obs_Internas_Click() {
  const std::string key = selected_document();
  if (key.empty()) return;
  frmMemo dialog;
  dialog.txtMemo.SetText(vb::Trim(panMemoInterno.Caption()));
  dialog.ShowModal();
  if (!dialog.Sucess()) return;
  const std::string notes = vb::Trim(dialog.txtMemo.Text());
  // Stored before the caption changes, so a failed write does not leave the screen showing notes
  // that were not saved.
  set_internal_notes(optMAN_Pedido.Value() ? 1 : 0, key, notes);
  panMemoInterno.SetCaption(notes);
}

// Works for orders only, since budgets have no delivery date here.
void frmPedVenda_Balcao::cmdEditar_Prazo_Click() {
  const std::string key = selected_document();
  if (key.empty() || optMAN_Orcamento.Value()) return;
  frmGeneric_DateTime dialog;
  dialog.SetCaption("Data de Entrega");
  dialog.panMessage.SetCaption("Informe a nova Data de Entrega");
  const DocumentNotes n = document_notes(1, key);
  // Proposes the stored date, or the server's date when the order has none yet.
  dialog.dtpData.SetValue(n.received ? *n.received : Marn_Generic::GetServerDate());
  dialog.dtpHora.SetVisible(false);
  dialog.ShowModal();
  if (!dialog.Sucess()) return;
  set_delivery_date(key, dialog.dtpData.Date());
  panData_Entrega.SetCaption(vb::Format(dialog.dtpData.Date(), "dd/MM/yyyy"));
}

// Sets the later-delivery box from the grid's lines, and only where stock is kept by serial
// number. An empty grid, or one whose lines without a serial number are all services, leaves it
// unticked; a single product without a serial number ticks it.
void frmPedVenda_Balcao::Verificar_Encomenda() {
  if (!Session().SerialNumberStockMode) return;
  // The previous value is restored at the end rather than set to false, because the caller may
  // itself be in the middle of a load.
  const bool loading = mvarBalcao_Carregando;
  mvarBalcao_Carregando = true;
  chkEncomenda.SetValue(0);
  // A line without its serial number makes it an order for later delivery, unless it is a
  // service: the service flags of those lines' products are read together.
  std::vector<std::string> without_lot;
  // Grid items count from 1, unlike the combo lists, which count from 0.
  for (int i = 1; i <= lvwProdutos.ItemCount(); ++i) {
    ui::ListItem& r = lvwProdutos.Item(i);
    if (vb::Trim(cell(r, col::Lote)).empty()) without_lot.push_back(cell(r, col::ProdPkey));
  }
  const std::set<std::string> services = service_products(without_lot);
  for (const std::string& product : without_lot) {
    // The product key is trimmed and lowercased for the search, so the set has to hold its keys in
    // that same form.
    if (services.count(vb::LCase(vb::Trim(product))) > 0) continue;
    chkEncomenda.SetValue(1);
    break;
  }
  mvarBalcao_Carregando = loading;
}

}  // namespace sales::counter_sale
