// Test support: a test certificate authority with a server certificate for the local stand-in
// of the tax authority and the company's A1 certificate (PKCS#12 with a password), made with
// OpenSSL in a fresh folder; and the stand-in itself (tools/sefaz_standin), started on a free
// port of 127.0.0.1 and stopped with the fixture.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/interop/mod_api.h"
#include "platform/db/connection.h"

namespace fiscal::nfe_transmission::test {

namespace fs = std::filesystem;

struct TestPki {
  fs::path folder;
  fs::path ca_cert, server_cert, server_key, a1;
  std::string password;
  // Makes every file in `folder`; the A1 certificate's subject carries `cnpj`.
  static TestPki make(const fs::path& folder, const std::string& password,
                      const std::string& cnpj = "11222333000181");
};

class AuthorityStandin {
 public:
  AuthorityStandin(const TestPki& pki, const fs::path& folder);
  ~AuthorityStandin();
  int port() const { return port_; }
  std::string url(const std::string& service) const;
  void scenario(const std::string& word) const;
  // Another issuer's document the situation query answers: its status and digest.
  void situation(const std::string& key, const std::string& cstat, const std::string& digest) const;
  // The calls logged so far, one line each: service|root|schema=..|signature=..|cStat.
  std::vector<std::string> calls() const;
  // Points every service of `authoriser` (both models, homologation) at the stand-in.
  void serve(db::Connection& conn, const std::string& authoriser = "SP") const;

 private:
  fs::path folder_;
  std::unique_ptr<mod_API::ChildProcess> process_;
  int port_ = 0;
};

// Runs a command given as an argument list; its exit code.
int run(const std::vector<std::string>& argv);

}  // namespace fiscal::nfe_transmission::test
