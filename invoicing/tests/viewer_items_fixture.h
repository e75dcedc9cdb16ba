// The fixture of the viewer's item, receivable and stock command tests: a saved document of the
// invoice model's fixture (movement type, site, products) opened in the viewer through the
// headless Host, a pending-authorisation dialog that grants or refuses, and function rights.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "security/pending/PendingDialog.h"

namespace invoicing::viewer::test {

// Records what a pending check lists and authorises it when the test says so.
class AnsweringPending : public PendingDialog {
 public:
  AnsweringPending(std::vector<std::string>& listed, bool grant) : listed_(listed), grant_(grant) {}
  void block_authorisation() override {}
  void set_Seev_Pkey(const std::string&) override {}
  void add_item(const Pendencia& item) override {
    listed_.push_back(item.Descricao + "|" + item.Funcao_Liberacao);
  }
  void set_memo(const std::string&) override {}
  void set_NotCheckSkill(bool) override {}
  void show_modal() override {}
  bool Autorizado() const override { return grant_; }
  void set_Autorizado(bool a) override { grant_ = a; }
  std::string ValidateUserPkey() const override { return grant_ ? "0000000001" : ""; }
  void set_ValidateUserPkey(const std::string&) override {}
  void unload() override {}

 private:
  std::vector<std::string>& listed_;
  bool grant_;
};

class ViewerItemsTest : public fiscal::test::NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    sign_in();
    saved_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<AnsweringPending>(pending, grant); });
  }
  void TearDown() override {
    Forms().unload<frm_ConsultaNotaFiscal>();
    viewer_dialogs() = {};
    security::set_pending_dialog_factory(std::move(saved_));
    NotaFiscalSavedDocumentTest::TearDown();
  }
  void grant_function(const std::string& function) {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $2,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $1",
        {db::Value(function), db::Value(Session().UserKey)});
  }
  // Document D1 of product P1 worth `total`, with its extension row and a finance type for
  // its receivables, as a recalculation needs it.
  void recalculable_document(const std::string& total) {
    product("P1");
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_valo_nomina, mofi_valo_liquid)"
        " VALUES ('BOTH', 1, 1)");
    saved_document("D1", {{"fiou_valu", total}, {"fiou_prod_valu", total}});
    conn().execute("INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) VALUES ('D1')");
  }
  frm_ConsultaNotaFiscal& open(const std::string& key) {
    frm_ConsultaNotaFiscal& form = Forms().get<frm_ConsultaNotaFiscal>();
    form.Load();
    form.SetDocumentChange(true);  // as the callers that open a document to correct it
    form.CarregaNotaFiscal(key);
    form.Show();
    form.tabNota.SetTab(frm_ConsultaNotaFiscal::kTabItens);
    return form;
  }
  // The grid row of the item.
  ui::ReportRow& row_of(frm_ConsultaNotaFiscal& f, const std::string& item) {
    for (ui::ReportRow* r : f.rptItens.Rows().rows())
      if (r->Record() != nullptr &&
          r->Record()->Item(frm_ConsultaNotaFiscal::kColItemPkey).Value().text_or_empty() == item)
        return *r;
    throw std::runtime_error("no row for item " + item);
  }
  ui::ReportColumn& col(frm_ConsultaNotaFiscal& f, int item_index) {
    return *f.rptItens.Columns().Find(item_index);
  }

  ui_test::TestHost host;
  std::vector<std::string> pending;
  bool grant = false;

 private:
  PendingDialogFactory saved_;
};

}  // namespace invoicing::viewer::test
