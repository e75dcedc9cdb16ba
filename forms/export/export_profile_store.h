// The statements of the export window: the catalogue of exportable tables and columns, the
// database's own tables, and the stored profiles (read, renamed, deleted with all their rows).
// Every key and name enters its statement as a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace forms {

struct ExportProfileChoice {
  std::string key;
  std::string name;
};

struct ExportCatalogueTable {
  std::string key;
  std::string table_name;
  std::string alias;
  std::string description;
};

struct ExportCatalogueField {
  std::string key;
  std::string name;   // the database column
  std::string alias;  // its friendly name
};

struct ExportProfileTable {
  std::string table_name;
  std::string where;  // trimmed; "" for none
  std::vector<std::string> fields;
};

struct ExportProfile {
  std::string path;
  long file_format = 0;
  long type_name = 0;
};

// The profiles in name order.
std::vector<ExportProfileChoice> export_profiles();
// The catalogue's tables, in key order.
std::vector<ExportCatalogueTable> export_catalogue_tables();
// The tables and views of the database's own schema, in name order.
std::vector<std::string> database_tables();
// The catalogue columns of a catalogue table, in their display order.
std::vector<ExportCatalogueField> export_catalogue_fields(const std::string& table_key);
// A profile's tables, each with its columns in the order they were stored.
std::vector<ExportProfileTable> export_profile_tables(const std::string& profile_key);
std::optional<ExportProfile> export_profile(const std::string& profile_key);
void rename_export_profile(const std::string& profile_key, const std::string& name);
// Deletes the profile's columns, tables and row in one transaction; false (nothing deleted,
// the user told through the error handler) when it fails.
bool delete_export_profile(const std::string& profile_key);

}  // namespace forms
