// The extinguisher service registers (standards, agent types, checks) on the real database:
// codes zero-filled, a standard's code a number, names unique, a new check offered to both
// inspections, and the main window's commands.
#include <gtest/gtest.h>

#include "registers/tests/simple_registers_fixture.h"
#include "services/screens/inspection/frmCad_Inspecao_Registros.h"

namespace simple_registers_test {
namespace {

using services::inspection::frmCad_Normas_Tecnicas;
using services::inspection::frmCad_Tipo_Ag_Extin;
using services::inspection::frmCad_Verificacoes;

// Takes three code-and-name registers through their life as a user sees it. Entering a code that
// does not exist raises the question below, and Yes opens a new record for editing; the fields are
// filled, and BSave stores them after a second confirmation. Each answer is queued before the
// action that asks for it. Validation is also called by itself, and one test calls the save
// directly to reach the check made while storing.
constexpr const char* kCreate =
    "O código digitado não existe. Deseja criar um novo registro com este código?";

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class InspectionRegistersTest : public SimpleRegistersTest {};

TEST_F(InspectionRegistersTest, AnAgentTypeIsSavedUnderItsFilledCodeWithItsUnit) {
  auto f = open<frmCad_Tipo_Ag_Extin>();
  host.answer(kCreate, ui::vbYes);
  enter_code(*f, "7");
  // Without edit mode the fields below would be filled in vain, so the test stops here.
  ASSERT_TRUE(f->bIsEditing);
  f->txtDesc.SetText(" PÓ QUÍMICO SECO ");
  f->txtUnidade.SetText("KG");
  f->txtMemo.SetText("classe BC");
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  // The code 7 is stored as 007 and the name without its outer blanks. There is no WHERE because
  // this is the only agent type in the table.
  EXPECT_EQ(scalar("SELECT tage_pkey || '|' || tage_desc || '|' || tage_unidade || '|' ||"
                   " tage_memo FROM Extin_Tipo_Agente_Extintor"),
            "007|PÓ QUÍMICO SECO|KG|classe BC");
}

TEST_F(InspectionRegistersTest, AnAgentTypeKeepsTheProductItsFieldFound) {
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('AGT', 'AG-PQS',"
      " ' Agente PQS ')");
  // Makes a NULL product visible as <nulo>, so it can be told from an empty string.
  const auto product_of = [this] {
    return scalar("SELECT COALESCE(tage_prod_fkey, '<nulo>') FROM Extin_Tipo_Agente_Extintor");
  };
  auto f = open<frmCad_Tipo_Ag_Extin>();
  host.answer(kCreate, ui::vbYes);
  enter_code(*f, "8");
  f->txtDesc.SetText("PÓ QUÍMICO");
  // The user works with the bar code AG-PQS, but the record has to store the product's key AGT.
  // The lookup is raised by hand after the code is set, and the name it finds is shown without its
  // outer blanks.
  f->perProduto.SetCode("AG-PQS");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perProduto.Description(), "Agente PQS");
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  EXPECT_EQ(product_of(), "AGT");
  // A new record starts without the product of the one shown before.
  f->txtCode.SetText("");
  press(*f, "BNew");
  EXPECT_EQ(f->perProduto.Code(), "");
  EXPECT_EQ(f->perProduto.Description(), "");

  // A second form reads the record back: entering 8 finds 008, so no question about creating it is
  // queued, and the stored key AGT is turned back into its bar code and name.
  auto g = open<frmCad_Tipo_Ag_Extin>();
  enter_code(*g, "8");
  EXPECT_EQ(g->perProduto.Code(), "AG-PQS");
  EXPECT_EQ(g->perProduto.Description(), "Agente PQS");
  EXPECT_TRUE(g->perProduto.Locked());  // browsing
  press(*g, "BEdit");
  // A code that finds no product clears the name, and the save must store NULL instead of keeping
  // the earlier AGT.
  g->perProduto.SetCode("NAO-EXISTE");
  g->perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(g->perProduto.Description(), "");
  host.answer(kConfirm, ui::vbYes);
  press(*g, "BSave");
  EXPECT_EQ(product_of(), "<nulo>");
}

TEST_F(InspectionRegistersTest, ValidationNamesTheEmptyCodeABadStandardCodeAndARepeatedName) {
  conn().execute_script(
      "INSERT INTO Normas_Tecnicas (nbrt_pkey, nbrt_desc) VALUES ('001', 'NBR 12962');"
      "INSERT INTO Check_List_Verificacoes (chvr_pkey, chvr_desc) VALUES ('001', 'Pintura')");
  auto n = open<frmCad_Normas_Tecnicas>();
  // An empty message means the fields are valid. One error gives the singular text and two the
  // plural one with both field names. The third case differs from the stored NBR 12962 in case
  // alone and still counts as repeated.
  struct Case {
    const char* code;
    const char* name;
    const char* message;
  } cases[] = {
      {"", "NBR 1", "Informação inválida no campo\rCódigo\r1 erro  foi detectado!"},
      {"A1", "",
       "Informações inválidas nos campos\rCódigo, Nome ou Identificação da Norma\r2 "
       "erros  foram detectados!"},
      {"2", "nbr 12962",
       "Informação inválida no campo\rNome ou Identificação da Norma repetido.\r1 erro  foi "
       "detectado!"},
      {"2", "NBR 14349", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The same form serves every case, so both fields are set each time and nothing remains from
    // the case before.
    n->txtCode.SetText(c.code);
    n->txtDesc.SetText(c.name);
    EXPECT_EQ(n->ValuesValidation(), c.message);
  }
  auto v = open<frmCad_Verificacoes>();
  v->txtCode.SetText("A1");  // checks take any code
  v->txtDesc.SetText("Mangote");
  EXPECT_EQ(v->ValuesValidation(), "");
}

TEST_F(InspectionRegistersTest, ANewCheckIsAskedInBothInspections) {
  auto f = open<frmCad_Verificacoes>();
  host.answer(kCreate, ui::vbYes);
  enter_code(*f, "16");
  f->txtDesc.SetText("Lacre");
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  // Both use flags are 1 although the test sets neither; the new record gets them by itself.
  EXPECT_EQ(scalar("SELECT chvr_pkey || '|' || chvr_uso_extintor || chvr_uso_cilindro FROM"
                   " Check_List_Verificacoes"),
            "016|11");
}

TEST_F(InspectionRegistersTest, ANameAnotherWorkstationStoredFirstIsRefusedNotSaved) {
  auto f = open<frmCad_Normas_Tecnicas>();
  host.answer(kCreate, ui::vbYes);
  enter_code(*f, "3");
  f->txtDesc.SetText("NBR 15808");
  // Stored meanwhile, after the check of the fields would have passed.
  conn().execute("INSERT INTO Normas_Tecnicas (nbrt_pkey, nbrt_desc) VALUES ('009', 'NBR 15808')");
  host.answer("Nome ou Identificação da Norma repetido.", ui::vbOK);
  // Calls the save without the button, so the refusal has to come from storing the row. The
  // message is the bare sentence, not the field list that ValuesValidation builds.
  EXPECT_FALSE(f->VoqSave());
  // The one row left is the other workstation's 009.
  EXPECT_EQ(scalar("SELECT count(*) FROM Normas_Tecnicas"), "1");
}

}  // namespace
}  // namespace simple_registers_test
