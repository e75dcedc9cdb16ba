// The customer card's store: the required-data rules of a customer type, contracts and their
// deletion in one transaction, vehicles, goal names, and the rows the card copies from.
#include "registers/customer/customer_form_store.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"

namespace {

using registers::CustomerTypeFlags;
using registers::RequiredFieldsContext;

// The marked fields as control -> display name.
std::map<std::string, std::string> marked(const CustomerTypeFlags& f,
                                          const RequiredFieldsContext& c) {
  std::map<std::string, std::string> out;
  for (const auto& field : registers::required_fields(f, c))
    if (field.marked) out[field.control] = field.display_name;
  return out;
}

CustomerTypeFlags all_flags() {
  CustomerTypeFlags f;
  for (bool* b : {&f.cnpj_cpf, &f.cnpj_endereco, &f.ie_rg, &f.adrr, &f.city, &f.stat, &f.phon,
                  &f.ramo, &f.sell1, &f.sell2, &f.data_nasc, &f.email_comerc, &f.email_nfe,
                  &f.email_cobranca, &f.canal})
    *b = true;
  return f;
}

RequiredFieldsContext legal_entity_in_brazil() {
  RequiredFieldsContext c;
  c.legal_entity = true;
  c.document_1_caption = "CNPJ";
  c.document_2_caption = "INSC. ESTADUAL";
  c.delivery_document_caption = "CNPJ/CPF Entrega";
  return c;
}

TEST(CustomerRequiredFields, EveryRuleInForceMarksItsThirtyFields) {
  const auto fields = registers::required_fields(all_flags(), legal_entity_in_brazil());
  ASSERT_EQ(fields.size(), 30u);
  const auto m = marked(all_flags(), legal_entity_in_brazil());
  EXPECT_EQ(m.size(), 30u);
  EXPECT_EQ(m.at("txtDocu_01"), "CNPJ");
  EXPECT_EQ(m.at("txtDocu_02"), "INSC. ESTADUAL");
  EXPECT_EQ(m.at("txtEntrega_Documento"), "CNPJ/CPF Entrega");
  EXPECT_EQ(m.at("txtCobranca_Bairro"), "BAIRRO do Endereço de Cobrança");
  EXPECT_EQ(m.at("cboEntrega_UF"), "UF do Endereço de Entrega");
  EXPECT_EQ(m.at("dtpNascimento"), "DATA NASCIMENTO");
  EXPECT_EQ(m.at("cboCanal"), "CANAL");
  for (const auto& f : fields) EXPECT_EQ(f.tag_only, f.control == "dtpNascimento") << f.control;
}

TEST(CustomerRequiredFields, ConditionsTakeRulesOutOfForce) {
  struct Case {
    const char* what;
    void (*change)(RequiredFieldsContext&);
    std::vector<const char*> unmarked;
  };
  const Case cases[] = {
      {"foreign commercial state",
       [](RequiredFieldsContext& c) { c.commercial_foreign = true; },
       {"txtDocu_01", "txtDocu_02"}},
      {"foreign delivery state",
       [](RequiredFieldsContext& c) { c.delivery_foreign = true; },
       {"txtEntrega_Documento"}},
      {"natural person", [](RequiredFieldsContext& c) { c.legal_entity = false; }, {"txtDocu_02"}},
      {"branch abroad",
       [](RequiredFieldsContext& c) { c.branch_in_brazil = false; },
       {"txtBairro", "txtEntrega_Bairro", "txtCobranca_Bairro"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RequiredFieldsContext ctx = legal_entity_in_brazil();
    c.change(ctx);
    const auto m = marked(all_flags(), ctx);
    EXPECT_EQ(m.size(), 30u - c.unmarked.size());
    for (const char* control : c.unmarked) EXPECT_EQ(m.count(control), 0u) << control;
  }
  // An inactive customer is asked nothing, whatever the flags.
  RequiredFieldsContext inactive = legal_entity_in_brazil();
  inactive.inactive = true;
  EXPECT_TRUE(marked(all_flags(), inactive).empty());
  // No flag, no mark.
  EXPECT_TRUE(marked(CustomerTypeFlags{}, legal_entity_in_brazil()).empty());
}

class CustomerFormStoreTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "0000000007";
  }
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
};

TEST_F(CustomerFormStoreTest, CustomerTypeFlagsAreReadByKey) {
  conn().execute(
      "INSERT INTO Customer_Type (cuty_pkey, cuty_desc, cuty_obrg_city, cuty_obrg_canal,"
      " cuty_obrg_cnpj_endereco) VALUES ('0000000001', 'VAREJO', 1, 1, 1)");
  const auto f = registers::read_customer_type_flags("0000000001");
  ASSERT_TRUE(f.has_value());
  EXPECT_TRUE(f->city);
  EXPECT_TRUE(f->canal);
  EXPECT_TRUE(f->cnpj_endereco);
  EXPECT_FALSE(f->cnpj_cpf);
  EXPECT_FALSE(f->adrr);
  EXPECT_FALSE(registers::read_customer_type_flags("").has_value());
  EXPECT_FALSE(registers::read_customer_type_flags("0000000009").has_value());
}

TEST_F(CustomerFormStoreTest, ContractsAreListedByDescriptionAndDeletedWithTheirProducts) {
  conn().execute(
      "INSERT INTO Customer_Contract (cuct_pkey, cuct_cust_fkey, cuct_descricao,"
      " cuct_vigencia_inicio) VALUES ('C1', '01000001', 'Suporte', '2024-03-05'),"
      " ('C2', '01000001', 'Manutenção', NULL), ('C3', '01000002', 'Outro', NULL)");
  conn().execute(
      "INSERT INTO Customer_Contract_Product (cctp_pkey, cctp_cuct_fkey, cctp_prod_fkey)"
      " VALUES ('P1', 'C1', 'X'), ('P2', 'C1', 'Y'), ('P3', 'C3', 'Z')");
  auto rows = registers::customer_contracts("01000001");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].key, "C2");
  EXPECT_FALSE(rows[0].start.has_value());
  EXPECT_EQ(rows[1].description, "Suporte");
  ASSERT_TRUE(rows[1].start.has_value());

  registers::delete_customer_contract("C1");
  registers::delete_customer_contract("C2");  // a contract without products
  EXPECT_TRUE(registers::customer_contracts("01000001").empty());
  EXPECT_EQ(scalar("SELECT string_agg(cctp_pkey, ',') FROM Customer_Contract_Product"), "P3");
}

TEST_F(CustomerFormStoreTest, AContractThatCannotBeDeletedKeepsItsProducts) {
  conn().execute(
      "INSERT INTO Customer_Contract (cuct_pkey, cuct_cust_fkey, cuct_descricao)"
      " VALUES ('C1', '01000001', 'Suporte')");
  conn().execute(
      "INSERT INTO Customer_Contract_Product (cctp_pkey, cctp_cuct_fkey) VALUES ('P1', 'C1')");
  // The contract's own delete is refused after its products were deleted.
  conn().execute(
      "CREATE FUNCTION refuse_contract_delete() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'contrato em uso'; END $$");
  conn().execute(
      "CREATE TRIGGER refuse BEFORE DELETE ON Customer_Contract FOR EACH ROW"
      " EXECUTE FUNCTION refuse_contract_delete()");
  EXPECT_FALSE(voq::test::error_of([] { registers::delete_customer_contract("C1"); }).nothing());
  Marn_Generic::ResetTransactionState();
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Contract_Product"), "1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Contract"), "1");
}

TEST_F(CustomerFormStoreTest, VehiclesWithoutAKnownMakeAreNotListed) {
  conn().execute("INSERT INTO Veiculos_Marca (vemrc_id, vemrc_nome) VALUES (1, 'Volvo')");
  conn().execute(
      "INSERT INTO Veiculos_Terceiros (veitr_id, veitr_vemrc_id, veitr_placa, veitr_modelo)"
      " VALUES (10, 1, 'XYZ9A99', 'FH'), (11, NULL, 'AAA1111', 'Sem marca'),"
      " (12, 7, 'BBB2222', 'Marca perdida'), (13, 1, 'ABC1D23', 'FM')");
  conn().execute(
      "INSERT INTO Cliente_Veiculos (clivc_cust_fkey, clivc_veitr_id) VALUES"
      " ('01000001', 10), ('01000001', 11), ('01000001', 12), ('01000001', 13),"
      " ('01000002', 10)");
  const auto rows = registers::customer_vehicles("01000001");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].plate, "ABC1D23");
  EXPECT_EQ(rows[0].make, "Volvo");
  EXPECT_EQ(rows[0].vehicle_id, 13);
  EXPECT_EQ(rows[1].vehicle_id, 10);
}

TEST_F(CustomerFormStoreTest, GoalNamesDefaultAndAreStoredForAllBranches) {
  conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey LIKE 'CUSTOMER_META_%'");
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_modu) VALUES"
      " ('CUSTOMER_META_2_NOME', 'S', '  Peças  ', 'VoqMarn'),"
      " ('CUSTOMER_META_3_NOME', 'S', '   ', 'VoqMarn')");
  const auto names = registers::load_goal_names();
  EXPECT_EQ(names[0], "META 1");
  EXPECT_EQ(names[1], "Peças");
  EXPECT_EQ(names[2], "META 3");
  EXPECT_EQ(names[9], "META 10");
  EXPECT_EQ(scalar("SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey = 'CUSTOMER_META_3_NOME'"),
            "META 3");
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_Setting WHERE sett_pkey LIKE 'CUSTOMER_META_%'"
                   " AND coalesce(trim(sett_site), '') = ''"),
            "10");

  registers::save_goal_name(4, "Serviços");
  EXPECT_EQ(scalar("SELECT sett_valu || '|' || sett_desc || '|' || sett_type || '|' || sett_modu"
                   " FROM VOQ_Setting WHERE sett_pkey = 'CUSTOMER_META_4_NOME'"),
            "Serviços|Nomenclatura para a meta 4 de faturamento por cliente|S|VoqMarn");
  // An empty name is stored, and the next load turns it back into the default.
  registers::save_goal_name(4, "");
  EXPECT_EQ(registers::load_goal_names()[3], "META 4");
}

TEST_F(CustomerFormStoreTest, SupplierContactsAndCountriesAreReadTrimmed) {
  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_desc, dist_stat, dist_is___ente, dist_coun,"
      " dist_nfe_mail) VALUES ('01001', ' FORNECEDOR X ', 'sp', NULL, 'BRASIL', NULL)");
  const auto d = registers::read_distributor("01001");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->desc, "FORNECEDOR X");
  EXPECT_EQ(d->stat, "sp");
  EXPECT_EQ(d->person_kind, "");
  EXPECT_EQ(d->nfe_mail, "");
  EXPECT_FALSE(registers::read_distributor("09999").has_value());

  conn().execute(
      "INSERT INTO Contact (cont_pkey, cont_id, cont_tabl, cont_fkey, cont_desc, cont_adrr,"
      " cont_city) VALUES ('K1', '7', 'Customer', '01000001', 'Zeca', 'Rua B', ' Campinas '),"
      " ('K2', '8', 'Customer', '01000001', 'Ana', 'Rua A', NULL),"
      " ('K3', '9', 'Customer', '01000001', 'Sem endereço', '', NULL),"
      " ('K4', '10', 'Distributor', '01000001', 'Outro', 'Rua C', NULL)");
  const auto contacts = registers::contacts_with_address("01000001");
  ASSERT_EQ(contacts.size(), 2u);
  EXPECT_EQ(contacts[0].name, "Ana");
  EXPECT_EQ(contacts[1].id, "7");
  const auto zeca = registers::read_contact("7");
  ASSERT_TRUE(zeca.has_value());
  EXPECT_EQ(zeca->city, "Campinas");
  EXPECT_FALSE(registers::read_contact("99").has_value());

  Session().BranchCode = "001";
  EXPECT_EQ(registers::branch_country(), "BRASIL");
  EXPECT_EQ(registers::main_branch_country(), "BRASIL");
}

TEST_F(CustomerFormStoreTest, CompanionWindowsAreReachedThroughInstalledHooks) {
  using registers::CustomerCompanion;
  EXPECT_EQ(registers::customer_companion(CustomerCompanion::Contacts), nullptr);
  std::string seen;
  registers::install_customer_companion(CustomerCompanion::Contacts,
                                        [&](const registers::CompanionRequest& r) {
                                          seen = r.customer_key;
                                          return true;
                                        });
  const auto* hook = registers::customer_companion(CustomerCompanion::Contacts);
  ASSERT_NE(hook, nullptr);
  EXPECT_TRUE((*hook)({CustomerCompanion::Contacts, "01000001", "", false}));
  EXPECT_EQ(seen, "01000001");
  registers::install_customer_companion(CustomerCompanion::Contacts, nullptr);
  EXPECT_EQ(registers::customer_companion(CustomerCompanion::Contacts), nullptr);
}

}  // namespace
