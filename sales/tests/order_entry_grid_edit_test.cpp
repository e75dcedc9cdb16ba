// Editing the item grid in place: each column's refusals leave the whole line as it was; an
// accepted value prices the line by its column and the document follows; a click on a kit
// line's quantity, on a notes cell or on the project cell opens what belongs to that cell.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmMemo.h"
#include "core/session/session_context.h"
#include "forms/screens/search/frmSearch_Projeto.h"
#include "platform/ui/constants.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class OrderEntryGridEditTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    for (const char* p : {"SEBU", "VIVI"})
      for (const char* what : {"PRECO_LISTA", "DESCONTO", "UNITARIO"})
        setting(std::string("ERP_") + p + "_GRID_EDITAR_" + what, "1");
    conn().execute("INSERT INTO Unit_Measure (unme_pkey, unme_only_int) VALUES ('UN', 1)");
  }
  // A form of the type with one line of P1: 2 × 100, stored under the key "K1".
  std::unique_ptr<frmPedVenda> form_with_line(long type) {
    auto f = open_form(type);
    fill_header(*f);
    f->Show();
    f->tabPedido_Orcamento.SetTab(1);
    add_line(*f, "P1", 2, 100);
    set_cell(line(*f), item_col::ItemKey, std::string("K1"));
    return f;
  }
  ui::ReportRecord& line(frmPedVenda& f, int i = 0) { return f.rptItens.Records().Record(i); }
  bool edit(frmPedVenda& f, int col, const vb::Variant& value, int row = 0) {
    return f.rptItens.user_edit(f.rptItens.Rows().Row(row), *f.rptItens.Columns().Find(col), value);
  }
  void grant_list_price_right() {
    conn().execute(
        "INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name)"
        " VALUES ('F1', 'ALTERAR A LISTA DE PREÇO NA COTAÇÃO/PEDIDO DE VENDA', 'frmPedVenda')");
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) VALUES ($1, 'F1')",
        {db::Value(Session().UserKey)});
  }
};

struct Refusal {
  const char* name;
  int column;
  const char* typed;
  const char* instruction;
  const char* content;
};

constexpr const char* kInvalid = "O valor preenchido é inválido para este campo.";

// Every refusal of an order line: the message, and quantity, prices, discount, totals and the
// stored key all as they were. Negative quantities and discounts outside 0 to 100 % are refused
// like the values the columns never accept.
TEST_F(OrderEntryGridEditTest, RefusedValuesLeaveTheLineAsItWas) {
  setting("ERP_LOCK_SEBI_SELI_PRIC_ZERO", "1");
  auto f = form_with_line(2);
  set_cell(line(*f), item_col::Convertido, 1.5);  // invoiced
  const double total = f->Total_Geral().to_double();
  const Refusal cases[] = {
      {"qtde texto", item_col::Qtde, "abc", "Conteúdo Inválido", kInvalid},
      {"qtde zero", item_col::Qtde, "0", "Conteúdo Inválido", kInvalid},
      {"qtde negativa", item_col::Qtde, "-2", "Conteúdo Inválido", kInvalid},
      {"abaixo do faturado", item_col::Qtde, "1", "Conteúdo Inválido",
       "A quantidade total não pode ser inferior à quantidade já faturada."},
      {"fração em unidade inteira", item_col::Qtde, "2,5", "Conteúdo Inválido",
       "A unidade de medida deste produto não aceita quantidades fracionadas, somente inteiros."},
      {"unitário texto", item_col::Unitario, "x", "Conteúdo Inválido", "Preço Unitário inválido."},
      {"unitário zero travado", item_col::Unitario, "0", "Conteúdo Inválido",
       "Preço Unitário inválido."},
      {"desconto texto", item_col::Desconto, "x", "Conteúdo Inválido", kInvalid},
      {"desconto acima de 100", item_col::Desconto, "150", "Conteúdo Inválido", kInvalid},
      {"desconto negativo", item_col::Desconto, "-5", "Conteúdo Inválido", kInvalid},
      {"lista sem direito", item_col::PrecoLista, "120", "Acesso Negado",
       "Você não possui direitos para alterar o valor da lista de preço diretamente no pedido."},
      {"data inválida", item_col::Entrega, "32/13/2026", "Conteúdo Inválido", "Data inválida"},
  };
  for (const Refusal& c : cases) {
    host.clear_dialogs();
    host.answer(c.content, ui::vbOK);
    EXPECT_FALSE(edit(*f, c.column, std::string(c.typed))) << c.name;
    ASSERT_EQ(host.dialogs().size(), 1u) << c.name;
    EXPECT_EQ(host.dialogs()[0].instruction, c.instruction) << c.name;
    EXPECT_EQ(number(line(*f), item_col::Qtde), 2) << c.name;
    EXPECT_EQ(number(line(*f), item_col::Unitario), 100) << c.name;
    EXPECT_EQ(number(line(*f), item_col::Desconto), 0) << c.name;
    EXPECT_EQ(number(line(*f), item_col::SubTotal), 200) << c.name;
    EXPECT_EQ(text(line(*f), item_col::ItemKey), "K1") << c.name;
    EXPECT_DOUBLE_EQ(f->Total_Geral().to_double(), total) << c.name;
  }
}

// A budget's converted quantity may be reached but not undercut; its delivery days stop at
// 32000 and are kept whole.
TEST_F(OrderEntryGridEditTest, BudgetLimitsOfQuantityAndDays) {
  auto f = form_with_line(1);
  set_cell(line(*f), item_col::Qtde, 6.0);
  set_cell(line(*f), item_col::Convertido, 5.0);
  host.answer(
      "A quantidade total não pode ser inferior à quantidade já transformada em pedido de venda.",
      ui::vbOK);
  EXPECT_FALSE(edit(*f, item_col::Qtde, std::string("4,99")));
  EXPECT_TRUE(edit(*f, item_col::Qtde, std::string("5")));
  EXPECT_EQ(number(line(*f), item_col::Qtde), 5);

  host.answer("Número de dias inválido!", ui::vbOK);
  EXPECT_FALSE(edit(*f, item_col::Entrega, std::string("32001")));
  EXPECT_TRUE(edit(*f, item_col::Entrega, std::string("32000")));
  EXPECT_TRUE(edit(*f, item_col::Entrega, std::string("12,7")));
  EXPECT_EQ(text(line(*f), item_col::Entrega), "12");
}

struct Accepted {
  const char* name;
  int column;
  const char* typed;
  double unit, discount, subtotal;
  bool key_kept;
};

// One line edited column after column: a discount gives the price, a price the discount, a new
// list price keeps the price and moves the discount, a quantity keeps both; the stored key goes
// only where an order's saved line must be stored anew (its quantity); the document total
// follows each edit.
TEST_F(OrderEntryGridEditTest, AcceptedValuesPriceTheLineByColumn) {
  grant_list_price_right();
  auto f = form_with_line(2);
  const Accepted steps[] = {
      {"desconto", item_col::Desconto, "10", 90, 10, 180, true},
      {"unitário", item_col::Unitario, "80", 80, 20, 160, true},
      {"lista", item_col::PrecoLista, "200", 80, 60, 160, true},
      {"quantidade", item_col::Qtde, "3", 80, 60, 240, false},
  };
  for (const Accepted& s : steps) {
    set_cell(line(*f), item_col::ItemKey, std::string("K1"));
    EXPECT_TRUE(edit(*f, s.column, std::string(s.typed))) << s.name;
    EXPECT_NEAR(number(line(*f), item_col::Unitario), s.unit, 1e-9) << s.name;
    EXPECT_NEAR(number(line(*f), item_col::Desconto), s.discount, 1e-9) << s.name;
    EXPECT_NEAR(number(line(*f), item_col::SubTotal), s.subtotal, 1e-9) << s.name;
    EXPECT_EQ(text(line(*f), item_col::ItemKey).empty(), !s.key_kept) << s.name;
    EXPECT_NEAR(f->Total_Geral().to_double(), s.subtotal, 1e-9) << s.name;
  }
  // Without a list price a discount leaves no price.
  EXPECT_TRUE(edit(*f, item_col::PrecoLista, std::string("0")));
  EXPECT_TRUE(edit(*f, item_col::Desconto, std::string("5")));
  EXPECT_EQ(number(line(*f), item_col::Unitario), 0);
  EXPECT_EQ(number(line(*f), item_col::SubTotal), 0);

  set_cell(line(*f), item_col::ItemKey, std::string("K1"));
  EXPECT_TRUE(edit(*f, item_col::ItemPC, std::string("A-15/2")));
  EXPECT_EQ(text(line(*f), item_col::ItemPC), "152");
  EXPECT_EQ(text(line(*f), item_col::ItemKey), "K1");
}

// What a click on a cell opens instead of the editor: a kit line's quantity is refused, the
// notes dialog writes the text only when confirmed (the line keeps its key), the
// project search cancelled empties the project, a free-value cell opens nothing.
TEST_F(OrderEntryGridEditTest, CellsEditedThroughDialogs) {
  auto f = form_with_line(2);
  set_cell(line(*f), item_col::KitChave, std::string("KIT1"));
  host.answer("Não é possível alterar a quantidade de itens oriundos de explosão de Kit.",
              ui::vbOK);
  EXPECT_FALSE(edit(*f, item_col::Qtde, std::string("3")));
  EXPECT_EQ(number(line(*f), item_col::Qtde), 2);

  host.on_modal<frmMemo>([](frmMemo& memo) {
    EXPECT_EQ(memo.Caption(), "Observações do Item");
    memo.txtMemo.SetText("  entregar cedo ");
    memo.cmdSave.user_click();
  });
  EXPECT_FALSE(edit(*f, item_col::Memo, std::string()));
  EXPECT_EQ(text(line(*f), item_col::Memo), "entregar cedo");
  EXPECT_EQ(text(line(*f), item_col::ItemKey), "K1");

  host.on_modal<frmMemo>([](frmMemo& memo) {
    memo.txtMemo.SetText("outra");
    memo.cmdCancel.user_click();
  });
  EXPECT_FALSE(edit(*f, item_col::DescTecnica, std::string()));
  EXPECT_EQ(text(line(*f), item_col::ItemKey), "K1");

  set_cell(line(*f), item_col::Projeto, std::string("77"));
  host.on_modal<frmSearch_Projeto>(
      [](frmSearch_Projeto& search) { search.cmdFechar.user_click(); });
  EXPECT_FALSE(edit(*f, item_col::Projeto, std::string()));
  EXPECT_EQ(text(line(*f), item_col::Projeto), "");
  EXPECT_EQ(text(line(*f), item_col::ItemKey), "K1");

  f->rptItens.Columns().Find(item_col::Joke01)->SetVisible(true);
  host.clear_dialogs();
  EXPECT_FALSE(edit(*f, item_col::Joke01, 5.0));
  EXPECT_TRUE(host.dialogs().empty());
}

}  // namespace
}  // namespace sales::test
