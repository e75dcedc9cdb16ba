// The subjects of the requests this program wrote to the companion programs, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace fiscal::test {

inline std::vector<std::string> request_subjects(db::Connection& conn) {
  std::vector<std::string> out;
  for (db::Recordset rs =
           conn.open("SELECT itms_subject FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST'"
                     " ORDER BY itms_datetime, itms_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(rs.Fields(0).Value().text_or_empty());
  return out;
}

}  // namespace fiscal::test
