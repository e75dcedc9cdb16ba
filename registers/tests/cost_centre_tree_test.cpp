// The cost-centre tree on the real database: the tree built from the classified rows in node
// order, without writing; the classification a new node gets; adding, changing and removing
// nodes through the node dialog; picking mode and what a picker reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "registers/cost_centre/cost_centre_store.h"
#include "registers/screens/cost_centre/frmAccount_Hierarquico.h"
#include "registers/screens/cost_centre/frmAccount_Hierarquico_Add.h"
#include "registers/tests/cost_centre_fixture.h"

namespace cost_centre_test {
namespace {

namespace cc = registers::cost_centres;
using Strings = std::vector<std::string>;

class TreeTest : public CostCentreTest {
 protected:
  // Every node but the root as "parent text > text", with "*" for a red one.
  static Strings shape(frmAccount_Hierarquico& f) {
    Strings out;
    for (int i = 2; i <= f.trvNodes.Count(); ++i) {
      ui::Node& n = f.trvNodes.Item(i);
      out.push_back(n.Parent()->Text() + " > " + n.Text() + (n.ForeColor() == 255 ? "*" : ""));
    }
    return out;
  }
  std::unique_ptr<frmAccount_Hierarquico> open_tree(int mode = 1) {
    auto f = std::make_unique<frmAccount_Hierarquico>();
    f->SetShowModal(true);
    f->Load();
    if (mode == 2) f->SetOperationType(2);
    return f;
  }
  ui::Node& node(frmAccount_Hierarquico& f, const std::string& key) {
    ui::Node* n = f.node_of(key);
    EXPECT_NE(n, nullptr) << key;
    return *n;
  }
  // The user adds a node named `name` under the node of `key` ("" for the root).
  void add_under(frmAccount_Hierarquico& f, const std::string& key, const std::string& name) {
    f.trvNodes.SetSelectedItem(key.empty() ? &f.trvNodes.Item(1) : &node(f, key));
    host.on_modal<frmAccount_Hierarquico_Add>([name](frmAccount_Hierarquico_Add& d) {
      d.txtNome.SetText(name);
      d.cmdSalvar.Click();
    });
    f.cmdAdicionar.Click();
  }
  std::string classifications() {
    return scalar(
        "SELECT string_agg(acco_classificacao, ',' ORDER BY acco_classificacao_ordem)"
        " FROM Account WHERE acco_classificacao IS NOT NULL");
  }
};

TEST_F(TreeTest, LoadsParentsBeforeChildrenAndWritesNothing) {
  add_centre("01001001", "Adm", "1", 1, 1);  // inactive
  add_centre("01001002", "Pessoal", "1.1", 2);
  add_centre("01001003", "Folha", "1.1.1", 3);
  add_centre("01001004", "Vendas", "2", 4);
  add_centre("01001005", "Órfão", "7.3", 5);  // its parent 7 does not exist
  add_centre("01001006", "Solto", "", 0);     // outside the tree
  const std::string before =
      scalar("SELECT string_agg(acco_pkey || acco_inativo, ',' ORDER BY acco_pkey) FROM Account");

  auto f = open_tree();
  EXPECT_EQ(shape(*f), (Strings{"Centros de Custo > 1 - Adm*", "1 - Adm > 1.1 - Pessoal*",
                                "1.1 - Pessoal > 1.1.1 - Folha*", "Centros de Custo > 2 - Vendas",
                                "Centros de Custo > 7.3 - Órfão"}));
  EXPECT_EQ(f->trvNodes.Item(1).Image(), "Root");
  EXPECT_EQ(node(*f, "01001002").Image(), "Closed");
  EXPECT_EQ(node(*f, "01001004").Image(), "Folha");
  EXPECT_EQ(scalar("SELECT string_agg(acco_pkey || acco_inativo, ',' ORDER BY acco_pkey)"
                   " FROM Account"),
            before);

  // Picking shows the active rows only; what stands below an inactive one goes with it.
  auto p = open_tree(2);
  EXPECT_EQ(shape(*p),
            (Strings{"Centros de Custo > 2 - Vendas", "Centros de Custo > 7.3 - Órfão"}));
  EXPECT_FALSE(p->cmdAdicionar.Enabled());
  EXPECT_TRUE(p->cmdFechar.Enabled());
}

TEST_F(TreeTest, NewClassificationFollowsTheLastAddedSibling) {
  auto f = open_tree();
  add_under(*f, "", "Primeiro");
  // An empty table counts its highest code as 1.
  EXPECT_EQ(
      scalar("SELECT acco_pkey || '|' || acco_code || '|' || acco_classificacao FROM Account"),
      "01001002|002|1");
  for (int i = 2; i <= 10; ++i) add_under(*f, "", "Topo " + std::to_string(i));
  EXPECT_EQ(cc::next_classification(""), "11");

  const std::string first = "01001002";
  add_under(*f, first, "A");
  add_under(*f, first, "B");
  add_under(*f, first, "C");
  EXPECT_EQ(cc::next_classification("1"), "1.4");
  EXPECT_EQ(node(*f, first).Children(), 3);
  EXPECT_TRUE(node(*f, first).Expanded());
  EXPECT_EQ(node(*f, first).Image(), "Open");
  EXPECT_EQ(f->trvNodes.SelectedItem(), &node(*f, first));

  // Removing the last sibling hands its number out again; removing a middle one does not.
  const std::string c_key =
      scalar("SELECT acco_pkey FROM Account WHERE acco_classificacao = '1.3'");
  f->trvNodes.SetSelectedItem(&node(*f, c_key));
  f->cmdRemover.Click();
  EXPECT_EQ(cc::next_classification("1"), "1.3");
  const std::string b_key =
      scalar("SELECT acco_pkey FROM Account WHERE acco_classificacao = '1.2'");
  f->trvNodes.SetSelectedItem(&node(*f, b_key));
  f->cmdRemover.Click();
  EXPECT_EQ(cc::next_classification("1"), "1.2");  // 1.1 is now the last sibling added
  add_under(*f, first, "D");
  EXPECT_EQ(scalar("SELECT acco_classificacao FROM Account WHERE acco_desc = 'D'"), "1.2");
}

TEST_F(TreeTest, RemovingANodeTakesItsDescendantsOnly) {
  add_centre("01001001", "Um", "1", 1);
  add_centre("01001002", "Um.Um", "1.1", 2);
  add_centre("01001003", "Fundo", "1.1.5", 3);
  add_centre("01001004", "Dez", "10", 4);
  add_centre("01001005", "Onze", "11", 5);
  add_centre("01001006", "Dez.Um", "10.1", 6);
  auto f = open_tree();
  f->trvNodes.SetSelectedItem(&node(*f, "01001001"));
  host.answer("Todos os itens filhos serão excluídos. Confirma exclusão?", ui::vbNo);
  f->cmdRemover.Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Account"), "6");

  host.answer("Todos os itens filhos serão excluídos. Confirma exclusão?", ui::vbYes);
  f->cmdRemover.Click();
  EXPECT_EQ(classifications(), "10,11,10.1");
  EXPECT_EQ(f->trvNodes.Count(), 4);

  // A cost centre still used by a title is refused with the reference message; the tree stays.
  conn().execute(
      "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey)"
      " VALUES ('T1', 'T', '01001006')");
  f->trvNodes.SetSelectedItem(&node(*f, "01001004"));
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  f->cmdRemover.Click();
  EXPECT_NE(host.dialogs().back().text.find("Quebra de chave estrangeira"), std::string::npos);
  EXPECT_EQ(classifications(), "10,11,10.1");
  EXPECT_EQ(f->trvNodes.Count(), 4);
}

TEST_F(TreeTest, RefusalsOfTheTreeAndOfTheNodeDialog) {
  const std::string deep = "1.2.3.4.5.6.7.8.9.1.2.3.4.5.6.7.8.9.1.2";  // 39 characters
  ASSERT_EQ(deep.size(), 39u);
  add_centre("01001001", "Fundo", deep, 1);
  add_centre("01001002", "Quase", deep.substr(0, 37) + "9", 2);  // 38 characters
  auto f = open_tree();

  f->trvNodes.SetSelectedItem(&node(*f, "01001001"));
  host.answer("Não é possível criar mais níveis!", ui::vbOK);
  f->cmdAdicionar.Click();
  add_under(*f, "01001002", "Filho");
  EXPECT_EQ(scalar("SELECT acco_classificacao FROM Account WHERE acco_desc = 'Filho'"),
            deep.substr(0, 37) + "9.1");

  f->trvNodes.SetSelectedItem(&f->trvNodes.Item(1));
  host.answer("Não é possível alterar o nó raiz.", ui::vbOK);
  f->cmdAlterar.Click();
  host.answer("Não é possível excluir o nó raiz.", ui::vbOK);
  f->cmdRemover.Click();

  // A blank name keeps the node dialog open; closing it adds nothing.
  host.on_modal<frmAccount_Hierarquico_Add>([this](frmAccount_Hierarquico_Add& d) {
    d.txtNome.SetText("   ");
    host.answer("Especifique o nome do Centro de Custo primeiro.", ui::vbOK);
    d.cmdSalvar.Click();
    EXPECT_TRUE(d.Visible());
    d.cmdFechar.Click();
  });
  f->cmdAdicionar.Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Account"), "3");
}

TEST_F(TreeTest, ChangingMarksInactiveDownTheSubtreeAtOnce) {
  add_centre("01001001", "Adm", "1", 1);
  add_centre("01001002", "Pessoal", "1.1", 2);
  add_centre("01001003", "Folha", "1.1.1", 3);
  add_centre("01001004", "Vendas", "2", 4);
  auto f = open_tree();
  f->trvNodes.SetSelectedItem(&node(*f, "01001002"));
  host.on_modal<frmAccount_Hierarquico_Add>([](frmAccount_Hierarquico_Add& d) {
    EXPECT_EQ(d.panClassification.Caption(), "1.1");
    EXPECT_EQ(d.txtNome.Text(), "Pessoal");
    d.txtNome.SetText(" Pessoal - RH ");
    d.txtCodigo_Resumido.SetText(" RH ");
    d.chkInativo.SetValue(1);
    d.cmdSalvar.Click();
  });
  f->cmdAlterar.Click();
  EXPECT_EQ(shape(*f),
            (Strings{"Centros de Custo > 1 - Adm", "1 - Adm > 1.1 - Pessoal - RH*",
                     "1.1 - Pessoal - RH > 1.1.1 - Folha*", "Centros de Custo > 2 - Vendas"}));
  EXPECT_EQ(scalar("SELECT string_agg(acco_pkey || ':' || acco_inativo, ',' ORDER BY acco_pkey)"
                   " FROM Account"),
            "01001001:0,01001002:1,01001003:1,01001004:0");
  EXPECT_EQ(scalar("SELECT acco_desc || '|' || acco_codigo_resumido || '|' || acco_classificacao"
                   " FROM Account WHERE acco_pkey = '01001002'"),
            "Pessoal - RH|RH|1.1");
  // The classification is read before the first " - ", so a child still goes under 1.1.
  add_under(*f, "01001002", "Novo");
  EXPECT_EQ(scalar("SELECT acco_classificacao FROM Account WHERE acco_desc = 'Novo'"), "1.1.2");
}

TEST_F(TreeTest, PickingHandsBackTheSelectedCostCentreOnly) {
  add_centre("01001001", "Adm", "1", 1);
  struct Case {
    const char* select;  // "" nothing, "root", or a key
    const char* key;
    const char* text;
  } cases[] = {{"", "", ""}, {"root", "", ""}, {"01001001", "01001001", "1 - Adm"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.select);
    auto f = open_tree(2);
    if (std::string(k.select) == "root") {
      f->trvNodes.SetSelectedItem(&f->trvNodes.Item(1));
    } else if (*k.select) {
      f->trvNodes.SetSelectedItem(&node(*f, k.select));
    }
    f->Show(ui::vbModeless);
    f->cmdFechar.Click();
    EXPECT_FALSE(f->Visible());
    EXPECT_TRUE(f->loaded());
    EXPECT_EQ(f->SelectedKey(), k.key);
    EXPECT_EQ(f->SelectedText(), k.text);
  }
}

}  // namespace
}  // namespace cost_centre_test
