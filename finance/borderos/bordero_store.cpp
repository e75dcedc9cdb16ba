/*
 * Keeps payment borderôs and their titles in the database, through SQL on the session's
 * connection. A borderô is first written with titles that have no authorised amount; new_titles
 * lists them with their net values, and save_amounts authorises or drops them. From then on
 * borderos can find it, since it asks for at least one amount above 0. The writing functions work
 * inside a TransactionScope and commit at the very end, so a refusal returns with nothing
 * committed. Deleting a borderô or removing a title first locks the borderô's row, so that a
 * validation cannot slip in between check and deletion.
 */
#include "finance/borderos/bordero_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::borderos {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Locks the borderô's row; whether it is there and validated.
std::optional<bool> lock_validated(long id) {
  // FOR UPDATE holds the row until the transaction ends, so this must be called inside the
  // caller's TransactionScope; outside one the answer could be out of date at once. A NULL or
  // blank validator counts as not validated.
  db::Recordset rs = conn().open(
      "SELECT COALESCE(btrim(bord_validacao_cuse_fkey::text), '') <> '' FROM QIX_Bordero WHERE"
      " bord_id = $1 FOR UPDATE",
      {db::Value(static_cast<std::int64_t>(id))});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().to_bool();
}

}  // namespace

NewBordero create_bordero(const std::vector<std::string>& payables) {
  // The scope covers the numbering as well as the inserts, so numbers are taken and used in the
  // same transaction.
  Marn_Generic::TransactionScope tx("Cls_Bordero.Gerar_Bordero()");
  NewBordero b;
  const std::int64_t number = core::next_number(
      conn(),
      {.table = "QIX_Bordero", .column = "bord_docu_numb", .kind = core::NumberColumn::DigitText});
  // The document number is stored as text filled with zeros, 42 becoming 0000000042. It is
  // separate from bord_id, the key that the titles refer to.
  b.number = Voq_Proc::ZeroFill(std::to_string(number), 10);
  b.id =
      static_cast<long>(core::next_number(conn(), {.table = "QIX_Bordero", .column = "bord_id"}));
  // Without a validator or a validation date the borderô starts out as waiting.
  conn().execute(
      "INSERT INTO QIX_Bordero (bord_id, bord_docu_numb, bord_regi_date, bord_data_validacao,"
      " bord_validacao_cuse_fkey, bord_memo) VALUES ($1, $2, GETDATE(), NULL, NULL, NULL)",
      {db::Value(static_cast<std::int64_t>(b.id)), db::Value(b.number)});
  // An empty list still leaves a borderô, one without titles. Titles start unapproved and with a
  // NULL amount, which keeps the borderô out of borderos() until amounts are saved.
  for (const std::string& key : payables) {
    const std::int64_t item =
        core::next_number(conn(), {.table = "QIX_Bordero_Titulos", .column = "brti_id"});
    conn().execute(
        "INSERT INTO QIX_Bordero_Titulos (brti_id, brti_bord_fkey, brti_topa_fkey, brti_aprovado,"
        " brti_memo, brti_valor_autorizado) VALUES ($1, $2, $3, false, NULL, NULL)",
        {db::Value(item), db::Value(static_cast<std::int64_t>(b.id)), db::Value(key)});
  }
  tx.commit();
  return b;
}

DeleteOutcome delete_bordero(long id) {
  Marn_Generic::TransactionScope tx("finance::borderos::delete_bordero");
  // The lock comes before the decision: a validation that got there first is seen here, and a
  // later one has to wait until this transaction ends.
  const std::optional<bool> validated = lock_validated(id);
  if (!validated) return DeleteOutcome::Missing;
  if (*validated) return DeleteOutcome::Validated;
  const db::Value key(static_cast<std::int64_t>(id));
  // Titles go before their borderô, so that no title is ever left pointing to a missing row.
  conn().execute("DELETE FROM QIX_Bordero_Titulos WHERE brti_bord_fkey = $1", {key});
  conn().execute("DELETE FROM QIX_Bordero WHERE bord_id = $1", {key});
  tx.commit();
  return DeleteOutcome::Deleted;
}

std::vector<NewTitle> new_titles(long id) {
  std::vector<NewTitle> out;
  // The joins are inner: a title is listed only when both its payable and that payable's
  // distributor are found.
  for (db::Recordset rs = conn().open(
           "SELECT b.brti_id, t.topa_docu_numb, t.topa_due__date, d.dist_alia, t.topa_valu_liqu"
           " FROM QIX_Bordero_Titulos b JOIN Account_ToPay t ON t.topa_pkey = b.brti_topa_fkey"
           " JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE b.brti_bord_fkey = $1"
           " ORDER BY b.brti_id",
           {db::Value(static_cast<std::int64_t>(id))});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({static_cast<long>(rs.Fields("brti_id").Value().to_long()),
                   core::trimmed(rs, "topa_docu_numb"), core::date_of(rs, "topa_due__date"),
                   core::trimmed(rs, "dist_alia"), core::money_of(rs, "topa_valu_liqu")});
  return out;
}

AmountsOutcome save_amounts(const std::vector<Amount>& amounts) {
  Marn_Generic::TransactionScope tx("frmBordero_Novo.cmdOk_Click()");
  for (const Amount& a : amounts) {
    const db::Value key(static_cast<std::int64_t>(a.brti_id));
    // Zero and negative amounts take the other branch and remove the title; they are not reported
    // as errors.
    if (a.value > vb::Currency()) {
      // The payable's net value as it stands now: a settlement elsewhere may have lowered it.
      db::Recordset rs = conn().open(
          "SELECT t.topa_valu_liqu FROM QIX_Bordero_Titulos b JOIN Account_ToPay t ON"
          " t.topa_pkey = b.brti_topa_fkey WHERE b.brti_id = $1 FOR UPDATE OF t",
          {key});
      // An amount equal to the net value passes: with 100.00 net, 100.00 is written and 100.01
      // ends the whole call. Amounts handled earlier in the loop are then not committed either.
      // The query locks the payable's row (OF t), so its net value cannot change between this
      // check and the commit.
      if (!rs.EOF_() && a.value > core::money_of(rs, "topa_valu_liqu"))
        return AmountsOutcome::AboveNet;
      conn().execute("UPDATE QIX_Bordero_Titulos SET brti_valor_autorizado = $2 WHERE brti_id = $1",
                     {key, db::Value(a.value)});
    } else {
      conn().execute("DELETE FROM QIX_Bordero_Titulos WHERE brti_id = $1", {key});
    }
  }
  tx.commit();
  return AmountsOutcome::Saved;
}

std::vector<BorderoRow> borderos(std::optional<vb::DateTime> from, vb::DateTime to,
                                 Situation situation) {
  std::vector<db::Value> p;
  // One authorised title is enough to list the borderô; a borderô whose amounts were never entered
  // stays out.
  std::string where =
      "b.bord_id IN (SELECT i.brti_bord_fkey FROM QIX_Bordero_Titulos i JOIN Account_ToPay t ON"
      " t.topa_pkey = i.brti_topa_fkey WHERE i.brti_valor_autorizado > 0)";
  // The start date decides whether there is a period at all: without it, `to` is ignored.
  if (from) {
    p.emplace_back(from->date_part());
    // The upper limit is the start of the next day, excluded. With `to` on 10 March the test is <
    // 11 March, so a borderô generated on the 10th at 18:00 is still listed. The two values must
    // be added in this order to match $1 and $2.
    p.emplace_back(vb::DateTime::from_day_number(to.day_number() + 1));
    where += " AND b.bord_regi_date >= $1 AND b.bord_regi_date < $2";
  }
  // Situation::All matches neither line and so adds no condition.
  if (situation == Situation::Validated) where += " AND b.bord_validacao_cuse_fkey IS NOT NULL";
  if (situation == Situation::Waiting) where += " AND b.bord_validacao_cuse_fkey IS NULL";
  std::vector<BorderoRow> out;
  // The LEFT JOIN keeps borderôs that nobody validated; COALESCE then gives them the waiting text
  // in place of a user's name.
  for (db::Recordset rs = conn().open(
           "SELECT b.bord_id, b.bord_docu_numb, b.bord_regi_date, b.bord_data_validacao,"
           " COALESCE(u.cuse_desc, '<AGUARDANDO>') AS validator, b.bord_memo FROM QIX_Bordero b"
           " LEFT JOIN VOQ_User u ON u.cuse_pkey = b.bord_validacao_cuse_fkey WHERE " +
               where + " ORDER BY b.bord_id",
           p);
       !rs.EOF_(); rs.MoveNext()) {
    BorderoRow r;
    r.id = static_cast<long>(rs.Fields("bord_id").Value().to_long());
    r.number = core::trimmed(rs, "bord_docu_numb");
    r.issued = core::date_of(rs, "bord_regi_date").value_or(vb::DateTime());
    r.validated = core::date_of(rs, "bord_data_validacao");
    r.validator = core::trimmed(rs, "validator");
    r.memo = core::trimmed(rs, "bord_memo");
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<BorderoTitle> bordero_titles(long id) {
  std::vector<BorderoTitle> out;
  // The order of the CASE matters. Approval by title is looked at first; a title not approved
  // counts as waiting while its borderô has no validator, and as refused once it has one. A NULL
  // approval falls through like false. The inner joins leave out a title whose payable or
  // cash-flow account is not found.
  for (db::Recordset rs = conn().open(
           "SELECT i.brti_id, i.brti_topa_fkey, t.topa_due__date, t.topa_docu_numb, c.cafl_desc,"
           " i.brti_valor_autorizado, CASE WHEN i.brti_aprovado THEN 'APROVADO' WHEN"
           " COALESCE(btrim(b.bord_validacao_cuse_fkey::text), '') = '' THEN '<AGUARDANDO>' ELSE"
           " 'NÃO APROVADO' END AS approval, i.brti_memo FROM QIX_Bordero_Titulos i JOIN"
           " QIX_Bordero b ON b.bord_id = i.brti_bord_fkey JOIN Account_ToPay t ON t.topa_pkey ="
           " i.brti_topa_fkey JOIN Cash_Flow c ON c.cafl_pkey = t.topa_cafl_fkey WHERE"
           " i.brti_bord_fkey = $1 ORDER BY i.brti_id",
           {db::Value(static_cast<std::int64_t>(id))});
       !rs.EOF_(); rs.MoveNext()) {
    BorderoTitle t;
    t.brti_id = static_cast<long>(rs.Fields("brti_id").Value().to_long());
    t.payable = core::trimmed(rs, "brti_topa_fkey");
    t.due = core::date_of(rs, "topa_due__date");
    t.document = core::trimmed(rs, "topa_docu_numb");
    t.cash_flow = core::trimmed(rs, "cafl_desc");
    t.authorised = core::money_of(rs, "brti_valor_autorizado");
    t.approval = core::trimmed(rs, "approval");
    t.memo = core::trimmed(rs, "brti_memo");
    out.push_back(std::move(t));
  }
  return out;
}

RemoveOutcome remove_title(long brti_id) {
  Marn_Generic::TransactionScope tx("finance::borderos::remove_title");
  // The title is read first because it names the borderô to lock.
  db::Recordset rs = conn().open(
      "SELECT i.brti_bord_fkey, i.brti_aprovado FROM QIX_Bordero_Titulos i WHERE i.brti_id = $1",
      {db::Value(static_cast<std::int64_t>(brti_id))});
  if (rs.EOF_()) return RemoveOutcome::Missing;
  const long bordero = static_cast<long>(rs.Fields(0).Value().to_long());
  // A NULL approval is taken as not approved, as in bordero_titles.
  const bool approved = !rs.Fields(1).Value().is_null() && rs.Fields(1).Value().to_bool();
  // The borderô's row is locked, not the title's: this is the same lock delete_bordero takes, so
  // the two cannot work on one borderô at the same time.
  const std::optional<bool> validated = lock_validated(bordero);
  if (!validated) return RemoveOutcome::Missing;
  if (*validated || approved) return RemoveOutcome::NotWaiting;
  conn().execute("DELETE FROM QIX_Bordero_Titulos WHERE brti_id = $1",
                 {db::Value(static_cast<std::int64_t>(brti_id))});
  tx.commit();
  return RemoveOutcome::Removed;
}

// Reads without a lock or a transaction of its own, so the amounts are those of this moment. The
// nominal value is topa_valu, not the net topa_valu_liqu that limits the authorised amount in
// save_amounts.
std::optional<SettlementTitle> settlement_title(long brti_id) {
  db::Recordset rs = conn().open(
      "SELECT i.brti_topa_fkey, t.topa_valu, i.brti_valor_autorizado FROM QIX_Bordero_Titulos i"
      " JOIN Account_ToPay t ON t.topa_pkey = i.brti_topa_fkey WHERE i.brti_id = $1",
      {db::Value(static_cast<std::int64_t>(brti_id))});
  if (rs.EOF_()) return std::nullopt;
  return SettlementTitle{core::trimmed(rs, "brti_topa_fkey"),
                         engine::cut(core::money_of(rs, "topa_valu"), 2),
                         engine::cut(core::money_of(rs, "brti_valor_autorizado"), 2)};
}

}  // namespace finance::borderos
