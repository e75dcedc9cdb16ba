// The quick customer registration: the point-of-sale search, the new customer from the phone
// search field, the save of new and existing customers, the rights, and the checks before saving.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "registers/customer/customer_quick_store.h"
#include "registers/screens/customer/frmCustomer_Sellpoint.h"
#include "registers/tests/customer_card_fixture.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer_Sellpoint;

// Exercises the quick customer form together with the search and check functions it rests on. The
// form has a search page, which hands a chosen customer back through CurrentKey, and a record
// page, which creates or edits one. Tests seed customers and rights first, then open the form, act
// through its handlers or simulated keys, and read the result from the dialogs and the database.
// Two tests skip the form and call search_quick_customers and quick_check_items directly.
class QuickRegistrationTest : public CustomerCardTest {
 protected:
  std::unique_ptr<frmCustomer_Sellpoint> open_quick() {
    auto f = std::make_unique<frmCustomer_Sellpoint>();
    f->Show();
    return f;
  }
  // Changes the rights stored for the full customer card, frmCustomer; the quick form is governed
  // by those.
  void set_rights(const std::string& tag) {
    conn().execute(
        "UPDATE VOQ_Rights SET voqr_tag = $1 WHERE voqr_form_name_cadastro = 'frmCustomer'",
        {db::Value(tag)});
  }
  // Tests that save need this row before the form opens, because fill_valid picks the first entry
  // of the customer type list.
  void add_type() {
    insert("Customer_Type", {{"cuty_pkey", db::Value("001")}, {"cuty_desc", db::Value("VAREJO")}});
  }
  // A new customer on the record page that passes every check.
  void fill_valid(frmCustomer_Sellpoint& f) {
    // Entry 0 is the VAREJO row made by add_type.
    f.cboTipoCliente.SetListIndex(0);
    f.txtDescricao.SetText("MARIA DA SILVA");
    f.txtPais.SetText("BRASIL");
    f.cboUF.SetListIndex(0);
  }
};

TEST_F(QuickRegistrationTest, SearchFindsActiveCustomersByPhoneDigitsAndAccentBlindName) {
  add_customer("000042", "JOSE",
               {{"cust_alia", db::Value("CAFÉ DO JOSÉ")},
                {"cust_celu", db::Value("(19)99123-4567")},
                {"cust_status", db::Value("2")}});
  // The status is stored as '2 ' with a trailing blank and must still count as active.
  add_customer("000043", "ANA",
               {{"cust_alia", db::Value("AÇÃO MODAS")},
                {"cust_phon", db::Value("(11)3888-7777")},
                {"cust_status", db::Value("2 ")}});
  // Shares both the mobile number and the word CAFÉ with the first customer, so the status is the
  // one thing that keeps it out of those results.
  add_customer("000044", "OLD",
               {{"cust_alia", db::Value("CAFÉ ANTIGO")},
                {"cust_celu", db::Value("(19)99123-4567")},
                {"cust_status", db::Value("10")}});
  struct Case {
    registers::QuickSearch search;
    std::vector<std::string> codes;
  };
  // The first field is the name and the second the phone. "12345" is found because (19)99123-4567
  // is compared as 19991234567; in the masked text a hyphen would break the run.
  const Case cases[] = {
      {{"", "", ""}, {"000042", "000043"}},  // every active customer, never the inactive
      {{"", "12345", ""}, {"000042"}},       // digits of a masked mobile
      {{"", "(19)9912", ""}, {}},            // brackets never match the digits
      {{"", "3888", ""}, {"000043"}},
      {{"cafe", "", ""}, {"000042"}},
      {{"acao", "", ""}, {"000043"}},
      {{"CAFE ", "", ""}, {"000042"}},  // the trailing blank is kept: "CAFÉ D"
      {{"cafe", "3888", ""}, {}},       // all conditions must hold
  };
  for (const Case& c : cases) {
    std::vector<std::string> codes;
    for (const auto& row : registers::search_quick_customers(conn(), c.search))
      codes.push_back(row[0]);
    // Sorted here because the test is about which customers are found, not in which order.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, c.codes) << c.search.name << "/" << c.search.phone;
  }
}

TEST_F(QuickRegistrationTest, EnterInTheGridReturnsTheChosenCustomerAndCloseReturnsNone) {
  const std::string key = add_customer("000042", "JOSE",
                                       {{"cust_alia", db::Value("ZE")},
                                        {"cust_celu", db::Value("(19)99123-4567")},
                                        {"cust_status", db::Value("2")}});
  auto f = open_quick();
  f->cmdSearch_Code_Click();
  EXPECT_EQ(f->tabCustomer_Sellpoint.Tab(), frmCustomer_Sellpoint::kSearchPage);
  EXPECT_EQ(f->lblRegistro.Caption(), "0 registros encontrados...");
  f->txtSearch_Fone.user_focus();
  // The return key at the end of the typed text starts the search. The digits 23456 lie inside
  // 19991234567.
  f->user_type("23456\r");
  EXPECT_EQ(f->lblRegistro.Caption(), "1 registro encontrado...");
  // The switches show and hide columns at once, without a new search; the key never shows.
  EXPECT_FALSE(f->rptSearch.Columns().Find(10)->Visible());
  // The switches act on columns by id: 10 is the mobile number and 0 the code. Column 15 holds the
  // key and has to stay hidden.
  f->chkColuna_Celular.SetValue(ui::vbChecked);
  f->chkColuna_Codigo.SetValue(ui::vbUnchecked);
  EXPECT_TRUE(f->rptSearch.Columns().Find(10)->Visible());
  EXPECT_FALSE(f->rptSearch.Columns().Find(0)->Visible());
  EXPECT_FALSE(f->rptSearch.Columns().Find(15)->Visible());
  f->rptSearch.user_focus();
  f->rptSearch.user_select(f->rptSearch.Rows().Row(0));
  // Return hides the form without destroying it, so the caller can still read the chosen key from
  // CurrentKey.
  f->user_key(ui::vbKeyReturn);
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->CurrentKey(), key);

  // The same form is shown again with a key left from the first round; closing it must clear that
  // key, or the caller would take the old customer as chosen.
  f->Show();
  f->cmdFechar_Click();
  EXPECT_EQ(f->CurrentKey(), "");
}

TEST_F(QuickRegistrationTest, F2WithoutAChosenRowStartsANewCustomerWithTheTypedPhone) {
  struct Case {
    const char* typed;
    const char* phone;
    const char* mobile;
  };
  // Nine digits get area code 19 in front and go to the mobile field; eleven digits already
  // contain it. Ten digits go to the phone field, whose mask has five places before the hyphen and
  // four behind it: 1934567890 fills it from the left as (19)34567-890_ and leaves the last place
  // open.
  const Case cases[] = {
      {"991234567", "", "(19)99123-4567"},
      {"19912345678", "", "(19)91234-5678"},
      {"1934567890", "(19)34567-890_", ""},
      {"", "(19)_____-____", ""},
  };
  for (const Case& c : cases) {
    // A new form for each case, so that no number from the case before can remain in a field.
    auto f = open_quick();
    f->cmdSearch_Code_Click();
    f->txtSearch_Fone.SetText(c.typed);
    f->user_key(ui::vbKeyF2);
    EXPECT_EQ(f->tabCustomer_Sellpoint.Tab(), frmCustomer_Sellpoint::kRecordPage);
    // An empty expectation stands for the untouched mask. The two fields differ there: the phone
    // starts with area code 19 filled in, the mobile wholly blank.
    EXPECT_EQ(f->txtTelefone_1.Text(), *c.phone ? c.phone : "(19)_____-____") << c.typed;
    EXPECT_EQ(f->txtCelular.Text(), *c.mobile ? c.mobile : "(__)_____-____") << c.typed;
  }
}

TEST_F(QuickRegistrationTest, F2WithTheInsertRefusedLeavesTheShownCustomerAlone) {
  // With this tag the insert is refused, while loading an existing customer still works.
  set_rights("HEDP");
  const std::string key = add_customer(
      "000042", "JOSE", {{"cust_phon", db::Value("1932221111")}, {"cust_status", db::Value("2")}});
  auto f = open_quick();
  f->VoqLoad(key);
  f->cmdSearch_Code_Click();
  f->txtSearch_Fone.SetText("991234567");
  host.answer(ui::vbOK);
  f->user_key(ui::vbKeyF2);
  // Compares just the beginning, since the refusal message may go on after these words.
  EXPECT_EQ(host.dialog_texts().back().rfind("Acesso Negado.", 0), 0u);
  EXPECT_EQ(f->CurrentKey(), key);
  // Still the loaded customer's own number 1932221111 in the mask, and the mobile below stays
  // blank: the typed 991234567 must not reach the record when the insert is refused.
  EXPECT_EQ(f->txtTelefone_1.Text(), "(19)32221-111_");
  EXPECT_EQ(f->txtCelular.Text(), "(__)_____-____");
  EXPECT_EQ(f->txtDescricao.Text(), "JOSE");
}

TEST_F(QuickRegistrationTest, TheConsumerCustomerOpensANewRecordWithTheDefaults) {
  add_type();
  // Names the customer type a new record starts with; it points to the row made by add_type.
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '001' WHERE sett_pkey ="
      " 'SELLPOINT_DEFAULT_CUTY'");
  // The insert covers a database without this site, and the update after it sets the city when the
  // row was already there. The blanks around the name check that the city is trimmed.
  conn().execute(
      "INSERT INTO Site (site_pkey, site_code, site_city) SELECT '01001', '001', ' CAMPINAS '"
      " WHERE NOT EXISTS (SELECT 1 FROM Site WHERE site_pkey = '01001')");
  conn().execute("UPDATE Site SET site_city = ' CAMPINAS ' WHERE site_pkey = '01001'");
  // The memo text is there to show that starting a new record clears what the loaded customer had.
  const std::string consumer =
      add_customer("000000", "CONSUMIDOR", {{"cust_memo", db::Value("X")}});
  auto f = open_quick();
  f->txtCodigo.SetText("000000");
  f->VoqLoad(consumer);
  EXPECT_EQ(f->CurrentKey(), consumer);
  f->cmdNovo_Click();
  // The empty key marks the record as not saved yet; closing the form without saving must leave it
  // empty too.
  EXPECT_EQ(f->CurrentKey(), "");
  EXPECT_EQ(f->txtDescricao.Text(), "");
  EXPECT_EQ(f->txtMemo.Text(), "");
  EXPECT_EQ(f->cboTipoCliente.Text(), "VAREJO");
  EXPECT_EQ(f->cboSituacao.Text(), "Ativo");
  EXPECT_EQ(f->txtCidade.Text(), "CAMPINAS");
  EXPECT_EQ(f->txtPais.Text(), "Brasil");
  EXPECT_EQ(f->txtTelefone_1.Text(), "(19)_____-____");
  f->cmdFechar_Click();
  EXPECT_EQ(f->CurrentKey(), "");
}

TEST_F(QuickRegistrationTest, ANewCustomerTakesTheNextCodeWithItsDefaultRows) {
  add_type();
  // The next code follows the highest numeric one: 000123 gives 000124, and with 01 in front the
  // key 01000124. A100 is not a number and is passed over.
  add_customer("000123", "ANTIGO");
  add_customer("A100", "CODIGO DIGITADO");  // a typed code does not stop the numbering
  // A row without a customer is a template, copied to each new customer on saving.
  conn().execute(
      "INSERT INTO Customer_Account_Payment_Type (cupt_pkey, cupt_cust_fkey) VALUES ('T1', NULL)");
  auto f = open_quick();
  f->cmdNovo_Click();
  fill_valid(*f);
  f->txtEndereco.SetText("RUA A");
  f->txtCodigo.SetText("777");  // never used for a new customer
  host.answer(ui::vbOK);
  f->cmdSalvar_Click();
  EXPECT_EQ(host.dialog_texts().back(), "O cliente foi salvo com sucesso.");
  EXPECT_EQ(f->CurrentKey(), "01000124");
  // A new customer's address also becomes the billing and delivery address, and the type is set to
  // 20 without being asked for.
  EXPECT_EQ(
      scalar("SELECT cust_bill_adrr || '|' || cust_deli_adrr || '|' || cust_type FROM Customer"
             " WHERE cust_pkey = '01000124'"),
      "RUA A|RUA A|20");
  // Counts the copy alone, because the template keeps its NULL customer.
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Account_Payment_Type WHERE cupt_cust_fkey ="
                   " '01000124'"),
            "1");
}

TEST_F(QuickRegistrationTest, ADefaultRowThatCannotBeCopiedLeavesNoCustomer) {
  add_type();
  conn().execute(
      "INSERT INTO Customer_Credit_Limit (cucl_pkey, cucl_cust_fkey, cucl_date, cucl_valu)"
      " VALUES ('L1', NULL, now(), 100)");
  // The template row itself meets this constraint, but its copy for a new customer cannot, so the
  // save fails after the customer has been written.
  conn().execute(
      "ALTER TABLE Customer_Credit_Limit ADD CONSTRAINT only_templates"
      " CHECK (cucl_cust_fkey IS NULL)");
  auto f = open_quick();
  f->cmdNovo_Click();
  fill_valid(*f);
  host.answer(ui::vbOK);
  f->cmdSalvar_Click();
  EXPECT_EQ(host.dialog_texts().back(), "Falha ao salvar! O cliente NÃO foi salvo.");
  // The key must stay empty as well, or the form would treat the unsaved customer as an existing
  // one on the next save.
  EXPECT_EQ(f->CurrentKey(), "");
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), "0");
}

TEST_F(QuickRegistrationTest, SavingAnExistingCustomerKeepsWhatTheQuickFormDoesNotEdit) {
  add_type();
  // The stored values differ from what a new customer would get: type 10 and not 20, and billing
  // and delivery addresses that are not the main one. If saving applied the new-customer defaults,
  // the query below would show it.
  const std::string key =
      add_customer("000042", "JOSE",
                   {{"cust_alia", db::Value("ZE")},
                    {"cust_status", db::Value("2")},
                    {"cust_cuty_fkey", db::Value("001")},
                    {"cust_coun", db::Value("BRASIL")},
                    {"cust_adrr", db::Value("RUA A")},
                    {"cust_bill_adrr", db::Value("RUA COBRANCA")},
                    {"cust_deli_adrr", db::Value("RUA ENTREGA")},
                    {"cust_type", db::Value("10")},
                    {"cust_bar__code", db::Value("789")},
                    {"cust_expo_date", db::Value(vb::DateTime::from_parts(2024, 1, 2))}});
  auto f = open_quick();
  f->VoqLoad(key);
  f->txtEndereco.SetText("RUA NOVA");
  host.answer(ui::vbOK);
  f->cmdSalvar_Click();
  EXPECT_EQ(host.dialog_texts().back(), "O cliente foi salvo com sucesso.");
  // One changed field, the address, against five that must survive. The date is checked for
  // presence only.
  EXPECT_EQ(scalar("SELECT cust_adrr || '|' || cust_bill_adrr || '|' || cust_deli_adrr || '|' ||"
                   " cust_type || '|' || cust_bar__code || '|' || (cust_expo_date IS NOT NULL)"
                   " FROM Customer WHERE cust_pkey = $1",
                   {db::Value(key)}),
            "RUA NOVA|RUA COBRANCA|RUA ENTREGA|10|789|true");
}

TEST_F(QuickRegistrationTest, SavingACustomerDeletedMeanwhileIsReportedAsAFailure) {
  add_type();
  const std::string key = add_customer("000042", "JOSE",
                                       {{"cust_alia", db::Value("ZE")},
                                        {"cust_status", db::Value("2")},
                                        {"cust_cuty_fkey", db::Value("001")},
                                        {"cust_coun", db::Value("BRASIL")}});
  auto f = open_quick();
  f->VoqLoad(key);
  // The form still holds the key, but the update then finds no row. That raises no database error
  // by itself, so the form has to notice it and must not report success.
  conn().execute("DELETE FROM Customer");
  host.answer(ui::vbOK);
  f->cmdSalvar_Click();
  EXPECT_EQ(host.dialog_texts().back(), "Falha ao salvar! O cliente NÃO foi salvo.");
}

TEST_F(QuickRegistrationTest, ANewCustomerNeedsTheInsertRight) {
  add_type();
  set_rights("HEDP");
  auto f = open_quick();
  // VoqNew is called directly, so the form reaches a filled new record without the right. The
  // check must therefore also stand in the save, here started with F9.
  f->VoqNew();
  fill_valid(*f);
  host.answer(ui::vbOK);
  f->user_key(ui::vbKeyF9);
  EXPECT_EQ(host.dialog_texts().back().rfind("Acesso Negado.", 0), 0u);
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), "0");
}

TEST_F(QuickRegistrationTest, APostalCodeWithoutEightDigitsIsRefusedBeforeAnyRequest) {
  auto f = open_quick();
  // Seven digits, one short of a postal code.
  f->txtCEP.SetText("1301011");
  host.answer(ui::vbOK);
  f->cmdConsultar_CEP_Click();
  EXPECT_EQ(host.dialog_texts().back(),
            "O CEP informado é inválido. Digite um CEP válido para realizar a consulta.");
  // No message row means that the lookup stopped before a request was prepared.
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_Interop_Messages"), "0");
}

// A refused save takes the user from the search page to the field of the first refusal.
TEST_F(QuickRegistrationTest, ARefusedSaveTakesTheFocusToItsFieldOnTheRecordPage) {
  security::register_pending_dialog();
  add_type();
  auto f = open_quick();
  // The fields are filled on their own page; the test then moves to the search page so that the
  // field in error is out of sight when the check runs.
  f->tabCustomer_Sellpoint.SetTab(frmCustomer_Sellpoint::kRecordPage);
  fill_valid(*f);
  f->optPessoa_Fisica.SetValue(true);
  f->txtDocu_01.SetText("111.111.111-11");
  f->tabCustomer_Sellpoint.SetTab(frmCustomer_Sellpoint::kSearchPage);
  // Set before the check, which opens the dialog and waits for it to close.
  host.on_modal<frmSecurity_Pendencias>([](frmSecurity_Pendencias& d) { d.cmdSair.user_click(); });
  EXPECT_FALSE(f->Validate_Customer());
  // The page has to change along with the focus, since the field lies on the record page.
  EXPECT_EQ(f->tabCustomer_Sellpoint.Tab(), frmCustomer_Sellpoint::kRecordPage);
  // Stops the test here on null, because the next check uses the control's name in its failure
  // text.
  ASSERT_NE(f->ActiveControl(), nullptr);
  EXPECT_EQ(f->ActiveControl(), &f->txtDocu_01) << f->ActiveControl()->Name();
}

TEST_F(QuickRegistrationTest, ChecksCompareDocumentsByDigitsAndExemptOnlyTheConsumer) {
  // The stored documents carry their masks; the checks below enter the same numbers as bare
  // digits.
  add_customer("000042", "OUTRO",
               {{"cust_docu_01", db::Value("529.982.247-25")},
                {"cust_docu_02", db::Value("110.042.490.114")}});
  // A set of values that passes every check, so each case below reports just what it changes.
  registers::QuickCheckValues base;
  base.type_chosen = base.status_chosen = true;
  base.name_label = "Nome";
  base.name = base.trade_name = "X";
  base.country = "BRASIL";
  base.natural_person = true;
  base.state_entry = "SP - São Paulo";
  // Renders each finding as its kind and text. In the cases below an already registered document
  // has kind 1, and missing or invalid input has kind 2.
  const auto texts = [&](const registers::QuickCheckValues& v) {
    std::vector<std::string> out;
    for (const Pendencia& p : registers::quick_check_items(conn(), v, "01"))
      out.push_back(std::to_string(p.Especie) + ":" + p.Descricao);
    return out;
  };
  auto v = base;
  v.document_1 = "52998224725";
  EXPECT_EQ(texts(v),
            (std::vector<std::string>{"1:Já existe um cliente com este mesmo CPF!(000042)"}));
  // The customer's own row is left out of the duplicate search, otherwise no customer with a
  // document could be saved again.
  v.current_key = "01000042";  // the same customer
  EXPECT_TRUE(texts(v).empty());
  v = base;
  // Eleven equal digits satisfy the check digit arithmetic of a CPF, so this number has to be
  // refused by a rule of its own.
  v.document_1 = "111.111.111-11";
  EXPECT_EQ(texts(v), (std::vector<std::string>{"2:O CPF digitado é inválido!"}));
  // The exemption goes by the key and covers just the first document, which still holds the
  // invalid number here. The state registration "ABC" is refused all the same.
  v.current_key = "01000000";  // the consumer passes with any first document
  v.document_2 = "ABC";
  EXPECT_EQ(texts(v), (std::vector<std::string>{
                          "2:A IE digitada é inválida para o estado de SP - São Paulo. Se houver "
                          "isenção informe ISENTO."}));
  v = base;
  v.natural_person = false;
  v.legal_entity = true;
  v.name_label = "Razão Social";
  v.name = "";
  // Unlike the repeated CPF, this number fails on the arithmetic: its first check digit would have
  // to be 8, not 1.
  v.document_1 = "11.111.111/1111-11";
  v.document_2 = "110042490114";
  v.country = "ATLANTIDA";
  EXPECT_EQ(texts(v), (std::vector<std::string>{
                          "2:O campo Razão Social é de preenchimento obrigatório",
                          "2:O país comercial \"ATLANTIDA\" não consta na relação do Banco Central "
                          "do Brasil (BACEN).",
                          "2:O CNPJ digitado é inválido!",
                          "1:Já existe um cliente com esta mesma IE!(01000042)"}));
  v = base;
  // With the foreign entry chosen, neither the malformed document nor the unknown city is
  // reported.
  v.state_entry = "EX - Exterior";
  v.document_1 = "123";
  v.city = "NOWHERE";
  EXPECT_TRUE(texts(v).empty());
}

}  // namespace
