// The postal-code and CNPJ look-ups of the connector against a local HTTPS stand-in of the
// public services (tools/lookup_standin): the card filled with the service's values and the
// city of the IBGE list; with the service stopped, slow, or not knowing the code, or with a
// company not active, the card shows the reason and keeps what was typed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "core/interop/Cls_Interop.h"
#include "core/interop/mod_api.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "registers/customer/customer_lookup.h"
#include "registers/tests/customer_card_fixture.h"

namespace connector::test {
namespace {

namespace fs = std::filesystem;
using registers::LookupOutcome;

int run(const std::vector<std::string>& argv) {
  return static_cast<int>(mod_API::ShellAndWait(argv, true));
}

const char* kData = R"({
  "cep": {"01310100": {"cep": "01310-100", "logradouro": "Avenida Paulista",
                        "complemento": "de 612 a 1510 - lado par", "bairro": "Bela Vista",
                        "localidade": "São Paulo", "uf": "SP", "ibge": "3550308"},
          "13010000": {"cep": "13010-000", "logradouro": "Rua Barão de Jaguara",
                        "bairro": "Centro", "localidade": "Campinas", "uf": "SP",
                        "ibge": "9999999"}},
  "cnpj": {"11222333000181": {"cnpj": "11222333000181", "razao_social": "PADARIA BOM PAO LTDA",
                              "nome_fantasia": "BOM PAO", "descricao_situacao_cadastral": "ATIVA",
                              "data_inicio_atividade": "2001-03-25",
                              "descricao_tipo_de_logradouro": "RUA", "logradouro": "DAS FLORES",
                              "numero": "45", "complemento": "LOJA 2", "bairro": "CENTRO",
                              "cep": "13010000", "uf": "SP", "municipio": "CAMPINAS",
                              "codigo_municipio_ibge": 3509502, "ddd_telefone_1": "1933334444",
                              "email": "Contato@BomPao.com.br"},
           "11444777000161": {"cnpj": "11444777000161", "razao_social": "FECHADA LTDA",
                              "descricao_situacao_cadastral": "BAIXADA"}}
})";

// The stand-in on a free port with a server certificate of a certificate authority made here.
class LookupStandin {
 public:
  explicit LookupStandin(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder);
    const std::string ca_key = (folder / "ca.key").string(), csr = (folder / "s.csr").string();
    std::ofstream(folder / "s.ext") << "subjectAltName=DNS:localhost,IP:127.0.0.1\n";
    std::ofstream(folder / "data.json") << kData;
    const std::string ssl = "/usr/bin/openssl";
    run({ssl, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out",
         ca().string(), "-days", "30", "-subj", "/CN=AC Teste"});
    run({ssl, "req", "-newkey", "rsa:2048", "-nodes", "-keyout", (folder / "s.key").string(),
         "-out", csr, "-subj", "/CN=localhost"});
    run({ssl, "x509", "-req", "-in", csr, "-CA", ca().string(), "-CAkey", ca_key, "-CAcreateserial",
         "-out", (folder / "s.pem").string(), "-days", "30", "-extfile",
         (folder / "s.ext").string()});
    start();
  }
  ~LookupStandin() { stop(); }
  void start() {
    const fs::path port_file = folder_ / "porta";
    fs::remove(port_file);
    process_ = std::make_unique<mod_API::ChildProcess>(
        std::vector<std::string>{
            "/usr/bin/python3", VOQ_LOOKUP_STANDIN, "--cert", (folder_ / "s.pem").string(), "--key",
            (folder_ / "s.key").string(), "--data", (folder_ / "data.json").string(), "--scenario",
            (folder_ / "cenario").string(), "--log", (folder_ / "log").string(), "--port-file",
            port_file.string()},
        mod_API::ChildProcess::Options{});
    for (int i = 0; i < 200 && !fs::exists(port_file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream(port_file) >> port_;
    if (port_ == 0) throw std::runtime_error("o substituto dos serviços de consulta não iniciou");
  }
  void stop() {
    if (process_) process_->terminate();
    process_.reset();
  }
  void scenario(const char* word) const { std::ofstream(folder_ / "cenario") << word; }
  fs::path ca() const { return folder_ / "ca.pem"; }
  std::string base() const { return "https://localhost:" + std::to_string(port_); }

 private:
  fs::path folder_;
  std::unique_ptr<mod_API::ChildProcess> process_;
  int port_ = 0;
};

class LookupTest : public customer_card_test::CustomerCardTest {
 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    Cls_Interop::set_default_program_folder(mod_API::program_folder());
    folder_ = fs::temp_directory_path() / ("consultas_" + std::to_string(::getpid()));
    standin_ = std::make_unique<LookupStandin>(folder_);
    Marn_Generic::SaveSetting("CONECTOR_CEP_URL", "S", standin_->base() + "/ws/{CEP}/json/", "",
                              "VoqMarn");
    Marn_Generic::SaveSetting("CONECTOR_CNPJ_URL", "S", standin_->base() + "/api/cnpj/v1/{CNPJ}",
                              "", "VoqMarn");
    Marn_Generic::SaveSetting("CONECTOR_CONSULTA_CA", "S", standin_->ca().string(), "", "VoqMarn");
    Marn_Generic::SaveSetting("CONECTOR_CONSULTA_TIMEOUT", "N", "2", "", "VoqMarn");
  }
  void TearDown() override {
    standin_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
    Cls_Interop::set_default_program_folder({});
    CustomerCardTest::TearDown();
  }
  fs::path folder_;
  std::unique_ptr<LookupStandin> standin_;
};

TEST_F(LookupTest, APostalCodeGivesTheServicesAddressWithTheCityOfTheIbgeList) {
  const auto a = registers::look_up_postal_code("01310-100", true);
  ASSERT_EQ(a.outcome, LookupOutcome::Found) << a.message;
  EXPECT_EQ(a.street, "Avenida Paulista");
  EXPECT_EQ(a.city, "SÃO PAULO");  // the seeded city of IBGE code 3550308
  EXPECT_EQ(a.district, "Bela Vista");
  EXPECT_EQ(a.state, "SP");
  // The service's code is not in the list: the city of that name in the state.
  const auto b = registers::look_up_postal_code("13010000", false);
  ASSERT_EQ(b.outcome, LookupOutcome::Found) << b.message;
  EXPECT_EQ(b.city, "CAMPINAS");
  EXPECT_EQ(b.street, "Rua Barão de Jaguara");
}

TEST_F(LookupTest, ACnpjGivesTheRegistrysEntry) {
  const auto c = registers::look_up_company("11.222.333/0001-81");
  ASSERT_EQ(c.outcome, LookupOutcome::Found) << c.message;
  EXPECT_EQ(c.name, "PADARIA BOM PAO LTDA");
  EXPECT_EQ(c.trade_name, "BOM PAO");
  EXPECT_EQ(c.street, "RUA DAS FLORES");
  EXPECT_EQ(c.number, "45");
  EXPECT_EQ(c.complement, "LOJA 2");
  EXPECT_EQ(c.city, "Campinas");  // the list's name of the city
  EXPECT_EQ(c.postal_code, "13010000");
  EXPECT_EQ(c.state, "SP");
  EXPECT_EQ(c.email, "contato@bompao.com.br");
  EXPECT_EQ(c.phone, "(19) 3333-4444");
  ASSERT_TRUE(c.founded);
  EXPECT_EQ(*c.founded, vb::DateTime::from_parts(2001, 3, 25));
}

TEST_F(LookupTest, WhatTheServiceCannotAnswerIsAReasonAndNoValue) {
  const struct {
    const char* name;
    const char* scenario;
    bool stopped;
    bool cep;
    const char* typed;
    const char* reason;
  } cases[] = {
      {"unknown postal code", "", false, true, "99999999", "O CEP 99999999 não foi encontrado."},
      {"unknown CNPJ", "", false, false, "12.345.678/0001-95",
       "O CNPJ 12345678000195 não foi encontrado"},
      {"company not active", "", false, false, "11444777000161", "situação cadastral \"BAIXADA\""},
      {"service error", "erro", false, true, "01310100", "HTTP 500"},
      {"slow service", "lento", false, true, "01310100", "não respondeu em 2 segundos"},
      {"service stopped", "", true, false, "11222333000181", "não respondeu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standin_->scenario(c.scenario);
    if (c.stopped) standin_->stop();
    const auto [outcome, message] = [&] {
      if (c.cep) {
        const auto a = registers::look_up_postal_code(c.typed, false);
        return std::pair{a.outcome, a.message};
      }
      const auto b = registers::look_up_company(c.typed);
      return std::pair{b.outcome, b.message};
    }();
    EXPECT_EQ(outcome, LookupOutcome::Failed);
    EXPECT_EQ(message.rfind("Não foi possível realizar a consulta.\r\n\r\n", 0), 0u) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    standin_->scenario("");
  }
}

TEST_F(LookupTest, WithTheServiceStoppedTheCardSaysSoAndKeepsWhatWasTyped) {
  auto f = open();
  f->VoqNew();
  f->Remove_Masks();
  f->txtDocu_01.SetText("11.222.333/0001-81");
  f->txtDescricao.SetText("Nome digitado");
  f->txtCEP.SetText("01310100");
  f->txtEndereco.SetText("Rua digitada");
  standin_->stop();
  host.answer(ui::vbOK);
  f->cmdConsultar_CNPJ_Click();
  host.answer(ui::vbOK);
  f->cmdConsultar_CEP_Click(0);
  ASSERT_GE(host.dialogs().size(), 2u);
  for (std::size_t i = host.dialogs().size() - 2; i < host.dialogs().size(); ++i) {
    EXPECT_EQ(host.dialogs()[i].text.rfind("Não foi possível realizar a consulta.", 0), 0u);
    EXPECT_NE(host.dialogs()[i].text.find("não respondeu"), std::string::npos);
  }
  EXPECT_EQ(f->txtDescricao.Text(), "Nome digitado");
  EXPECT_EQ(f->txtEndereco.Text(), "Rua digitada");

  // Started again, the same buttons fill the card.
  standin_->start();
  Marn_Generic::SaveSetting("CONECTOR_CEP_URL", "S", standin_->base() + "/ws/{CEP}/json/", "",
                            "VoqMarn");
  Marn_Generic::SaveSetting("CONECTOR_CNPJ_URL", "S", standin_->base() + "/api/cnpj/v1/{CNPJ}", "",
                            "VoqMarn");
  f->cmdConsultar_CEP_Click(0);
  EXPECT_EQ(f->txtEndereco.Text(), "Avenida Paulista");
  f->cmdConsultar_CNPJ_Click();
  EXPECT_EQ(f->txtDescricao.Text(), "PADARIA BOM PAO LTDA");
  EXPECT_EQ(f->txtEndereco.Text(), "RUA DAS FLORES");
}

}  // namespace
}  // namespace connector::test
