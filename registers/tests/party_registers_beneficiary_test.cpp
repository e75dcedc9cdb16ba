// The points programme's beneficiaries: five-digit keys, the document of the kind chosen (the
// other one NULL), the customer link, the checks of CPF and CNPJ including another beneficiary
// holding the same one, and the record shown, cleared and deleted as the user expects.
#include <gtest/gtest.h>

#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "registers/screens/points/frmCadPontuacao_Beneficiario.h"
#include "registers/tests/finance_register_fixture.h"

namespace {

using registers::frmCadPontuacao_Beneficiario;

// The documents need correct check digits or validation rejects them. For 111444777 the weighted
// sum is 162, which leaves 8 modulo 11 and gives 3; with that 3 added the sum is 204, which leaves
// 6 and gives 5, hence the ending 35.
constexpr const char* kCpf = "11144477735";
constexpr const char* kOtherCpf = "52998224725";
constexpr const char* kCnpj = "11222333000181";

// Each test gets its own open form, a user holding the rights letters HIEDP on it, and one
// customer to link to.
class BeneficiaryTest : public finance_register_test::FinanceRegisterTest {
 protected:
  void SetUp() override {
    FinanceRegisterTest::SetUp();
    // These rows go in before the form is opened, so the user's rights and the customer are
    // already in the database when it starts.
    conn().execute_script(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000001', 'ANA',"
        " 'Ana');"
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_CRM_PONTOS_BENEF', 'HIEDP',"
        " 'frmCadPontuacao_Beneficiario');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES"
        " ('01000123', '000123', 'MERCADO BOM PRECO');");
    f = open<frmCadPontuacao_Beneficiario>();
  }
  // This also runs after a failed ASSERT, which can leave the form in edit mode, so a pending edit
  // is undone before the form is unloaded. The base fixture is torn down last.
  void TearDown() override {
    if (f->bIsEditing) press("BUndo");
    f->Unload();
    FinanceRegisterTest::TearDown();
  }
  void press(const char* key) {
    f->tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(*f, key));
  }
  // The answer is queued before the click because the confirmation comes up while the click is
  // still being handled.
  void save() {
    host.answer("Confirma a gravação dos dados?", ui::vbYes);
    press("BSave");
  }
  // Writes a row straight to the table, past the form's checks. A null pointer is stored as SQL
  // NULL, the key doubles as the code, and the name is B plus the key, so 00007 is called B00007.
  // The type is LOJA in each row.
  void add(const char* key, const char* cpf, const char* cnpj, const char* customer = nullptr) {
    conn().execute(
        "INSERT INTO Pontuacao_Beneficiarios (pobe_pkey, pobe_code, pobe_nome, pobe_cpf,"
        " pobe_cnpj, pobe_cust_fkey, pobe_tipo) VALUES ($1, $1, $5, $2, $3, $4, 'LOJA')",
        {db::Value(key), cpf ? db::Value(cpf) : db::Value::null(),
         cnpj ? db::Value(cnpj) : db::Value::null(),
         customer ? db::Value(customer) : db::Value::null(), db::Value(std::string("B") + key)});
  }

  std::unique_ptr<frmCadPontuacao_Beneficiario> f;
};

TEST_F(BeneficiaryTest, ABeneficiaryIsStoredWithTheDocumentOfItsKindAndItsCustomer) {
  press("BNew");
  ASSERT_TRUE(f->bIsEditing);
  f->txtCode.SetText("12");
  f->txtNome.SetText(" JOSÉ D'ÁVILA ");
  f->mskCPF.user_type(kCpf);
  // The code is typed short and the lookup raised by hand. It finds customer 000123, and what is
  // saved is that customer's key, 01000123, not the code.
  f->perCustomer.SetCode("123");
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  ASSERT_EQ(f->perCustomer.Description(), "MERCADO BOM PRECO");
  f->cboTipo.SetText(" PINTOR ");
  save();
  ASSERT_FALSE(f->bIsEditing) << ::testing::PrintToString(host.dialog_texts());
  // Joining text with NULL in SQL gives NULL, which would blank the whole row, so the columns that
  // may be empty are turned into the word null first.
  const char* row =
      "SELECT pobe_pkey || '|' || pobe_code || '|' || pobe_nome || '|' || coalesce(pobe_cpf,"
      " 'null') || '|' || coalesce(pobe_cnpj, 'null') || '|' || coalesce(pobe_cust_fkey,"
      " 'null') || '|' || pobe_tipo FROM Pontuacao_Beneficiarios";
  EXPECT_EQ(scalar(row), "00012|00012|JOSÉ D'ÁVILA|11144477735|null|01000123|PINTOR");
  EXPECT_EQ(f->sCurrentKey, "00012");

  // Found again by its short code, with the customer's code and name.
  f->perCustomer.ClearField();
  ASSERT_TRUE(f->Search("12"));
  EXPECT_EQ(f->txtCode.Text(), "00012");
  // The customer field was cleared before the search, so both values come from the record just
  // loaded.
  EXPECT_EQ(f->perCustomer.Code(), "000123");
  EXPECT_EQ(f->perCustomer.Description(), "MERCADO BOM PRECO");
  EXPECT_TRUE(f->optFisica.Value());

  // Made a legal person without a customer: the CPF and the link go.
  press("BEdit");
  // The test does not empty the CPF box itself; the null CPF expected after the save follows from
  // the change of kind.
  f->optJuridica.user_click();
  f->mskCNPJ.user_type(kCnpj);
  f->perCustomer.ClearField();
  save();
  EXPECT_EQ(scalar(row), "00012|00012|JOSÉ D'ÁVILA|null|11222333000181|null|PINTOR");
}

TEST_F(BeneficiaryTest, TheDocumentMustBeFilledValidAndNotAnotherBeneficiarys) {
  // One holder for each kind of document, so that the duplicate check is tried for the CPF and for
  // the CNPJ.
  add("00007", kCpf, nullptr);
  add("00008", nullptr, kCnpj);
  // An empty message means the fields are accepted. Otherwise the text lists the failing fields
  // between carriage returns and ends with their count, with singular or plural wording to match.
  struct Case {
    const char* code;
    const char* nome;
    bool legal;
    const char* document;
    const char* message;
  } cases[] = {
      {"12", "ANA", false, "", "Informação inválida no campo\rCPF\r1 erro  foi detectado!"},
      {"12", "", false, "",
       "Informações inválidas nos campos\rNome, CPF\r2 erros  foram detectados!"},
      {"12", "ANA", false, "11144477700",
       "Informação inválida no campo\rCPF Inválido\r1 erro  foi detectado!"},
      {"12", "ANA", false, kCpf,
       "Informação inválida no campo\rJá existe beneficiário cadastrado com esse CPF (00007)."
       "\r1 erro  foi detectado!"},
      {"7", "ANA", false, kCpf, ""},
      {"12", "ANA", false, kOtherCpf, ""},
      {"12", "ANA", true, "11222333000100",
       "Informação inválida no campo\rCNPJ Inválido\r1 erro  foi detectado!"},
      {"12", "ANA", true, kCnpj,
       "Informação inválida no campo\rJá existe beneficiário cadastrado com esse CNPJ (00008)."
       "\r1 erro  foi detectado!"},
      {"8", "ANA", true, kCnpj, ""},
      {"", "ANA", true, "",
       "Informações inválidas nos campos\rCódigo, CNPJ\r2 erros  foram detectados!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.document);
    // With no current key, only the typed code tells whose record this is. Code 7 may keep the CPF
    // held by 00007, while code 12 with the same CPF is reported as a duplicate.
    f->sCurrentKey.clear();
    f->txtCode.SetText(c.code);
    f->txtNome.SetText(c.nome);
    (c.legal ? f->optJuridica : f->optFisica).SetValue(true);
    // Both boxes are emptied so that a document typed for the previous case cannot decide this
    // one.
    f->mskCPF.SetText("");
    f->mskCNPJ.SetText("");
    if (*c.document) (c.legal ? f->mskCNPJ : f->mskCPF).user_type(c.document);
    EXPECT_EQ(f->ValuesValidation(), c.message);
  }
}

TEST_F(BeneficiaryTest, AnInvalidDocumentIsWarnedAboutWhenTheFieldIsLeft) {
  // One answer is queued for two exits from the field. The check digits of 123456789 are 09, so
  // the number ending in 00 draws the warning.
  host.answer("Atenção! O CPF digitado não é válido.", ui::vbOK);
  f->mskCPF.SetText("");
  f->mskCPF.user_type("12345678900");
  f->txtEmail.SetFocus();
  f->mskCPF.SetText("");
  f->mskCPF.user_type(kCpf);
  f->txtEmail.SetFocus();  // a valid one is not
}

TEST_F(BeneficiaryTest, EachRecordShownAndEachNewOneStartsFromItsOwnFields) {
  add("00001", nullptr, kCnpj, "01000123");
  add("00002", nullptr, nullptr);
  // The helper stores LOJA in each row, so the empty type needs an update of its own.
  conn().execute("UPDATE Pontuacao_Beneficiarios SET pobe_tipo = NULL WHERE pobe_pkey = '00002'");
  ASSERT_TRUE(f->Search("1"));
  EXPECT_TRUE(f->optJuridica.Value());
  EXPECT_EQ(frmCadPontuacao_Beneficiario::digits_of(f->mskCNPJ), kCnpj);
  EXPECT_EQ(f->cboTipo.Text(), "LOJA");
  ASSERT_TRUE(f->Search("2"));
  // The second record has no document, customer or type, so anything still showing here would be
  // left over from the first.
  EXPECT_EQ(frmCadPontuacao_Beneficiario::digits_of(f->mskCNPJ), "");
  EXPECT_EQ(f->perCustomer.Description(), "");
  EXPECT_EQ(f->cboTipo.Text(), "");

  ASSERT_TRUE(f->Search("1"));
  f->txtCode.SetText("");
  press("BNew");
  // New goes back to a natural person although the record on screen was a legal one.
  EXPECT_TRUE(f->optFisica.Value());
  EXPECT_EQ(frmCadPontuacao_Beneficiario::digits_of(f->mskCNPJ), "");
  EXPECT_EQ(f->perCustomer.Code(), "");
  EXPECT_EQ(f->cboTipo.Text(), "");
}

TEST_F(BeneficiaryTest, TheTypeListOffersEachTypeInUseOnceWithTheEmptyOneFirst) {
  add("00001", nullptr, nullptr);
  add("00002", nullptr, nullptr);
  conn().execute(
      "INSERT INTO Pontuacao_Beneficiarios (pobe_pkey, pobe_tipo) VALUES ('00003', 'ARQUITETO'),"
      " ('00004', NULL)");
  // The form from SetUp was opened before these rows existed, so the list is read from a second
  // one.
  auto g = open<frmCadPontuacao_Beneficiario>();
  std::vector<std::string> entries;
  for (int i = 0; i < g->cboTipo.ListCount(); ++i) entries.push_back(g->cboTipo.List(i));
  // The two LOJA rows give one entry, and the row with a NULL type adds no second empty one.
  EXPECT_EQ(entries, (std::vector<std::string>{"", "ARQUITETO", "LOJA"}));
  g->Unload();
}

TEST_F(BeneficiaryTest, ABeneficiaryWithStatementEntriesIsNotDeleted) {
  add("00001", kCpf, nullptr);
  add("00002", kOtherCpf, nullptr);
  conn().execute(
      "INSERT INTO Pontuacao_Extrato (poex_pobe_fkey, poex_data, poex_historico, poex_pontuacao)"
      " VALUES ('00001', '2026-01-05', 'BONUS', 10)");
  ASSERT_TRUE(f->Search("1"));
  // No text is given here; the wording is checked afterwards by the part that names the cause.
  host.answer(ui::vbOK);
  EXPECT_FALSE(f->VoqDelete());
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_NE(host.dialogs().back().text.find("DEPENDEM destas informações"), std::string::npos);

  // Only the record loaded is deleted, whatever the code box shows.
  ASSERT_TRUE(f->Search("2"));
  f->txtCode.SetText("00001");
  EXPECT_TRUE(f->VoqDelete());
  EXPECT_EQ(scalar("SELECT string_agg(pobe_pkey, ',') FROM Pontuacao_Beneficiarios"), "00001");
}

}  // namespace

namespace {

// A CPF saved by another workstation between the check and the save is still refused.
TEST_F(BeneficiaryTest, TheDatabaseKeepsACpfToOneBeneficiary) {
  f->sCurrentKey.clear();
  f->txtCode.SetText("12");
  f->txtNome.SetText("ANA");
  f->optFisica.SetValue(true);
  f->mskCPF.user_type(kCpf);
  // Nobody holds the CPF yet, so the form's own check passes; the rival row is added only after
  // it.
  ASSERT_EQ(f->ValuesValidation(), "");
  add("00007", kCpf, nullptr);
  host.answer(ui::vbOK);  // the duplicate refused
  EXPECT_FALSE(f->VoqSave());
  // A refused save must not leave the form pointing at a record that was never written.
  EXPECT_EQ(f->sCurrentKey, "");
  EXPECT_EQ(scalar("SELECT string_agg(pobe_pkey, ',') FROM Pontuacao_Beneficiarios"), "00007");
}

}  // namespace
