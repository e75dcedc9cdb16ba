/*
 * Takes back a cheque that came back unpaid, in one of two ways. return_cheque walks the cheque's
 * movements grouped by title, posts an opposite bank movement for each group, or for each leg of a
 * transfer, and opens a new title where one had been settled. return_into_titles posts no bank
 * movement and just opens titles for the parties it is given. Both lock the Checks row first, fill
 * new titles through the same helper and set the status to 'DV' right before the commit, so
 * movements, titles and status stand or fall together.
 */
#include "finance/cheques/cheque_return.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/cheques/Cls_Checks.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::cheques {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Trimming makes a setting of mere blanks count as empty, which is what return_cheque tests before
// it starts.
std::string setting(const char* key) { return vb::Trim(Marn_Generic::GetSetting(key)); }

// What a returned cheque's titles share, payable or receivable: one instalment of the cheque's
// value issued, printed and due today, its document the cheque's ("CD bank-number").
struct ReturnTitle {
  std::string site, document, day, issue_code, cash_flow, position;
  vb::Currency value;
};
// A template because the payable and receivable classes are filled through members of the same
// names. The party is not set here: the caller adds Dist_Fkey or Cust_Fkey before it calls Add.
template <class Builder>
void fill_return_title(Builder& b, const ReturnTitle& t) {
  b.Filial(t.site);
  // Documento takes at most 20 characters, while Descricao below keeps the whole text, so a long
  // cheque number is cut in the first but not in the second.
  b.Documento = vb::Left(t.document, 20);
  b.Descricao = t.document;
  b.DataImpressao = b.DataEmissao = b.DataVencimento = t.day;
  b.ValorEmissao = t.value;
  b.Mofi_Fkey = t.issue_code;
  b.Cash_Flow_Fkey = t.cash_flow;
  b.Position_Fkey = t.position;
  b.Stde_Fkey = "2";
  b.NumeroParcela = Voq_Proc::ZeroFill("1", 4);
}

}  // namespace

const char* return_message(ReturnOutcome outcome) {
  switch (outcome) {
    case ReturnOutcome::AlreadyReversed:
      return "Este cheque já sofreu movimentação de estorno, não podendo ser estornado ou "
             "devolvido novamente.";
    case ReturnOutcome::MissingCashFlow:
      return "As Contas Fluxo de Caixa à Pagar e Receber para devolução dos cheques não estão "
             "corretamente configuradas. Acesse os parâmetros do sistema para configurá-las.";
    case ReturnOutcome::OldTransfer:
      return "Este cheque possui uma operação de transferência que foi realizada em uma versão "
             "anterior do sistema que não permite o uso da função de devolução de cheque.";
    case ReturnOutcome::MixedGroup:
      return "Este cheque possui um movimento bancário ligado ao mesmo tempo a um título a pagar "
             "e a um título a receber: a devolução não pode ser feita automaticamente. Nada foi "
             "gravado.";
    case ReturnOutcome::TransferFailed:
      return "Não foi possível efetuar a transferência de estorno.";
    case ReturnOutcome::MovementFailed:
      return "Ocorreu uma falha durante tentativa de gerar movimento bancário estorno. Contate o "
             "suporte técnico.";
    case ReturnOutcome::TitleFailed:
      return "Não foi possível gerar o título da devolução do cheque. Nada foi gravado.";
    // Returned and NoMovement end here, as would a new outcome that has no case of its own yet.
    default:
      return "";
  }
}

std::vector<std::string> custody_account_lines() {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(
           "SELECT bacc_pkey, bacc_bank_code, bacc_code, bacc_memo FROM Bank_Account WHERE"
           " bacc_apenas_cheque = 1 ORDER BY bacc_code, bacc_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    // The 200 blanks push the key out of sight and keep the visible text clear of the last 30
    // characters. With key "17" those 30 are 28 blanks and "17", so a reader takes the tail and
    // trims it. The key must stay the last part of the line.
    out.push_back("Bco: " + Voq_Proc::PadText(core::trimmed(rs, "bacc_bank_code"), 9, 2) + "| " +
                  "CC: " + Voq_Proc::PadText(core::trimmed(rs, "bacc_code"), 14, 2) +
                  "| Obs: " + core::trimmed(rs, "bacc_memo") + std::string(200, ' ') +
                  core::trimmed(rs, "bacc_pkey"));
  }
  return out;
}

// Counts reversal links too, as it does not look at bach_chec_estorno: a cheque whose movements
// were all reversed still has movements here, while the query in return_cheque leaves the reversal
// links out.
bool has_movements(const std::string& chec_pkey) {
  return !conn()
              .open("SELECT 1 FROM Bank_Account_Moviment_Checks WHERE bach_chec_fkey = $1 LIMIT 1",
                    {chec_pkey})
              .EOF_();
}

// Each group of movements ends in one of three ways: a transfer is reversed leg by leg, a settled
// title gets a bank reversal plus a new title, and a mixed group stops the whole return. Failures
// roll back explicitly before returning, which also drops what earlier groups had posted.
ReturnOutcome return_cheque(const std::string& chec_pkey, const std::string& alternative_account) {
  db::Connection& c = conn();
  const std::string cafl_topa = setting("FINA_DEVO_CHEQUE_CAFL_TOPA");
  const std::string cafl_tore = setting("FINA_DEVO_CHEQUE_CAFL_TORE");
  const std::string position = setting("FINA_DEVO_CHEQUE_POSI");
  // Tested before the transaction opens, so a missing setting takes no lock. Both are required
  // whatever the cheque turns out to need, because the kind of title is known only once the groups
  // are read. The position may be empty.
  if (cafl_topa.empty() || cafl_tore.empty()) return ReturnOutcome::MissingCashFlow;
  db::Recordset issue = c.open(
      "SELECT mofi_pkey FROM Moviment_Finance_Type WHERE mofi_emissao = 1 ORDER BY mofi_pkey"
      " LIMIT 1");
  // The lowest key among the issue types is used; with none configured the code stays empty and is
  // passed on to the title as it is.
  const std::string issue_code = issue.EOF_() ? std::string() : core::trimmed(issue, 0);

  Marn_Generic::TransactionScope tx(c, "Cls_Checks.Estornar_Em_Novo_Titulo()");
  // The cheque's row orders two returns of one cheque: the second sees the first's reversal.
  c.execute("SELECT 1 FROM Checks WHERE chec_pkey = $1 FOR UPDATE", {chec_pkey});
  Cls_Checks cheque(c);
  if (cheque.IsEstornado(chec_pkey)) {
    tx.rollback();
    return ReturnOutcome::AlreadyReversed;
  }
  // One row per title: movements that settled the same title are summed, and movements with no
  // title share the group with both keys empty. The LEFT JOINs keep those transfers in the result.
  // Since a single cheque is asked for, MAX on its columns just picks the one value there is.
  // Links flagged as reversals are left out, so a reversal is not itself reversed.
  db::Recordset groups = c.open(
      "SELECT MAX(m.bamo_data_bank) AS data_banco, MAX(a.bacc_pkey::text) AS bacc_pkey,"
      " SUM(m.bamo_valu) AS total_banco, MAX(ch.chec_pkey::text) AS chec_pkey,"
      " MAX(ch.chec_valo) AS total_cheque, coalesce(p.pamo_topa_fkey::text, '') AS topa_pkey,"
      " coalesce(r.remo_tore_fkey::text, '') AS tore_pkey,"
      " MAX(ch.chec_docu_numb::text) AS chec_docu_numb,"
      " MAX(ch.chec_bank_fkey::text) AS chec_bank_fkey, MAX(ch.chec_agenc::text) AS chec_agenc,"
      " MAX(ch.chec_sacado::text) AS chec_sacado, MAX(t.tore_cust_fkey::text) AS tore_cust_fkey,"
      " MAX(tp.topa_dist_fkey::text) AS topa_dist_fkey,"
      " MAX(coalesce(t.tore_site::text, '')) AS tore_site,"
      " MAX(coalesce(tp.topa_site::text, '')) AS topa_site,"
      " MAX(m.bamo_chave_transf::text) AS bamo_chave_transf"
      " FROM Bank_Account_Moviment_Checks l"
      " JOIN Bank_Account_Moviment m ON m.bamo_pkey = l.bach_bamo_fkey"
      " JOIN Bank_Account a ON a.bacc_pkey = m.bamo_bacc_fkey"
      " JOIN Checks ch ON ch.chec_pkey = l.bach_chec_fkey"
      " LEFT JOIN Account_ToReceive_Moviment r ON r.remo_bamo_fkey = l.bach_bamo_fkey"
      " LEFT JOIN Account_ToReceive t ON t.tore_pkey = r.remo_tore_fkey"
      " LEFT JOIN Account_ToPay_Moviment p ON p.pamo_bamo_fkey = l.bach_bamo_fkey"
      " LEFT JOIN Account_ToPay tp ON tp.topa_pkey = p.pamo_topa_fkey"
      " WHERE l.bach_chec_fkey = $1 AND NOT coalesce(l.bach_chec_estorno, false)"
      " GROUP BY coalesce(p.pamo_topa_fkey::text, ''), coalesce(r.remo_tore_fkey::text, '')"
      " ORDER BY MAX(m.bamo_data_bank) DESC NULLS LAST, MAX(m.bamo_data_regi) DESC NULLS LAST",
      {chec_pkey});
  if (groups.EOF_()) {
    tx.rollback();
    return ReturnOutcome::NoMovement;
  }
  Cls_FinanceMoviment fm(c);
  for (; !groups.EOF_(); groups.MoveNext()) {
    const std::vector<Cls_Finance_Check_Collection> list{
        {core::trimmed(groups, "chec_pkey"), true}};
    const std::string tore = core::trimmed(groups, "tore_pkey");
    const std::string topa = core::trimmed(groups, "topa_pkey");
    const vb::DateTime now = Marn_Generic::GetServerDate();
    // Money that moved without settling a title is a transfer, and the transfer key is what finds
    // its legs. Without a key the other side cannot be found, so the return is refused.
    if (tore.empty() && topa.empty()) {
      const std::string transfer = core::trimmed(groups, "bamo_chave_transf");
      if (transfer.empty()) {
        tx.rollback();
        return ReturnOutcome::OldTransfer;
      }
      // Reads the legs by transfer key and not by cheque, so both sides of the transfer are
      // undone. The highest value comes first, which puts the credited leg ahead of the debited
      // one.
      db::Recordset legs = c.open(
          "SELECT bamo_pkey, bamo_bacc_fkey, bamo_valu, bamo_docu_numb, bamo_hist FROM"
          " Bank_Account_Moviment WHERE bamo_chave_transf::text = $1 ORDER BY bamo_valu DESC,"
          " bamo_pkey",
          {transfer});
      // Read once, outside the loop, so that the reversal legs share one new key and form a
      // transfer of their own.
      db::Recordset key = c.open("SELECT NEWID()::text");
      const std::string new_transfer = core::trimmed(key, 0);
      for (; !legs.EOF_(); legs.MoveNext()) {
        const vb::Currency v = engine::money(legs.Fields("bamo_valu").Value());
        BankMovement b;
        b.bConciliado = true;
        b.sDataBase = now;
        // The stored value is signed, while the engine gets an amount without sign plus a
        // direction. A leg of 500.00 is undone with 2 and 500.00, a leg of -500.00 with 1 and
        // 500.00; zero goes with 2.
        b.Natureza = v >= vb::Currency() ? 2 : 1;
        b.cValor = engine::cut(v >= vb::Currency() ? v : -v, 2);
        // Just the leg that gets the money back can be sent to the alternative account. The leg
        // with Natureza 2 keeps its own account, because the money has to leave the account it had
        // entered.
        b.sBacc_Fkey = b.Natureza == 1 && !alternative_account.empty()
                           ? alternative_account
                           : core::trimmed(legs, "bamo_bacc_fkey");
        b.sDocumento = core::trimmed(legs, "bamo_docu_numb");
        b.sHistorico = "**ESTORNO TRANSF: " + core::trimmed(legs, "bamo_hist");
        b.cheques = list;
        b.sChave_Transferencia = new_transfer;
        b.sBamo_Original_Estornado_Pkey = core::trimmed(legs, "bamo_pkey");
        std::string moved;
        if (!fm.Add_Bank_Moviment(b, moved)) {
          tx.rollback();
          return ReturnOutcome::TransferFailed;
        }
      }
      continue;
    }
    // With both a payable and a receivable on one movement there is no single direction for the
    // reversal and no single kind of title to open, so nothing is guessed.
    if (!tore.empty() && !topa.empty()) {
      tx.rollback();
      return ReturnOutcome::MixedGroup;
    }
    // One number drives the rest of the loop: 1 means a payable was settled and money comes back
    // to the bank, 2 means a receivable was settled and money goes out. It also picks the site,
    // the cash flow, the title class and the table updated at the end.
    const int nature = tore.empty() ? 1 : 2;
    const std::string number = core::trimmed(groups, "chec_docu_numb");
    // Mid counts from 1, so the first two characters of the bank key are dropped: "00123" gives
    // "123".
    const std::string bank_code = vb::Trim(vb::Mid(core::trimmed(groups, "chec_bank_fkey"), 3));
    const vb::Currency total_bank =
        engine::cut(engine::money(groups.Fields("total_banco").Value()), 2);
    const vb::Currency total_cheque =
        engine::cut(engine::money(groups.Fields("total_cheque").Value()), 2);
    const vb::Currency bank_abs = total_bank < vb::Currency() ? -total_bank : total_bank;
    // The smaller of the two amounts is reversed. A cheque of 500.00 in a group summing to -300.00
    // gives 300.00; in a group of 800.00 it gives 500.00. The sign is removed first, as a payment
    // would otherwise always be the smaller.
    const vb::Currency value = total_cheque > bank_abs ? bank_abs : total_cheque;
    BankMovement b;
    b.bConciliado = true;
    b.sDataBase = now;
    b.sBacc_Fkey =
        alternative_account.empty() ? core::trimmed(groups, "bacc_pkey") : alternative_account;
    b.sDocumento = "CHEQUE N° " + number;
    b.cValor = value;
    b.Natureza = nature;
    b.sHistorico = "CHEQUE DEVOLVIDO: Bco " + bank_code + " | AG " +
                   core::trimmed(groups, "chec_agenc") + " | " +
                   core::trimmed(groups, "chec_sacado");
    b.cheques = list;
    std::string movement;
    if (!fm.Add_Bank_Moviment(b, movement)) {
      tx.rollback();
      return ReturnOutcome::MovementFailed;
    }
    const std::string description = "CD " + bank_code + "-" + number;
    const std::string today = vb::Format(db::Value(now.date_part()), "dd/mm/yyyy");
    // Add hands back the new title's key here, and the UPDATE below needs it to find the title's
    // movements.
    std::string title;
    bool added = false;
    const ReturnTitle t{core::trimmed(groups, nature == 1 ? "topa_site" : "tore_site"),
                        description,
                        today,
                        issue_code,
                        nature == 1 ? cafl_topa : cafl_tore,
                        position,
                        value};
    if (nature == 1) {
      Cls_FinanceMoviment_TOPA p(c);
      fill_return_title(p, t);
      p.Dist_Fkey = core::trimmed(groups, "topa_dist_fkey");
      added = p.Add(true, title);
    } else {
      Cls_FinanceMoviment_TORE r(c);
      fill_return_title(r, t);
      r.Cust_Fkey = core::trimmed(groups, "tore_cust_fkey");
      r.CentroCusto_Fkey = "01001001";
      added = r.Add(true, title);
    }
    if (!added) {
      tx.rollback();
      return ReturnOutcome::TitleFailed;
    }
    // Ties the movements of the new title to the reversal just posted, so joins through the bank
    // movement, such as the one in trace_rows, lead to the title. It needs both keys and so has to
    // follow both additions.
    c.execute(
        nature == 1
            ? "UPDATE Account_ToPay_Moviment SET pamo_bamo_fkey = $1 WHERE pamo_topa_fkey = $2"
            : "UPDATE Account_ToReceive_Moviment SET remo_bamo_fkey = $1 WHERE"
              " remo_tore_fkey = $2",
        {movement, title});
  }
  c.execute("UPDATE Checks SET chec_stat = 'DV' WHERE chec_pkey = $1", {chec_pkey});
  tx.commit();
  return ReturnOutcome::Returned;
}

// For a cheque without movements there is nothing in the bank to undo, so the parties come from
// the caller and not from earlier titles. The early returns leave before tx.commit().
ReturnOutcome return_into_titles(const std::string& chec_pkey, const std::string& customer,
                                 const std::string& supplier) {
  db::Connection& c = conn();
  db::Recordset issue = c.open(
      "SELECT mofi_pkey FROM Moviment_Finance_Type WHERE mofi_emissao = 1 ORDER BY mofi_pkey"
      " LIMIT 1");
  const std::string issue_code = issue.EOF_() ? std::string() : core::trimmed(issue, 0);
  const std::string cafl_tore = setting("FINA_DEVO_CHEQUE_CAFL_TORE");
  const std::string cafl_topa = setting("FINA_DEVO_CHEQUE_CAFL_TOPA");
  const std::string position = setting("FINA_DEVO_CHEQUE_POSI");
  Marn_Generic::TransactionScope tx(c, "frmCheque_Devo_Topa_Tore.cmdSalvar_Click()");
  // The status is read by the same statement that takes the lock. After waiting for another
  // workstation it therefore shows what that one committed, and the "DV" test below can rely on
  // it.
  db::Recordset cheque = c.open(
      "SELECT chec_bank_fkey, chec_docu_numb, chec_valo, coalesce(chec_stat, '') AS chec_stat"
      " FROM Checks WHERE chec_pkey = $1 FOR UPDATE",
      {chec_pkey});
  if (cheque.EOF_()) return ReturnOutcome::NoMovement;
  if (vb::UCase(core::trimmed(cheque, "chec_stat")) == "DV") return ReturnOutcome::AlreadyReversed;
  const std::string document = "CD " +
                               vb::Trim(vb::Mid(core::trimmed(cheque, "chec_bank_fkey"), 3)) + "-" +
                               core::trimmed(cheque, "chec_docu_numb");
  const vb::Currency value = engine::money(cheque.Fields("chec_valo").Value());
  const vb::DateTime now = Marn_Generic::GetServerDate();
  const std::string today = vb::Format(db::Value(now.date_part()), "dd/mm/yyyy");
  std::string title;
  // The site is the session's branch, as there is no earlier title to copy it from. The cash flow
  // is left empty because it differs by kind; each branch below works on its own copy and fills it
  // in.
  const ReturnTitle common{Session().BranchCode, document, today, issue_code, "", position, value};
  // The two parties are handled independently: when both are given, two titles are opened, each
  // for the full value of the cheque.
  if (!customer.empty()) {
    Cls_FinanceMoviment_TORE r(c);
    ReturnTitle t = common;
    t.cash_flow = cafl_tore;
    fill_return_title(r, t);
    r.Cust_Fkey = customer;
    r.CentroCusto_Fkey = "01001001";
    if (!r.Add(false, title)) return ReturnOutcome::TitleFailed;
  }
  if (!supplier.empty()) {
    Cls_FinanceMoviment_TOPA p(c);
    ReturnTitle t = common;
    t.cash_flow = cafl_topa;
    fill_return_title(p, t);
    p.Dist_Fkey = supplier;
    if (!p.Add(false, title)) return ReturnOutcome::TitleFailed;
  }
  c.execute("UPDATE Checks SET chec_stat = 'DV' WHERE chec_pkey = $1", {chec_pkey});
  tx.commit();
  return ReturnOutcome::Returned;
}

}  // namespace finance::cheques
