// Deletion of a service order with every row that hangs on it, in one transaction.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "platform/vb/interaction.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/orders/os_sql.h"
#include "stock/lots/lot_movements.h"

namespace services {

using os_sql::conn;
using os_sql::scalar_text;

namespace {

constexpr const char* kRevised =
    "Esta OS já foi revisada em uma OS superior, não podendo ser excluída. Para excluí-la, é "
    "necessário excluir as revisões futuras primeiro.";
constexpr const char* kDocuments =
    "Esta OS possui documentos fiscais ou títulos vinculados, não podendo ser excluída. Para "
    "excluí-la, é necessário cancelar ou excluir esses documentos primeiro.";

// A valid outgoing document billing one of the order's items, or a title of the order: the
// order cannot go without leaving them pointing at nothing.
bool has_documents(db::Connection& c, const std::string& order) {
  return !c.open(
               "SELECT 1 FROM OS_Itens i JOIN Fiscal_Document_Out_Item f ON f.fiot_osit_fkey ="
               " i.osit_pkey JOIN Fiscal_Document_Out d ON d.fiou_pkey = f.fiot_fiou_fkey"
               " WHERE i.osit_oser_fkey = $1 AND COALESCE(d.fiou_stat, '') <> '6'"
               " UNION ALL SELECT 1 FROM Account_ToReceive WHERE tore_oser_fkey = $1"
               " UNION ALL SELECT 1 FROM Account_ToPay WHERE topa_oser_fkey = $1 LIMIT 1",
               {db::Value(order)})
              .EOF_();
}

// The order's own rows, children before their parents.
constexpr const char* kOwnRows[] = {
    "DELETE FROM OS_Itens_Retirada WHERE osrt_oser_fkey = $1",
    "DELETE FROM OS_Itens WHERE osit_oser_fkey = $1",
    "DELETE FROM OS_Itens_Retirada_Detail_Servico_Cilindro WHERE ordsc_osrs_fkey IN"
    " (SELECT osrs_pkey FROM OS_Itens_Retirada_Detail WHERE osrs_oser_fkey = $1)",
    "DELETE FROM OS_Itens_Retirada_Detail_Verificacoes WHERE oirv_osrs_fkey IN"
    " (SELECT osrs_pkey FROM OS_Itens_Retirada_Detail WHERE osrs_oser_fkey = $1)",
    "DELETE FROM OS_Itens_Retirada_Detail WHERE osrs_oser_fkey = $1",
    "DELETE FROM OS_Apontamentos WHERE osap_oser_fkey = $1",
    "DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey IN"
    " (SELECT crmf_pkey FROM CRM_Follow_Up WHERE crmf_oser_fkey = $1)",
    "DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey IN"
    " (SELECT crmf_pkey FROM CRM_Follow_Up WHERE crmf_oser_fkey = $1)",
    "DELETE FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id IN"
    " (SELECT crmf_id FROM CRM_Follow_Up WHERE crmf_oser_fkey = $1)",
    "DELETE FROM CRM_Follow_Up WHERE crmf_oser_fkey = $1",
    "DELETE FROM OS_Fotos WHERE osfot_oser_fkey = $1",
    "DELETE FROM OS_Extensao WHERE osext_oser_id = (SELECT oser_id FROM OS WHERE oser_pkey = $1)",
};

// Deletes the order's lot movements and rebuilds each lot they touched.
void delete_lot_movements(db::Connection& c, const std::string& order) {
  db::Recordset lots = c.open(
      "SELECT DISTINCT klot_prod_fkey, klot_lote_numero_fkey FROM Kardex_Lote WHERE"
      " klot_oser_fkey = $1 ORDER BY klot_prod_fkey, klot_lote_numero_fkey",
      {db::Value(order)});
  if (lots.EOF_()) return;
  c.execute("DELETE FROM Kardex_Lote WHERE klot_oser_fkey = $1", {db::Value(order)});
  stock::Stock_Lots engine;
  for (; !lots.EOF_(); lots.MoveNext())
    engine.Atualiza_Saldo_Lote(core::text_of(lots, 0), core::text_of(lots, 1), true);
}

}  // namespace

bool Cls_Ordem_Servico::Delete(const std::string& sOser_Pkey) {
  db::Connection& c = conn();
  const db::Value key(sOser_Pkey);
  const char* refusal = nullptr;
  {
    vb::BusyPointer busy;
    const std::string next =
        scalar_text(c, "SELECT oser_revisao_proxima_oser_fkey FROM OS WHERE oser_pkey = $1", {key});
    refusal = !next.empty() ? kRevised : has_documents(c, sOser_Pkey) ? kDocuments : nullptr;
    if (refusal == nullptr) {
      Marn_Generic::TransactionScope tx("Cls_Stock.Delete()");
      // The reservations go in the same transaction as the items, so a failed deletion keeps
      // them.
      Limpar_Empenhos(sOser_Pkey);
      for (const char* statement : kOwnRows) c.execute(statement, {key});
      delete_lot_movements(c, sOser_Pkey);
      c.execute(
          "UPDATE OS SET oser_revisao_proxima_oser_fkey = NULL WHERE"
          " oser_revisao_proxima_oser_fkey = $1",
          {key});
      c.execute("DELETE FROM OS WHERE oser_pkey = $1", {key});
      tx.commit();
      return true;
    }
  }
  // Shown with the pointer back, and with no transaction of this call open.
  vb::MsgBox(refusal, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  return false;
}

}  // namespace services
