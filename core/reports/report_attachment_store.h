// A report's extra e-mail attachments: the files kept in the settings under the report's name.
#pragma once

#include <string>
#include <vector>

namespace forms::report_attachments {

// sett_valu of the settings whose key is LIKE the report's name upper-cased followed by
// "_ANXO_%", in value order, on the session's connection. The name goes in as a parameter;
// under LIKE its "_" match any one character.
std::vector<std::string> attachments_of_report(const std::string& report_name);

}  // namespace forms::report_attachments
