// The inbound document's calculations on the real database: the spreading of the header
// charges, each item's entry cost under the movement type's rule, the item taxes and the
// document totals.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "platform/vb/regional.h"
#include "purchasing/inbound/inbound_apportionment.h"
#include "purchasing/inbound/inbound_totals.h"

namespace vb {
// Amounts show as their decimal text in failures.
void PrintTo(const Currency& c, std::ostream* os) { *os << c.to_string(); }
}  // namespace vb

namespace purchasing::inbound {
namespace {

using vb::Currency;

Currency cur(const char* text) { return *Currency::parse(text); }

class InboundCalculationTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    conn().execute_script(R"(
INSERT INTO Moviment_Type (moty_pkey, moty_calc_pis, moty_calc_cofins, moty_mov_custo_formula)
VALUES ('NORMAL', 1, 1, ''), ('SEMPIS', 0, NULL, NULL), ('UNIT', 1, 1, ' @unitario_nota '),
  ('FORMST', 1, 1, '@TOTAL_PRODUTO - @ICMS_ST'),
  ('FORMICMS', 1, 1, '@total_produto + @IPI + @FRETE - @ICMS'),
  ('BAD', 1, 1, '@TOTAL_PRODUTO / 0');
INSERT INTO Site (site_pkey, site_code, site_aproveita_cred_pis, site_aproveita_cred_cofins,
  site_aliquota_pis, site_aliquota_cofins) VALUES ('01009', '009', 1, 1, 1.65, 7.6);
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_stat) VALUES
  ('01000777', '000777', 'IMPORT CO', 'ex'), ('01000778', '000778', 'ACOS SP', 'SP');
)");
  }

  static InboundItemValues item(const char* total, const char* type = "NORMAL",
                                const char* cst = "00", double qtde = 1) {
    InboundItemValues it;
    it.descricao = std::string("ITEM ") + total;
    it.total = cur(total);
    it.moviment_type = type;
    it.cst_b = cst;
    it.qtde = qtde;
    return it;
  }
  static std::vector<Currency> shares(const InboundDocumentValues& doc,
                                      Currency InboundItemValues::*col) {
    std::vector<Currency> out;
    for (const InboundItemValues& it : doc.items) out.push_back(it.*col);
    return out;
  }
};

TEST_F(InboundCalculationTest, ChargesAreSpreadByTotalEachShareRoundedOnItsOwn) {
  struct Case {
    const char* name;
    const char* amount;
    std::vector<const char*> totals;
    std::vector<const char*> expected;
  } cases[] = {
      {"thirds", "100", {"50", "50", "50"}, {"33.3333", "33.3333", "33.3333"}},
      {"uneven", "1", {"1", "2"}, {"0.3333", "0.6667"}},
      {"exact product",
       "0.01",
       {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
        "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1",
        "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
       std::vector<const char*>(50, "0.0002")},
      {"half to even", "0.0001", {"1", "1"}, {"0", "0"}},
      {"zero totals", "10", {"0", "0"}, {"0", "0"}},
      {"opposite signs", "-5", {"10", "10"}, {"0", "0"}},
      {"no items", "10", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InboundDocumentValues doc;
    for (const char* t : c.totals) doc.items.push_back(item(t));
    Ratear_Custo(doc, static_cast<int>(ChargeKind::Frete), cur(c.amount));
    std::vector<Currency> expected;
    for (const char* e : c.expected) expected.push_back(cur(e));
    EXPECT_EQ(shares(doc, &InboundItemValues::frete_rat), expected);
  }
}

TEST_F(InboundCalculationTest, IcmsStGoesOnlyToItemsUnderSubstitution) {
  InboundDocumentValues doc;
  doc.items = {item("300", "NORMAL", "10"), item("500", "NORMAL", "00"),
               item("100", "NORMAL", "70")};
  doc.items[1].icms_st = cur("9");  // a stale value is cleared
  Ratear_Custo(doc, static_cast<int>(ChargeKind::IcmsSt), cur("100"));
  EXPECT_EQ(shares(doc, &InboundItemValues::icms_st),
            (std::vector<Currency>{cur("75"), Currency(), cur("25")}));
  EXPECT_EQ(doc.items[0].custo_total, cur("375"));

  // No item under substitution: nothing at all changes, not even the costs.
  InboundDocumentValues none;
  none.items = {item("300", "NORMAL", "00")};
  none.items[0].custo_total = cur("1.23");
  Ratear_Custo(none, static_cast<int>(ChargeKind::IcmsSt), cur("50"));
  EXPECT_EQ(none.items[0].icms_st, Currency());
  EXPECT_EQ(none.items[0].custo_total, cur("1.23"));
}

TEST_F(InboundCalculationTest, TypedSharesRuleWhileApportionmentIsOff) {
  InboundDocumentValues doc;
  doc.items = {item("100"), item("300")};
  doc.frete = cur("40");
  doc.desconto = cur("8");
  Atualiza_Rateio(doc);
  EXPECT_EQ(shares(doc, &InboundItemValues::frete_rat),
            (std::vector<Currency>{cur("10"), cur("30")}));
  EXPECT_EQ(shares(doc, &InboundItemValues::desconto_rat),
            (std::vector<Currency>{cur("2"), cur("6")}));

  doc.rateio_desabilitado = true;
  doc.items[0].frete_rat = cur("25");
  doc.items[1].seguro_rat = cur("3.5");
  Atualiza_Rateio(doc);
  EXPECT_EQ(doc.items[0].frete_rat, cur("25"));
  EXPECT_EQ(doc.frete, cur("55"));
  EXPECT_EQ(doc.desconto, cur("8"));
  EXPECT_EQ(doc.seguro, cur("3.5"));
  EXPECT_EQ(doc.items[0].custo_total, cur("123"));  // 100 + 25 freight - 2 discount

  // Switched on again, the header amounts are spread anew over the typed shares.
  doc.rateio_desabilitado = false;
  Atualiza_Rateio(doc);
  EXPECT_EQ(shares(doc, &InboundItemValues::frete_rat),
            (std::vector<Currency>{cur("13.75"), cur("41.25")}));
}

TEST_F(InboundCalculationTest, EntryCostFollowsTheRuleOfTheItem) {
  struct Case {
    const char* name;
    const char* database;
    const char* net;
    bool branch_pis;
    const char* type;
    const char* cfop;
    double qtde;
    bool extras;  // IPI 30, expenses 10, insurance 5, discount 20, ICMS-ST 7, increase 5 %
    const char* cost;
    double unit;
  } cases[] = {
      {"net", "VOQ", "1", false, "NORMAL", "1102", 4, false, "902", 225.5},
      {"net less PIS/COFINS credit", "VOQ", "1", true, "NORMAL", "1102", 4, false, "826.15",
       206.5375},
      {"gross", "VOQ", "0", false, "NORMAL", "1102", 4, true, "1182", 295.5},
      {"net with charges", "VOQ", "1", false, "NORMAL", "1102", 4, true, "904", 226},
      {"unit price rule", "VOQ", "1", true, "UNIT", "1102", 4, true, "1000", 250},
      {"formula with ICMS-ST", "VOQ", "0", false, "FORMST", "1102", 4, true, "993", 248.25},
      {"formula with ICMS and its parts", "VOQ", "0", false, "FORMICMS", "1102", 4, false, "902",
       225.5},
      {"broken formula", "VOQ", "1", false, "BAD", "1102", 4, false, "1000", 250},
      {"import", "RUVO", "1", false, "NORMAL", "3102", 4, true, "1010", 252.5},
      {"other CFOP", "RUVO", "1", false, "NORMAL", "1102", 4, true, "830", 207.5},
      {"value less ICMS", "MIRABEND", "0", false, "NORMAL", "1102", 4, true, "820", 205},
      {"no quantity", "VOQ", "1", false, "NORMAL", "1102", 0, false, "902", 0},
      {"negative quantity", "VOQ", "1", false, "NORMAL", "1102", -1, false, "902", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session().Database = c.database;
    Marn_Generic::SaveSetting("CUSTO_LIQUIDO_ENTRADA", "S", c.net, "custo líquido", "ENTRADA");
    InboundDocumentValues doc;
    doc.filial = c.branch_pis ? "009" : "NAO_HA";
    doc.bases.icms_frete = true;
    InboundItemValues it = item("1000", c.type, "00", c.qtde);
    it.cfop = c.cfop;
    it.icms_rate = 18;
    if (c.extras) {
      it.valor_ipi = cur("30");
      it.desp_acess_rat = cur("10");
      it.seguro_rat = cur("5");
      it.desconto_rat = cur("20");
      it.icms_st = cur("7");
      it.acrescimo = 5;
    }
    doc.items = {it};
    Ratear_Custo(doc, static_cast<int>(ChargeKind::Frete), cur("100"));
    EXPECT_EQ(doc.items[0].frete_rat, cur("100"));
    EXPECT_EQ(doc.items[0].custo_total, cur(c.cost));
    EXPECT_DOUBLE_EQ(doc.items[0].custo_unit, c.unit);
  }
}

TEST_F(InboundCalculationTest, TheCostReadsSharesWithTwoDecimalsOnlyUnderADecimalPoint) {
  struct Case {
    char decimal_mark;
    const char* cost;
  } cases[] = {{',', "1033.3333"}, {'.', "1033.33"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decimal_mark);
    vb::Regional r;
    r.decimal_separator = c.decimal_mark;
    r.thousands_separator = c.decimal_mark == ',' ? '.' : ',';
    vb::RegionalScope scope(r);
    InboundDocumentValues doc;
    doc.items = {item("1000"), item("1000"), item("1000")};
    Ratear_Custo(doc, static_cast<int>(ChargeKind::Frete), cur("100"));
    EXPECT_EQ(doc.items[0].frete_rat, cur("33.3333"));
    EXPECT_EQ(doc.items[0].custo_total, cur(c.cost));
  }
}

// One taxed item with every charge in its bases, and one item of a type without credits.
InboundDocumentValues taxed_document() {
  InboundDocumentValues doc;
  doc.filial = "009";
  doc.bases = {true, true, true, true, true};
  InboundItemValues a;
  a.descricao = "CHAPA";
  a.moviment_type = "NORMAL";
  a.total = cur("1000");
  a.icms_rate = 18;
  a.icms_reduction = 10;
  a.ipi_rate = 10;
  a.frete_rat = cur("50");
  a.desp_acess_rat = cur("20");
  a.seguro_rat = cur("10");
  a.desconto_rat = cur("30");
  a.icms_st = cur("5");
  a.base_icms_st = cur("40");
  InboundItemValues b;
  b.descricao = "PARAFUSO";
  b.moviment_type = "SEMPIS";
  b.total = cur("200");
  doc.items = {a, b};
  doc.frete = cur("50");
  doc.despesas = cur("20");
  doc.seguro = cur("10");
  doc.desconto = cur("30");
  doc.total_retido = cur("15");
  return doc;
}

TEST_F(InboundCalculationTest, ItemTaxesAndDocumentTotals) {
  InboundDocumentValues doc = taxed_document();
  EXPECT_TRUE(Calcula_Total(doc).empty());
  const InboundItemValues& a = doc.items[0];
  EXPECT_EQ(a.base_ipi, cur("1050"));  // freight into the IPI base
  EXPECT_EQ(a.valor_ipi, cur("105"));
  EXPECT_EQ(a.valor_cred_ipi, cur("105"));
  // 900 reduced value + 20 expenses + 50 freight + 10 insurance + 94.50 reduced IPI
  EXPECT_EQ(a.base_icms, cur("1074.5"));
  EXPECT_EQ(a.valor_icms, cur("193.41"));
  EXPECT_EQ(a.valor_cred_icms, cur("193.41"));
  // Credits over value, charges, IPI and ICMS-ST, never the discount.
  EXPECT_EQ(a.base_cred_pis, cur("1190"));
  EXPECT_EQ(a.valor_cred_pis, cur("19.64"));
  EXPECT_EQ(a.valor_cred_cofins, cur("90.44"));
  EXPECT_DOUBLE_EQ(a.cofins_rate, 7.6);
  const InboundItemValues& b = doc.items[1];
  EXPECT_EQ(b.base_cred_pis, Currency());
  EXPECT_EQ(b.valor_cred_cofins, Currency());
  EXPECT_EQ(b.base_icms, Currency());

  EXPECT_EQ(doc.total_produtos, cur("1200"));
  EXPECT_EQ(doc.icms_base, cur("1074.5"));
  EXPECT_EQ(doc.ipi_valor, cur("105"));
  EXPECT_EQ(doc.icms_st_base, cur("40"));
  EXPECT_EQ(doc.icms_st_valor, cur("5"));
  // 1200 + 105 IPI + 50 + 20 + 10 - 30 + 5 ICMS-ST - 15 withheld
  EXPECT_EQ(doc.total_documento, cur("1345"));

  doc.frete_conhecimento = true;
  Calcula_Total(doc);
  EXPECT_EQ(doc.total_documento, cur("1295"));
  Calcula_Total(doc);  // again: the withheld total is taken once
  EXPECT_EQ(doc.total_documento, cur("1295"));
}

TEST_F(InboundCalculationTest, BasesOfUntaxedOrFullyReducedItems) {
  struct Case {
    const char* name;
    double icms_rate, reduction, ipi_rate;
    const char* base_icms;
    const char* valor_icms;
    const char* base_ipi;
  } cases[] = {
      {"no ICMS, charges and IPI still in the base", 0, 0, 10, "79", "0", "150"},
      {"no IPI, freight still in the base", 18, 0, 0, "164", "29.52", "50"},
      {"reduced to nothing, charges stay", 18, 100, 10, "64", "11.52", "150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InboundDocumentValues doc;
    doc.bases = {true, true, true, true, true};
    InboundItemValues it = item("100");
    it.icms_rate = c.icms_rate;
    it.icms_reduction = c.reduction;
    it.ipi_rate = c.ipi_rate;
    it.frete_rat = cur("50");
    it.seguro_rat = cur("4");
    it.desp_acess_rat = cur("10");
    doc.items = {it};
    Calcula_Total(doc);
    EXPECT_EQ(doc.items[0].base_icms, cur(c.base_icms));
    EXPECT_EQ(doc.items[0].valor_icms, cur(c.valor_icms));
    EXPECT_EQ(doc.items[0].base_ipi, cur(c.base_ipi));
  }
}

TEST_F(InboundCalculationTest, TypedTaxesStandWithoutRecalculation) {
  InboundDocumentValues doc = taxed_document();
  doc.recalcular_itens = false;
  doc.items[0].base_icms = cur("500");
  doc.items[0].valor_icms = cur("77");
  doc.items[0].valor_ipi = cur("12.5");
  doc.total_documento = cur("999");
  Calcula_Total(doc);
  EXPECT_EQ(doc.items[0].valor_icms, cur("77"));
  EXPECT_EQ(doc.items[0].base_cred_pis, Currency());
  EXPECT_EQ(doc.icms_base, cur("500"));
  EXPECT_EQ(doc.icms_valor, cur("77"));
  EXPECT_EQ(doc.ipi_valor, cur("12.5"));
  EXPECT_EQ(doc.total_produtos, cur("1200"));
  EXPECT_EQ(doc.total_documento, cur("999"));
}

TEST_F(InboundCalculationTest, AnItemWithoutMovementTypeIsWarnedAndLeftOut) {
  InboundDocumentValues doc;
  doc.items = {item("100"), item("40", "NAO_EXISTE")};
  doc.items[1].icms_rate = 18;
  doc.items[1].valor_icms = cur("3");
  const std::vector<std::string> warnings = Calcula_Total(doc);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], std::string(kMissingMovementType) + "\n\nITEM 40");
  EXPECT_EQ(doc.items[1].valor_icms, cur("3"));
  EXPECT_EQ(doc.total_produtos, cur("100"));
  EXPECT_EQ(doc.icms_valor, Currency());
  EXPECT_EQ(doc.total_documento, cur("100"));

  InboundDocumentValues empty;
  empty.frete = cur("10");
  empty.despesas = cur("2");
  empty.desconto = cur("1");
  empty.total_retido = cur("0.5");
  Calcula_Total(empty);
  EXPECT_EQ(empty.total_produtos, Currency());
  EXPECT_EQ(empty.total_documento, cur("10.5"));
}

TEST_F(InboundCalculationTest, OneCompanyAddsTheIcmsOfAnIssuerAbroad) {
  struct Case {
    const char* database;
    const char* issuer;
    const char* total;
  } cases[] = {
      {"palundorex", "000777", "1018"},
      {"PALUNDOREX", "000778", "1000"},
      {"VOQ", "000777", "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.database) + " " + c.issuer);
    Session().Database = c.database;
    InboundDocumentValues doc;
    doc.emitente_codigo = c.issuer;
    InboundItemValues it = item("1000");
    it.icms_rate = 18;
    it.icms_reduction = 90;
    doc.items = {it};
    Calcula_Total(doc);
    EXPECT_EQ(doc.icms_valor, cur("18"));
    EXPECT_EQ(doc.total_documento, cur(c.total));
  }
}

}  // namespace
}  // namespace purchasing::inbound
