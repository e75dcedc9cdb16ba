#include "fiscal/saved_document/nota_fiscal_ibscbs_rows.h"

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/record_rows.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "fiscal/saved_document/nota_fiscal_recalc.h"
#include "platform/vb/interaction.h"

namespace fiscal::nf {

std::string ibscbs_delete_sql(long fiot_id) {
  return "DELETE FROM Fiscal_Document_Out_Item_IBSCBS WHERE fiotic_fiot_id = " +
         std::to_string(fiot_id);
}

namespace {

// Cls_Record's kinds for the two writers of the row: one statement of its own, or the rows of
// a whole document at once.
void number(Cls_Record& r, const char* field, const db::Value& v, bool null = false) {
  if (null)
    r.Fd(field, db::Value("NULL"), Cls_Record::kRawSql);
  else
    r.Fd(field, v, Cls_Record::kDouble);
}
void text(Cls_Record& r, const char* field, const std::string& v, bool null = false) {
  if (null)
    r.Fd(field, db::Value("NULL"), Cls_Record::kRawSql);
  else
    r.Fd(field, db::Value(v), Cls_Record::kText);
}
void number(core::RecordRows& r, const char* field, const db::Value& v, bool null = false) {
  if (null)
    r.null_number(field);
  else
    r.number(field, v);
}
void text(core::RecordRows& r, const char* field, const std::string& v, bool null = false) {
  if (null)
    r.null_text(field);
  else
    r.text(field, db::Value(v));
}

// The columns of the item's one IBS/CBS row. The eight regular-taxation columns are NULL unless
// both the regular CST and classification are given.
template <class Row>
void ibscbs_columns(Row& r, Cls_NotaFiscal_Item& item) {
  number(r, "fiotic_fiot_id", db::Value(item.Fiot_ID));
  text(r, "fiotic_cst", item.IBSCBS_CST());
  text(r, "fiotic_cClassTrib", item.IBSCBS_cClassTrib());
  number(r, "fiotic_gIBSCBS_vBC", db::Value(item.IBSCBS_vBC()));
  number(r, "fiotic_gIBSCBS_gIBSUF_pIBSUF", db::Value(item.IBSCBS_pIBSUF()));
  number(r, "fiotic_gIBSCBS_gIBSUF_vIBSUF", db::Value(item.IBSCBS_vIBSUF()));
  number(r, "fiotic_gIBSCBS_gIBSMun_pIBSMun", db::Value(item.IBSCBS_pIBSMun()));
  number(r, "fiotic_gIBSCBS_gIBSMun_vIBSMun", db::Value(item.IBSCBS_vIBSMun()));
  number(r, "fiotic_gIBSCBS_gCBS_pCBS", db::Value(item.IBSCBS_pCBS()));
  number(r, "fiotic_gIBSCBS_gCBS_vCBS", db::Value(item.IBSCBS_vCBS()));
  const bool irregular =
      item.IBSCBS_gTribRegular_CSTReg().empty() || item.IBSCBS_gTribRegular_cClassTribReg().empty();
  text(r, "fiotic_gIBSCBS_gTribRegular_CSTReg", item.IBSCBS_gTribRegular_CSTReg(), irregular);
  text(r, "fiotic_gIBSCBS_gTribRegular_cClassTribReg", item.IBSCBS_gTribRegular_cClassTribReg(),
       irregular);
  number(r, "fiotic_gIBSCBS_gTribRegular_pAliqEfetRegIBSUF",
         db::Value(item.IBSCBS_gTribRegular_pAliqEfetRegIBSUF()), irregular);
  number(r, "fiotic_gIBSCBS_gTribRegular_vTribRegIBSUF",
         db::Value(item.IBSCBS_gTribRegular_vTribRegIBSUF()), irregular);
  number(r, "fiotic_gIBSCBS_gTribRegular_pAliqEfetRegIBSMun",
         db::Value(item.IBSCBS_gTribRegular_pAliqEfetRegIBSMun()), irregular);
  number(r, "fiotic_gIBSCBS_gTribRegular_vTribRegIBSMun",
         db::Value(item.IBSCBS_gTribRegular_vTribRegIBSMun()), irregular);
  number(r, "fiotic_gIBSCBS_gTribRegular_pAliqEfetRegCBS",
         db::Value(item.IBSCBS_gTribRegular_pAliqEfetRegCBS()), irregular);
  number(r, "fiotic_gIBSCBS_gTribRegular_vTribRegCBS",
         db::Value(item.IBSCBS_gTribRegular_vTribRegCBS()), irregular);
  number(r, "fiotic_gIBSCBS_gIBSUF_gRed_pRedAliq", db::Value(item.IBSCBS_pRedIBS()));
  number(r, "fiotic_gIBSCBS_gIBSUF_gRed_pAliqEfet", db::Value(item.IBSCBS_gIBSUF_gRed_pAliqEfet()));
  number(r, "fiotic_gIBSCBS_gIBSMun_gRed_pRedAliq", db::Value(item.IBSCBS_pRedIBS()));
  number(r, "fiotic_gIBSCBS_gIBSMun_gRed_pAliqEfet",
         db::Value(item.IBSCBS_gIBSMun_gRed_pAliqEfet()));
  number(r, "fiotic_gIBSCBS_gCBS_gRed_pRedAliq", db::Value(item.IBSCBS_pRedCBS()));
  number(r, "fiotic_gIBSCBS_gCBS_gRed_pAliqEfet", db::Value(item.IBSCBS_gCBS_gRed_pAliqEfet()));
}

}  // namespace

std::string ibscbs_insert_sql(Cls_NotaFiscal_Item& item) {
  Cls_Record r;
  r.AddNew("Fiscal_Document_Out_Item_IBSCBS");
  ibscbs_columns(r, item);
  r.CreateSQL();
  return r.SQL();
}

void write_ibscbs_rows(const std::vector<Cls_NotaFiscal_Item*>& items, bool insert) {
  if (items.empty()) return;
  db::Connection& conn = Session().Connection();
  std::string ids;
  core::RecordRows rows("Fiscal_Document_Out_Item_IBSCBS");
  for (Cls_NotaFiscal_Item* item : items) {
    ids += (ids.empty() ? "" : ",") + std::to_string(item->Fiot_ID);
    if (!insert) continue;
    rows.row();
    ibscbs_columns(rows, *item);
  }
  // The list goes as text, so the statement is prepared once rather than planned each time.
  conn.execute(
      "DELETE FROM Fiscal_Document_Out_Item_IBSCBS WHERE fiotic_fiot_id ="
      " ANY($1::text::integer[])",
      {db::Value("{" + ids + "}")});
  rows.insert(conn);
}

bool site_writes_ibscbs(const std::string& site) {
  return Marn_Generic::GetSetting("ERP_NFE_XML_RT", nullptr, site) == "1";
}

}  // namespace fiscal::nf

namespace fiscal {

bool Cls_NotaFiscal::Recalcular_Reforma_Tributaria(const std::string& sFiou_Pkey,
                                                   bool bReajustar_ICMS) {
  vb::BusyPointer busy;
  vb::DoEvents();
  const auto saved = nf::read_saved_document(sFiou_Pkey);
  if (!saved) return false;
  if (!nf::site_writes_ibscbs(saved->fiou_site)) return true;
  // Items whose product left the register are not loaded: their rows stay as they are.
  nf::LoadedDocument loaded = nf::load_saved_document(*saved, nf::MissingProduct::Skip);
  nf::calculate_loaded_document(loaded, *saved, bReajustar_ICMS);
  Marn_Generic::TransactionScope tx("Cls_NotaFiscal.Recalcular_Reforma_Tributaria()");
  std::vector<Cls_NotaFiscal_Item*> items;
  for (long i = 1; i <= loaded.model->Count(); ++i) items.push_back(loaded.model->Item(i).get());
  nf::write_ibscbs_rows(items, true);
  tx.commit();
  return true;
}

}  // namespace fiscal
