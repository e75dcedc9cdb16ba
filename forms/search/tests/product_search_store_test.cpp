// The product search's statements on the real database: what the grid lists for each mode and
// typed text (accents, case, quotes, wildcards, backslashes, long texts), its order and limit,
// the stock it sums, the direct look-up's kinds, and the lot reservation between workstations.
#include "forms/search/product_search_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "forms/search/tests/product_search_fixture.h"
#include "platform/testing/support.h"

namespace {

namespace ps = forms::search::product;
using Keys = std::vector<std::string>;

class ProductSearchStoreTest : public voq::test::ProductSearchTest {
 protected:
  Keys keys(const ps::GridQuery& q) {
    const ps::Statement st = ps::grid_statement(q);
    Keys out;
    for (db::Recordset rs = conn().open(st.sql, st.params); !rs.EOF_(); rs.MoveNext()) {
      out.push_back(rs.Fields(ps::kColumnKey).Value().text_or_empty());
    }
    return out;
  }

  static ps::GridQuery query(std::string mode, std::string text) {
    ps::GridQuery q;
    q.mode = std::move(mode);
    q.text = std::move(text);
    q.condition = ps::filter_condition({});
    q.user_key = "U1";
    return q;
  }
};

TEST_F(ProductSearchStoreTest, TypedTextsFindWhatTheyMeanAndNeverBreakTheStatement) {
  struct Case {
    const char* mode;
    std::string text;
    Keys expected;  // in grid order
  };
  const std::vector<Case> cases = {
      // The start of the column only; inactive, off-family, incomplete chain and descartable
      // products are not listed under the opening filters.
      {"prod_desc", "PARA", {"P09", "P01"}},
      {"prod_desc", "para", {"P09", "P01"}},
      {"prod_desc", "ACAO", {"P03", "P04"}},
      {"prod_desc", "ação", {"P03", "P04"}},
      {"prod_desc", "D'AGUA", {"P05"}},
      {"prod_desc", "D'", {"P05"}},
      // Wildcards typed keep their meaning; a backslash stands for itself.
      {"prod_desc", "_ARAFUSO S", {"P01"}},
      {"prod_desc", "%VEDA", {"P02"}},
      {"prod_desc", "100%", {"P12", "P13"}},
      {"prod_desc", "C:\\", {"P10"}},
      {"prod_desc", "C:\\P", {"P10"}},
      {"prod_desc", "\\", {}},
      {"prod_desc", std::string(500, 'x'), {}},
      {"prod_desc", std::string(250, '\'') + std::string(250, '\\'), {}},
      {"prod_bar__code", "a1", {"P01"}},
      {"prod_codigo_fabricante", "fab", {"P01"}},
      // Every code at once, anywhere inside: the description, a code or a supplier reference.
      {"@@codigos", "A2", {"P13", "P02"}},
      {"@@codigos", "EXTAV", {"P01"}},
      {"@@codigos", "ref-a", {"P01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " / " + c.text.substr(0, 20));
    EXPECT_EQ(keys(query(c.mode, c.text)), c.expected);
  }
}

TEST_F(ProductSearchStoreTest, RestrictionsLimitAndTheLatestLists) {
  ps::GridQuery q = query("prod_desc", "PARA");
  q.grade_filho = false;
  EXPECT_EQ(keys(q), Keys{"P01"});

  q = query("prod_desc", "PARA");
  q.limit = 1;
  EXPECT_EQ(keys(q), Keys{"P09"});  // the order comes before the limit

  ps::Filters inactive;
  inactive.situacao = ps::Situacao::Inativos;
  q = query("prod_desc", "PARA");
  q.condition = ps::filter_condition(inactive);
  EXPECT_EQ(keys(q), Keys{"P06"});

  ps::Filters complement;
  complement.complement = "prod_pkey <> 'P09'";
  q = query("prod_desc", "PARA");
  q.condition = ps::filter_condition(complement);
  EXPECT_EQ(keys(q), Keys{"P01"});

  // The latest created, newest first and limited, under the same filters and the caller's
  // restrictions: no text chooses them, yet a form that leaves grade children or inactive
  // products out never gets them from these lists either.
  q = query(ps::kModeCriados, "ignored");
  q.limit = 3;
  EXPECT_EQ(keys(q), (Keys{"P13", "P12", "P10"}));  // P11 has no manufacturer row
  conn().execute(
      "UPDATE Product SET prod_regi_date = '2027-01-01' WHERE prod_pkey IN ('P06', 'P09')");
  EXPECT_EQ(keys(q), (Keys{"P09", "P13", "P12"}));  // P06 is inactive
  q.grade_filho = false;
  q.condition = ps::filter_condition(complement);
  EXPECT_EQ(keys(q), (Keys{"P13", "P12", "P10"}));
  q = query(ps::kModeAtualizados, "");
  q.limit = 1;
  conn().execute("UPDATE Product SET prod_upda_date = '2026-06-01' WHERE prod_pkey = 'P05'");
  EXPECT_EQ(keys(q), Keys{"P05"});
}

TEST_F(ProductSearchStoreTest, ReferencesOfCustomersAndSuppliers) {
  conn().execute(
      "INSERT INTO Customer_Product VALUES ('C1', 'P01', '01000007', 'XYZ-1', 'PARAF'),"
      " ('C2', 'P01', '01000008', 'XYZ-2', 'PARAF'), ('C3', 'P02', '01000008', 'XYZ-3', 'ANEL')");
  struct Case {
    const char* mode;
    const char* text;
    const char* party;
    Keys expected;
  };
  const std::vector<Case> cases = {
      {"cusp_refe", "xyz", "", {"P02", "P01", "P01"}},  // once per customer's reference
      {"cusp_refe", "xyz", "01000008", {"P02", "P01"}},
      {"cusp_refe", "", "01000007", {"P01"}},  // products without its reference are left out
      {"cusp_prod_desc", "anel", "", {"P02"}},
      {"disp_refe", "REF-", "", {"P01", "P01"}},
      {"disp_refe", "REF-", "01000001", {"P01"}},
      {"disp_refe", "REF-", "01'000001", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.party);
    ps::GridQuery q = query(c.mode, c.text);
    q.party_key = c.party;
    EXPECT_EQ(keys(q), c.expected);
  }
  // The manufacturer's code, then the first supplier reference by its key.
  const ps::Statement st = ps::grid_statement(query("prod_desc", "PARAFUSO S"));
  db::Recordset rs = conn().open(st.sql, st.params);
  EXPECT_EQ(rs.Fields("Referência").Value().text_or_empty(), "FAB1 | REF-A");
}

// However a mode finds its rows, the grid shows them by description as the column compares
// (case-blind, accents and punctuation in the collation's order), then by key: never in the
// order of the folded text the searches match on, nor case-sensitively.
TEST_F(ProductSearchStoreTest, EveryWayOfMatchingShowsTheDescriptionOrder) {
  add("Q1", "Q1", "PARAFUSO É");  // folds as Q2 does, yet sorts after it
  add("Q2", "Q2", "PARAFUSO E");
  add("Q3", "Q3", "PARAFUSO_Z");  // "_" sorts before "-" here, after it in the folded bytes
  add("Q4", "Q4", "PARAFUSO-Z");
  add("Q5", "Q5", "PARAFUSO Z");  // the same text but for case: by key
  add("Q6", "Q6", "parafuso z");
  const Keys parafusos = {"Q2", "Q1", "P09", "P01", "Q5", "Q6", "Q3", "Q4"};
  const Keys codes = {"Q2", "Q1", "Q5", "Q6", "Q3", "Q4"};
  struct Case {
    const char* mode;
    const char* text;
    long limit;
    Keys expected;
  };
  const std::vector<Case> cases = {
      {"prod_desc", "parafuso", -1, parafusos},
      {"prod_desc", "PARAFÚSO", -1, parafusos},
      {"prod_desc", "para%o", -1, parafusos},
      {"prod_desc", "_arafuso", -1, parafusos},
      {"prod_desc", "%afuso", -1, parafusos},
      {"prod_desc", "%z", -1, {"Q5", "Q6", "Q3", "Q4"}},
      {"prod_desc", "parafuso", 3, {"Q2", "Q1", "P09"}},
      {"prod_desc", "", 3, {"P12", "P13", "P03"}},
      {"prod_bar__code", "q", -1, codes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " / " + c.text);
    ps::GridQuery q = query(c.mode, c.text);
    q.limit = c.limit;
    EXPECT_EQ(keys(q), c.expected);
  }
}

TEST_F(ProductSearchStoreTest, FilterConditionFragmentsInOrder) {
  EXPECT_EQ(ps::filter_condition({}), "prod_fal3_fkey <> '01999999' AND prod_type = '2'");
  ps::Filters all;
  all.produto_acabado = all.composto = all.consumo_proprio = all.descartavel = true;
  all.importado = all.materia_prima = all.ignorar_compostos = true;
  all.natureza = ps::Natureza::Servico;
  all.situacao = ps::Situacao::Ambos;
  all.tipo_code = "T'1";
  all.unit_code = "UN";
  all.complement = "prod_service = 1";
  EXPECT_EQ(ps::filter_condition(all),
            "prod_acabado = 1 AND ((NOT prod_prmo_fkey IS NULL) OR (NOT prod_prco_fkey IS "
            "NULL)) AND prod_consumo_proprio = 1 AND prod_fal3_fkey = '01999999' AND "
            "prod_importado = 1 AND prod_materia_prima = 1 AND prod_service = 1 AND "
            "prod_tipr_fkey = 'T''1' AND prod_unit = 'UN' AND prod_prmo_fkey IS NULL AND "
            "prod_prco_fkey IS NULL AND (prod_service = 1)");
  ps::Filters untyped;
  untyped.sem_tipo = true;
  untyped.situacao = ps::Situacao::Inativos;
  untyped.natureza = ps::Natureza::Produto;
  EXPECT_EQ(ps::filter_condition(untyped),
            "prod_fal3_fkey <> '01999999' AND prod_service = 0 AND prod_type = '4' AND "
            "COALESCE(prod_tipr_fkey, '') = ''");
}

TEST_F(ProductSearchStoreTest, StockSumsTheSaleWarehousesOpenToTheUser) {
  conn().execute(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_venda) VALUES"
      " ('W1', 'LOJA', true), ('W2', 'DEPOSITO', false), ('W3', 'RESTRITO', true),"
      " ('W4', 'MEU', true);"
      "INSERT INTO Almoxarifados_Usuario VALUES ('W3', 'U2'), ('W4', 'U1');"
      "INSERT INTO Stock VALUES ('P01', 'W1', 1234.5, 1), ('P01', 'W2', 100, 100),"
      " ('P01', 'W3', 7, 7), ('P01', 'W4', 10, 2)");
  auto stock = [&](const std::string& warehouse) {
    ps::GridQuery q = query("prod_desc", "PARAFUSO S");
    q.warehouse_key = warehouse;
    const ps::Statement st = ps::grid_statement(q);
    db::Recordset rs = conn().open(st.sql, st.params);
    EXPECT_FALSE(rs.EOF_());
    return std::vector<std::string>{rs.Fields(9).Value().text_or_empty(),
                                    rs.Fields(10).Value().text_or_empty(),
                                    rs.Fields(11).Value().text_or_empty()};
  };
  EXPECT_THAT(stock(""), testing::ElementsAre("1244,5", "3", "1247,5"));
  EXPECT_THAT(stock("W2"), testing::ElementsAre("100", "100", "200"));
  conn().execute("DELETE FROM Stock WHERE stoc_almx_fkey = 'W1'");
  EXPECT_THAT(stock("W1"), testing::ElementsAre("0", "0", "0"));

  std::vector<std::string> names;
  for (const ps::Warehouse& w : ps::user_warehouses(conn(), "U1")) names.push_back(w.key);
  EXPECT_EQ(names, (Keys{"W2", "W1", "W4"}));
  const ps::Statement balances = ps::balances_statement("P01", "U1");
  Keys shown;
  for (db::Recordset rs = conn().open(balances.sql, balances.params); !rs.EOF_(); rs.MoveNext()) {
    shown.push_back(rs.Fields(3).Value().text_or_empty());
  }
  EXPECT_EQ(shown, (Keys{"W2", "W4"}));  // W3 is another user's
}

TEST_F(ProductSearchStoreTest, DirectLookUpAcceptsTheDefaultKinds) {
  conn().execute(
      "UPDATE Product SET prod_prco_fkey = 'C1' WHERE prod_pkey = 'P03';"
      "UPDATE Product SET prod_prmo_fkey = 'M1' WHERE prod_pkey = 'P04';"
      "INSERT INTO Product_Receita VALUES ('R1', 'P05')");
  struct Case {
    const char* name;
    ps::ProductKinds defaults;
    Keys found;  // of the codes A100 C600 B300 B400 C500 D800
  };
  const Keys codes = {"A100", "C600", "B300", "B400", "C500", "D800"};
  const std::vector<Case> cases = {
      {"no defaults: any product", {}, {"P01", "P06", "P03", "P04", "P05", "P08"}},
      {"normal only", {.Normal = true}, {"P01", "", "", "", "", ""}},
      {"normal and inactive", {.Normal = true, .Inativo = true}, {"P01", "P06", "", "", "", ""}},
      {"confected only", {.Confeccionado = true}, {"", "", "P03", "", "", ""}},
      {"assembled or prescription",
       {.Receituario = true, .Montado = true},
       {"", "", "", "P04", "P05", ""}},
      {"direct sale", {.VendaDireta = true}, {"", "", "", "", "", "P08"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cls_Search_Product search;
    search.SetFilterDefault(c.defaults.Normal, c.defaults.Confeccionado, c.defaults.Serie,
                            c.defaults.VendaDireta, c.defaults.Receituario, c.defaults.Inativo,
                            c.defaults.Montado);
    Keys found;
    for (const std::string& code : codes) {
      const std::string value = search.GetProduct("prod_bar__code", " " + code + " ");
      found.push_back(search.ProductKey());
      EXPECT_EQ(value, search.ProductKey().empty() ? "" : code);
    }
    EXPECT_EQ(found, c.found);
  }

  Cls_Search_Product search;
  EXPECT_EQ(search.GetProduct("prod_desc", "D'AGUA MINERAL"), "D'AGUA MINERAL");
  EXPECT_EQ(search.ProductKey(), "P05");
  EXPECT_EQ(search.GetProduct("prod_desc", "   "), "");
  EXPECT_EQ(search.ProductKey(), "P05");  // a blank value keeps the key
  EXPECT_EQ(search.GetProduct("prod_desc", "' OR ''='"), "");
  EXPECT_EQ(search.ProductKey(), "");
  search.AditionalWhereClause = "prod_desc LIKE 'D%'";
  search.Complement = "prod_type";
  EXPECT_EQ(search.GetProduct("prod_bar__code", "C500"), "C500");
  EXPECT_EQ(search.GetProduct("prod_bar__code", "A100"), "");
}

class LotReservationTest : public ProductSearchStoreTest {
 protected:
  void SetUp() override {
    ProductSearchStoreTest::SetUp();
    conn().execute(
        "INSERT INTO Lote (lote_prod_fkey, lote_numero) VALUES ('P01', 'L1'), ('P01', 'L2');"
        "INSERT INTO Lote_Almoxarifado VALUES ('W1', 'P01', 'L1', 5), ('W1', 'P01', 'L2', 0)");
  }
};

TEST_F(LotReservationTest, OfWorkstationsReservingAtOnceExactlyOneWins) {
  constexpr int kStations = 3;
  const std::string users[kStations] = {"U1", "U2", "U3"};
  ps::Reservation results[kStations];
  voq::test::run_on_workstations(params(), kStations, [&](int i, db::Connection& c) {
    results[i] = ps::reserve_lot(c, "P01", "L1", users[i]);
  });
  int winner = -1;
  for (int i = 0; i < kStations; ++i) {
    if (results[i].outcome == ps::ReserveOutcome::Reserved) {
      EXPECT_EQ(winner, -1) << "two workstations won the lot";
      winner = i;
    }
  }
  ASSERT_NE(winner, -1);
  const char* logins[kStations] = {"ana", "beto", "caio"};
  for (int i = 0; i < kStations; ++i) {
    if (i == winner) continue;
    EXPECT_EQ(results[i].outcome, ps::ReserveOutcome::AlreadyReserved);
    EXPECT_EQ(results[i].holder, logins[winner]);
  }
  db::Recordset rs = conn().open(
      "SELECT lote_reserva_cuse_fkey, lote_reserva_data_limite > GETDATE() + interval '23 hours'"
      " FROM Lote WHERE lote_numero = 'L1'");
  EXPECT_EQ(rs.Fields(0).Value().text_or_empty(), users[winner]);
  EXPECT_TRUE(rs.Fields(1).Value().as_bool());
}

TEST_F(LotReservationTest, HeldLotsAreRefusedWhateverTheirLimit) {
  conn().execute(
      "UPDATE Lote SET lote_reserva_cuse_fkey = 'U2', lote_reserva_data_limite = '2020-01-01'"
      " WHERE lote_numero = 'L1';"
      "UPDATE Lote SET lote_reserva_cuse_fkey = 'GONE' WHERE lote_numero = 'L2'");
  const ps::Reservation expired = ps::reserve_lot(conn(), "P01", "L1", "U1");
  EXPECT_EQ(expired.outcome, ps::ReserveOutcome::AlreadyReserved);
  EXPECT_EQ(expired.holder, "beto");
  // A holder that names no user leaves the lot free.
  EXPECT_EQ(ps::reserve_lot(conn(), "P01", "L2", "U1").outcome, ps::ReserveOutcome::Reserved);
  EXPECT_EQ(ps::reserve_lot(conn(), "P01", "L9", "U1").outcome, ps::ReserveOutcome::NoSuchLot);
}

TEST_F(LotReservationTest, TheLimitIsADayLaterAndWeekendsMoveItToMonday) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2026-12-16 09:30:00", "2026-12-17 09:30:00"},  // Wednesday
      {"2026-12-17 09:30:00", "2026-12-18 09:30:00"},  // Thursday
      {"2026-12-18 09:30:00", "2026-12-21 09:30:00"},  // Friday
      {"2026-12-19 23:59:00", "2026-12-21 23:59:00"},  // Saturday
      {"2026-12-20 00:01:00", "2026-12-21 00:01:00"},  // Sunday
  };
  for (const auto& [made, limit] : cases) {
    db::Recordset rs = conn().open(
        "SELECT to_char(voq_lot_reservation_limit($1::timestamp), 'YYYY-MM-DD HH24:MI:SS')",
        {db::Value(made)});
    EXPECT_EQ(rs.Fields(0).Value().text_or_empty(), limit) << made;
  }
}

}  // namespace
