// Deletion of component lines, dependencies, schedules and whole orders, and the reversal of a
// schedule's posted production. Kardex rows are never deleted: they keep a dated mark instead.
#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "production/checks/mod_OP.h"
#include "production/lines/Cls_OP_Appointments.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "security/rights/Cls_Security.h"
#include "stock/quarantine/quarantine.h"

namespace production {

using sql::conn;
using sql::number;

namespace {

// Used when part of the good quantity has left quarantine and part is still in it.
constexpr const char* kSplitQuarantine =
    "O saldo produzido está parcialmente liberado no controle de quarentena, impedindo que haja "
    "estorno. Proceda liberando todo o saldo produzido ou mantendo todo ele na quarentena para "
    "então solicitar estorno. Não é possível estornar havendo saldo dividido entre quarentena e "
    "estoque de produto acabado.";
// Delete_Moviment compares a refusal with this text to recognise a missing schedule, so the check
// must return this same constant.
constexpr const char* kScheduleGone =
    "Esta programação não existe mais: foi excluída em outra estação de trabalho.";

// The consumption records chosen by `column` with everything hung on them.
void delete_consumptions(const char* column, const std::string& key) {
  // The column name is written into the SQL text while the key travels as a parameter, so callers
  // must pass a fixed name from the code. The dependent rows are found through the consumption
  // records, which is why those records go last.
  const std::string records =
      fmt::format("SELECT prhy_pkey FROM Production_Order_Moviment_History WHERE {} = $1", column);
  conn().execute("DELETE FROM Production_Order_Moviment_History_Alloc WHERE pral_prhy_fkey IN (" +
                     records + ")",
                 {db::Value(key)});
  conn().execute(
      "DELETE FROM QIX_Production_Order_Moviment_History_Separacao WHERE pmhs_prhy_fkey IN (" +
          records + ")",
      {db::Value(key)});
  // Picking rows point to prhy_id, not to the prhy_pkey used by the two deletions above.
  conn().execute(
      fmt::format("DELETE FROM Production_Order_Moviment_History_Picking WHERE pomhp_prhy_id IN"
                  " (SELECT prhy_id FROM Production_Order_Moviment_History WHERE {} = $1)",
                  column),
      {db::Value(key)});
  conn().execute(fmt::format("DELETE FROM Production_Order_Moviment_History WHERE {} = $1", column),
                 {db::Value(key)});
}

// The mark a kardex row keeps of what was deleted; a NULL memo stays NULL.
void mark_kardex(const char* link, const std::string& key, const char* what) {
  // The link column is cleared in the same statement that writes the mark, so the row no longer
  // points to what is being deleted. The link is cleared even where the memo is NULL. As in
  // delete_consumptions, the column name must be a fixed one from the code.
  conn().execute(
      fmt::format("UPDATE Kardex SET kard_memo = kard_memo || $2 || GETDATE()::text || ' USUÁRIO: '"
                  " || $3, {0} = NULL WHERE {0} = $1",
                  link),
      {db::Value(key), db::Value(what), db::Value(Session().UserLogin)});
}

// A CRM event with its alerts, participants and extension row.
void delete_crm_event(const std::string& event) {
  conn().execute("DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey = $1", {db::Value(event)});
  conn().execute("DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey = $1",
                 {db::Value(event)});
  // The extension row hangs on crmf_id, which is looked up in the event itself, so this has to run
  // before the event is deleted.
  conn().execute(
      "DELETE FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id = (SELECT crmf_id FROM CRM_Follow_Up"
      " WHERE crmf_pkey = $1)",
      {db::Value(event)});
  conn().execute("DELETE FROM CRM_Follow_Up WHERE crmf_pkey = $1", {db::Value(event)});
}

}  // namespace

// Removes a component line with its log, its consumption records and its items in the order's
// process flow reports. No row counts are checked, so a key that matches nothing also returns
// true.
bool Cls_OP::Delete_Component(const std::string& sPoit_Pkey, const std::string& sProd_Pkey) {
  // The reservation rows are kept and only lose their quantity.
  conn().execute("UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_poit_fkey = $1",
                 {db::Value(sPoit_Pkey)});
  conn().execute("DELETE FROM Production_Order_Moviment_Separation_Log WHERE prsl_poit_fkey = $1",
                 {db::Value(sPoit_Pkey)});
  delete_consumptions("prhy_poit_fkey", sPoit_Pkey);
  // The order is known only through the line, so it is read before the line is deleted; the
  // process flow items below are limited to that order.
  const std::string order = sql::scalar_text(
      "SELECT poit_pror_fkey FROM Production_Order_Moviment_Itens WHERE poit_pkey = $1",
      {db::Value(sPoit_Pkey)});
  conn().execute(
      "DELETE FROM Process_Flow_Report_Item WHERE flcri_prod_fkey = $1 AND flcri_flcr_fkey IN"
      " (SELECT flcr_pkey FROM Process_Flow_Report WHERE flcr_pror_fkey = $2)",
      {db::Value(sProd_Pkey), db::Value(order)});
  conn().execute("DELETE FROM Production_Order_Moviment_Itens WHERE poit_pkey = $1",
                 {db::Value(sPoit_Pkey)});
  return true;
}

bool Cls_OP::Delete_Dependency(const std::string& sPodp_Pkey) {
  conn().execute("DELETE FROM Production_Order_Dependency WHERE podp_pkey = $1",
                 {db::Value(sPodp_Pkey)});
  return true;
}

// Deletes at one of three widths: a single sequence of a schedule, a whole schedule when
// iSequencia is -1, or the whole order when no schedule key is given. In the last case iSequencia
// is ignored.
bool Cls_OP::Delete_Process_Flow_Report(const std::string& sProm_Pkey, int iSequencia,
                                        const std::string& sPror_Pkey) {
  std::string condition;
  std::vector<db::Value> params;
  if (!sProm_Pkey.empty() && iSequencia != -1) {
    condition = "flcr_prom_fkey = $1 AND flcr_sequencia = $2";
    params = {db::Value(sProm_Pkey), db::Value(iSequencia)};
  } else if (!sProm_Pkey.empty()) {
    condition = "flcr_prom_fkey = $1";
    params = {db::Value(sProm_Pkey)};
  } else {
    condition = "flcr_pror_fkey = $1";
    params = {db::Value(sPror_Pkey)};
  }
  // The items find their reports through the same condition, so they must go while the reports
  // still exist. Both statements share the condition and its parameters.
  conn().execute(
      "DELETE FROM Process_Flow_Report_Item WHERE flcri_flcr_fkey IN (SELECT flcr_pkey"
      " FROM Process_Flow_Report WHERE " +
          condition + ")",
      std::span<const db::Value>(params));
  conn().execute("DELETE FROM Process_Flow_Report WHERE " + condition,
                 std::span<const db::Value>(params));
  return true;
}

// Returns an empty text when the schedule may be reversed, otherwise the message for the user, and
// hands back the produced and lost quantities read under the lock. It must run inside a
// transaction, because the row lock lasts only until that ends, and the reversal has to use these
// same quantities.
std::string Cls_OP::quarantine_refusal(const std::string& sProm_Pkey, double& produced,
                                       double& lost) {
  // The schedule's row is locked first: what is reversed is what it holds now, and another
  // workstation's deletion or reversal of it waits for this one's to end.
  db::Recordset rs = conn().open(
      "SELECT m.prom_qty_produzido, m.prom_qty_perdido, COALESCE(a.almx_quarentena, false),"
      " p.pror_prod_fkey FROM Production_Order_Moviment m LEFT JOIN Production_Order p"
      " ON p.pror_pkey = m.prom_pror_fkey LEFT JOIN Kardex k ON k.kard_pkey = m.prom_kard_fkey"
      " LEFT JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey WHERE m.prom_pkey = $1"
      " FOR UPDATE OF m",
      {db::Value(sProm_Pkey)});
  produced = rs.EOF_() ? 0 : taken2(number(rs, 0));
  lost = rs.EOF_() ? 0 : taken2(number(rs, 1));
  if (rs.EOF_()) return kScheduleGone;
  // Without a finished goods entry in a quarantine warehouse there is no split to look for.
  if (!core::flag(rs, 2)) return {};
  const double pending = stock::Stock_Quarantine().Get_Saldo_Pendente_Quarentena(
      core::trimmed(rs, 3), "", "", sProm_Pkey);
  // The quantity still in quarantine must be none or all of the good production. With 100 produced
  // and 5 lost, a pending 0 or 95 passes and 40 is refused.
  if (pending > 0 && pending != produced - lost) return kSplitQuarantine;
  return {};
}

// Undoes production by posting it again through Produzir with the signs turned: 100 produced and 5
// lost are posted as -100 and -5. It relies on quarantine_refusal having run first in the same
// transaction.
void Cls_OP::reverse_schedule(vb::DateTime dData_Referencia, const std::string& sProm_Pkey,
                              double produced, double lost) {
  // A schedule that holds no production has nothing to post back, so deleting one never produced
  // goes straight on to the other steps.
  if (produced <= 0) return;
  db::Recordset rs = conn().open(
      "SELECT p.pror_pa_almx_fkey, p.pror_wip_almx_fkey FROM Production_Order_Moviment m JOIN"
      " Production_Order p ON p.pror_pkey = m.prom_pror_fkey WHERE m.prom_pkey = $1",
      {db::Value(sProm_Pkey)});
  std::string finished = rs.EOF_() ? "" : core::trimmed(rs, 0);
  const std::string wip = rs.EOF_() ? "" : core::trimmed(rs, 1);
  Produzir(dData_Referencia, sProm_Pkey, -produced, -lost, vb::DateTime::from_parts(1900, 1, 1), 0,
           2, wip, finished, 0);
}

// Deletes a schedule in one transaction: appointments, flow reports, reversal of the production,
// marks on the kardex, dependent rows and finally the schedule itself. A refusal is kept in a
// variable and shown after the scope has closed, so an outermost call holds no row lock while the
// message waits for the user.
bool Cls_OP::Delete_Moviment(vb::DateTime dData_Referencia, const std::string& sProm_Pkey) {
  // A picking in progress stops the deletion before a transaction is opened.
  if (!mod_OP::Validar_Picking_Em_Andamento(sProm_Pkey)) return false;
  // Read before the scope below opens a level of its own; afterwards the depth would no longer
  // tell whether a caller had a transaction open.
  const bool outermost = Session().Connection().transaction_depth() == 0;
  std::string refusal;
  {
    Marn_Generic::TransactionScope tx("Cls_OP.Delete_Moviment()");
    double produced = 0, lost = 0;
    refusal = quarantine_refusal(sProm_Pkey, produced, lost);
    if (refusal.empty()) {
      // The order key is needed after the schedule is gone, to adjust the order's reservation, so
      // it is read now.
      const std::string order = sql::scalar_text(
          "SELECT prom_pror_fkey FROM Production_Order_Moviment WHERE prom_pkey = $1",
          {db::Value(sProm_Pkey)});
      // Appointments are deleted one at a time through their own class and not by a plain DELETE
      // here.
      for (const std::string& appointment : core::first_column(conn().open(
               "SELECT prmd_pkey FROM Production_Order_Moviment_Detail WHERE prmd_prom_fkey = $1"
               " ORDER BY prmd_pkey",
               {db::Value(sProm_Pkey)})))
        Cls_OP_Appointments().Delete(appointment);
      // The -1 takes the reports of all sequences of the schedule.
      Delete_Process_Flow_Report(sProm_Pkey, -1);
      // The reversal reads its warehouses through the schedule row and must therefore run before
      // that row is deleted. It also comes before mark_kardex, which cuts the link from the kardex
      // rows to the schedule.
      reverse_schedule(dData_Referencia, sProm_Pkey, produced, lost);
      mark_kardex("kard_prom_fkey", sProm_Pkey, " [PROGRAMAÇÃO DA OP EXCLUÍDA EM: ");
      conn().execute("DELETE FROM Kardex_Lote WHERE klot_prom_fkey = $1", {db::Value(sProm_Pkey)});
      delete_consumptions("prhy_prom_fkey", sProm_Pkey);
      conn().execute("DELETE FROM Historico_Quarentena WHERE hsqr_prom_fkey = $1",
                     {db::Value(sProm_Pkey)});
      // Deleted after the rows that depend on it, all of which were reached by its key.
      conn().execute("DELETE FROM Production_Order_Moviment WHERE prom_pkey = $1",
                     {db::Value(sProm_Pkey)});
      // The re-reservation belongs to the same unit of work.
      if (!order.empty()) Cls_OP().Ajustar_Empenho(order, "");
    }
    // A refusal wrote nothing; its level closes without undoing a caller's work.
    tx.commit();
  }
  if (refusal.empty()) return true;
  // The deletion of a whole order passes over a schedule already gone.
  if (outermost || refusal != kScheduleGone) vb::MsgBox(refusal, vb::vbExclamation);
  return false;
}

// Takes back the production of a schedule but keeps the schedule, its appointments and its
// consumption records, unlike Delete_Moviment. The check and the reversal share one transaction,
// so the quantities cannot change between them.
bool Cls_OP::Estornar_Movimento(vb::DateTime dData_Referencia, const std::string& sProm_Pkey) {
  std::string refusal;
  {
    Marn_Generic::TransactionScope tx("Cls_OP.Estornar_Moviment()");
    double produced = 0, lost = 0;
    refusal = quarantine_refusal(sProm_Pkey, produced, lost);
    // Reversed meanwhile on another workstation: nothing is left to reverse.
    if (refusal.empty()) reverse_schedule(dData_Referencia, sProm_Pkey, produced, lost);
    tx.commit();
  }
  if (refusal.empty()) return true;
  // Shown only after the scope has closed, as in Delete_Moviment. Here a missing schedule is
  // reported too, even when a caller has a transaction open.
  vb::MsgBox(refusal, vb::vbExclamation);
  return false;
}

// Deletes an order with all that hangs on it, inside one transaction. An order that Was_Movimented
// reports as moved is refused with false before any write. The order row goes last, because its
// number, its pror_id and the rows linked to it are read along the way.
bool Cls_OP::Delete_OP(const std::string& sPror_Pkey, const std::string& sLOG_Mensagem) {
  if (Was_Movimented(sPror_Pkey)) return false;
  Marn_Generic::TransactionScope tx("Cls_OP.Delete_OP()");
  // Kept for the log entry at the end, when the order row no longer exists. The local name hides
  // sql::number inside this method.
  const std::string number = sql::scalar_text(
      "SELECT pror_docu_numb FROM Production_Order WHERE pror_pkey = $1", {db::Value(sPror_Pkey)});
  db::Recordset lines = conn().open(
      "SELECT poit_pkey, poit_prod_fkey FROM Production_Order_Moviment_Itens WHERE poit_pror_fkey"
      " = $1 ORDER BY poit_pkey",
      {db::Value(sPror_Pkey)});
  for (; !lines.EOF_(); lines.MoveNext())
    Delete_Component(core::text_of(lines, 0), core::text_of(lines, 1));
  // Each schedule opens a nested level inside this transaction, so Delete_Moviment stays silent
  // about one that is already gone, and the loop moves on to the next.
  for (const std::string& schedule : core::first_column(
           conn().open("SELECT prom_pkey FROM Production_Order_Moviment WHERE prom_pror_fkey = $1"
                       " ORDER BY prom_pkey",
                       {db::Value(sPror_Pkey)})))
    Delete_Moviment(Marn_Generic::GetServerDate(), schedule);
  // Dependencies are removed from both sides: here where the order is named as the dependent link,
  // and below where it owns the row.
  conn().execute("DELETE FROM Production_Order_Dependency WHERE podp_dep_pror_fkey = $1",
                 {db::Value(sPror_Pkey)});
  conn().execute("DELETE FROM Production_Order_Dependency WHERE podp_pror_fkey = $1",
                 {db::Value(sPror_Pkey)});
  // Rows tied to the order directly get their mark here; those tied to a schedule were marked by
  // Delete_Moviment.
  mark_kardex("kard_pror_fkey", sPror_Pkey, " [OP EXCLUÍDA EM: ");
  conn().execute("DELETE FROM Process_Flow_Report_RUVO_Attributes WHERE flru_pror_fkey = $1",
                 {db::Value(sPror_Pkey)});
  // Requisitions go through their own class, one by one, and not by a plain DELETE here.
  for (const std::string& requisition : core::first_column(conn().open(
           "SELECT requ_pkey FROM Requisition WHERE requ_pror_fkey = $1 ORDER BY requ_pkey",
           {db::Value(sPror_Pkey)})))
    purchasing::Cls_Buy_Requisition().Delete(requisition);
  for (const std::string& event : core::first_column(conn().open(
           "SELECT crmf_pkey FROM CRM_Follow_Up WHERE crmf_pror_fkey = $1 ORDER BY crmf_pkey",
           {db::Value(sPror_Pkey)})))
    delete_crm_event(event);
  conn().execute("DELETE FROM RQD_Disposicao WHERE rqdd_pror_fkey = $1", {db::Value(sPror_Pkey)});
  conn().execute("DELETE FROM MRP_1 WHERE mrp1_requisitante_direto_pror_fkey = $1",
                 {db::Value(sPror_Pkey)});
  conn().execute("DELETE FROM MRP_1 WHERE mrp1_requisitante_final_pror_fkey = $1",
                 {db::Value(sPror_Pkey)});
  // The extension is linked by pror_id, which only the order row can supply, so it is deleted
  // first.
  conn().execute(
      "DELETE FROM Ordem_Producao_Extensao WHERE opext_pror_id = (SELECT pror_id FROM"
      " Production_Order WHERE pror_pkey = $1)",
      {db::Value(sPror_Pkey)});
  conn().execute("DELETE FROM Production_Order WHERE pror_pkey = $1", {db::Value(sPror_Pkey)});
  // The log entry is written only when the caller supplies a text. The order number is filled with
  // zeros to 10 places, so 1234 becomes 0000001234, and the date is the first 10 characters of the
  // server's date text.
  if (!sLOG_Mensagem.empty()) {
    std::string event;
    Cls_Security().Add_Evento(event, Voq_Proc::ZeroFill(number, 10), true, Session().UserKey,
                              Session().UserKey, "", sLOG_Mensagem,
                              Marn_Generic::GetServerDate().to_sql_text().substr(0, 10),
                              Session().Computer);
  }
  tx.commit();
  return true;
}

}  // namespace production
