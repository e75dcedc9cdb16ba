// Filling an inbound document from a staged supplier NF-e, on the real database: the header and
// the rows with the issuer's taxes, the billed instalments, the Simples Nacional mapping and the
// purchase-order link; an item without a product is listed, not dropped; an NF-e already entered is
// refused.
#include <gtest/gtest.h>

#include <string>

#include "purchasing/screens/inbound/commands/inbound_nfe_fill.h"
#include "purchasing/screens/inbound/save/inbound_save.h"
#include "purchasing/tests/inbound_save_fixture.h"

namespace purchasing::test {
namespace {

using inbound::InboundDocument;

class InboundNfeFillTest : public InboundSaveTest {
 protected:
  void SetUp() override {
    InboundSaveTest::SetUp();
    conn().execute_script(R"(
INSERT INTO Site (site_pkey, site_stat) VALUES ('01001', 'SP')
  ON CONFLICT (site_pkey) DO UPDATE SET site_stat = 'SP';
UPDATE Distributor SET dist_stat = 'sp' WHERE dist_pkey = '01000001';
UPDATE Moviment_Type SET moty_cfop_code = '1.102', moty_cfop_oust = '2.102',
  moty_cfop_ouco = '3.102' WHERE moty_pkey = 'COMPRA';
UPDATE Simples_Nacional_CSON SET cson_cst_correspondente = '00' WHERE cson_pkey = '101';
INSERT INTO Simples_Nacional_CSON (cson_pkey, cson_cst_correspondente) VALUES ('101', '00')
  ON CONFLICT (cson_pkey) DO NOTHING;
INSERT INTO NFE_IDE (ide_id, ide_serie, ide_nNf, ide_dEmi, ide_chave_acesso)
  VALUES (7, '1', '123', '2024-03-14 16:20', '35240300000000000100550010000001231000000017');
INSERT INTO NFE_Prod (prod_id, prod_ide_id, prod_nItem, prod_cProd, prod_xProd, prod_qCom,
  prod_vUnCom, prod_vFrete, prod_pkey, Moty_Pkey, prod_buoi_pkey, prod_buyo_pkey) VALUES
  (71, 7, 1, 'A-10', 'PARAF 10', 1.2345, 10.0199, 3, 'P1', 'COMPRA', 'OI1', 'PO1'),
  (72, 7, 2, 'B-20', 'PORCA', 20, 10, 0, 'P2', 'COMPRA', NULL, NULL),
  (73, 7, 3, 'X-99', 'BRINDE SEM CADASTRO', 1, 5, 0, NULL, 'COMPRA', NULL, NULL);
INSERT INTO NFE_ICMS (icms_prod_id, icms_cst, icms_orig, icms_vBc, icms_pIcms, icms_vIcms)
  VALUES (71, '00', '0', 12.37, 18, 2.23);
INSERT INTO NFE_ICMS (icms_prod_id, ICMS_CSOSN, icms_pCredSN, icms_vCredIcmsSN, icms_orig)
  VALUES (72, '101', 2.5, 0, '0');
INSERT INTO NFE_IPI (ipi_prod_id, IPI_CST) VALUES (71, '50');
INSERT INTO NFE_Total (total_ide_id, total_vFrete, total_vNF) VALUES (7, 3, 220.37);
INSERT INTO NFE_Dup (dup_ide_id, dup_sequ, dup_nDup, dup_dVenc, dup_vDup) VALUES
  (7, 2, '002', '2024-05-13', 110.18), (7, 1, '001', '2024-04-13', 110.19);
)");
  }
};

TEST_F(InboundNfeFillTest, TheStagedNfeFillsTheDocumentAndItsItemWithoutProductIsListed) {
  InboundDocument doc = document();
  doc.values.items.clear();
  const auto r =
      inbound::Preenche_Nota_XML(conn(), doc, 7, "01000001", "", "nfe123.xml", "/tmp/nfe123.xml");
  ASSERT_TRUE(r.filled);
  EXPECT_EQ(r.unlinked, (std::vector<std::string>{"3 - X-99 - BRINDE SEM CADASTRO"}));
  EXPECT_EQ(doc.numero, "0000000123");
  EXPECT_EQ(doc.modelo, "55");
  EXPECT_EQ(doc.data_emissao, vb::DateTime::from_parts(2024, 3, 14));
  EXPECT_TRUE(doc.values.rateio_desabilitado);
  EXPECT_FALSE(doc.values.recalcular_itens);
  EXPECT_EQ(doc.values.total_documento, money("220.37"));
  EXPECT_EQ(doc.values.frete, money("3"));
  // The billed instalments, in their order, are the document's payables.
  ASSERT_EQ(doc.duplicatas.size(), 2u);
  EXPECT_EQ(doc.duplicatas[0].vencimento, vb::DateTime::from_parts(2024, 4, 13));
  EXPECT_EQ(doc.duplicatas[0].valor, money("110.19"));
  EXPECT_EQ(doc.duplicatas[1].numero, "2");
  EXPECT_EQ(doc.duplicatas[1].valor, money("110.18"));
  ASSERT_EQ(doc.values.items.size(), 2u);

  const auto& a = doc.values.items[0];
  EXPECT_EQ(a.codigo, "7890001");  // the register's product, not the supplier's code
  EXPECT_EQ(a.cfop, "1.102");      // issuer in the company's state
  EXPECT_EQ(a.cst_b, "00");
  EXPECT_EQ(a.cst_ipi, "50");
  EXPECT_EQ(a.cst_pis, "01");
  EXPECT_EQ(a.total, money("12.37"));  // 1.2345 × 10.0199 from the staged values
  EXPECT_EQ(a.valor_icms, money("2.23"));
  EXPECT_EQ(a.frete_rat, money("3"));
  ASSERT_EQ(a.pedidos.size(), 1u);
  EXPECT_EQ(a.pedidos[0].Buoi_Pkey, "OI1");
  ASSERT_TRUE(a.xml);
  EXPECT_EQ(a.xml->XML_cProd, "A-10");

  const auto& b = doc.values.items[1];  // Simples Nacional: CSOSN 101 stands for 00
  EXPECT_EQ(b.cst_b, "00");
  EXPECT_DOUBLE_EQ(b.icms_rate, 2.5);
  EXPECT_EQ(b.valor_icms, money("5"));
  EXPECT_EQ(b.base_icms, money("200"));
  EXPECT_EQ(b.cst_ipi, "49");
  EXPECT_TRUE(b.pedidos.empty());
}

TEST_F(InboundNfeFillTest, AnNfeAlreadyEnteredIsRefusedAndTheDocumentStaysAsItWas) {
  InboundDocument saved = document();
  saved.nfe_chave_acesso = "35240300000000000100550010000001231000000017";
  inbound::save::SaveOptions options;
  options.receive = false;
  ASSERT_EQ(inbound::save::VoqSave(saved, options).status, inbound::save::SaveStatus::Saved);

  InboundDocument doc = document();
  const auto r = inbound::Preenche_Nota_XML(conn(), doc, 7, "01000001", "", "", "");
  EXPECT_FALSE(r.filled);
  EXPECT_EQ(r.already_entered_as, "0000000123");
  EXPECT_EQ(doc.values.items.size(), 2u);
  EXPECT_TRUE(doc.nfe_chave_acesso.empty());
}

TEST_F(InboundNfeFillTest, AGradeItemSplitOverItsChildrenSharesItsAmountsByQuantity) {
  conn().execute_script(R"(
UPDATE Product SET prod_progr_id = 1 WHERE prod_pkey = 'P2';
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_grade_pai_prod_fkey,
  prod_buy__pric, prod_fisc_clas)
  VALUES ('P2A', '7890002A', 'PORCA 10MM AZUL', '2', 'P2', 0.9, '7318.16.00'),
         ('P2B', '7890002B', 'PORCA 10MM VERDE', '2', 'P2', 0.8, '7318.16.00');
)");
  InboundDocument doc = document();
  doc.values.items.clear();
  std::string asked;
  const inbound::GradeSplit split = [&](const std::string& parent, double qty) {
    asked = parent + ":" + std::to_string(static_cast<int>(qty));
    return std::optional<std::vector<std::pair<std::string, double>>>{{{"P2A", 7}, {"P2B", 13}}};
  };
  const auto r = inbound::Preenche_Nota_XML(conn(), doc, 7, "01000001", "", "", "", split);
  ASSERT_TRUE(r.filled);
  EXPECT_EQ(asked, "P2:20");
  EXPECT_TRUE(r.not_split.empty());
  ASSERT_EQ(doc.values.items.size(), 3u);
  const auto& blue = doc.values.items[1];
  const auto& green = doc.values.items[2];
  EXPECT_EQ(blue.produto, "P2A");
  EXPECT_EQ(blue.codigo, "7890002A");
  EXPECT_EQ(blue.custo_atual, money("0.9"));
  EXPECT_EQ(blue.qtde, 7);
  EXPECT_EQ(green.qtde, 13);
  // 200,00 of products and 5,00 of ICMS shared 7 to 13; the last child takes the rest.
  EXPECT_EQ(blue.total, money("70"));
  EXPECT_EQ(green.total, money("130"));
  EXPECT_EQ(blue.valor_icms, money("1.75"));
  EXPECT_EQ(green.valor_icms, money("3.25"));

  // Declined: the item comes whole and is listed.
  InboundDocument whole = document();
  whole.values.items.clear();
  const auto declined = inbound::Preenche_Nota_XML(
      conn(), whole, 7, "01000001", "", "", "", [](const std::string&, double) {
        return std::optional<std::vector<std::pair<std::string, double>>>();
      });
  EXPECT_EQ(declined.not_split, (std::vector<std::string>{"7890002 - PORCA 10MM"}));
  EXPECT_EQ(whole.values.items.size(), 2u);
}

}  // namespace
}  // namespace purchasing::test
