// What the NF-e settings window reads and writes besides the settings themselves: the list of
// branches, and the DANFE logo of a branch (`Site.site_danfe_logo`). The settings go through
// the shared setting reader and writer; the mail password through the secret-setting routine.
#pragma once

#include <string>
#include <vector>

namespace fiscal::nfe_config {

struct Branch {
  std::string code;
  std::string caption;  // "description [alias]"
};

// Every branch in the order of its code.
std::vector<Branch> branches();

// Writes the branch's stored logo to `path`; false when it has none or it cannot be written.
bool load_logo(const std::string& site_code, const std::string& path);
// Stores the bytes of the file as the branch's logo (committed at once, on a second
// connection); false when the branch or the file is missing.
bool save_logo(const std::string& site_code, const std::string& path);

// A new GUID drawn from the database, without braces.
std::string new_guid();

}  // namespace fiscal::nfe_config
