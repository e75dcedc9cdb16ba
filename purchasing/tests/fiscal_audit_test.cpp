// The fiscal audit of an inbound document: what the screen loads (header, emitter, models,
// items with their credits, one tax at a time, footer), the typed values it accepts, refuses
// and carries on, and the save: its questions, what it writes in one transaction, the NCM held
// until then, the rights, and two workstations saving the same document.
#include <gtest/gtest.h>

#include <functional>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "forms/screens/search/frmSearch.h"
#include "forms/screens/search/frmSearch_Distributor.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/audit_corrections.h"
#include "purchasing/inbound/audit/audit_references.h"
#include "purchasing/inbound/audit/audit_store.h"
#include "purchasing/inbound/audit/audit_validation.h"
#include "purchasing/screens/inbound/audit/audit_opener.h"
#include "purchasing/screens/inbound/audit/frm_Fiscal_Document_In_SPED.h"
#include "registers/party/party_services_install.h"
#include "registers/screens/supplier/frmDistributor.h"

namespace purchasing::audit {
namespace {

constexpr const char* kConfirm = "Confirma gravação das alterações?";
constexpr const char* kNotValidated =
    "ATENÇÃO! Você NÃO marcou esta nota como VALIDADA. Deseja assim mesmo salvar as alterações?";

class FiscalAuditTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    Session().BranchState = "SP";
    grant_form_rights({"MNU_ESTOQUE_MANUTENCAO_FIIN", kInboundForm});
    grant_form_rights({"MNU_CADASTRO_PRODUTOS", kProductForm});
    conn().execute_script(R"(
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_adrr, dist_numb,
  dist_city, dist_stat, dist_docu_01, dist_is___ente)
  VALUES ('01000001', '000001', ' AÇOS DO PORTO ', 'AÇOS', 'RUA DO CAIS', '12', 'LISBOA', 'ex',
          '', 1);
INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_city, cust_stat)
  VALUES ('01000009', '000009', 'CLIENTE DEVOLUÇÃO', 'CLI', 'SANTOS', NULL);
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fisc_clas)
  VALUES ('P1', '7890001', 'PARAFUSO', 'UN', '7318.15.00'), ('P2', '7890002', 'PORCA', 'UN', '');
INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc) VALUES ('110201', '1102', 'COMPRA');
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_type, fiin_dist_fkey, fiin_fimo_fkey,
  fiin_simples_nacional, fiin_valu, fiin_memo, fiin_nfe_chave_acesso, fiin_nfe_xml_filename,
  fiin_fiscal_validado)
  VALUES ('D1', '000123', '1', '01000001', '1', 1, 1500.129, ' NOTA ', '3524', 'nota.xml', 1);
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_moty_fkey,
  fiit_clas_fkey, fiit_prod_bar__code, fiit_prod_desc, fiit_prod_unit, fiit_qty, fiit_unit_pric,
  fiit_tax1_rate, fiit_prod_trib_situ_a, fiit_prod_trib_situ, fiit_icms_credito_valor_base,
  fiit_icms_credito_aliquota, fiit_icms_credito_valor, fiit_csti_fkey,
  fiit_ipi_credito_valor_base, fiit_ipi_credito_aliquota, fiit_ipi_credito_valor,
  fiit_ipi_valor_base, fiit_tax2_rate, fiit_ipi_valor, fiit_pis_credito_aliquota)
  VALUES ('I1', 'D1', 'P1', '110201', '1.102', ' 7890001 ', 'PARAFUSO', 'UN', 1234.5, 0.1234,
          4, '0', '00', 1000, 12, 120.004, '00', 152.34, 10, 15.23, 152.34, 10, 15.23, 1.65),
         ('I2', 'D1', 'P2', '110201', '1.102', '7890002', 'PORCA', 'UN', 2, 7,
          7, '0', '00', 14, 12, 1.68, '03', 0, 0, 0, 14, 5, 0.7, 0),
         ('I3', 'D1', 'P2', 'GONE', '1.102', '7890002', 'PORCA', 'UN', 1, 1,
          0, '0', '00', 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0);
)");
  }
  void TearDown() override {
    Forms().unload<frm_Fiscal_Document_In_SPED>();
    SessionTest::TearDown();
  }
  frm_Fiscal_Document_In_SPED& open(const std::string& key = "D1") {
    Forms().unload<frm_Fiscal_Document_In_SPED>();
    frm_Fiscal_Document_In_SPED& f = Forms().get<frm_Fiscal_Document_In_SPED>();
    f.Show();
    f.VoqLoad(key);
    return f;
  }
  static ui::ReportRecord& row(frm_Fiscal_Document_In_SPED& f, int r) {
    return f.rptImpostos.Records().Record(r);
  }
  static std::string caption(frm_Fiscal_Document_In_SPED& f, int r, int c) {
    return row(f, r).Item(c).Caption();
  }
  static double value(frm_Fiscal_Document_In_SPED& f, int r, int c) {
    return row(f, r).Item(c).Value().to_double();
  }
  static std::string footer(frm_Fiscal_Document_In_SPED& f, int c) {
    return f.rptImpostos.FooterRecords().Record(0).Item(c).Caption();
  }
  bool edit(frm_Fiscal_Document_In_SPED& f, int r, int c, const char* typed) {
    ui::ReportRow& shown = f.rptImpostos.Rows().Row(r);
    return f.rptImpostos.user_edit(shown, *f.rptImpostos.Columns().Find(c), vb::Variant(typed));
  }
  std::string scalar(const std::string& sql) {
    return conn().open(sql).Fields(0).Value().text_or_empty();
  }

  ui_test::TestHost host;
};

TEST_F(FiscalAuditTest, LoadingShowsTheHeaderTheEmitterAndTheItemsWithTheirCredits) {
  frm_Fiscal_Document_In_SPED& f = open();
  EXPECT_EQ(f.panTipoEmitente.Caption(), "Fornecedor");
  EXPECT_EQ(f.panEmitente.Caption(), "AÇOS DO PORTO");
  EXPECT_EQ(f.panNumero.Caption(), "000123");
  EXPECT_EQ(f.txtSerie.Text(), "1");
  EXPECT_EQ(ui::selected_key(f.cboModelo), "1");
  EXPECT_EQ(f.cboModelo.List(0), "0 - Sem Modelo [-]");  // the no-model entry leads
  EXPECT_DOUBLE_EQ(f.Valor_Nota(), 1500.12);
  EXPECT_EQ(f.cboOptanteSimples.Text(), "SIM");
  EXPECT_EQ(f.txtAliquota_Simples.Text(), "4,00");  // the rate of the first item
  EXPECT_EQ(f.txtMemo.Text(), "NOTA");
  EXPECT_TRUE(f.txtNFE_Chave_Acesso.Locked());  // an attached XML's key is not typed over
  EXPECT_EQ(f.panNFE_XML_File.Caption(), "nota.xml");
  EXPECT_EQ(f.chkValidada.Value(), ui::vbChecked);
  // The emitter tab: an abroad supplier's "ex" state selects "EX - Exterior".
  EXPECT_EQ(f.cboUF.Text(), "EX - Exterior");
  EXPECT_EQ(f.UF_Emitente(), "ex");
  EXPECT_EQ(f.txtCidade.Text(), "LISBOA");
  EXPECT_TRUE(f.optPessoa_Juridica.Value());

  // The item whose movement type is gone is not listed.
  ASSERT_EQ(f.rptImpostos.Records().Count(), 2);
  EXPECT_EQ(caption(f, 0, kMovimento), "1102 - COMPRA");
  EXPECT_EQ(caption(f, 0, kCodigo), "7890001");
  EXPECT_EQ(caption(f, 0, kNcm), "73181500");
  EXPECT_EQ(caption(f, 0, kQtde), "1.234,50");
  EXPECT_EQ(caption(f, 0, kUnitario), "0,1234");
  EXPECT_EQ(caption(f, 1, kUnitario), "7,00");
  EXPECT_EQ(caption(f, 0, kIcmsBase), "R$ 1.000,00");
  EXPECT_EQ(caption(f, 0, kIcmsBase + 1), "12,00");
  EXPECT_DOUBLE_EQ(value(f, 0, kIcmsBase + 2), 120.0);  // rounded to cents
  EXPECT_EQ(footer(f, kIcmsBase), "R$ 1.014,00");
  EXPECT_EQ(footer(f, kIcmsBase + 2), "R$ 121,68");
  EXPECT_FALSE(f.Existe_Item_Marcado());

  // One tax at a time: the PIS tab leaves only the PIS columns of the groups.
  f.tabImpostos.SetTab(2);
  f.Exibe_Colunas_Imposto(2);
  for (int c = kOrig; c < kFiitPkey; ++c)
    EXPECT_EQ(f.rptImpostos.Columns().Find(c)->Visible(), c >= kPisCst && c < kCofinsCst) << c;
  EXPECT_FALSE(f.rptImpostos.Columns().Find(kFiitPkey)->Visible());
}

// The screen's load reads the document in two statements: it must give what the reads of the
// header, the items and the validation facts give apart, and the fingerprint the save reads.
TEST_F(FiscalAuditTest, TheLoadGivesWhatTheSeparateReadsGive) {
  conn().execute_script(R"(
INSERT INTO Product (prod_pkey, prod_desc, prod_service, prod_spti_fkey, prod_cc_bloco_h,
  prod_trib_situ_a) VALUES ('S1', 'SERVIÇO', 1, ' 09 ', 'CC1', ' 1');
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_moty_fkey,
  fiit_clas_fkey) VALUES ('I4', 'D1', 'NOPE', '110201', '9.999'), ('I5', 'D1', 'S1', '110201', NULL),
  ('I6', 'D1', 'S1', '110201', '1.102 '), ('I7', 'D1', 'P1', '110201', '5.102'),
  ('I8', 'D1', 'P1', '110201', '');
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey) VALUES ('D0', '1', '01000001');
UPDATE Fiscal_Document_In_Item SET fiit_qty = 3 WHERE fiit_pkey = 'I2';
UPDATE Moviment_Type SET moty_cfop_code = '2.102', moty_cfop_oust = '7.777', moty_cfop_ouco = NULL;
INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_cfop_code, moty_cfop_oust,
  moty_cfop_ouco) VALUES ('110202', '1103', 'OUTRA', '', '1.102', '2.102');
INSERT INTO Informacao_Complementar_Documento_Fiscal (infdf_id, infdf_codigo, infdf_descricao)
  VALUES (1, 'A1', 'DIFAL RECOLHIDO');
INSERT INTO Fiscal_Document_In_Info_Complementar (fincp_fiin_fkey, fincp_infdf_id,
  fincp_descricao_complementar) VALUES ('D1', 1, 'GUIA 123'), ('D1', 1, 'GUIA 456');
)");
  // The registered CFOPs among the items' and the movement types', joined in one.
  const auto registered = [](const ValidationFacts& f) {
    std::string out;
    for (const std::string& c : f.cfops) out += c + " ";
    return out;
  };
  const auto product_text = [](const ItemProduct& p) {
    return std::to_string(p.service) + "|" + p.sped_type + "|" + p.account + "|" + p.origin;
  };
  for (const char* key : {"D1", "D0"}) {
    SCOPED_TRACE(key);
    const std::optional<AuditDocument> doc = read_document(key);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->header.fingerprint, read_header(key)->fingerprint);
    EXPECT_EQ(doc->header.numero, read_header(key)->numero);
    // The items whose product and movement type exist, in key order.
    std::string keys;
    for (const AuditItem& i : doc->items) keys += i.fiit_pkey + " ";
    EXPECT_EQ(keys, scalar(std::string("SELECT COALESCE(string_agg(fiit_pkey, ' ' ORDER BY"
                                       " fiit_pkey) || ' ', '') FROM Fiscal_Document_In_Item"
                                       " JOIN Product ON fiit_prod_fkey = prod_pkey JOIN"
                                       " Moviment_Type ON fiit_moty_fkey = moty_pkey WHERE"
                                       " fiit_fiin_fkey = '") +
                           key + "'"));
    const ValidationFacts loaded = read_validation_facts(key, &*doc);
    const ValidationFacts read = read_validation_facts(key);
    EXPECT_EQ(loaded.cfops, read.cfops);
    // The screen's load reads the same in one round trip, with the C110 codes.
    ValidationFacts together;
    std::vector<LinkedInfo> linked;
    const db::Value fiin(std::string{key});
    const db::Connection::Rows more[] = {validation_tables_rows(together),
                                         linked_info_rows(fiin, linked)};
    std::vector<std::string> handed;
    const std::optional<AuditDocument> one = read_head_and_items(
        key, [&handed](const AuditItem& i) { handed.push_back(i.fiit_pkey); }, more);
    ASSERT_TRUE(one);
    add_loaded_facts(together, *one);
    EXPECT_EQ(one->header.fingerprint, doc->header.fingerprint);
    ASSERT_EQ(handed.size(), doc->items.size());
    for (std::size_t k = 0; k < handed.size(); ++k)
      EXPECT_EQ(handed[one->order[k]], doc->items[k].fiit_pkey);
    EXPECT_EQ(together.cfops, read.cfops);
    EXPECT_EQ(together.icms.size(), read.icms.size());
    EXPECT_EQ(std::to_string(linked.size()),
              scalar(std::string("SELECT count(*) FROM Fiscal_Document_In_Info_Complementar"
                                 " WHERE fincp_fiin_fkey = '") +
                     key + "'"));
    EXPECT_EQ(registered(read),
              scalar(std::string("SELECT COALESCE(string_agg(clas_pkey::text, ' ' ORDER BY"
                                 " clas_pkey::text COLLATE \"C\") || ' ', '') FROM"
                                 " Fiscal_Classification WHERE clas_pkey IN (SELECT"
                                 " fiit_clas_fkey FROM Fiscal_Document_In_Item WHERE"
                                 " fiit_fiin_fkey = '") +
                     key +
                     "' UNION SELECT moty_cfop_code FROM Moviment_Type UNION SELECT"
                     " moty_cfop_oust FROM Moviment_Type UNION SELECT moty_cfop_ouco FROM"
                     " Moviment_Type)"));
    EXPECT_EQ(loaded.origins, read.origins);
    EXPECT_EQ(loaded.icms.size(), read.icms.size());
    for (const AuditItem& i : doc->items) {
      ASSERT_EQ(loaded.products.count(i.fiit_pkey), 1u) << i.fiit_pkey;
      ASSERT_EQ(read.products.count(i.fiit_pkey), 1u) << i.fiit_pkey;
      EXPECT_EQ(product_text(loaded.products.at(i.fiit_pkey)),
                product_text(read.products.at(i.fiit_pkey)))
          << i.fiit_pkey;
    }
  }
  EXPECT_EQ(read_document("D1")->cfops,
            (std::set<std::string>{"1.102", "1.102 ", "5.102", "9.999"}));
  EXPECT_FALSE(read_document("NONE"));
}

// The items are read unordered and put in key order by the load: the order must be the
// server's case-insensitive order of the keys, whether the program orders them or, for keys
// of other characters, the server.
TEST_F(FiscalAuditTest, TheItemsComeInTheServersOrderOfTheirKeys) {
  const std::vector<std::vector<std::string>> documents = {
      {"I-10", "I10", "i2", "I.1", "A", "b ", "0100000012", "9"},
      {"ÁGUA", "agua2", "I_1", "I-1", "I,1"},
  };
  int d = 0;
  for (const std::vector<std::string>& keys : documents) {
    const std::string doc = "K" + std::to_string(++d);
    SCOPED_TRACE(doc);
    conn().execute(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey)"
        " VALUES ($1, $1, '01000001')",
        {db::Value(doc)});
    // Item keys are unique over every document: each document's keys bear its own letter.
    for (const std::string& key : keys) {
      conn().execute(
          "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey,"
          " fiit_prod_fkey, fiit_moty_fkey, fiit_prod_desc) VALUES ($1, $2, 'P1',"
          " '110201', $1)",
          {db::Value(std::string(1, static_cast<char>('s' + d)) + key), db::Value(doc)});
    }
    const std::optional<AuditDocument> read = read_document(doc);
    ASSERT_TRUE(read);
    std::string loaded;
    for (const AuditItem& i : read->items) loaded += i.fiit_pkey + "|" + i.desc + ";";
    EXPECT_EQ(loaded, scalar("SELECT string_agg(btrim(fiit_pkey) || '|' || fiit_prod_desc, ';'"
                             " ORDER BY fiit_pkey) || ';' FROM Fiscal_Document_In_Item"
                             " WHERE fiit_fiin_fkey = '" +
                             doc + "'"));
  }
}

// The load's header read gives the emitter, its document and place and the first rate as the
// screen's separate reads give them, whoever the emitter is (or when it is missing).
TEST_F(FiscalAuditTest, TheLoadsHeaderGivesTheEmitterAsTheSeparateReadsGive) {
  conn().execute_script(R"(
INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_adrr, cust_city, cust_stat, cust_coun,
  cust_docu_01, cust_is___ente) VALUES ('C2', '000002', 'CLIENTE', ' RUA A ', ' santos ', ' sp ',
  'brasil ', ' 12.345.678/0001-95 ', NULL);
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_cust_fkey, fiin_dist_fkey,
  fiin_simples_nacional) VALUES ('DC', '2', 'C2', '01000001', 1), ('DM', '3', NULL, NULL, 1),
  ('D0', '5', NULL, '01000001', 0), ('DS', '6', 'C2', NULL, 1), ('DN', '7', 'C2', NULL, NULL);
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_moty_fkey,
  fiit_tax1_rate) VALUES ('J2', 'DS', 'P1', '110201', NULL), ('J1', 'DC', 'P1', '110201', 18),
  ('J3', 'DN', 'P1', '110201', 12), ('J4', 'D0', 'P1', '110201', 7);
)");
  const auto emitter_text = [](const std::optional<EmitterAddress>& a) {
    if (!a) return std::string("-");
    return a->endereco + "|" + a->numero + "|" + a->complemento + "|" + a->cep + "|" + a->bairro +
           "|" + a->cidade + "|" + a->uf + "|" + a->pais + "|" + a->cnpj_cpf + "|" + a->ie_rg +
           "|" + a->im + "|" + a->suframa + "|" + (a->ente ? std::to_string(*a->ente) : "none");
  };
  for (const char* key : {"D1", "DC", "DM", "D0", "DS", "DN"}) {
    SCOPED_TRACE(key);
    const std::optional<AuditDocument> doc = read_document(key);
    ASSERT_TRUE(doc);
    const AuditHeader& h = doc->header;
    // The screen asks for the customer when the document names one, else the supplier.
    const std::optional<EmitterAddress> separate =
        !h.cust_pkey.empty() ? read_emitter(h.cust_pkey, "") : read_emitter("", h.dist_pkey);
    EXPECT_EQ(emitter_text(doc->emitter), emitter_text(separate));
    EXPECT_EQ(doc->emitter_doc, emitter_document(h.cust_pkey, h.dist_pkey));
    // The first rate is what a Simples document shows; another has none.
    EXPECT_EQ(doc->first_icms_rate, h.simples_nacional ? first_item_icms_rate(key) : 0);
    if (!doc->emitter) continue;
    EXPECT_EQ(doc->place.country, doc->emitter->pais);
    EXPECT_EQ(doc->place.city, doc->emitter->cidade);
    // The header's messages are the same with the looked-up place as with its own read.
    HeaderInput input;
    input.model = "1";
    input.country = doc->place.country;
    input.city = doc->place.city;
    input.state = doc->place.uf;
    input.document = doc->emitter->cnpj_cpf;
    const std::vector<std::string> read = validate_header(input);
    input.place = &doc->place;
    EXPECT_EQ(validate_header(input), read);
  }
  // The customer's country and city are found whatever their case and spaces.
  const std::optional<AuditDocument> customer = read_document("DC");
  EXPECT_EQ(customer->place.bacen, "1058");
  EXPECT_EQ(customer->place.cities, 1);
  EXPECT_EQ(customer->first_icms_rate, 18);
  EXPECT_FALSE(read_document("DM")->emitter);
}

TEST_F(FiscalAuditTest, TheOpenerShowsTheChosenDocumentModally) {
  bool shown = false;
  host.on_modal<frm_Fiscal_Document_In_SPED>([&shown](frm_Fiscal_Document_In_SPED& f) {
    shown = f.panNumero.Caption() == "000123" && f.rptImpostos.Records().Count() == 2;
    f.cmdCancelar_Click();
  });
  open_fiscal_audit("D1");
  EXPECT_TRUE(shown);
}

TEST_F(FiscalAuditTest, ADocumentOfACustomerAndASupplierIsTheCustomersAndAMissingOneIsEmpty) {
  conn().execute(
      "UPDATE Fiscal_Document_In SET fiin_cust_fkey = '01000009',"
      " fiin_simples_nacional = NULL, fiin_fiscal_validado = NULL");
  frm_Fiscal_Document_In_SPED& f = open();
  EXPECT_EQ(f.panTipoEmitente.Caption(), "Cliente");
  EXPECT_EQ(f.panEmitente.Caption(), "CLIENTE DEVOLUÇÃO");
  EXPECT_EQ(f.txtCidade.Text(), "SANTOS");
  EXPECT_EQ(f.cboUF.ListIndex(), 0);  // no state: the empty entry
  EXPECT_EQ(f.cboOptanteSimples.Text(), "NÃO");
  EXPECT_EQ(f.chkValidada.Value(), ui::vbUnchecked);

  frm_Fiscal_Document_In_SPED& missing = open("NONE");
  EXPECT_EQ(missing.rptImpostos.Records().Count(), 0);
  EXPECT_EQ(footer(missing, kTotal), "R$ 0,00");
}

TEST_F(FiscalAuditTest, TypedValuesAreCheckedConvertedAndCarriedToTheCredit) {
  struct Case {
    int column;
    const char* typed;
    bool accepted;
    double base, rate, credit;  // the ICMS cells of the first row afterwards
  } cases[] = {
      {kIcmsBase + 1, "18", true, 1000, 18, 180},
      {kIcmsBase + 1, "12,345", true, 1000, 12.34, 123.4},  // cut, then the credit rounded
      {kIcmsBase, "1.234,56", true, 1234.56, 12, 148.15},
      {kIcmsBase, "abc", false, 1000, 12, 120},
      {kIcmsBase + 2, "99,999", true, 1000, 12, 99.99},  // a credit stays as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    frm_Fiscal_Document_In_SPED& f = open();
    if (!c.accepted) host.answer("Valor inválido.", ui::vbOK);
    EXPECT_EQ(edit(f, 0, c.column, c.typed), c.accepted);
    EXPECT_DOUBLE_EQ(value(f, 0, kIcmsBase), c.base);
    EXPECT_DOUBLE_EQ(value(f, 0, kIcmsBase + 1), c.rate);
    EXPECT_DOUBLE_EQ(value(f, 0, kIcmsBase + 2), c.credit);
  }
  frm_Fiscal_Document_In_SPED& f = open();
  edit(f, 0, kIcmsBase + 1, "18");
  EXPECT_EQ(caption(f, 0, kIcmsBase + 2), "R$ 180,00");
  EXPECT_EQ(footer(f, kIcmsBase + 2), "R$ 181,68");
  edit(f, 1, kIpiCst, "  49 ");
  EXPECT_EQ(row(f, 1).Item(kIpiCst).Value().text_or_empty(), "49");
}

TEST_F(FiscalAuditTest, AnNcmIsCheckedAndReachesTheProductOnlyWithTheSave) {
  frm_Fiscal_Document_In_SPED& f = open();
  for (const char* bad : {"7318150", "731815001"}) {
    host.answer("NCM Inválido.", ui::vbOK);
    EXPECT_FALSE(edit(f, 1, kNcm, bad));
  }
  EXPECT_TRUE(edit(f, 1, kNcm, "7318.16.00"));
  f.cmdCancelar_Click();  // closing without saving leaves the product alone
  EXPECT_EQ(scalar("SELECT prod_fisc_clas FROM Product WHERE prod_pkey = 'P2'"), "");

  frm_Fiscal_Document_In_SPED& g = open();
  edit(g, 1, kNcm, "7318.16.00");
  host.answer(kConfirm, ui::vbYes);
  g.cmdSalvar_Click();
  EXPECT_EQ(scalar("SELECT prod_fisc_clas FROM Product WHERE prod_pkey = 'P2'"), "7318.16.00");
}

TEST_F(FiscalAuditTest, TheSaveAsksWritesHeaderAndCreditsAndKeepsTheItemsOwnIpi) {
  frm_Fiscal_Document_In_SPED& f = open();
  f.chkValidada.SetValue(ui::vbUnchecked);
  f.txtSerie.SetText("2");
  f.cboModelo.SetListIndex(-1);
  f.txtMemo.SetText("  CONFERIDA  ");
  f.cboOptanteSimples.SetListIndex(1);  // "NÃO" clears the ICMS credits: typed anew below
  edit(f, 0, kIcmsBase, "1000");
  edit(f, 0, kIcmsBase + 1, "18");
  edit(f, 0, kIpiBase + 1, "1,5");
  edit(f, 0, kIcmsCst, "90");

  // No to either question: nothing is written and the screen stays.
  host.answer(kConfirm, ui::vbNo);
  f.cmdSalvar_Click();
  host.answer(kConfirm, ui::vbYes);
  host.answer(kNotValidated, ui::vbNo);
  f.cmdSalvar_Click();
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(scalar("SELECT fiin_type FROM Fiscal_Document_In"), "1");

  host.answer(kConfirm, ui::vbYes);
  host.answer(kNotValidated, ui::vbYes);
  f.cmdSalvar_Click();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(scalar("SELECT fiin_type || '|' || fiin_fimo_fkey || '|' || fiin_memo || '|' ||"
                   " fiin_simples_nacional || '|' || fiin_fiscal_validado FROM Fiscal_Document_In"),
            "2||CONFERIDA|0|0");
  // The IPI credit: 152.34 × 1.5 % = 2.2851, rounded to cents; the item's own IPI as received.
  EXPECT_EQ(scalar("SELECT fiit_prod_trib_situ || ' ' || fiit_icms_credito_aliquota || ' ' ||"
                   " fiit_icms_credito_valor || ' ' || fiit_ipi_credito_aliquota || ' ' ||"
                   " fiit_ipi_credito_valor || ' / ' || fiit_ipi_valor_base || ' ' ||"
                   " fiit_tax2_rate || ' ' || fiit_ipi_valor"
                   " FROM Fiscal_Document_In_Item WHERE fiit_pkey = 'I1'"),
            "90 18.0000 180.0000 1.5000 2.2900 / 152.3400 10.0000 15.2300");
}

// A document not yet validated opens with its credits worked out from the movement type; the
// first item: 10 × 25.00, IPI 25.00 at 10 %, ICMS 18 % with its base reduced by 10 %.
TEST_F(FiscalAuditTest, TheCreditsOfADocumentNotValidatedComeFromTheMovementType) {
  struct Case {
    const char* what;
    const char* setup;  // run before the document is opened
    int column;
    const char* shown;
  } cases[] = {
      {"CFOP, emitter in the branch's state", "UPDATE Distributor SET dist_stat = 'SP'", kCfop,
       "1.102"},
      {"CFOP, another state", "UPDATE Distributor SET dist_stat = 'MG'", kCfop, "2.102"},
      {"CFOP, abroad", "UPDATE Distributor SET dist_stat = 'EX'", kCfop, "3.102"},
      {"CFOP, no state", "UPDATE Distributor SET dist_stat = NULL", kCfop, "2.102"},
      {"ICMS base with the IPI", "", kIcmsBase, "R$ 247,50"},
      {"ICMS credit with the IPI", "", kIcmsBase + 2, "R$ 44,55"},
      {"ICMS base without the IPI", "UPDATE Moviment_Type SET moty_ipi_base_icms = 0", kIcmsBase,
       "R$ 225,00"},
      {"ICMS credit without the IPI", "UPDATE Moviment_Type SET moty_ipi_base_icms = 0",
       kIcmsBase + 2, "R$ 40,50"},
      {"no ICMS rate, deferred",
       "UPDATE Fiscal_Document_In_Item SET fiit_tax1_rate = 0,"
       " fiit_prod_trib_situ = '51'",
       kIcmsCst, "51"},
      {"no ICMS rate, a crediting situation",
       "UPDATE Fiscal_Document_In_Item SET"
       " fiit_tax1_rate = 0",
       kIcmsCst, "41"},
      {"no ICMS rate, exempt",
       "UPDATE Fiscal_Document_In_Item SET fiit_tax1_rate = 0,"
       " fiit_prod_trib_situ = '40'",
       kIcmsCst, "40"},
      {"ICMS not credited: the movement type's CST",
       "UPDATE Moviment_Type SET"
       " moty_calc_icms = 0, moty_sitr_fkey = '90'",
       kIcmsCst, "90"},
      {"ICMS not credited: the product's CST", "UPDATE Moviment_Type SET moty_calc_icms = 0",
       kIcmsCst, "60"},
      {"ICMS not credited: no credit", "UPDATE Moviment_Type SET moty_calc_icms = 0", kIcmsBase + 2,
       "R$ 0,00"},
      {"IPI credited", "", kIpiBase + 2, "R$ 25,00"},
      {"IPI without rate: 00 becomes 03", "UPDATE Fiscal_Document_In_Item SET fiit_tax2_rate = 0",
       kIpiCst, "03"},
      {"IPI without rate: 49 stays",
       "UPDATE Fiscal_Document_In_Item SET fiit_tax2_rate = 0;"
       " UPDATE Moviment_Type SET moty_csti_fkey = '49'",
       kIpiCst, "49"},
      {"PIS at no rate keeps the base", "", kPisBase, "R$ 250,00"},
      {"PIS at no rate credits nothing", "", kPisBase + 2, "R$ 0,00"},
      {"COFINS 7.60 %", "", kCofinsBase + 2, "R$ 19,00"},
      // A Simples emitter's credit is the rate its document states (the item's, 18 %) on the
      // goods, under the item's own situation; none on a line not taxed.
      {"Simples: the document's rate on the goods",
       "UPDATE Fiscal_Document_In SET"
       " fiin_simples_nacional = 1",
       kIcmsBase + 2, "R$ 45,00"},
      {"Simples: the item's situation", "UPDATE Fiscal_Document_In SET fiin_simples_nacional = 1",
       kIcmsCst, "00"},
      {"Simples: no credit on a line not taxed",
       "UPDATE Fiscal_Document_In SET fiin_simples_nacional = 1;"
       " UPDATE Fiscal_Document_In_Item SET fiit_prod_trib_situ = '41'",
       kIcmsBase + 2, "R$ 0,00"},
      {"Simples: a line not taxed keeps its situation",
       "UPDATE Fiscal_Document_In SET fiin_simples_nacional = 1;"
       " UPDATE Fiscal_Document_In_Item SET fiit_prod_trib_situ = '41'",
       kIcmsCst, "41"},
      {"Simples: no credit the document does not state",
       "UPDATE Fiscal_Document_In SET fiin_simples_nacional = 1;"
       " UPDATE Fiscal_Document_In_Item SET fiit_tax1_rate = 0",
       kIcmsBase + 2, "R$ 0,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute_script(R"(
UPDATE Fiscal_Document_In SET fiin_fiscal_validado = 0, fiin_simples_nacional = 0;
UPDATE Distributor SET dist_stat = 'SP';
UPDATE Moviment_Type SET moty_cfop_code = '1.102', moty_cfop_oust = '2.102',
  moty_cfop_ouco = '3.102', moty_calc_icms = 1, moty_calc_ipi = 1, moty_calc_pis = 1,
  moty_calc_cofins = 1, moty_ipi_base_icms = 1, moty_sitr_fkey = '', moty_csti_fkey = '00',
  moty_cstp_fkey = '', moty_cstc_fkey = '50';
UPDATE Product SET prod_trib_situ = '60', prod_cstp_fkey = '70';
UPDATE Fiscal_Document_In_Item SET fiit_qty = 10, fiit_unit_pric = 25, fiit_ipi_valor = 25,
  fiit_tax1_redu = 10, fiit_tax1_rate = 18, fiit_tax2_rate = 10, fiit_pis_aliquota = 0,
  fiit_cofins_aliquota = 7.6, fiit_prod_trib_situ = '00' WHERE fiit_pkey = 'I1';
UPDATE Fiscal_Document_In_Item SET fiit_tax1_rate = 4 WHERE fiit_pkey = 'I2';
)");
    if (*c.setup) conn().execute_script(c.setup);
    frm_Fiscal_Document_In_SPED& f = open();
    EXPECT_EQ(caption(f, 0, c.column), c.shown);
    EXPECT_EQ(f.chkValidada.Value(), ui::vbUnchecked);
  }
}

TEST_F(FiscalAuditTest, TheSimplesRateIsCutAndGrantedOnEveryRowAndNaoClearsIt) {
  frm_Fiscal_Document_In_SPED& f = open();
  f.txtAliquota_Simples.SetText("2,567");
  host.answer("Confirma aplicação da alíquota informada para todos os itens?", ui::vbYes);
  f.cmdAplicarSimples_Click();
  // 1234.5 × 0.1234 = 152.3373: 2.56 % of it.
  EXPECT_DOUBLE_EQ(value(f, 0, kIcmsBase + 1), 2.56);
  EXPECT_DOUBLE_EQ(value(f, 0, kIcmsBase), 152.34);
  EXPECT_DOUBLE_EQ(value(f, 0, kIcmsBase + 2), 3.9);
  EXPECT_DOUBLE_EQ(value(f, 1, kIcmsBase + 2), 0.36);  // 14.00 × 2.56 %
  EXPECT_EQ(footer(f, kIcmsBase + 2), "R$ 4,26");

  f.cboOptanteSimples.SetListIndex(1);
  EXPECT_FALSE(f.cmdAplicarSimples.Enabled());
  EXPECT_DOUBLE_EQ(value(f, 0, kIcmsBase + 2), 0);
  EXPECT_EQ(footer(f, kIcmsBase), "R$ 0,00");
}

TEST_F(FiscalAuditTest, ComplementaryInformationCodesAreLinkedOnceAndSavedWithTheAudit) {
  conn().execute_script(R"(
INSERT INTO Informacao_Complementar_Documento_Fiscal (infdf_id, infdf_codigo, infdf_descricao)
  VALUES (1, 'A1', 'DIFAL RECOLHIDO'), (2, 'B2', 'MERCADORIA EM CONSIGNAÇÃO');
INSERT INTO Fiscal_Document_In_Info_Complementar (fincp_fiin_fkey, fincp_infdf_id,
  fincp_descricao_complementar) VALUES ('D1', 1, 'GUIA 123');
)");
  frm_Fiscal_Document_In_SPED& f = open();
  ASSERT_EQ(f.rptC110.Records().Count(), 1);
  EXPECT_EQ(f.rptC110.Records().Record(0).Item(1).Caption(), "DIFAL RECOLHIDO");
  const auto type_code = [&f](const char* code) {
    f.per0450.SetCode(code);
    std::string key;
    bool found = false;
    f.per0450_Search(key, found, ui::kLookupCode);
    return found;
  };
  struct Refusal {
    const char* code;
    const char* message;
  } refusals[] = {{"", "Selecione o código 0450 vinculado primeiro."},
                  {"ZZ", "Selecione o código 0450 vinculado primeiro."},
                  {"A1", "Este código já foi relacionado."}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.code);
    type_code(r.code);
    host.answer(r.message, ui::vbOK);
    f.cmdAdicionar_C110_Click();
    EXPECT_EQ(f.rptC110.Records().Count(), 1);
  }
  // Enter in the complement adds as the button does; an empty complement is kept empty.
  EXPECT_TRUE(type_code("b2"));
  f.txtC110_Complemento.SetText("");
  int enter = 13;
  f.txtC110_Complemento.KeyPress(enter);
  ASSERT_EQ(f.rptC110.Records().Count(), 2);
  EXPECT_EQ(f.per0450.Code(), "");
  f.tabControl_Nota.SetTab(3);
  f.rptC110.user_select(f.rptC110.Rows().Row(0));
  f.cmdRemover_C110_Click();
  host.answer(kConfirm, ui::vbYes);
  f.cmdSalvar_Click();
  EXPECT_EQ(
      scalar("SELECT string_agg(fincp_infdf_id || ':' || COALESCE("
             "fincp_descricao_complementar, ''), ',') FROM Fiscal_Document_In_Info_Complementar"
             " WHERE fincp_fiin_fkey = 'D1'"),
      "2:");
}

// The item rules on a row of a product registered in full, each case changing one thing.
TEST(FiscalAuditRules, EachItemRuleFilesItsMessageUnderItsGroup) {
  ValidationFacts facts;
  facts.products["I"] = {false, "00", "1.1.01", "0"};
  facts.products["S"] = {true, "09", "", ""};
  facts.cfops = {"1.102"};
  facts.origins = {"0", "1", "2", "3", "5", "6", "7"};
  facts.icms = {{"00", {true, true}}, {"20", {true, true}}, {"40", {false, true}}};
  facts.ipi = {{"00", {true, true}}, {"03", {false, true}}, {"50", {false, false}}};
  facts.pis = {{"50", {true, true}}, {"70", {false, true}}};
  facts.cofins = facts.pis;
  RowInput good;
  good.fiit_pkey = "I";
  good.cfop = "1.102";
  good.ncm = "73181500";
  good.origin = "0";
  good.total = 100;
  good.icms = {"00", 100, 18, 18};
  good.ipi = {"03", 0, 0, 0};
  good.pis = {"50", 100, 1.65, 1.65};
  good.cofins = {"50", 100, 7.6, 7.6};
  HeaderInput header;
  header.serie = "1";
  header.model = "55";
  EXPECT_TRUE(validate_row(good, header, facts, false).empty());

  const std::string consistency =
      "A relação (Base de Cálculo x Alíquota = Valor Imposto) não está consistente.";
  struct Case {
    const char* what;
    std::function<void(RowInput&, HeaderInput&)> change;
    std::vector<std::string> RowMessages::*group;
    std::string message;  // empty: the group has none
  } cases[] = {
      {"credit a cent short", [](RowInput& r, HeaderInput&) { r.icms.credit = 17.99; },
       &RowMessages::icms, consistency},
      {"200.50 at 1 % is 2.01",
       [](RowInput& r, HeaderInput&) {
         r.icms = {"00", 200.5, 1, 2.0};
       },
       &RowMessages::icms, consistency},
      {"200.50 at 1 % given 2.01",
       [](RowInput& r, HeaderInput&) {
         r.icms = {"00", 200.5, 1, 2.01};
       },
       &RowMessages::icms, ""},
      {"33.33 at 7.6 % is 2.53",
       [](RowInput& r, HeaderInput&) {
         r.pis = {"50", 33.33, 7.6, 2.53};
       },
       &RowMessages::pis, ""},
      {"reduction without reducing", [](RowInput& r, HeaderInput&) { r.icms.cst = "20"; },
       &RowMessages::icms,
       "A CST é igual a 20 (Redução na Base de Cálculo), mas o valor da base de cálculo está "
       "igual ao total de produtos, indicando que não houve redução. Verifique se a CST ou a "
       "Base de Cálculo estão corretas."},
      {"an outbound IPI situation", [](RowInput& r, HeaderInput&) { r.ipi.cst = "50"; },
       &RowMessages::ipi,
       "A CST informada aparenta ser de SAÍDA, não devendo ser utilizada em uma nota de ENTRADA."},
      {"a credit situation without credit",
       [](RowInput& r, HeaderInput&) {
         r.ipi = {"00", 0, 0, 0};
       },
       &RowMessages::ipi,
       "A CST informada sugere aproveitamento de crédito, porém o Valor de Crédito está zerado."},
      {"an unknown situation", [](RowInput& r, HeaderInput&) { r.pis.cst = "99"; },
       &RowMessages::pis, "A CST informada é inexistente."},
      {"a rate without base",
       [](RowInput& r, HeaderInput&) {
         r.cofins = {"70", 0, 7.6, 0};
       },
       &RowMessages::cofins,
       "Se não existe Base de Cálculo ( = ZERO) não pode haver Alíquota ou Valor de Imposto."},
      {"seven-digit NCM", [](RowInput& r, HeaderInput&) { r.ncm = "1234567"; }, &RowMessages::item,
       "O NCM do item parece inválido, pois não possui 8 caracteres."},
      {"NCM of zeros", [](RowInput& r, HeaderInput&) { r.ncm = "00000000"; }, &RowMessages::item,
       "O NCM [00000000] parece inválido."},
      {"unknown CFOP", [](RowInput& r, HeaderInput&) { r.cfop = "9.999"; }, &RowMessages::item,
       "O CFOP utilizado parece inexistente."},
      {"series 55", [](RowInput&, HeaderInput& h) { h.serie = "55"; }, &RowMessages::item,
       "A série parece incorreta, confirme se não confundiu o campo SÉRIE com o campo MODELO."},
      {"origin 1 on a product of 2", [](RowInput& r, HeaderInput&) { r.origin = "1"; },
       &RowMessages::icms,
       "Se a ORIGEM do produto na nota fiscal é igual a \"1 - (Estrangeira - Importação direta, "
       "exceto a indicada no código 6)\", o produto precisa estar cadastrado como ORIGEM = \"2 - "
       "(Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7)."},
      {"origin 3 on a product of 0", [](RowInput& r, HeaderInput&) { r.origin = "3"; },
       &RowMessages::icms,
       "A ORIGEM na CST do ICMS informada está divergindo do informado no cadastro do produto."},
      {"a service with an ICMS base",
       [](RowInput& r, HeaderInput&) {
         r.fiit_pkey = "S";
         r.icms = {"40", 100, 0, 0};
       },
       &RowMessages::icms,
       "O produto está cadastrado como um SERVIÇO, portanto não pode possuir Base de Cálculo, "
       "Alíquota ou Valor de Imposto Creditado."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RowInput row = good;
    HeaderInput h = header;
    c.change(row, h);
    const RowMessages m = validate_row(row, h, facts, false);
    const std::vector<std::string>& got = m.*(c.group);
    if (c.message.empty()) {
      EXPECT_TRUE(got.empty()) << (got.empty() ? "" : got[0]);
    } else {
      EXPECT_EQ(got, std::vector<std::string>{c.message});
    }
  }
  // Origin 1 on the item with 2 on the product is accepted.
  facts.products["I"].origin = "2";
  RowInput imported = good;
  imported.origin = "1";
  EXPECT_TRUE(validate_row(imported, header, facts, false).icms.empty());
}

TEST_F(FiscalAuditTest, TheHeaderRulesCheckTheKeyTheCountryTheCityAndTheDocument) {
  conn().execute_script(R"(
INSERT INTO country (coun_pkey, coun_desc, coun_codigo_bacen) VALUES ('1', 'BRASIL', '1058'),
  ('2', 'ATLÂNTIDA', NULL);
INSERT INTO State_Province (stap_ibge_code, stap_alia, stap_desc) VALUES ('35', 'SP', 'São Paulo')
  ON CONFLICT DO NOTHING;
INSERT INTO Cities (city_ibge_code, city_desc, city_uf_ibge_code) VALUES ('3509502', 'CAMPINAS', '35')
  ON CONFLICT DO NOTHING;
)");
  HeaderInput ok;
  ok.model = "55";
  ok.access_key = "3524031234567800019555001000000123100000001";  // 43 characters
  ok.access_key += "0";
  ok.number = "000123";
  ok.emitter_doc = "12.345.678/0001-95";
  ok.country = "BRASIL";
  ok.city = "CAMPINAS";
  ok.state = "SP - São Paulo";
  ok.document = "11.222.333/0001-81";
  ok.company = true;
  EXPECT_EQ(validate_header(ok), std::vector<std::string>{});
  struct Case {
    std::function<void(HeaderInput&)> change;
    std::string message;
  } cases[] = {
      {[](HeaderInput& h) { h.access_key.pop_back(); },
       "Chave de Acesso Inválida (a chave não possui 44 caracteres)."},
      {[](HeaderInput& h) { h.number = "124"; },
       "Chave de Acesso Inválida (o número da nota não bate com o número da chave)."},
      {[](HeaderInput& h) { h.emitter_doc = "123.456.789-09"; },
       "Chave de Acesso Inválida (o CNPJ do emitente não bate com o informado na chave)."},
      {[](HeaderInput& h) { h.model = "0"; }, "O Modelo de Documento informado é inválido."},
      {[](HeaderInput& h) { h.country = "ATLÂNTIDA"; },
       "O País do Emitente [ATLÂNTIDA] não consta na relação do Banco Central do Brasil (BACEN)."},
      {[](HeaderInput& h) { h.city = "CAMPINA"; },
       "A Cidade do Emitente [CAMPINA] não foi encontrada na tabela de municípios do IBGE para "
       "a UF [SP]"},
      {[](HeaderInput& h) { h.document = "11.222.333/0001-82"; }, "O CNPJ do Emitente é inválido."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    HeaderInput h = ok;
    c.change(h);
    EXPECT_EQ(validate_header(h), std::vector<std::string>{c.message});
  }
  // Abroad: neither the municipality nor the document is looked at.
  HeaderInput abroad = ok;
  abroad.model = "1";
  abroad.state = "EX - Exterior";
  abroad.city = "LISBOA";
  abroad.document = "";
  EXPECT_EQ(validate_header(abroad), std::vector<std::string>{});
}

TEST_F(FiscalAuditTest, RowsAreMarkedAndTickingWithWarningsAsksAndNoLeavesItUnticked) {
  conn().execute("UPDATE Fiscal_Document_In SET fiin_type = '55', fiin_fiscal_validado = 0");
  frm_Fiscal_Document_In_SPED& f = open();
  for (int r = 0; r < f.rptImpostos.Records().Count(); ++r)
    EXPECT_EQ(caption(f, r, kValidacao), "Avisos!!");
  f.rptImpostos.user_select(f.rptImpostos.Rows().Row(0));
  const ui::ReportRecords& shown = f.rptValidacao.Records();
  ASSERT_GT(shown.Count(), 0);
  EXPECT_EQ(shown.Record(0).Item(0).Value().text_or_empty(), "NOTA GERAL");
  bool series = false;
  for (int i = 0; i < shown.Count(); ++i)
    series = series || shown.Record(i).Item(1).Value().text_or_empty() ==
                           "A série parece incorreta, confirme se não confundiu o campo SÉRIE "
                           "com o campo MODELO.";
  EXPECT_TRUE(series);

  host.answer(
      "ATENÇÃO! Você MARCOU esta nota como VALIDADA, porém existem mensagens de alerta que ainda "
      "não foram tratadas. Deseja assim mesmo salvar as alterações?",
      ui::vbNo);
  f.chkValidada.SetValue(ui::vbChecked);
  f.chkValidada_Click();
  EXPECT_EQ(f.chkValidada.Value(), ui::vbUnchecked);
  host.answer(kConfirm, ui::vbYes);
  host.answer(kNotValidated, ui::vbYes);
  f.cmdSalvar_Click();
  EXPECT_EQ(scalar("SELECT fiin_fiscal_validado::text FROM Fiscal_Document_In"), "0");
}

// The movement type chosen in the search: "2102 - COMPRA FORA", CFOPs 1.403 / 2.403 / 3.403.
class FiscalAuditCorrectionTest : public FiscalAuditTest {
 protected:
  void SetUp() override {
    FiscalAuditTest::SetUp();
    registers::install_party_services();  // the supplier search's statements
    conn().execute_script(R"(
INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_stat, moty_cfop_code,
  moty_cfop_oust, moty_cfop_ouco) VALUES ('210201', '2102', 'COMPRA FORA', 'E', 0, '1.403',
  '2.403', '3.403');
INSERT INTO Kardex (kard_pkey, kard_moty_fkey, kard_memo) VALUES (71, '110201', 'ENTRADA');
UPDATE Fiscal_Document_In_Item SET fiit_kard_fkey = '71' WHERE fiit_pkey = 'I1';
)");
  }
  void choose_movement() {
    host.on_modal<frmSearch>([](frmSearch& s) {
      s.txtSearch.SetText("COMPRA FORA");
      s.cmdLP_RefreshGrid.user_click();
      ASSERT_EQ(s.rptSearch.Rows().Count(), 1);
      s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
      s.cmdClose.user_click();
    });
  }
  std::string items() {
    return scalar(
        "SELECT string_agg(fiit_pkey || ':' || fiit_moty_fkey || ':' || fiit_clas_fkey,"
        " ' ' ORDER BY fiit_pkey) FROM Fiscal_Document_In_Item WHERE fiit_pkey <> 'I3'");
  }
};

TEST_F(FiscalAuditCorrectionTest, TheMovementOfTheMarkedItemsChangesWithTheirKardexRows) {
  frm_Fiscal_Document_In_SPED& f = open();
  f.rptImpostos.user_select(f.rptImpostos.Rows().Row(1));  // selected, not marked
  row(f, 0).Item(kMark).SetChecked(true);
  choose_movement();
  host.answer("Confirma alteração do movimento?", ui::vbYes);
  f.cmdAlterar_Click();
  // The emitter is abroad: the CFOP stored is the one the screen shows.
  EXPECT_EQ(items(), "I1:210201:3.403 I2:110201:1.102");
  EXPECT_EQ(scalar("SELECT kard_moty_fkey || ' ' || kard_memo FROM Kardex WHERE kard_pkey = 71"),
            std::string("210201 ") + kKardexMemo);
  EXPECT_FALSE(f.Existe_Item_Marcado());  // reloaded
  EXPECT_EQ(caption(f, 0, kMovimento), "2102 - COMPRA FORA");
  EXPECT_EQ(caption(f, 0, kCfop), "3.403");
}

TEST_F(FiscalAuditCorrectionTest, WithoutAMarkTheSelectedRowChangesAndNoRightChangesNothing) {
  conn().execute("UPDATE Distributor SET dist_stat = 'RJ'");
  frm_Fiscal_Document_In_SPED& f = open();
  f.rptImpostos.user_select(f.rptImpostos.Rows().Row(1));
  choose_movement();
  host.answer("Confirma alteração do movimento?", ui::vbYes);
  f.cmdAlterar_Click();
  EXPECT_EQ(items(), "I1:110201:1.102 I2:210201:2.403");
  EXPECT_EQ(caption(f, 1, kMovimento), "2102 - COMPRA FORA");

  conn().execute("DELETE FROM VOQ_Rights");
  f.rptImpostos.user_select(f.rptImpostos.Rows().Row(0));
  choose_movement();
  host.answer("Confirma alteração do movimento?", ui::vbYes);
  host.answer(kNoAuditRightText, ui::vbOK);
  f.cmdAlterar_Click();
  EXPECT_EQ(items(), "I1:110201:1.102 I2:210201:2.403");
}

TEST_F(FiscalAuditCorrectionTest, ANewSupplierTakesThePayablesOfTheDocument) {
  conn().execute_script(R"(
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_city, dist_status)
  VALUES ('01000002', '000002', 'NOVO FORNECEDOR', 'NOVO', 'RECIFE', '2');
INSERT INTO Account_ToPay (topa_pkey, topa_fiin_fkey, topa_dist_fkey) VALUES
  ('T1', 'D1', '01000001'), ('T2', 'D1', '01000001'), ('T3', 'OUTRA', '01000001');
)");
  frm_Fiscal_Document_In_SPED& f = open();
  host.answer("ATENÇÃO! Confirma alteração do emitente?", ui::vbYes);
  host.on_modal<frmSearch_Distributor>([](frmSearch_Distributor& s) {
    s.txtSearch.SetText("NOVO");
    s.user_key(ui::vbKeyReturn);
    s.rptSearch.user_double_click(s.rptSearch.Rows().Row(0));
  });
  f.cmdAlterarEmitente_Click();
  EXPECT_EQ(scalar("SELECT fiin_dist_fkey || ' ' || fiin_dist_code FROM Fiscal_Document_In"),
            "01000002 000002");
  EXPECT_EQ(scalar("SELECT string_agg(topa_pkey || ':' || topa_dist_fkey, ' ' ORDER BY"
                   " topa_pkey) FROM Account_ToPay"),
            "T1:01000002 T2:01000002 T3:01000001");
  EXPECT_EQ(f.panEmitente.Caption(), "NOVO FORNECEDOR");
  EXPECT_EQ(f.txtCidade.Text(), "RECIFE");
}

TEST_F(FiscalAuditTest, ReferencedNotesAreListedAddedAndClearedButNeverTheDocumentItself) {
  conn().execute_script(R"(
INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date)
  VALUES ('O1', '000777', '2026-02-10 14:30:00');
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_cust_fkey, fiin_date)
  VALUES ('D2', '000888', '01000009', '2026-02-11 08:05:00');
)");
  EXPECT_EQ(add_reference("D1", "", "d1"), ReferenceResult::Itself);
  EXPECT_EQ(add_reference("D1", "O1", ""), ReferenceResult::Done);
  EXPECT_EQ(add_reference("D1", "", "D2"), ReferenceResult::Done);
  EXPECT_EQ(add_reference("D1", "", ""), ReferenceResult::Done);  // a key typed by hand
  frm_Fiscal_Document_In_SPED& f = open();
  ui::ReportRecords& rows = f.rptNota_Referenciada.Records();
  ASSERT_EQ(rows.Count(), 3);
  const auto line = [&rows](int r) {
    std::string text;
    for (int c = 0; c < 4; ++c)
      text += rows.Record(r).Item(c).Caption().empty()
                  ? rows.Record(r).Item(c).Value().text_or_empty() + "|"
                  : rows.Record(r).Item(c).Caption() + "|";
    return text;
  };
  EXPECT_EQ(line(0), "Nossa Nota|000777|10/02/2026 14:30|Nossa Nota|");
  EXPECT_EQ(line(1), "Nota de Terceiros|000888|11/02/2026 08:05|CLIENTE DEVOLUÇÃO|");
  EXPECT_EQ(line(2), "?? DESCONHECIDO ??|?? DESCONHECIDO ??|01/01/1900 00:00|?? DESCONHECIDO ??|");

  host.answer("Confirma remoção das notas referenciadas?", ui::vbNo);
  f.cmdRef_Limpar_Click();
  EXPECT_EQ(rows.Count(), 3);
  host.answer("Confirma remoção das notas referenciadas?", ui::vbYes);
  f.cmdRef_Limpar_Click();
  EXPECT_EQ(f.rptNota_Referenciada.Records().Count(), 0);
  EXPECT_EQ(scalar("SELECT count(*)::text FROM fiscal_document_in_referenciada"), "0");

  conn().execute("DELETE FROM VOQ_Rights");
  EXPECT_EQ(add_reference("D1", "O1", ""), ReferenceResult::NoRight);
}

TEST_F(FiscalAuditCorrectionTest, TheEmitterCardOpensOnTheSupplierAndTheTabIsReloadedAfter) {
  frm_Fiscal_Document_In_SPED& f = open();
  std::string shown;
  host.on_modal<registers::frmDistributor>([&](registers::frmDistributor& card) {
    shown = card.txtDescricao.Text();
    // The user corrects the supplier's city on the card.
    conn().execute("UPDATE Distributor SET dist_city = 'PORTO' WHERE dist_pkey = '01000001'");
    card.Hide();
  });
  f.tabControl_Nota.SetTab(2);
  f.cmdDetalhesEmitente.user_click();
  EXPECT_EQ(vb::Trim(shown), "AÇOS DO PORTO");
  EXPECT_EQ(f.txtCidade.Text(), "PORTO");
}

TEST_F(FiscalAuditTest, WithoutTheRightNothingIsSaved) {
  conn().execute("DELETE FROM VOQ_Rights WHERE voqr_form_name_cadastro = $1", {kInboundForm});
  frm_Fiscal_Document_In_SPED& f = open();
  f.txtSerie.SetText("9");
  host.answer(kConfirm, ui::vbYes);
  host.answer(kNoAuditRightText, ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(scalar("SELECT fiin_type FROM Fiscal_Document_In"), "1");

  conn().execute("DELETE FROM VOQ_Rights");
  grant_form_rights({"MNU_ESTOQUE_MANUTENCAO_FIIN", kInboundForm});
  host.answer(kNoNcmRightText, ui::vbOK);
  EXPECT_FALSE(edit(f, 1, kNcm, "73181600"));
}

TEST_F(FiscalAuditTest, OfTwoWorkstationsSavingTheSameDocumentTheSecondIsRefused) {
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const auto& together) {
        become_workstation();
        auto* station = new ui_test::TestHost;  // its answers may stay unused
        frm_Fiscal_Document_In_SPED& f = Forms().get<frm_Fiscal_Document_In_SPED>();
        f.Show();
        f.VoqLoad("D1");
        ui::ReportRow& shown = f.rptImpostos.Rows().Row(0);
        f.rptImpostos.user_edit(shown, *f.rptImpostos.Columns().Find(kIcmsBase + 1),
                                vb::Variant(i == 0 ? "17" : "7"));
        station->answer(kConfirm, ui::vbYes);
        station->answer(kChangedText, ui::vbOK);
        together();
        f.cmdSalvar_Click();
        if (::testing::Test::HasFailure()) return 2;
        return f.loaded() ? 1 : 0;  // 1: refused, still open
      });
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0] + outcomes[1], 1) << outcomes[0] << outcomes[1];
  const std::string rate = scalar(
      "SELECT fiit_icms_credito_aliquota::text FROM Fiscal_Document_In_Item"
      " WHERE fiit_pkey = 'I1'");
  EXPECT_EQ(rate, outcomes[0] == 0 ? "17.0000" : "7.0000");
}

}  // namespace
}  // namespace purchasing::audit
