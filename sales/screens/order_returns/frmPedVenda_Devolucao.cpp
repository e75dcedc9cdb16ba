/*
 * Makes a return order out of a sales order. VoqLoad lists the lines that can be returned and
 * proposes the branch, movement type and seller of the source order; the user then types
 * quantities and prices, which rptItens_ValueChanging checks cell by cell. cmdAlterar_Click runs
 * the checks that need the whole form, asks for confirmation and hands the lines to post_return.
 * The form must be loaded before VoqLoad is called, because Form_Load fills the combos in which
 * VoqLoad looks for its entries. The order and customer keys kept by VoqLoad serve all later
 * steps.
 */
#include "sales/screens/order_returns/frmPedVenda_Devolucao.h"

#include <cmath>
#include <exception>
#include <memory>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "sales/order_returns/order_return_store.h"

namespace sales {
namespace {

constexpr const char* kQtyFormat = "#,###,##0.00##";
// Length of a seller code; a full seller key is the company code, "001" and these seven
// characters.
constexpr int kSellerCode = 7;

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// A typed number cut (not rounded) to two decimals, whatever the regional decimal mark.
double cut2(const vb::Variant& value) {
  const double v = vb::Val(Marn_Generic::SqlNumber(value, 2));
  // The product can fall just under a whole number: 1.15 * 100 gives 114.99999999999999, which
  // trunc alone would turn into 1.14. The small push away from zero, with the sign of the value,
  // brings it back to 115 and so to 1.15.
  return std::trunc(v * 100 + (v < 0 ? -1e-7 : 1e-7)) / 100;
}

// Null and empty cells count as zero, so callers can compare and format without testing first.
double number(const vb::Variant& v) { return v.is_null() || v.is_empty() ? 0 : v.to_double(); }

// An empty key stands for no selection; ListIndex is -1 then and must not reach ItemKey.
std::string combo_key(const ui::ComboBox& combo) {
  return combo.ListIndex() < 0 ? std::string() : combo.ItemKey(combo.ListIndex());
}

// Compares the database name without regard to case or outer blanks. The answer turns on the
// participant check and is also passed on with the posting.
bool is_quenda() { return vb::UCase(vb::Trim(Session().Database)) == "QUENDA_CAMBUI"; }

}  // namespace

frmPedVenda_Devolucao::frmPedVenda_Devolucao() : ui::Form("frmPedVenda_Devolucao") {
  SetCaption("Pedido de Venda - Devolução");
  perSeller_1.SetCodeWidth(kSellerCode);
  struct Col {
    const char* title;
    int width, align;
    bool editable, visible;
  };
  // The order of these rows matters: VoqLoad copies the query's fields into the cells by position,
  // and the handlers reach the cells by column index. The two keys at the end are hidden but
  // needed, one to name the order line when posting, the other to look up earlier returns of the
  // product.
  constexpr Col kColumns[] = {{"Código", 15, ui::vbLeftJustify, false, true},
                              {"Produto", 29, ui::vbLeftJustify, false, true},
                              {"UN", 5, ui::vbCenter, false, true},
                              {"Qtde", 9, ui::vbRightJustify, false, true},
                              {"Unitário", 9, ui::vbRightJustify, false, true},
                              {"Qtde Devolvida", 9, ui::vbRightJustify, true, true},
                              {"Unitário Dev", 9, ui::vbRightJustify, true, true},
                              {"Almoxarifado", 15, ui::vbLeftJustify, false, false},
                              {"Seli_Pkey", 0, ui::vbLeftJustify, false, false},
                              {"Seli_Prod_Fkey", 0, ui::vbLeftJustify, false, false}};
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
    const Col& c = kColumns[i];
    ui::ReportColumn& col = rptItens.Columns().Add(i, c.title, c.width);
    col.SetAlignment(c.align);
    col.SetHeaderAlignment(c.align);
    col.SetEditable(c.editable);
    col.SetVisible(c.visible);
  }
  // This opens the grid as a whole for editing; the column flags above narrow it to the returned
  // quantity and its unit price.
  rptItens.SetAllowEdit(true);
  rptItens.SetEditOnClick(true);

  ui::Placement(*this)
      .row()
      .field("Pedido:", panPedido)
      .field("Cliente:", panCliente)
      .done()
      .row()
      .field("Emissão:", panEmissao)
      .field("TOTAL:", panTotal)
      .done()
      .field("Vendedor:", perSeller_1)
      .row()
      .field("Filial:", cboFilial)
      .field("Movimento:", cboTipoMovimento)
      .done()
      .field("Observações:", txtMemo)
      .wide(rptItens)
      .buttons({cmdCust_Detail, cmdAlterar, cmdFechar});
  perSeller_1.Search = [this](std::string& key, bool& found, int mode) {
    perSeller_1_Search(key, found, mode);
  };
  // `value` and `cancel` are passed on by reference, so the handler can replace what was typed or
  // refuse it.
  rptItens.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item,
                                  vb::Variant& value,
                                  bool& cancel) { rptItens_ValueChanging(item, value, cancel); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdCust_Detail.Click = [this] { cmdCust_Detail_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmPedVenda_Devolucao::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillBranchCombo(cboFilial, false);
  const bool all = Marn_Generic::GetSetting("SELLER_SHOW_ALL_MOTY") == "1";
  for (const order_returns::Entry& e : order_returns::movement_types(all)) {
    cboTipoMovimento.AddItem(e.text);
    // NewIndex is the entry just added. The key tied to it lets VoqLoad select, and posting read,
    // the movement type by key and not by its text.
    cboTipoMovimento.SetItemKey(cboTipoMovimento.NewIndex(), e.key);
  }
  core::set_main_watermark(rptItens);
}

// Can be called again for another order, since the rows are cleared first. Cell values stay
// numeric and only captions are formatted, because the checks and the posting calculate with the
// values.
void frmPedVenda_Devolucao::VoqLoad(const std::string& sVivi_Pkey) {
  order_ = sVivi_Pkey;
  rptItens.Records().DeleteAll();
  for (db::Recordset rs = order_returns::returnable_lines(order_); !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = rptItens.Records().Add();
    for (int i = 0; i <= kProdFkey; ++i) r.AddItem(rs.Fields(i).Value());
    r.Item(kQtde).SetCaption(vb::Format(number(r.Item(kQtde).Value()), kQtyFormat));
    r.Item(kUnitario).SetCaption(vb::Format(number(r.Item(kUnitario).Value()), "Currency"));
    // The returned quantity starts at zero whatever the query gave, so a line goes into the return
    // only after the user types a quantity for it.
    r.Item(kQtdeDevolvida).SetValue(0.0);
    r.Item(kQtdeDevolvida).SetCaption(vb::Format(0.0, kQtyFormat));
    r.Item(kUnitarioDev).SetCaption(vb::Format(number(r.Item(kUnitarioDev).Value()), "Currency"));
  }
  rptItens.Populate();
  if (const auto h = order_returns::source_header(order_)) {
    // Deselected first, so a branch missing from the list leaves the combo empty and not on an
    // earlier choice. The movement type below follows the same rule.
    cboFilial.SetListIndex(-1);
    for (int i = 0; i < cboFilial.ListCount(); ++i)
      if (mod_Shared::BranchCodeOf(cboFilial, i) == h->site) {
        cboFilial.SetListIndex(i);
        break;
      }
    cboTipoMovimento.SetListIndex(-1);
    for (int i = 0; i < cboTipoMovimento.ListCount(); ++i)
      if (cboTipoMovimento.ItemKey(i) == h->moty_key) {
        cboTipoMovimento.SetListIndex(i);
        break;
      }
    customer_ = h->customer_key;
    panPedido.SetCaption(h->number);
    panCliente.SetCaption(h->customer_alias);
    panEmissao.SetCaption(vb::Format(h->date, "dd/MM/yyyy"));
    panTotal.SetCaption(vb::Format(h->total, "Currency"));
    // Drops the first five characters, company code and "001": 010010000042 leaves 0000042. The
    // lookup that follows fills in the seller's name, without which posting would send no seller.
    perSeller_1.SetCode(vb::Mid(h->seller_key, 6));
    perSeller_1.RaiseLookup(ui::kLookupCode);
    txtMemo.SetText("");
  }
  Cls_CodeJock().Destacar_Colunas_Editaveis(rptItens, -1, false, false);
}

// The figure is looked up by product within the loaded order, not by order line.
double frmPedVenda_Devolucao::Qtde_Devolvida_Anterior(const std::string& prod_pkey) {
  return order_returns::returned_before(order_, prod_pkey);
}

// Works on the value before the grid takes it: setting `cancel` refuses the entry, and assigning
// `value` stores the cut number in place of the typed one. Other columns pass through untouched.
void frmPedVenda_Devolucao::rptItens_ValueChanging(ui::ReportRecordItem& item, vb::Variant& value,
                                                   bool& cancel) {
  ui::ReportRecord& r = item.Record();
  if (item.Index() == kQtdeDevolvida) {
    if (!vb::IsNumeric(value)) {
      warn("Valor Inválido.");
      cancel = true;
      return;
    }
    const double quantity = cut2(value);
    const double limit = number(r.Item(kQtde).Value()) +
                         Qtde_Devolvida_Anterior(r.Item(kProdFkey).Value().text_or_empty());
    // The tolerance absorbs binary rounding: 0.7 + 0.1 gives 0.7999999999999999, and without it a
    // typed 0.8 would be refused.
    if (quantity > limit + 1e-9) {
      warn(
          "A quantidade devolvida não pode superar a quatidade do pedido somada às devoluçõe "
          "sjá feitas para o item atual.");
      cancel = true;
      return;
    }
    item.SetCaption(vb::Format(vb::CDbl(value), kQtyFormat));
    value = quantity;
  } else if (item.Index() == kUnitarioDev) {
    // IsNumeric comes first so that cut2 is not given text that is no number. A return price may
    // equal the order's unit price but not exceed it.
    if (!vb::IsNumeric(value) || cut2(value) > number(r.Item(kUnitario).Value()) + 1e-9) {
      warn("Valor Inválido.");
      cancel = true;
      return;
    }
    item.SetCaption(vb::Format(vb::CDbl(value), "Currency"));
    value = cut2(value);
  }
}

// Serves both ways of choosing a seller. In code mode the typed code is padded, 42 becoming
// 0000042, and completed to a full key; otherwise a search window supplies the key and the code is
// its last seven characters. A seller counts as found when a name came back for the key.
void frmPedVenda_Devolucao::perSeller_1_Search(std::string& key, bool& found, int mode) {
  const std::string prefix = Session().CompanyCode + "001";
  if (mode == ui::kLookupCode) {
    perSeller_1.SetCode(Voq_Proc::ZeroFill(perSeller_1.Code(), kSellerCode));
    key = prefix + perSeller_1.Code();
    perSeller_1.SetDescription(order_returns::seller_alias(key));
    found = !perSeller_1.Description().empty();
    return;
  }
  Cls_Search_Generic search;
  search.Table = "seller";
  search.SearchField = "sell_alia";
  search.ReturnField = "sell_pkey";
  search.ShowSearch("", false);
  // Leaving the search without a choice keeps the seller already shown, and `found` below then
  // reflects that one.
  if (!search.GenericPkey().empty()) {
    key = search.GenericPkey();
    perSeller_1.SetCode(vb::Right(key, kSellerCode));
    perSeller_1.SetDescription(order_returns::seller_alias(key));
  }
  found = !perSeller_1.Description().empty();
}

// Uses the customer key kept by VoqLoad, so an order must have been loaded before.
void frmPedVenda_Devolucao::cmdCust_Detail_Click() {
  auto card = std::make_unique<registers::frmCustomer>();
  card->Load();
  card->VoqLoad(customer_);
  card->ShowModal();
  if (card->loaded()) card->Unload();
}

void frmPedVenda_Devolucao::cmdFechar_Click() { Unload(); }

// Goes through the participants until one without a customer record turns up, and offers that
// one's card so that it can be completed. Refusing the offer ends the check with false, which
// stops the posting.
bool frmPedVenda_Devolucao::Validar_Participantes_Clientes(const std::string& vivi_pkey) {
  for (const order_returns::Participant& p : order_returns::participants(vivi_pkey)) {
    if (!order_returns::customer_of_participant(p).empty()) continue;
    if (ui::MsgBox("O participante " + p.alias +
                       " não está cadastrado como cliente geração de contas a receber da "
                       "devolução. Deseja detalhar seu cadastro?.",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      return false;
    auto card = std::make_unique<registers::frmDistributor>();
    card->Load();
    card->VoqLoad(p.dist_pkey);
    card->ShowModal();
    if (card->loaded()) card->Unload();
    // Asked again because the card may have been closed without the missing data; only a
    // participant now resolved lets the loop go on.
    if (order_returns::customer_of_participant(p).empty()) return false;
  }
  return true;
}

// Stops at the first failure, so the user gets one message at a time. The order is fixed in part:
// the supplier is searched by the customer's document, which must therefore be known to be filled
// in.
bool frmPedVenda_Devolucao::checks_before_posting() {
  bool any = false;
  for (int i = 0; i < rptItens.Records().Count(); ++i)
    if (number(rptItens.Records().Record(i).Item(kQtdeDevolvida).Value()) > 0) any = true;
  if (!any) {
    warn("Selecione ao menos um item para devolução.");
    return false;
  }
  const std::string document = order_returns::customer_document(customer_);
  if (document.empty()) {
    warn(
        "O cliente do pedido não possui o campo de CPF ou CNPJ preenchido. Corrija os dados "
        "cadastrais e tente novamente.");
    return false;
  }
  if (order_returns::supplier_of_document(document).empty()) {
    warn(
        "Não foi possível localizar o fornecedor correspondente a esse cliente para geração do "
        "contas a pagar da devolução. Gere o fornecedor antes de prosseguir.");
    return false;
  }
  return !is_quenda() || Validar_Participantes_Clientes(order_);
}

void frmPedVenda_Devolucao::cmdAlterar_Click() {
  if (!checks_before_posting()) return;
  if (ui::MsgBox("Confirma geração do pedido de devolução?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  order_returns::ReturnPosting p;
  p.source_key = order_;
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    ui::ReportRecord& r = rptItens.Records().Record(i);
    const double quantity = number(r.Item(kQtdeDevolvida).Value());
    // Lines left at zero are not part of the return and are not sent.
    if (quantity > 0)
      p.lines.push_back({r.Item(kSeliPkey).Value().text_or_empty(), quantity,
                         number(r.Item(kUnitarioDev).Value())});
  }
  p.site = mod_Shared::BranchCodeOf(cboFilial);
  p.moty_key = combo_key(cboTipoMovimento);
  // A name is present only when the lookup succeeded, so an unknown code is not sent and the
  // seller key stays empty.
  if (!perSeller_1.Description().empty())
    p.seller_key = Session().CompanyCode + "001" + perSeller_1.Code();
  p.memo = txtMemo.Text();
  p.quenda = is_quenda();
  // Declared outside the block because it is read after the busy notice has ended.
  order_returns::PostingResult result;
  {
    Marn_Generic::BusyWork busy("Aguarde...");
    try {
      result = order_returns::post_return(p);
    } catch (const order_returns::ReturnRefused& refused) {
      // Ends the busy notice before the message; `busy` itself would end only on leaving the
      // block, after the user had answered. Both failure paths return without unloading, so the
      // entries stay for another try.
      Marn_Generic::EndWork();
      warn(refused.what());
      return;
    } catch (const std::exception&) {
      // The transaction was undone whole: no part of the return stays.
      Marn_Generic::HandleError(true, false, "frmPedVenda_Devolucao.cmdAlterar_Click()");
      return;
    }
  }
  // Titles that could not be made are told once the return is saved; the user has finance
  // make them by hand.
  for (const std::string& failure : result.title_failures) warn(failure);
  // Success is announced only when every title was made. The form closes in either case, because
  // the return is already saved and leaving it open would invite a second posting of the same
  // lines.
  if (result.title_failures.empty())
    ui::MsgBox("Devolução gerada com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  Unload();
}

}  // namespace sales
