/*
 * Settles a batch of titles with one amount. The caller states the nature first, then adds the
 * titles, whose lookup depends on it; adding keeps the totals and proposes the full net sum.
 * Activating the form or leaving the amount field redraws a preview of the spread without touching
 * the batch itself. Confirming checks the input, stores each title's share and posts the shares in
 * one transaction. Posting and the receipt's document list read those shares, so the spreading
 * comes first.
 */
#include "finance/screens/dialogs/frmFinanceMoviment_Batch.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/dialogs/batch_settlement_store.h"
#include "finance/dialogs/movement_dialog_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/bank_movement_parameters.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kSource = "frmFinanceMoviment_Batch.cmdLancar_Click()";

std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }

// Text that does not parse counts as zero, not as an error. AddAccount and amount_is_valid read
// the totals back from the panel captions through it.
vb::Currency read_amount(const std::string& text) {
  return vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(text), 2)).value_or(vb::Currency());
}

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmFinanceMoviment_Batch::frmFinanceMoviment_Batch() : ui::Form("frmFinanceMoviment_Batch") {
  SetCaption("Baixa de Títulos em Lote");
  SetKeyPreview(true);
  // The alignment is worked out from the count before the column is added: 0 and 1 for the two
  // text columns give 0, 2 to 5 for the four amounts give 1, which aligns them right.
  for (const char* c : {"Documento", "Sacado/Cedente", "Valor de Emissão", "Líquido Atual",
                        "Valor a Baixar", "Líquido Futuro"})
    lvwTitulos.AddColumn(-1, "", c, 1500, lvwTitulos.ColumnCount() >= 2 ? 1 : 0);
  lvwTitulos.SetView(3);
  lvwTitulos.SetFullRowSelect(true);
  txtMemo.SetMaxLength(255);
  ui::Placement form(*this);
  form.wide(lvwTitulos)
      .row()
      .field("Total de Emissão:", panTotal_Emissao)
      .field("Total Líquido:", panTotal_Liquido)
      .row()
      .field("Total a Baixar:", panTotal_Pagar)
      .field("Líquido Futuro:", panTotal_Futuro)
      .done()
      .wide(fraValor)
      .buttons({cmdLancar, cmdCancelar});
  ui::Placement data(fraValor);
  data.field("Valor da Baixa:", txtValor_Baixar)
      .field("Movimento Financeiro usado na Baixa:", cboMoty)
      .field(chkQuitacao)
      .field("Nº Previsto do Lote de Baixa:", panLote)
      .field("Data do Movimento:", dtpDataMovimento)
      .field("Observações da Baixa:", txtMemo)
      .field(chkRecibo);
  cmdLancar.Click = [this] { cmdLancar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdCancelar.SetCausesValidation(false);  // leaving never needs a valid amount
  chkRecibo.Click = [this] { chkRecibo_Click(); };
  chkQuitacao.Click = [this] { LoadFinanceCodes(); };
  txtValor_Baixar.Validate = [this](bool& cancel) { cancel = !amount_is_valid(); };
  txtValor_Baixar.LostFocus = [this] { RefreshTitleList(); };
}

void frmFinanceMoviment_Batch::Form_Load() {
  Voq_Proc::CenterForm(*this);
  LoadFinanceCodes();
  txtMemo.SetText("MOVIMENTAÇÃO AUTOMÁTICA POR BAIXA MÚLTIPLA");
  dtpDataMovimento.SetValue(Marn_Generic::GetServerDate());
}

// The batch number shown is a forecast: it is asked again at every activation, and post() takes
// its own number inside the transaction, so the posted one can differ.
void frmFinanceMoviment_Batch::Form_Activate() {
  RefreshTitleList();
  finance::Cls_FinanceMoviment fm;
  panLote.SetCaption(std::to_string(fm.GetNext_Lote()));
}

// Key preview brings the keys here before the controls, so the memo is typed in capitals. Only
// plain a to z are shifted, by 32 ('a' 97 becomes 'A' 65); accented letters pass as typed.
void frmFinanceMoviment_Batch::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';
}

// 1 is payables, 2 is receivables; another value leaves the captions alone. Call it once, before
// AddAccount: each call appends its suffix to the caption again, and batch_title looks the title
// up by natureza_.
void frmFinanceMoviment_Batch::Natureza(int n) {
  Load();
  natureza_ = n;
  if (n == 1) {
    SetCaption(Caption() + " - A Pagar");
    lvwTitulos.Column(2).SetText("Cedente");
  } else if (n == 2) {
    SetCaption(Caption() + " - A Receber");
    lvwTitulos.Column(2).SetText("Sacado");
  }
}

// The running totals live only in the captions: each call reads them, adds the title and writes
// them back. Nets of 100 and 50 leave 150 as the proposed amount; one typed before the call is
// replaced.
void frmFinanceMoviment_Batch::AddAccount(const std::string& sTitulo_Pkey,
                                          vb::Currency cValorLiquido, vb::Currency cValorNominal,
                                          const std::string& sBrti_Id) {
  const finance::dialogs::BatchTitleInfo info =
      finance::dialogs::batch_title(natureza_, sTitulo_Pkey);
  titles_.push_back({sTitulo_Pkey, cValorLiquido, cValorNominal, info.code_year, info.document,
                     vb::Currency(), sBrti_Id});
  panTotal_Emissao.SetCaption(standard(read_amount(panTotal_Emissao.Caption()) + cValorNominal));
  const vb::Currency net = read_amount(panTotal_Liquido.Caption()) + cValorLiquido;
  panTotal_Liquido.SetCaption(standard(net));
  txtValor_Baixar.SetValue(net.to_double());
}

vb::Currency frmFinanceMoviment_Batch::amount() const {
  return read_amount(fmt::format("{:.4f}", txtValor_Baixar.Value()));
}

void frmFinanceMoviment_Batch::LoadFinanceCodes() {
  cboMoty.Clear();
  for (const std::string& e : finance::dialogs::batch_codes(chkQuitacao.Value() == 1))
    cboMoty.AddItem(e);
}

void frmFinanceMoviment_Batch::RefreshTitleList() {
  Marn_Generic::BeginWork("Carregando...");
  lvwTitulos.ClearItems();
  std::vector<finance::dialogs::BatchRow> rows;
  if (!titles_.empty()) {
    std::vector<std::string> keys;
    // The first title decides for the whole batch: payables whose first title carries a Brti_Id
    // are all looked up by that id, otherwise by Titulo_Pkey. A batch must therefore not mix the
    // two kinds.
    const bool bordero = natureza_ == 1 && !titles_.front().Brti_Id.empty();
    for (const BatchTitle& t : titles_) keys.push_back(bordero ? t.Brti_Id : t.Titulo_Pkey);
    rows = bordero ? finance::dialogs::bordero_rows(keys)
                   : finance::dialogs::batch_rows(natureza_, keys);
  }
  // Preview in the order the store returns the rows. With 250 over nets of 100, 100 and 100 the
  // rows settle 100, 100 and 50 and leave 0, 0 and 50. Once nothing remains, a row keeps its whole
  // net.
  vb::Currency remaining = amount(), to_pay, future;
  for (const finance::dialogs::BatchRow& r : rows) {
    vb::Currency settle, left = r.net;
    if (remaining > vb::Currency()) {
      settle = r.net < remaining ? r.net : remaining;
      left = r.net - settle;
      remaining -= settle;
    }
    ui::ListItem& item = lvwTitulos.AddItem(-1, "", r.document);
    item.SetSubItems(1, r.party);
    item.SetSubItems(2, standard(r.nominal));
    item.SetSubItems(3, standard(r.net));
    item.SetSubItems(4, standard(settle));
    item.SetSubItems(5, standard(left));
    to_pay += settle;
    future += left;
  }
  panTotal_Pagar.SetCaption(standard(to_pay));
  panTotal_Futuro.SetCaption(standard(future));
  Marn_Generic::EndWork();
}

// Every title in full, earliest due first, until the one whose net is at least what remains:
// it takes the rest. Exact amounts, no rounding.
void frmFinanceMoviment_Batch::SpreadAmount() {
  // Shares of an earlier attempt are cleared, because the loop below stops early and a title it
  // does not reach must stay at zero.
  for (BatchTitle& t : titles_) t.Valor_Baixar = vb::Currency();
  std::vector<std::string> keys;
  for (const BatchTitle& t : titles_) keys.push_back(t.Titulo_Pkey);
  vb::Currency remaining = amount();
  for (const std::string& key : finance::dialogs::spread_order(natureza_, keys)) {
    auto it = std::find_if(titles_.begin(), titles_.end(), [&](const BatchTitle& t) {
      return vb::UCase(t.Titulo_Pkey) == vb::UCase(key);
    });
    if (it == titles_.end()) continue;
    // An equal net takes the other branch and ends the loop. With 150 over nets of 100, 50 and 30,
    // the first is settled whole, the second takes the remaining 50 and the third stays at zero.
    if (it->ValorLiquido < remaining) {
      it->Valor_Baixar = it->ValorLiquido;
      remaining -= it->ValorLiquido;
    } else {
      it->Valor_Baixar = remaining;
      break;
    }
  }
}

// Only titles with a share are named, so this is empty until SpreadAmount has run.
std::string frmFinanceMoviment_Batch::DocumentList() const {
  std::string out;
  for (const BatchTitle& t : titles_)
    if (t.Valor_Baixar > vb::Currency()) out += (out.empty() ? "" : "; ") + t.Documento;
  return out;
}

// Settling exactly the net total passes. The limit is the total gathered by AddAccount, not the
// nets the preview reads again. cmdLancar_Click repeats the check before posting.
bool frmFinanceMoviment_Batch::amount_is_valid() {
  const vb::Currency a = amount();
  if (a <= vb::Currency()) {
    warn("O valor da baixa deve ser superior a zero.");
    return false;
  }
  const vb::Currency total = read_amount(panTotal_Liquido.Caption());
  if (a > total) {
    warn("O valor da baixa não pode ser superior à soma do valor líquido dos títulos do lote (" +
         vb::Format(db::Value(total), "Currency") + ").");
    return false;
  }
  return true;
}

// A receipt names one party, taken from the first title, so every title must share it. If
// unticking the box from code raises Click again, the first line returns at once.
void frmFinanceMoviment_Batch::chkRecibo_Click() {
  if (chkRecibo.Value() != 1 || titles_.empty()) return;
  const std::string first = finance::dialogs::title_party(natureza_, titles_.front().Titulo_Pkey);
  for (const BatchTitle& t : titles_)
    if (finance::dialogs::title_party(natureza_, t.Titulo_Pkey) != first) {
      warn(std::string("Os títulos selecionados para baixa múltipla não pertencem ao mesmo ") +
           (natureza_ == 1 ? "CEDENTE, " : "SACADO, ") +
           "não havendo suporte no sistema para emissão de recibo nestes casos.");
      chkRecibo.SetValue(0);
      return;
    }
}

void frmFinanceMoviment_Batch::cmdCancelar_Click() { Unload(); }

void frmFinanceMoviment_Batch::cmdLancar_Click() {
  if (!amount_is_valid()) {
    Voq_Proc::SafeSetFocus(&txtValor_Baixar);
    return;
  }
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  period.Atualizar_Periodos();
  if (!period.Eh_Periodo_Permitido(Cls_Trevandolio::kModuloFinanceiro, dtpDataMovimento.Date())) {
    warn("A data do movimento está fora do Período Financeiro Permitido.");
    return;
  }
  if (cboMoty.ListIndex() < 0) {
    warn("É necessário informar o Código de Quitação para realização da baixa!");
    return;
  }
  if (ui::MsgBox("Confirma lançamento múltiplo ?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  SpreadAmount();
  const std::string code = vb::Trim(vb::Right(cboMoty.List(cboMoty.ListIndex()), 10));
  const finance::dialogs::CodeFlags flags = finance::dialogs::code_flags(code);
  bool settled_anything = false;
  for (const BatchTitle& t : titles_) settled_anything |= t.Valor_Baixar > vb::Currency();
  if (flags.bank && !settled_anything) {
    warn("Não existe valor líquido a ser baixado.");
    return;
  }
  if (!post(code, flags.bank)) {
    Unload();
    return;
  }
  ui::MsgBox("Baixas realizadas com sucesso!",
             ui::vbOKOnly | (flags.bank ? ui::vbInformation : ui::vbExclamation), core::kAppTitle);
  if (chkRecibo.Value() == 1) receipt();
  Unload();
}

// Returns false after telling the user why. Bank answers come first, then the writes: one batch
// number, the bank movements, and the title movements that refer to them, committed together or
// not at all.
bool frmFinanceMoviment_Batch::post(const std::string& code, bool bank) {
  std::optional<finance::BatchBankAnswer> movements;
  if (bank) {
    // The bank movements are asked before the transaction opens.
    const finance::BatchBankSource& ask = finance::batch_bank_source();
    finance::BatchBankRequest r;
    r.title_nature = natureza_;
    r.direction = natureza_ == 1 ? 2 : 1;
    r.date = dtpDataMovimento.Date();
    for (const BatchTitle& t : titles_)
      if (t.Valor_Baixar > vb::Currency())
        r.lines.push_back({t.Valor_Baixar, t.Documento, t.Codigo_Ano, t.Titulo_Pkey});
    if (ask) movements = ask(r);
    // An unset source, no answer, or a count that differs from the lines sent all stop here,
    // before anything is written. The counts must agree because movements and titles are matched
    // by position alone.
    if (!movements || movements->movements.size() != r.lines.size()) {
      warn(
          "As movimentações bancárias pertinentes às baixas múltiplas não puderam ser geradas! O "
          "processo foi desfeito e cancelado.");
      return false;
    }
  }
  const std::string memo = vb::Trim(txtMemo.Text());
  std::vector<std::string> keys;
  for (const BatchTitle& t : titles_) keys.push_back(t.Titulo_Pkey);
  const std::map<std::string, std::string> payment_types =
      finance::dialogs::title_payment_types(natureza_, keys);
  Marn_Generic::TransactionScope tx(kSource);
  try {
    finance::Cls_FinanceMoviment fm;
    const long lote = fm.GetNext_Lote();
    // The bank movements of every line first, in one posting, then each title's movement
    // with its own.
    std::vector<std::string> bank_keys;
    if (bank) {
      std::vector<finance::BankMovement> batch;
      for (const finance::BankMovementParameters& p : movements->movements) {
        finance::BankMovement b;
        b.bConciliado = p.Conciliado;
        b.sDataBase = p.DataMovimento;
        b.sBacc_Fkey = p.Bacc_Fkey;
        b.sDocumento = p.Documento;
        b.cValor = p.Valor;
        b.Natureza = p.Natureza;
        b.sHistorico = p.Historico;
        b.cheques = p.Cheques;
        b.sHifn_Pkey = p.Hifn_Pkey;
        batch.push_back(std::move(b));
      }
      if (!fm.Add_Bank_Moviments(batch, bank_keys)) throw std::runtime_error("");
    }
    // Counts settled titles only, the same filter that built the request. With shares of 100, 0
    // and 50 the first title takes bank_keys[0] and the third bank_keys[1]; advancing on the
    // skipped title would run past the keys.
    std::size_t line = 0;
    for (const BatchTitle& t : titles_) {
      if (t.Valor_Baixar <= vb::Currency()) continue;
      finance::TitleMovement m;
      m.MovimentType = natureza_;
      m.FinanceCode = code;
      m.AccountPkey = t.Titulo_Pkey;
      m.Value = t.Valor_Baixar;
      m.Memo = memo;
      m.DateOperation = dtpDataMovimento.Date();
      m.lLote = lote;
      if (auto it = payment_types.find(vb::UCase(t.Titulo_Pkey)); it != payment_types.end())
        m.sAcpa_Pkey = it->second;
      if (bank) {
        m.BankMovimentPkey = bank_keys[line++];
        m.sMemoCheques = vb::Trim(movements->MemoCheques);
        m.sPamo_Brti_Id = t.Brti_Id;
      }
      if (!fm.Add_Account_Moviment(m, false)) throw std::runtime_error("");
      if (bank && !t.Brti_Id.empty())
        finance::dialogs::lower_bordero_item(t.Brti_Id, t.Valor_Baixar);
    }
    tx.commit();
  } catch (const std::exception& e) {
    // Rolled back before the message box, so the transaction does not stay open while the user
    // reads.
    tx.rollback();
    Marn_Generic::EndWork();
    ui::MsgBox(std::string("Ocorreu uma falha durante tentativa de gerar os movimentos financeiros "
                           "nos títulos selecionados!") +
                   (*e.what() ? std::string("\n\n") + e.what() : ""),
               ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
    return false;
  }
  return true;
}

// One receipt covers the whole amount, made out to the party of the first title; chkRecibo_Click
// unticks the box when the parties differ. DocumentList needs the shares SpreadAmount stored.
void frmFinanceMoviment_Batch::receipt() {
  finance::Cls_FinanceMoviment fm;
  const vb::DateTime date = dtpDataMovimento.Date();
  const std::string first = titles_.empty() ? "" : titles_.front().Titulo_Pkey;
  if (natureza_ == 2) {
    fm.Account_ToReceive.Show_Ticket(
        amount(), finance::dialogs::customer_name(finance::dialogs::title_party(2, first)), date,
        "REF. TÍTULO(S) A RECEBER: " + DocumentList(), "");
  } else {
    fm.Account_ToPay.Show_Ticket(
        finance::dialogs::title_party(1, first), amount(),
        finance::dialogs::site_description(Session().CompanyCode + Session().SiteCode), date,
        "REF. TÍTULO(S) A PAGAR: " + DocumentList(), "", "");
  }
}
