// The delivery-place chooser: the customer's extra places beside its own delivery address, the
// chosen one written as the document's only delivery row in one unit of work, the refusals
// that keep the dialog open, and when the chooser is offered at all.
#include <gtest/gtest.h>

#include "invoicing/screens/workbench/dialogs/frmFaturamento_Enderecos.h"
#include "invoicing/tests/workbench_dialogs_fixture.h"
#include "invoicing/workbench/dialogs/delivery_place_store.h"
#include "platform/ui/report_row.h"

namespace invoicing::test {
namespace {

// Runs the chooser against database rows: the addresses of document D1, its customer C1 and the
// customer's extra places are stored, a grid row is picked by name, the save button is pressed and
// the delivery table is read back as one text. Replies to the dialog's messages are set on the
// host before the click, because the click itself raises them. The last test first asks the rule
// that decides whether the chooser is offered, then runs the modal path once.
class DeliveryPlaceTest : public WorkbenchDialogsTest {
 protected:
  // The document's street equals the customer's once trimmed, so D1 starts without a differing
  // address. The blanks and the NULL complement tell a cleaned copy from a raw one.
  void SetUp() override {
    WorkbenchDialogsTest::SetUp();
    document("D1", "2", "1", ", fiou_deli_adrr", ", 'Rua A'");
    conn().execute(
        "UPDATE Customer SET cust_deli_adrr = '  Rua A ', cust_deli_comp = NULL,"
        " cust_deli_zip = '13000-000', cust_deli_stat = ' SP ', cust_deli_coun = 'Brasil'"
        " WHERE cust_pkey = 'C1'");
  }
  void place(const std::string& name, const std::string& street) {
    conn().execute(
        "INSERT INTO QIX_Cliente_Enderecos (clend_cust_fkey, clend_nome, clend_cpf_cnpj,"
        " clend_adrr, clend_numb, clend_comp, clend_city, clend_stat) VALUES ('C1', $1,"
        " '12.345.678/0001-90', $2, ' 7 ', NULL, 'Sumaré', 'SP')",
        {db::Value(name), db::Value(street)});
  }
  std::vector<std::string> grid_names(frmFaturamento_Enderecos& f) {
    std::vector<std::string> names;
    for (ui::ReportRow* row : f.rptEndereco.Rows())
      names.push_back(row->Record()->Item(0).Value().text_or_empty());
    return names;
  }
  // A name that is not in the grid selects nothing and fails nothing here, so the next save would
  // work on the earlier choice or on none.
  void choose(frmFaturamento_Enderecos& f, const std::string& name) {
    for (ui::ReportRow* row : f.rptEndereco.Rows())
      if (row->Record()->Item(0).Value().text_or_empty() == name) f.rptEndereco.user_select(*row);
  }
  // A NULL in one column would make that row's whole text NULL and string_agg would skip it, so
  // the fields must be stored as empty texts to appear. A second row would follow a ';', which
  // lets one comparison check the row count too.
  std::string delivery_rows() {
    return scalar(
        "SELECT COALESCE(string_agg(fdodl_entrega_xNome || '|' || fdodl_entrega_adrr || '|' ||"
        " fdodl_entrega_numb || '|' || fdodl_entrega_comp || '|' || fdodl_entrega_zip || '|' ||"
        " fdodl_entrega_city || '|' || fdodl_entrega_stat || '|' || fdodl_entrega_pais || '|' ||"
        " fdodl_entrega_cpf_cnpj || '|' || fdodl_entrega_IE, ';'), '<none>')"
        " FROM Fiscal_Document_Out_Delivery WHERE fdodl_fiou_fkey = 'D1'");
  }
};

TEST_F(DeliveryPlaceTest, TheStandardAddressIsCopiedTrimmedWithNullsAsEmptyTexts) {
  frmFaturamento_Enderecos f;
  f.Show();
  f.VoqLoad("D1");
  EXPECT_EQ(grid_names(f), std::vector<std::string>{"<ENTREGA PADRÃO>"});
  EXPECT_EQ(f.rptEndereco.Rows().Row(0).Record()->Item(2).Value().text_or_empty(), "Rua A");
  choose(f, "<ENTREGA PADRÃO>");
  host.answer(kDeliveryConfirm, ui::vbYes);
  host.answer(kDeliveryAssigned, ui::vbOK);
  f.cmdSave.user_click();
  EXPECT_FALSE(f.loaded());
  // The grid's label is stored as the place's name. The empty field after 10 is the NULL
  // complement, and ' SP ' has become SP.
  EXPECT_EQ(delivery_rows(), "<ENTREGA PADRÃO>|Rua A|10||13000-000|Campinas|SP|Brasil||");
}

TEST_F(DeliveryPlaceTest, AnExtraPlaceReplacesTheDocumentsDeliveryRowEachTime) {
  place("Depósito Sul", " Av. B ");
  place("Armazém", "Rua C");
  // The second pass starts with the row saved by the first, so it is the one that shows the
  // replacement.
  for (const char* name : {"Depósito Sul", "Armazém"}) {
    SCOPED_TRACE(name);
    frmFaturamento_Enderecos f;
    f.Show();
    f.VoqLoad("D1");
    // The standard entry leads and the extra places follow by name: Armazém precedes Depósito Sul
    // although it was inserted later.
    EXPECT_EQ(grid_names(f),
              (std::vector<std::string>{"<ENTREGA PADRÃO>", "Armazém", "Depósito Sul"}));
    choose(f, name);
    host.answer(kDeliveryConfirm, ui::vbYes);
    host.answer(kDeliveryAssigned, ui::vbOK);
    f.cmdSave.user_click();
  }
  // One row only, the last choice, with its document number and trimmed fields.
  EXPECT_EQ(delivery_rows(), "Armazém|Rua C|7|||Sumaré|SP||12.345.678/0001-90|");
}

TEST_F(DeliveryPlaceTest, RefusedOrUnconfirmedOrVanishedChoicesWriteNothingAndKeepTheDialog) {
  place("Depósito Sul", "Av. B");
  frmFaturamento_Enderecos f;
  f.Show();
  f.VoqLoad("D1");
  host.answer(kDeliveryChooseFirst, ui::vbOK);
  f.cmdSave.user_click();
  EXPECT_TRUE(f.Visible());

  choose(f, "Depósito Sul");
  host.answer(kDeliveryConfirm, ui::vbNo);
  f.cmdSave.user_click();
  EXPECT_TRUE(f.Visible());

  // The grid still holds the row read by VoqLoad, so the choice can be confirmed and the place is
  // missed only while saving.
  conn().execute("DELETE FROM QIX_Cliente_Enderecos");  // another workstation removed it
  host.answer(kDeliveryConfirm, ui::vbYes);
  f.cmdSave.user_click();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(delivery_rows(), "<none>");

  f.cmdSair.user_click();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(delivery_rows(), "<none>");
}

TEST_F(DeliveryPlaceTest, TheChooserIsOfferedWhenSwitchedOnAndThereIsAnotherPlace) {
  struct Case {
    const char* setting;
    bool extra_place;
    const char* document_street;
    bool offered;
  } cases[] = {
      {"0", true, "Rua Z", false},    // switched off
      {"1", false, "rua a ", false},  // the same street, by upper case and trimmed
      {"1", false, "Rua Z", true},    // a different street
      {"1", true, "Rua A", true},     // an extra place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.setting << c.extra_place << c.document_street);
    // Cases share the database, so a place left by an earlier case would change the answer of the
    // next.
    conn().execute("DELETE FROM QIX_Cliente_Enderecos");
    setting("ERP_FAT_NFE_ENTREGA_AUTO", c.setting);
    if (c.extra_place) place("Depósito Sul", "Av. B");
    conn().execute("UPDATE Fiscal_Document_Out SET fiou_deli_adrr = $1 WHERE fiou_pkey = 'D1'",
                   {db::Value(c.document_street)});
    EXPECT_EQ(workbench::delivery_place_wanted("D1"), c.offered);
  }
  // Offered: the dialog shows; closed, it leaves the document as it was.
  host.on_modal<frmFaturamento_Enderecos>([](frmFaturamento_Enderecos& f) {
    // The standard entry and the extra place left by the last case, whose setting also keeps the
    // chooser switched on.
    EXPECT_EQ(f.rptEndereco.Rows().Count(), 2);
    f.cmdSair.user_click();
  });
  offer_delivery_place("D1");
  EXPECT_EQ(delivery_rows(), "<none>");
}

}  // namespace
}  // namespace invoicing::test
