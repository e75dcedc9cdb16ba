// Invoicing from frmFaturamento: the ticked (else the chosen) released orders or approved
// release requests become outgoing documents through the invoicing run. Two workstations never
// invoice one order twice: the orders are locked for the whole command and their released
// quantities read again once locked; the requests are checked and released inside their own
// locked transaction and put back when the run fails. What fails after a document is
// committed is recorded with the document and shown, and completed by its next print.
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cheques/cheque_dialogs.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/run/invoicing_run.h"
#include "invoicing/run/joint_checks.h"
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Enderecos.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/workbench/shipping_list_lots.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

namespace store = workbench;

namespace {

// Turns the chosen orders or release requests into fiscal documents and carries out what must
// follow each one. Both commands validate, ask, lock the orders, check again under the lock and
// then call Faturar, which hands the screen's dialogs to the invoicing run. Steps after the commit
// go through after_commit_step, which records a failure with the document instead of undoing the
// invoicing. Run warnings travel in last_run_warnings_ from Faturar to complete_invoicing, so
// these must be called in that order. Printing first retries the recorded steps, then prints and
// offers the payment slips.
constexpr const char* kBusyElsewhere =
    "Este pedido está sendo faturado em outra estação de trabalho. Aguarde o término, atualize "
    "a lista e tente novamente.";
constexpr const char* kNoRequestItems =
    "As solicitações escolhidas não possuem itens a faturar. Nada foi faturado.";
// These texts are shown to the user, stored with the document and compared in redo_pending_step.
// After a rename, steps already recorded under the old text would match no branch and stay
// pending.
constexpr const char* kBranchStep = "Filial dos títulos";
constexpr const char* kFollowUpStep = "Complementos do faturamento";
constexpr const char* kRebateStep = "Rebate dos cartões";
constexpr const char* kShippingLotsStep = "Lotes do romaneio";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
bool confirm(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

// The card rebate of the document's receivables (or of its group's), as a whole.
void compute_rebate(const std::string& document) {
  Marn_Generic::TransactionScope tx("frmFaturamento.COMMAND_Faturar()");
  std::string key = document;
  // An exception here leaves before the commit, so no part of the rebate is committed.
  finance::Cls_FinanceMoviment_TORE(Session().Connection()).Calcular_Rebate_Nota(key);
  tx.commit();
}

std::string without_braces(const std::string& key) {
  // Used where a key goes into a report formula, which expects it without braces.
  return vb::Replace(vb::Replace(key, "{", ""), "}", "");
}

// Runs one step after the commit; a failure is recorded with the document and returned.
template <class F>
std::string after_commit_step(const std::string& document, const char* step, F&& work) {
  try {
    // The work can fail in two ways, by returning a text or by throwing, and both end as a
    // recorded step and a returned line such as "Rebate dos cartões: " followed by the reason. An
    // empty return means success and clears any earlier record.
    const std::string failed = work();
    if (failed.empty()) {
      store::clear_pending_step(document, step);
      return {};
    }
    store::record_pending_step(document, step, failed);
    return std::string(step) + ": " + failed;
  } catch (const std::exception& e) {
    // Recording may fail too, for instance when the connection that broke the step is still down.
    // That must not escape, because the document is already committed and the caller has further
    // steps to run.
    try {
      store::record_pending_step(document, step, e.what());
    } catch (const std::exception&) {
      // The message below still tells the user.
    }
    return std::string(step) + ": " + e.what();
  }
}

}  // namespace

bool frmFaturamento::Faturar(const std::vector<std::string>& sPedido_Pkey, std::string& sNota_Pkey,
                             bool bAgrupar, std::vector<std::string>& objColecao_Solbp,
                             bool& bOcorreu_Faturamento_Separado) {
  // The run knows nothing of the form: everything it needs from the screen is copied in here or
  // given as a callback. The callbacks capture this form and are called while it waits for the
  // run.
  InvoicingScreen screen;
  screen.cash_desk_control = bControle_Caixa;
  screen.emission_type = emission_type();
  screen.bank_code = txtBank_Cod.Text();
  screen.bank_desc = panBank_Desc.Caption();
  // Callbacks for dialogs are set only when the dialog is registered; otherwise the member keeps
  // its default.
  if (const auto& choose = workbench_dialogs().choose_recipient)
    screen.choose_recipient = [this, choose] { return choose(*this); };
  if (const auto& cheques = finance::cheques::predated_cheques_dialog()) {
    screen.cheque_dialog = [cheques](vb::DateTime due, vb::Currency value) {
      // A dialog that returns no keys gives back an empty optional, which is distinct from an
      // entry with an empty key list. The requested value is passed on unchanged with the keys.
      std::optional<std::vector<std::string>> keys = cheques(due, value);
      return keys ? std::optional<ChequeEntry>(ChequeEntry{value, std::move(*keys)}) : std::nullopt;
    };
  }
  // With "ERP_FAT_NFE_ENTREGA_AUTO", the run offers the customer's other delivery places.
  screen.choose_delivery_place = show_delivery_place_dialog;
  // The card data of the new document's card receivables (under cash-desk control with
  // "ERP_FAT_CAIXA_IDENTIF_CARTAO") and the installation's automatic lot withdrawal.
  screen.identify_card_titles = [this](const std::string& key) {
    Identificar_Recebimentos_Cartao(key);
  };
  screen.take_lots = [this](const std::string& key) { Baixar_Lotes_Automatico(key); };
  InvoicingRun run(screen);
  if (!run.Faturar(sPedido_Pkey, sNota_Pkey, bAgrupar, objColecao_Solbp,
                   bOcorreu_Faturamento_Separado))
    return false;
  // Warnings are kept only after a successful run, replacing earlier ones, and wait here until
  // complete_invoicing shows them.
  last_run_warnings_ = run.Warnings();
  return true;
}

void frmFaturamento::move_shipping_list_lots(const std::vector<std::string>& requests,
                                             const std::string& document) {
  // All requests share one transaction, so either every one has its lots moved or none has, and a
  // later repeat can start from the beginning. A failure joins the run's warnings, so this must be
  // called after Faturar, which overwrites them, and before complete_invoicing, which shows and
  // clears them.
  std::string f = after_commit_step(document, kShippingLotsStep, [&] {
    Marn_Generic::TransactionScope tx("frmFaturamento.Movimentar_Lotes_Romaneio()");
    for (const std::string& request : requests) Movimentar_Lotes_Romaneio(request, document);
    tx.commit();
    return std::string();
  });
  if (!f.empty()) last_run_warnings_.push_back(f);
}

// The steps after a committed invoicing: the run's own warnings, the receivables' branch, the
// card rebate and the dialogs' follow-up; what failed is shown once, naming the document's
// steps.
void frmFaturamento::complete_invoicing(const std::string& document, AfterInvoicing steps) {
  // Taken over and cleared at once, so that a second pass of the same command does not show the
  // first document's warnings again.
  std::vector<std::string> failed = last_run_warnings_;
  last_run_warnings_.clear();
  // Each step is guarded separately, so one that fails does not keep the next from running, and
  // all failures end up in a single message.
  if (steps.copy_branch) {
    std::string f = after_commit_step(document, kBranchStep, [&] {
      store::copy_branch_to_receivables(document);
      return std::string();
    });
    if (!f.empty()) failed.push_back(f);
  }
  if (steps.rebate) {
    std::string f = after_commit_step(document, kRebateStep, [&] {
      compute_rebate(document);
      return std::string();
    });
    if (!f.empty()) failed.push_back(f);
  }
  if (const auto& follow = workbench_dialogs().after_invoicing) {
    // The follow-up reports its own failure as text, which is passed on as it is, unlike the steps
    // above that signal failure by throwing.
    std::string f =
        after_commit_step(document, kFollowUpStep, [&] { return follow(*this, document); });
    if (!f.empty()) failed.push_back(f);
  }
  // Runs without warnings or failures end here silently.
  if (failed.empty()) return;
  std::string text =
      "O documento fiscal foi gerado, mas as etapas abaixo não foram concluídas e ficaram "
      "registradas para serem completadas na impressão do documento:\r\n";
  for (const std::string& f : failed) text += "\r\n- " + f;
  warn(text);
}

void frmFaturamento::redo_pending_step(const std::string& document, const std::string& step) {
  // Does the work without after_commit_step: an exception goes to complete_pending_steps, and
  // since the clearing call at the end is then skipped, the step stays recorded.
  if (step == kBranchStep) {
    store::copy_branch_to_receivables(document);
  } else if (step == kRebateStep) {
    compute_rebate(document);
  } else if (step == kShippingLotsStep) {
    Marn_Generic::TransactionScope tx("frmFaturamento.Movimentar_Lotes_Romaneio()");
    // The list of requests that the user chose is long gone by now, so it is read back from the
    // document. One transaction covers them all, as in the first attempt.
    for (const std::string& request : workbench::document_requests(document))
      Movimentar_Lotes_Romaneio(request, document);
    tx.commit();
  } else if (step == kFollowUpStep) {
    const auto& follow = workbench_dialogs().after_invoicing;
    // With no follow-up registered nothing was done, so the function returns before the record is
    // cleared.
    if (!follow) return;
    const std::string failed = follow(*this, document);
    // Turns the returned text into an exception, so that this step fails in the same way as the
    // others.
    if (!failed.empty()) throw std::runtime_error(failed);
  } else {
    // A name that matches no known step is left recorded and untouched.
    return;
  }
  store::clear_pending_step(document, step);
}

// The steps a document still owes from its invoicing, done again (each is safe to repeat).
// One that fails again stays recorded; a user is told which.
void frmFaturamento::complete_pending_steps(const std::string& document) {
  std::string failed;
  for (const std::string& step : store::pending_steps(document)) {
    // The try is inside the loop, so a step that fails again does not stop the remaining ones.
    try {
      redo_pending_step(document, step);
    } catch (const std::exception& e) {
      failed += "\r\n- " + step + ": " + e.what();
    }
  }
  // In a silent session no message may wait for a user; the failed steps are still recorded for
  // the next print.
  if (failed.empty() || Session().Silent) return;
  warn(
      "As etapas abaixo do faturamento deste documento ainda não foram concluídas e continuam "
      "registradas:\r\n" +
      failed);
}

// Invoices the ticked orders, or the chosen one when none is ticked. One call can produce several
// documents, as the run may split the orders, and the lock taken before the loop is held until the
// last of them is finished.
void frmFaturamento::COMMAND_Faturar() {
  const std::string selected =
      chosen_record(rptFaturamento) == nullptr ? std::string() : chosen_cell(kColPkey);
  if (selected.empty()) return;
  const std::vector<std::string> orders = ticked_or_chosen(rptFaturamento, kColPkey, selected);
  // Noted now because the refreshes in the loop rebuild the grid and lose the ticks.
  const bool ticked = count_ticked(rptFaturamento) > 0;
  // Only the first order of the list, in the grid's row order, is validated at this point.
  if (!Cls_Sell_Order().Validar_Faturamento(orders.front())) return;
  if (Session().DatabaseUpper() == "QUENDA_TARVELO") warn_pending_demonstrations(orders.front());
  // Orders are grouped into one document unless the setting is exactly "1"; an unset value
  // therefore groups.
  const bool agrupar = Marn_Generic::GetSetting("FAT_NAO_AGRUPAR") != "1";
  const bool down_payment = store::order_closing_kind(orders.front()) == 1;
  if (!confirm(down_payment ? "Confirma RECEBIMENTO DO SINAL?"
                            : "Confirma o faturamento deste(s) pedido(s) e geração do documento "
                              "fiscal?"))
    return;
  // Taken only after the user has confirmed, so other workstations are not blocked while the
  // question is open. The lock lives until the function returns, through every exit below.
  store::OrderInvoicingLock lock(orders);
  if (!lock.held()) return warn(kBusyElsewhere);
  // Read again under the lock: another workstation may have invoiced them meanwhile.
  if (store::orders_with_release(orders).size() < orders.size()) {
    warn(kNoItemsMessage);
    RefreshGrid_Faturamento("", "", "");
    return;
  }
  const AfterInvoicing steps{.copy_branch = Session().DatabaseUpper() != "KRT",
                             .rebate = Session().DatabaseUpper() == "QIX_SOVRENA"};
  bool first_pass = true;
  // Repeats as long as the run reports a separated invoicing and the orders still have released
  // quantity. Example: of 10 released units the first document takes 6, so 4 remain and a second
  // pass follows; at 0 the loop ends.
  for (;;) {
    std::string document;
    std::vector<std::string> no_requests;
    bool separated = false;
    // A run that returns false ends the loop, but documents from earlier passes stay, and the
    // selection is still refreshed below.
    if (!Faturar(orders, document, agrupar, no_requests, separated)) break;
    // Rows are removed in the first pass only. After it the grid has been refreshed to show the
    // new document, and removing the selected row again would take that one out.
    if (first_pass) ticked ? remove_ticked_rows() : remove_selected_row();
    first_pass = false;
    complete_invoicing(document, steps);
    // A document that belongs to a group is shown together with the group, otherwise alone.
    const std::string group = store::document_group(document);
    if (group.empty())
      RefreshGrid_Faturamento(document, "", "");
    else
      RefreshGrid_Faturamento("", "", group);
    // Printing comes after the follow-up steps, and COMMAND_Imprimir_NF tries once more whatever
    // failed there.
    if (store::prints_automatically(document)) COMMAND_Imprimir_NF(document);
    if (!separated || store::released_quantity(orders) <= 0) break;
  }
  rptFaturamento_SelectionChanged();
}

// Invoices approved release requests by way of the orders behind them. The requests are released
// under the orders' lock just before the run and put back when it returns false; on success the
// screen moves to the invoicing tab and shows the new document.
void frmFaturamento::COMMAND_Faturar_Solicitacao() {
  const std::string selected =
      chosen_record(rptSolicitacoes) == nullptr
          ? std::string()
          : vb::Trim(chosen_record(rptSolicitacoes)->Item(kReqIdHidden).Value().text_or_empty());
  std::vector<std::string> requests = ticked_or_chosen(rptSolicitacoes, kReqIdHidden, selected);
  // A ticked row whose id is blank comes through as an empty key, hence the second test.
  if (requests.empty() || requests.front().empty()) return;
  const std::vector<std::string> orders = store::request_orders(requests);
  if (orders.empty()) return warn(kNoRequestItems);
  if (!Cls_Sell_Order().Validar_Faturamento(orders.front())) return;
  {
    // Only the verdict of this check matters here. The recipient and key list it fills are dropped
    // with the block, as Faturar is given the orders alone.
    std::string recipient, key_list;
    std::function<std::optional<std::string>()> choose;
    if (const auto& dialog = workbench_dialogs().choose_recipient)
      choose = [this, dialog] { return dialog(*this); };
    if (!Validar_Pedidos_Selecionados(orders, recipient, key_list, choose)) return;
  }
  if (!confirm("Confirma o faturamento desta solicitação ?")) return;
  // All questions, including a possible authorisation for missing stock, come before the lock, so
  // it is not held while they are open.
  if (!Verificar_Saldo_Solicitacoes(requests)) return;
  store::OrderInvoicingLock lock(orders);
  if (!lock.held()) return warn(kBusyElsewhere);
  std::string refused;
  // The approval is checked again at this point, since another user may have changed a request
  // during the questions. An empty result means that none was released, and refused names the one
  // that prevented it.
  const std::optional<store::RequestRelease> release = store::release_requests(requests, refused);
  if (!release) {
    warn("A solicitação " + refused +
         " não está mais aprovada para faturamento (outro usuário pode tê-la alterado). Nada foi "
         "faturado.");
    Carregar_Solicitacoes();
    return;
  }
  std::string document;
  bool separated = false;
  if (!Faturar(orders, document, false, requests, separated)) {
    // The run wrote nothing: the requests and the orders go back to what they were.
    store::undo_request_release(*release);
    return;
  }
  move_shipping_list_lots(requests, document);
  // Consolidation concerns several requests in one document, so it is skipped for a single one and
  // when no dialog is registered.
  if (requests.size() > 1) {
    if (const auto& consolidate = workbench_dialogs().consolidate_requests)
      consolidate(*this, requests, document);
  }
  complete_invoicing(document, {.copy_branch = true});
  // The tab is switched before the refresh because the command states and chosen cells are read
  // from whichever tab is active.
  tabFaturamento_Solicitacao.SetTab(0);
  RefreshGrid_Faturamento(document, "", "");
  rptFaturamento_SelectionChanged();
}

bool frmFaturamento::Verificar_Saldo_Solicitacoes(const std::vector<std::string>& requests) {
  const std::vector<store::Shortage> short_items = store::request_shortages(requests);
  // No shortage means no authorisation is asked for. Otherwise each short item becomes one pending
  // point, and the result of VerifyPendencias decides whether invoicing goes on.
  if (short_items.empty()) return true;
  Cls_Security security;
  for (const store::Shortage& s : short_items) {
    security.AddPendencia("O item [" + s.code + "]-[" + s.desc +
                              "] está sem SALDO FÍSICO disponível para faturamento.",
                          1, "LIBERA FATURAMENTO SEM SALDO FISICO");
  }
  std::string event;
  return security.VerifyPendencias(
      "Tipo de Movimento configurado para impedir liberação de pedido sem saldo físico "
      "disponível.",
      "ID " + short_items.front().request, "", event);
}

// --- printing ---

void frmFaturamento::COMMAND_Imprimir_NF(const std::string& sForcar_Fiou_Pkey) {
  // A key passed in wins over the grid; only an empty one falls back to the chosen row, and with
  // neither nothing happens.
  std::string key = sForcar_Fiou_Pkey;
  if (key.empty() && chosen_record(rptFaturamento) != nullptr)
    key = vb::Trim(chosen_record(rptFaturamento)->Item(kColPkey).Value().text_or_empty());
  if (key.empty()) return;
  // Comes first so that the steps still owed are attempted before the document is printed. A step
  // that fails again does not prevent the printing.
  complete_pending_steps(key);
  // Nothing further is printed and the grid is left alone when the document itself was not
  // printed.
  if (!fiscal::Cls_NotaFiscal::PrintDocument(key, false)) return;
  // Unattended (the batch job, the connector): nothing that waits for a user, so a batch never
  // stops at a question or a preview; the document itself is printed as its series says.
  const bool unattended = Session().Silent;
  if (!unattended) {
    if (Marn_Generic::GetSetting("PRINT_BOLETO_FATURAMENTO") == "1") Imprimir_Boletos_Nota(key);
    fiscal::Cls_NotaFiscal::Imprimir_Promissorias(key);
    if (Session().DatabaseUpper() == "QIX_SOVRENA") Imprimir_Etiquetas_Garantia(key);
    print_boletos(key);
    remove_selected_row();
    RefreshGrid_Faturamento(key, "", "");
  }
}

void frmFaturamento::print_boletos(const std::string& key) {
  const auto& boleto = workbench_printing().GeraBoleto;
  // One account variable is shared by all the calls, so the account settled for the first slip
  // serves the others. Past the first receivable, an empty account means that no further slips are
  // issued.
  std::string account;
  bool first = true;
  for (const store::Receivable& r : store::boleto_receivables(key)) {
    const bool eligible = r.has_payment_type && r.bank_collection;
    if (eligible && (first || !account.empty()) && boleto) boleto(r.key, account);
    first = false;
  }
}

void frmFaturamento::Imprimir_Boletos_Nota(const std::string& key) {
  const std::vector<std::string> receivables = store::boleto_sheet_receivables(key);
  if (receivables.empty()) return;
  if (!confirm("Confirma impressão dos boletos?")) return;
  Marn_Generic::BusyWork busy("Emitindo boletos...");
  Cls_Crystal report;
  report.WindowTitle("Máscara para Boleto Pré-Impresso - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Finance_Boleto.rpt");
  std::string formula;
  // Builds one condition per receivable joined by OR, so two keys A and B give tore_pkey='A' OR
  // tore_pkey='B'. The list is not empty here, which matters because an empty formula would not
  // restrict the report. Quotes in a key are doubled to stay inside the literal.
  for (const std::string& r : receivables) {
    if (!formula.empty()) formula += " OR ";
    formula += "{Account_ToReceive.tore_pkey}='" + vb::Replace(r, "'", "''") + "'";
  }
  report.SelectionFormula(formula);
  report.ShowReport(false, false, false);
}

void frmFaturamento::Imprimir_Etiquetas_Garantia(const std::string& key) {
  const store::WarrantyLabels labels = store::warranty_labels(key);
  // This branch issues no warranty labels, and a document without an order has none either.
  if (labels.site == "008") return;
  Marn_Generic::BusyWork busy("Imprimindo...");
  if (labels.order.empty()) return;
  // The key is placed in a quoted formula literal, so its braces are removed and any quote is
  // doubled.
  const std::string order = vb::Replace(without_braces(labels.order), "'", "''");
  // Shared by both labels. The service argument is the formula's own true or false literal, so
  // goods and services are printed as two separate reports from the same order.
  auto show = [&](const char* title, const char* file, const char* service) {
    Cls_Crystal report;
    report.WindowTitle(title);
    report.WindowState(2);
    report.SelectionFormula("{Sell_Order.vivi_pkey}='" + order +
                            "' AND {Product.prod_service} = " + service);
    report.Report_Filename(file);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    report.ShowReport(false, false, false);
  };
  if (labels.goods > 0)
    show("Etiqueta Garantia de Produtos - PREVIEW", "Etiqueta_Garantia.rpt", "false");
  if (labels.services > 0)
    show("Etiqueta Garantia de Serviços - PREVIEW", "Etiqueta_Garantia_Servico.rpt", "true");
}

// --- ticked rows ---

int frmFaturamento::count_ticked(ui::ReportControl& rpt) const {
  int n = 0;
  const ui::ReportRows& rows = rpt.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* r = rows.Row(i).Record();
    // Rows without a record carry no cells and are passed over. The tick is always in cell 0, in
    // both grids.
    if (r != nullptr && r->Item(0).HasCheckbox() && r->Item(0).Checked()) ++n;
  }
  return n;
}

std::vector<std::string> frmFaturamento::ticked_or_chosen(ui::ReportControl& rpt, int column,
                                                          const std::string& chosen) const {
  // The keys come out in the order of the rows, and callers validate the first one. Any tick makes
  // the chosen row irrelevant unless it is ticked too; with no tick and nothing chosen the list is
  // empty.
  std::vector<std::string> out;
  const ui::ReportRows& rows = rpt.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* r = rows.Row(i).Record();
    if (r != nullptr && r->Item(0).HasCheckbox() && r->Item(0).Checked())
      out.push_back(vb::Trim(r->Item(column).Value().text_or_empty()));
  }
  if (out.empty() && !chosen.empty()) out.push_back(chosen);
  return out;
}

// Takes the ticked rows out in one pass over the records, then shows the grid again once.
void frmFaturamento::remove_ticked_rows() {
  ui::ReportRecords& records = rptFaturamento.Records();
  // Goes backwards because removing a record shifts those after it: taking out index 2 first
  // leaves indexes 1 and 0 where they were.
  for (int i = records.Count() - 1; i >= 0; --i) {
    const ui::ReportRecord& r = records.Record(i);
    if (r.ItemCount() > 0 && r.Item(0).HasCheckbox() && r.Item(0).Checked()) records.RemoveAt(i);
  }
  rptFaturamento.Populate();
}

void frmFaturamento::remove_selected_row() {
  ui::ReportRecord* r = chosen_record(rptFaturamento);
  if (r == nullptr) return;
  // Removal uses the record's own index, since the position of a row on the screen can differ from
  // it once the grid is sorted or grouped.
  rptFaturamento.Records().RemoveAt(r->Index());
  rptFaturamento.Populate();
}

}  // namespace invoicing
