#include "core/reports/report_attachment_store.h"

#include "core/session/session_context.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/strings.h"

namespace forms::report_attachments {

std::vector<std::string> attachments_of_report(const std::string& report_name) {
  db::Recordset files = Session().Connection().open(
      "SELECT sett_valu AS Arquivo FROM VOQ_Setting WHERE sett_pkey LIKE $1 ORDER BY sett_valu",
      {db::Value(vb::UCase(report_name) + "_ANXO_%")});
  std::vector<std::string> names;
  for (; !files.EOF_(); files.MoveNext()) names.push_back(files.Fields(0).Value().text_or_empty());
  return names;
}

}  // namespace forms::report_attachments
