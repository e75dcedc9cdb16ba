// Saving a sales order on the real database: numbering per branch, the header and export rows,
// the authorisation to change a stored order, lines inserted and rewritten, dropped lines and
// what blocks their removal, and post-commit failures reported on a saved order.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/clock_pin.h"
#include "platform/vb/error.h"
#include "sales/sell_orders/sell_order_numbering.h"
#include "sales/tests/sell_order_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/rights/Cls_Security.h"
#include "security/tests/listed_pending_items.h"

namespace sales::test {
namespace {

class SellOrderSaveTest : public SellOrderTest {
 protected:
  void stored_number(const std::string& site, const std::string& number) {
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_cust_fkey)"
        " VALUES (NEWID(), '01', $1, $2, 'C1')",
        {db::Value(site), db::Value(number)});
  }
  std::string number_of(const std::string& key) {
    return scalar("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1", {key});
  }
  std::string saved(Cls_Sell_Order& o) {
    EXPECT_TRUE(o.Save());
    return o.Pkey;
  }
};

TEST_F(SellOrderSaveTest, NumbersCountPerBranchAndGivenNumbersAreCheckedUnderTheLock) {
  stored_number("001", "0000000123");
  stored_number("001", "1E5");  // not all digits: never counts
  stored_number("001", "ABC");
  stored_number("002", "0000009000");

  struct Case {
    std::string site, given, expected;
  } cases[] = {
      {"001", "", "0000000124"},  // the highest of the branch plus one, ten digits
      {"003", "", "0000000001"},  // the first of a branch
      {"001", "77", "77"},        // a free given number is kept as typed
      {"002", "77", "77"},        // the same number in another branch
      {"001", "0000000124", ""},  // taken: replaced by the next free one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site + "/" + c.given);
    auto o = order();
    o->Filial = c.site;
    o->Docu_numb = c.given;
    const std::string key = saved(*o);
    const std::string expected = c.expected.empty() ? "0000000125" : c.expected;
    EXPECT_EQ(number_of(key), expected);
    if (!c.given.empty()) {
      EXPECT_EQ(o->Docu_numb, expected);
    }
  }
}

TEST_F(SellOrderSaveTest, TenWorkstationsOfOneBranchNeverShareANumberAndOtherBranchesDoNotWait) {
  // Each workstation takes its number and inserts inside its own transaction.
  constexpr int kSavers = 10;
  std::vector<std::thread> savers;
  std::vector<std::string> errors(kSavers);
  for (int n = 0; n < kSavers; ++n) {
    savers.emplace_back([this, n, &errors] {
      try {
        db::Connection c(params());
        for (int round = 0; round < 5; ++round) {
          c.begin_transaction();
          const std::string number = next_order_number(c, "001");
          c.execute(
              "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb)"
              " VALUES (NEWID(), '01', '001', $1)",
              {db::Value(number)});
          c.commit();
        }
      } catch (const std::exception& e) {
        errors[n] = e.what();
      }
    });
  }
  for (std::thread& t : savers) t.join();
  for (const std::string& e : errors) EXPECT_EQ(e, "");
  EXPECT_EQ(number("SELECT count(DISTINCT vivi_docu_numb) FROM Sell_Order"), "50");
  EXPECT_EQ(scalar("SELECT max(vivi_docu_numb) FROM Sell_Order"), "0000000050");

  // A saver holding branch 001's lock does not hold up branch 002.
  db::Connection holder(params());
  holder.begin_transaction();
  lock_order_numbering(holder, "001");
  db::Connection other(params());
  other.set_lock_timeout(std::chrono::milliseconds(500));
  other.begin_transaction();
  EXPECT_EQ(next_order_number(other, "002"), "0000000001");
  other.rollback();
  other.begin_transaction();
  EXPECT_THROW(next_order_number(other, "001"), db::Error);  // this one waits, and times out
  other.rollback();
  holder.rollback();
}

TEST_F(SellOrderSaveTest, HeaderTakesTheCustomerAddressAndStoresItsDatesAndFlags) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2024, 6, 1, 16, 42, 10),
                            {&Session().Connection()});
  auto o = order();
  o->Cust_deli_comp = "";  // set by the caller: stays empty
  o->Tipo_Fechamento = 5;
  o->Comissao_Base_Perc_v4 = 9;
  o->Data_Faturamento_Programado = vb::DateTime();
  o->Tipo_transporte = "Marítimo";
  const std::string key = saved(*o);

  EXPECT_EQ(scalar("SELECT vivi_cust_deli_adrr || '|' || vivi_cust_deli_numb || '|' ||"
                   " vivi_cust_deli_comp || '|' || vivi_cust_deli_city || '|' ||"
                   " vivi_cust_deli_coun FROM Sell_Order WHERE vivi_pkey = $1",
                   {key}),
            "Rua A|10||Campinas|");
  EXPECT_EQ(scalar("SELECT vivi_regi_date::text FROM Sell_Order WHERE vivi_pkey = $1", {key}),
            "2024-03-05 16:42:10");
  EXPECT_EQ(scalar("SELECT coalesce(vivi_data_solicitacao::text, 'null') || '|' ||"
                   " vivi_data_fat_programado::text || '|' || vivi_tipo_fechamento FROM Sell_Order"
                   " WHERE vivi_pkey = $1",
                   {key}),
            "null|1899-12-30 00:00:00|0");
  EXPECT_EQ(scalar("SELECT vivi_owne_cuse_fkey || '|' || vivi_cuse_fkey FROM Sell_Order"
                   " WHERE vivi_pkey = $1",
                   {key}),
            "0000000001|0000000001");
  EXPECT_EQ(scalar("SELECT seloe_tipo_transporte FROM Sell_Order_Exportacao WHERE"
                   " seloe_vivi_fkey = $1",
                   {key}),
            "Marítimo");

  // A customer without a delivery address gives empty texts, never "NULL".
  auto plain = order("C2");
  const std::string plain_key = saved(*plain);
  EXPECT_EQ(scalar("SELECT vivi_cust_deli_adrr || '|' || vivi_cust_deli_city FROM Sell_Order"
                   " WHERE vivi_pkey = $1",
                   {plain_key}),
            "|");

  // A second save updates: number, owner and the fields given only when set stay.
  conn().execute(
      "UPDATE Sell_Order SET vivi_mofi_fkey = 'MF1', vivi_owne_cuse_fkey = 'DONO'"
      " WHERE vivi_pkey = $1",
      {db::Value(key)});
  auto again = stored(key);
  again->Docu_numb = "999";
  again->Memo = "alterado";
  again->Tipo_transporte = "Aéreo";
  ASSERT_TRUE(again->Save());
  EXPECT_EQ(scalar("SELECT vivi_docu_numb || '|' || vivi_mofi_fkey || '|' ||"
                   " vivi_owne_cuse_fkey || '|' || vivi_memo FROM Sell_Order WHERE vivi_pkey = $1",
                   {key}),
            "0000000001|MF1|DONO|alterado");
  EXPECT_EQ(number("SELECT count(*) FROM Sell_Order_Exportacao WHERE seloe_vivi_fkey = $1", {key}),
            "1");
}

TEST_F(SellOrderSaveTest, ChangingAStoredOrderNeedsAReleaseWhenTheCompanyAsksForOne) {
  product("P1", "10");
  auto o = order();
  o->AddItem(line("P1", 1));
  const std::string key = saved(*o);

  setting("EDIT_VIVI_VALIDATE", "1");
  std::vector<std::string> listed;
  auto saved_factory = security::set_pending_dialog_factory(
      [&listed] { return std::make_unique<security_test::ListedItems>(listed); });
  auto again = stored(key);
  again->Memo = "não deve ficar";
  host.answer(security::kReleaseRefusedText, ui::vbOK);
  EXPECT_FALSE(again->Save());
  security::set_pending_dialog_factory(std::move(saved_factory));

  EXPECT_EQ(listed, std::vector<std::string>{"Alteração de Pedido não autorizada!"});
  EXPECT_EQ(scalar("SELECT coalesce(vivi_memo, '') FROM Sell_Order WHERE vivi_pkey = $1", {key}),
            "");
}

TEST_F(SellOrderSaveTest, NewLinesAreWrittenWithTheirDefaultsAndKeptLinesOnlyRewriteTheirPrices) {
  product("P1", "100");
  conn().execute(
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
      " stoc_lock_qty) VALUES ('P1', $1, '0', 50, 0)",
      {db::Value(kDefaultWarehouse)});
  auto o = order();
  auto first = line("P1", 2, "");
  first->Sell_2_Participacao = 12.349;
  first->Joke_Numeric[4] = -1.999;
  first->Seri_Numb = "";
  o->AddItem(first);
  const std::string key = saved(*o);

  EXPECT_EQ(first->Almx_Pkey, kDefaultWarehouse);  // written back into the item
  const std::string seli =
      scalar("SELECT seli_pkey FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1", {key});
  EXPECT_EQ(scalar("SELECT seli_almx_fkey || '|' || trim_scale(seli_sell_2_participacao_perc) ||"
                   " '|' || trim_scale(seli_joke_numeric_05) || '|' || seli_entrega_fabrica::date"
                   " || '|' || trim_scale(seli_prod_buy__pric) || '|' || seli_cust_stat || '|' ||"
                   " seli_cust_nao_contribuinte FROM Sell_Order_Iten WHERE seli_pkey = $1",
                   {seli}),
            std::string(kDefaultWarehouse) + "|12.34|-1.99|2024-03-10|7.5|SP|1");

  // Re-saved: the row keeps its key and what other operations wrote on it; only the
  // editable columns change, whatever the item says of quantity or product.
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = 1 WHERE seli_pkey = $1",
                 {db::Value(seli)});
  auto again = stored(key);
  ASSERT_EQ(again->Items().size(), 1u);
  again->Items()[0]->Unit_Pric = 12.5;
  again->Items()[0]->Qty_Total = 99;
  again->Items()[0]->Prod_Fkey = "OUTRO";
  ASSERT_TRUE(again->Save());
  EXPECT_EQ(scalar("SELECT seli_pkey || '|' || trim_scale(seli_unit_pric) || '|' ||"
                   " trim_scale(seli_qty_total) || '|' || seli_prod_fkey || '|' ||"
                   " trim_scale(seli_qty_faturar) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                   {key}),
            seli + "|12.5|2|P1|1");
  EXPECT_EQ(balance("P1"), "100/0") << "the default warehouse holds the reservation";
  EXPECT_EQ(scalar("SELECT trim_scale(stoc_actu_qty) || '/' || trim_scale(stoc_lock_qty) FROM"
                   " Stock WHERE stoc_prod_fkey = 'P1' AND stoc_almx_fkey = $1",
                   {kDefaultWarehouse}),
            "48/2");
}

TEST_F(SellOrderSaveTest, AnInactiveProductRefusesTheWholeSave) {
  product("P1", "10");
  product("P2", "10", "4");
  auto o = order();
  o->AddItem(line("P1", 1));
  o->AddItem(line("P2", 1));
  host.answer(
      "O item P2 - Produto P2 encontra-se em situação de INATIVO. Para poder utilizar este item, "
      "peça ao administrador do sistema a alteração da sua situação cadastral para ATIVO, ou "
      "remova-o deste pedido e tente salvar novamente.",
      ui::vbOK);
  EXPECT_FALSE(o->Save());
  EXPECT_EQ(count("Sell_Order"), 0);
  EXPECT_EQ(count("Sell_Order_Iten"), 0);
  EXPECT_EQ(host.dialogs().back().title, "Operação Cancelada");
}

TEST_F(SellOrderSaveTest, DroppedLinesGoWithTheirReservationsUnlessOnAShippingListOrInvoiced) {
  product("P1", "10");
  product("P2", "10");
  auto o = order();
  o->AddItem(line("P1", 3));
  o->AddItem(line("P2", 4));
  const std::string key = saved(*o);
  ASSERT_EQ(balance("P2"), "6/4");
  const std::string p2_line = scalar(
      "SELECT seli_pkey FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND seli_prod_fkey = 'P2'",
      {key});
  // A batch row of another order's line must survive this order's clean-up.
  conn().execute("INSERT INTO Sell_Order_Iten_Fat_Series (sift_seli_fkey) VALUES ('ALHEIA')");

  struct Block {
    std::string sql;
    std::string message;
  } blocks[] = {
      {"INSERT INTO Romaneio (roma_pkey, roma_docu_numb) VALUES ('R1', '55');"
       "INSERT INTO Romaneio_Item (roit_roma_fkey, roit_seli_fkey) VALUES ('R1', '" +
           p2_line + "')",
       "O produto [P2] - [Produto P2] é citado no romaneio de número [55] o que impede que seja "
       "alterado. Para alterar ou remover este item primeiro remova-o do romaneio."},
      {"INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat) VALUES ('NF1', '4');"
       "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey,"
       " fise_seli_fkey) VALUES ('NF1', '" +
           key + "', '" + p2_line + "')",
       "O produto [P2] - [Produto P2] já foi total ou parcialmente faturado, o que impede que "
       "este item seja removido ou alterado no Pedido de Venda que originou a Nota Fiscal."},
  };
  for (const Block& b : blocks) {
    conn().execute_script(b.sql);
    auto without = stored(key, p2_line);
    without->Memo = "sem o P2";
    host.answer(b.message, ui::vbOK);
    EXPECT_FALSE(without->Save());
    EXPECT_EQ(number("SELECT count(*) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1", {key}), "2");
    EXPECT_EQ(balance("P2"), "6/4");
    EXPECT_EQ(scalar("SELECT coalesce(vivi_memo, '') FROM Sell_Order WHERE vivi_pkey = $1", {key}),
              "");
    conn().execute_script(
        "DELETE FROM Romaneio_Item; DELETE FROM Romaneio; UPDATE Fiscal_Document_Out SET"
        " fiou_stat = '3'");
  }

  // With the blocks gone (the invoice cancelled), the line leaves with its reservation and
  // links; its postponement is parked, then taken back by the new line saved under its key.
  conn().execute("INSERT INTO Sell_Order_Iten_Prorrogation (soip_seli_fkey) VALUES ($1)",
                 {db::Value(p2_line)});
  conn().execute("INSERT INTO Sell_Order_Iten_Fat_Series (sift_seli_fkey) VALUES ($1)",
                 {db::Value(p2_line)});
  auto replaced = stored(key, p2_line);
  auto again = line("P2", 2);
  again->Pkey_Sugerida = p2_line;
  replaced->AddItem(again);
  ASSERT_TRUE(replaced->Save());
  EXPECT_EQ(balance("P2"), "8/2");
  EXPECT_EQ(number("SELECT count(*) FROM Fiscal_Document_Out_Sell_Order"), "0");
  EXPECT_EQ(scalar("SELECT soip_seli_fkey FROM Sell_Order_Iten_Prorrogation"), p2_line);
  EXPECT_EQ(scalar("SELECT string_agg(sift_seli_fkey, ',') FROM Sell_Order_Iten_Fat_Series"),
            "ALHEIA");
}

TEST_F(SellOrderSaveTest, AFailureAfterTheCommitLeavesTheOrderSavedAndSaysSo) {
  product("P1", "0");
  movement_type("OP", true, "moty_ordem_producao = 1");
  setting("ERP_OP_VIVI_AUTO_SHOW_OPT", "1");
  SellOrderServices& s = sell_order_services();
  s.shortage_dialog = [](std::vector<ShortageItem>& items, const ShortageRules& rules) {
    EXPECT_TRUE(rules.allow_production);
    for (ShortageItem& i : items) i.Action = ShortageAction::ProductionOrder;
    return true;
  };
  std::vector<double> asked;
  s.add_production_order = [&asked](db::Connection&, const ProductionOrderRequest& r,
                                    std::string&) {
    asked.push_back(r.dQtde);
    EXPECT_EQ(r.sDesenho, "INDEFINIDO");
    return true;
  };
  s.production_order_details = [](db::Connection&, const std::vector<std::string>&) {
    throw std::runtime_error("sem conexão");
  };
  auto o = order("C1", "OP");
  o->AddItem(line("P1", 5));
  host.answer(ui::vbOK);
  EXPECT_TRUE(o->Save());
  EXPECT_EQ(asked, std::vector<double>{5});
  EXPECT_EQ(count("Sell_Order"), 1);
  ASSERT_EQ(o->Warnings().size(), 1u);
  EXPECT_NE(o->Warnings()[0].find("O pedido foi salvo"), std::string::npos);
  EXPECT_EQ(balance("P1"), "-5/5");
}

}  // namespace
}  // namespace sales::test
