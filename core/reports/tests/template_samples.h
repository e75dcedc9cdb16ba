// Sample rows for report templates: every field a report (and each of its sub-reports) reads
// comes from a query of `count` rows of one sample value of the column's type, so a template
// renders full pages without rows of its own tables; and the session test that lays pages out
// with the Qt page renderer's measures.
#pragma once

#include <set>
#include <string>

#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/reports/page_output.h"
#include "platform/reports/report.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/vb/strings.h"

namespace voq::test {

// A sample of the column's type: a large amount, a code number, a date and time, a flag, and
// a short text; a percentage column (its name says so) a rate, as products of amounts by rates
// stay in range. How much of a long text a cell shows is the data's affair; the samples guard
// the places of the cells and the texts the templates print themselves (titles, page counts,
// dates, captions).
inline std::string template_sample(db::Connection& conn, const std::string& table,
                                   const std::string& column) {
  db::Recordset rs = conn.open(
      "SELECT data_type, character_maximum_length FROM information_schema.columns "
      "WHERE table_name = lower($1) AND column_name = lower($2) "
      "AND table_schema = ANY (current_schemas(false))",
      {db::Value(table), db::Value(column)});
  const std::string type = rs.EOF_() ? "text" : rs.Fields(0).Value().text_or_empty();
  const long length =
      rs.EOF_() || rs.Fields(1).Value().is_null() ? 0 : rs.Fields(1).Value().to_long();
  const bool number =
      type == "numeric" || type == "money" || type == "double precision" || type == "real";
  const std::string name = vb::LCase(column);
  if (number &&
      (name.find("perc") != std::string::npos || name.find("particip") != std::string::npos ||
       name.find("aliq") != std::string::npos))
    return "12.5::numeric(19,4)";
  if (number) return "1234567.89::numeric(19,4)";
  if (type == "integer" || type == "bigint") return "123456";
  if (type == "smallint") return "1::smallint";
  if (type == "boolean") return "true";
  if (type.rfind("timestamp", 0) == 0 || type == "date") return "'2026-12-28 14:35:00'::timestamp";
  return length == 1 ? "'X'::text" : "'Ex'::text";
}

// The report and its sub-reports read `count` sample rows instead of their tables, every
// record kept (the selection is the callers').
inline void feed_template_samples(db::Connection& conn, reports::Report& report, int count) {
  std::set<std::string> columns;
  std::string select;
  for (const auto& [table, column] : report.Fields()) {
    if (!columns.insert(vb::LCase(column)).second) continue;
    select += (select.empty() ? "" : ", ") + template_sample(conn, table, column) + " AS " +
              vb::LCase(column);
  }
  if (select.empty()) select = "1 AS sample_row";
  report.SetSQLQuery("SELECT " + select + " FROM generate_series(1, " + std::to_string(count) +
                     ") AS g");
  report.SetRecordSelectionFormula("");
  report.LogOn(&conn);
  for (const std::string& name : report.SubreportNames())
    feed_template_samples(conn, report.OpenSubreport(name), count);
}

// A session whose reports are measured and drawn by the Qt page renderer.
class RenderingSessionTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ui_qt::register_page_output();
  }
  void TearDown() override {
    reports::register_page_output(nullptr);
    SessionTest::TearDown();
  }
};

}  // namespace voq::test
