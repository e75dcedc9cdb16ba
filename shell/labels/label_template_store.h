// The label templates (`VOQ_Report_Etiquetas`): report files of the report folder that print
// labels, each with a display name, remarks and one usage, the kind of document whose items it
// labels and how the labels are counted. Rows are only added and removed. Statements run on the
// session's connection; errors reach the caller.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// One usage: its flag column and the text the template list shows for it.
struct LabelUsage {
  const char* column;
  const char* list_text;
};

inline constexpr int kLabelUsageCount = 15;

// The usages in the order of their columns; the list shows the first true one.
const std::array<LabelUsage, kLabelUsageCount>& label_usages();

// What the list shows for a template none of whose usages above is set.
inline constexpr const char* kUnknownLabelUsage = "? Desconhecido ?";

struct LabelTemplate {
  std::string key;  // retq_pkey
  std::string file;
  std::string name;
  std::string usage_text;
  std::string memo;
};

// Every template in display name order, each with the list text of its usage.
std::vector<LabelTemplate> label_templates();

// Inserts a template, its texts trimmed, with only the flag of usage `usage` (an index of
// label_usages()) set, in one transaction; returns its key.
std::string add_label_template(std::string_view file, std::string_view name, std::string_view memo,
                               int usage);

// Deletes the template of that key, in one transaction.
void remove_label_template(std::string_view key);

// The stored name of a chosen template file: its name without the folder, with ".rpt" added
// unless it already ends so in any case, so that the name stays the file's own on a file
// system that tells cases apart.
std::string label_template_file_name(std::string_view path);

// The file of a stored template name in the report folder `folder`: the file of exactly that
// name, else one whose name differs from it only in case (a folder copied from a file system
// that ignores case); nullopt when there is none. Only the folder's own entries are looked at.
std::optional<std::filesystem::path> find_label_template_file(const std::filesystem::path& folder,
                                                              std::string_view stored_name);

}  // namespace shell
