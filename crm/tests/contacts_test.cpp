// The contacts: the contact form's owner, checks and save, and the contact list's filters,
// deletion right and picker.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "crm/screens/contacts/frmContact.h"
#include "crm/screens/contacts/frmContact_Maintenance.h"
#include "crm/screens/crm_install.h"
#include "crm/screens/crm_screens_install.h"
#include "crm/tests/crm_fixture.h"
#include "sales/order_entry/order_entry_services.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace crm::test {
namespace {

class ContactsTest : public CrmTest {
 protected:
  // The two Marias differ only in the last character, "%" against "0", so a filter that took "%"
  // as a wildcard would find both. The status change touches only the customer that owns P1, and
  // the apostrophe in O'Brien exercises quoting. The session number is set before a form saves,
  // because the tests expect it in the stamp columns.
  void SetUp() override {
    CrmTest::SetUp();
    Session().SessionId = "77";
    conn().execute_script(
        "INSERT INTO Carrier (carr_pkey, carr_code, carr_desc) VALUES ('010012', '0012',"
        " 'Transportes Doze');"
        "UPDATE Customer SET cust_status = '10' WHERE cust_pkey = '01000042';"
        "INSERT INTO Contact (cont_pkey, cont_id, cont_tabl, cont_fkey, cont_desc, cont_emai)"
        " VALUES ('P1', 'C1', 'Customer', '01000042', 'Maria 100%', 'maria@x.com.br'),"
        " ('P2', 'C2', 'Livre', NULL, 'Maria 1000', 'maria@x.com.br'),"
        " ('P3', 'C3', 'Carrier', '010012', 'O''Brien', '');");
  }
  std::unique_ptr<frmContact> open_form() {
    auto f = std::make_unique<frmContact>();
    f->Load();
    f->Show();
    return f;
  }
};

// A free contact has no owner key, so cont_fkey must be NULL rather than empty. The name is stored
// trimmed, the sequence starts at 00, and an empty country does not stop the save.
TEST_F(ContactsTest, ANewFreeContactIsStoredAsFreeWithTheSessionStamped) {
  auto f = open_form();
  EXPECT_EQ(f->cboEntidade.Text(), "CONTATO AVULSO");
  EXPECT_FALSE(f->perEntidade.Enabled());
  f->txtNome.SetText("  João  ");
  f->txtPais.SetText("");
  host.answer("Confirma INCLUSÃO deste contato ?", ui::vbYes);
  f->cmdSalvar_Click();
  EXPECT_EQ(scalar("SELECT cont_tabl || ' ' || COALESCE(cont_fkey, '<null>') || ' ' || cont_sequ"
                   " || ' ' || cont_criacao_sessa_id || ' ' || cont_desc FROM Contact WHERE"
                   " cont_desc = 'João'"),
            "Livre <null> 00 77 João");
}

// Code 99 is filled to 0099, which no carrier has, so the owner still counts as missing and heads
// the list. Code 12 becomes 0012 at the end and finds the carrier of the fixture.
TEST_F(ContactsTest, TheChecksAreListedTogetherAndAnOwnersCodeIsZeroFilled) {
  auto f = open_form();
  f->cboEntidade.user_select(std::string_view("TRANSPORTADORAS"));
  f->perEntidade.SetCode("99");
  f->perEntidade.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perEntidade.Code(), "0099");
  f->txtCidade.SetText("Atlântida");
  f->cboUF.SetListIndex(26);  // SP
  f->txtPais.SetText("Narnia");
  // The handler has to be in place before the click, since the dialog opens during it. The
  // reference stays empty until then, so it is compared only afterwards.
  std::vector<std::string>& seen = expect_pending();
  f->cmdSalvar_Click();
  EXPECT_EQ(seen,
            (std::vector<std::string>{
                "O campo \"Contato Atrelado a\" é de preenchimento obrigatório.",
                "O campo \"Nome\" é de preenchimento obrigatório.",
                "A cidade \"Atlântida\" não foi encontrada na tabela de municípios do IBGE "
                "para a UF \"SP\".",
                "O país \"Narnia\" não consta na relação do Banco Central do Brasil (BACEN)."}));
  // A refused save leaves just the three contacts of the set-up.
  EXPECT_EQ(count("Contact"), 3);
  f->perEntidade.SetCode("12");
  f->perEntidade.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perEntidade.Description(), "Transportes Doze");
}

// The owner is given first and the contact loaded after it, by cont_id C1 and not by its key P1.
// The session goes to the change column here, where a new contact has it in the creation column.
TEST_F(ContactsTest, AnUpdateKeepsTheOwnerAndStampsTheSession) {
  auto f = open_form();
  f->TableContact("Customer");
  f->TableFkey("01000042");
  EXPECT_EQ(f->perEntidade.Description(), "Cliente Quarenta e Dois");
  f->VoqLoad("C1");
  f->txtNome.SetText("Maria Souza");
  f->txtPais.SetText("");
  host.answer("Confirma ALTERAÇÃO deste contato ?", ui::vbYes);
  f->cmdSalvar_Click();
  EXPECT_EQ(scalar("SELECT cont_tabl || ' ' || cont_fkey || ' ' || cont_desc || ' ' ||"
                   " cont_alteracao_sessa_id FROM Contact WHERE cont_id = 'C1'"),
            "Customer 01000042 Maria Souza 77");
}

// With "_" as a wildcard, "Maria 10_0" would match "Maria 1000"; taken literally it matches
// nothing. Ticking the box lowers the unfiltered count from 3 to 2.
TEST_F(ContactsTest, TheListFiltersByPrefixLiterallyAndLeavesInactiveOwnersOut) {
  frmContact_Maintenance list;
  list.Show();
  struct Case {
    int field;
    const char* prefix;
    bool inactive;
    int rows;
  } cases[] = {
      {0, "", false, 3},    {0, "Maria 100%", false, 1}, {0, "Maria 10_0", false, 0},
      {0, "O'B", false, 1}, {9, "XX", false, 1},         {0, "", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    list.cboFiltro.SetListIndex(c.field);
    list.txtFiltro.SetText(c.prefix);
    list.chkInativos.SetValue(c.inactive ? 1 : 0);
    list.cmdRefresh_Click();
    EXPECT_EQ(list.rptContact.Records().Count(), c.rows);
  }
  list.Unload();
}

TEST_F(ContactsTest, DeletingNeedsTheRightAndThePickerGivesTheTickedRows) {
  frmContact_Maintenance list;
  list.Show();
  list.cmdRefresh_Click();
  list.rptContact.user_select(list.rptContact.Rows().Row(2));  // O'Brien, the carrier's
  // This answers the refusal of the first click, after which all three contacts must remain.
  host.answer(ui::vbOK);                                       // access denied
  list.cmdExcluir_Click();
  EXPECT_EQ(count("Contact"), 3);
  // The selection is kept from before, so the second click acts on the same row, now with the
  // right granted.
  grant_form_rights({"MNU_CRM_CONTATOS", "frmContact_Maintenance"});
  host.answer("Confirma a exclusão do contato?", ui::vbYes);
  list.cmdExcluir_Click();
  EXPECT_EQ(count("Contact"), 2);
  list.Unload();

  install_crm_services();

  install_crm_screens();
  // The picker is modal, so its handler is registered before the call that opens it; it ticks the
  // row and closes the form while contact_picker waits. One row is expected because only P1
  // belongs to the customer asked for.
  host.on_modal<frmContact_Maintenance>([](frmContact_Maintenance& picker) {
    ASSERT_EQ(picker.rptContact.Records().Count(), 1);
    picker.rptContact.Records().Record(0).Item(frmContact_Maintenance::kMark).SetChecked(true);
    picker.cmdFechar_Click();
  });
  const auto chosen = sales::order_entry_services().contact_picker("01000042", true);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].name, "Maria 100%");
  EXPECT_EQ(chosen[0].email, "maria@x.com.br");
}

}  // namespace
}  // namespace crm::test
