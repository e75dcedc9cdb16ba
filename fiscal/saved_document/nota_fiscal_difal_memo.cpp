#include "fiscal/saved_document/nota_fiscal_difal_memo.h"

#include <string>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "fiscal/saved_document/nota_fiscal_document_store.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace fiscal::nf {
namespace {

std::string currency(vb::Currency v) { return vb::Format(db::Value(v), "Currency"); }

// Amounts are compared as they are cut to cents: 0.004 owes nothing.
bool above_zero(vb::Currency v) { return cut_to_cents(v) > vb::Currency(); }

bool site_under_simples(const std::string& site) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT site_icms_simples FROM site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
      {db::Value(site)});
  if (rs.EOF_()) return false;
  const db::Value v = rs.Fields(0).Value();
  return !v.is_null() && !v.is_empty() && v.to_long() != 0;
}

// The memo of the document; empty when it has no extension row or owes the destination nothing.
std::string memo_of(const std::string& fiou_pkey) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT fiex_icms_vFCPUFDest, fiex_icms_vICMSUFDest, fiex_icms_vICMSUFRemet, fiou_site,"
      " (SELECT COALESCE(SUM(fiot_icms_vBCUFDest), 0) FROM Fiscal_Document_Out_Item"
      "   WHERE fiot_fiou_fkey = fiou_pkey) AS vBCUFDest"
      " FROM Fiscal_Document_Out_Ex JOIN Fiscal_Document_Out ON fiex_fiou_fkey = fiou_pkey"
      " WHERE fiou_pkey = $1 ORDER BY fiex_fiou_fkey LIMIT 1",
      {db::Value(fiou_pkey)});
  if (rs.EOF_()) return {};
  DifalMemoAmounts a;
  a.vICMSUFDest = money_of(rs, "fiex_icms_vICMSUFDest");
  if (!above_zero(a.vICMSUFDest)) return {};
  if (site_under_simples(core::trimmed(rs, "fiou_site")))
    return vb::Trim(Marn_Generic::GetSetting(kDifalMemoSimplesSetting));
  a.vBCUFDest = money_of(rs, "vBCUFDest");
  a.vICMSUFRemet = money_of(rs, "fiex_icms_vICMSUFRemet");
  a.vFCPUFDest = money_of(rs, "fiex_icms_vFCPUFDest");
  // The share follows the date the memo is written, not the document's date.
  return difal_memo_text(a, Marn_Generic::GetServerDate().year());
}

}  // namespace

std::string difal_memo_text(const DifalMemoAmounts& a, int year) {
  const int destination = static_cast<int>(difal_destination_share(year));
  std::string memo = "[DIFAL EC 87/2015. BASE (vBCUFDest) " + currency(a.vBCUFDest) +
                     " - UF ORIGEM " + currency(a.vICMSUFRemet) + " (" +
                     std::to_string(100 - destination) + "%) - UF DESTINO " +
                     currency(a.vICMSUFDest) + " (" + std::to_string(destination) + "%)";
  if (above_zero(a.vFCPUFDest)) memo += " - FCP UF DESTINO " + currency(a.vFCPUFDest);
  return memo + "]";
}

void calcular_memo_difal(const std::string& fiou_pkey) {
  const std::string memo = memo_of(fiou_pkey);
  Marn_Generic::ExecuteSQL(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_memo_difal = $1 WHERE fiex_fiou_fkey = $2",
      {db::Value(memo), db::Value(fiou_pkey)}, nullptr, Marn_Generic::adExecuteNoRecords);
}

}  // namespace fiscal::nf

namespace fiscal {

void Cls_NotaFiscal::Calcular_Memo_DIFAL(const std::string& sFiou_Pkey) {
  nf::calcular_memo_difal(sFiou_Pkey);
}

}  // namespace fiscal
