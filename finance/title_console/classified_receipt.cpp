/*
 * Receives titles by payment type inside one transaction. receipt_codes reads the financial codes
 * beforehand; receive_classified then locks and rechecks the titles, compares the classified sum
 * with their total, replaces several titles by one new title and posts the discount and the shares
 * to it. Each step relies on the ones before, so a failure throws, is turned into the outcome's
 * texts and rolls the whole receipt back.
 */
#include "finance/title_console/classified_receipt.h"

#include <algorithm>
#include <exception>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/cheques/Cls_Checks.h"
#include "finance/dialogs/portfolio_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::title_console {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Thrown inside the transaction to leave it from any depth; the two texts end up unchanged in
// ReceiptOutcome.
struct Failed {
  std::string instruction, message;
};

constexpr const char* kGroupingSettlementFailed =
    "Ocorreram problemas durante tentativa de baixar um dos títulos para fazer o agrupamento e "
    "receber de forma classificada. Contate o suporte técnico.";
constexpr const char* kReceiptFailed =
    "Ocorreu uma falha durante tentativa de baixar o título de forma classificada. Contate o "
    "suporte técnico.";

// The flag is a column name, which SQL cannot take as a parameter, so it is joined into the text
// and must be a literal of this code. With several matches the lowest key wins; with none the
// result is empty.
std::string first_code(const char* flag) {
  db::Recordset rs = conn().open(std::string("SELECT mofi_pkey FROM Moviment_Finance_Type WHERE ") +
                                 flag + " = 1 ORDER BY mofi_pkey LIMIT 1");
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string now_text() { return vb::Format(db::Value(vb::Now()), "dd/mm/yyyy hh:nn:ss"); }

// Sets type 2 on its own copy of the movement, and turns a refusal by the engine into the caller's
// error, so that no failed posting is passed over.
void post(Cls_FinanceMoviment& fm, TitleMovement m, const Failed& failure) {
  m.MovimentType = 2;
  if (!fm.Add_Account_Moviment(m, false)) throw failure;
}

}  // namespace

ReceiptCodes receipt_codes() {
  ReceiptCodes c;
  c.grouping = first_code("mofi_renegociacao");
  c.issue = first_code("mofi_emissao");
  db::Recordset rs = conn().open(
      "SELECT coalesce(mofi_gera_banco, false) FROM Moviment_Finance_Type WHERE mofi_pkey = $1",
      {c.receipt});
  c.receipt_moves_bank = !rs.EOF_() && rs.Fields(0).Value().to_bool();
  return c;
}

ReceiptOutcome receive_classified(const std::vector<ReceiptTitle>& titles,
                                  const finance::cheques::ClassifiedReceipt& receipt,
                                  const ReceiptCodes& codes,
                                  const std::optional<BankMovementParameters>& bank) {
  ReceiptOutcome out;
  if (titles.empty()) return out;
  Marn_Generic::TransactionScope tx("frmAccount_Maintenance_New.Receber_Classificado()");
  try {
    // The titles, locked in key order, as they stand now.
    std::vector<std::string> keys;
    for (const ReceiptTitle& t : titles) keys.push_back(t.key);
    // Locking in one common order keeps two stations with overlapping selections from each waiting
    // for a row the other holds. The caller's order is kept in keys, because its first title
    // supplies the customer below.
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    std::string customer, cash_flow;
    vb::Currency total;
    for (const std::string& key : sorted) {
      // FOR UPDATE holds the row until the transaction ends, so the net compared here is still the
      // net when the postings are made.
      db::Recordset rs = conn().open(
          "SELECT tore_valu_liqu, tore_cust_fkey, tore_cafl_fkey FROM Account_ToReceive WHERE"
          " tore_pkey = $1 FOR UPDATE",
          {key});
      if (rs.EOF_())
        throw Failed{"Erro Desconhecido", "Um ou mais títulos selecionados não foram localizados."};
      // The console's net was cut to two decimals, so the stored one is cut too: 100.004 would
      // otherwise differ from the 100.00 shown and refuse an unchanged title.
      const vb::Currency net = engine::cut(rs.Fields(0).Value().to_currency(), 2);
      const auto shown = std::find_if(titles.begin(), titles.end(),
                                      [&](const ReceiptTitle& t) { return t.key == key; });
      if (net <= vb::Currency() || net != shown->net)
        throw Failed{"Seleção Inválida",
                     "O valor líquido de um ou mais títulos foi alterado em outra estação. "
                     "Atualize o grid e repita a operação."};
      if (key == keys.front()) {
        customer = core::trimmed(rs, 1);
        cash_flow = core::trimmed(rs, 2);
      }
      total += net;
    }
    // Shares of 150.00 and a discount of 25.00 match a total of 175.00; one cent more or less
    // stops the receipt before anything is posted.
    vb::Currency classified = receipt.discount;
    for (const finance::cheques::ClassifiedShare& s : receipt.shares) classified += s.value;
    if (classified != total)
      throw Failed{"Seleção Inválida",
                   "A soma dos valores classificados e do desconto difere do total a receber."};

    Cls_FinanceMoviment fm(conn());
    std::string received = keys.front();
    if (titles.size() > 1) {
      if (codes.grouping.empty() || codes.issue.empty())
        throw Failed{"Erro no Agrupamento", kGroupingSettlementFailed};
      for (const ReceiptTitle& t : titles) {
        TitleMovement m;
        m.FinanceCode = codes.grouping;
        m.AccountPkey = t.key;
        m.Value = t.net;
        m.Memo = "BAIXA POR AGRUPAMENTO PARA RECEBIMENTO CLASSIFICADO EM " + now_text();
        post(fm, m, {"Erro no Agrupamento", kGroupingSettlementFailed});
      }
      Cls_FinanceMoviment_TORE& b = fm.Account_ToReceive;
      b.BancoPortador_Fkey.clear();
      b.Cash_Flow_Fkey = cash_flow;
      b.Cust_Fkey = customer;
      const std::string today = vb::Format(db::Value(vb::Now()), "dd/mm/yyyy");
      b.DataEmissao = b.DataImpressao = b.DataVencimento = today;
      b.Observacao = "Título gerado mediante recurso de Recebimento Classificado";
      b.Stde_Fkey = "2";
      b.Mofi_Fkey = codes.issue;
      // The full total, before the discount: a title of 175.00 is then brought to zero by 25.00 of
      // discount and 150.00 of shares.
      b.ValorEmissao = total;
      b.Descricao = "RECEBIMENTO CLASSIFICADO DE VÁRIOS TÍTULOS";
      b.Documento = "RECEB CLASSIFIC";
      b.Nota_Fkey.clear();
      b.NumeroParcela = "1";
      b.Position_Fkey.clear();
      b.Payment_Type_Fkey.clear();
      std::string key;
      if (!b.Add(false, key) || key.empty())
        throw Failed{"Erro no Agrupamento",
                     "Ocorreram problemas durante tentativa de gerar o título agrupado. Contate o "
                     "suporte técnico."};
      // The links need the key that Add has just returned, so they come after the new title is
      // stored.
      for (const ReceiptTitle& t : titles) dialogs::link_renegotiated_receivable(key, t.key);
      received = key;
    }
    if (receipt.discount > vb::Currency()) {
      TitleMovement m;
      m.FinanceCode = receipt.discount_code;
      m.AccountPkey = received;
      m.Value = receipt.discount;
      m.Memo = "Recebimento Classificado: DESCONTO DE " +
               vb::Format(db::Value(receipt.discount), "Currency");
      m.DateOperation = vb::Now();
      post(fm, m, {"Erro na Baixa", kReceiptFailed});
    }
    for (const finance::cheques::ClassifiedShare& s : receipt.shares) {
      if (s.value <= vb::Currency() || s.payment_type.empty()) continue;
      std::string cheque;
      if (s.cheque) {
        // An empty key is reported as a duplicate cheque, and the whole receipt is dropped,
        // including the shares already posted.
        cheque = dialogs::register_cheque(*s.cheque, received);
        if (cheque.empty()) throw Failed{"Erro na Baixa", Cls_Checks::kDuplicateMessage};
      }
      TitleMovement m;
      m.FinanceCode = codes.receipt;
      m.AccountPkey = received;
      m.Value = s.value;
      // Leading zeros go but one character stays: "001" becomes "1" and "000" becomes "0".
      std::string type = vb::Trim(s.payment_type);
      while (type.size() > 1 && type.front() == '0') type.erase(0, 1);
      m.Memo = "Recebimento Classificado: " + type;
      m.DateOperation = vb::Now();
      m.sAcpa_Pkey = Voq_Proc::ZeroFill(vb::Trim(s.payment_type), 3);
      // The bank movement comes first because its key is written into m, which is posted
      // afterwards with that link.
      if (bank) {
        BankMovement bm;
        bm.bConciliado = true;
        bm.sDataBase = bank->DataMovimento;
        bm.sBacc_Fkey = bank->Bacc_Fkey;
        bm.sDocumento = s.name;
        bm.cValor = s.value;
        bm.Natureza = bank->Natureza;
        bm.sHistorico = bank->Historico;
        bm.sHifn_Pkey = bank->Hifn_Pkey;
        if (!cheque.empty()) bm.cheques.push_back({cheque, false});
        if (!fm.Add_Bank_Moviment(bm, m.BankMovimentPkey))
          throw Failed{"Erro na Baixa",
                       "Ocorreu uma falha durante tentativa de gerar movimentação bancária. "
                       "Contate o suporte técnico."};
      }
      post(fm, m, {"Erro na Baixa", kReceiptFailed});
    }
    tx.commit();
    out.done = true;
    return out;
  } catch (const Failed& f) {
    out.instruction = f.instruction;
    out.message = f.message;
  } catch (const std::exception& e) {
    out.instruction = "Erro na Baixa";
    out.message = std::string(kReceiptFailed) + "\n" + e.what();
  }
  tx.rollback();
  return out;
}

}  // namespace finance::title_console
