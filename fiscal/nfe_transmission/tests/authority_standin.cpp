#include "fiscal/nfe_transmission/tests/authority_standin.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fiscal::nfe_transmission::test {
namespace {

std::string read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

void check(int code, const char* what) {
  if (code != 0) throw std::runtime_error(std::string("openssl falhou: ") + what);
}

// The schemas the stand-in checks against: the program's copy, unless the run names others.
std::string xsd_folder() {
  const char* given = std::getenv("VOQ_TEST_XSD_DIR");
  return given && *given ? given : VOQ_NFE_XSD_DIR;
}

}  // namespace

int run(const std::vector<std::string>& argv) {
  return static_cast<int>(mod_API::ShellAndWait(argv, true));
}

TestPki TestPki::make(const fs::path& folder, const std::string& password,
                      const std::string& cnpj) {
  fs::create_directories(folder);
  TestPki p{folder,
            folder / "ca.pem",
            folder / "server.pem",
            folder / "server.key",
            folder / "empresa.pfx",
            password};
  const std::string ca_key = (folder / "ca.key").string();
  const std::string a1_key = (folder / "a1.key").string();
  const std::string a1_csr = (folder / "a1.csr").string();
  const std::string a1_cert = (folder / "a1.pem").string();
  const std::string server_csr = (folder / "server.csr").string();
  const fs::path server_ext = folder / "server.ext";
  write(server_ext, "subjectAltName=DNS:localhost,IP:127.0.0.1\n");
  const std::string openssl = "/usr/bin/openssl";
  check(run({openssl, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out",
             p.ca_cert.string(), "-days", "3650", "-subj", "/C=BR/O=AC Teste/CN=AC Teste Raiz"}),
        "ca");
  check(run({openssl, "req", "-newkey", "rsa:2048", "-nodes", "-keyout", p.server_key.string(),
             "-out", server_csr, "-subj", "/C=BR/O=SEFAZ Teste/CN=localhost"}),
        "server csr");
  check(run({openssl, "x509", "-req", "-in", server_csr, "-CA", p.ca_cert.string(), "-CAkey",
             ca_key, "-CAcreateserial", "-out", p.server_cert.string(), "-days", "3650", "-extfile",
             server_ext.string()}),
        "server cert");
  check(run({openssl, "req", "-newkey", "rsa:2048", "-nodes", "-keyout", a1_key, "-out", a1_csr,
             "-subj", "/C=BR/O=ICP-Brasil/CN=EMPRESA TESTE LTDA:" + cnpj}),
        "a1 csr");
  check(run({openssl, "x509", "-req", "-in", a1_csr, "-CA", p.ca_cert.string(), "-CAkey", ca_key,
             "-CAcreateserial", "-out", a1_cert, "-days", "3650"}),
        "a1 cert");
  check(run({openssl, "pkcs12", "-export", "-in", a1_cert, "-inkey", a1_key, "-out", p.a1.string(),
             "-passout", "pass:" + password, "-name", "EMPRESA TESTE LTDA"}),
        "a1 pkcs12");
  fs::remove(a1_key);  // only the PKCS#12 keeps the company's key, as it is delivered
  return p;
}

AuthorityStandin::AuthorityStandin(const TestPki& pki, const fs::path& folder) : folder_(folder) {
  fs::create_directories(folder);
  const fs::path port_file = folder / "porta";
  process_ = std::make_unique<mod_API::ChildProcess>(
      std::vector<std::string>{"/usr/bin/python3", VOQ_STANDIN_SCRIPT, "--cert",
                               pki.server_cert.string(), "--key", pki.server_key.string(), "--ca",
                               pki.ca_cert.string(), "--xsd", xsd_folder(), "--scenario",
                               (folder / "cenario").string(), "--log", (folder / "log").string(),
                               "--port-file", port_file.string()},
      mod_API::ChildProcess::Options{});
  for (int i = 0; i < 200 && !fs::exists(port_file); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  port_ = std::atoi(read(port_file).c_str());
  if (port_ == 0) throw std::runtime_error("o substituto da SEFAZ não iniciou");
}

AuthorityStandin::~AuthorityStandin() {
  if (process_) process_->terminate();
}

std::string AuthorityStandin::url(const std::string& service) const {
  return "https://localhost:" + std::to_string(port_) + "/ws/" + service;
}

void AuthorityStandin::scenario(const std::string& word) const { write(folder_ / "cenario", word); }

void AuthorityStandin::situation(const std::string& key, const std::string& cstat,
                                 const std::string& digest) const {
  std::ofstream(folder_ / "situacoes", std::ios::app)
      << key << '|' << cstat << '|' << digest << '\n';
}

std::vector<std::string> AuthorityStandin::calls() const {
  std::vector<std::string> lines;
  std::istringstream in(read(folder_ / "log"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void AuthorityStandin::serve(db::Connection& conn, const std::string& authoriser) const {
  conn.execute(
      "UPDATE NFe_WebService SET nfws_url = 'https://localhost:' || $2 || '/ws/' || nfws_servico"
      " WHERE nfws_autorizador = $1 AND nfws_ambiente = 2",
      {db::Value(authoriser), db::Value(std::to_string(port_))});
}

}  // namespace fiscal::nfe_transmission::test
