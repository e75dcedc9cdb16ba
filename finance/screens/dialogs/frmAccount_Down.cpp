/*
 * Replaces one or more receivable titles with new ones, one for each grid line, and writes the
 * originals down under the renegotiation code chosen in the combo. The opener names the titles
 * through Add_Account, which gathers their keys, their total and the data the new titles inherit.
 * Confirming runs checks_pass, then gather, which asks for cheque and card details, then post,
 * which records everything in a single transaction. New titles with zero days to clear are also
 * settled at once; the others stay open until their due date. A failure at any stage leaves the
 * window open with its lines.
 */
#include "finance/screens/dialogs/frmAccount_Down.h"

#include <optional>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cheques/Cls_Checks.h"
#include "finance/dialogs/batch_settlement_store.h"
#include "finance/dialogs/portfolio_store.h"
#include "finance/dialogs/receipt_entries.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

namespace store = finance::dialogs;

constexpr const char* kSource = "frmAccount_Down.cmdRenegociar_Click()";
constexpr const char* kDescription = "TÍTULO RENEGOCIADO POR RECEBIMENTO EM CARTEIRA";
constexpr const char* kPostingFailed =
    "Ocorreram problemas durante tentativa de efetuar baixa por recebimento em carteira. "
    "Contacte o suporte técnico.";
constexpr const char* kSettlementFailed =
    "Ocorreram problemas durante tentativa de baixar o título renegociado. Contacte o suporte "
    "técnico.";

std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }

// A shown or typed amount read to two decimals, further decimals cut.
vb::Currency two(const std::string& text) {
  // Digits past the second decimal are dropped and not rounded, so 10.999 counts as 10.99. Text
  // that gives no amount counts as zero.
  return vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(text), 2)).value_or(vb::Currency());
}

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

std::string now_text() { return vb::Format(db::Value(vb::Now()), "dd/mm/yyyy hh:nn:ss"); }

// A posting step that failed: the receipt is undone.
struct Failed {
  const char* message;
};

}  // namespace

// One grid row on its way to posting. The first three values come from the grid and gather() fills
// the rest; `days` counts from today to the due date, and zero means the line is settled at once.
struct frmAccount_Down::Line {
  std::string document, payment_key;
  vb::Currency value;
  store::PaymentType type;
  long days = 0;
  std::optional<store::ChequeData> cheque;
  store::CardData card;
};

frmAccount_Down::frmAccount_Down() : ui::Form("frmAccount_Down") {
  SetCaption("Recebimento em Carteira");
  ui::Placement form(*this);
  form.wide(lblBanner)
      .field("Movimento para Baixa Título Original:", cboBaixaOriginal)
      .wide(voqGrid)
      .buttons({cmdAdd, cmdReset})
      .row()
      .field("Total:", panLiquido)
      .field("Valor Lançado:", panLancado)
      .field("Saldo Pendente:", panSaldo)
      .done()
      .field(chkRecibo)
      .buttons({cmdRenegociar, cmdCancelar});
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdReset.Click = [this] { cmdReset_Click(); };
  cmdRenegociar.Click = [this] { cmdRenegociar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  // Only the amount column is checked. An accepted entry is rewritten with two decimals, so the
  // cell shows exactly what Refresh_Totals will add up.
  voqGrid.ValidateCell = [](int, int col, std::string& text, bool& accept) {
    if (col != kValue) return;
    if (!vb::IsNumeric(db::Value(text))) {
      accept = false;
      return;
    }
    text = standard(two(text));
  };
  voqGrid.AfterEdit = [this](int, int) { Refresh_Totals(); };
}

void frmAccount_Down::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Format_Grid();
  cboBaixaOriginal.Clear();
  // Each entry has to begin with its four-character code, which post() cuts from the text.
  for (const std::string& code : store::renegotiation_codes()) cboBaixaOriginal.AddItem(code);
  if (cboBaixaOriginal.ListCount() > 0) {
    cboBaixaOriginal.SetListIndex(0);
  } else {
    // The window still opens, but with nothing selected checks_pass() refuses every confirmation.
    warn(
        "ATENÇÃO! Não existem movimentos de renegociação configurados. Contacte o administrador "
        "do sistema para que a configuração seja efetuada ANTES de qualquer tentativa de Baixa em "
        "Carteira.");
  }
  chkRecibo.SetValue(1);
  // Only the caption goes back to zero, not `total_`, so titles must be added after loading for
  // their sum to stay on show.
  panLiquido.SetCaption(vb::Format(db::Value(vb::Currency()), "Currency"));
  Refresh_Totals();
}

void frmAccount_Down::Format_Grid() {
  // Shrinking to the heading row discards every line typed, which is what cmdReset_Click relies
  // on.
  voqGrid.SetRows(1);
  voqGrid.SetCols(5);
  voqGrid.SetFixedRows(1);
  voqGrid.SetFixedCols(0);
  // Widths in twips: a document "#0000000000/0-00#", an amount "9.999.999,99", 38 letters
  // "M"; the days and the cheque stay hidden.
  struct Column {
    const char* header;
    int width, alignment;
  };
  const Column columns[] = {{"Documento", 2200, ui::flexAlignCenterCenter},
                            {"Valor", 1400, ui::flexAlignRightCenter},
                            {"Pagamento em:", 3800, ui::flexAlignLeftCenter},
                            {"", 0, ui::flexAlignLeftCenter},
                            {"", 0, ui::flexAlignLeftCenter}};
  for (int c = 0; c < 5; ++c) {
    voqGrid.SetTextMatrix(0, c, columns[c].header);
    voqGrid.SetColWidth(c, columns[c].width);
    voqGrid.SetColAlignment(c, columns[c].alignment);
  }
  voqGrid.SetColEdit(kDocument, ui::CellEdit::Free);
  voqGrid.SetColEdit(kValue, ui::CellEdit::Free);
  std::vector<ui::ListChoice> choices;
  for (const store::PaymentTypeChoice& t : store::receipt_payment_types())
    choices.push_back({t.key, t.name});
  // The cell shows the name of the payment type while CellKey returns its key; the checks and the
  // posting work with the key.
  voqGrid.SetColList(kPayment, std::move(choices));
  voqGrid.SetColEdit(kDays, ui::CellEdit::None);
  voqGrid.SetColEdit(kCheque, ui::CellEdit::None);
}

void frmAccount_Down::Add_Account(const std::string& key) {
  vb::Currency value;
  // The first title added supplies the bank, customer, cash flow, cost centre, account and finance
  // code for all the new titles. Later ones contribute only their amount and the base of the
  // document number.
  if (keys_.empty()) {
    const std::optional<store::ReceivableHead> head = store::receivable_head(key);
    if (!head)
      throw vb::RuntimeError(-1, "Chave de Account_ToReceive inexistente",
                             "frmAccount_Down.Add_Account");
    base_document_ = head->document;
    bank_ = head->bank;
    customer_ = head->customer;
    cash_flow_ = head->cash_flow;
    cost_centre_ = head->cost_centre;
    account_ = head->account;
    finance_code_ = head->finance_code;
    value = head->net;
  } else {
    const std::optional<store::ReceivableHead> head = store::receivable_head(key);
    const std::string document = head ? head->document : std::string();
    const auto slash = document.find('/');
    // With several titles the base is the part before the slash of the last one added:
    // "0000000123/0-01" gives "0000000123". Without a slash it is empty, and new lines then start
    // with a blank document for the user to fill in.
    base_document_ =
        slash != std::string::npos && slash >= 1 ? document.substr(0, slash) : std::string();
    value = head ? head->net : vb::Currency();
  }
  // `keys_` and `values_` grow together, as post() pairs them by index.
  keys_.push_back(key);
  values_.push_back(value);
  total_ += value;
  panLiquido.SetCaption(vb::Format(db::Value(total_), "Currency"));
  Refresh_Totals();
}

void frmAccount_Down::cmdAdd_Click() {
  // The heading counts as a row, so the old row count is both the index of the new line and its
  // number: the first line is 1.
  const int line = voqGrid.Rows();
  voqGrid.SetRows(line + 1);
  voqGrid.SetTextMatrix(
      line, kDocument,
      base_document_.empty() ? "" : vb::Left(base_document_, 17) + "-R" + std::to_string(line));
  voqGrid.SetTextMatrix(line, kValue, standard({}));
  Refresh_Totals();
}

void frmAccount_Down::cmdReset_Click() {
  Format_Grid();
  Refresh_Totals();
}

void frmAccount_Down::Refresh_Totals() {
  // Adds up the cells afresh each time, so the figures hold after an edit, a new line or a reset
  // alike. With a total of 1,000.00 and lines of 600.00 and 150.00, the balance is 250.00; it
  // turns negative when too much is posted.
  vb::Currency posted;
  for (int r = 1; r < voqGrid.Rows(); ++r) posted += two(voqGrid.TextMatrix(r, kValue));
  panLancado.SetCaption(standard(posted));
  panSaldo.SetCaption(standard(total_ - posted));
}

bool frmAccount_Down::checks_pass() {
  if (cboBaixaOriginal.ListIndex() < 0) {
    warn("Nenhum movimento para baixa do título renegociado foi especificado.");
    return false;
  }
  // The balance is read back from the panel, so it is only as current as the last Refresh_Totals.
  // It must be exactly zero to go on: one cent either way is refused.
  const vb::Currency balance = two(panSaldo.Caption());
  if (balance > vb::Currency()) {
    warn("Existe saldo pendente. Lance o valore faltante e tente novamente.");
    return false;
  }
  if (balance < vb::Currency()) {
    warn("Os valores lançados superam o limite da parcela.");
    return false;
  }
  for (int r = 1; r < voqGrid.Rows(); ++r) {
    if (vb::Trim(voqGrid.TextMatrix(r, kDocument)).empty()) {
      warn("Um ou mais \"Número de documento\" não foi preenchido.");
      return false;
    }
    if (voqGrid.CellKey(r, kPayment).empty()) {
      warn("Uma ou mais forma de pagamento não foi especificada.");
      return false;
    }
  }
  return true;
}

void frmAccount_Down::cmdRenegociar_Click() {
  if (!checks_pass()) return;
  if (ui::MsgBox("Confirma processo de baixa ?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  std::vector<Line> lines;
  for (int r = 1; r < voqGrid.Rows(); ++r) {
    Line l;
    l.document = voqGrid.TextMatrix(r, kDocument);
    l.payment_key = voqGrid.CellKey(r, kPayment);
    l.value = two(voqGrid.TextMatrix(r, kValue));
    lines.push_back(std::move(l));
  }
  if (!gather(lines)) return;
  const std::string settlement = Marn_Generic::GetSetting("SELLER_CODFIN_QUIT_DUP_AV");
  const std::string cash = store::cash_desk_account(Session().Computer);
  // Known only after gather(), since a cheque's date can change the days. The cash account is
  // required only if a line settles today and the settlement code moves the bank; lines due later
  // need none.
  bool settles_today = false;
  for (const Line& l : lines) settles_today |= l.days == 0;
  if (settles_today && cash.empty() && store::code_moves_bank(settlement)) {
    warn(
        "Não há conta caixa definida para esta estação: o recebimento em carteira não foi "
        "efetuado.");
    return;
  }
  if (!post(lines, settlement, cash)) return;
  ui::MsgBox("Recebimento em carteira efetuado com sucesso!", ui::vbOKOnly | ui::vbInformation,
             core::kAppTitle);
  // The receipt is issued only after post() has committed, and shows the sum of the original
  // titles, which equals the lines posted.
  if (chkRecibo.Value() == 1) {
    finance::Cls_FinanceMoviment fm;
    fm.Account_ToReceive.Show_Ticket(total_, store::customer_name(customer_), vb::Now(),
                                     "REF. TÍTULO A RECEBER: " + base_document_, "");
  }
  Unload();
}

// Completes the lines with what their payment types ask for, before the transaction opens, so it
// is not held while the user fills in dialogs. The first missing or cancelled entry abandons the
// whole receipt.
bool frmAccount_Down::gather(std::vector<Line>& lines) {
  const vb::DateTime today = vb::Now().date_part();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& l = lines[i];
    const std::optional<store::PaymentType> type = store::payment_type(l.payment_key);
    if (type) l.type = *type;
    // The payment type's clearing time applies unless a cheque replaces it below with its own
    // date.
    l.days = l.type.clearing_days;
    if (l.type.cheque_today || l.type.cheque_dated) {
      const store::ChequeEntry& entry = store::cheque_entry();
      if (!entry) {
        warn(
            "O cadastro de cheques não foi instalado nesta estação: o recebimento em cheque não "
            "pode ser efetuado.");
        return false;
      }
      store::ChequeRequest request{l.value, std::nullopt};
      // Fixes the date for a cheque payable today; otherwise the request leaves the day open. When
      // a type has both flags, today prevails.
      if (l.type.cheque_today) request.fixed_day = today;
      l.cheque = entry(request);
      if (!l.cheque) {
        warn("Você precisa cadastrar todos os cheques citados para concluir o processo.");
        return false;
      }
      // The amount of the line overrides the one that came back from the entry, so the cheque
      // always matches its title.
      l.cheque->value = l.value;
      // Whole days between dates, without the time: a cheque for today gives 0 and settles at
      // once, one dated 30 days ahead gives 30 and stays open.
      l.days = static_cast<long>(vb::DateDiff("d", today, l.cheque->date.date_part()));
    }
    if (l.type.card) {
      const store::CardEntry& entry = store::card_entry();
      if (!entry) {
        warn(
            "A identificação de recebimento em cartão não está disponível nesta versão: o "
            "recebimento em cartão não pode ser efetuado.");
        return false;
      }
      const std::optional<store::CardData> card = entry({l.type.name, l.value});
      if (!card) return false;
      l.card = *card;
    }
    voqGrid.SetTextMatrix(static_cast<int>(i) + 1, kDays, std::to_string(l.days));
  }
  return true;
}

bool frmAccount_Down::post(std::vector<Line>& lines, const std::string& settlement,
                           const std::string& cash) {
  Marn_Generic::BusyWork busy("Processando ...");
  Marn_Generic::TransactionScope tx(kSource);
  // Names the stage in progress. It changes once the new titles are done, so an exception that
  // brings no message of its own still reports the right stage.
  const char* failure = kPostingFailed;
  try {
    // A total of zero with an empty grid passes checks_pass(), so the absence of lines is stopped
    // here.
    if (lines.empty()) throw Failed{kPostingFailed};
    finance::Cls_FinanceMoviment fm;
    // An invoice is carried over only when a single title is replaced; with several, the new
    // titles get an empty one.
    const std::string invoice =
        keys_.size() == 1 ? vb::Trim(finance::dialogs::title_invoice(keys_.front()).value_or(""))
                          : std::string();
    const std::string series = store::invoice_series(invoice);
    const bool bank = store::code_moves_bank(settlement);
    const vb::DateTime today = vb::Now().date_part();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Line& l = lines[i];
      // The same object serves every line, so each field is set or cleared on each pass; a value
      // left out would carry over from the line before.
      finance::Cls_FinanceMoviment_TORE& b = fm.Account_ToReceive;
      b.BancoPortador_Fkey = bank_;
      b.Payment_Type_Fkey = l.payment_key;
      // The payment type's own cash flow takes precedence over the one inherited from the first
      // original title.
      b.Cash_Flow_Fkey = l.type.cash_flow.empty() ? cash_flow_ : l.type.cash_flow;
      b.CentroCusto_Fkey = cost_centre_;
      b.Cust_Fkey = customer_;
      b.PlanoContas_Fkey = account_;
      b.Mofi_Fkey = finance_code_;
      b.DataEmissao = b.DataImpressao = now_text();
      b.Observacao.clear();
      b.Stde_Fkey = "2";
      b.ValorEmissao = l.value;
      b.Descricao = kDescription;
      b.Documento = l.document;
      b.Nota_Fkey.clear();
      b.NumeroParcela = std::to_string(i + 1);
      b.Crca_Fkey = l.card.administrator;
      b.Cartao_Autorizacao = l.card.authorisation;
      b.DataVencimento = vb::Format(db::Value(vb::DateAdd("d", l.days, today)), "dd/mm/yyyy");
      std::string key;
      // Add fills `key` with the new title's key, which the history, cheque, links, fee and
      // settlement below all need.
      if (!b.Add(false, key)) throw Failed{kPostingFailed};
      fm.Invoice_History.Add_ToReceive(key, invoice, false, series);
      std::string history = "RECEBIMENTO EM CARTEIRA EM " + l.type.name;
      if (l.cheque) {
        // An empty result means the cheque was not registered. Throwing here undoes the title just
        // added along with the earlier lines.
        if (store::register_cheque(*l.cheque, key).empty())
          throw Failed{finance::Cls_Checks::kDuplicateMessage};
        history += " - NUM: " + vb::Trim(l.cheque->number);
      }
      // Every new title is linked to every original: three lines replacing two titles make six
      // links.
      for (const std::string& old : keys_) store::link_renegotiated_receivable(key, old);
      if (!l.type.fee_code.empty()) {
        // The fee is a percentage of the line's amount: 25.00 at 2.5% gives 0.625, posted as 0.62.
        finance::TitleMovement fee;
        fee.MovimentType = 2;
        fee.FinanceCode = l.type.fee_code;
        fee.AccountPkey = key;
        // Rounded to the cent, halves to the even cent.
        fee.Value = *vb::Currency::parse(
            (l.value * l.type.fee_rate / vb::Currency::from_units(100)).to_fixed(2));
        fee.Memo = "MARN: MOVIMENTADO " + vb::CStr(db::Value(l.type.fee_rate)) +
                   "% SOBRE VALOR DA EMISSÃO";
        if (!fm.Add_Account_Moviment(fee, false)) throw Failed{kPostingFailed};
        // Reads what the title is worth after the fee, so the settlement and bank entry below use
        // that net amount and not the one typed.
        l.value = finance::engine::cut(store::title_net(key), 2);
      }
      // Lines not due today stop here and stay as open titles.
      if (l.days != 0) continue;
      finance::TitleMovement m;
      m.MovimentType = 2;
      m.FinanceCode = settlement;
      m.AccountPkey = key;
      m.Value = l.value;
      // The bank entry comes first because it fills `BankMovimentPkey`, which ties the title's
      // settlement to it.
      if (bank) {
        finance::BankMovement bm;
        bm.bConciliado = true;
        bm.sDataBase = vb::Now();
        bm.sBacc_Fkey = cash;
        bm.sDocumento = l.document;
        bm.cValor = l.value;
        bm.Natureza = 1;
        bm.sHistorico = history;
        if (!fm.Add_Bank_Moviment(bm, m.BankMovimentPkey)) throw Failed{kPostingFailed};
      }
      if (!fm.Add_Account_Moviment(m, false)) throw Failed{kPostingFailed};
    }
    // The originals are written down only after all their replacements exist.
    failure = kSettlementFailed;
    const std::string code =
        Session().CompanyCode + vb::Left(cboBaixaOriginal.List(cboBaixaOriginal.ListIndex()), 4);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      fm.Invoice_History.Add_ToReceive(keys_[i], invoice, true, series);
      finance::TitleMovement m;
      m.MovimentType = 2;
      m.FinanceCode = code;
      m.AccountPkey = keys_[i];
      // The net amount noted when the title was added, not one read again now.
      m.Value = values_[i];
      m.Memo = "RENEGOCIAÇÃO - " + now_text();
      if (!fm.Add_Account_Moviment(m, false)) throw Failed{kSettlementFailed};
    }
    tx.commit();
    return true;
  } catch (const Failed& f) {
    // `Failed` is not a std::exception, so it needs its own handler, which takes its message. The
    // handler below it keeps the message of the stage reached.
    failure = f.message;
  } catch (const std::exception&) {
  }
  // Takes back the new titles, cheques, links and movements together, so no original is left
  // partly replaced.
  tx.rollback();
  // Ends the busy state before the warning waits for the user.
  busy.end();
  // Only the hidden cheque cells are cleared; documents, amounts and payment types stay for
  // another attempt, which asks for the cheques again.
  for (int r = 1; r < voqGrid.Rows(); ++r) voqGrid.SetTextMatrix(r, kCheque, "");
  warn(failure);
  return false;
}
