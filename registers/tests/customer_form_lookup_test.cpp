// The customer card's postal-code and CNPJ look-ups against the connector simulator
// (tools/companion_sim), and the readings of the connector's replies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/interop/mod_api.h"
#include "core/session/session_context.h"
#include "core/tests/connector_standin.h"
#include "core/tests/session_test.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "registers/customer/customer_lookup.h"

namespace {

using registers::LookupOutcome;

class CustomerLookupTest : public voq::test::SessionTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    SessionTest::SetUp();
    const auto sim = voq::test::connector_standin();
    ASSERT_TRUE(std::filesystem::exists(sim)) << "build companion_sim first: " << sim;
    Session().UserKey = "USR-1";
    ::unsetenv("COMPANION_SIM_MODE");
  }
  void TearDown() override {
    ::unsetenv("COMPANION_SIM_MODE");
    SessionTest::TearDown();
  }

  // subject|sended_name|sended_value|site of the requests written, in order.
  std::string requests() {
    db::Recordset rs = conn().open(
        "SELECT itms_subject || '|' || coalesce(itms_sended_name, '<null>') || '|' ||"
        " itms_sended_value || '|' || coalesce(itms_site, '<null>') FROM VOQ_Interop_Messages"
        " WHERE itms_type = 'REQUEST' ORDER BY itms_datetime, itms_pkey");
    std::string out;
    for (; !rs.EOF_(); rs.MoveNext()) out += rs.Fields(0).Value().text_or_empty() + ";";
    return out;
  }

  ui_test::TestHost host;
};

TEST_F(CustomerLookupTest, PostalCodeSendsItsDigitsUnderTheSubjectOfTheButton) {
  clear_seeded({"Cities"});
  conn().execute("INSERT INTO Cities (city_ibge_code, city_desc) VALUES ('3550308', 'São Paulo')");
  const auto summary = registers::look_up_postal_code("01310-100", false);
  ASSERT_EQ(summary.outcome, LookupOutcome::Found) << summary.message;
  EXPECT_EQ(summary.street, "Avenida Paulista");
  EXPECT_EQ(summary.city, "SÃO PAULO");  // the city of the IBGE code, upper-cased
  EXPECT_EQ(summary.district, "Bela Vista");
  EXPECT_EQ(summary.state, "SP");

  // Without the IBGE code in the cities, the reply's city name as received.
  conn().execute("DELETE FROM Cities WHERE city_ibge_code = '3550308'");
  const auto full = registers::look_up_postal_code("01310100", true);
  ASSERT_EQ(full.outcome, LookupOutcome::Found) << full.message;
  EXPECT_EQ(full.city, "São Paulo");

  EXPECT_EQ(requests(), "CEPSOAWS_RESUMIDO||01310100|;CEPSOAWS||01310100|;");
}

TEST_F(CustomerLookupTest, InvalidInputIsRefusedBeforeAnythingIsSent) {
  for (const char* typed : {"1310-100", "_____-___", "", "01310-1000"}) {
    SCOPED_TRACE(typed);
    const auto r = registers::look_up_postal_code(typed, true);
    EXPECT_EQ(r.outcome, LookupOutcome::InvalidInput);
    EXPECT_EQ(r.message, registers::kInvalidPostalCodeText);
  }
  // A wrong check digit, one digit repeated, too few digits.
  for (const char* typed : {"11.222.333/0001-82", "11.111.111/1111-11", "11.222.333/0001", ""}) {
    SCOPED_TRACE(typed);
    const auto r = registers::look_up_company(typed);
    EXPECT_EQ(r.outcome, LookupOutcome::InvalidInput);
    EXPECT_EQ(r.message, registers::kInvalidCnpjText);
  }
  EXPECT_EQ(requests(), "");
}

TEST_F(CustomerLookupTest, CnpjIsSentAndTheRegistrationReplyReadByItsFields) {
  const auto r = registers::look_up_company("11.222.333/0001-81");
  EXPECT_EQ(requests(), "RECEITAWS||11222333000181|;");
  ASSERT_EQ(r.outcome, LookupOutcome::Found);
  EXPECT_EQ(r.name, "EMPRESA SIMULADA LTDA");
  EXPECT_EQ(r.trade_name, "SIMULADA");
  EXPECT_EQ(r.street, "Avenida Paulista");
  EXPECT_EQ(r.number, "1000");
  EXPECT_EQ(r.complement, "Sala 1");
  EXPECT_EQ(r.postal_code, "01310100");
  EXPECT_EQ(r.district, "Bela Vista");
  EXPECT_EQ(r.state, "SP");
  EXPECT_EQ(r.email, "contato@simulada.com.br");
  EXPECT_EQ(r.phone, "(11) 3000-0000");
  ASSERT_TRUE(r.founded.has_value());
  EXPECT_EQ(*r.founded, vb::DateTime::from_parts(2010, 2, 1));

  // A reply with fewer fields than the registration layout holds fills nothing.
  const auto short_reply = registers::company_from_reply("11222333000181|EMPRESA|SIMULADA|ATIVA");
  EXPECT_EQ(short_reply.outcome, LookupOutcome::Message);
  EXPECT_EQ(short_reply.message, registers::kIncompleteReplyText);
  EXPECT_EQ(short_reply.name, "");
}

TEST_F(CustomerLookupTest, AFailedExchangeHandsBackTheConnectorsReason) {
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  const auto cep = registers::look_up_postal_code("01310100", false);
  EXPECT_EQ(cep.outcome, LookupOutcome::Failed);
  EXPECT_EQ(cep.message, "Não foi possível realizar a consulta.\r\n\r\nFalha simulada no módulo.");
  EXPECT_EQ(cep.street, "");
  const auto cnpj = registers::look_up_company("11222333000181");
  EXPECT_EQ(cnpj.outcome, LookupOutcome::Failed);
  EXPECT_EQ(cnpj.message, cep.message);
}

TEST_F(CustomerLookupTest, RepliesThatAreNoFieldListFillNothing) {
  struct Case {
    const char* reply;
    LookupOutcome outcome;
    const char* message;
  };
  const Case cases[] = {
      {"", LookupOutcome::NoReply, ""},
      {"CEP não encontrado na base.", LookupOutcome::Message, "CEP não encontrado na base."},
      {"01310100|||3550308|Avenida", LookupOutcome::Message, registers::kIncompleteReplyText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    const auto a = registers::address_from_reply(c.reply);
    EXPECT_EQ(a.outcome, c.outcome);
    EXPECT_EQ(a.message, c.message);
    EXPECT_EQ(a.street, "");
    const auto b = registers::company_from_reply(c.reply);
    EXPECT_EQ(b.outcome, c.outcome);
    EXPECT_EQ(b.message, c.message);
    EXPECT_EQ(b.name, "");
  }
}

TEST_F(CustomerLookupTest, RegistrationReplyFieldsAndFoundationDate) {
  const auto r = registers::company_from_reply(
      "11222333000181|x|25/03/2001|ACME LTDA | Acme|Rua A|10|Sala 2|Campinas|13.010-000|Centro|"
      "sp|contato@acme.com.br|(19) 3333-4444");
  ASSERT_EQ(r.outcome, LookupOutcome::Found);
  ASSERT_TRUE(r.founded.has_value());
  EXPECT_EQ(vb::date_text(*r.founded), "25/03/2001");
  EXPECT_EQ(r.name, "ACME LTDA ");  // the card cuts and trims
  EXPECT_EQ(r.trade_name, " Acme");
  EXPECT_EQ(r.postal_code, "13010000");
  EXPECT_EQ(r.state, "sp");
  EXPECT_EQ(r.phone, "(19) 3333-4444");

  for (const char* date : {"31/02/2001", "", "desconhecida"}) {
    SCOPED_TRACE(date);
    const auto d =
        registers::company_from_reply(std::string("1|x|") + date + "|N|F|R|1|C|Ci|1|B|SP|e|t");
    ASSERT_EQ(d.outcome, LookupOutcome::Found);
    EXPECT_FALSE(d.founded.has_value());
  }
}

TEST(CustomerLookupHelpers, StateEntryAndCutting) {
  const std::vector<std::string> states = {"", "RJ - Rio de Janeiro", "SP - São Paulo",
                                           "EX - Exterior"};
  EXPECT_EQ(registers::state_entry_index(states, "sp"), 2);
  EXPECT_EQ(registers::state_entry_index(states, "EX"), 3);
  EXPECT_EQ(registers::state_entry_index(states, "MG"), 0);
  EXPECT_EQ(registers::state_entry_index(states, ""), 0);

  EXPECT_EQ(registers::cut_and_trim("  AÇÃO LTDA  ", 0), "AÇÃO LTDA");
  EXPECT_EQ(registers::cut_and_trim("AÇÃO LTDA EPP", 10), "AÇÃO LTDA");  // characters, not bytes
}

}  // namespace
