#include "purchasing/requisitions/Cls_Buy_Requisition.h"

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace purchasing {

namespace rs = requisition_store;

namespace {

db::Connection& conn() { return Session().Connection(); }

}  // namespace

RequisitionDialogs& requisition_dialogs() { return Session().State<RequisitionDialogs>(); }

bool Cls_Buy_Requisition::Add_Requisition_New(rs::NewRequisition& r, std::string& sRET_Requ_Pkey) {
  if (r.user.empty()) r.user = Session().UserKey;
  sRET_Requ_Pkey = rs::create(conn(), r);
  return true;
}

void Cls_Buy_Requisition::Add_Requisition_CentroCusto(const std::string& sRequ_Pkey,
                                                      const std::string& sAcco_Pkey,
                                                      vb::Currency dValor) {
  rs::add_share(conn(), sRequ_Pkey, {sAcco_Pkey, dValor});
}

bool Cls_Buy_Requisition::Add_Requisition_Liberation_New(const std::string& sRequ_Pkey,
                                                         vb::Currency dQtde,
                                                         const std::string& sHistorico,
                                                         const std::string& sFiit_Pkey, int iStatus,
                                                         const std::string& sRelh_Proq_Fkey,
                                                         const std::string& sRelh_Buyo_Fkey) {
  rs::add_release(conn(), {sRequ_Pkey, dQtde, sHistorico, sFiit_Pkey, iStatus, sRelh_Proq_Fkey,
                           sRelh_Buyo_Fkey, Session().UserKey});
  return true;
}

void Cls_Buy_Requisition::Delete(const std::string& sRequ_Pkey) { rs::remove(conn(), sRequ_Pkey); }

bool Cls_Buy_Requisition::Get_Requisition_Free(const std::string& sSeli_Pkey,
                                               vb::Currency& dQtde_Free) {
  const std::optional<vb::Currency> free = rs::free_of_item(conn(), sSeli_Pkey);
  dQtde_Free = free.value_or(vb::Currency());
  return free.has_value();
}

bool Cls_Buy_Requisition::Get_Requisition_Pendent(const std::string& sProd_Pkey,
                                                  vb::Currency& dSaldo,
                                                  const std::string& sSeli_Pkey,
                                                  const std::string& sRequ_Pkey) {
  dSaldo = rs::pending(conn(), sProd_Pkey, sSeli_Pkey, sRequ_Pkey);
  return dSaldo > vb::Currency();
}

bool Cls_Buy_Requisition::Get_Requisition_Pendent_ByReq(const std::string& sRequ_Pkey,
                                                        vb::Currency& dSaldo) {
  dSaldo = rs::pending_of(conn(), sRequ_Pkey);
  return dSaldo > vb::Currency();
}

vb::Currency Cls_Buy_Requisition::Set_Requisition_Use(const std::vector<std::string>& asVivi_Pkey,
                                                      const std::string& sProd_Pkey,
                                                      vb::Currency dQtde) {
  return rs::consume(conn(), asVivi_Pkey, sProd_Pkey, dQtde);
}

bool Cls_Buy_Requisition::release_dialog(const std::string& product, vb::Currency balance,
                                         const std::string& memo, const std::string& inbound_item) {
  vb::Currency pending;
  if (!Get_Requisition_Pendent(product, pending)) return false;
  for (const RequisitionAssignment& a :
       requisition_dialogs().release(product, balance, rs::waiting_for(conn(), product))) {
    // Another workstation may have released meanwhile: never release beyond what is pending.
    vb::Currency left;
    Get_Requisition_Pendent_ByReq(a.requisition, left);
    const vb::Currency quantity = a.quantity > left ? left : a.quantity;
    if (quantity <= vb::Currency()) continue;
    Add_Requisition_Liberation_New(a.requisition, quantity, memo, inbound_item, -1);
  }
  return true;
}

void Cls_Buy_Requisition::Free_Requisition(const std::string& sFiin_Pkey) {
  bool shown = false;
  for (const rs::InboundItem& item : rs::inbound_items(conn(), sFiin_Pkey)) {
    if (item.balance <= vb::Currency()) continue;
    shown |= release_dialog(item.product, item.balance,
                            "Nota de Entrada: " + item.document_number + " - " + item.supplier_name,
                            item.key);
  }
  if (shown && vb::MsgBox("Deseja imprimir resumo da liberação de requisições?",
                          vb::vbYesNo + vb::vbQuestion, core::kAppTitle) == vb::vbYes)
    Report_Free_Requisition(sFiin_Pkey);
}

void Cls_Buy_Requisition::Free_Requisition_Manual(const std::string& sProd_Pkey,
                                                  vb::Currency dQty_To_Liberate) {
  release_dialog(sProd_Pkey, dQty_To_Liberate, "Atendido Manualmente", {});
}

void Cls_Buy_Requisition::Report_Free_Requisition(const std::string& sFiin_Pkey) {
  const std::string workstation = vb::Trim(Session().Computer);
  rs::fill_release_summary(conn(), sFiin_Pkey, workstation);
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle("Liberação de Requisições por Item de Entrada - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Requisition_Free_In_Item.rpt");
  // The workstation name is the program's own, never typed: doubled quotes keep it a literal.
  std::string quoted;
  for (char c : workstation) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  report.SelectionFormula("{Report_Requisition_Free.rprq_comp_name} = '" + quoted + "'");
  report.ShowReport(false, false, false);
}

}  // namespace purchasing
