// The header data beside the parties: sellers 3 and 4 with the four commissions, the carrier's
// documents, the currency with its freight and expenses and the order's export page, saved and
// shown again; the export switch and the currency that empty the lines only when confirmed; the
// installation-specific price checks; and the spare numbers the interception sees.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/constants.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class OrderEntryHeaderTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    conn().execute_script(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001003', 'VENDEDOR TRES'),"
        " ('01001004', 'VENDEDOR QUATRO');"
        "INSERT INTO Monetary (mone_pkey, mone_code, mone_desc, mone_dolar_americano)"
        " VALUES ('USD', 'USD', 'DOLAR AMERICANO', 1), ('EUR', 'EUR', 'EURO', 0);");
  }
  bool pending_has(const std::string& text) const {
    return std::find(pending.texts.begin(), pending.texts.end(), text) != pending.texts.end();
  }
};

// Everything typed on these pages comes back when the document is opened again, for a budget
// and for an order; empty export dates stay empty.
TEST_F(OrderEntryHeaderTest, SellersDocumentsCurrencyAndExportDataAreSavedAndShown) {
  for (long type : {1L, 2L}) {
    auto f = open_form(type);
    fill_header(*f);
    f->chkExportacao.SetValue(1);
    f->cboMonetary.SetListIndex(1);  // USD
    f->txtCotacao_Moeda.SetText("5,25");
    add_line(*f, "P1", 2, 100);
    f->perSeller_3.SetCode("003");
    f->perSeller_3.RaiseLookup(ui::kLookupCode);
    f->perSeller_4.SetCode("004");
    f->perSeller_4.RaiseLookup(ui::kLookupCode);
    f->txtComissao_V1_Perc.SetText("1,5");
    f->txtComissao_V3_Perc.SetText("2");
    f->txtComissao_V4_Perc.SetText("0,75");
    f->mskDocu_01.SetText("12.345.678/0001-90");
    f->mskDocu_02.SetText("ISENTO");
    f->txtFrete_Estrangeiro.SetText("12,50");
    f->txtDespAcess_Estrangeiro.SetText("3,00");
    f->cboTipo_Transporte.SetListIndex(2);
    f->txtEmbarque_Navio.SetText("  NAVIO AZUL ");
    f->dtpData_Partida.SetValue(vb::DateTime::from_parts(2026, 4, 2));
    f->txtObs_Instrucoes_Pagamento.SetText("SWIFT ABCD");
    f->cmdSave_Click();
    ASSERT_TRUE(f->Sucess()) << type;

    auto g = open_form(type);
    g->VoqLoad(f->CurrentKey());
    EXPECT_EQ(g->perSeller_3.Description(), "VENDEDOR TRES") << type;
    EXPECT_EQ(g->perSeller_4.Description(), "VENDEDOR QUATRO") << type;
    EXPECT_EQ(frmPedVenda::read_number(g->txtComissao_V1_Perc.Text()), 1.5) << type;
    EXPECT_EQ(frmPedVenda::read_number(g->txtComissao_V2_Perc.Text()), 0) << type;
    EXPECT_EQ(frmPedVenda::read_number(g->txtComissao_V4_Perc.Text()), 0.75) << type;
    EXPECT_EQ(g->mskDocu_01.Text(), "12.345.678/0001-90") << type;
    EXPECT_EQ(g->mskDocu_02.Text(), "ISENTO") << type;
    EXPECT_EQ(g->chkExportacao.Value(), 1) << type;
    EXPECT_EQ(g->cboMonetary.Text(), "USD - DOLAR AMERICANO") << type;
    EXPECT_TRUE(g->cboMonetary.Enabled()) << type;
    ASSERT_EQ(g->rptItens.Records().Count(), 1) << type;
    EXPECT_EQ(g->rptItens.Columns().Find(item_col::PrecoMoeda)->Caption(),
              "Preço em DOLAR AMERICANO");
    EXPECT_EQ(frmPedVenda::read_number(g->txtFrete_Estrangeiro.Text()), 12.5) << type;
    EXPECT_EQ(frmPedVenda::read_number(g->txtDespAcess_Estrangeiro.Text()), 3) << type;
    if (type == 2) {
      EXPECT_EQ(g->cboTipo_Transporte.Text(), "M - Marítimo");
      EXPECT_EQ(g->txtEmbarque_Navio.Text(), "NAVIO AZUL");
      EXPECT_EQ(g->txtObs_Instrucoes_Pagamento.Text(), "SWIFT ABCD");
      ASSERT_TRUE(g->dtpData_Partida.Value().has_value());
      EXPECT_EQ(*g->dtpData_Partida.Value(), vb::DateTime::from_parts(2026, 4, 2));
      EXPECT_FALSE(g->dtpData_Chegada.Value().has_value());
      EXPECT_EQ(scalar("SELECT vivi_sell3_fkey FROM Sell_Order"), "01001003");
    } else {
      EXPECT_EQ(scalar("SELECT sebu_sell4_fkey FROM Sell_Order_Budget"), "01001004");
    }
  }
}

// The users of the last change and the owner are named from the document's own row: a key
// with other case or trailing blanks finds its user, an unknown key shows no name, none shows
// "DESCOHECIDO!".
TEST_F(OrderEntryHeaderTest, UsersOfTheDocumentAreNamedFromItsRow) {
  conn().execute("INSERT INTO VOQ_User (cuse_pkey, cuse_desc) VALUES ('ANA', ' Ana Souza ')");
  struct UserCase {
    const char* user;
    const char* owner;
    std::string user_shown, owner_shown;
  } cases[] = {
      {"ANA", "ANA", "ANA - Ana Souza", "ANA - Ana Souza"},
      {"ana  ", "NINGUEM", "ana - Ana Souza", "NINGUEM - "},
      {nullptr, "", "DESCOHECIDO!", "DESCOHECIDO!"},
  };
  for (long type : {1L, 2L}) {
    auto f = open_form(type);
    fill_header(*f);
    add_line(*f, "P1", 1, 10);
    f->cmdSave_Click();
    ASSERT_TRUE(f->Sucess()) << type;
    const std::string table = type == 1 ? "Sell_Order_Budget" : "Sell_Order";
    const std::string h = type == 1 ? "sebu" : "vivi";
    for (const UserCase& c : cases) {
      conn().execute(
          "UPDATE " + table + " SET " + h + "_cuse_fkey = $1, " + h + "_owne_cuse_fkey = $2",
          {c.user ? db::Value(c.user) : db::Value::null(), db::Value(c.owner)});
      auto g = open_form(type);
      g->VoqLoad(f->CurrentKey());
      EXPECT_EQ(g->panCuse_Fkey.Caption(), c.user_shown) << type << " " << c.user_shown;
      EXPECT_EQ(g->panOwner_Cuse_Fkey.Caption(), c.owner_shown) << type << " " << c.owner_shown;
    }
  }
}

// Ticking export, unticking it, choosing another currency and changing the document type
// each take every line out; with
// lines in the grid the user is asked first, and a refusal leaves lines, switch and currency
// as they were.
TEST_F(OrderEntryHeaderTest, ExportAndCurrencyChangesAskBeforeRemovingLines) {
  const std::string question =
      "Esta alteração remove todos os itens do documento, que deverão ser incluídos "
      "novamente.\r\n\r\nConfirma a alteração?";
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 1, 100);

  host.answer(question, ui::vbNo);
  f->chkExportacao.SetValue(1);
  EXPECT_EQ(f->chkExportacao.Value(), 0);
  EXPECT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_FALSE(f->cboMonetary.Enabled());

  host.answer(question, ui::vbYes);
  f->chkExportacao.SetValue(1);
  EXPECT_EQ(f->rptItens.Records().Count(), 0);
  EXPECT_EQ(f->cboMonetary.ListIndex(), 0);
  EXPECT_TRUE(f->rptItens.Columns().Find(item_col::PrecoMoeda)->Visible());
  EXPECT_EQ(f->panTotal_Pedido.Caption(), "0,00");

  add_line(*f, "P1", 1, 100);
  host.clear_dialogs();
  host.answer(question, ui::vbNo);
  f->cboMonetary.SetListIndex(1);
  EXPECT_EQ(f->cboMonetary.ListIndex(), 0);
  EXPECT_EQ(f->rptItens.Records().Count(), 1);
  EXPECT_EQ(host.dialogs().size(), 1u);  // putting the currency back asks nothing more

  host.answer(question, ui::vbYes);
  f->chkExportacao.SetValue(0);
  EXPECT_EQ(f->rptItens.Records().Count(), 0);
  EXPECT_EQ(f->cboMonetary.ListIndex(), -1);
  EXPECT_FALSE(f->rptItens.Columns().Find(item_col::PrecoMoeda)->Visible());
  EXPECT_EQ(f->txtCotacao_Moeda.Text(), "0");

  // Turning the order into a budget rebuilds the grid too.
  add_line(*f, "P1", 1, 100);
  host.answer(question, ui::vbNo);
  f->SetTipoDocumento(1);
  EXPECT_EQ(f->TipoDocumento(), 2);
  EXPECT_EQ(f->rptItens.Records().Count(), 1);
  host.answer(question, ui::vbYes);
  f->SetTipoDocumento(1);
  EXPECT_EQ(f->TipoDocumento(), 1);
  EXPECT_EQ(f->rptItens.Records().Count(), 0);
}

TEST_F(OrderEntryHeaderTest, ExportWithoutCurrenciesIsRefused) {
  conn().execute("DELETE FROM Monetary");
  auto f = open_form(2);
  fill_header(*f);
  host.answer(
      "Não existem unidades monetárias estrangeiras cadastradas, impossibilitando o uso deste "
      "recurso.",
      ui::vbOK);
  f->chkExportacao.SetValue(1);
  EXPECT_EQ(f->chkExportacao.Value(), 0);
  EXPECT_EQ(host.dialogs().size(), 1u);
}

// The two installations' own price checks: a price below list 4 (beyond two cents) waits for
// release where the database is TROSKANE or VELMORUSK; list 4 for the consumer customer at
// branches 001 and 004 is refused under the TROSKANE customisation. Elsewhere neither runs.
TEST_F(OrderEntryHeaderTest, InstallationPriceChecks) {
  conn().execute("UPDATE Product SET prod_sell_pric4 = 100.004 WHERE prod_pkey = 'P1'");
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_desc, cust_status, cust_stat, cust_coun,"
      " cust_deli_adrr, cust_deli_numb, cust_deli_city, cust_deli_stat, cust_deli_coun)"
      " VALUES ('01000000', 'CONSUMIDOR', '2', 'SP', 'BRASIL', 'Rua B', '1', 'Campinas', 'SP',"
      " 'BRASIL')");
  const std::string below = "Preço abaixo da Lista 4: R$ 100,00 | Praticado: R$ 97,98 | P1 - ";
  const std::string list4 =
      "O item P1 utiliza a Lista 04 que não é autorizada para cliente 000000-CONSUMIDOR.";
  struct Case {
    const char* database;
    const char* customisation;
    double price;
    bool below_list4, list4_refused;
  };
  for (const Case& c :
       {Case{"TROSKANE", "TROSKANE", 97.98, true, true}, Case{"VELMORUSK", "", 97.98, true, false},
        Case{"VELMORUSK", "", 97.99, false, false}, Case{"OUTRA", "", 50, false, false}}) {
    Session().Database = c.database;
    Session().CustomizationId = c.customisation;
    pending = PendingLog{};
    auto f = open_form(2);
    fill_header(*f);
    f->perCustomer.SetCode("000000");
    f->perCustomer.RaiseLookup(ui::kLookupCode);
    add_line(*f, "P1", 1, c.price);
    set_cell(f->rptItens.Records().Record(0), item_col::ListaPreco, 4L);
    if (c.below_list4 || c.list4_refused) host.answer(ui::vbOK);  // not released
    f->cmdSave_Click();
    const bool found_below =
        std::any_of(pending.texts.begin(), pending.texts.end(),
                    [&](const std::string& t) { return t.rfind(below, 0) == 0; });
    EXPECT_EQ(found_below, c.below_list4) << c.database << " " << c.price;
    EXPECT_EQ(pending_has(list4), c.list4_refused) << c.database;
  }
}

// The interception's staged lines carry the spare numbers of each line.
TEST_F(OrderEntryHeaderTest, InterceptionSeesTheSpareNumbers) {
  conn().execute_script(
      "CREATE FUNCTION intercepta(p_tag uuid) RETURNS void LANGUAGE plpgsql AS $$ BEGIN"
      " INSERT INTO Interceptacao_Fluxo_Eventos (ifevt_tag, ifevt_tipo, ifevt_descricao)"
      " SELECT p_tag::text, '2', 'joke ' || iflx_seli_joke_numeric_01 || '/' ||"
      " iflx_seli_joke_numeric_20 FROM Interceptacao_Fluxo_Sell_Order_Iten"
      " WHERE iflx_tag = p_tag::text::citext; END $$;");
  setting("ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER", "intercepta");
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 1, 100);
  set_cell(f->rptItens.Records().Record(0), item_col::Joke01, 2.5);
  set_cell(f->rptItens.Records().Record(0), item_col::Joke01 + 19, 7.0);
  f->cmdSave_Click();
  EXPECT_EQ(pending.texts, (std::vector<std::string>{"joke 2.500000/7.000000"}));
}

}  // namespace
}  // namespace sales::test
