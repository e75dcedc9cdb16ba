// The customer mass change on the real database: its refusals (nothing ticked, no edit right,
// unfilled choices, the seller release, No to the confirmation) write nothing; a confirmed
// change writes exactly the ticked columns of every listed customer, and a customer the
// server refuses leaves every customer as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "registers/screens/customer/frmCustomer_Mass_Change.h"
#include "registers/tests/customer_card_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer_Mass_Change;
using Strings = std::vector<std::string>;

// Runs the mass change form from ticking boxes to the rows it leaves in the Customer table. Each
// test opens a fresh form over a list of customer keys, ticks and fills fields, queues the answers
// to the coming dialogs and presses the save button through save(). The outcome is read back with
// customers(), which turns the whole table into one text to compare with kUnchanged or with the
// expected new state. Dialog answers and handlers must be set before saving, because the dialogs
// open inside the click.
constexpr const char* kConfirm =
    "Confirma a alteração dos clientes marcados conforme os dados informados?";

class CustomerMassChangeTest : public CustomerCardTest {
 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    // One carrier, one line of business and one payment term are enough, since the tests pick
    // entries by position or by code. The carrier's key 01007 differs from its code 007, so a test
    // can tell which of the two was written.
    conn().execute_script(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'Bia'), ('S2', 'Caio');"
        "INSERT INTO Ramos (ramo_pkey, ramo_desc) VALUES ('R1', 'Varejo');"
        "INSERT INTO Carrier (carr_pkey, carr_code, carr_desc) VALUES ('01007', '007',"
        " 'Rápido Sul');"
        "INSERT INTO Installmenting (tall_pkey, tall_code, tall_desc) VALUES ('T1', '001',"
        " '30 dias');");
    // The three customers start with the same values, so any difference afterwards comes from the
    // change. The third is not in the default list of open() and serves as the control row.
    for (const char* code : {"000001", "000002", "000003"})
      add_customer(code, std::string("Cliente ") + code,
                   {{"cust_status", db::Value("2")},
                    {"cust_sell_fkey", db::Value("S1")},
                    {"cust_ramo_fkey", db::Value("R1")},
                    {"cust__abc", db::Value("A")},
                    {"cust_city", db::Value("Campinas")},
                    {"cust_birt_date", db::Value(vb::DateTime::from_parts(1980, 5, 1))}});
    // Takes the installed factory out and keeps it, then registers the real dialog. In the other
    // order the dialog registered here would be the one saved and put back.
    saved_ = security::set_pending_dialog_factory({});
    security::register_pending_dialog();
  }
  void TearDown() override {
    // The factory is shared by the whole process, so it goes back before the next test can ask for
    // a dialog.
    security::set_pending_dialog_factory(std::move(saved_));
    CustomerCardTest::TearDown();
  }

  frmCustomer_Mass_Change& open(const Strings& keys = {"01000001", "01000002"}) {
    // Forms() keeps one instance for each form type. Unloading it gives a clean form even when an
    // earlier case in the same test left one open with boxes ticked.
    Forms().unload<frmCustomer_Mass_Change>();
    frmCustomer_Mass_Change& f = Forms().get<frmCustomer_Mass_Change>();
    f.Load();
    for (const std::string& k : keys) f.Add_Customer(k);
    f.Show();
    return f;
  }
  // A click toggles the box, so calling this twice on one box unticks it again.
  static void tick(ui::CheckBox& box) { box.user_click(); }
  // Salvar; with `pending`, the authorisation dialog must come and is refused: the items it
  // listed.
  Strings save(frmCustomer_Mass_Change& f, bool pending = false) {
    Strings rows;
    // The handler must be in place before the click, because the modal dialog opens and closes
    // while the click is still running. Closing it by its exit button counts as refusing the
    // release.
    if (pending)
      host.on_modal<frmSecurity_Pendencias>([&rows](frmSecurity_Pendencias& d) {
        for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
          rows.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
        d.cmdSair.user_click();
      });
    f.cmdSalvar.user_click();
    return rows;
  }
  // The fields run code, status, seller, line of business, ABC, birth date, payment terms,
  // commission, city and last user. COALESCE turns NULL into '-', which keeps it apart from an
  // empty text; without it a single NULL would make the whole concatenation NULL and string_agg
  // would silently drop that customer.
  std::string customers() {
    return scalar(
        "SELECT string_agg(cust_code || ':' || COALESCE(cust_status, '-') || ':' ||"
        " COALESCE(cust_sell_fkey, '-') || ':' || COALESCE(cust_ramo_fkey, '-') || ':' ||"
        " COALESCE(cust__abc, '-') || ':' || COALESCE(to_char(cust_birt_date, 'YYYY-MM-DD'),"
        " '-') || ':' || COALESCE(cust_tall_fkey, '-') || ':' ||"
        " COALESCE(cust_comissao_base_perc::text, '-') || ':' || COALESCE(cust_city, '-') ||"
        " ':' || COALESCE(cust_cuse_fkey, '-'), ',' ORDER BY cust_code) FROM Customer");
  }
  // The last '-' of each customer shows that no user was stamped either. City is not a field these
  // tests tick, so Campinas must survive every change.
  static constexpr const char* kUnchanged =
      "000001:2:S1:R1:A:1980-05-01:-:-:Campinas:-,000002:2:S1:R1:A:1980-05-01:-:-:Campinas:-,"
      "000003:2:S1:R1:A:1980-05-01:-:-:Campinas:-";

  PendingDialogFactory saved_;
};

TEST_F(CustomerMassChangeTest, OpensWithListsFilledAndEveryValueControlDisabled) {
  frmCustomer_Mass_Change& f = open({"01000001", "01000001"});
  EXPECT_EQ(f.CountCustomer(), 2);  // a key given twice counts twice
  // The lists differ in their start: the status begins with nothing chosen, at -1, while the first
  // seller list begins on entry 0. The second seller list has 3 entries for 2 sellers.
  EXPECT_EQ(f.cboSituacao.ListCount(), 4);
  EXPECT_EQ(f.cboSituacao.ListIndex(), -1);
  EXPECT_EQ(f.cboVendedor2.ListCount(), 3);
  EXPECT_EQ(f.cboVendedor1.ListIndex(), 0);
  EXPECT_FALSE(f.cboRamo.Enabled());
  tick(f.chkRamo);
  EXPECT_TRUE(f.cboRamo.Enabled());
  tick(f.chkRamo);
  EXPECT_FALSE(f.cboRamo.Enabled());
  EXPECT_FALSE(f.dtpNascimento.Value().has_value());
}

TEST_F(CustomerMassChangeTest, RefusalsWriteNothingAndKeepTheFormOpen) {
  // act ticks the fields and queues the answers; pending holds the items the authorisation dialog
  // must list. An empty pending means that the dialog is not expected at all.
  struct Case {
    const char* name;
    std::function<void(frmCustomer_Mass_Change&)> act;
    Strings pending;
  } cases[] = {
      {"nothing ticked",
       [this](frmCustomer_Mass_Change&) {
         host.answer("Nenhum campo foi marcado para alteração. Informe ao menos um.", ui::vbOK);
       },
       {}},
      {"status and ABC ticked but not chosen",
       [](frmCustomer_Mass_Change& f) {
         tick(f.chkSituacao);
         tick(f.chkABC);
         // Entry 0 is a blank that counts as a choice, as the writing test below shows, so the
         // selection has to be removed to make the field unfilled. The pending items come in the
         // form's own order, carrier before ABC, not in the order of ticking.
         f.cboABC.SetListIndex(-1);
         tick(f.chkTransportadora);
       },
       {"A Situação foi marcada para alteração mas não foi informada.",
        "A Transportadora foi marcada para alteração mas não foi informada.",
        "A Classificação ABC foi marcada para alteração mas não foi informada."}},
      {"seller 1 release refused",
       [this](frmCustomer_Mass_Change& f) {
         tick(f.chkVendedor_1);
         host.answer(ui::vbOK);  // the release was not granted
       },
       {"A alteração de vendedor padrão exige autorização."}},
      {"No to the confirmation",
       [this](frmCustomer_Mass_Change& f) {
         tick(f.chkRamo);
         host.answer(kConfirm, ui::vbNo);
       },
       {}},
      {"no edit right on the customer card",
       [this](frmCustomer_Mass_Change& f) {
         // This case has to stay last: the rights are changed in the database and are not restored
         // between the cases.
         conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HIDP'");
         tick(f.chkRamo);
         host.answer(ui::vbOK);  // "Acesso Negado."
       },
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    frmCustomer_Mass_Change& f = open();
    k.act(f);
    // The expected list also decides whether save() installs the dialog handler.
    EXPECT_EQ(save(f, !k.pending.empty()), k.pending);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(customers(), kUnchanged);
    // Clears the dialog record so that nothing from one case carries over into the next.
    host.clear_dialogs();
  }
}

TEST_F(CustomerMassChangeTest, WritesExactlyTheTickedColumnsOfEveryListedCustomer) {
  // The list holds the first two customers, so the third must come out of the save untouched.
  frmCustomer_Mass_Change& f = open();
  tick(f.chkSituacao);
  f.cboSituacao.SetListIndex(1);  // Inativo
  tick(f.chkRamo);                // the blank entry: no line of business
  tick(f.chkABC);
  f.cboABC.SetListIndex(0);  // the blank entry: an empty text
  tick(f.chkNascimento);     // left empty: no date
  tick(f.chkCondPagto);
  f.cboCondPagto.SetListIndex(1);
  tick(f.chkBaseComissao);
  f.txtComissao_Base_Perc.SetValue(12.5);
  tick(f.chkTransportadora);
  f.perCarrier.SetCode("7");
  // Setting the code does not look it up by itself. The lookup pads "7" to "007" and fills in the
  // carrier's name.
  f.perCarrier.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perCarrier.Code(), "007");
  EXPECT_EQ(f.perCarrier.Description(), "Rápido Sul");
  // The answers are used in this order: first the confirmation, then the success message.
  host.answer(kConfirm, ui::vbYes);
  host.answer("Os clientes selecionados foram alterados com sucesso!", ui::vbOK);
  EXPECT_EQ(save(f), Strings{});
  EXPECT_FALSE(f.loaded());
  // In "10:S1:-::-:T1" the line of business is NULL, the ABC class an empty text and the birth
  // date NULL: three blank inputs with two different stored results. The seller was not ticked and
  // stays S1.
  EXPECT_EQ(customers(),
            "000001:10:S1:-::-:T1:12.5000:Campinas:0000000001,"
            "000002:10:S1:-::-:T1:12.5000:Campinas:0000000001,"
            "000003:2:S1:R1:A:1980-05-01:-:-:Campinas:-");
  // The carrier is stored by its key 01007, not by the code the user typed. A count of 2 also
  // shows that the control row got no update date.
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer WHERE cust_upda_date IS NOT NULL"
                   " AND cust_carr_fkey = '01007'"),
            "2");
}

TEST_F(CustomerMassChangeTest, ACustomerTheServerRefusesLeavesEveryCustomerAsItWas) {
  // The constraint refuses status 10 for the third customer alone. It stands last in the list, so
  // if the form saved the customers one by one without undoing, the first two would show the new
  // status. The btrim lets the check hold even if the status is stored with padding.
  conn().execute(
      "ALTER TABLE Customer ADD CONSTRAINT no_inactive_third"
      " CHECK (cust_pkey <> '01000003' OR btrim(cust_status) <> '10')");
  frmCustomer_Mass_Change& f = open({"01000001", "01000002", "01000003"});
  tick(f.chkSituacao);
  f.cboSituacao.SetListIndex(1);
  host.answer(kConfirm, ui::vbYes);
  host.answer(ui::vbOK);  // the failure, nothing saved
  save(f);
  // After a failed save the form stays open, in contrast to a successful one, which unloads it.
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(customers(), kUnchanged);
}

}  // namespace
