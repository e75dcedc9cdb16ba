/*
 * Shows one stored voucher with its items and installments, and lets the user save its date and
 * memo, reprice its items, cancel an item's pending balance or open the customer and product
 * cards. The key must be set before the form loads; Carregar_Vale then fills the whole window and
 * keeps the date and memo it read, which cmdSalvar_Click compares with the stored ones. Cancelling
 * and repricing load the voucher again, so that amounts and status follow the data. Rights decide
 * on loading which buttons are enabled and are tested again when the action runs.
 */
#include "sales/screens/vouchers/frmBuyer_Account_Detail.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "registers/screens/customer/frmCustomer.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"
#include "sales/screens/vouchers/frmBuyer_Account.h"
#include "sales/vouchers/voucher_store.h"
#include "security/rights/Cls_Security.h"

namespace sales::vouchers {
namespace {

constexpr const char* kQty = "###,###,##0.000#";
constexpr const char* kMoney = "#,##0.00";

void box(const std::string& text, int icon) {
  ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle);
}

// The parts that are not blank, joined by `separator`.
std::string joined(std::initializer_list<std::string> parts, const char* separator) {
  std::string out;
  for (const std::string& p : parts) {
    // Trimmed before the test, so a part made of spaces counts as blank and leaves no stray
    // separator: a number "12" with a blank complement gives "12".
    const std::string t = vb::Trim(p);
    if (t.empty()) continue;
    if (!out.empty()) out += separator;
    out += t;
  }
  return out;
}

// Reads a number back from its display text. The group and decimal marks go through SqlNumber
// first because std::stod expects a plain number with "." as the mark. Text that yields no number
// throws.
double number_of(const std::string& text) {
  return std::stod(Marn_Generic::SqlNumber(db::Value(text), 2));
}

// The percentage typed for the repricing as a number with two decimals and "." as the mark;
// blank, cancelled and other text that is no number give 0.
std::string percent_of(const std::string& answer) {
  std::string p;
  try {
    p = Marn_Generic::SqlNumber(db::Value(answer), 2);
  } catch (const vb::RuntimeError&) {
    return "0.00";
  }
  const std::size_t dot = p.find('.');
  if (dot == std::string::npos) return p + ".00";
  // Pads or cuts to exactly two decimals: "12.5" is extended to "12.500" and cut to "12.50", while
  // "12.345" becomes "12.34".
  return (p.substr(0, dot + 1) + p.substr(dot + 1, 2) + "00").substr(0, dot + 3);
}

}  // namespace

frmBuyer_Account_Detail::frmBuyer_Account_Detail() : ui::Form("frmBuyer_Account_Detail") {
  SetCaption("Detalhes do Vale");
  tabVale_Novo.SetTabCaption(0, "Geral");
  tabVale_Novo.SetTabCaption(1, "Itens");
  tabVale_Novo.SetTabCaption(2, "Cobrança");
  txtMemo.SetMultiLine(true);
  txtMemo.SetMaxLength(4000);
  rptItens.SetFullRowSelect(true);
  // The column order fixes the SubItems numbers. cmdCancelar_Click reads 3 (quantity), 6
  // (cancelled) and 7 (billed) back from the list, so a column inserted before them changes its
  // calculation.
  rptItens.AddColumn(-1, "codigo", "Código", 1200);
  rptItens.AddColumn(-1, "descricao", "Descrição", 3000);
  rptItens.AddColumn(-1, "un", "UN", 500, ui::lvwColumnCenter);
  rptItens.AddColumn(-1, "qtde", "Qtde", 1000, ui::lvwColumnRight);
  rptItens.AddColumn(-1, "unitario", "Preço Unitário", 1200, ui::lvwColumnRight);
  rptItens.AddColumn(-1, "total", "Total", 1200, ui::lvwColumnRight);
  rptItens.AddColumn(-1, "cancelado", "Cancelado", 1000, ui::lvwColumnRight);
  rptItens.AddColumn(-1, "faturado", "Faturado", 1000, ui::lvwColumnRight);
  lvwTore.SetFullRowSelect(true);
  lvwTore.AddColumn(-1, "venc", "Vencimento", 1600);
  lvwTore.AddColumn(-1, "perc", "Valor (%)", 1400, ui::lvwColumnRight);
  lvwTore.AddColumn(-1, "valor", "Valor ($)", 1600, ui::lvwColumnRight);
  ui::Placement(*this).wide(tabVale_Novo).buttons({cmdSalvar, cmdFechar});
  ui::Placement(tabVale_Novo, 0)
      .row()
      .field("Filial", panFilial)
      .field("Número do Documento", panDocumento)
      .done()
      .row()
      .field("Emissão", dtpEmissao)
      .field("Status", panStatus)
      .done()
      .row()
      .field("Cliente", panCust_Desc)
      .field(cmdCust_Detail)
      .done()
      .row()
      .field("CNPJ", panCGC)
      .field("I.E", panIE)
      .done()
      .field("Endereço", panEndereco)
      .row()
      .field("Cidade", panCidade)
      .field("Fone", panFone)
      .done()
      .row()
      .field("Vendedor", panSell_Desc)
      .field("Total do Vale", panTotal)
      .done()
      .field("Observações", txtMemo);
  ui::Placement(tabVale_Novo, 1)
      .wide(rptItens)
      .row()
      .field("Nº de Itens", panQtdeItens)
      .field("Total Produtos", panValorProdutos)
      .done()
      .buttons({cmdDetalheProduto, cmdItem_Referenciado, cmdCancelar});
  ui::Placement(tabVale_Novo, 2).wide(lvwTore);
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdItem_Referenciado.Click = [this] { cmdItem_Referenciado_Click(); };
  cmdCust_Detail.Click = [this] { cmdCust_Detail_Click(); };
  cmdDetalheProduto.Click = [this] { cmdDetalheProduto_Click(); };
  cmdFechar.SetCancel(true);
  cmdFechar.Click = [this] { Unload(); };
}

// Requires the voucher key and throws without it. Cancelling has a right of its own, while saving
// and repricing share the edit right. If the voucher no longer exists the form unloads itself.
void frmBuyer_Account_Detail::Form_Load() {
  if (key_.empty())
    throw vb::RuntimeError(-1, "Propriedade CurrentKey não setada!", "frmBuyer_Account_Detail");
  Voq_Proc::CenterForm(*this);
  tabVale_Novo.SetTab(0);
  Cls_Security security;
  cmdCancelar.SetEnabled(
      security.HasFunctionAcess(kCancelRight, "frmBuyer_Account", "mnuFaturamentoBuac"));
  const bool edit = may_edit();
  cmdSalvar.SetEnabled(edit);
  cmdItem_Referenciado.SetEnabled(edit);
  if (!Carregar_Vale(key_)) Unload();
}

// Returns false, with both lists empty, when the voucher is not found. It also runs after a
// cancellation or a repricing, and then puts the stored date and memo back in their fields in
// place of anything typed there.
bool frmBuyer_Account_Detail::Carregar_Vale(const std::string& key) {
  db::Connection& conn = Session().Connection();
  const std::optional<VoucherDetail> d = load_detail(conn, key);
  rptItens.ClearItems();
  lvwTore.ClearItems();
  if (!d) return false;
  customer_ = d->header.customer;
  // What this window believes is stored. These two must change together with the fields below, or
  // cmdSalvar_Click would compare against values the user was not shown.
  loaded_issued_ = d->header.issued;
  loaded_memo_ = d->header.memo;
  panFilial.SetCaption(d->branch_alias);
  panDocumento.SetCaption(d->header.code);
  dtpEmissao.SetValue(d->header.issued);
  panCust_Desc.SetCaption(joined({d->customer_code, d->customer_name}, " - "));
  panCGC.SetCaption(d->customer_docu_02);
  panIE.SetCaption(d->customer_docu_01);
  // Blank parts drop out at each level: number and complement are joined by a space, then follow
  // the street after a comma; neighbourhood and zip come after that with dashes.
  const std::string street = joined({d->address, joined({d->number, d->complement}, " ")}, ", ");
  panEndereco.SetCaption(joined({street, d->neighbourhood, d->zip}, " - "));
  panCidade.SetCaption(joined({d->city, d->state}, " / "));
  panFone.SetCaption(d->phone);
  panSell_Desc.SetCaption(joined({d->seller_code, d->seller_name}, " - "));
  txtMemo.SetText(d->header.memo);
  double total = 0, billed = 0, done = 0, quantity = 0;
  int rows = 0;
  for (const VoucherItemRow& i : load_items_with_product(conn, key)) {
    // The list key is the voucher item's key, which cmdCancelar_Click passes on; the tag holds the
    // product's key for cmdDetalheProduto_Click.
    ui::ListItem& item = rptItens.AddItem(-1, i.key, i.code);
    item.SetTag(vb::Variant(i.product));
    item.SetSubItems(1, i.description);
    item.SetSubItems(2, i.unit);
    item.SetSubItems(3, vb::Format(i.qty, kQty));
    item.SetSubItems(4, vb::Format(i.unit_price, kMoney));
    item.SetSubItems(5, vb::Format(i.qty * i.unit_price, kMoney));
    item.SetSubItems(6, vb::Format(i.cancelled, kQty));
    item.SetSubItems(7, vb::Format(i.billed, kQty));
    // Rounded line by line, so the total is a sum of cents: two lines of 1.004 add up to 2.00, not
    // 2.01. The full quantity counts, including what was cancelled or billed.
    total += vb::Round(i.qty * i.unit_price, 2);
    billed += i.billed;
    // Decides the status below. For a quantity of 10, nothing billed or cancelled is "Pendente"; 4
    // billed is the partial state; 4 billed and 6 cancelled is "Fechado"; 10 cancelled with none
    // billed is "Cancelado". A voucher without items has 0 here and shows "Pendente".
    done += i.billed + i.cancelled;
    quantity += i.qty;
    ++rows;
  }
  panQtdeItens.SetCaption(std::to_string(rows));
  panTotal.SetCaption(vb::Format(total, kMoney));
  panValorProdutos.SetCaption(vb::Format(total, kMoney));
  // The state counts what was cancelled as well as what was billed.
  panStatus.SetCaption(done <= 0                 ? "Pendente"
                       : done + 1e-9 >= quantity ? (billed > 0 ? "Fechado" : "Cancelado")
                                                 : "Parcial Pendente\\Fechado");
  for (const InstallmentRow& t : load_installments(conn, key)) {
    ui::ListItem& item = lvwTore.AddItem(-1, {}, std::to_string(t.days) + " Dias");
    item.SetSubItems(1, vb::Format(t.percent, "0.00") + " %");
    // The amount is derived from the stored percentage and the total above: 30% of 500.00 shows
    // 150.00.
    item.SetSubItems(2, vb::Format(total * t.percent / 100, kMoney));
  }
  return true;
}

// Saves the issue date and the memo, nothing else. The stored pair is locked and compared with
// what was loaded, and the update and commit are reached only if both still match.
void frmBuyer_Account_Detail::cmdSalvar_Click() {
  if (ui::MsgBox("Confirma alteração das informações?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  const std::optional<vb::DateTime> issued = dtpEmissao.Value();
  if (!issued) return box("Informe a data de emissão do vale.", ui::vbExclamation);
  // Asked again although loading already disabled the button, because the right may have been
  // withdrawn while the window was open.
  if (!may_edit()) return box("Você não possui permissão para alterar vales.", ui::vbExclamation);
  // Carries the result out of the try block, so the transaction scope has ended before a message
  // box waits for the user and no lock is held meanwhile.
  enum class Outcome { Saved, Gone, Changed } outcome = Outcome::Saved;
  try {
    db::Connection& conn = Session().Connection();
    Marn_Generic::TransactionScope tx("frmBuyer_Account_Detail.cmdSalvar_Click()");
    // Another workstation's change since this window read the voucher is not overwritten.
    const std::optional<DateAndMemo> stored = lock_date_and_memo(conn, key_);
    if (!stored) {
      outcome = Outcome::Gone;
    } else if (stored->issued != loaded_issued_ || stored->memo != loaded_memo_) {
      outcome = Outcome::Changed;
    } else {
      update_date_and_memo(conn, key_, *issued, vb::Trim(txtMemo.Text()));
      tx.commit();
    }
  } catch (const std::exception&) {
    Marn_Generic::ReportFailedWork("frmBuyer_Account_Detail.cmdSalvar_Click()");
    return;
  }
  if (outcome == Outcome::Gone)
    return box("O vale não foi encontrado: outro usuário o excluiu.", ui::vbExclamation);
  if (outcome == Outcome::Changed)
    return box(
        "A data de emissão ou as observações do vale foram alteradas por outro usuário depois "
        "que esta janela foi aberta. Feche e abra o vale novamente para ver as alterações.",
        ui::vbExclamation);
  // The window now matches what it has just written, trimmed memo included. Without this a second
  // save would find its own change in the database and report it as another user's.
  loaded_issued_ = *issued;
  loaded_memo_ = vb::Trim(txtMemo.Text());
  box("Alterações salvas com sucesso.", ui::vbInformation);
}

// Cancels the pending balance of the selected item. The balance is first worked out from the list,
// which answers the plain case without touching the data; Document_Cancel then has the last word.
void frmBuyer_Account_Detail::cmdCancelar_Click() {
  ui::ListItem* item = rptItens.SelectedItem();
  if (item == nullptr) return;
  Cls_Security security;
  if (!security.HasFunctionAcess(kCancelRight, "frmBuyer_Account", "mnuFaturamentoBuac"))
    return box("Você não possui permissão para cancelar vales (PERMITIR CANCELAMENTO).",
               ui::vbExclamation);
  if (ui::MsgBox("Confirma cancelamento do saldo pendente?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  // Quantity less what was billed and cancelled: 10 ordered, 4 billed and 1 cancelled leave 5.
  const double pending =
      number_of(item->SubItems(3)) - (number_of(item->SubItems(7)) + number_of(item->SubItems(6)));
  if (pending == 0)
    return box(
        "O produto não possui saldo pendente que possa ser cancelado. O processo será "
        "cancelado.",
        ui::vbExclamation);
  try {
    // The list may be older than the data, so a false result here is reported as no balance left
    // even though the list showed one.
    if (!Cls_Buyer_Account().Document_Cancel(key_, true, item->Key(), 0))
      return box("O item não possui saldo pendente para cancelar.", ui::vbExclamation);
  } catch (const vb::RuntimeError& e) {
    // The description goes to the user as it is; other exceptions take the general failure report
    // below.
    return box(e.description(), ui::vbExclamation);
  } catch (const std::exception&) {
    Marn_Generic::ReportFailedWork("frmBuyer_Account_Detail.cmdCancelar_Click()");
    return;
  }
  box("Item cancelado com sucesso!", ui::vbInformation);
  // Reads the voucher again, as the cancelled quantity and possibly the status have changed.
  Carregar_Vale(key_);
}

}  // namespace sales::vouchers

namespace sales::vouchers {

// Uses the rights of the voucher list, "frmBuyer_Account", not of this form's own name, and looks
// them up at each call, so a change of rights takes effect while the window is open.
bool frmBuyer_Account_Detail::may_edit() {
  return Cls_Security().rights_on_form("frmBuyer_Account", Session().UserKey).Edicao;
}

// Reprices the items of the whole voucher, whatever is selected in the list, from their current
// replacement cost and an optional percentage.
void frmBuyer_Account_Detail::cmdItem_Referenciado_Click() {
  if (!may_edit()) return box("Você não possui permissão para alterar vales.", ui::vbExclamation);
  if (ui::MsgBox("Confirma alteração do Preço Unitário Atual para o Custo de Reposição Atual do "
                 "item?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // The confirmation above is the point to turn back: an empty answer here becomes "0.00" and the
  // repricing goes on with it.
  const std::string percent = percent_of(ui::InputBox(
      "Informe o %Adicional (caso haja) sobre o custo:", "Acréscimo sobre o Custo", "0"));
  try {
    // One transaction for the voucher: if reprice_items throws, the commit is not reached and the
    // failure is reported.
    Marn_Generic::TransactionScope tx("frmBuyer_Account_Detail.cmdItem_Referenciado_Click()");
    reprice_items(Session().Connection(), key_, percent, Session().UserKey);
    tx.commit();
  } catch (const std::exception&) {
    Marn_Generic::ReportFailedWork("frmBuyer_Account_Detail.cmdItem_Referenciado_Click()");
    return;
  }
  Carregar_Vale(key_);
}

// Does nothing until a voucher has been loaded, since customer_ is filled by Carregar_Vale.
void frmBuyer_Account_Detail::cmdCust_Detail_Click() {
  if (customer_.empty()) return;
  auto card = std::make_unique<registers::frmCustomer>();
  {
    // The block ends the busy pointer before the card is shown; otherwise it would stay on for as
    // long as the card is open.
    ui::BusyPointer busy;
    card->Load();
    card->VoqLoad(customer_);
  }
  card->ShowModal();
  // The card may already have unloaded itself while it was open, so it is unloaded here only if
  // still loaded.
  if (card->loaded()) card->Unload();
}

void frmBuyer_Account_Detail::cmdDetalheProduto_Click() {
  // A right on the product register, the user's own or a group's, opens the product card.
  if (!Cls_Security().rights_on_form("frmProduct_New", Session().UserKey).Habilitado)
    return box(
        "Você não possui acesso ao cadastro de produtos. Para habilitar essa opção, primeiro "
        "conceda direitos para acesso ao cadastro.",
        ui::vbExclamation);
  ui::ListItem* item = rptItens.SelectedItem();
  if (item == nullptr) return;
  // The product key that Carregar_Vale stored in the tag; an item without one opens nothing.
  const std::string product = vb::Trim(item->Tag().text_or_empty());
  if (product.empty()) return;
  // The card is opened through a service that may not be set, so it is tested before the call and
  // its absence is told to the user.
  if (!order_entry_services().product_card)
    return box("O cadastro de produtos não está disponível.", ui::vbExclamation);
  order_entry_services().product_card(product);
}

}  // namespace sales::vouchers
