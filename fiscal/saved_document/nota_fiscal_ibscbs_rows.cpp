#include "fiscal/saved_document/nota_fiscal_ibscbs_rows.h"

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "fiscal/saved_document/nota_fiscal_recalc.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"

namespace fiscal::nf {

std::string ibscbs_delete_sql(long fiot_id) {
  return "DELETE FROM Fiscal_Document_Out_Item_IBSCBS WHERE fiotic_fiot_id = " +
         std::to_string(fiot_id);
}

std::string ibscbs_insert_sql(Cls_NotaFiscal_Item& item) {
  const auto text = [](const std::string& v) { return db::Value(v); };
  Cls_Record r;
  r.AddNew("Fiscal_Document_Out_Item_IBSCBS");
  r.Fd("fiotic_fiot_id", db::Value(item.Fiot_ID), Cls_Record::kLong);
  r.Fd("fiotic_cst", text(item.IBSCBS_CST()), Cls_Record::kText);
  r.Fd("fiotic_cClassTrib", text(item.IBSCBS_cClassTrib()), Cls_Record::kText);
  r.Fd("fiotic_gIBSCBS_vBC", db::Value(item.IBSCBS_vBC()), Cls_Record::kDouble);
  r.Fd("fiotic_gIBSCBS_gIBSUF_pIBSUF", db::Value(item.IBSCBS_pIBSUF()), Cls_Record::kDouble);
  r.Fd("fiotic_gIBSCBS_gIBSUF_vIBSUF", db::Value(item.IBSCBS_vIBSUF()), Cls_Record::kDouble);
  r.Fd("fiotic_gIBSCBS_gIBSMun_pIBSMun", db::Value(item.IBSCBS_pIBSMun()), Cls_Record::kDouble);
  r.Fd("fiotic_gIBSCBS_gIBSMun_vIBSMun", db::Value(item.IBSCBS_vIBSMun()), Cls_Record::kDouble);
  r.Fd("fiotic_gIBSCBS_gCBS_pCBS", db::Value(item.IBSCBS_pCBS()), Cls_Record::kDouble);
  r.Fd("fiotic_gIBSCBS_gCBS_vCBS", db::Value(item.IBSCBS_vCBS()), Cls_Record::kDouble);
  const bool regular = !item.IBSCBS_gTribRegular_CSTReg().empty() &&
                       !item.IBSCBS_gTribRegular_cClassTribReg().empty();
  const db::Value null = db::Value("NULL");
  const auto reg_text = [&](const char* field, const std::string& v) {
    if (regular)
      r.Fd(field, db::Value(v), Cls_Record::kText);
    else
      r.Fd(field, null, Cls_Record::kRawSql);
  };
  const auto reg_number = [&](const char* field, double v) {
    if (regular)
      r.Fd(field, db::Value(v), Cls_Record::kDouble);
    else
      r.Fd(field, null, Cls_Record::kRawSql);
  };
  reg_text("fiotic_gIBSCBS_gTribRegular_CSTReg", item.IBSCBS_gTribRegular_CSTReg());
  reg_text("fiotic_gIBSCBS_gTribRegular_cClassTribReg", item.IBSCBS_gTribRegular_cClassTribReg());
  reg_number("fiotic_gIBSCBS_gTribRegular_pAliqEfetRegIBSUF",
             item.IBSCBS_gTribRegular_pAliqEfetRegIBSUF());
  reg_number("fiotic_gIBSCBS_gTribRegular_vTribRegIBSUF", item.IBSCBS_gTribRegular_vTribRegIBSUF());
  reg_number("fiotic_gIBSCBS_gTribRegular_pAliqEfetRegIBSMun",
             item.IBSCBS_gTribRegular_pAliqEfetRegIBSMun());
  reg_number("fiotic_gIBSCBS_gTribRegular_vTribRegIBSMun",
             item.IBSCBS_gTribRegular_vTribRegIBSMun());
  reg_number("fiotic_gIBSCBS_gTribRegular_pAliqEfetRegCBS",
             item.IBSCBS_gTribRegular_pAliqEfetRegCBS());
  reg_number("fiotic_gIBSCBS_gTribRegular_vTribRegCBS", item.IBSCBS_gTribRegular_vTribRegCBS());
  r.Fd("fiotic_gIBSCBS_gIBSUF_gRed_pRedAliq", db::Value(item.IBSCBS_pRedIBS()),
       Cls_Record::kDouble);
  r.Fd("fiotic_gIBSCBS_gIBSUF_gRed_pAliqEfet", db::Value(item.IBSCBS_gIBSUF_gRed_pAliqEfet()),
       Cls_Record::kDouble);
  r.Fd("fiotic_gIBSCBS_gIBSMun_gRed_pRedAliq", db::Value(item.IBSCBS_pRedIBS()),
       Cls_Record::kDouble);
  r.Fd("fiotic_gIBSCBS_gIBSMun_gRed_pAliqEfet", db::Value(item.IBSCBS_gIBSMun_gRed_pAliqEfet()),
       Cls_Record::kDouble);
  r.Fd("fiotic_gIBSCBS_gCBS_gRed_pRedAliq", db::Value(item.IBSCBS_pRedCBS()), Cls_Record::kDouble);
  r.Fd("fiotic_gIBSCBS_gCBS_gRed_pAliqEfet", db::Value(item.IBSCBS_gCBS_gRed_pAliqEfet()),
       Cls_Record::kDouble);
  r.CreateSQL();
  return r.SQL();
}

bool site_writes_ibscbs(const std::string& site) {
  return Marn_Generic::GetSetting("ERP_NFE_XML_RT", nullptr, site) == "1";
}

}  // namespace fiscal::nf

namespace fiscal {

bool Cls_NotaFiscal::Recalcular_Reforma_Tributaria(const std::string& sFiou_Pkey,
                                                   bool bReajustar_ICMS) {
  ui::BusyPointer busy;
  ui::DoEvents();
  const auto saved = nf::read_saved_document(sFiou_Pkey);
  if (!saved) return false;
  if (!nf::site_writes_ibscbs(saved->fiou_site)) return true;
  // Items whose product left the register are not loaded: their rows stay as they are.
  nf::LoadedDocument loaded = nf::load_saved_document(*saved, nf::MissingProduct::Skip);
  nf::calculate_loaded_document(loaded, *saved, bReajustar_ICMS);
  Marn_Generic::TransactionScope tx("Cls_NotaFiscal.Recalcular_Reforma_Tributaria()");
  std::string batch;
  for (long i = 1; i <= loaded.model->Count(); ++i) {
    Cls_NotaFiscal_Item& item = *loaded.model->Item(i);
    batch += nf::ibscbs_delete_sql(item.Fiot_ID) + ";\n" + nf::ibscbs_insert_sql(item) + ";\n";
  }
  if (!batch.empty()) Marn_Generic::ExecuteSQL(batch, nullptr, Marn_Generic::adExecuteNoRecords);
  tx.commit();
  return true;
}

}  // namespace fiscal
