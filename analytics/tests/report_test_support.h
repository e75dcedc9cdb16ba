// What the report forms' tests share: a signed-in session over the test database whose report
// folder holds the area's templates, and the text of the report the preview shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {

class ReportFormTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    Session().SessionId = "7";
    Session().Computer = "PC1";
    Session().Database = "VoqMarn";
    setting("Report_Directory", voq::test::source_path("analytics/reports"));
  }
  void TearDown() override {
    frmPreview_Crystal::close_all();
    SessionTest::TearDown();
  }
  void setting(const std::string& key, const std::string& value) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu",
        {db::Value(key), db::Value(value)});
  }
  template <class F>
  F& open() {
    Forms().unload<F>();
    F& f = Forms().get<F>();
    f.Show();
    return f;
  }
  // The report shown in the preview window; null when none is.
  std::shared_ptr<reports::Report> shown() {
    std::shared_ptr<reports::Report> report;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible())
        report = p->report();
    return report;
  }
  // The text of the first page of the report shown.
  std::string shown_text() {
    const std::shared_ptr<reports::Report> report = shown();
    if (!report) return {};
    std::string text;
    for (const std::string& l : reports::page_lines(report->Render(), 0)) text += l + "\n";
    return text;
  }
  ui_test::TestHost host;
};

// The entry of the combo whose caption is `caption`; -1 (and a failure) when none is.
inline int entry_of(const ui::ComboBox& combo, const std::string& caption) {
  for (int i = 0; i < combo.ListCount(); ++i)
    if (vb::Trim(vb::Left(combo.List(i), static_cast<long>(vb::Len(caption)))) == caption) return i;
  ADD_FAILURE() << "no entry " << caption;
  return -1;
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace analytics::report_selection
