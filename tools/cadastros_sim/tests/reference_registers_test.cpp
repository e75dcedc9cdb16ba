// The stand-in's registers: rows typed into the record form are stored under the keys and codes
// the program's look-ups read, a lower family level needs its level above, a CSV file is
// imported whole or not at all, and the menu items of the registers name their forms so the
// users' rights govern them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "forms/search/picker_tree_store.h"
#include "registers/tests/simple_registers_fixture.h"
#include "tools/cadastros_sim/frmAuxiliar.h"
#include "tools/cadastros_sim/reference_rows.h"

namespace {

using cadastros_sim::find_table;
using cadastros_sim::frmAuxiliar;
using simple_registers_test::kConfirm;

constexpr const char* kAskCreate =
    "O código digitado não existe. Deseja criar um novo registro com este código?";

class ReferenceRegistersTest : public simple_registers_test::SimpleRegistersTest {
 protected:
  std::unique_ptr<frmAuxiliar> open_register(const char* name) {
    const cadastros_sim::ReferenceTable* table = find_table(name);
    grant(table->form_name);
    auto f = std::make_unique<frmAuxiliar>(*table);
    f->Show();
    return f;
  }
};

TEST_F(ReferenceRegistersTest, TypedRowsAreStoredAsTheProgramLooksThemUp) {
  clear_seeded({"Unit_Measure"});
  conn().execute("INSERT INTO FamilyL1 (fal1_pkey, fal1_desc) VALUES ('0105', 'Ferragens')");
  struct Case {
    const char* table;
    const char* code;
    const char* parent;
    const char* stored;  // the row as the look-ups read it
    const char* query;
  } cases[] = {
      {"fabricantes", "7", "", "010007|0007|Acme",
       "SELECT fact_pkey || '|' || fact_code || '|' || fact_desc FROM Factory"},
      {"unidades", "CX", "", "CX|Acme", "SELECT unme_pkey || '|' || unme_desc FROM Unit_Measure"},
      {"familias2", "512", "5", "010512|0105|12|Acme",
       "SELECT fal2_pkey || '|' || fal2_fal1_fkey || '|' || fal2_code || '|' || fal2_desc"
       " FROM FamilyL2"},
      {"departamentos", "3", "", "01001003|Acme",
       "SELECT dept_pkey || '|' || dept_desc FROM Department"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    auto f = open_register(c.table);
    host.answer(kAskCreate, ui::vbYes);
    enter_code(*f, c.code);
    f->txtDesc.SetText("Acme");
    f->txtParent.SetText(c.parent);
    host.answer(kConfirm, ui::vbYes);
    press(*f, "BSave");
    EXPECT_EQ(scalar(c.query), c.stored);
    f->Unload();
  }
}

TEST_F(ReferenceRegistersTest, ALowerFamilyLevelNeedsItsLevelAbove) {
  auto f = open_register("familias3");
  host.answer(kAskCreate, ui::vbYes);
  enter_code(*f, "1");
  f->txtDesc.SetText("Parafusos");
  f->txtParent.SetText("99");
  host.answer(
      "Os dados não foram preenchidos corretamente!\rInformação inválida no campo\rNível acima\r1 "
      "erro  foi detectado!",
      ui::vbOK);
  press(*f, "BSave");
  EXPECT_EQ(scalar("SELECT count(*) FROM FamilyL3"), "0");
  host.answer("Registro em edição... Deseja salvar as alterações?", ui::vbNo);
  f->Unload();
}

TEST_F(ReferenceRegistersTest, ACsvFileIsImportedWholeOrNotAtAll) {
  const cadastros_sim::ReferenceTable& makers = *find_table("fabricantes");
  // A bad line anywhere keeps every line out, and each bad line is named.
  cadastros_sim::ImportResult bad =
      cadastros_sim::import_csv(makers, "Código;Descrição\n1;Acme\n;Sem código\n123456;Longo\n");
  EXPECT_EQ(bad.errors,
            (std::vector<std::string>{"Linha 3: Código inválido.", "Linha 4: Código inválido."}));
  EXPECT_EQ(scalar("SELECT count(*) FROM Factory"), "0");

  conn().execute(
      "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('010001', '0001', 'Velha')");
  cadastros_sim::ImportResult good = cadastros_sim::import_csv(makers,
                                                               "\xEF\xBB\xBF"
                                                               "1;\"Acme; Cia\"\r\n2,Bosch\r\n");
  EXPECT_TRUE(good.errors.empty());
  EXPECT_EQ(good.inserted, 1);
  EXPECT_EQ(good.updated, 1);
  EXPECT_EQ(cadastros_sim::import_summary(good), "1 registro incluído e 1 alterado.");
  EXPECT_EQ(scalar("SELECT string_agg(fact_pkey || '=' || fact_desc, ' ' ORDER BY fact_pkey)"
                   " FROM Factory"),
            "010001=Acme; Cia 010002=Bosch");
}

// The family tree builds a family's key from the level codes; imported families carry them, and
// a code that does not start with its level above is refused.
TEST_F(ReferenceRegistersTest, ImportedFamiliesGiveTheTreeTheKeysOfTheirRows) {
  const auto import = [](const char* name, const char* text) {
    return cadastros_sim::import_csv(*find_table(name), text);
  };
  EXPECT_TRUE(import("familias1", "1;Ferragens\n2;Tintas\n").errors.empty());
  EXPECT_TRUE(import("familias2", "0101;Fixação;1\n0201;Látex;2\n").errors.empty());
  EXPECT_EQ(import("familias3", "010201;Parafusos;0101\n").errors,
            (std::vector<std::string>{
                "Linha 1: Código (deve começar pelo código do nível acima, 0101) inválido."}));
  EXPECT_TRUE(import("familias3", "010101;Parafusos;0101\n020101;Fosco;0201\n").errors.empty());
  db::Recordset rs = forms::search::family_levels("");
  std::string tree;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string key = "01" + rs.Fields("fal1_code").Value().text_or_empty() +
                            rs.Fields("fal2_code").Value().text_or_empty() +
                            rs.Fields("fal3_code").Value().text_or_empty();
    tree += key + "=" +
            scalar("SELECT fal3_desc FROM FamilyL3 WHERE fal3_pkey = $1", {db::Value(key)}) + " ";
  }
  EXPECT_EQ(tree, "01010101=Parafusos 01020101=Fosco ");
}

TEST_F(ReferenceRegistersTest, TheMenuItemsOfTheRegistersNameTheirForms) {
  for (const cadastros_sim::ReferenceTable& t : cadastros_sim::reference_tables()) {
    EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_Menu_Schema WHERE msch_form_name_cadastro = $1",
                     {db::Value(t.form_name)}),
              "1")
        << t.name;
  }
}

}  // namespace
