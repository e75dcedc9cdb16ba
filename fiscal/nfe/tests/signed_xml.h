// Test support: an NF-e or CT-e XML signed as an issuer's system signs it (enveloped XML
// signature of the information block, RSA-SHA1, the certificate in KeyInfo). The tests' own
// certificate authority (a root made once per process, valid from 2020 to 2045) issues each
// issuer's certificate, its CNPJ in the ICP-Brasil subject alternative name and after the ":"
// of its common name; a forger's certificate is self-made with the same subject. Keys and
// certificates are made with OpenSSL; the signature by the xmlsec1 program, so the readers'
// checks meet a real signature.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace fiscal::nfe::test {

namespace pki {

inline EVP_PKEY* new_key() {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  if (!key) throw std::runtime_error("test key not made");
  return key;
}

inline void write_pem(const std::filesystem::path& path, EVP_PKEY* key, X509* cert) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) throw std::runtime_error("cannot write " + path.string());
  if (key) PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  if (cert) PEM_write_X509(f, cert);
  std::fclose(f);
}

inline void extension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("test certificate extension refused");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate of `key` for `common_name`, signed by `issuer_key` (itself when null).
inline X509* certificate(EVP_PKEY* key, const std::string& common_name, X509* issuer,
                         EVP_PKEY* issuer_key, long serial, const std::string& cnpj) {
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  ASN1_TIME_set_string(X509_getm_notBefore(cert), "20200101000000Z");
  ASN1_TIME_set_string(X509_getm_notAfter(cert), "20450101000000Z");
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("BR"),
                             -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1,
                             0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer ? issuer : cert;
  if (cnpj.empty()) {
    extension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
    extension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    extension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
    extension(cert, signer, NID_key_usage, "critical,digitalSignature,nonRepudiation");
    extension(cert, signer, NID_subject_alt_name,
              ("otherName:2.16.76.1.3.3;PRINTABLESTRING:" + cnpj).c_str());
  }
  X509_sign(cert, issuer_key ? issuer_key : key, EVP_sha256());
  return cert;
}

// The tests' authority: its root certificate and key.
struct Authority {
  std::filesystem::path folder;
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  std::map<std::string, std::filesystem::path> signers;  // "who|cnpj" -> key and certificate
  std::mutex lock;
  long serial = 1;

  Authority() {
    folder = std::filesystem::temp_directory_path() / ("voq-signing-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "raizes");
    key = new_key();
    cert = certificate(key, "AC RAIZ DE TESTE VOQMARN", nullptr, nullptr, serial++, "");
    write_pem(folder / "raizes" / "ac-raiz-teste.pem", nullptr, cert);
  }
  ~Authority() {
    X509_free(cert);
    EVP_PKEY_free(key);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

inline Authority& authority() {
  static Authority a;
  return a;
}

}  // namespace pki

// Who signs a test document.
enum class Signer {
  TestRoot,  // a certificate the tests' authority issued
  SelfMade,  // a certificate anyone can make, with the same subject
};

// The folder holding the tests' root certificate: what the setting of trusted roots names.
inline std::filesystem::path trusted_roots_folder() { return pki::authority().folder / "raizes"; }

// The PEM file holding the key and the certificate of the signer for `cnpj`, made on first use.
inline std::filesystem::path signer_file(const std::string& cnpj, Signer who = Signer::TestRoot) {
  pki::Authority& a = pki::authority();
  std::lock_guard guard(a.lock);
  const std::string id = std::string(who == Signer::TestRoot ? "ac" : "self") + "-" + cnpj;
  if (auto it = a.signers.find(id); it != a.signers.end()) return it->second;
  EVP_PKEY* key = pki::new_key();
  const std::string cn = "EMITENTE DE TESTE LTDA:" + cnpj;
  X509* cert = who == Signer::TestRoot
                   ? pki::certificate(key, cn, a.cert, a.key, a.serial++, cnpj)
                   : pki::certificate(key, cn, nullptr, nullptr, a.serial++, cnpj);
  const std::filesystem::path file = a.folder / (id + ".pem");
  pki::write_pem(file, key, cert);
  X509_free(cert);
  EVP_PKEY_free(key);
  a.signers.emplace(id, file);
  return file;
}

// `xml` with any <Signature> it holds replaced by a real signature of the element whose Id is
// `id`, placed right after that element (whose closing tag is `closing`, "</infNFe>"). The
// signer is the holder of `cnpj` (empty: the CNPJ the access key in `id` carries).
inline std::string signed_xml(std::string xml, const std::string& id,
                              const std::string& closing = "</infNFe>",
                              Signer who = Signer::TestRoot, std::string cnpj = {}) {
  if (cnpj.empty()) cnpj = id.size() >= 23 ? id.substr(9, 14) : "00000000000000";
  if (const std::size_t at = xml.find("<Signature"); at != std::string::npos) {
    const std::size_t end = xml.find("</Signature>", at);
    xml.erase(at, end + 12 - at);
  }
  const std::string signature =
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
      "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
      "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
      "<Reference URI=\"#" +
      id +
      "\"><Transforms><Transform "
      "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
      "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
      "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue/>"
      "</Reference></SignedInfo><SignatureValue/><KeyInfo><X509Data><X509Certificate/>"
      "</X509Data></KeyInfo></Signature>";
  const std::size_t end = xml.find(closing);
  if (end == std::string::npos) throw std::invalid_argument("signed_xml: no " + closing);
  xml.insert(end + closing.size(), signature);
  const std::filesystem::path pem = signer_file(cnpj, who);
  const std::filesystem::path& f = pki::authority().folder;
  static std::atomic<int> counter{0};
  const std::string n = std::to_string(counter++);
  const std::filesystem::path in = f / ("template" + n + ".xml"), out = f / ("signed" + n + ".xml");
  std::ofstream(in, std::ios::binary) << xml;
  const std::string element = closing.substr(2, closing.size() - 3);
  const std::string ns = element == "infCte" ? "http://www.portalfiscal.inf.br/cte"
                                             : "http://www.portalfiscal.inf.br/nfe";
  const std::string command =
      "xmlsec1 --sign --privkey-pem '" + pem.string() + "','" + pem.string() + "' --id-attr:Id " +
      ns + ":" + element + " --output '" + out.string() + "' '" + in.string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("xmlsec1 failed");
  std::ifstream signed_file(out, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(signed_file)), std::istreambuf_iterator<char>());
  std::error_code ec;
  std::filesystem::remove(in, ec);
  std::filesystem::remove(out, ec);
  return text;
}

}  // namespace fiscal::nfe::test
