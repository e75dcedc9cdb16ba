// The port slip layouts 1 to 5: what a sales order or a budget prints, column by column, on this
// workstation's port, and what is printed when something is missing.
#include <gtest/gtest.h>

#include "invoicing/slips/Mod_NotaFiscalOCX.h"
#include "invoicing/slips/slip_formats.h"
#include "invoicing/slips/slip_store.h"
#include "invoicing/tests/slips_fixture.h"

namespace slips::test {
namespace {

using namespace Mod_NotaFiscalOCX;
using Lines = std::vector<std::string>;

const SlipLine kScrew{"7891234567890",
                      "PARAFUSO SEXTAVADO ZINCADO DE ROSCA INTEIRA COM PORCA E ARRUELA", "PC", 2.5,
                      0.2};
const SlipLine kCement{"22", "Cimento", "sc", 1, 1234.5};

class SlipsLayoutsTest : public SlipsTest {
 protected:
  void SetUp() override {
    SlipsTest::SetUp();
    slip_port_setting("LPT2");
  }
  // The job's lines from `from` (0-based) on, blanks at their ends dropped.
  Lines lines(std::size_t from, std::size_t count, std::size_t job = 0) const {
    Lines all = printed(job);
    Lines out;
    for (std::size_t i = from; i < from + count && i < all.size(); ++i)
      out.push_back(vb::RTrim(all[i]));
    return out;
  }
};

TEST_F(SlipsLayoutsTest, LayoutOnePrintsTheDefaultSlipOfAnOrder) {
  order("PV1", {kScrew, kCement});
  ASSERT_TRUE(Print_Pedido_Porta_Layout1(kSalesOrder, "PV1", ""));
  ASSERT_EQ(port->jobs.size(), 1u);
  EXPECT_EQ(port->jobs[0].port, "LPT2");
  const Lines all = printed();
  ASSERT_EQ(all.size(), 47u);
  EXPECT_EQ(all[0], "\x0F                      Loja Matriz                   ");  // condensed only
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_EQ(vb::Len(all[i]), 52) << i;
  EXPECT_EQ(lines(1, 32), (Lines{
                              "                   Rua das Flores, 12",
                              "                    Campinas     SP",
                              "                    FONE 1933334444",
                              "                CNPJ: 12.345.678/0001-90",
                              "    ------------------------------------------------",
                              "    No.Pedido: 00001234         Dt.Saida: 04/03/2026",
                              "    ------------------------------------------------",
                              "    Vendedor.: 0000123                         09:05",
                              "    ................................................",
                              "    000042 Maria Souza",
                              "    Av. Brasil, 100",
                              "    Campinas     SP",
                              "",
                              "    1988887777 Joana",  // the contact of the lowest key
                              "",
                              "    ------------------------------------------------",
                              "    Produtos                  Qtde UN          Total",
                              "    PARAFUSO SEXTAVADO         2,5 PC            ,50",
                              "    ZINCADO DE ROSCA",
                              "    INTEIRA COM PORCA E",
                              "    ARRUELA",
                              "    Cimento                      1 sc        1234,50",
                              "    ------------------------------------------------",
                              "    Total a Pagar ............:              1235,00",
                              "",
                              "    ------------------------------------------------",
                              "            ### OBRIGADO PELA PREFERENCIA ###",
                              "                    www.loja.com.br",
                              "",
                              "        ----------< LOCAL DA ENTREGA >----------",
                              "    Sítio Boa Vista",
                              "    Estrada Velha, 5",
                          }));
  EXPECT_EQ(lines(33, 3), (Lines{"    Valinhos SP", "", ""}));
  EXPECT_EQ(vb::Trim(all[36]), "Assinatura: _________________________");
}

TEST_F(SlipsLayoutsTest, TheCountersReceiptIsLayoutOneFiftyColumnsWideFromTheFirst) {
  budget("OR1", {kScrew, kCement});
  ASSERT_TRUE(Print_Pedido_Porta_Receipt50(kBudget, "OR1"));
  ASSERT_EQ(port->jobs.size(), 1u);
  const Lines all = printed();
  ASSERT_EQ(all.size(), 52u);  // layout one's lines and five more blank ones at the end
  EXPECT_EQ(all[0].substr(0, 1), "\x0F");
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_EQ(vb::Len(all[i]), 50) << i;
  EXPECT_EQ(all[4], "             CNPJ: 12.345.678/0001-90             ");
  EXPECT_EQ(vb::RTrim(all[6]).substr(0, 10), "No.Orcam.:");
  EXPECT_EQ(vb::RTrim(all[17]), "Produtos                  Qtde UN            Total");
  EXPECT_EQ(vb::RTrim(all[18]), "PARAFUSO SEXTAVADO         2,5 PC              ,50");
  EXPECT_EQ(vb::Trim(all[36]), "Assinatura: _________________________");
  for (std::size_t i = 37; i < all.size(); ++i) EXPECT_EQ(vb::Trim(all[i]), "") << i;
  // Another kind prints nothing.
  EXPECT_FALSE(Print_Pedido_Porta_Receipt50(3, "OR1"));
  EXPECT_EQ(port->jobs.size(), 1u);
}

TEST_F(SlipsLayoutsTest, LayoutTwoPrintsTheNarrowSlipOfABudget) {
  budget("OR1", {{"1", "Tábua de pinho", "m", 0.333, 3, 0.5}, {"2", "Prego", "kg", -2, 1500}});
  ASSERT_TRUE(Print_Pedido_Porta_Layout2(kBudget, "OR1", ""));
  EXPECT_EQ(lines(5, 21),
            (Lines{
                "--------------------------------",
                "No.Orcam.: 000077 - 27/02/2026",  // the document's date
                "--------------------------------",
                "Vendedor.: 0000123",
                "000042 - Maria Souza",
                "--------------------------------",
                "Produto      Qtde    UN    Total",
                "--------------------------------",
                "Tábua de pinho",
                "   0.333M x  3,00           1,00",  // quantity x price, "." in the quantity
                "Prego",
                "  -2    KG x 1.500,00  -3.000,00",
                "--------------------------------",
                "Total a Pagar ..:   -R$ 2.998,50",  // the total multiplies the total quantity
                "",
                "--------------------------------",
                "## OBRIGADO PELA PREFERENCIA ##",
                "        www.loja.com.br",
                "",
                "",
                "Assinatura:",
            }));
  EXPECT_EQ(printed().size(), 34u);
}

TEST_F(SlipsLayoutsTest, LayoutThreePrintsCodesAndTheDocumentsOwnCustomer) {
  order("PV1", {kScrew, {"22", "Cimento", "sc", 1, 0.5}});
  conn().execute(
      "UPDATE Sell_Order SET vivi_cust_desc = 'MARIA', vivi_cust_phon = '1199';"
      "DELETE FROM Contact");
  ASSERT_TRUE(Print_Pedido_Porta_Layout3(kSalesOrder, "PV1", ""));
  EXPECT_EQ(lines(6, 20), (Lines{
                              " No.Pedido: 00001234               Dt.Saida: 27/02/2026",
                              " ------------------------------------------------------",
                              " Vendedor.: 0123-Carlos                           09:05",
                              " ......................................................",
                              " 000042 MARIA (1199)",
                              " Av. Brasil, 100",
                              " Campinas     SP",
                              " ------------------------------------------------------",
                              " Codigo Produtos            Qtde UN  Unitario     Total",
                              " ------------------------------------------------------",
                              " 789123 PARAFUSO             2,5 PC      0,20       ,50",
                              " 456789 SEXTAVADO ZINCADO",
                              " 0      DE ROSCA INTEIRA",
                              "        COM PORCA E",
                              "        ARRUELA",
                              " 22     Cimento                1 sc      0,50       ,50",
                              " ------------------------------------------------------",
                              " Total a Pagar ............:                       1,00",
                              "",
                              " ------------------------------------------------------",
                          }));
  EXPECT_EQ(lines(0, 1), Lines{"\x0F                         Matriz"});
}

TEST_F(SlipsLayoutsTest, LayoutsFourAndFiveUseTheCustomersCodesAndTheTwoDecimalFigures) {
  budget("OR1", {{"0001234567890123", "Tábua de pinho aparelhada", "m", 0.333, 3},
                 {"9", "Prego", "kg", 1, 2},
                 {"8", "Arame", "kg", 1, 2}});
  conn().execute(
      "INSERT INTO Customer_Product (cusp_pkey, cusp_prod_fkey, cusp_cust_fkey, cusp_refe,"
      " cusp_prod_desc) VALUES ('CP1', 'P2', '01000042', 'REF-PREGO-DO-CLIENTE-LONGA',"
      " 'Prego do cliente com uma descrição bem mais longa que a do produto'),"
      " ('CP2', 'P3', '01000042', NULL, 'Arame recozido')");
  ASSERT_TRUE(Print_Pedido_Porta_Layout4(kBudget, "OR1"));
  EXPECT_EQ(lines(0, 8), (Lines{
                             "\x0F\x1B\x30O R Ç A M E N T O",  // condensed, 1/8" spacing
                             "---------------------------------------------------",
                             "Orcamento No.: 0000000077          Data: 27/02/2026",
                             "Vendedor: Carlos",
                             "Cond Pagto: ESPECIAL PERSONALIZADA",
                             "",
                             "Cliente: Maria Souza",
                             "---------------------------------------------------",
                         }));
  EXPECT_EQ(lines(8, 9), (Lines{
                             "1234567890123 Tábua de pinho aparelhada",
                             "           0,33 m   x         3,00 =           0,99",
                             "REF-PREGO-DO-CLIENTE-LONGA Prego do cliente com uma",
                             "           1,00 kg  x         2,00 =           2,00",
                             "8 Arame recozido",
                             "           1,00 kg  x         2,00 =           2,00",
                             "---------------------------------------------------",
                             "                                        TOTAL: 4,99",
                             "",
                         }));
  EXPECT_EQ(printed().size(), 30u);  // 14 blank lines close the slip

  port->jobs.clear();
  ASSERT_TRUE(Print_Pedido_Porta_Layout5(kBudget, "OR1"));
  EXPECT_EQ(lines(0, 1), Lines{"\x0F\x1B\x30O R C A M E N T O"});
  EXPECT_EQ(lines(10, 3),
            (Lines{"REF-PREGO-DO-CLIENTE-LONGA Prego do cliente",
                   "com uma descriçåo bem mais longa que a do",  // "ã" as the printer's near letter
                   "produto"}));
  EXPECT_EQ(printed().size(), 39u);  // 21 blank lines close the slip
}

TEST_F(SlipsLayoutsTest, LayoutFiveKeepsEveryDigitOfALargeValue) {
  order("PV1", {{"1", "Trator", "un", 3, 45678.9}, {"2", "Pa", "un", 1, 12.5}});
  ASSERT_TRUE(Print_Pedido_Porta_Layout5(kSalesOrder, "PV1"));
  EXPECT_EQ(lines(8, 6), (Lines{"1 Trator", "           3,00 un  x     45678,90 =",
                                "                                  137.036,70", "2 Pa",
                                "           1,00 un  x        12,50 =   12,50",
                                "--------------------------------------------"}));
  EXPECT_EQ(lines(14, 1), Lines{std::string(27, ' ') + "TOTAL: 137.049,20"});
}

TEST_F(SlipsLayoutsTest, TheTermAndTheDateFollowTheDocument) {
  conn().execute(
      "INSERT INTO Installmenting (tall_pkey, tall_desc) VALUES ('T30', ' 30/60 DIAS ')");
  for (const auto& [term, shown] : std::vector<std::pair<const char*, const char*>>{
           {"T30", "Cond Pagto: 30/60 DIAS"},
           {"NOPE", "Cond Pagto:"},
           {" ", "Cond Pagto: ESPECIAL PERSONALIZADA"}}) {
    SCOPED_TRACE(term);
    port->jobs.clear();
    conn().execute("DELETE FROM Sell_Order_Iten; DELETE FROM Sell_Order");
    order("PV1", {}, "1234567890");
    conn().execute("UPDATE Sell_Order SET vivi_tall_fkey = $1", {db::Value(term)});
    ASSERT_TRUE(Print_Pedido_Porta_Layout4(kSalesOrder, "PV1"));
    // A 22-character number text puts the date in columns 24 to 51.
    EXPECT_EQ(lines(2, 6), (Lines{"Pedido No.: 1234567890             Data: 27/02/2026",
                                  "Vendedor: Carlos", shown, "", "Cliente: Maria Souza",
                                  "---------------------------------------------------"}));
    EXPECT_EQ(lines(8, 2), (Lines{"---------------------------------------------------",
                                  "                                        TOTAL: 0,00"}));
  }
}

TEST_F(SlipsLayoutsTest, ASlipWithoutItemsPrintsAZeroTotal) {
  order("PV1", {});
  ASSERT_TRUE(Print_Pedido_Porta_Layout1(kSalesOrder, "PV1", ""));
  EXPECT_EQ(lines(17, 3), (Lines{"    Produtos                  Qtde UN          Total",
                                 "    ------------------------------------------------",
                                 "    Total a Pagar ............:                  ,00"}));
  port->jobs.clear();
  ASSERT_TRUE(Print_Pedido_Porta_Layout2(kSalesOrder, "PV1", ""));
  EXPECT_NE(printed_text().find("Total a Pagar ..:        R$ 0,00\n"), std::string::npos);
}

TEST_F(SlipsLayoutsTest, AMissingDocumentPrintsNothing) {
  order("PV1", {kCement});
  // The seller layout 3 needs, and the other kind of document of the same key, are missing.
  conn().execute("DELETE FROM Seller");
  EXPECT_FALSE(Print_Pedido_Porta_Layout3(kSalesOrder, "PV1", ""));
  for (int kind : {kBudget, 7}) {
    EXPECT_FALSE(Print_Pedido_Porta_Layout1(kind, "PV1", ""));
    EXPECT_FALSE(Print_Pedido_Porta_Layout2(kind, "PV1", ""));
    EXPECT_FALSE(Print_Pedido_Porta_Layout3(kind, "PV1", ""));
  }
  EXPECT_TRUE(port->jobs.empty());
  EXPECT_TRUE(host.dialogs().empty());

  // Layouts 4 and 5 never print the header of an earlier slip for a document that is not there.
  conn().execute("INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('0000000123', 'Carlos')");
  ASSERT_TRUE(Print_Pedido_Porta_Layout4(kSalesOrder, "PV1"));
  EXPECT_FALSE(Print_Pedido_Porta_Layout4(kSalesOrder, "OTHER"));
  EXPECT_FALSE(Print_Pedido_Porta_Layout5(kBudget, "PV1"));
  EXPECT_EQ(port->jobs.size(), 1u);
  host.answer("Erro na impressão: tipo de documento 3 desconhecido", ui::vbOK);
  EXPECT_FALSE(Print_Pedido_Porta_Layout5(3, "PV1"));
  EXPECT_EQ(port->jobs.size(), 1u);
}

TEST(SlipFormatsTest, NumbersAndTheCnpjTakeTheirPrintedShapes) {
  using vb::Currency;
  const auto c = [](const char* text) { return *Currency::parse(text); };
  EXPECT_EQ(amount_a(c("0.5")), ",50");
  EXPECT_EQ(amount_a(c("0")), ",00");
  EXPECT_EQ(amount_a(c("1234.5")), "1234,50");
  EXPECT_EQ(amount_s(c("1234.5")), "1.234,50");
  EXPECT_EQ(format_p(c("0.333")), "0,33");
  EXPECT_EQ(plain_number(db::Value(c("2.5"))), "2,5");
  EXPECT_EQ(plain_number(db::Value::null()), "");
  EXPECT_EQ(signed_point_number(db::Value(c("0.25"))), " 0.25");
  EXPECT_EQ(signed_point_number(db::Value(c("-3"))), "-3");
  for (const auto& [stored, shown] : std::vector<std::pair<const char*, const char*>>{
           {"12.345.678/0001-90", "12.345.678/0001-90"},
           {"12345678000190", "12.345.678/0001-90"},
           {"1234567", "12.345.67/-"},
           {"", "../-"}}) {
    EXPECT_EQ(cnpj_text(stored), shown) << stored;
  }
}

}  // namespace
}  // namespace slips::test
