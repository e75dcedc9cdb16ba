// The further delivery places of a customer: the checks of "Adicionar", ids from the core's
// numbering, a change that rewrites the place under its own id, removal and the edit right.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "registers/customer/customer_form_store.h"
#include "registers/screens/customer/customer_quick_commands.h"
#include "registers/screens/customer/frmCustomer_Enderecos.h"
#include "registers/tests/customer_card_fixture.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer_Enderecos;

// The key of the customer that SetUp adds with code 000042: the code after the branch prefix 01.
constexpr const char* kCustomer = "01000042";

// Each test starts with one customer, no places for it and a branch row whose country is known,
// and opens the window itself once its own rows are in.
class AddressPlacesTest : public CustomerCardTest {
 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    conn().execute(
        "INSERT INTO Site (site_pkey, site_code, site_coun) SELECT '01001', '001', 'BRASIL'"
        " WHERE NOT EXISTS (SELECT 1 FROM Site WHERE site_code = '001')");
    // This runs after the insert, so a row that was already there gets the same country. The mixed
    // case matters: the window has to turn "Brasil" into "BRASIL" for the tests to pass.
    conn().execute("UPDATE Site SET site_coun = 'Brasil' WHERE site_code = '001'");
    add_customer("000042", "JOSE");
  }
  std::unique_ptr<frmCustomer_Enderecos> open_places() {
    auto f = std::make_unique<frmCustomer_Enderecos>();
    // The customer key is set before VoqLoad, which loads the places of that customer. Show is not
    // modal, so the test goes on driving the window, which it owns through the returned pointer.
    f->Cust_Pkey(kCustomer);
    f->VoqLoad();
    f->Show();
    return f;
  }
  // Fills a place that can be stored as it stands. The document and the country are left alone:
  // the document is optional and the country comes from the branch. The blanks around the street
  // show that it is trimmed on storing.
  void fill(frmCustomer_Enderecos& f, const std::string& name) {
    f.txtNome_Endereco.SetText(name);
    f.txtEntrega_Endereco.SetText(" RUA A ");
    f.txtEntrega_Numero.SetText("10");
    f.txtEntrega_Bairro.SetText("CENTRO");
    f.txtEntrega_Cidade.SetText("CAMPINAS");
    f.cboEntrega_UF.SetListIndex(25);  // SP - São Paulo
  }
  void select_row(frmCustomer_Enderecos& f, int row) {
    f.rptEndereco.user_select(f.rptEndereco.Rows().Row(row));
  }
};

TEST_F(AddressPlacesTest, AddChecksTheFieldsAndTheDocumentThenStoresItsDigits) {
  auto f = open_places();
  // The cases share one window and build on each other: the first three are refused, and the last
  // is stored, which empties the fields for the checks after the loop.
  struct Case {
    const char* document;
    bool clear_district;
    const char* message;  // empty: stored
  };
  const Case cases[] = {
      {"", true, "Os campos destacados em amarelo são de preenchimento obrigatório."},
      {"11.111.111/1111-11", false, "Local de Entrega: O CNPJ informado é inválido."},
      {"111.111.111-11", false, "Local de Entrega: O CPF informado é inválido."},
      {"11.222.333/0001-81", false, ""},
  };
  for (const Case& c : cases) {
    // Without this the messages of earlier cases would still be in the list compared below.
    host.clear_dialogs();
    fill(*f, "LOJA");
    EXPECT_EQ(f->txtEntrega_Pais.Text(), "BRASIL");  // the branch country, upper-cased
    EXPECT_TRUE(f->txtEntrega_Pais.Locked());
    if (c.clear_district) f->txtEntrega_Bairro.SetText("");
    f->txtEntrega_Documento.SetText(c.document);
    // An answer is queued only where a message is due, so none is left over when the place is
    // stored.
    if (*c.message) host.answer(ui::vbOK);
    f->cmdAdicionar_Click();
    if (*c.message) {
      EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{c.message}) << c.document;
      EXPECT_EQ(f->txtEntrega_Documento.Text(), c.document);  // the fields keep what was typed
    }
  }
  // The punctuation of 11.222.333/0001-81 is gone in the table, and the state is stored as the two
  // letters before the dash of the list entry.
  EXPECT_EQ(scalar("SELECT clend_cpf_cnpj || '|' || clend_adrr || '|' || clend_stat || '|' ||"
                   " clend_coun FROM QIX_Cliente_Enderecos"),
            "11222333000181|RUA A|SP|BRASIL");
  EXPECT_EQ(f->txtNome_Endereco.Text(), "");
  // One row in all shows that the three refused attempts added nothing.
  EXPECT_EQ(f->rptEndereco.Rows().Count(), 1);
}

TEST_F(AddressPlacesTest, IdsComeFromTheNumberingAcrossCustomers) {
  // The highest id belongs to another customer. The new place must get 42; numbering per customer
  // would start again and clash with ids in use.
  conn().execute(
      "INSERT INTO QIX_Cliente_Enderecos (clend_id, clend_cust_fkey, clend_nome) VALUES (41,"
      " '01000099', 'OUTRO')");
  auto f = open_places();
  fill(*f, "LOJA");
  f->cmdAdicionar_Click();
  EXPECT_EQ(scalar("SELECT clend_id FROM QIX_Cliente_Enderecos WHERE clend_cust_fkey = $1",
                   {db::Value(kCustomer)}),
            "42");
}

TEST_F(AddressPlacesTest, AChangeKeepsThePlaceStoredAndRewritesItUnderItsOwnId) {
  conn().execute(
      "INSERT INTO QIX_Cliente_Enderecos (clend_id, clend_cust_fkey, clend_nome, clend_adrr,"
      " clend_numb, clend_neib, clend_city, clend_stat, clend_coun) VALUES (7, $1, 'DEPOSITO',"
      " 'RUA VELHA', '1', 'CENTRO', 'CAMPINAS', 'SP', 'BRASIL')",
      {db::Value(kCustomer)});
  auto f = open_places();
  // The row has to be chosen first, since cmdAlterar_Click copies the selected place into the
  // fields. The stored "SP" is found again as the entry "SP - São Paulo".
  select_row(*f, 0);
  f->cmdAlterar_Click();
  EXPECT_EQ(f->txtEntrega_Endereco.Text(), "RUA VELHA");
  EXPECT_EQ(f->cboEntrega_UF.Text(), "SP - São Paulo");
  // Nothing is deleted meanwhile: an order that keeps the id still finds the place.
  EXPECT_EQ(scalar("SELECT clend_adrr FROM QIX_Cliente_Enderecos WHERE clend_id = 7"), "RUA VELHA");
  EXPECT_EQ(f->rptEndereco.Rows().Count(), 1);
  f->txtEntrega_Endereco.SetText("RUA NOVA");
  f->cmdAdicionar_Click();
  // The aggregate runs over the whole table, so a second row, or the same place under a new id,
  // would change the text.
  EXPECT_EQ(scalar("SELECT string_agg(clend_id || ':' || clend_adrr, ',') FROM"
                   " QIX_Cliente_Enderecos"),
            "7:RUA NOVA");
  // Zero means that no place is being changed any more.
  EXPECT_EQ(f->editing_id(), 0);
}

TEST_F(AddressPlacesTest, RemoveAsksAndDeletesOnlyTheChosenPlace) {
  conn().execute(
      "INSERT INTO QIX_Cliente_Enderecos (clend_id, clend_cust_fkey, clend_nome) VALUES"
      " (1, $1, 'A'), (2, $1, 'B')",
      {db::Value(kCustomer)});
  auto f = open_places();
  f->cmdRemover_Click();  // no row chosen: nothing asked
  EXPECT_TRUE(host.dialog_texts().empty());
  // Row 1 is place B. It is chosen again before the second attempt, so the test does not depend on
  // the selection outliving the refused question.
  select_row(*f, 1);
  host.answer("Confirma exclusão desse endereço?", ui::vbNo);
  f->cmdRemover_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM QIX_Cliente_Enderecos"), "2");
  select_row(*f, 1);
  host.answer("Confirma exclusão desse endereço?", ui::vbYes);
  f->cmdRemover_Click();
  EXPECT_EQ(scalar("SELECT string_agg(clend_nome, ',') FROM QIX_Cliente_Enderecos"), "A");
}

TEST_F(AddressPlacesTest, WritesNeedTheEditRightOnTheCustomerCard) {
  // The right is looked up under frmCustomer, the card, and not under this window's own name. It
  // is changed before the window opens.
  conn().execute(
      "UPDATE VOQ_Rights SET voqr_tag = 'HIP' WHERE voqr_form_name_cadastro = 'frmCustomer'");
  auto f = open_places();
  fill(*f, "LOJA");
  host.answer(ui::vbOK);
  f->cmdAdicionar_Click();
  // Finding the text at position 0 makes this a check of the beginning only; the rest of the
  // message is left open.
  EXPECT_EQ(host.dialog_texts().back().rfind("Acesso Negado.", 0), 0u);
  EXPECT_EQ(scalar("SELECT count(*) FROM QIX_Cliente_Enderecos"), "0");
}

TEST_F(AddressPlacesTest, TheCardOpensTheWindowThroughItsCompanionHook) {
  registers::install_customer_quick_companions();
  const auto* hook = registers::customer_companion(registers::CustomerCompanion::Addresses);
  ASSERT_NE(hook, nullptr);
  // The handler is registered by form name and so receives the base type. The cast holds because
  // the form of that name is a frmCustomer_Enderecos.
  host.on_modal("frmCustomer_Enderecos", [](ui::Form& form) {
    auto& f = static_cast<frmCustomer_Enderecos&>(form);
    f.cmdSair_Click();
  });
  EXPECT_TRUE((*hook)({registers::CustomerCompanion::Addresses, kCustomer, "", false}));
}

}  // namespace
