#include "forms/export/Cls_Export.h"

#include <filesystem>

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "forms/export/export_files.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace {

// A table's name as the name of its file in the export folder: a separator in it would put
// the file elsewhere, so it becomes "_".
std::string file_name_of(std::string name) {
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  if (name.empty() || name == "." || name == "..") name = "_" + name;
  return name;
}

std::string new_key() {
  db::Recordset rs = Marn_Generic::ExecuteSQL("SELECT NewId() AS ID");
  return core::text_of(rs, "Id");
}

}  // namespace

void Cls_Export::AddTable(Item objTable) {
  if (objTable) items_.push_back(std::move(objTable));
}

Cls_Export::Item Cls_Export::GetTable_Itens(std::string_view sTableName) const {
  const std::string name = vb::Trim(sTableName);
  for (const Item& item : items_)
    if (item->TableName() == name) return item;
  return nullptr;
}

void Cls_Export::RemoveTable(std::string_view sTableName) {
  const std::string name = vb::Trim(sTableName);
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if ((*it)->TableName() == name) {
      items_.erase(it);
      return;
    }
  }
}

bool Cls_Export::PerformExport(int FileFormat, int FieldName_Style, std::string& sPath) {
  if (sPath.empty() || sPath.back() != '/') sPath += '/';
  if (FileFormat != kExportXml && FileFormat != kExportAdtg) return false;
  try {
    return export_files(sPath, FieldName_Style, FileFormat);
  } catch (const std::exception&) {
    // Logged only: the export window tells the user that the export failed.
    Marn_Generic::HandleError(false, false, "Cls_Export.PerformExport()");
    return false;
  }
}

bool Cls_Export::export_files(const std::string& folder, int style, int format) {
  namespace fs = std::filesystem;
  for (const Item& item : items_) {
    db::Recordset rs = Marn_Generic::ExecuteSQL(item->GetSQL(style));
    if (format == kExportXml) {
      const fs::path file = fs::path(folder) / (file_name_of(item->TableAlias()) + ".xml");
      if (fs::exists(file)) throw vb::RuntimeError(58, "File already exists: " + file.string());
      forms::write_export_xml(rs, item->TableAlias(), file);
    } else {
      const std::string& name =
          style == kExportFriendlyNames ? item->TableAlias() : item->TableName();
      const fs::path file = fs::path(folder) / (file_name_of(name) + ".adtg");
      fs::remove(file);
      forms::write_export_compact(rs, file);
    }
  }
  return true;
}

bool Cls_Export::SaveProfile(const std::string& sPath, int FileFormat, int TypeName) {
  const std::string name =
      vb::InputBox("Entre com o nome desejado para o perfil:", "Salvar Perfil");
  if (vb::Trim(name).empty()) return false;
  try {
    Marn_Generic::TransactionScope tx("Cls_Export.SaveProfile()");
    const std::string profile = new_key();
    Cls_Record rec;
    rec.AddNew("VOQ_TableExport_Profile");
    rec.Fd("tbpr_pkey", profile, Cls_Record::kText);
    rec.Fd("tbpr_nome", name, Cls_Record::kText);
    rec.Fd("tbpr_path", sPath, Cls_Record::kText);
    rec.Fd("tbpr_file_format", FileFormat, Cls_Record::kLong);
    rec.Fd("tbpr_type_name", TypeName, Cls_Record::kLong);
    rec.CreateSQL();
    Marn_Generic::ExecuteSQL(rec.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
    for (const Item& item : items_) {
      const std::string table = new_key();
      Marn_Generic::ExecuteSQL(
          "INSERT INTO VOQ_TableExport_Table_Profile (tepr_pkey, tepr_tbpr_fkey, "
          "tepr_table_name) VALUES ($1, $2, $3)",
          {table, profile, item->TableName()}, nullptr, Marn_Generic::adExecuteNoRecords);
      for (const auto& field : item->fields())
        Marn_Generic::ExecuteSQL(
            "INSERT INTO VOQ_TableExport_TableField_Profile (tefp_tepr_fkey, tefp_field_name) "
            "VALUES ($1, $2)",
            {table, field.first}, nullptr, Marn_Generic::adExecuteNoRecords);
    }
    tx.commit();
    return true;
  } catch (const std::exception&) {
    // The scope rolled the profile back; the export window tells the user.
    Marn_Generic::HandleError(false, false, "Cls_Export.SaveProfile()");
    return false;
  }
}
