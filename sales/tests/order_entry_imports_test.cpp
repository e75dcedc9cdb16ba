// Items imported into the entry form: CSV files by our code or the manufacturer's (every line
// through Add with its checks and hooks, the totals once at the end, the whole file checked
// before anything is added), and the customer's contract prices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/screens/dialogs/Cls_Dialog.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Preco_Contrato.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

constexpr const char* kLayout =
    "Atenção, o arquivo CSV deve conter o seguinte formato:\r\n\r\nColunas: Código, Quantidade, "
    "Preço, Data de Entrega";

class OrderEntryImportsTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("voq_csv_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    OrderEntryTest::TearDown();
  }
  std::string file(const std::string& name, const std::string& bytes) {
    const std::filesystem::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  ui::ReportRecord& line(frmPedVenda& f, int i) { return f.rptItens.Records().Record(i); }
  std::vector<std::string> codes(frmPedVenda& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.rptItens.Records().Count(); ++i) out.push_back(text(line(f, i), 0));
    return out;
  }
  // The command of mode 1 run on the file with every question answered Yes.
  // Further messages, answered OK, follow in `then`.
  void import(frmPedVenda& f, const std::string& path, std::vector<std::string> then) {
    host.answer(kLayout, ui::vbOK);
    host.answer_file(path);
    host.answer("Confirma a importação do arquivo " +
                    std::filesystem::path(path).filename().string() + " ?",
                ui::vbYes);
    for (std::string& t : then) {
      if (t.empty())
        host.answer(ui::vbOK);
      else
        host.answer(std::move(t), ui::vbOK);
    }
    f.mnuImportar_CSV_Click();
  }

 private:
  std::filesystem::path dir_;
};

// Codes not found are named; the same product twice gives two lines without the repeated-item
// question; both decimal marks read; a single mark is the decimal mark; a blank line is
// skipped; each line is list 0 at the file's price; the totals are those of all the lines.
TEST_F(OrderEntryImportsTest, CsvLinesBecomeItemLinesAndUnknownCodesAreNamed) {
  auto f = open_form(2);
  fill_header(*f);
  const std::string path = file("itens.csv",
                                "Código;Quantidade;Preço;Data de "
                                "Entrega\r\nP1;2;10,50;\r\nX1;1;1;\r\n\r\nP2;10.50;3;x\rP1;1.000;5;"
                                "15/03/2030;ignorado\r\nX2;1;1;\r\n");
  import(*f, path,
         {"Importação efetuada com ressalvas!\r\n\r\n3 produtos não foram localizados.\r\n\r\n"
          "Código | X1 | X2 | "});

  ASSERT_EQ(codes(*f), (std::vector<std::string>{"P1", "P2", "P1"}));
  struct Expected {
    double qty, price;
  } expected[] = {{2, 10.5}, {10.5, 3}, {1, 5}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(number(line(*f, i), item_col::Qtde), expected[i].qty);
    EXPECT_DOUBLE_EQ(number(line(*f, i), item_col::Unitario), expected[i].price);
    EXPECT_DOUBLE_EQ(number(line(*f, i), item_col::PrecoLista), expected[i].price);
    EXPECT_EQ(text(line(*f, i), item_col::ListaPreco), "0");
  }
  EXPECT_EQ(value(line(*f, 2), item_col::Entrega).to_date(), vb::DateTime::from_parts(2030, 3, 15));
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->panTotal_Produtos.Caption()), 21 + 31.5 + 5);
  EXPECT_GT(f->rptDuplicatas.Records().Count(), 0);
  EXPECT_TRUE(f->perProduto.Description().empty());
}

// Mode 2 finds the product by its manufacturer's code and shows our own code.
TEST_F(OrderEntryImportsTest, ManufacturerCodeFindsTheProductAndTheGridShowsOurCode) {
  conn().execute("UPDATE Product SET prod_codigo_fabricante = 'FAB-9' WHERE prod_pkey = 'P2'");
  auto f = open_form(1);
  fill_header(*f);
  host.answer(
      "Atenção, o arquivo CSV deve conter o seguinte formato:\r\n\r\nColunas: Código do "
      "Fabricante, Quantidade, Preço, Data de Entrega",
      ui::vbOK);
  host.answer_file(file("fab.csv", "FAB-9;4;2;\r\n"));
  host.answer("Confirma a importação do arquivo fab.csv ?", ui::vbYes);
  host.answer("Importação efetuada com sucesso!", ui::vbOK);
  f->mnuImportar_CSV_Fabri_Click();
  EXPECT_EQ(codes(*f), std::vector<std::string>{"P2"});
}

// A line without its four fields, a number that is not one (or a delivery beyond reach) stops
// the import before any line is added: the document is left as it was, not half-imported.
TEST_F(OrderEntryImportsTest, ABadLineImportsNothing) {
  struct Case {
    const char* bytes;
    const char* message;
  } cases[] = {
      {"P1;2;10,50;\r\nP2;1;10,50\r\n",
       "Linha 2: a linha deve conter os campos Código, Quantidade, Preço e Data de Entrega."},
      {"P1;2;10,50;01/01/2200\r\n",
       "Linha 1: a data de entrega 01/01/2200 está fora do intervalo "
       "aceito."},
      {"P1;2;10,50;\r\nP2;1e3;10,50;\r\n",
       "Linha 2, coluna 2 (Quantidade): \"1e3\" não é um número: a coluna aceita dígitos e uma "
       "só vírgula ou ponto decimal."},
      {"P1;2;-10,50;\r\n",
       "Linha 1, coluna 3 (Preço): \"-10,50\" é negativo; a coluna não aceita valores negativos."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto f = open_form(1);
    fill_header(*f);
    add_line(*f, "P2", 1, 50);
    import(*f, file("ruim.csv", c.bytes),
           {std::string("Ocorreram erros durante tentativa de importação!\r\n\r\n") + c.message});
    EXPECT_EQ(codes(*f), std::vector<std::string>{"P2"});
  }
}

// Each line passes Add's checks and both of the installation's item hooks: a refused line is
// left out and named at the end; the rest are added as the item-flow interception prices them.
TEST_F(OrderEntryImportsTest, CsvLinesPassTheItemChecksAndHooks) {
  std::string params;
  for (int n = 1; n <= 20; ++n) params += ", j" + std::to_string(n) + " numeric";
  conn().execute_script(
      "CREATE FUNCTION SP_FLUXO_VENDAS_SEBI_SELI_ADD_ITEM_V01(orc boolean, sessa integer, site "
      "varchar, cust varchar, seri"
      " varchar, moty varchar, sell1 varchar, sell2 varchar, almx uuid, prod varchar, qtde"
      " numeric, bruto numeric, liquido numeric, entrega date, lista integer" +
      params +
      ") RETURNS TABLE (Sucesso boolean, Mensagem text) LANGUAGE sql AS $$ SELECT prod <> 'P2',"
      " CASE WHEN prod = 'P2' THEN 'Produto bloqueado: ' || prod ELSE '' END $$;");
  setting("ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO", "SP_FLUXO_VENDAS_SEBI_SELI_ADD_ITEM_V01");
  // The item-flow interception prices the line it is offered.
  conn().execute_script(
      "CREATE FUNCTION item_pedido(p_tag uuid) RETURNS void LANGUAGE plpgsql AS $$ BEGIN"
      " UPDATE Interceptacao_Fluxo_Sell_Order_Iten SET iflx_seli_unit_pric = 9.5"
      " WHERE iflx_tag = p_tag::text::citext; END $$;");
  setting("ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_ITEN", "item_pedido");
  auto f = open_form(2);
  fill_header(*f);
  // The hook's refusal, then the entry's own refusal of a quantity of 0.
  import(*f, file("checks.csv", "P1;3;10;\r\nP2;1;5;\r\nP1;0;5;\r\n"),
         {"Produto bloqueado: P2", "",
          "Importação efetuada com ressalvas!\r\n\r\n2 itens não foram adicionados pelas "
          "verificações do item.\r\n\r\nP2 | P1 | "});
  ASSERT_EQ(codes(*f), std::vector<std::string>{"P1"});
  EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::Qtde), 3);
  EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::Unitario), 9.5);
}

// The shared file dialog keeps the last file's name: cancelling it the next time imports
// nothing rather than that file again.
TEST_F(OrderEntryImportsTest, EachImportAsksForItsFile) {
  auto f = open_form(2);
  fill_header(*f);
  import(*f, file("um.csv", "P1;1;10;\r\n"), {"Importação efetuada com sucesso!"});
  ASSERT_EQ(cdlDialog().FileName().empty(), false);
  host.answer(kLayout, ui::vbOK);
  host.answer_file(std::nullopt);
  host.choose_menu("mnuImportar_CSV");  // reached from the import button's menu
  f->cmdReferenciar_Click();
  EXPECT_EQ(codes(*f), std::vector<std::string>{"P1"});
}

// A budget's lines count the days to their delivery: yesterday is -1, no date is 0.
TEST_F(OrderEntryImportsTest, BudgetLinesCountTheDaysToTheirDelivery) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2026, 5, 20, 10, 0, 0),
                            {&Session().Connection()});
  auto f = open_form(1);
  fill_header(*f);
  import(*f, file("prazo.csv", "P1;1;10;19/05/2026\r\nP2;1;10;\r\nP1;1;10;25/05/2026\r\n"),
         {"Importação efetuada com sucesso!"});
  ASSERT_EQ(f->rptItens.Records().Count(), 3);
  EXPECT_EQ(text(line(*f, 0), item_col::Entrega), "-1");
  EXPECT_EQ(text(line(*f, 1), item_col::Entrega), "0");
  EXPECT_EQ(text(line(*f, 2), item_col::Entrega), "5");
}

class ContractPricesTest : public OrderEntryImportsTest {
 protected:
  void SetUp() override {
    OrderEntryImportsTest::SetUp();
    conn().execute_script(
        "UPDATE Customer SET cust_alia = 'CLIENTE UM' WHERE cust_pkey = '01000001';"
        "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric) VALUES"
        " ('C1', '01000001', 'P2', 45.5), ('C2', '01000001', 'P1', 90), ('C3', '01000001', 'P9',"
        " 0);");
  }
};

// Only prices above 0 are listed, by code; the edit checks refuse a negative quantity and a
// past date; the rows given a quantity become list-0 lines at the contract price.
TEST_F(ContractPricesTest, RowsGivenAQuantityBecomeLinesAtTheContractPrice) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2026, 5, 20, 10, 0, 0),
                            {&Session().Connection()});
  auto f = open_form(2);
  fill_header(*f);
  host.on_modal<frmPedVenda_Preco_Contrato>([&](frmPedVenda_Preco_Contrato& d) {
    EXPECT_EQ(d.Caption(), "Itens de Contrato do Cliente: 000001 - CLIENTE UM");
    ASSERT_EQ(d.rptMateriais.Rows().Count(), 2);
    ui::ReportRow& p1 = d.rptMateriais.Rows().Row(0);
    ui::ReportRow& p2 = d.rptMateriais.Rows().Row(1);
    EXPECT_EQ(text(*p1.Record(), contract_col::Codigo), "P1");
    ui::ReportColumn& qty = *d.rptMateriais.Columns().Find(contract_col::Quantidade);
    ui::ReportColumn& date = *d.rptMateriais.Columns().Find(contract_col::Entrega);
    host.answer("Ao menos um item deve ter quantidade superior a zero.", ui::vbOK);
    d.cmdSalvar_Click();
    host.answer("Valor inválido.", ui::vbOK);
    EXPECT_FALSE(d.rptMateriais.user_edit(p2, qty, vb::Variant("-1")));
    host.answer("Data inválida.", ui::vbOK);
    EXPECT_FALSE(d.rptMateriais.user_edit(p2, date, vb::Variant("19/05/2026")));
    EXPECT_TRUE(d.rptMateriais.user_edit(p2, qty, vb::Variant("3")));
    EXPECT_TRUE(d.rptMateriais.user_edit(p2, date, vb::Variant("22/05/2026")));
    host.answer("Confirma inserção dos itens?", ui::vbYes);
    d.cmdSalvar_Click();
  });
  f->mnuImportar_Preco_Contrato_Click();
  ASSERT_EQ(codes(*f), std::vector<std::string>{"P2"});
  EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::Qtde), 3);
  EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::Unitario), 45.5);
  EXPECT_EQ(text(line(*f, 0), item_col::ListaPreco), "0");
  EXPECT_EQ(value(line(*f, 0), item_col::Entrega).to_date(), vb::DateTime::from_parts(2026, 5, 22));
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->panTotal_Produtos.Caption()), 136.5);
}

TEST_F(ContractPricesTest, NeedsACustomerAndAddsNothingWhenClosed) {
  auto f = open_form(2);
  host.answer("É necessário selecionar o cliente primeiro.", ui::vbOK);
  f->mnuImportar_Preco_Contrato_Click();
  fill_header(*f);
  host.on_modal<frmPedVenda_Preco_Contrato>([&](frmPedVenda_Preco_Contrato& d) {
    d.rptMateriais.user_edit(d.rptMateriais.Rows().Row(0),
                             *d.rptMateriais.Columns().Find(contract_col::Quantidade),
                             vb::Variant("2"));
    d.cmdFechar_Click();
  });
  f->mnuImportar_Preco_Contrato_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 0);
}

}  // namespace
}  // namespace sales::test
