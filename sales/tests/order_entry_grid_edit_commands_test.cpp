// The commands beside the item grid: a group removal asks once and tries each selected line
// once (a line that cannot go stays, the others go, and the command ends), a group holding a kit
// line is refused, a line moves up; the product card and pictures open on the entry's product.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class OrderEntryGridCommandsTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    order_entry_services() = {};
  }
  // An order with `n` lines of P1, quantities 1, 2, ...
  std::unique_ptr<frmPedVenda> lines(int n) {
    auto f = open_form(2);
    fill_header(*f);
    f->Show();
    f->tabPedido_Orcamento.SetTab(1);
    for (int i = 0; i < n; ++i) {
      if (i > 0) host.answer("Adicionar Item", ui::vbNo);
      add_line(*f, "P1", i + 1, 100);
    }
    return f;
  }
  void select(frmPedVenda& f, std::initializer_list<int> rows) {
    bool first = true;
    for (int r : rows) {
      f.rptItens.user_select(f.rptItens.Rows().Row(r), nullptr, !first);
      first = false;
    }
  }
  std::vector<double> quantities(frmPedVenda& f) {
    std::vector<double> out;
    for (int i = 0; i < f.rptItens.Rows().Count(); ++i)
      out.push_back(number(*f.rptItens.Rows().Row(i).Record(), item_col::Qtde));
    return out;
  }
};

TEST_F(OrderEntryGridCommandsTest, GroupRemovalTriesEachLineOnce) {
  auto f = lines(4);
  set_cell(*f->rptItens.Rows().Row(1).Record(), item_col::Convertido, 1.0);  // invoiced
  select(*f, {0, 1, 3});
  host.answer("Confirma remoção de todos os itens selecionados?", ui::vbYes);
  host.answer(
      "Não é possível remover este produto.\r\nEste produto possui quantidades já transformadas "
      "em pedido ou faturada.",
      ui::vbOK);
  f->cmdRemover_Click();
  EXPECT_EQ(quantities(*f), (std::vector<double>{2, 3}));
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->panTotal_Produtos.Caption()), 500);
}

TEST_F(OrderEntryGridCommandsTest, RemovalRefusals) {
  auto f = lines(3);
  host.answer("Selecione um item primeiro.", ui::vbOK);
  f->rptItens.SelectedRows().DeleteAll();
  f->cmdRemover_Click();

  set_cell(*f->rptItens.Rows().Row(2).Record(), item_col::KitChave, std::string("KIT1"));
  select(*f, {0, 2});
  host.answer(
      "Ao menos um dos itens selecionados é oriundo de explosão de Kit, o que impede que haja "
      "remoção em grupo. Remova individualmente cada item desejado.",
      ui::vbOK);
  f->cmdRemover_Click();

  select(*f, {0, 1});
  host.answer("Confirma remoção de todos os itens selecionados?", ui::vbNo);
  f->cmdRemover_Click();
  EXPECT_EQ(quantities(*f), (std::vector<double>{1, 2, 3}));

  select(*f, {2});  // the kit line alone may go
  host.answer("Confirma remoção do item selecionado?", ui::vbYes);
  f->cmdRemover_Click();
  EXPECT_EQ(quantities(*f), (std::vector<double>{1, 2}));
}

TEST_F(OrderEntryGridCommandsTest, LineMovesUpAndTheFirstStays) {
  auto f = lines(3);
  select(*f, {0});
  f->cmdUP_Click();
  EXPECT_EQ(quantities(*f), (std::vector<double>{1, 2, 3}));
  select(*f, {2});
  f->cmdUP_Click();
  EXPECT_EQ(quantities(*f), (std::vector<double>{1, 3, 2}));
}

TEST_F(OrderEntryGridCommandsTest, ProductCardAndPicturesOfTheEntrysProduct) {
  auto f = lines(0);
  std::vector<std::string> cards, pictures;
  order_entry_services().product_card = [&](const std::string& key) { cards.push_back(key); };
  order_entry_services().product_pictures = [&](const std::string& code) {
    pictures.push_back(code);
  };
  f->cmdProd_Detail_Click();  // no product: the empty card
  host.answer("Nenhum produto selecionado.", ui::vbOK);
  f->cmdProd_Fotos_Click();
  f->perProduto.SetCode("P2");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  f->cmdProd_Detail_Click();
  f->cmdProd_Fotos_Click();
  EXPECT_EQ(cards, (std::vector<std::string>{"", "P2"}));
  EXPECT_EQ(pictures, (std::vector<std::string>{"P2"}));
}

}  // namespace
}  // namespace sales::test
