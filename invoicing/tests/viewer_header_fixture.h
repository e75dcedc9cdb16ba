// The fixture of the viewer's header tests: the viewer's fixture with the pending-items dialog
// replaced by one that lists what it is shown, a document opened in edit mode, function rights
// granted to the session's user, and one column read back as text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "invoicing/tests/viewer_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/tests/listed_pending_items.h"

namespace invoicing::viewer::test {

class HeaderTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    saved_factory_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(listed); });
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_factory_));
    ViewerTest::TearDown();
  }

  // The document written, then shown in edit mode.
  frm_ConsultaNotaFiscal& open(const Doc& d = {}) {
    document(d);
    prepare(d);
    frm_ConsultaNotaFiscal& f = viewer();
    f.SetDocumentChange(true);
    f.CarregaNotaFiscal(d.key);
    f.Show();
    return f;
  }
  // What a test adds to the document before it is shown.
  virtual void prepare(const Doc&) {}

  void grant(const char* right) {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey)"
        " SELECT $1, fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $2",
        {db::Value(Session().UserKey), db::Value(right)});
  }

  // The first column of the first row as text; "<none>" without a row, "<null>" for NULL.
  std::string column(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  std::vector<std::string> listed;  // what the pending-items dialog was shown
  PendingDialogFactory saved_factory_;
};

}  // namespace invoicing::viewer::test
