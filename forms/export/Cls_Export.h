// Cls_Export: one table export, the ordered list of its table entries; it writes one file per
// entry in the XML or the compact form (export_files.h) and stores the choice as a named
// profile. The export window owns one for as long as it is open; entries are shared with the
// window, which keeps editing the entry it shows.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/export/Cls_Export_Item.h"

// Format codes of an export (`tbpr_file_format`).
inline constexpr int kExportAccess2000 = 1;  // offered, not supported
inline constexpr int kExportXml = 2;
inline constexpr int kExportAdtg = 3;

class Cls_Export {
 public:
  using Item = std::shared_ptr<Cls_Export_Item>;

  // Appends the entry; a null entry is ignored.
  void AddTable(Item objTable);
  int Count() const { return static_cast<int>(items_.size()); }
  // The first entry whose table name equals the trimmed argument (case counts), or null.
  Item GetTable_Itens(std::string_view sTableName) const;
  // Removes the first entry of that table name; nothing when there is none.
  void RemoveTable(std::string_view sTableName);
  const std::vector<Item>& items() const { return items_; }

  // Writes every entry's rows into `sPath`, which gets a final "/" when it lacks one. Format 2
  // writes <alias>.xml and fails on a file already there; format 3 writes <alias>.adtg with
  // friendly names and <table>.adtg with original ones, replacing the file. True when every
  // table was written; another format, a refused statement or a file that cannot be written
  // give false (the files written before stay).
  bool PerformExport(int FileFormat, int FieldName_Style, std::string& sPath);

  // Asks the profile's name and stores the profile, its tables and their columns in one
  // transaction. False, nothing stored, when the name is blank or a statement fails.
  bool SaveProfile(const std::string& sPath, int FileFormat, int TypeName);

 private:
  bool export_files(const std::string& folder, int style, int format);
  std::vector<Item> items_;
};
