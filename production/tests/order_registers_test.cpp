// The production order types and statuses registers: codes kept with three digits, the
// validation message, the colour of a status, and a type or status in use kept from deletion.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "production/screens/registers/frmCad_Production_Order_Status.h"
#include "production/screens/registers/frmCad_Production_Order_Type.h"
#include "registers/tests/simple_registers_fixture.h"

namespace production::test {
namespace {

using simple_registers_test::kConfirm;
using simple_registers_test::kNotUpdated;
using simple_registers_test::kSure;

// Gives the two register tests a suite of their own on top of the shared register fixture. Both
// open a form, queue the answers in the order its dialogs will appear, press the bar's buttons by
// name and then read the table to see what was stored.
class OrderRegistersTest : public simple_registers_test::SimpleRegistersTest {};

TEST_F(OrderRegistersTest, ATypeIsKeyedOnThreeDigitsAndOneInUseIsKept) {
  auto f = open<frmCad_Production_Order_Type>();
  host.answer("O código digitado não existe. Deseja criar um novo registro com este código?",
              ui::vbYes);
  // The code is filled with zeros to three digits, so 7 is stored as 007.
  enter_code(*f, "7");
  host.answer(
      "Os dados não foram preenchidos corretamente!\rInformação inválida no campo\rNome\r1 "
      "erro  foi detectado!",
      ui::vbOK);
  press(*f, "BSave");
  // Spaces around the name are dropped before it is saved.
  f->txtDesc.SetText("  Industrialização ");
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  EXPECT_EQ(scalar("SELECT poty_pkey || '|' || poty_desc FROM Production_Order_Type"),
            "007|Industrialização");
  f->txtCode.SetText("007");
  EXPECT_TRUE(f->Exist());

  // This order refers to the type, so the deletion passes its confirmation and is then refused,
  // and the row must remain.
  conn().execute("INSERT INTO Production_Order (pror_pkey, pror_poty_fkey) VALUES ('OP', '007')");
  enter_code(*f, "7");
  host.answer(kSure, ui::vbYes);
  host.answer("Este registro não pode ser excluído: Ordens de Produção dependem desta informação!",
              ui::vbOK);
  host.answer(kNotUpdated, ui::vbOK);
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Production_Order_Type"), "1");
}

TEST_F(OrderRegistersTest, AStatusKeepsItsColourAndNeedsANumericCodeAndAName) {
  auto f = open<frmCad_Production_Order_Status>();
  press(*f, "BNew");
  // 1A is not numeric and the name is empty; both faults must come in one message, in its plural
  // form.
  f->txtCode.SetText("1A");
  f->txtDesc.SetText("");
  host.answer(
      "Os dados não foram preenchidos corretamente!\rInformações inválidas nos campos\rCódigo, "
      "Nome\r2 erros  foram detectados!",
      ui::vbOK);
  press(*f, "BSave");
  f->txtCode.SetText("12");
  f->txtDesc.SetText("Aguardando Material");
  // The colour is queued before the click that asks for it.
  host.answer_color(ui::RGB(255, 200, 0));
  f->cmdCor.user_click();
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  // The colour is stored as the plain integer that ui::RGB returns.
  EXPECT_EQ(scalar("SELECT post_pkey || '|' || post_desc || '|' || post_color FROM"
                   " Production_Order_Status"),
            "012|Aguardando Material|" + std::to_string(ui::RGB(255, 200, 0)));
}

}  // namespace
}  // namespace production::test
