#include "forms/export/export_profile_store.h"

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"

namespace forms {

std::vector<ExportProfileChoice> export_profiles() {
  std::vector<ExportProfileChoice> out;
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT tbpr_pkey, tbpr_nome FROM VOQ_TableExport_Profile ORDER BY tbpr_nome, tbpr_pkey");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "tbpr_pkey"), core::text_of(rs, "tbpr_nome")});
  return out;
}

std::vector<ExportCatalogueTable> export_catalogue_tables() {
  std::vector<ExportCatalogueTable> out;
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT texp_pkey, texp_table_name, texp_table_alias, texp_table_desc "
      "FROM VOQ_TableExport ORDER BY texp_pkey");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "texp_pkey"), core::trimmed(rs, "texp_table_name"),
                   core::text_of(rs, "texp_table_alias"), core::trimmed(rs, "texp_table_desc")});
  return out;
}

std::vector<std::string> database_tables() {
  std::vector<std::string> out;
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
      "ORDER BY table_name");
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(core::text_of(rs, "table_name"));
  return out;
}

std::vector<ExportCatalogueField> export_catalogue_fields(const std::string& table_key) {
  std::vector<ExportCatalogueField> out;
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT tefi_pkey, tefi_field_alia, tefi_field_name FROM VOQ_TableExport_Field "
      "WHERE tefi_texp_fkey = $1 ORDER BY tefi_order, tefi_pkey",
      {table_key});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "tefi_pkey"), core::text_of(rs, "tefi_field_name"),
                   core::text_of(rs, "tefi_field_alia")});
  return out;
}

std::vector<ExportProfileTable> export_profile_tables(const std::string& profile_key) {
  std::vector<ExportProfileTable> out;
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT tepr_pkey, tepr_table_name, tepr_sql_where FROM VOQ_TableExport_Table_Profile "
      "WHERE tepr_tbpr_fkey = $1 ORDER BY tepr_pkey",
      {profile_key});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ExportProfileTable t{
        core::text_of(rs, "tepr_table_name"), core::trimmed(rs, "tepr_sql_where"), {}};
    db::Recordset f = Marn_Generic::ExecuteSQL(
        "SELECT tefp_field_name FROM VOQ_TableExport_TableField_Profile "
        "WHERE tefp_tepr_fkey = $1 ORDER BY tefp_id",
        {rs.Fields("tepr_pkey").Value()});
    for (; !f.EOF_(); f.MoveNext()) t.fields.push_back(core::text_of(f, "tefp_field_name"));
    out.push_back(std::move(t));
  }
  return out;
}

std::optional<ExportProfile> export_profile(const std::string& profile_key) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT tbpr_path, tbpr_file_format, tbpr_type_name FROM VOQ_TableExport_Profile "
      "WHERE tbpr_pkey = $1",
      {profile_key});
  if (rs.EOF_()) return std::nullopt;
  auto number = [&](const char* f) {
    const db::Value v = rs.Fields(f).Value();
    return v.is_null() ? 0L : static_cast<long>(v.to_long());
  };
  return ExportProfile{core::trimmed(rs, "tbpr_path"), number("tbpr_file_format"),
                       number("tbpr_type_name")};
}

void rename_export_profile(const std::string& profile_key, const std::string& name) {
  Cls_Record rec;
  rec.Edit("VOQ_TableExport_Profile", {{"tbpr_pkey", profile_key}});
  rec.Fd("tbpr_nome", name, Cls_Record::kText);
  rec.CreateSQL();
  Marn_Generic::ExecuteSQL(rec.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
}

bool delete_export_profile(const std::string& profile_key) {
  return Marn_Generic::DoTransaction(
      [&] {
        Marn_Generic::ExecuteSQL(
            "DELETE FROM VOQ_TableExport_TableField_Profile WHERE tefp_tepr_fkey IN "
            "(SELECT tepr_pkey FROM VOQ_TableExport_Table_Profile WHERE tepr_tbpr_fkey = $1)",
            {profile_key}, nullptr, Marn_Generic::adExecuteNoRecords);
        Marn_Generic::ExecuteSQL(
            "DELETE FROM VOQ_TableExport_Table_Profile WHERE tepr_tbpr_fkey = $1", {profile_key},
            nullptr, Marn_Generic::adExecuteNoRecords);
        Marn_Generic::ExecuteSQL("DELETE FROM VOQ_TableExport_Profile WHERE tbpr_pkey = $1",
                                 {profile_key}, nullptr, Marn_Generic::adExecuteNoRecords);
      },
      "frmExport.cmdExcluir_Click()");
}

}  // namespace forms
