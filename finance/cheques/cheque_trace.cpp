/*
 * Shows where a cheque has been and undoes one of its steps, either a transfer between accounts or
 * the settlement of titles. trace_rows supplies the list. The check functions look without locking
 * or writing, and answer Reversed when the step may go ahead, together with the earliest day. The
 * reverse functions open a transaction, lock the cheque, look again and post the opposite
 * movements, committing at the very end. Payables and receivables share the same SQL, with table
 * and column names taken from KindNames.
 */
#include "finance/cheques/cheque_trace.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace finance::cheques {

namespace {

// check_transfer fetches its connection here and not from its caller, so when reverse_transfer
// calls it under locks, both must get the same session connection.
db::Connection& conn() { return Session().Connection(); }

// Keeps a null date apart from a real one, so that the caller decides what stands in for it.
std::optional<vb::DateTime> date_of(db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.to_date();
}

// A batch as the list shows it: empty when none or 0.
std::string batch_text(const std::string& raw) {
  const std::string t = vb::Trim(raw);
  // Val reads the leading number, so "0", "000" and text without a number all give empty, while
  // "0012" is kept as written. trace_rows relies on the empty result to try the other batch
  // column.
  return t.empty() || vb::Val(t) == 0 ? std::string() : t;
}

// The earliest day of a reversal: the reference day of the first movement reversed.
vb::DateTime earliest_day(db::Recordset& rs) {
  const std::optional<vb::DateTime> d = date_of(rs, "bamo_data_refe");
  // Looks at the current row alone, so callers test EOF_() first and the order of their query
  // decides whose day is used. A null day becomes 1 January 1900.
  return d ? d->date_part() : vb::DateTime::from_parts(1900, 1, 1);
}

// The names of one kind's movement table and columns (never user input).
struct KindNames {
  const char* table;
  const char* key;
  const char* title;
  const char* value;
  // The bank movement behind the title movement; the links to cheques hang on that one, not on the
  // title movement.
  const char* bank;
  const char* batch;
  // Filled on a reversal with the key of the movement it undoes, and blank on an ordinary
  // movement. Both questions, "is it a reversal" and "was it reversed", are answered from this
  // column.
  const char* reversed;
};
// Kind 1 is payable; whatever else is passed gets the receivable names.
KindNames names_of(int kind) {
  if (kind == 1)
    return {"Account_ToPay_Moviment",
            "pamo_pkey",
            "pamo_topa_fkey",
            "pamo_valu",
            "pamo_bamo_fkey",
            "pamo_lote",
            "pamo_mov_estornado_pamo_fkey"};
  return {"Account_ToReceive_Moviment",
          "remo_pkey",
          "remo_tore_fkey",
          "remo_valu",
          "remo_bamo_fkey",
          "remo_lote",
          "remo_mov_estornado_remo_fkey"};
}

// True when the title movement was reversed by a movement that carried this cheque.
bool reversed_with_cheque(db::Connection& c, const KindNames& n, const std::string& movement,
                          const std::string& cheque) {
  // Searches from the side of the reversal: a movement that names this one and whose bank movement
  // carried this cheque. A reversal made with another cheque does not count, so a title movement
  // paid with two cheques can be reversed once for each.
  return !c.open(std::string("SELECT 1 FROM ") + n.table +
                     " x JOIN Bank_Account_Moviment_Checks l ON l.bach_bamo_fkey = x." + n.bank +
                     " WHERE x." + n.reversed + " = $1 AND l.bach_chec_fkey = $2 LIMIT 1",
                 {movement, cheque})
              .EOF_();
}

bool is_reversal_movement(db::Connection& c, const KindNames& n, const std::string& movement) {
  db::Recordset rs = c.open(std::string("SELECT coalesce(btrim(") + n.reversed +
                                "::text), '') FROM " + n.table + " WHERE " + n.key + " = $1",
                            {movement});
  // A key that is not found gives false, the same as an ordinary movement; settlement_rows is what
  // finds out that it is missing.
  return !rs.EOF_() && !core::trimmed(rs, 0).empty();
}

// The title movements a settlement's reversal takes: those of the bank movement, or of the
// batch, that the cheque paid, that are no reversal and were not reversed with it yet; in key
// order, locked when asked.
db::Recordset settlement_rows(db::Connection& c, const std::string& cheque, const Settlement& s,
                              bool lock) {
  // The names are joined into the text because identifiers cannot be parameters, while the values
  // stay parameters: $1 is the cheque, $2 the bank movement or the batch.
  const KindNames n = names_of(s.kind);
  std::string sql = std::string("SELECT t.") + n.key + " AS movimento, t." + n.title +
                    " AS titulo_pkey, t." + n.value +
                    " AS valor, m.bamo_bacc_fkey, m.bamo_docu_numb, m.bamo_hist,"
                    " m.bamo_data_refe FROM " +
                    n.table + " t JOIN Bank_Account_Moviment m ON m.bamo_pkey = t." + n.bank +
                    " WHERE ";
  sql += s.batch.empty() ? std::string("m.bamo_pkey = $2")
                         : std::string("btrim(t.") + n.batch + "::text) = $2";
  // EXISTS asks that the cheque paid through this bank movement, and does so without repeating a
  // row as a join could. The blank test leaves out reversals, and NOT EXISTS leaves out movements
  // already reversed with this cheque, so repeating a batch reversal takes just what is left.
  sql += std::string(
             " AND EXISTS (SELECT 1 FROM Bank_Account_Moviment_Checks l WHERE l.bach_bamo_fkey ="
             " m.bamo_pkey AND l.bach_chec_fkey = $1 AND NOT coalesce(l.bach_chec_estorno,"
             " false)) AND coalesce(btrim(t.") +
         n.reversed + "::text), '') = '' AND NOT EXISTS (SELECT 1 FROM " + n.table +
         " x JOIN Bank_Account_Moviment_Checks l2 ON l2.bach_bamo_fkey = x." + n.bank +
         " WHERE x." + n.reversed + " = t." + n.key + " AND l2.bach_chec_fkey = $1) ORDER BY t." +
         n.key;
  // OF t limits the lock to the title movements; the joined bank movements are read but not
  // locked.
  if (lock) sql += " FOR UPDATE OF t";
  // This choice must follow the same test as the WHERE above, or a batch number would be compared
  // with a bank movement key.
  return c.open(sql, {cheque, s.batch.empty() ? s.bamo_pkey : s.batch});
}

// Locks the cheque's row, which orders every reversal of the cheque; false when it is gone.
bool lock_cheque(db::Connection& c, const std::string& cheque) {
  // The lock lasts until the transaction ends, so it must be taken inside one.
  return !c.open("SELECT 1 FROM Checks WHERE chec_pkey = $1 FOR UPDATE", {cheque}).EOF_();
}

}  // namespace

const char* reversal_message(ReversalOutcome outcome) {
  switch (outcome) {
    case ReversalOutcome::OldTransfer:
      return "A operação de transferência foi realizada em uma versão anterior que não permite o "
             "uso da função de estorno.\n\nPara contornar esta incompatibilidade, efetue o "
             "estorno manualmente realizando uma transferência inversa e selecionado este cheque "
             "durante a operação.";
    case ReversalOutcome::AlreadyReversed:
      return "O movimento selecionado já sofreu estorno, não podendo ser estornado novamente.";
    case ReversalOutcome::IsReversal:
      return "O movimento selecionado é um movimento de estorno, não podendo haver estorno sobre "
             "estorno. Para desfazer uma operação de estorno opte por realizar novamente a "
             "operação principal ou original.";
    case ReversalOutcome::NotFound:
      return "Não foi possível localizar o movimento bancário de origem. Contate o suporte "
             "técnico.";
    case ReversalOutcome::NoCode:
      return "Não foi encontrado nenhum movimento configurado corretamente para geração do "
             "estorno. O movimento deve conter as configurações abaixo:\n\nVALOR DE EMISSÃO: "
             "Neutro\nVALOR LÍQUIDO: Soma\nACRÉSCIMO: Neutro\nABATIMENTO: Neutro\nGERAR "
             "MOVIMENTAÇÃO BANCÁRIA: Sim\nMOVIMENTO DE ESTORNO DE QUITAÇÃO: Sim\n\nSolicite ao "
             "Administrador do Sistema que configure um movimento financeiro contendo essas "
             "configurações.";
    // Reversed, BankFailed and TitleFailed have no text here and give an empty string.
    default:
      return "";
  }
}

// The LEFT JOINs give one row for each title movement behind a bank movement, so a bank movement
// that settled three titles appears three times with the same bamo_pkey. The oldest comes first,
// and movements without a statement date come before the dated ones.
std::vector<TraceRow> trace_rows(const std::string& chec_pkey) {
  std::vector<TraceRow> out;
  for (db::Recordset rs = conn().open(
           "SELECT m.bamo_data_bank, m.bamo_valu, a.bacc_bank_code, a.bacc_code,"
           " r.remo_lote::text AS remo_lote, p.pamo_lote::text AS pamo_lote, m.bamo_docu_numb,"
           " m.bamo_hist, m.bamo_pkey, p.pamo_pkey, r.remo_pkey,"
           " coalesce(l.bach_chec_estorno, false) AS bach_chec_estorno,"
           " coalesce(r.remo_tore_fkey::text, '') AS remo_tore_fkey,"
           " coalesce(p.pamo_topa_fkey::text, '') AS pamo_topa_fkey"
           " FROM Bank_Account_Moviment_Checks l"
           " JOIN Bank_Account_Moviment m ON m.bamo_pkey = l.bach_bamo_fkey"
           " JOIN Bank_Account a ON a.bacc_pkey = m.bamo_bacc_fkey"
           " JOIN Checks ch ON ch.chec_pkey = l.bach_chec_fkey"
           " LEFT JOIN Account_ToReceive_Moviment r ON r.remo_bamo_fkey = l.bach_bamo_fkey"
           " LEFT JOIN Account_ToPay_Moviment p ON p.pamo_bamo_fkey = l.bach_bamo_fkey"
           " WHERE l.bach_chec_fkey = $1 ORDER BY m.bamo_data_bank ASC NULLS FIRST,"
           " m.bamo_data_regi ASC NULLS FIRST, m.bamo_pkey, r.remo_pkey, p.pamo_pkey",
           {chec_pkey});
       !rs.EOF_(); rs.MoveNext()) {
    TraceRow r;
    r.statement_date = date_of(rs, "bamo_data_bank");
    r.value = engine::money(rs.Fields("bamo_valu").Value());
    // A value of zero falls on the debit side.
    r.movement = r.value > vb::Currency() ? "(+) Creditado" : "(-) Debitado";
    r.bank_code = core::trimmed(rs, "bacc_bank_code");
    r.account_code = core::trimmed(rs, "bacc_code");
    r.batch = batch_text(core::trimmed(rs, "remo_lote"));
    // The receivable batch wins; the payable one is tried when the first is blank or 0.
    if (r.batch.empty()) r.batch = batch_text(core::trimmed(rs, "pamo_lote"));
    r.remo_pkey = core::trimmed(rs, "remo_pkey");
    r.pamo_pkey = core::trimmed(rs, "pamo_pkey");
    // Tested in this order, so a movement with both links is shown as a receivable, and one with
    // neither is taken for a transfer.
    r.kind = !r.remo_pkey.empty()   ? "A RECEBER"
             : !r.pamo_pkey.empty() ? "A PAGAR"
                                    : "TRANSFERÊNCIA";
    r.document = core::trimmed(rs, "bamo_docu_numb");
    r.history = core::trimmed(rs, "bamo_hist");
    r.bamo_pkey = core::trimmed(rs, "bamo_pkey");
    r.reversal = rs.Fields("bach_chec_estorno").Value().to_bool();
    r.tore_pkey = core::trimmed(rs, "remo_tore_fkey");
    r.topa_pkey = core::trimmed(rs, "pamo_topa_fkey");
    out.push_back(std::move(r));
  }
  return out;
}

// Writes `earliest` just when it answers Reversed; on the other outcomes the caller's value is
// left as it was.
ReversalOutcome check_transfer(const std::string& bamo_pkey, vb::DateTime& earliest) {
  db::Connection& c = conn();
  db::Recordset own = c.open(
      "SELECT coalesce(btrim(bamo_chave_transf::text), '') AS chave,"
      " coalesce(btrim(bamo_mov_estornado_bamo_fkey::text), '') AS estornado"
      " FROM Bank_Account_Moviment WHERE bamo_pkey = $1",
      {bamo_pkey});
  if (own.EOF_()) return ReversalOutcome::NotFound;
  const std::string transfer = core::trimmed(own, "chave");
  if (transfer.empty()) return ReversalOutcome::OldTransfer;
  // Asks about this one leg. Reversals of the other legs are looked for in reverse_transfer, once
  // the legs are locked.
  if (!c.open("SELECT 1 FROM Bank_Account_Moviment WHERE bamo_mov_estornado_bamo_fkey = $1"
              " LIMIT 1",
              {bamo_pkey})
           .EOF_())
    return ReversalOutcome::AlreadyReversed;
  if (!core::trimmed(own, "estornado").empty()) return ReversalOutcome::IsReversal;
  // The leg of highest value, normally the credited one, gives the earliest day.
  db::Recordset first = c.open(
      "SELECT bamo_data_refe FROM Bank_Account_Moviment WHERE bamo_chave_transf = $1"
      " ORDER BY bamo_valu DESC, bamo_pkey LIMIT 1",
      {transfer});
  if (first.EOF_()) return ReversalOutcome::NotFound;
  earliest = earliest_day(first);
  return ReversalOutcome::Reversed;
}

// Undoes the whole transfer and not just the leg chosen, since reversing one side would leave the
// accounts out of balance. Each early return leaves before tx.commit().
ReversalOutcome reverse_transfer(const std::string& chec_pkey, const std::string& bamo_pkey,
                                 const vb::DateTime& when) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx(c, "frmCad_Cheques.Estorna_Transferencia()");
  if (!lock_cheque(c, chec_pkey)) return ReversalOutcome::NotFound;
  vb::DateTime earliest;
  // Checked again with the cheque locked; then every leg is locked, and a reversal of any of
  // them (from another cheque of the transfer too) refuses the whole.
  if (const ReversalOutcome o = check_transfer(bamo_pkey, earliest); o != ReversalOutcome::Reversed)
    return o;
  // check_transfer does not hand the key back, so it is read again; the check has just shown that
  // the row exists and has one.
  db::Recordset key =
      c.open("SELECT bamo_chave_transf::text FROM Bank_Account_Moviment WHERE bamo_pkey = $1",
             {bamo_pkey});
  const std::string transfer = core::trimmed(key, 0);
  c.execute(
      "SELECT 1 FROM Bank_Account_Moviment WHERE bamo_chave_transf = $1 ORDER BY bamo_pkey"
      " FOR UPDATE",
      {transfer});
  // Has to come after the legs are locked: asked earlier, a reversal committed during the wait
  // would be missed.
  if (!c.open("SELECT 1 FROM Bank_Account_Moviment r JOIN Bank_Account_Moviment g ON"
              " g.bamo_pkey = r.bamo_mov_estornado_bamo_fkey WHERE g.bamo_chave_transf = $1"
              " LIMIT 1",
              {transfer})
           .EOF_())
    return ReversalOutcome::AlreadyReversed;
  db::Recordset legs = c.open(
      "SELECT bamo_pkey, bamo_bacc_fkey, bamo_valu, bamo_docu_numb, bamo_hist FROM"
      " Bank_Account_Moviment WHERE bamo_chave_transf = $1 ORDER BY bamo_valu DESC, bamo_pkey",
      {transfer});
  if (legs.EOF_()) return ReversalOutcome::NotFound;
  db::Recordset id = c.open("SELECT NEWID()::text AS Id");
  const std::string new_transfer = core::trimmed(id, 0);
  Cls_FinanceMoviment fm(c);
  for (; !legs.EOF_(); legs.MoveNext()) {
    // Cut to two decimals before the sign is tested, so a leg that comes to zero takes the same
    // direction as a positive one.
    const vb::Currency v = engine::cut(engine::money(legs.Fields("bamo_valu").Value()), 2);
    BankMovement b;
    b.bConciliado = true;
    b.sDataBase = when;
    b.sBacc_Fkey = core::trimmed(legs, "bamo_bacc_fkey");
    b.sDocumento = core::trimmed(legs, "bamo_docu_numb");
    // The stored sign turns into the opposite direction: a leg of 250.00 is posted as 2 with
    // 250.00, and its partner of -250.00 as 1 with 250.00. Each goes to the leg's own account.
    b.Natureza = v >= vb::Currency() ? 2 : 1;
    b.cValor = v >= vb::Currency() ? v : -v;
    b.sHistorico = "**ESTORNO TRANSF: " + core::trimmed(legs, "bamo_hist");
    b.cheques = {{chec_pkey, true}};
    b.sChave_Transferencia = new_transfer;
    b.sBamo_Original_Estornado_Pkey = core::trimmed(legs, "bamo_pkey");
    std::string moved;
    if (!fm.Add_Bank_Moviment(b, moved)) return ReversalOutcome::BankFailed;
  }
  tx.commit();
  return ReversalOutcome::Reversed;
}

// The filter mirrors what the NoCode message asks for: the net value adds (1), while issue value,
// surcharge and discount stay neutral (0), with bank movement, settlement and reversal switched
// on. A change to one must be made in the other.
std::vector<ReversalCode> reversal_codes() {
  std::vector<ReversalCode> out;
  for (db::Recordset rs = conn().open(
           "SELECT mofi_pkey, mofi_code, mofi_desc FROM Moviment_Finance_Type WHERE"
           " mofi_estorno = 1 AND coalesce(mofi_gera_banco, false) AND coalesce(mofi_quit, false)"
           " AND mofi_valo_liquid = 1 AND mofi_valo_acresc = 0 AND mofi_valo_descon = 0 AND"
           " mofi_valo_nomina = 0 ORDER BY mofi_code, mofi_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "mofi_pkey"),
                   core::trimmed(rs, "mofi_code") + " - " + core::trimmed(rs, "mofi_desc")});
  return out;
}

// The specific refusals come first. settlement_rows leaves out reversals and reversed movements,
// so asking it first would answer NotFound where AlreadyReversed or IsReversal is the real reason.
ReversalOutcome check_settlement(const std::string& chec_pkey, const Settlement& s,
                                 vb::DateTime& earliest) {
  db::Connection& c = conn();
  const KindNames n = names_of(s.kind);
  if (reversed_with_cheque(c, n, s.movement_pkey, chec_pkey))
    return ReversalOutcome::AlreadyReversed;
  if (is_reversal_movement(c, n, s.movement_pkey)) return ReversalOutcome::IsReversal;
  if (reversal_codes().empty()) return ReversalOutcome::NoCode;
  db::Recordset rows = settlement_rows(c, chec_pkey, s, false);
  if (rows.EOF_()) return ReversalOutcome::NotFound;
  earliest = earliest_day(rows);
  return ReversalOutcome::Reversed;
}

// Works in two passes: the loop over the rows only prepares bank and title movements, then the
// bank ones are posted together and the title ones after them. mofi_pkey is used as given; the
// codes that fit are those listed by reversal_codes.
ReversalOutcome reverse_settlement(const std::string& chec_pkey, const Settlement& s,
                                   const std::string& mofi_pkey, const vb::DateTime& when) {
  db::Connection& c = conn();
  const KindNames n = names_of(s.kind);
  Marn_Generic::TransactionScope tx(c, "frmCad_Cheques.Estorna_Pagamento()");
  if (!lock_cheque(c, chec_pkey)) return ReversalOutcome::NotFound;
  // Read with the locks on and kept for the loop below, so the rows added up are the rows locked.
  db::Recordset rows = settlement_rows(c, chec_pkey, s, true);
  // Checked again under the locks: a reversal just written at another workstation shows now.
  if (reversed_with_cheque(c, n, s.movement_pkey, chec_pkey))
    return ReversalOutcome::AlreadyReversed;
  if (rows.EOF_()) return ReversalOutcome::NotFound;
  db::Recordset cheque = c.open("SELECT chec_valo FROM Checks WHERE chec_pkey = $1", {chec_pkey});
  if (cheque.EOF_()) return ReversalOutcome::NotFound;
  // The cheque's part: never more than its value over all the movements reversed.
  vb::Currency left = engine::cut(engine::money(cheque.Fields(0).Value()), 2);
  Cls_FinanceMoviment fm(c);
  // A settlement made as a batch is reversed under a new batch number; a single one gets 0, which
  // batch_text shows as no batch.
  const long batch = s.batch.empty() ? 0 : fm.GetNext_Lote();
  // Each movement's reversal: the cheque's part of it, a bank movement back and a title
  // movement on its title. The bank movements are posted together (one account lock, one read
  // of its balances, one insert), then each title movement names its own.
  std::vector<BankMovement> bank;
  // Runs in step with `bank`: entry i of one belongs to entry i of the other, so both must be
  // filled in the same pass of the loop.
  std::vector<TitleMovement> titles;
  // Spends the cheque's value in key order. A cheque of 1000.00 over movements of 600.00, 300.00
  // and 400.00 reverses 600.00, 300.00 and 100.00; then nothing is left and the loop stops.
  for (; !rows.EOF_() && left > vb::Currency(); rows.MoveNext()) {
    const vb::Currency value = engine::cut(engine::money(rows.Fields("valor").Value()), 2);
    // A movement of zero or less takes nothing from the cheque and gets no reversal; subtracting a
    // negative one would raise what is left.
    if (value <= vb::Currency()) continue;
    const vb::Currency amount = value < left ? value : left;
    left -= amount;
    BankMovement& b = bank.emplace_back();
    b.bConciliado = true;
    b.sDataBase = when;
    b.sBacc_Fkey = core::trimmed(rows, "bamo_bacc_fkey");
    b.sDocumento = core::trimmed(rows, "bamo_docu_numb");
    b.sHistorico = "**ESTORNO BAIXA: " + core::trimmed(rows, "bamo_hist");
    b.cValor = amount;
    // Undoing a payment brings money back (1), and undoing a receipt takes it out (2).
    b.Natureza = s.kind == 1 ? 1 : 2;
    b.cheques = {{chec_pkey, true}};
    b.sBamo_Original_Estornado_Pkey = s.bamo_pkey;
    TitleMovement& m = titles.emplace_back();
    m.MovimentType = s.kind;
    m.FinanceCode = mofi_pkey;
    m.AccountPkey = core::trimmed(rows, "titulo_pkey");
    m.Value = amount;
    m.Memo = "SISTEMA: ESTORNO DE BAIXA COM CHEQUE";
    m.DateOperation = when;
    m.lLote = batch;
    m.sPamo_Remo_Estornado_Pkey = core::trimmed(rows, "movimento");
  }
  std::vector<std::string> moved;
  if (!bank.empty() && !fm.Add_Bank_Moviments(bank, moved)) return ReversalOutcome::BankFailed;
  // Title movements need the key of their bank movement and so come second. The pairing by index
  // counts on `moved` holding one key for each bank movement, in the order they were passed.
  for (std::size_t i = 0; i < titles.size(); ++i) {
    titles[i].BankMovimentPkey = moved[i];
    if (!fm.Add_Account_Moviment(titles[i], false)) return ReversalOutcome::TitleFailed;
  }
  tx.commit();
  return ReversalOutcome::Reversed;
}

}  // namespace finance::cheques
