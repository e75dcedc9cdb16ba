// The branch's A1 certificate: the PKCS#12 file the company installed and its password, read
// once into memory for the signatures (the private key and the signer's certificate) and for
// the TLS client authentication of the web services. The password is held only as long as the
// certificate object lives and never written anywhere.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace fiscal::nfe_transmission {

class A1Certificate {
 public:
  // Reads and opens the file; raises std::runtime_error with a Portuguese message when the
  // file is missing, the password does not open it, or it holds no private key.
  static A1Certificate load(const std::string& path, const std::string& password);

  const std::vector<unsigned char>& pkcs12() const { return pkcs12_; }
  const std::string& password() const { return password_; }
  const std::string& path() const { return path_; }
  // The signer's certificate, DER in base 64 without line breaks (KeyInfo/X509Certificate).
  const std::string& certificate_base64() const { return certificate_base64_; }
  // The subject's common name and the end of the validity, for messages.
  const std::string& subject() const { return subject_; }
  std::chrono::system_clock::time_point not_after() const { return not_after_; }

 private:
  std::string path_;
  std::string password_;
  std::vector<unsigned char> pkcs12_;
  std::string certificate_base64_;
  std::string subject_;
  std::chrono::system_clock::time_point not_after_;
};

// Raises the Portuguese message of an expired certificate when `now` is past its validity.
void check_validity(const A1Certificate& cert, std::chrono::system_clock::time_point now);

}  // namespace fiscal::nfe_transmission
