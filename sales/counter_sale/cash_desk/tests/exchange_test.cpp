// The counter's exchange of goods on the real database: the sold document found by number or
// serial, the returned quantities checked, the return document issued with its items, stock
// entries and lot rows in one transaction, a sale never returned twice (also by two stations
// at once), and the closing dialog taking the return as credit or cancelling it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "sales/counter_sale/cash_desk/tests/cash_desk_fixture.h"
#include "sales/screens/counter_sale/cash_desk/cash_desk_services.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Troca.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"

namespace sales::cash_desk::test {
namespace {

using Troca = counter_sale::frmPedVenda_Balcao_Troca;
using Closing = counter_sale::frmPedVenda_Balcao_Fechamento;

// Sale SALE1 of branch 001, number 0000000123 on series 1, to customer 000123: P1 serials SN-A
// and SN-B at 10,00 (item I1), P2 lot L-9 two units at 25,00 (I2), P3 without lot (I3). A
// document of branch 002 with the same number moved serial SN-X.
class ExchangeTest : public CashDeskFixture {
 protected:
  // The rows are built in the order the stock needs: products and movement types first, then the
  // documents, then the purchases of the 5th and the sales of the 6th. The goods go through the
  // stock engine instead of being inserted, so kardex and lot rows have the form that the exchange
  // will meet.
  void SetUp() override {
    CashDeskFixture::SetUp();
    install_cash_desk_services();
    stock::install_lot_posting();
    // The branch's state is one side of the CFOP choice: a customer in SP gets 1202, one in
    // another state 2202, and one abroad 3202.
    Session().BranchState = "SP";
    // Several rows are there to be left out or normalised. Series 7 belongs to branch 002 and must
    // not be offered in 001, SALE2 repeats SALE1's number in the other branch, and the bar code of
    // P1 is stored with blanks around it. The city is written Campinas on the customer and
    // CAMPINAS in the table, and still has to give the code 3509502.
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_stat, cust_coun,"
        " cust_city, cust_docu_01, cust_status) VALUES"
        " ('01000123', '000123', 'Mercado Bom Preço', 'SP', 'BRASIL', 'Campinas', '111', '2'),"
        " ('01000200', '000200', 'Loja Carioca', 'RJ', 'BRASIL', 'Rio de Janeiro', '', '2'),"
        " ('01000300', '000300', 'Tienda Porteña', 'BA', 'ARGENTINA', '', '', '2');"
        "INSERT INTO Cities (city_ibge_code, city_desc, city_uf) VALUES"
        " ('3509502', 'CAMPINAS', 'SP') ON CONFLICT DO NOTHING;"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Loja');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_buy__pric)"
        " VALUES ('P1', ' 789001 ', 'Furadeira', 'UN', 4), ('P2', '789002', 'Broca', 'UN', 3),"
        " ('P3', '789003', 'Parafuso', 'CX', 1);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES ('01IN', 'Compra', 'E', 1, 1), ('01OUT', 'Venda', 'S', 1, 1);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_stat,"
        " moty_gera_nota, moty_devo, moty_movi_esto, moty_cfop_code, moty_cfop_oust,"
        " moty_cfop_ouco, moty_cfop_desc) VALUES ('01DEVO', 'DEVO', 'Devolução de venda', 'E',"
        " 0, 1, 1, 1, '1202', '2202', '3202', 'DEVOLUCAO DE VENDA');"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_inativo,"
        " seri_filial, seri_default) VALUES ('1', 'NFE', '55', 0, '', 1),"
        " ('7', 'Outra filial', '55', 0, '002', 0) ON CONFLICT (seri_pkey) DO UPDATE SET"
        " seri_modelo = excluded.seri_modelo, seri_inativo = 0, seri_filial ="
        " excluded.seri_filial, seri_default = excluded.seri_default;"
        "DELETE FROM Fiscal_Series WHERE seri_pkey NOT IN ('1', '7');"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_docu_numb,"
        " fiou_cust_fkey, fiou_cust_desc, fiou_sell_fkey, fiou_valu, fiou_stat, fiou_date,"
        " fiou_deli_stat) VALUES ('SALE1', '001', '1', '0000000123', '01000123',"
        " 'Mercado Bom Preço', '01001001', 80, '4', '2026-03-06 09:00', 'SP'),"
        " ('SALE2', '002', '1', '0000000123', '01000200', 'Loja Carioca', '01001001', 10, '4',"
        " '2026-03-06 09:00', 'RJ');"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_unit_pric, fiot_sequ) VALUES ('I1', 'SALE1', 'P1', 2, 10, '0001'),"
        " ('I2', 'SALE1', 'P2', 2, 25, '0002'), ('I3', 'SALE1', 'P3', 1, 10, '0003'),"
        " ('X1', 'SALE2', 'P1', 1, 10, '0001')");
    // Bought on the 5th, sold on the 6th, each serial with its lot row tied to its item.
    for (const auto& [product, lot, qty] : {std::tuple{"P1", "SN-A", 1.0},
                                            {"P1", "SN-B", 1.0},
                                            {"P2", "L-9", 2.0},
                                            {"P1", "SN-X", 1.0}})
      move("01IN", product, lot, qty, "", 5);
    // Item I1 has quantity 2 as two serials, so it gets two lot rows. The screen therefore lists
    // it twice, with one unit on each row.
    sold("I1", "SALE1", "P1", "SN-A", 1);
    sold("I1", "SALE1", "P1", "SN-B", 1);
    sold("I2", "SALE1", "P2", "L-9", 2);
    sold("X1", "SALE2", "P1", "SN-X", 1);
    // P3 is bought without a lot, and its sold item I3 gets no lot row at all.
    move("01IN", "P3", "", 5, "", 5);
    host.clear_dialogs();
  }
  void TearDown() override {
    // The forms belong to the registry and not to the test, so they are unloaded here; otherwise
    // the next test could be handed one with this test's data.
    Forms().unload<Troca>();
    Forms().unload<Closing>();
    CashDeskFixture::TearDown();
  }

  // Posts one movement through the stock engine, at 09:00 on the given day of March 2026, and
  // returns the key of its kardex row so that the caller can find the lot row written with it.
  std::string move(const std::string& type, const std::string& product, const std::string& lot,
                   double qty, const std::string& document, int day) {
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2026, 3, day, 9, 0, 0);
    m.sMovimentType = type;
    m.sProd_Pkey = product;
    m.dQtdeRef = qty;
    // The cost of 6 differs from the prices of the products and of the sale, so finding 6 on a
    // returned item shows that it came from the stock movement.
    m.dCusto = vb::Currency::from_units(6);
    m.sAlmx_Pkey = "W1";
    m.sFiou_Pkey = document;
    m.sLote = lot;
    EXPECT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
    return m.sKardPkey;
  }
  // Posts the sale of a lot and then ties its lot row to the document item. The movement itself
  // carries the document but not the item, and the exchange lists an item by its lot rows.
  void sold(const std::string& item, const std::string& document, const std::string& product,
            const std::string& lot, double qty) {
    const std::string kardex = move("01OUT", product, lot, qty, document, 6);
    conn().execute("UPDATE Kardex_Lote SET klot_fiot_fkey = $1 WHERE klot_kard_fkey = $2::bigint",
                   {db::Value(item), db::Value(kardex)});
  }

  using CashDeskFixture::scalar;
  // A missing row and a null column give two different marks, so neither can be mistaken for an
  // empty text in a comparison.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  // The branch and the order key are set before Load, on a form built anew. The order key ends up
  // on the return document; an empty one is stored as null.
  Troca& screen(const std::string& vivi = "VIVI1") {
    Forms().unload<Troca>();
    Troca& t = Forms().get<Troca>();
    t.Filial = "001";
    t.Vivi_Pkey = vivi;
    t.Load();
    t.Show();
    return t;
  }
  // Both searches share one button, and the field that was filled decides between them.
  static void by_number(Troca& t, const std::string& number) {
    t.txtSaida_Docu_Numb.SetText(number);
    t.cmdBuscar_Nossa_Click();
  }
  static void by_serial(Troca& t, const std::string& serial) {
    t.txtNumero_Serie.SetText(serial);
    t.cmdBuscar_Nossa_Click();
  }
  // Rows are addressed by position: for SALE1, 0 is SN-A, 1 is SN-B and 2 is L-9. The result tells
  // whether the grid accepted the typed quantity.
  static bool edit(Troca& t, int row, const std::string& typed) {
    return t.rptItens.user_edit(t.rptItens.Rows().Row(row),
                                *t.rptItens.Columns().Find(Troca::kDevolvido), typed);
  }
  // Saves after the confirmation; the refusal shown after the transaction when one is given.
  bool save(Troca& t, const std::string& refusal = {}) {
    // The answers are queued in the order the dialogs appear, so the refusal has to come after the
    // confirmation.
    host.answer("Confirma geração da nota fiscal de devolução?", ui::vbYes);
    if (!refusal.empty()) host.answer(refusal, ui::vbOK);
    t.cmdSave_Click();
    return t.Success();
  }
  // Documents, items, kardex rows and lot rows written.
  std::string written() {
    // The counts are joined into one text so that a test can compare the state before and after a
    // refused save in a single step, and a leftover in one of the five tables shows at once.
    return scalar(
        "SELECT (SELECT count(*) FROM Fiscal_Document_Out) || '/' || (SELECT count(*) FROM"
        " Fiscal_Document_Out_Item) || '/' || (SELECT count(*) FROM Kardex) || '/' ||"
        " (SELECT count(*) FROM Kardex_Lote) || '/' || (SELECT count(*) FROM"
        " Fiscal_Document_Out_Ex)");
  }
  // Gives the grid as serial:returned pairs in row order, using the caption the operator sees and
  // not the stored number.
  std::string rows(Troca& t) {
    std::string out;
    for (int i = 0; i < t.rptItens.Records().Count(); ++i) {
      ui::ReportRecord& r = t.rptItens.Records().Record(i);
      out += (out.empty() ? "" : ",") + r.Item(Troca::kSerie).Value().text_or_empty() + ":" +
             r.Item(Troca::kDevolvido).Caption();
    }
    return out;
  }
};

TEST_F(ExchangeTest, TheSoldDocumentIsFoundByItsNumberOrSerialInTheBranchOnly) {
  Troca& t = screen();
  EXPECT_EQ(t.cboSerie_Devolucao.ListIndex(), 0);  // the one series of the branch
  EXPECT_EQ(t.cboTipoMovimento.ListIndex(), 0);    // the one return movement type
  by_number(t, "123");                             // zero-filled to 0000000123
  // Both branches have a document 0000000123; the branch set on the form is what selects SALE1.
  EXPECT_EQ(t.Saida_Fiou_Pkey(), "SALE1");
  EXPECT_EQ(t.perCliente.Code(), "000123");
  EXPECT_EQ(t.perCliente.Description(), "Mercado Bom Preço");
  // Items without lot rows are not listed.
  EXPECT_EQ(rows(t), "SN-A:0,00,SN-B:0,00,L-9:0,00");
  // The bar code is shown without the blanks it is stored with.
  EXPECT_EQ(t.rptItens.Records().Record(0).Item(Troca::kCodigo).Value().text_or_empty(), "789001");

  // SN-X exists but was sold by branch 002, and NADA does not exist. Both give the same message,
  // and no document is left selected.
  for (const char* serial : {"SN-X", "NADA"}) {
    Troca& other = screen();
    host.clear_dialogs();
    host.answer(ui::vbOK);
    by_serial(other, serial);  // SN-X moved in branch 002 only
    EXPECT_EQ(host.dialog_texts(),
              std::vector<std::string>{"A nota fiscal não foi encontrada. Confirme se os dados "
                                       "foram digitados corretamente."});
    EXPECT_EQ(other.Saida_Fiou_Pkey(), "");
  }
}

TEST_F(ExchangeTest, ASerialMarksItsRowWholeAndASerialOfAnotherDocumentIsNotSearched) {
  Troca& t = screen();
  by_serial(t, "SN-B");
  EXPECT_EQ(t.Saida_Fiou_Pkey(), "SALE1");
  // The serial search does two things at once: it finds the document and marks the row of SN-B
  // with its whole quantity. One unit at 10 makes the total of 10.
  EXPECT_EQ(rows(t), "SN-A:0,00,SN-B:1,00,L-9:0,00");
  EXPECT_EQ(t.Total_Devolvido(), 10);
  // The field is emptied after a hit, ready for the next serial.
  EXPECT_EQ(t.txtNumero_Serie.Text(), "");
  host.answer("Número de série não encontrado nessa nota fiscal.", ui::vbOK);
  // A document is already loaded, so the serial is looked for among its rows and does not start a
  // new search. SALE1 stays selected.
  by_serial(t, "SN-X");
  EXPECT_EQ(t.Saida_Fiou_Pkey(), "SALE1");
  by_serial(t, "L-9");
  // The lot L-9 is marked with its two units at 25, which adds 50 to the 10 already there.
  EXPECT_EQ(t.Total_Devolvido(), 60);
}

TEST_F(ExchangeTest, AReturnedQuantityIsCutToTwoDecimalsAndNeverAboveTheRow) {
  Troca& t = screen();
  by_number(t, "123");
  // The cases run on the same row, so a refused entry has to show the value left by the one before
  // it. The row sold 2 units: 2 is accepted and 2,5 is not.
  struct Case {
    const char* typed;
    bool accepted;
    const char* shown;
  } cases[] = {{"1,239", true, "1,239"},
               {"2,5", false, "1,239"},
               {"-1", false, "1,239"},
               {"abc", false, "1,239"},
               {"2", true, "2,00"}};
  for (const Case& c : cases) {
    host.clear_dialogs();
    if (!c.accepted) host.answer("Valor Inválido.", ui::vbOK);
    edit(t, 2, c.typed);
    EXPECT_EQ(t.rptItens.Records().Record(2).Item(Troca::kDevolvido).Caption(), c.shown) << c.typed;
  }
  edit(t, 2, "1,239");
  // The cell keeps showing 1,239, but the value counted is 1.23, giving 30.75. Rounding to 1.24
  // would give 31.
  EXPECT_DOUBLE_EQ(t.Total_Devolvido(), 1.23 * 25);
}

TEST_F(ExchangeTest, SavingNeedsAReturnedItemAndACustomer) {
  Troca& t = screen();
  by_number(t, "123");
  host.answer("Nenhum item foi informado para devolução.", ui::vbOK);
  t.cmdSave_Click();
  // With a quantity entered, the first check passes and the next save gets as far as the customer.
  edit(t, 0, "1");
  // No customer has this code, so the lookup clears the one brought in by the sale.
  t.perCliente.SetCode("999999");
  t.perCliente.RaiseLookup(ui::kLookupCode);
  host.answer("Defina corretamente o cliente da devolução.", ui::vbOK);
  t.cmdSave_Click();
  EXPECT_FALSE(t.Success());
  // These are the seeded counts: 2 documents, 4 items, 9 kardex rows from 5 purchases and 4 sales,
  // and 8 lot rows, because the purchase of P3 has none. No return document has been added.
  EXPECT_EQ(written(), "2/4/9/8/0");
}

TEST_F(ExchangeTest, TheReturnDocumentCarriesTheReturnedRowsWithTheirStockAndLots) {
  Troca& t = screen();
  by_number(t, "123");
  edit(t, 0, "1");
  // Part of a lot can come back: 1.5 of the 2 units sold. Row 1 is left at zero and must not
  // appear on the document.
  edit(t, 2, "1,5");
  ASSERT_TRUE(save(t)) << ::testing::PrintToString(host.dialog_texts());
  const std::string key = t.Devolucao_Fiou_Pkey();
  // The key starts with company 01, branch 001, year 2026 and series 1; what follows is the
  // running number.
  EXPECT_EQ(key.substr(0, 10), "0100120261");
  // concat_ws skips nulls, so the document number goes through COALESCE to show that it is still
  // unassigned. The product value is 1 x 10 + 1.5 x 25 = 47.5. The expected sequence is the tail
  // of the key, zero-filled to eight digits, and the std::min keeps the subtraction from wrapping
  // round when the tail is longer.
  EXPECT_EQ(scalar("SELECT concat_ws('|', fiou_stat, COALESCE(fiou_docu_numb, 'null'),"
                   " fiou_year, fiou_sequ, fiou_cust_fkey, fiou_clas_fkey, fiou_moty_fkey,"
                   " trim_scale(fiou_prod_valu), fiou_nfe_finalidade, fiou_nfe_tipo_emissao,"
                   " fiou_nfe_ambiente, fiou_city_ibge_code, fiou_devo_fiou_fkey, fiou_memo)"
                   " FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                   {db::Value(key)}),
            "2|null|2026|" + std::string(8 - std::min<size_t>(8, key.size() - 10), '0') +
                key.substr(10) + "|01000123|1202|01DEVO|47.5|4|1|2|3509502|SALE1|");
  EXPECT_EQ(scalar("SELECT concat_ws('|', fiex_troca_vivi_fkey, fiex_cust_retira) FROM"
                   " Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1",
                   {db::Value(key)}),
            "VIVI1|1");
  // Rows not returned leave gaps in the sequence; each item tied to the sold item it returns.
  EXPECT_EQ(scalar("SELECT string_agg(concat_ws(':', fiot_sequ, fiot_prod_fkey,"
                   " trim_scale(fiot_qty), trim_scale(fiot_unit_pric), fiot_clas_fkey,"
                   " fiot_devo_fiot_fkey, fiot_prod_unit, left(fiot_pkey, 2),"
                   " length(fiot_pkey)), ',' ORDER BY fiot_sequ) FROM Fiscal_Document_Out_Item"
                   " WHERE fiot_fiou_fkey = $1",
                   {db::Value(key)}),
            "0001:P1:1:10:1202:I1:UN:##:34,0003:P2:1.5:25:1202:I2:UN:##:34");
  // The stock comes back in with the sale's lot and cost.
  EXPECT_EQ(scalar("SELECT string_agg(concat_ws(':', l.klot_lote_numero_fkey, l.klot_tipo,"
                   " trim_scale(l.klot_qtde)), ',' ORDER BY l.klot_lote_numero_fkey) FROM"
                   " Kardex_Lote l WHERE l.klot_fiou_fkey = $1",
                   {db::Value(key)}),
            "L-9:E:1.5,SN-A:E:1");
  // The join follows the kardex key stored on each returned item, so a count of 2 proves that both
  // items point at a real stock entry, and that it was made at the cost of 6.
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item i JOIN Kardex k ON"
                   " k.kard_pkey = voq_digit_number(btrim(i.fiot_kard_fkey::text))"
                   " WHERE i.fiot_fiou_fkey = $1 AND k.kard_custo = 6",
                   {db::Value(key)}),
            "2");
}

TEST_F(ExchangeTest, TheCfopFollowsTheCustomersStateAndCountryOnHeaderAndItems) {
  // The third customer has a Brazilian state, BA, but lives in Argentina; 3202 shows that the
  // country is decided before the state.
  struct Case {
    const char* code;
    const char* cfop;
  } cases[] = {{"000123", "1202"}, {"000200", "2202"}, {"000300", "3202"}};
  for (const Case& c : cases) {
    // The screen is opened without an order key, which the query below expects to find stored as
    // null.
    Troca& t = screen("");
    by_number(t, "123");
    edit(t, 1, "1");
    t.perCliente.SetCode(c.code);
    // The sale brought in its own customer; this lookup replaces it, and the CFOP has to follow
    // the new one.
    t.perCliente.RaiseLookup(ui::kLookupCode);
    ASSERT_TRUE(save(t)) << c.code << ::testing::PrintToString(host.dialog_texts());
    EXPECT_EQ(scalar("SELECT f.fiou_clas_fkey || '/' || i.fiot_clas_fkey || '/' ||"
                     " COALESCE(e.fiex_troca_vivi_fkey, 'null') FROM Fiscal_Document_Out f JOIN"
                     " Fiscal_Document_Out_Item i ON i.fiot_fiou_fkey = f.fiou_pkey JOIN"
                     " Fiscal_Document_Out_Ex e ON e.fiex_fiou_fkey = f.fiou_pkey"
                     " WHERE f.fiou_pkey = $1",
                     {db::Value(t.Devolucao_Fiou_Pkey())}),
              std::string(c.cfop) + "/" + c.cfop + "/null")
        << c.code;
    // Each case returns the same serial again: the earlier return is cancelled first.
    conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '6' WHERE fiou_pkey = $1",
                   {db::Value(t.Devolucao_Fiou_Pkey())});
  }
}

TEST_F(ExchangeTest, ARowAlreadyReturnedIsNotReturnedAgain) {
  Troca& first = screen();
  by_serial(first, "SN-A");
  ASSERT_TRUE(save(first)) << ::testing::PrintToString(host.dialog_texts());
  const std::string before = written();
  Troca& again = screen();
  // The screen still finds and marks the serial. What was returned before is checked by the save,
  // so the refusal comes after the confirmation.
  by_serial(again, "SN-A");
  EXPECT_FALSE(save(again,
                    "O item \"Furadeira\" (série SN-A) já foi devolvido em outra troca: resta "
                    "devolver 0,00. Nada foi gravado."));
  EXPECT_EQ(written(), before);
  // The other serial of the same item is still there to return.
  edit(again, 0, "0");
  // Item I1 sold two serials. SN-B goes through although SN-A of the same item has come back, so
  // the remainder is counted for each serial and not for the item as a whole.
  by_serial(again, "SN-B");
  EXPECT_TRUE(save(again)) << ::testing::PrintToString(host.dialog_texts());
}

TEST_F(ExchangeTest, AStockEntryRefusedLeavesNothingWritten) {
  // A movement kind the stock engine does not know refuses the entry.
  conn().execute("UPDATE Moviment_Type SET moty_tipo = 'X' WHERE moty_pkey = '01DEVO'");
  // The state is taken after the movement type was changed and before the screen is used, so the
  // comparison covers everything the save attempted.
  const std::string before = written();
  Troca& t = screen();
  by_number(t, "123");
  edit(t, 0, "1");
  edit(t, 2, "1");
  EXPECT_FALSE(save(t, "Não foi possível movimentar os produtos para troca."));
  EXPECT_EQ(written(), before);
  // The form must not hold the key of a document that was rolled back, since a caller would take
  // it for an issued return.
  EXPECT_EQ(t.Devolucao_Fiou_Pkey(), "");
}

TEST_F(ExchangeTest, TwoWorkstationsReturningTheSameSerialReturnItOnce) {
  // The two savers are separate processes, so they share the database but neither forms nor
  // memory. Their outcome travels back as the number each one returns.
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    host.clear_dialogs();
    Troca& t = screen();
    // Both stations mark the serial before together() is called, so neither screen can know of the
    // other's return, and the save itself has to settle which one wins.
    by_serial(t, "SN-A");
    host.answer("Confirma geração da nota fiscal de devolução?", ui::vbYes);
    host.answer(ui::vbOK);  // the refusal of the one that comes second
    together();
    t.cmdSave_Click();
    return t.Success() ? 1 : 0;
  });
  std::vector<int> sorted = outcomes;
  // Which station wins is not determined, so the outcomes are sorted: one failure and one success,
  // in whichever order they came.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1}));
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out WHERE fiou_devo_fiou_fkey = 'SALE1'"),
            "1");
  // The two entries are the purchase of the 5th and a single return; a second return would make
  // three.
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex_Lote WHERE klot_lote_numero_fkey = 'SN-A'"
                   " AND klot_tipo = 'E'"),
            "2");
}

TEST_F(ExchangeTest, TheClosingTakesTheReturnAsCreditAndItsCancelUndoesIt) {
  Closing& d = Forms().get<Closing>();
  d.Load();
  d.Total = 100;
  d.Filial = "001";
  d.Vivi_Pkey = "VIVI1";
  d.Definir_Parcelas({});
  d.Show();
  // The handler runs while the exchange is open as a modal form inside cmdTroca_Click, so it has
  // to do all the operator's steps there, ending with the save.
  host.on_modal<Troca>([&](Troca& t) {
    EXPECT_EQ(t.Filial, "001");
    by_serial(t, "L-9");
    host.answer("Confirma geração da nota fiscal de devolução?", ui::vbYes);
    t.cmdSave_Click();
  });
  d.cmdTroca_Click();
  ASSERT_FALSE(d.Troca_Fiou_Pkey().empty()) << ::testing::PrintToString(host.dialog_texts());
  // The credit is the whole lot, 2 units at 25, set against a sale of 100.
  EXPECT_EQ(d.Credito_Troca, 50);
  EXPECT_EQ(d.panTotal_Credito_Troca.Caption(), "50,00");
  // The button is disabled after a return has been taken, so the closing holds a single exchange.
  EXPECT_FALSE(d.cmdTroca.Enabled());
  const std::string key = d.Troca_Fiou_Pkey();

  host.answer(
      "Atenção, com a desistência haverá cancelamento do documento de devolução gerado. "
      "Confirma?",
      ui::vbNo);
  // Answering no keeps the closing open, and the return stays as it was issued.
  d.cmdCancelar_Click();
  EXPECT_TRUE(d.Visible());
  host.answer(ui::vbYes);
  d.cmdCancelar_Click();
  EXPECT_FALSE(d.Sucess());
  // Status 6 marks the document as cancelled, and its row stays in the table. The stock side is
  // undone as well, so the lot rows written for the return are gone.
  EXPECT_EQ(
      scalar("SELECT fiou_stat FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {db::Value(key)}),
      "6");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex_Lote WHERE klot_fiou_fkey = $1", {db::Value(key)}),
            "0");
}

TEST_F(ExchangeTest, AReturnTheCancelCouldNotUndoIsToldAndTheClosingIsGivenUp) {
  Closing& d = Forms().get<Closing>();
  d.Load();
  d.Total = 100;
  d.Filial = "001";
  d.Definir_Parcelas({});
  d.Show();
  host.on_modal<Troca>([&](Troca& t) {
    // The return is made through the screen, so the closing holds a real key to cancel.
    by_serial(t, "SN-A");
    host.answer("Confirma geração da nota fiscal de devolução?", ui::vbYes);
    t.cmdSave_Click();
  });
  d.cmdTroca_Click();
  const std::string key = d.Troca_Fiou_Pkey();
  ASSERT_FALSE(key.empty());
  // Another workstation cancelled the return meanwhile: this cancel cannot undo it again.
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '6' WHERE fiou_pkey = $1",
                 {db::Value(key)});
  host.clear_dialogs();
  // Three dialogs follow one another: the confirmation, the refusal of the cancellation and the
  // closing's own notice. The answers have to be queued in that order.
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);  // the cancellation's own refusal
  host.answer(ui::vbOK);
  d.cmdCancelar_Click();
  EXPECT_FALSE(d.Sucess());
  // The failed cancellation does not hold the operator in the dialog: the closing is left without
  // success.
  EXPECT_FALSE(d.Visible());
  // The last message names the document by its key, so that it can be found and handled outside
  // this dialog.
  EXPECT_EQ(host.dialog_texts().back(),
            "O documento de devolução " + key +
                " não foi cancelado e continua emitido. Cancele-o pela manutenção de notas "
                "fiscais.");
}

}  // namespace
}  // namespace sales::cash_desk::test
