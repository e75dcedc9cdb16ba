// The preview of one record's report, as the order screens print it: the window titled with
// the screen's caption and " - PREVIEW", maximised, the template from the report folder
// setting, the selection on the record's key without braces and with its quotes doubled.
#pragma once

#include <string>

namespace sales::order_release {

// `key_field` as the formula names it ("{Romaneio.roma_pkey}").
void preview_record_report(const std::string& caption, const std::string& report_file,
                           const std::string& key_field, const std::string& key);

}  // namespace sales::order_release
