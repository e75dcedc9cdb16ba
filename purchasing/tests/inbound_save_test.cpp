// Saving an inbound document through the save layer and loading it back, on the real database:
// keys from the core's numbering, the one transaction, re-saves that update in place, the
// receipt into stock, the purchase-order receipts, the payables and the cost update.
#include "purchasing/inbound/save/inbound_save.h"

#include <gtest/gtest.h>

#include <string>

#include "purchasing/inbound/store/inbound_store.h"
#include "purchasing/tests/inbound_save_fixture.h"

namespace purchasing::test {
namespace {

using inbound::InboundDocument;
using inbound::save::SaveOptions;
using inbound::save::SaveStatus;
using inbound::save::VoqSave;
namespace store = inbound::store;

class InboundSaveLayerTest : public InboundSaveTest {
 protected:
  long count(const std::string& sql) { return std::stol(scalar(sql)); }
};

TEST_F(InboundSaveLayerTest, FirstSaveNumbersTheKeysAndTheLoadGivesTheDocumentBack) {
  InboundDocument doc = document();
  doc.values.items[0].xml = inbound::Cls_Fiin_Fiit_XML{};
  doc.values.items[0].xml->XML_nItem = 1;
  doc.values.items[0].xml->XML_cProd = "SUP-10";
  doc.values.items[0].xml->XML_vBCSTRet = 7.25;
  doc.values.items[0].numero_fci = "{ABC-123}";
  doc.values.items[1].atualiza_custo = false;
  doc.memo = " recebido na portaria ";
  const auto r = VoqSave(doc);
  ASSERT_EQ(r.status, SaveStatus::Saved) << r.message;

  EXPECT_EQ(doc.key, "##" + std::string(19, '0') + "1");
  EXPECT_EQ(doc.values.items[0].item_key, "##" + std::string(35, '0') + "1");
  EXPECT_EQ(doc.values.items[1].item_key, "##" + std::string(35, '0') + "2");
  EXPECT_EQ(scalar("SELECT concat_ws('|', fiin_code, fiin_dist_fkey, fiin_dist_code,"
                   " COALESCE(fiin_cust_fkey, 'NULL'), fiin_moty_fkey, fiin_clas_fkey, fiin_ente,"
                   " fiin_creation_cuse_fkey) FROM Fiscal_Document_In"),
            "0000000123|01000001|000001|NULL|COMPRA|1.102|01|" + Session().UserKey);

  const std::optional<InboundDocument> loaded = store::load(conn(), doc.key);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->numero, "0000000123");
  EXPECT_EQ(loaded->serie, "1");
  EXPECT_EQ(loaded->values.emitente_codigo, "000001");
  EXPECT_TRUE(loaded->values.emitente_fornecedor);
  EXPECT_EQ(loaded->memo, "recebido na portaria");
  EXPECT_EQ(loaded->values.total_documento, money("145"));
  EXPECT_EQ(loaded->almoxarifado, "W1");
  ASSERT_EQ(loaded->values.items.size(), 2u);
  const auto& first = loaded->values.items[0];
  EXPECT_EQ(first.item_key, doc.values.items[0].item_key);
  EXPECT_EQ(first.codigo, "7890001");  // the product's bar code, copied on the first save
  EXPECT_EQ(first.descricao, "PARAFUSO SEXTAVADO 10MM");
  EXPECT_DOUBLE_EQ(first.qtde, 10);
  EXPECT_DOUBLE_EQ(first.recebido, 10);  // received into stock by the save
  EXPECT_EQ(first.total, money("125"));
  EXPECT_EQ(first.numero_fci, "ABC-123");
  EXPECT_EQ(first.custo_atual, money("2"));
  EXPECT_EQ(first.ncm, "7318.15.00");
  ASSERT_TRUE(first.xml);
  EXPECT_EQ(first.xml->XML_cProd, "SUP-10");
  EXPECT_DOUBLE_EQ(first.xml->XML_vBCSTRet, 7.25);
  // Every item of a first save gets its source row; one without XML values gives zeros.
  ASSERT_TRUE(loaded->values.items[1].xml);
  EXPECT_EQ(loaded->values.items[1].xml->XML_cProd, "");
  EXPECT_TRUE(first.atualiza_custo);
  EXPECT_FALSE(loaded->values.items[1].atualiza_custo);
}

TEST_F(InboundSaveLayerTest, AnUnknownKeyLoadsNothing) {
  EXPECT_FALSE(store::load(conn(), "##00000000000000000099"));
}

TEST_F(InboundSaveLayerTest, SavingAgainUpdatesTheSavedItemsInPlaceAndInsertsOnlyNewRows) {
  InboundDocument doc = document();
  SaveOptions no_receipt;
  no_receipt.receive = false;  // the user declined the receipt: the document stays on the form
  ASSERT_EQ(VoqSave(doc, no_receipt).status, SaveStatus::Saved);
  const std::string first_key = doc.values.items[0].item_key;

  doc.values.items[0].qtde = 12;
  doc.values.items[0].ncm = "7318.19.00";
  doc.values.items.push_back(item("P2", 1, 5));
  const auto again = VoqSave(doc, no_receipt);
  ASSERT_EQ(again.status, SaveStatus::Saved) << again.message;

  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In_Item"), 3);
  EXPECT_EQ(doc.values.items[0].item_key, first_key);
  EXPECT_EQ(scalar("SELECT fiit_qty::float8 || '/' || fiit_qtde_pend::float8 FROM"
                   " Fiscal_Document_In_Item WHERE fiit_pkey = $1",
                   {first_key}),
            "12/10");  // the pending quantity was set by the first save and stays
  // Source rows come with the first save only.
  EXPECT_EQ(count("SELECT count(*) FROM Fiscal_Document_In_Item_Source"), 2);
  EXPECT_EQ(scalar("SELECT prod_fisc_clas FROM Product WHERE prod_pkey = 'P1'"), "7318.19.00");
}

TEST_F(InboundSaveLayerTest, AFailingStepUndoesTheWholeSaveAndLeavesTheDocumentAsTyped) {
  struct Case {
    const char* name;
    void (*spoil)(InboundDocument&);
  };
  const Case cases[] = {
      {"title refused: unknown financial code",
       [](InboundDocument& d) {
         d.duplicatas = {{"1", vb::DateTime::from_parts(2024, 4, 14), money("145"), ""}};
         d.pagamento.cod_fin = "999999";
       }},
      {"receipt refused: a movement type that is neither entry nor exit",
       [](InboundDocument& d) { d.values.items[1].moviment_type = "NADA"; }},
  };
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto)"
      " VALUES ('NADA', 'Sem tipo', 'X', 1)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InboundDocument doc = document();
    c.spoil(doc);
    const auto r = VoqSave(doc);
    EXPECT_EQ(r.status, SaveStatus::Failed);
    EXPECT_FALSE(r.message.empty());
    EXPECT_TRUE(doc.key.empty());
    EXPECT_TRUE(doc.values.items[0].item_key.empty());
    EXPECT_EQ(count("SELECT (SELECT count(*) FROM Fiscal_Document_In) +"
                    " (SELECT count(*) FROM Fiscal_Document_In_Item) +"
                    " (SELECT count(*) FROM Kardex) + (SELECT count(*) FROM Account_ToPay)"),
              0);
  }
}

TEST_F(InboundSaveLayerTest, ACustomerIssuerIsStoredUnderTheCompanySupplier) {
  InboundDocument doc = document();
  doc.values.emitente_fornecedor = false;
  doc.values.emitente_codigo = "42";
  doc.duplicatas = {{"1", vb::DateTime::from_parts(2024, 4, 14), money("145"), ""}};
  const auto r = VoqSave(doc);
  ASSERT_EQ(r.status, SaveStatus::Saved) << r.message;
  EXPECT_EQ(scalar("SELECT fiin_dist_fkey || '|' || fiin_cust_fkey FROM Fiscal_Document_In"),
            "01000000|01000042");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay"), 0);  // a return has no installments
  const auto loaded = store::load(conn(), doc.key);
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->values.emitente_fornecedor);
  EXPECT_EQ(loaded->values.emitente_codigo, "000042");
}

}  // namespace
}  // namespace purchasing::test
