// Test support: an NF-e or CT-e XML signed as an issuer's system signs it (enveloped XML
// signature of the information block, RSA-SHA1, the certificate in KeyInfo), with a key and
// certificate made once per process by the openssl program and the signature made by the
// xmlsec1 program, so the readers' checks meet a real signature.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fiscal::nfe::test {

// The folder of the test key and certificate, made on first use and removed when the test
// program ends.
inline const std::filesystem::path& signing_folder() {
  struct Folder {
    std::filesystem::path path;
    Folder() {
      path = std::filesystem::temp_directory_path() / ("voq-signing-" + std::to_string(getpid()));
      std::filesystem::create_directories(path);
      const std::string command =
          "openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj /CN=EMITENTE-TESTE "
          "-keyout '" +
          (path / "key.pem").string() + "' -out '" + (path / "cert.pem").string() +
          "' >/dev/null 2>&1";
      if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl failed");
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

// `xml` with any <Signature> it holds replaced by a real signature of the element whose Id is
// `id`, placed right after that element (whose closing tag is `closing`, "</infNFe>").
inline std::string signed_xml(std::string xml, const std::string& id,
                              const std::string& closing = "</infNFe>") {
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
  const std::filesystem::path& f = signing_folder();
  const std::filesystem::path in = f / "template.xml", out = f / "signed.xml";
  std::ofstream(in, std::ios::binary) << xml;
  const std::string element = closing.substr(2, closing.size() - 3);
  const std::string ns = element == "infCte" ? "http://www.portalfiscal.inf.br/cte"
                                             : "http://www.portalfiscal.inf.br/nfe";
  const std::string command = "xmlsec1 --sign --privkey-pem '" + (f / "key.pem").string() + "','" +
                              (f / "cert.pem").string() + "' --id-attr:Id " + ns + ":" + element +
                              " --output '" + out.string() + "' '" + in.string() +
                              "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("xmlsec1 failed");
  std::ifstream signed_file(out, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(signed_file)),
                     std::istreambuf_iterator<char>());
}

}  // namespace fiscal::nfe::test
