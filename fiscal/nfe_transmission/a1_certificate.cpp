#include "fiscal/nfe_transmission/a1_certificate.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace fiscal::nfe_transmission {
namespace {

template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Pkcs12Ptr = std::unique_ptr<PKCS12, Deleter<PKCS12, PKCS12_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;

void free_chain(STACK_OF(X509) * chain) { sk_X509_pop_free(chain, X509_free); }

std::string base64(const unsigned char* data, int size) {
  std::string out(4 * ((size + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, size);
  out.resize(n);
  return out;
}

std::string common_name(X509* cert) {
  char buf[256] = {0};
  X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, buf, sizeof buf);
  return buf;
}

std::chrono::system_clock::time_point to_time(const ASN1_TIME* t) {
  std::tm tm{};
  ASN1_TIME_to_tm(t, &tm);
  return std::chrono::system_clock::from_time_t(timegm(&tm));
}

}  // namespace

A1Certificate A1Certificate::load(const std::string& path, const std::string& password) {
  if (path.empty())
    throw std::runtime_error(
        "O certificado digital A1 da filial não está configurado (arquivo .pfx e senha nas "
        "configurações da NF-e).");
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("O arquivo do certificado digital A1 não foi encontrado: " + path);
  A1Certificate c;
  c.path_ = path;
  c.password_ = password;
  c.pkcs12_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

  const unsigned char* p = c.pkcs12_.data();
  Pkcs12Ptr p12(d2i_PKCS12(nullptr, &p, static_cast<long>(c.pkcs12_.size())));
  if (!p12)
    throw std::runtime_error("O arquivo do certificado digital A1 não é um PKCS#12 válido: " +
                             path);
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* chain = nullptr;
  const int ok = PKCS12_parse(p12.get(), password.c_str(), &key, &cert, &chain);
  ERR_clear_error();
  KeyPtr key_owner(key);
  CertPtr cert_owner(cert);
  if (chain) free_chain(chain);
  if (!ok) throw std::runtime_error("A senha do certificado digital A1 não confere.");
  if (!key || !cert)
    throw std::runtime_error("O certificado digital A1 não contém a chave privada.");
  unsigned char* der = nullptr;
  const int size = i2d_X509(cert, &der);
  c.certificate_base64_ = base64(der, size);
  OPENSSL_free(der);
  c.subject_ = common_name(cert);
  c.not_after_ = to_time(X509_get0_notAfter(cert));
  return c;
}

void check_validity(const A1Certificate& cert, std::chrono::system_clock::time_point now) {
  if (now <= cert.not_after()) return;
  const std::time_t t = std::chrono::system_clock::to_time_t(cert.not_after());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%d/%m/%Y", &tm);
  throw std::runtime_error("O certificado digital A1 \"" + cert.subject() + "\" venceu em " + buf +
                           ". Instale o certificado renovado nas configurações da NF-e.");
}

}  // namespace fiscal::nfe_transmission
